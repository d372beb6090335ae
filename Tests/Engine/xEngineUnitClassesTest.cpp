// The engine unit's class identities: each concrete class is created by its
// id and, saved in the text and binary forms, comes back as an object of the
// same class; the registrations carry their names, super classes and
// abstract flags; the arrays the engine unit keeps shrink to no storage.
#include "Common/Engine/xGame.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

// Checks class registrations through lookups by numeric id, and the growth and shrink rules of
// xCTVector through counts and capacities. The registration tests start reflection first, then go
// from id to meta class to object, and on through a round trip in the text and binary forms where
// the class is stored alone. Ids, names and super classes are compared with literal tables, so a
// changed registration shows up as a mismatch. The vector tests need no reflection and mostly hold
// null pointers, which is why a forward declaration of the window class is enough here.
class xIRenderWindow;

namespace
{
// The result may be null, so callers assert on it before use. Reflection must have been started
// first.
xIMetaClass* FindClass(xUInt32 id) { return xCMetaClassLister::GrabInstance().TryFindMetaClass(id); }
} // namespace

TEST(xEngineUnitClassesTest, ConcreteClassesRoundTripInBothForms)
{
    xStartReflectionForTests();
    // Compared with a literal, because a check of the id against itself would pass after any
    // change.
    EXPECT_EQ(xCTRegisterClass<xIGame>::MetaClass()->GetId(), 0x0000169Du);
    // The live statistics are left out: they cannot be default-constructed
    // (a fatal stop), so no stored graph can hold one.
    xUInt32 const au32Ids[] = {
        0x08E01511u, // xCAchievedFloat
        0x08E01512u, // xCAchievedUInt
        0x08E01513u, // xCAchievedBool
        0x027C6A90u, // xCKmGame
        0x00001696u, // xCUserProfile
        0x00001699u, // xCLocalGameInfo
        0x00001692u, // xCGoGraph
        0x00001693u, // xCGoGraphNodeObject
        0x0000169Au, // xCGraphicDynamicSphere
        0x0000169Bu, // xCObjectEmitter
        0x001DA1E7u, // xCPhysicEngine
        0x02D2FB72u, // xCAnimDictionnary
        0x02D2FEBFu, // xCAnimDictionnaryEntry
        0x0C16074Du, // xC3dParticleEffectorFadeNearCamSettings
        0x0000201Bu, // xCGameProbe
        0x00001F60u, // xCLogGameCall
        0x000022E4u, // xCConditionalGameCall
    };
    for (xUInt32 u32Id : au32Ids)
    {
        xIMetaClass const* const pClass = FindClass(u32Id);
        // An ASSERT leaves the whole test, so the ids after a failing one are not tried. It has to
        // stop here because the next step uses the pointer.
        ASSERT_NE(pClass, nullptr) << std::hex << u32Id;
        // This cast is not checked at run time, so an id may be added to the list only if its
        // class derives from xISerializable.
        xISerializable* const pObject = static_cast<xISerializable*>(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr) << std::hex << u32Id;
        // Asks the object itself, not the meta class, so a class that reports its parent's id is
        // caught.
        EXPECT_EQ(pObject->GetClassId(), u32Id);

        xSTestRoundTrip const oCopies = xTestRoundTrip(*pObject);
        EXPECT_TRUE(oCopies.m_bText) << std::hex << u32Id;
        EXPECT_TRUE(oCopies.m_bBinary) << std::hex << u32Id;
        // A missing copy counts as id 0, which is not in the list, so it fails the comparison
        // instead of being dereferenced.
        EXPECT_EQ(oCopies.m_pFromText ? oCopies.m_pFromText->GetClassId() : 0u, u32Id);
        EXPECT_EQ(oCopies.m_pFromBinary ? oCopies.m_pFromBinary->GetClassId() : 0u, u32Id);
        // The original and both copies are destroyed together, after the last check that reads
        // them.
        xTestDestroyObjects({pObject, oCopies.m_pFromText, oCopies.m_pFromBinary});
    }
}

