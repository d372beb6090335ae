// Subjects and record subjects: equality, labels, units, and writes that
// travel back through every property setter on the path of copies.
#include "Common/Basis/Values/xRecSubject.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Values/xRecVariant.h"
#include "Tests/Basis/Reflection/xFieldTestClasses.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each test gets a fresh body and a root subject that refers to it directly. The root has no
// parent and no field, so writes have to go through children built below it.
class xRecSubjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reflection has to be running before the next line asks for the class of the body.
        xStartReflectionForTests();
        m_oRoot.Set(&m_oBody, *xTGetMetaClassOf<xCTestBody>(), nullptr, 0, nullptr, xCt::uMax);
    }

    template <class T>
    static xIMetaField const* Field(xUInt32 id)
    {
        return xTGetMetaClassOf<T>()->FindField(id, false);
    }
    // Appends a child of the parent for the field.
    static void Child(xCRecSubject& parent, xCRecSubject& child, xIMetaField const* field)
    {
        // The child starts with an empty value and only its field; BuildFieldChild then links it
        // to the parent and fills in the value read through that field.
        child.Set(xCVariant(), nullptr, 0, field, xCt::uMax);
        parent.BuildFieldChild(child);
    }
    template <class T>
    static xCVariant Value(T const& value)
    {
        // ConstructCopy makes the variant own its value, so the result stays valid after the
        // argument is gone.
        xCVariant oValue;
        oValue.ConstructCopy(value);
        return oValue;
    }
    static std::string Text(xCRecSubject const& subject)
    {
        xCTString<char> sOut;
        subject.FormatTo(sOut);
        return sOut.Sz();
    }

    // The body is declared before the root, so it is destroyed after the subject that points into
    // it.
    xCTestBody m_oBody;
    xCRecSubject m_oRoot;
};
} // namespace

TEST_F(xRecSubjectTest, SubjectsAreEqualOnlyOnTheSameData)
{
    // Both variants hold 1.0 but in separate storage, which is enough to make their subjects
    // unequal.
    xCVariant const oA = Value(1.0f);
    xCVariant const oB = Value(1.0f);
    xIMetaAspect const* pAspect = xTGetMetaClassOf<float>()->GetDefaultAspect();
    xCSubject const oFirst(oA, pAspect, 0);
    EXPECT_FALSE(oFirst == xCSubject(oB, pAspect, 0));
    xCSubject oShared;
    float fLocal = 1.0f;
    xCVariant oRef;
    // This variant only refers to fLocal, so copies of it keep the same address and their subjects
    // compare equal. With equal data, a different last argument (0 against 1) still makes them
    // unequal.
    oRef.Construct(&fLocal, *xTGetMetaClassOf<float>(), false);
    oShared = xCSubject(oRef, pAspect, 0);
    EXPECT_TRUE(oShared == xCSubject(oRef, pAspect, 0));
    EXPECT_TRUE(oShared != xCSubject(oRef, pAspect, 1));
}

TEST_F(xRecSubjectTest, ReadsAndWritesThroughTheField)
{
    xCRecSubject oHealth;
    Child(m_oRoot, oHealth, Field<xCTestBody>(c_u32FieldBodyHealth));
    EXPECT_EQ(oHealth.GetParent(), &m_oRoot);
    // The health subject points straight at the member in the body, with no copy between them.
    EXPECT_EQ(oHealth.GetSubjectValue().GetData(), &m_oBody.m_fHealth);

    // The write reports success although 1.0 is stored instead of 3.0, so a true result does not
    // promise that the value arrived unchanged. The body starts at 0.5, so the 1.0 does come from
    // this write.
    EXPECT_TRUE(oHealth.TrySetValue(Value(3.0f)));
    EXPECT_EQ(m_oBody.m_fHealth, 1.0f);
    xCVariant oRead;
    oHealth.GetValue(oRead);
    EXPECT_EQ(*oRead.GetPtr<float>(), 1.0f);
}

TEST_F(xRecSubjectTest, AChangeInsideACopyGoesBackThroughEverySetter)
{
    // Body -> Position (property, a copy) -> m_fX (attribute of the copy).
    xCRecSubject oPosition, oX;
    Child(m_oRoot, oPosition, Field<xCTestBody>(c_u32FieldBodyPosition));
    // The rest depends on this being a copy: if the subject referred to the body itself, a write
    // to X would land there without the setter.
    ASSERT_TRUE(oPosition.GetSubjectValue().IsOwned());
    Child(oPosition, oX, Field<xCTestPoint>(c_u32FieldPointX));
    // Setting X changes the copy of the position, which is then handed to the position setter
    // once. The body therefore shows 6.0 and a set count of 1.
    EXPECT_TRUE(oX.SetValue(Value(6.0f)));
    EXPECT_EQ(m_oBody.m_oPosition.m_fX, 6.0f);
    EXPECT_EQ(m_oBody.m_iPositionSets, 1);

    // Body -> Frame (a copy) -> Origin (a copy of the copy) -> m_fY.
    xCRecSubject oFrame, oOrigin, oY;
    Child(m_oRoot, oFrame, Field<xCTestBody>(c_u32FieldBodyFrame));
    Child(oFrame, oOrigin, Field<xCTestFrame>(c_u32FieldFrameOrigin));
    Child(oOrigin, oY, Field<xCTestPoint>(c_u32FieldPointY));
    // The write climbs two levels: the changed origin is set into the copied frame, and that frame
    // is set into the body. The checks below ask for at least one call of each setter, not an
    // exact number.
    EXPECT_TRUE(oY.SetValue(Value(8.0f)));
    EXPECT_EQ(m_oBody.m_oFrame.m_oOrigin.m_fY, 8.0f);
    EXPECT_GE(m_oBody.m_iFrameSets, 1);
    EXPECT_GE(m_oBody.m_oFrame.m_iOriginSets, 1);
}

