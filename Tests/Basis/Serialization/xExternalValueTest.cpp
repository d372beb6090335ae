// External values and value sets: which fields they handle, the parent
// look-ups, applying to an object, and the round trip through the binary
// format, including data naming a field the class no longer has.
#include "Common/Basis/Serialization/xExternalValue.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Basis/Reflection/xFieldTestClasses.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

// Defines two small reflected classes and runs external value sets against them through a shared
// fixture. Reflection is started once for the suite, since the field look-ups and object creation
// go through registered metaclasses. A helper creates a value for a field id, fills it and hands
// it to one of the fixture's four sets, which tests link as parents, apply to a lantern or save
// and load. The sets are cleared after each test.
class xCExtTestLantern : public xISerializable
{
    xMETA_CLASS(xCExtTestLantern, xISerializable, 0x0E120001);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 0x0E120101, m_fPower);
        xMETA_ATTRIBUTE(oClass, 0x0E120102, m_iCount);
        xMETA_ATTRIBUTE(oClass, 0x0E120103, m_aiSlots);
        xMETA_ATTRIBUTE(oClass, 0x0E120104, m_oPoint);
    }

    float m_fPower = 1.0f;
    int m_iCount = 0;
    int m_aiSlots[2] = {};
    xCTestPoint m_oPoint;
};

// Adds one field to the inherited four, so tests can tell a base class from a derived one and
// reach inherited fields through the derived metaclass.
class xCExtTestBrightLantern : public xCExtTestLantern
{
    xMETA_CLASS(xCExtTestBrightLantern, xCExtTestLantern, 0x0E120002);

public:
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 0x0E120105, m_fGlow);
    }

    float m_fGlow = 0.0f;
};

xREGISTER_CLASS(xCExtTestLantern);
xREGISTER_CLASS(xCExtTestBrightLantern);

namespace
{
// These ids must match the ones given to xMETA_ATTRIBUTE above, because Field() dereferences its
// look-up result without a check.
enum : xUInt32
{
    c_u32Power = 0x0E120101,
    c_u32Count = 0x0E120102,
    c_u32Slots = 0x0E120103,
    c_u32Point = 0x0E120104,
    c_u32Glow = 0x0E120105,
};

class xExternalValueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void TearDown() override
    {
        for (xCExternalValueSet* pSet : {&m_oSet, &m_oParentA, &m_oParentB, &m_oGrandParent})
            pSet->Clear();
    }

    static xCMetaClass& LampClass() { return *xCTRegisterClass<xCExtTestLantern>::MetaClass(); }
    // Searches from the derived class with the flag set to true, so ids registered on the base,
    // such as c_u32Power, are found as well as c_u32Glow. The id must be registered.
    static xIMetaField const& Field(xUInt32 id) { return *xCTRegisterClass<xCExtTestBrightLantern>::MetaClass()->FindField(id, true); }

    // The variant takes its type from T, not from the field, so a caller can store a mismatched
    // value on purpose: 2.0f for c_u32Count gives a float on an int field. The set holds the
    // returned value, so callers must not destroy it unless they first take it out with
    // _RemoveValue.
    template <class T>
    static xCExternalValue& AddValue(xCExternalValueSet& set, xUInt32 fieldId, T const& value)
    {
        xCExternalValue* const pValue =
            static_cast<xCExternalValue*>(xCTRegisterClass<xCExternalValue>::MetaClass()->CreateObject());
        pValue->SetMetaField(Field(fieldId), false);
        xCVariant oValue;
        oValue.ConstructCopy(value);
        pValue->SetValue(oValue);
        set._AddValue(*pValue);
        return *pValue;
    }

    xCExternalValueSet m_oSet;
    xCExternalValueSet m_oParentA;
    xCExternalValueSet m_oParentB;
    xCExternalValueSet m_oGrandParent;
};
} // namespace

TEST_F(xExternalValueTest, HandlesOnlyNativeValueFieldsWithoutIndex)
{
    EXPECT_TRUE(xCExternalValue::CanHandleField(Field(c_u32Power)));
    EXPECT_TRUE(xCExternalValue::CanHandleField(Field(c_u32Count)));
    // The int array and the xCTestPoint member are refused, while the plain float and int above
    // are accepted.
    EXPECT_FALSE(xCExternalValue::CanHandleField(Field(c_u32Slots)));
    EXPECT_FALSE(xCExternalValue::CanHandleField(Field(c_u32Point)));
}