TEST(xEngineUnitClassesTest, ConcreteClassesThatAreNotStoredAloneAreCreatedById)
{
    xStartReflectionForTests();
    // A runtime effector and a signal are members of what is stored, never roots.
    for (xUInt32 u32Id : {0x0C16074Cu, 0x00002012u})
    {
        xIMetaClass const* const pClass = FindClass(u32Id);
        ASSERT_NE(pClass, nullptr) << std::hex << u32Id;
        void* const pObject = pClass->CreateObject();
        EXPECT_NE(pObject, nullptr) << std::hex << u32Id;
        // The object is known only as void*, which delete cannot destroy properly, so the meta
        // class that created it does it.
        pClass->DestroyObject(pObject);
    }
}

TEST(xEngineUnitClassesTest, RegistrationsNameTheirSuperClassAndAbstractFlag)
{
    xStartReflectionForTests();
    struct xSRow
    {
        // Ids are plain numbers whether written in hexadecimal or decimal: 1941868 is 0x001DA16C,
        // and 6070 is 0x000017B6.
        xUInt32 m_u32Id;
        char const* m_szName;
        xUInt32 m_u32SuperId;
        bool m_bAbstract;
    };
    // Rows can be followed as a chain: 0x0000169A has the super class 0x0000170A, that one has
    // 0x00001703, then 0x0000170D, then 1941868. The super class is the one registered with
    // reflection, which can differ from the direct C++ base.
    xSRow const aoRows[] = {
        {0x0000DB1D, "xIStringFormatAccess", 1856083 /* xIAccess */, true},
        {0x0066AADC, "xICollection", 1941868 /* xISerializable */, true},
        {0x00001692, "xCGoGraph", 0x000016A8 /* xC2dGraph */, false},
        {0x00001693, "xCGoGraphNodeObject", 0x0000179E /* xI2dGraphNode */, false},
        {0x0000179E, "xI2dGraphNode", 1941868, true},
        {0x06270DB0, "xI2dShaderGraphNode", 0x0000179E, true},
        {0x000016A8, "xC2dGraph", 0x06270DB0, false},
        {0x0000170D, "xIPhysicalObject", 1941868, true},
        {0x000017B0, "xIDynamicObject", 0x0000170D, true},
        {0x00001703, "xCDynamicSphere", 0x0000170D /* reflection skips xIDynamicObject */, false},
        {0x0000170A, "xCPooledSphere", 0x00001703, false},
        {0x0000169A, "xCGraphicDynamicSphere", 0x0000170A, false},
        {0x0000170C, "xCPhysicEmitter", 1941868 /* reflection skips xIPhysicalObject */, false},
        {0x0000169B, "xCObjectEmitter", 0x0000170C, false},
        {0x001DA1E7, "xCPhysicEngine", 1941868, false},
        {0x0000159D, "xCAnimation", 6070 /* xIResource */, false},
        {0x02D204AC, "xCAnimSet", 6070, false},
        {0x02D2FB72, "xCAnimDictionnary", 1941868, false},
        {0x02D2FEBF, "xCAnimDictionnaryEntry", 1941868, false},
        {0x04BEBF2C, "xIRsSettings", 1941868, true},
        {0x04BC30AA, "xI3dParticleEffectorSetting", 0x04BEBF2C, true},
        {0x04BEC1F0, "xIRsRuntime", 0, true},
        {0x001DA1D4, "xI3dParticleEffector", 0x04BEC1F0, true},
        {0x0C16074C, "xC3dParticleEffectorFadeNearCam", 0x001DA1D4, false},
        {0x0C16074D, "xC3dParticleEffectorFadeNearCamSettings", 0x04BC30AA, false},
        {0x00002012, "xCGameCallSignal", 8231 /* xCSerializableCallSignal0 */, false},
        {0x0000201B, "xCGameProbe", 1941868, false},
        {0x0000202B, "xIGameCall", 8230 /* xISerializableCall0 */, true},
        {0x0000202E, "xIGameTest", 1941868, true},
        {0x00001F60, "xCLogGameCall", 0x0000202B, false},
        {0x000022E4, "xCConditionalGameCall", 0x0000202B, false},
    };
    for (xSRow const& rRow : aoRows)
    {
        xIMetaClass const* const pClass = FindClass(rRow.m_u32Id);
        ASSERT_NE(pClass, nullptr) << rRow.m_szName;
        EXPECT_EQ(pClass->GetName(), xCTStr<char>(rRow.m_szName));
        xIMetaClass const* const pSuper = pClass->GetSuperClass();
        // A class without a registered super class gives 0, which is what the xIRsRuntime row
        // expects.
        EXPECT_EQ(pSuper ? pSuper->GetId() : 0u, rRow.m_u32SuperId) << rRow.m_szName;
        // The abstract flag is read through xCMetaClass, while the lookup returns the interface,
        // hence the unchecked cast.
        EXPECT_EQ(static_cast<xCMetaClass const*>(pClass)->IsAbstract(), rRow.m_bAbstract) << rRow.m_szName;
    }
}

