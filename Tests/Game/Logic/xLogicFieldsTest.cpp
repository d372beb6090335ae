// The composite fields of the logic and state-apply classes as the editor
// reaches them: found by member id, with their label and value type.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Game/Logic/xBasicTeleportCall.h"
#include "Common/Game/Logic/xConditionalGameCall.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xGoDelegateGameTest.h"
#include "Common/Game/Logic/xRandomGameCall.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Saves/xGoStateBuffer.h"
#include "Common/Game/Saves/xMultiStateApplyGo.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One expected field: the class that has it, its member id, its label and the class of its value.
struct xSFieldCase
{
    xIMetaClass* m_pClass;
    xUInt32 m_u32Id;
    char const* m_szLabel;
    xIMetaClass* m_pType;
};

// Gives null for a null class as well as for an unknown id, so either shows up as a failed
// assertion in the caller. The cast requires that the class passed in really is an xCMetaClass.
xIMetaField const* _FindField(xIMetaClass* metaClass, xUInt32 id)
{
    return metaClass ? static_cast<xCMetaClass*>(metaClass)->FindField(id, false) : nullptr;
}

// Passes the length along, so the copy does not rely on a terminating zero.
std::string _Str(xCTStr<char> const& text) { return std::string(text.Sz(), text.GetLength()); }
} // namespace

TEST(xLogicFieldsTest, CompositeFieldsAnswerByMemberIdWithTheirLabel)
{
    // Comes before the lookups, which need the classes and their fields to be registered.
    xStartReflectionForTests();
    xIMetaClass* const pDelegate = xTGetMetaClassOf<xCGoDelegate>();
    xIMetaClass* const pSignal = xTGetMetaClassOf<xCGameCallSignal>();
    xIMetaClass* const pGoPtr = xTGetMetaClassOf<xCTGoPtr<xCGameObject>>();
    // Checked before the table is built: a null expected type would otherwise match a field that
    // has no value type.
    ASSERT_NE(pDelegate, nullptr);
    ASSERT_NE(pSignal, nullptr);
    ASSERT_NE(pGoPtr, nullptr);
    // A class appears once for each composite field it has: the conditional call has three rows,
    // two of them signals that differ only in id and label.
    xSFieldCase const aCases[] = {
        {xTGetMetaClassOf<xCBoolGoDelegateGameTest>(), 0x0E41D563, "Delegate", pDelegate},
        {xTGetMetaClassOf<xCFloatGoDelegateGameTest>(), 0x0E41D564, "Delegate", pDelegate},
        {xTGetMetaClassOf<xCIntGoDelegateGameTest>(), 0x1B67, "Delegate", pDelegate},
        {xTGetMetaClassOf<xCGoDelegateCall>(), 0x2046, "Delegate", pDelegate},
        {xTGetMetaClassOf<xCConditionalGameCall>(), 0x22E5, "Probe", xTGetMetaClassOf<xCGameProbe>()},
        {xTGetMetaClassOf<xCConditionalGameCall>(), 0x22E6, "Signal success", pSignal},
        {xTGetMetaClassOf<xCConditionalGameCall>(), 0x22E7, "Signal failure", pSignal},
        {xTGetMetaClassOf<xCRandomGameCallEntry>(), 0x4674, "Signal", pSignal},
        {xTGetMetaClassOf<xCBasicTeleportCall>(), 0x0E41D5D0, "Object", pGoPtr},
        {xTGetMetaClassOf<xCBasicTeleportCall>(), 0x0E41D5D1, "Destination", pGoPtr},
        {xTGetMetaClassOf<xCStateApplyTarget>(), 0x06AD75D6, "Object", pGoPtr},
        {xTGetMetaClassOf<xCStateApplyState>(), 0x06AD7137, "State", xTGetMetaClassOf<xCGoStateBuffer>()},
    };
    for (xSFieldCase const& rCase : aCases)
    {
        xIMetaField const* const pField = _FindField(rCase.m_pClass, rCase.m_u32Id);
        // Stops the test here, as the pointer is used right below; the id is printed in hex to
        // match the table.
        ASSERT_NE(pField, nullptr) << std::hex << rCase.m_u32Id;
        EXPECT_STREQ(pField->GetLabel().Sz(), rCase.m_szLabel) << std::hex << rCase.m_u32Id;
        // Types are compared by address, so the field must refer to the very same metaclass
        // object.
        EXPECT_EQ(pField->GetValueType(), rCase.m_pType) << std::hex << rCase.m_u32Id;
    }
}

TEST(xLogicFieldsTest, ReferencesAreReadAndWrittenThroughTheirFields)
{
    xStartReflectionForTests();
    xCTGoPtrImpl<xCGameObject> oValue;
    oValue.SetTargetName("level:door"_xs);
    xCVariant oVariant;
    // The variant receives a copy of the reference, which has a name but was never given an owner.
    oVariant.ConstructCopy(oValue);

    // The apply target's property assigns the name and keeps the target's owner side.
    xCStateApplyTarget oTarget;
    xIMetaField const* const pProperty = _FindField(xTGetMetaClassOf<xCStateApplyTarget>(), 0x06AD75D6);
    ASSERT_NE(pProperty, nullptr);
    EXPECT_TRUE(pProperty->SetValue(&oTarget, oVariant, xCt::uMax, 0));
    EXPECT_EQ(_Str(oTarget.UiGetObject().GetTargetName()), "level:door");
    // The value written had no owner, so this shows that the assignment left the target's own one
    // in place. The cast gives the address of the owner interface inside the object, which is what
    // the reference stores.
    EXPECT_EQ(oTarget.UiGetObject().GetOwner(), static_cast<xIGoPtrOwner*>(&oTarget));

    // The teleport's object field reads the reference in place.
    xCBasicTeleportCall oCall;
    // Set directly on the member, so the read below tests only the way out through the field.
    oCall.m_pDestination.SetTargetName("level:exit"_xs);
    xIMetaField const* const pDestination = _FindField(xTGetMetaClassOf<xCBasicTeleportCall>(), 0x0E41D5D1);
    ASSERT_NE(pDestination, nullptr);
    xCVariant oRead;
    pDestination->_GetValue(&oCall, oRead, xCt::uMax, 0);
    // The value is fetched through the reference interface, not the concrete pointer type. The
    // assertion guards the dereference that follows.
    ASSERT_NE(oRead.GetPtr<xIGoPtr>(), nullptr);
    EXPECT_EQ(_Str(oRead.GetPtr<xIGoPtr>()->GetTargetName()), "level:exit");
}