TEST_F(xExternalValueTest, SetMetaFieldGivesADefaultValue)
{
    xCExternalValue oValue;
    EXPECT_FALSE(oValue.CanBeApplied());
    oValue.SetMetaField(Field(c_u32Power), true);
    ASSERT_TRUE(oValue.CanBeApplied());
    EXPECT_TRUE(oValue.GetValue().IsOwned());
    // The default comes from the field's type, not from the class: a new lantern has m_fPower at
    // 1.0f, yet the value here is 0.0f.
    EXPECT_EQ(0.0f, *oValue.GetValue().GetPtr<float>());
    EXPECT_EQ(c_u32Power, oValue.GetMetaFieldId());
    EXPECT_TRUE(xCTRegisterClass<xCExternalValue>::MetaClass()->FindField(1877, false)->IsReadOnly());
}

TEST_F(xExternalValueTest, TargetClassAndVacantFields)
{
    xCTVector<xIMetaField const*> vpFields;
    // With no target class set there are no fields to report, so the list stays empty.
    m_oSet._GetVacantFields(vpFields);
    EXPECT_TRUE(vpFields.IsEmpty());

    m_oSet.SetTargetMetaClassId(xCExtTestLantern::c_u32MetaClassId);
    EXPECT_TRUE(m_oSet.CanApplyToMetaClass(*xCTRegisterClass<xCExtTestBrightLantern>::MetaClass()));
    EXPECT_TRUE(m_oSet.CanApplyToMetaClass(LampClass()));
    // The target class and classes derived from it are accepted; a base of the target is not.
    EXPECT_FALSE(m_oSet.CanApplyToMetaClass(*xCTRegisterClass<xISerializable>::MetaClass()));

    AddValue(m_oSet, c_u32Count, 3);
    m_oSet._GetVacantFields(vpFields);
    // Four fields less the one already held leaves three, listed in reverse order of registration.
    // The point and the array appear although CanHandleField refuses them.
    ASSERT_EQ(3u, vpFields.GetCount());
    EXPECT_EQ(c_u32Point, vpFields[0]->GetId());
    EXPECT_EQ(c_u32Slots, vpFields[1]->GetId());
    EXPECT_EQ(c_u32Power, vpFields[2]->GetId());

    m_oSet.Clear();
    EXPECT_EQ(0u, m_oSet.GetTargetMetaClassId());
    EXPECT_TRUE(m_oSet.GetValues().IsEmpty());
}

TEST_F(xExternalValueTest, ParentLookupsAreDepthFirstInParentOrder)
{
    m_oSet.AddParent(m_oParentA);
    m_oSet.AddParent(m_oParentB);
    m_oParentA.AddParent(m_oGrandParent);
    xCExternalValue& oFromB = AddValue(m_oParentB, c_u32Power, 2.0f);
    xCExternalValue& oFromGrand = AddValue(m_oGrandParent, c_u32Power, 3.0f);
    xCExternalValue& oCountB = AddValue(m_oParentB, c_u32Count, 5);

    EXPECT_TRUE(m_oSet.HasParent(m_oParentA));
    // HasParent looks at direct links, while HasAncestor follows them further up.
    EXPECT_FALSE(m_oSet.HasParent(m_oGrandParent));
    EXPECT_TRUE(m_oSet.HasAncestor(m_oGrandParent));
    EXPECT_FALSE(m_oParentB.HasAncestor(m_oGrandParent));

    // The grandparent, behind the first parent, comes before the second parent.
    EXPECT_EQ(&oFromGrand, m_oSet.FindValueInParents(c_u32Power));
    EXPECT_EQ(&oCountB, m_oSet.FindValueInThisOrParents(c_u32Count));
    EXPECT_EQ(nullptr, m_oSet.FindValueInThis(c_u32Power));
    xCExternalValue& oFromA = AddValue(m_oParentA, c_u32Power, 4.0f);
    // A set's own value is found before those of its parents, so 4.0f in the first parent now
    // hides the grandparent's 3.0f.
    EXPECT_EQ(&oFromA, m_oSet.FindValueInParents(c_u32Power));
    m_oSet.RemoveParent(m_oParentA);
    // Removing the first parent also cuts off the grandparent behind it, which leaves the second
    // parent's 2.0f.
    EXPECT_EQ(&oFromB, m_oSet.FindValueInParents(c_u32Power));

    xCExternalValue* const pOverride = m_oSet.CreateParentValueOverride(c_u32Power);
    ASSERT_NE(nullptr, pOverride);
    EXPECT_EQ(pOverride, m_oSet.FindValueInThisOrParents(c_u32Power));
    // The override starts with the parent's value, 2.0f, but in storage of its own, so changing
    // one leaves the other alone.
    EXPECT_NE(oFromB.GetValue().GetData(), pOverride->GetValue().GetData());
    EXPECT_EQ(2.0f, *pOverride->GetValue().GetPtr<float>());
    // No parent holds a glow value, so there is nothing to override and the result is null.
    EXPECT_EQ(nullptr, m_oSet.CreateParentValueOverride(c_u32Glow));
    m_oSet.RemoveAllParents();
    EXPECT_EQ(nullptr, m_oSet.FindValueInParents(c_u32Count));
}