TEST(xEngineUnitClassesTest, RemovingTheOnlyElementLeavesNoStorage)
{
    xCTVector<xIGame*> vpGames;
    vpGames.AddCopy(nullptr);
    vpGames.Remove(0);
    EXPECT_EQ(vpGames.GetCount(), 0u);
    // Going from one element to none frees the block altogether. Going from two to one keeps a
    // capacity of 8, as the first row of the next test shows.
    EXPECT_EQ(vpGames.GetCapacity(), 0u);
    EXPECT_EQ(vpGames.GetData(), nullptr);

    xCTVector<xIEngineModule*> vpModules;
    vpModules.AddCopy(nullptr);
    vpModules.Remove(0);
    EXPECT_EQ(vpModules.GetCapacity(), 0u);

    // The elements here are call objects instead of pointers, and Insert(0) makes one without a
    // call having to be supplied.
    xCTVector<xCTCall1<xCConfigFile const&, void>> voCalls;
    voCalls.Insert(0);
    voCalls.Remove(0);
    EXPECT_EQ(voCalls.GetCapacity(), 0u);

    xCTVector<xIRenderWindow*> vpWindows;
    vpWindows.AddCopy(nullptr);
    // Reaches the release of the storage directly, without going through Remove.
    vpWindows._Shrink(0);
    EXPECT_EQ(vpWindows.GetCapacity(), 0u);
    EXPECT_EQ(vpWindows.GetData(), nullptr);
}

TEST(xEngineUnitClassesTest, RemoveShrinksOnlyWhenTheCapacityIsTwiceTheNeed)
{
    struct xSRow
    {
        // Each row removes one element, so the need afterwards is this count minus one: 33 leaves
        // 32, and 64 >= 2 x 32 brings the capacity down to 32.
        unsigned m_uCount; // before the removal
        unsigned m_uCapacity;
        unsigned m_uExpected; // after it
    };
    // Capacity from growing one element at a time: 8, 16, 32...
    xSRow const aoRows[] = {
        {2, 8, 8},    // never below 8
        {9, 16, 8},   // 8 left: 16 >= 2 x 8
        {17, 32, 16}, // 16 left: 32 >= 2 x 16
        {18, 32, 32}, // 17 left: 32 < 34
        {33, 64, 32},
    };
    for (xSRow const& rRow : aoRows)
    {
        xCTVector<xIGame*> vpGames;
        // Elements are added one at a time because the capacity depends on how the vector grew;
        // SetLength in the next test gives exactly the length asked for.
        for (unsigned i = 0; i < rRow.m_uCount; ++i)
            vpGames.AddCopy(nullptr);
        // Asserts the starting capacity first, since the expected shrink means nothing from
        // another one.
        ASSERT_EQ(vpGames.GetCapacity(), rRow.m_uCapacity);
        vpGames.Remove(0);
        EXPECT_EQ(vpGames.GetCapacity(), rRow.m_uExpected) << rRow.m_uCount;
    }
}

