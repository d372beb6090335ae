// Load-time registration of the game framework's classes: each class is
// queued once however many units use it, waits behind the pending marker
// until the reflection start-up, and then carries its identity.
#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSynchronizable.h"
#include "Common/Basis/Values/xCollection.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Framework/xGameVar.h"
#include "Common/Game/Levels/xEditorMemo.h"
#include "Common/Game/Objects/xGameAtom.h"
#include "Common/Input/Achievements/xLiveStatValue.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace
{
// What the check needs to know of one class, with its type erased so that unrelated classes fit in
// one array.
struct xSQueued
{
    char const* m_szName;
    xUInt32 m_u32Id;
    // The address of the class's static slot and not its content. The slot holds the pending
    // marker first and the metaclass after the start-up, so one row serves both loops.
    xCMetaClass* const* m_ppMetaClass;
    // The lister counts queued entries by this function, which makes it the key of a class in the
    // queue.
    xCMetaClassLister::xTInitFunction m_pfInit;
};

// Works for a class that declares the reflected name and id. Taking the slot's address does not
// start or build anything.
template <class T>
xSQueued Queued()
{
    return {T::_GetMetaClassName().Sz(), T::c_u32MetaClassId, &xCTRegisterClass<T>::ms_pMetaClass,
            &xCTRegisterClass<T>::InitializeMetaClass};
}
} // namespace