TEST_F(xExternalValueTest, ApplyValuesSkipsValuesOfAnotherType)
{
    AddValue(m_oSet, c_u32Power, 7.5f);
    AddValue(m_oSet, c_u32Count, 2.0f); // a float for an int field
    AddValue(m_oSet, c_u32Glow, 0.25f);
    AddValue(m_oParentA, c_u32Count, 9);
    m_oSet.AddParent(m_oParentA);

    xCExtTestBrightLantern oLamp;
    // Starting from 4 keeps the outcomes apart: 2 would mean the float was converted, 9 that the
    // parent's value was used.
    oLamp.m_iCount = 4;
    m_oSet.ApplyValues(&oLamp);
    EXPECT_EQ(7.5f, oLamp.m_fPower);
    // The set's own mismatched value is skipped, yet it still hides the parent's valid 9, so the
    // field keeps its 4.
    EXPECT_EQ(4, oLamp.m_iCount);
    EXPECT_EQ(0.25f, oLamp.m_fGlow);

    xCExternalValue* const pWrong = m_oSet.FindValueInThis(c_u32Count);
    m_oSet._RemoveValue(*pWrong);
    EXPECT_EQ(2u, m_oSet.GetValues().GetCount());
    // Removal keeps the order of the rest: glow moves from index 2 to index 1.
    EXPECT_EQ(c_u32Glow, m_oSet.GetValues()[1]->GetMetaFieldId());
    // _RemoveValue detaches the value without destroying it, so the test must do that itself;
    // clearing the set no longer reaches it.
    xCTRegisterClass<xCExternalValue>::MetaClass()->DestroyObject(pWrong);
}

TEST_F(xExternalValueTest, RoundTripThroughBinary)
{
    m_oSet.SetTargetMetaClassId(xCExtTestBrightLantern::c_u32MetaClassId);
    AddValue(m_oSet, c_u32Power, 7.5f);
    AddValue(m_oSet, c_u32Glow, 0.25f);
    // Linked so that the loaded set's empty parent list shows that parents are not part of the
    // saved data.
    m_oSet.AddParent(m_oParentA);
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(m_oSet, oStream));

    // Values already held are replaced, not leaked.
    AddValue(m_oParentB, c_u32Count, 1);
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(m_oParentB, oStream));
    EXPECT_EQ(xCExtTestBrightLantern::c_u32MetaClassId, m_oParentB.GetTargetMetaClassId());
    EXPECT_TRUE(m_oParentB.GetParents().IsEmpty());
    // Two rather than three: the count value added before loading is gone, and the saved order is
    // kept.
    ASSERT_EQ(2u, m_oParentB.GetValues().GetCount());
    xCExternalValue const& oGlow = *m_oParentB.GetValues()[1];
    // Comparing addresses shows that loading resolves the field to the registered object itself,
    // not to a copy.
    EXPECT_EQ(&Field(c_u32Glow), oGlow.GetMetaField());
    ASSERT_TRUE(oGlow.CanBeApplied());
    EXPECT_EQ(0.25f, *oGlow.GetValue().GetPtr<float>());
}

TEST_F(xExternalValueTest, LoadFailsForAFieldNoLongerInItsClass)
{
    // A field that claims the lamp class but is not among its fields.
    xCTMetaAttribute<float> oGone;
    oGone.SetId(0x0E1201FF);
    oGone.SetClass(&LampClass());
    // AddValue needs a registered field, so the value starts on power and is switched to the
    // unregistered field afterwards.
    xCExternalValue& oValue = AddValue(m_oSet, c_u32Power, 1.0f);
    oValue.SetMetaField(oGone, false);
    xCMemoryBinaryStream oStream;
    // Saving accepts the unknown field; the failure shows up on loading, when the id 0x0E1201FF
    // has no match in the lantern class.
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(m_oSet, oStream));
    EXPECT_FALSE(xISerializable::LoadContentFromBinaryStream(m_oParentA, oStream));
}