TEST(xEngineUnitClassesTest, InsertGrowsFromEightByDoubling)
{
    xCTVector<xIRenderWindow*> vpWindows;
    // Sets a capacity of exactly 3, so the growth below starts from a value that is neither 8 nor
    // a doubling of it.
    vpWindows.SetLength(3, true);
    ASSERT_EQ(vpWindows.GetCapacity(), 3u);
    // Opens two slots before index 1. The 3 + 2 = 5 elements no longer fit in 3, so the storage
    // moves to a block of 8, and the returned pointer must lie in the new block.
    xIRenderWindow** ppFirst = vpWindows._Insert(1, 2);
    EXPECT_EQ(ppFirst, vpWindows.GetData() + 1);
    EXPECT_EQ(vpWindows.GetCount(), 5u);
    EXPECT_EQ(vpWindows.GetCapacity(), 8u);
    // 5 + 12 = 17 elements are needed, so 8 doubles to 16, which is still too small, and then to
    // 32.
    vpWindows._Insert(0, 12);
    EXPECT_EQ(vpWindows.GetCapacity(), 32u);
}

// Graph plugs and the connector.
TEST(xEngineUnitClassesTest, GraphPlugsAndTheConnectorAreRegisteredAndStored)
{
    xStartReflectionForTests();
    struct xSRow
    {
        xUInt32 m_u32Id;
        char const* m_szName;
        xUInt32 m_u32SuperId;
        bool m_bAbstract;
    };
    // Reflection puts every typed plug straight under the plug base.
    xSRow const aoRows[] = {
        {0x0000179D, "xI2dGraphPlug", 1941868, true},
        {0x0000169F, "xC2dGraphPlugBool", 0x0000179D, false},
        {0x000016A0, "xC2dGraphPlugColor", 0x0000179D, false},
        {0x000016A3, "xC2dGraphPlugFloat", 0x0000179D, false},
        {0x000016A4, "xC2dGraphPlugFloat2", 0x0000179D, false},
        {0x000016A5, "xC2dGraphPlugFloat3", 0x0000179D, false},
        {0x0C8ED7B8, "xC2dGraphPlugMatrix4", 0x0000179D, false},
        {0x000016A2, "xCShaderGraphPlugTexture", 0x0000179D, false},
        {0x0CB8FCD3, "xCShaderGraphPlugCubeMapTexture", 0x0000179D, false},
        {0x000016A7, "xC2dGraphConnector", 1941868, false},
    };
    for (xSRow const& rRow : aoRows)
    {
        xIMetaClass const* const pClass = FindClass(rRow.m_u32Id);
        ASSERT_NE(pClass, nullptr) << rRow.m_szName;
        EXPECT_EQ(pClass->GetName(), xCTStr<char>(rRow.m_szName));
        xIMetaClass const* const pSuper = pClass->GetSuperClass();
        EXPECT_EQ(pSuper ? pSuper->GetId() : 0u, rRow.m_u32SuperId) << rRow.m_szName;
        EXPECT_EQ(static_cast<xCMetaClass const*>(pClass)->IsAbstract(), rRow.m_bAbstract) << rRow.m_szName;
        // An abstract class cannot be created, so its row ends after the registration checks.
        if (rRow.m_bAbstract)
            continue;
        xISerializable* const pObject = static_cast<xISerializable*>(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr) << rRow.m_szName;
        xSTestRoundTrip const oCopies = xTestRoundTrip(*pObject);
        // As in the first test, a missing copy turns into id 0 and fails the comparison without a
        // crash.
        EXPECT_EQ(oCopies.m_pFromText ? oCopies.m_pFromText->GetClassId() : 0u, rRow.m_u32Id);
        EXPECT_EQ(oCopies.m_pFromBinary ? oCopies.m_pFromBinary->GetClassId() : 0u, rRow.m_u32Id);
        xTestDestroyObjects({pObject, oCopies.m_pFromText, oCopies.m_pFromBinary});
    }
}