TEST_F(xRecSubjectTest, ReadOnlyFieldsAndRootsAreNotWritten)
{
    // The root has no field through which a new value could be stored, so the write is refused.
    EXPECT_FALSE(m_oRoot.TrySetValue(Value(xCTestBody())));

    xCRecSubject oWeight;
    Child(m_oRoot, oWeight, Field<xCTestBody>(c_u32FieldBodyWeight));
    EXPECT_FALSE(oWeight.TrySetValue(Value(1.0f)));

    // The field belongs to the class and is shared by all tests, so the read-only flag set here
    // must be cleared again. EXPECT carries on after a failure, so the reset is still reached.
    xIMetaField* pHealth = const_cast<xIMetaField*>(Field<xCTestBody>(c_u32FieldBodyHealth));
    xCRecSubject oHealth;
    Child(m_oRoot, oHealth, pHealth);
    // The flag is set after the child was built, so it has to be looked up at the time of the
    // write.
    pHealth->SetReadOnly(true);
    EXPECT_FALSE(oHealth.TrySetValue(Value(0.75f)));
    // This variant carries the field with it, and CanSetValue follows the current flag of that
    // field: false now, true once it is cleared.
    xCRecVariant const oTagged(Value(0.75f), pHealth);
    EXPECT_FALSE(oTagged.CanSetValue());
    pHealth->SetReadOnly(false);
    EXPECT_TRUE(oTagged.CanSetValue());
    // None of the refused writes reached the body, which still has its starting value.
    EXPECT_EQ(m_oBody.m_fHealth, 0.5f);
}

TEST_F(xRecSubjectTest, LabelsFromTheRootDown)
{
    EXPECT_EQ(Text(m_oRoot), "{Body}");
    xCRecSubject oPosition, oX;
    Child(m_oRoot, oPosition, Field<xCTestBody>(c_u32FieldBodyPosition));
    Child(oPosition, oX, Field<xCTestPoint>(c_u32FieldPointX));
    EXPECT_EQ(Text(oX), "{Body.Position.X}");
    xCTString<char> sLabels;
    // The separator is the caller's choice here, and the braces belong to FormatTo alone.
    oX.ComputeLabelRec(sLabels, " / "_xs);
    EXPECT_STREQ(sLabels.Sz(), "Body / Position / X");
    xCTString<wchar_t> sWide;
    oX.FormatTo(sWide);
    // "Body.Position.X" has 15 characters, and the two braces make 17.
    EXPECT_EQ(sWide.GetLength(), 17u);
}

TEST_F(xRecSubjectTest, UnitsComeFromTheNearestFieldThatHasThem)
{
    // The body's point is in seconds, a point's X in metres, its Y has none;
    // the body's position has none either.
    xCRecSubject oPoint, oX, oY, oPosition, oPositionY;
    Child(m_oRoot, oPoint, Field<xCTestBody>(c_u32FieldBodyPoint));
    Child(oPoint, oX, Field<xCTestPoint>(c_u32FieldPointX));
    Child(oPoint, oY, Field<xCTestPoint>(c_u32FieldPointY));
    Child(m_oRoot, oPosition, Field<xCTestBody>(c_u32FieldBodyPosition));
    Child(oPosition, oPositionY, Field<xCTestPoint>(c_u32FieldPointY));
    // The search starts at the subject's own field and moves up: X finds its own metres, while Y
    // has none and takes the seconds of the point above it.
    EXPECT_EQ(oPoint.FindFieldUnits().GetComputeUnit(), &xCUnit::S);
    EXPECT_EQ(oX.FindFieldUnits().GetComputeUnit(), &xCUnit::M);
    EXPECT_EQ(oY.FindFieldUnits().GetComputeUnit(), &xCUnit::S);
    // With no units anywhere on the path, the shared Null object itself is returned, so the test
    // compares addresses.
    EXPECT_EQ(&oPositionY.FindFieldUnits(), &xCUnitConvert::Null);
    EXPECT_EQ(&m_oRoot.FindFieldUnits(), &xCUnitConvert::Null);
}

TEST_F(xRecSubjectTest, DestroyedSubjectsLeaveTheTree)
{
    {
        xCRecSubject oHealth;
        Child(m_oRoot, oHealth, Field<xCTestBody>(c_u32FieldBodyHealth));
        EXPECT_EQ(m_oRoot.GetChildren().GetCount(), 1u);
    }
    // The child removed itself from the root when the scope ended; otherwise the root would keep a
    // pointer to a dead subject.
    EXPECT_EQ(m_oRoot.GetChildren().GetCount(), 0u);

    // The orphan is declared outside the scope so that it outlives its parent.
    xCRecSubject oOrphan;
    {
        xCRecSubject oParent;
        oParent.Set(&m_oBody, *xTGetMetaClassOf<xCTestBody>(), nullptr, 0, nullptr, xCt::uMax);
        Child(oParent, oOrphan, Field<xCTestBody>(c_u32FieldBodyHealth));
    }
    EXPECT_EQ(oOrphan.GetParent(), nullptr);
    // The parent's destructor has cleared the link, so there is nothing left to write through and
    // the call fails instead of using the dead parent.
    EXPECT_FALSE(oOrphan.SetValue(Value(0.1f)));
}
