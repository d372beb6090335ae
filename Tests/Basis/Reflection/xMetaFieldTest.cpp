// Fields: typed attributes and properties, constraints, arrays, adapters and
// the names guessed from accessors.
#include "Common/Basis/Reflection/xMetaField.h"

#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xNativeArrayMetaAttribute.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Tests/Basis/Reflection/xFieldTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestMembers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class xMetaFieldTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    static xIMetaField const& Field(xUInt32 id)
    {
        xIMetaField const* pField = xTGetMetaClassOf<xCTestBody>()->FindField(id, false);
        EXPECT_NE(pField, nullptr);
        return *pField;
    }
    template <class T>
    static xCVariant Value(T const& value)
    {
        xCVariant oValue;
        oValue.ConstructCopy(value);
        return oValue;
    }

    xCTestBody m_oBody;
};
} // namespace

TEST_F(xMetaFieldTest, TypedRecordsAreDeclaredByOneLine)
{
    xIMetaField const& oHealth = Field(c_u32FieldBodyHealth);
    EXPECT_TRUE(oHealth.IsAttribute());
    EXPECT_STREQ(oHealth.GetName().Sz(), "m_fHealth");
    EXPECT_EQ(oHealth.GetValueType(), xTGetMetaClassOf<float>());
    EXPECT_EQ(static_cast<xIMetaAttribute const&>(oHealth).GetOffset(), offsetof(xCTestBody, m_fHealth));

    xIMetaField const& oSlots = Field(c_u32FieldBodySlots);
    EXPECT_TRUE(oSlots._IsIndexed());
    EXPECT_EQ(oSlots._GetIndexMax(&m_oBody), 4u);
    EXPECT_EQ(oSlots.GetValueType(), xTGetMetaClassOf<int>());

    auto const& oPosition = static_cast<xIMetaProperty const&>(Field(c_u32FieldBodyPosition));
    EXPECT_FALSE(oPosition.IsAttribute());
    EXPECT_STREQ(oPosition.GetName().Sz(), "GetPosition/SetPosition");
    EXPECT_EQ(oPosition.GetValueType(), xTGetMetaClassOf<xCTestPoint>());
    EXPECT_TRUE(oPosition.HasGetter() && oPosition.HasSetter() && oPosition._CanSetValue());

    auto const& oWeight = static_cast<xIMetaProperty const&>(Field(c_u32FieldBodyWeight));
    EXPECT_TRUE(oWeight.HasGetter());
    EXPECT_FALSE(oWeight.HasSetter());
    EXPECT_FALSE(oWeight._CanSetValue());
}

TEST_F(xMetaFieldTest, AttributeReadsInPlaceAndWritesThroughTheField)
{
    xIMetaField const& oPoint = Field(c_u32FieldBodyPoint);
    xCVariant oRead;
    oPoint._GetValue(&m_oBody, oRead, xCt::uMax, 0);
    EXPECT_EQ(oRead.GetData(), &m_oBody.m_oPoint);
    EXPECT_FALSE(oRead.IsOwned());

    xCTestPoint oNew;
    oNew.m_fX = 7.0f;
    EXPECT_TRUE(oPoint.SetValue(&m_oBody, Value(oNew), xCt::uMax, 0));
    EXPECT_EQ(m_oBody.m_oPoint.m_fX, 7.0f);
}

TEST_F(xMetaFieldTest, PropertyReadsAnOwnedCopyAndWritesThroughTheSetter)
{
    m_oBody.m_oPosition.m_fY = 3.0f;
    xIMetaField const& oPosition = Field(c_u32FieldBodyPosition);
    xCVariant oRead;
    oPosition._GetValue(&m_oBody, oRead, xCt::uMax, 0);
    ASSERT_TRUE(oRead.IsOwned());
    EXPECT_NE(oRead.GetData(), &m_oBody.m_oPosition);
    EXPECT_EQ(oRead.GetPtr<xCTestPoint>()->m_fY, 3.0f);

    oRead.GetPtr<xCTestPoint>()->m_fY = 5.0f;
    EXPECT_TRUE(oPosition.SetValue(&m_oBody, oRead, xCt::uMax, 0));
    EXPECT_EQ(m_oBody.m_oPosition.m_fY, 5.0f);
    EXPECT_EQ(m_oBody.m_iPositionSets, 1);

    xCVariant oWeight;
    Field(c_u32FieldBodyWeight)._GetValue(&m_oBody, oWeight, xCt::uMax, 0);
    EXPECT_EQ(*oWeight.GetPtr<float>(), 70.0f);
    EXPECT_FALSE(Field(c_u32FieldBodyWeight).SetValue(&m_oBody, oWeight, xCt::uMax, 0));
}

