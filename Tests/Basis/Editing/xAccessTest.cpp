// The access interfaces: registered under their names and ids, objects that
// answer their most derived class, and the values-UI handlers.
#include "Common/Basis/Editing/xAccess.h"

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the editing access interfaces through reflection and through real objects. Reflection is
// started before each test, because the class lookups by id, name and object all depend on it. The
// handler tests pass HandlerSeven through xCFuncValuesUiAccess, once inside an adapter and once
// directly.
class xAccessTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};

// Ignores the subject and returns a value other than 255, the answer without a handler, so the two
// cases can't be confused.
unsigned HandlerSeven(xCSubject const&)
{
    return 7;
}
} // namespace

TEST_F(xAccessTest, InterfacesAreRegisteredUnderTheirNamesAndIds)
{
    struct xSCase
    {
        char const* szName;
        xUInt32 u32Id;
        xUInt32 u32SuperId; // 0: a root class
    };
    xSCase const aCases[] = {
        {"xIAccess", 1856083, 0},
        {"xIDeleteAccess", 3100591, 1856083},
        {"xIDuplicateAccess", 3098804, 1856083},
        {"xISnap3dAccess", 8422812, 0},
        {"xIDraw3dAccess", 2118893, 1856083},
        {"xCFuncDraw3dAccess", 2118894, 2118893},
        {"xIMemberNotificationAccess", 218289110, 1856083},
        {"xIValuesUiAccess", 56092, 0},
        {"xCFuncValuesUiAccess", 56095, 56092},
        {"xIPopupMenuAccess", 23040494, 0},
        {"xIConfirmDestroyAccess", 57191, 0},
        {"xCTypedPtr", 17, 0},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.szName);
        xIMetaClass const* pClass = g_oMetaClassLister.FindMetaClass(c.u32Id);
        // Ends the whole test on a missing class, as the lines below go through the pointer.
        ASSERT_NE(pClass, nullptr);
        EXPECT_EQ(std::string(pClass->GetName().Sz()), c.szName);
        // Looking up by name has to reach the very same object as looking up by id.
        EXPECT_EQ(g_oMetaClassLister.FindMetaClassByName(c.szName), pClass);
        xIMetaClass const* pSuper = pClass->GetSuperClass();
        // A missing super class counts as id 0, the mark for root classes in the table.
        EXPECT_EQ(pSuper ? pSuper->GetId() : 0u, c.u32SuperId);
    }
}

TEST_F(xAccessTest, ObjectsAnswerTheirMostDerivedClass)
{
    xIValuesUiAccess oPlain;
    xCFuncValuesUiAccess oFunc;
    // Asks through a reference to the base, so the right answer can only come from a virtual call.
    xIValuesUiAccess const& rFunc = oFunc;
    EXPECT_EQ(oPlain.GetClassId(), 56092u);
    EXPECT_EQ(rFunc.GetClassId(), 56095u);
    EXPECT_EQ(rFunc.GetMetaClass(), xTGetMetaClassOf<xCFuncValuesUiAccess>());
    // An adapter carrying the access gives it as its API.
    xCTMetaAdapterImpl<xIValuesUiAccess, xCFuncValuesUiAccess> oAdapter(&HandlerSeven);
    // The adapter reports the interface, its first template argument, although the object it
    // carries is of the derived class.
    EXPECT_EQ(oAdapter.GetApiMetaClass(), xTGetMetaClassOf<xIValuesUiAccess>());
    // The cast names the class that GetApiMetaClass reported. The call through it still reaches
    // the stored function.
    xIValuesUiAccess const* pApi = static_cast<xIValuesUiAccess const*>(oAdapter.GetApiPtr());
    EXPECT_EQ(pApi->GetHandler(xCSubject()), 7u);
}

TEST_F(xAccessTest, ValuesUiHandlers)
{
    xCSubject oSubject;
    EXPECT_EQ(xIValuesUiAccess().GetHandler(oSubject), 255u);
    xCFuncValuesUiAccess oFunc;
    // No stored function: no handler rather than a call through null.
    EXPECT_EQ(oFunc.GetHandler(oSubject), 255u);
    // From here on the answer comes from the stored function and no longer from the default.
    oFunc.SetFunction(&HandlerSeven);
    EXPECT_EQ(oFunc.GetHandler(oSubject), 7u);
}