// In a process of its own: before any test starts the reflection.
TEST(xLoadTimeRegistrationDeathTest, EachClassIsQueuedOnceAndPendingUntilTheReflectionStarts)
{
    // Ends the process on every path: 0 for success, 1 for a class not queued exactly once, 2 for
    // one not built properly. The name on stderr tells which class it was.
    auto Run = [] {
        // xIMapStorage and xCTriBool are queued by their own units and by
        // the editor memos'; the others by one unit or more.
        xSQueued const aClasses[] = {
            Queued<xCEditorMemoCamera>(), Queued<xIMapStorage>(),   Queued<xCEditorMemoTreeViewStatus>(),
            Queued<xCTriBool>(),          Queued<xISynchronizable>(), Queued<xIGameVar>(),
            Queued<xCFloatGameVar>(),     Queued<xCUIntGameVar>(),  Queued<xCDelayGameVar>(),
            Queued<xIGameAtom>(),         Queued<xIGame>(),         Queued<xICollection>(),
        };
        xCMetaClassLister& rLister = xCMetaClassLister::GrabInstance();
        int iCode = 1;
        for (xSQueued const& rClass : aClasses)
        {
            // Both conditions are needed. The marker shows that the class is waiting, and the
            // count shows that several units using it have not queued it twice; a count of 0 would
            // mean it was not queued at all.
            if (*rClass.m_ppMetaClass != _xGetQueuedMetaClassMarker() || rLister.CountQueuedInitializer(rClass.m_pfInit) != 1)
            {
                std::fprintf(stderr, "not queued once: %s\n", rClass.m_szName);
                _exit(iCode);
            }
        }
        // Has to stand between the loops: the first needs the markers in place, the second needs
        // them replaced.
        xStartReflectionForTests();
        iCode = 2;
        for (xSQueued const& rClass : aClasses)
        {
            xCMetaClass const* const pMeta = *rClass.m_ppMetaClass;
            // Null and the marker are ruled out first. The short circuit then keeps GetId and
            // GetName from being called on something that is not a built metaclass.
            if (pMeta == nullptr || pMeta == _xGetQueuedMetaClassMarker() || pMeta->GetId() != rClass.m_u32Id ||
                !pMeta->GetName().Equals(xCTStr<char>(rClass.m_szName)))
            {
                std::fprintf(stderr, "not built: %s\n", rClass.m_szName);
                _exit(iCode);
            }
        }
        // The death test expects an exit and would fail if the lambda returned.
        _exit(0);
    };
    // GoogleTest runs suites whose names end in DeathTest before the others, so the child starts
    // with the reflection still untouched. What the child builds is gone with it and does not
    // reach the tests that follow.
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xLoadTimeRegistrationTest, ClassesOfOtherSubsystemsCarryTheirIdentity)
{
    xStartReflectionForTests();
    xIMetaClass const* const pSerializable = xCTRegisterClass<xISerializable>::MetaClass();
    // The expected identity of each class. A null m_pSuper stands for a class without a base, and
    // m_u32Minor is the second part of a version whose first part is 1.
    struct
    {
        xCMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        char const* m_szLabel;
        xIMetaClass const* m_pSuper;
        bool m_bAbstract;
        xUInt32 m_u32Minor;
    } const aCases[] = {
        {xCTRegisterClass<xIGame>::MetaClass(), 0x0000169D, "Game", pSerializable, true, 0},
        // No label of its own: the name stands for it.
        {xCTRegisterClass<xILiveStatValue>::MetaClass(), 0x08F5929D, "xILiveStatValue", pSerializable, true, 0},
        {xCTRegisterClass<xCGameLevelIdentifier>::MetaClass(), 0x06494652, "Game level links", pSerializable, false, 2},
        {xCTRegisterClass<xCResourceUniqueId>::MetaClass(), 0x06494799, "xCResourceUniqueId", nullptr, false, 0},
        {xCTRegisterClass<xCTriBool>::MetaClass(), 0x05B17385, "xCTriBool", nullptr, false, 0},
        {xCTRegisterClass<xIMapStorage>::MetaClass(), 0x01F23762, "xIMapStorage", pSerializable, false, 0},
        {xCTRegisterClass<xCEditorMemoCamera>::MetaClass(), 0x01ED95A8, "xCEditorMemoCamera", pSerializable, false, 1},
        {xCTRegisterClass<xCEditorMemoTreeViewStatus>::MetaClass(), 0x03656CD9, "xCEditorMemoTreeViewStatus",
         pSerializable, false, 1},
        {xCTRegisterClass<xIUniqueNameAccess>::MetaClass(), 0x002837C2, "xIUniqueNameAccess",
         xCTRegisterClass<xIAccess>::MetaClass(), true, 0},
        {xCTRegisterClass<xIResourceAction>::MetaClass(), 0x06F05897, "xIResourceAction",
         xCTRegisterClass<xIAccess>::MetaClass(), true, 0},
        {xCTRegisterClass<xCOBox3>::MetaClass(), 0x0820AE2F, "xCOBox3", nullptr, false, 0},
    };
    for (auto const& rCase : aCases)
    {
        ASSERT_NE(rCase.m_pClass, nullptr) << rCase.m_szLabel;
        EXPECT_EQ(rCase.m_pClass->GetId(), rCase.m_u32Id) << rCase.m_szLabel;
        EXPECT_STREQ(rCase.m_pClass->GetLabel().Sz(), rCase.m_szLabel);
        xIMetaClass const* const pSuper = rCase.m_pClass->GetSuperClass();
        // A class without a base may answer with a null pointer or with the null metaclass object.
        // Both are folded into nullptr, so rows such as xCTriBool need only one form.
        EXPECT_EQ(pSuper && pSuper->IsNullMetaClass() ? nullptr : pSuper, rCase.m_pSuper) << rCase.m_szLabel;
        EXPECT_EQ(rCase.m_pClass->IsAbstract(), rCase.m_bAbstract) << rCase.m_szLabel;
        // A minor of 2, as for xCGameLevelIdentifier, is compared as version 1.2.
        EXPECT_EQ(rCase.m_pClass->GetVersion(), xCVersion(1, xUInt16(rCase.m_u32Minor))) << rCase.m_szLabel;
    }

    // A three-state boolean made by reflection is in its default state, and
    // a value's most derived class is the value class itself.
    xCMetaClass const* const pTriBool = xCTRegisterClass<xCTriBool>::MetaClass();
    // The cast is unchecked, so its type must be the class that the metaclass stands for.
    auto* const pValue = static_cast<xCTriBool*>(pTriBool->CreateObject());
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue->GetValue(), xCTriBool::Default);
    EXPECT_EQ(pTriBool->GetObjectBestMetaClass(pValue), pTriBool);
    // The object was made by the metaclass and goes back through it, not through delete.
    pTriBool->DestroyObject(pValue);
    // Only its address is used. It shows that the lookup also works for an object that reflection
    // did not create.
    xCResourceUniqueId const oId;
    xCMetaClass const* const pId = xCTRegisterClass<xCResourceUniqueId>::MetaClass();
    EXPECT_EQ(pId->GetObjectBestMetaClass(&oId), pId);
}