TEST_F(xMetaFieldTest, ConstraintsChangeACopyInTheOrderAdded)
{
    struct xSCase
    {
        xUInt32 m_u32Field;
        float m_fWritten;
        float m_fStored;
    };
    // Health is clamped to [0..1]; ratio gets a minimum of 5, then a maximum
    // of 3.
    for (xSCase const& oCase : {xSCase{c_u32FieldBodyHealth, 2.0f, 1.0f}, xSCase{c_u32FieldBodyHealth, -1.0f, 0.0f},
                                xSCase{c_u32FieldBodyHealth, 0.25f, 0.25f}, xSCase{c_u32FieldBodyRatio, 0.0f, 3.0f},
                                xSCase{c_u32FieldBodyRatio, 4.0f, 3.0f}})
    {
        xCVariant const oValue = Value(oCase.m_fWritten);
        ASSERT_TRUE(Field(oCase.m_u32Field).SetValue(&m_oBody, oValue, xCt::uMax, 0));
        float const fStored = oCase.m_u32Field == c_u32FieldBodyHealth ? m_oBody.m_fHealth : m_oBody.m_fRatio;
        EXPECT_EQ(fStored, oCase.m_fStored) << oCase.m_u32Field << " " << oCase.m_fWritten;
        EXPECT_EQ(*oValue.GetPtr<float>(), oCase.m_fWritten);
    }

    xCTString<char> sText;
    for (xIMetaConstraint const* pConstraint : Field(c_u32FieldBodyHealth).GetConstraints())
        pConstraint->AppendText(sText);
    sText._AddChar('|');
    for (xIMetaConstraint const* pConstraint : Field(c_u32FieldBodyRatio).GetConstraints())
        pConstraint->AppendText(sText);
    EXPECT_STREQ(sText.Sz(), "clamp to range [0..1]|minimum 5maximum 3");
}

TEST_F(xMetaFieldTest, WritesOfAnotherTypeAreRefused)
{
    // Level data can name any value: a double into a float, an int into a point.
    EXPECT_FALSE(Field(c_u32FieldBodyHealth).SetValue(&m_oBody, Value(2.0), xCt::uMax, 0));
    EXPECT_FALSE(Field(c_u32FieldBodyCount).SetValue(&m_oBody, Value(5), xCt::uMax, 0));
    EXPECT_FALSE(Field(c_u32FieldBodyPoint).SetValue(&m_oBody, Value(5), xCt::uMax, 0));
    EXPECT_FALSE(Field(c_u32FieldBodyPosition).SetValue(&m_oBody, Value(5), xCt::uMax, 0));
    EXPECT_FALSE(Field(c_u32FieldBodyHealth).SetValue(&m_oBody, xCVariant(), xCt::uMax, 0));
    EXPECT_EQ(m_oBody.m_fHealth, 0.5f);
    EXPECT_EQ(m_oBody.m_uCount, 0u);
    EXPECT_EQ(m_oBody.m_iPositionSets, 0);

    EXPECT_TRUE(Field(c_u32FieldBodyCount).SetValue(&m_oBody, Value(500u), xCt::uMax, 0));
    EXPECT_EQ(m_oBody.m_uCount, 100u);
}

TEST_F(xMetaFieldTest, ArrayElementsByIndex)
{
    auto const& oSlots = static_cast<xINativeArrayMetaAttribute const&>(Field(c_u32FieldBodySlots));
    xUInt32 const uOffset = oSlots.GetOffset();
    EXPECT_EQ(oSlots.GetAttributeOffset(0), uOffset);
    EXPECT_EQ(oSlots.GetAttributeOffset(xCt::uMax), uOffset);
    EXPECT_EQ(oSlots.GetAttributeOffset(3), uOffset + 3 * sizeof(int));

    xCTVector<xCRecSubject> vChildren;
    oSlots.GetChildren(&m_oBody, vChildren);
    ASSERT_EQ(vChildren.GetCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(vChildren[i].GetIndex(), i);
        EXPECT_EQ(vChildren[i].GetSubjectValue().GetData(), &m_oBody.m_aiSlots[i]);
        EXPECT_EQ(vChildren[i].GetField(), &oSlots);
    }

    EXPECT_TRUE(oSlots.SetValue(&m_oBody, Value(42), 2, 0));
    EXPECT_EQ(m_oBody.m_aiSlots[2], 42);
    // Past the end: neither written nor read.
    EXPECT_FALSE(oSlots.SetValue(&m_oBody, Value(42), 4, 0));
    xCVariant oRead;
    oSlots._GetValue(&m_oBody, oRead, 4, 0);
    EXPECT_TRUE(oRead.IsEmpty());
    oSlots._GetValue(&m_oBody, oRead, 3, 0);
    EXPECT_EQ(*oRead.GetPtr<int>(), 13);

    xCTVector<xCRecSubject> vOne;
    Field(c_u32FieldBodyPoint);
    static_cast<xIMetaAttribute const&>(Field(c_u32FieldBodyPoint)).GetChildren(&m_oBody, vOne);
    ASSERT_EQ(vOne.GetCount(), 1u);
    EXPECT_EQ(vOne[0].GetSubjectValue().GetData(), &m_oBody.m_oPoint);
    EXPECT_EQ(vOne[0].GetIndex(), xCt::uMax);
}

