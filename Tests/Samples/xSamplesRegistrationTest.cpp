// The sample and test objects' classes: their registry entries, creation by
// class id through both stored forms, and a second registration that keeps
// the meta class.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Samples/xFrustumTestGo.h"
#include "Common/Samples/xSamples.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// One expected registry entry. Both table-driven tests look the class up by m_uId; the first
// compares the remaining fields, the second needs only the name besides, for its trace.
struct xSRow
{
    xUInt32 m_uId;
    char const* m_szName;
    char const* m_szSuper;
    char const* m_szLabel;
    // Minor version expected beside major 1; 0xFFFF leaves the version of that row unchecked.
    xUInt16 m_uMinor;
    // True where the meta class must have a copy function, false where it must have none.
    bool m_bCopyable;
};

// The classes in their queueing order; the steering toolkit's rows carry its versions.
xSRow const c_aRows[] = {
    {0x000003ADu, "xCGeomtryIntersectTestGo", "xIImmaterialGo", "Geometry intersections test", 1, false},
    {0x000003B3u, "xCFrustumTestGo", "xIImmaterialGo", "Frustum test", 0, false},
    {0x000003B7u, "xCAudioListenerTestGo", "xCPosRotGo", "Audio listener test", 0, false},
    {0x051709D0u, "xCAnimTesterGO", "xCGameObject", "Animation tester", 7, false},
    {0x051709D1u, "xCLocalTestGo", "xCPosRotGo", "Localization test", 1, false},
    {0x000003B8u, "xCLine3dTestGo", "xCPosRotGo", "3D line test", 0, false},
    {0x000003BAu, "xCColorRampTestGo", "xIImmaterialGo", "Color ramp test", 0, false},
    {0x000003BDu, "xCFloatRampTestGo", "xIImmaterialGo", "Float ramp test", 0, false},
    {0x000026E2u, "xCInputTestGo", "xIImmaterialGo", "Input test", 1, false},
    {0x000026E3u, "xCGoReaderTestGo", "xIImmaterialGo", "xCGoReaderTestGo", 0, false},
    {0x0C3A8E60u, "xCGlobalPositioningNode", "xISerializable", "Global Positioning Node", 0xFFFF, false},
    {0x0CB0E0F3u, "xCGpnTestGo", "xCPosRotGo", "Gpn Finder Test", 0, false},
    {0x0CB3DB5Cu, "xCRVOSettings", "xISerializable", "RVO settings", 0xFFFF, true},
    {0x0CB8D299u, "xCRVOTestGo", "xCPosRotGo", "RVO Test", 2, false},
    {0x0C3A8FA9u, "xCSteeringDef", "xISerializable", "Steering settings", 0xFFFF, true},
    {0x0C3BAAB4u, "xCSteeringAngleSettings", "xISerializable", "Steering Angle settings", 0xFFFF, true},
    {0x0CBBCC3Au, "xCRVOTestAgentGo", "xCPosRotGo", "RVO Test Agent", 5, false},
    {0x0CBBCC3Eu, "xCRVOTestSceneGo", "xCPosRotGo", "RVO Test Scene", 3, false},
    {0x0CB0E0CBu, "xCSteeringTestGo", "xCPosRotGo", "Steering Test", 0, false},
    {0x4CBEC1D3u, "xCDetourRequestTestGo", "xCPosRotGo", "Detour Request test", 8, false},
    {0x4CBEC1E7u, "xCDetourFlagsFindTestGo", "xCPosRotGo", "Detour flags find tester", 2, false},
};
} // namespace

// The lister is asked by id alone, so a class registered under another id fails at the first
// assertion, before its name is compared.
TEST(xSamplesRegistrationTest, EveryClassIsKnownByItsIdWithItsNameBaseAndLabel)
{
    for (xSRow const& rRow : c_aRows)
    {
        SCOPED_TRACE(rRow.m_szName);
        xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().FindMetaClass(rRow.m_uId);
        ASSERT_NE(pClass, nullptr);
        EXPECT_STREQ(pClass->GetName().Sz(), rRow.m_szName);
        // The base is asserted first because the next line reads its name through the pointer.
        ASSERT_NE(pClass->GetSuperClass(), nullptr);
        EXPECT_STREQ(pClass->GetSuperClass()->GetName().Sz(), rRow.m_szSuper);
        EXPECT_STREQ(pClass->GetLabel().Sz(), rRow.m_szLabel);
        // xCRVOTestGo, for example, must be at 1.2, while xCRVOSettings with 0xFFFF is compared by
        // name, base, label and copy function only.
        if (rRow.m_uMinor != 0xFFFF)
        {
            EXPECT_EQ(pClass->GetVersion().GetMajor(), 1u);
            EXPECT_EQ(pClass->GetVersion().GetMinor(), rRow.m_uMinor);
        }
        // The lister returns the interface, but the copy function is read through xCMetaClass, so
        // the cast has to succeed before the next check.
        xCMetaClass const* const pMeta = dynamic_cast<xCMetaClass const*>(pClass);
        ASSERT_NE(pMeta, nullptr);
        // Objects are made by default construction and loading; only settings copy.
        EXPECT_EQ(pMeta->GetCopyFunction() != nullptr, rRow.m_bCopyable);
        EXPECT_TRUE(pClass->CanCreateObjects());
    }
}

// What a level holding the object does: the class id in the stored form
// makes the object again, in the text and the binary form.
TEST(xSamplesRegistrationTest, ALoadedObjectIsMadeByItsClassId)
{
    for (xSRow const& rRow : c_aRows)
    {
        SCOPED_TRACE(rRow.m_szName);
        xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().FindMetaClass(rRow.m_uId);
        ASSERT_NE(pClass, nullptr);
        // The object comes from the meta class and not from a C++ type named here, so one loop
        // serves every row. What gets stored is the state the object has right after creation.
        xISerializable* const pObject = static_cast<xISerializable*>(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr);
        xSTestRoundTrip const oTrip = xTestRoundTrip(*pObject);
        EXPECT_TRUE(oTrip.m_bText);
        EXPECT_TRUE(oTrip.m_bBinary);
        for (xISerializable const* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            // A form that failed to load must not reach the meta class call below.
            ASSERT_NE(pCopy, nullptr);
            // The pointers are compared, not the names: the copy has to share the one meta class
            // the lister gave for the id.
            EXPECT_EQ(pCopy->GetMetaClass(), pClass);
        }
        // Three objects exist per row: the created one and the two the round trip made from it.
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary, pObject});
    }
}

// Code may hold on to a meta class pointer, so a repeated registration must leave the same one in
// both places it is found: the class's own MetaClass() and the lister.
TEST(xSamplesRegistrationTest, RegisteringAKnownClassAgainKeepsItsMetaClass)
{
    // A pointer that is not null here shows that the class was registered before, which makes the
    // call below the second registration and not the first.
    xCMetaClass* const pBefore = xCTRegisterClass<xCFrustumTestGo>::MetaClass();
    ASSERT_NE(pBefore, nullptr);
    xCTRegisterClass<xCFrustumTestGo>::InitializeMetaClass();
    EXPECT_EQ(xCTRegisterClass<xCFrustumTestGo>::MetaClass(), pBefore);
    EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClass(0x000003B3u), pBefore);
    // Both calls have to return 0 here too, with xCFrustumTestGo registered already.
    EXPECT_EQ(_xForceLoadGameSamples(), 0);
    EXPECT_EQ(_xForceLoadGameTests(), 0);
}