TEST_F(xMetaFieldTest, AreAllValuesEqualToOverASelection)
{
    xIMetaField const& oHealth = Field(c_u32FieldBodyHealth);
    EXPECT_TRUE(oHealth.AreAllValuesEqualTo(xCTBuffer<xCRecSubject const>(), Value(9.0f)));

    xCTestBody oOther;
    xCRecSubject aRoots[2], aChildren[2];
    aRoots[0].Set(&m_oBody, *xTGetMetaClassOf<xCTestBody>(), nullptr, 0, nullptr, xCt::uMax);
    aRoots[1].Set(&oOther, *xTGetMetaClassOf<xCTestBody>(), nullptr, 0, nullptr, xCt::uMax);
    for (int i = 0; i < 2; ++i)
    {
        aChildren[i].Set(xCVariant(), nullptr, 0, &oHealth, xCt::uMax);
        aRoots[i].BuildFieldChild(aChildren[i]);
    }
    xCTBuffer<xCRecSubject const> const oSelection(aChildren, 2);
    EXPECT_TRUE(oHealth.AreAllValuesEqualTo(oSelection, Value(0.5f)));
    oOther.m_fHealth = 0.75f;
    EXPECT_FALSE(oHealth.AreAllValuesEqualTo(oSelection, Value(0.5f)));
}

TEST_F(xMetaFieldTest, AdaptersAreFoundByApiAndAspect)
{
    xIMetaClass const* pApi = xTGetMetaClassOf<xCTestFrame>();
    xCBasicMetaAspect oOtherAspect;
    int iApiObject = 0;

    xCTMetaAttribute<float> oField;
    oField.AddAdapter(*new xCTestAdapter(pApi, &iApiObject), &oOtherAspect);
    EXPECT_EQ(oField.FindAdapter(pApi->GetId()), nullptr);
    EXPECT_EQ(oField.FindAdaptedApi(pApi->GetId(), oOtherAspect), &iApiObject);
    EXPECT_EQ(oField.FindAdaptedApi(pApi->GetId() + 1, oOtherAspect), nullptr);

    xCBasicMetaAspect oDefaultAspect;
    oDefaultAspect.SetDefaultAspect(true);
    xCTMetaAttribute<float> oDefaultField;
    oDefaultField.AddAdapter(*new xCTestAdapter(pApi, &iApiObject), &oDefaultAspect);
    EXPECT_EQ(oDefaultField.FindAdaptedApi(pApi->GetId()), &iApiObject);
    EXPECT_EQ(oDefaultField.FindAdapter(pApi->GetId(), oOtherAspect), nullptr);
}

TEST(xMetaPropertyTest, GuessesNameAndLabelFromTheAccessors)
{
    struct xSCase
    {
        char const* m_szGetter;
        char const* m_szSetter;
        char const* m_szName;
        char const* m_szLabel;
    };
    for (xSCase const& oCase : {
             xSCase{"GetDefaultProbability", "Ui_SetDefaultProbability", "Ui_SetDefaultProbability", "Default probability"},
             xSCase{"IsLocked", "", "IsLocked", "IsLocked"},
             xSCase{"UI_Sc_GetSpeed", "SetSpeed", "SetSpeed", "Speed"},
             xSCase{"GetSpeed", "SetVelocity", "SetVelocity", "SetVelocity"},
         })
    {
        xCTestProperty oProperty(true, true);
        oProperty.GuessPropertyNameAndLabel(xCTStr<char>(std::string(oCase.m_szGetter)), xCTStr<char>(std::string(oCase.m_szSetter)));
        EXPECT_STREQ(oProperty.GetName().Sz(), oCase.m_szName) << oCase.m_szGetter;
        EXPECT_STREQ(oProperty.GetLabel().Sz(), oCase.m_szLabel) << oCase.m_szGetter;
    }
}
