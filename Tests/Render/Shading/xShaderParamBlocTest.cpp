// Parameter blocs: definitions and the manager's register indexes and uid
// order, bloc values cloned from a definition, and the extended set's blocs
// and bloc ids.
#include "Common/Render/Shading/xShaderParamBloc.h"
#include "Common/Render/Shading/xShaderParamBlocManager.h"
#include "Common/Render/Shading/xShaderParamSetEx.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
class xShaderParamBlocTest : public ::testing::Test
{
protected:
    // Runs before each test body, because the class lookups and the stored round trips depend on
    // reflection.
    void SetUp() override { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xShaderParamBlocTest, ClassesAreRegisteredUnderTheirIds)
{
    struct xSCase
    {
        xCMetaClass* m_pClass;
        xUInt32 m_u32Id;
        xCMetaClass* m_pSuper;
        // Null means the label is not checked for that class.
        char const* m_szLabel;
    };
    xCMetaClass* const pSerializable = xTGetMetaClassOf<xISerializable>();
    xCMetaClass* const pSet = xTGetMetaClassOf<xCShaderParamSet>();
    for (xSCase const& c : {
             xSCase{xTGetMetaClassOf<xCShaderParamSetEx>(), 0x0DCF609B, pSet, nullptr},
             xSCase{xTGetMetaClassOf<xCShaderParamBlocDef>(), 0x0DCDD9F5, pSerializable, "Shaders params bloc definition"},
             xSCase{xTGetMetaClassOf<xCShaderParamBlocValues>(), 0x0DCDD9F6, pSerializable, "Shaders params bloc values"},
         })
    {
        // Stops before a null class is dereferenced below; the id in the message tells which row
        // failed.
        ASSERT_NE(c.m_pClass, nullptr) << c.m_u32Id;
        EXPECT_EQ(c.m_pClass->GetId(), c.m_u32Id);
        EXPECT_EQ(c.m_pClass->GetSuperClass(), c.m_pSuper) << c.m_u32Id;
        if (c.m_szLabel)
        {
            EXPECT_STREQ(c.m_pClass->GetLabel().Sz(), c.m_szLabel);
        }
    }
}

TEST_F(xShaderParamBlocTest, ManagerGivesRegisterIndexesInTurnAndKeepsUidOrder)
{
    xCShaderParamBlocManager oManager;
    // The larger uid is registered first, so registration order and uid order disagree. The index
    // has to follow registration: uid 20 gets 0 and uid 10 gets 1.
    xCShaderParamBlocDef* const pFog = oManager.RegisterNewDef("Fog"_xs, 20);
    xCShaderParamBlocDef* const pSky = oManager.RegisterNewDef("Sky"_xs, 10);
    EXPECT_EQ(pFog->GetRegisterIndex(), 0u);
    EXPECT_EQ(pSky->GetRegisterIndex(), 1u);
    EXPECT_STREQ(pFog->GetName().Sz(), "Fog");
    EXPECT_EQ(pSky->GetUid(), 10u);
    EXPECT_EQ(oManager.FindByUid(20), pFog);
    EXPECT_EQ(oManager.FindByUid(10), pSky);
    // Below, between and above the registered uids 10 and 20, the places where a search in uid
    // order can miss.
    for (unsigned int uAbsent : {0u, 15u, 30u})
        EXPECT_EQ(oManager.FindByUid(uAbsent), nullptr) << uAbsent;

    // A definition made elsewhere; removing it leaves it to its maker.
    xCShaderParamBlocDef oOwn;
    oOwn.Configure("Own"_xs, 15);
    EXPECT_EQ(oManager.RegisterDef(oOwn), 2u);
    EXPECT_EQ(oManager.FindByUid(15), &oOwn);
    // The definition lives on the stack, so it has to leave the manager before ClearAndFreeAll,
    // which would otherwise destroy it.
    oManager.UnregisterDef(oOwn);
    EXPECT_EQ(oManager.FindByUid(15), nullptr);
    EXPECT_EQ(oManager.GetCount(), 2u);

    // The pointers pFog and pSky must not be used after this call.
    oManager.ClearAndFreeAll();
    EXPECT_EQ(oManager.GetCount(), 0u);
    EXPECT_EQ(oManager.FindByUid(20), nullptr);
    // Indexes 0, 1 and 2 were handed out above. Neither unregistering nor clearing gives an index
    // back, so the next one is 3.
    EXPECT_EQ(oManager.RegisterNewDef("Next"_xs, 1)->GetRegisterIndex(), 3u);
}

TEST_F(xShaderParamBlocTest, UnregisterRemovesThatDefinitionNotAnotherOfItsUid)
{
    // Removing another definition of the same uid would leave this one to be
    // destroyed by the manager while its maker still owns it.
    xCShaderParamBlocManager oManager;
    xCShaderParamBlocDef* const pFirst = oManager.RegisterNewDef("First"_xs, 5);
    xCShaderParamBlocDef oSecond;
    oSecond.Configure("Second"_xs, 5);
    // A second definition with uid 5 is accepted; uids need not be unique within a manager.
    oManager.RegisterDef(oSecond);
    oManager.UnregisterDef(oSecond);
    EXPECT_EQ(oManager.GetCount(), 1u);
    // The lookup by uid still gives the first definition, which shows that removal went by object
    // and not by uid.
    EXPECT_EQ(oManager.FindByUid(5), pFirst);
}

TEST_F(xShaderParamBlocTest, IndexesFollowRegisterDefToo)
{
    xCShaderParamBlocManager oManager;
    // Made with new because it stays registered and the manager will delete it; a stack object
    // could not be left there.
    xCShaderParamBlocDef* const pDef = new xCShaderParamBlocDef();
    pDef->Configure("Taken"_xs, 3);
    EXPECT_EQ(oManager.RegisterDef(*pDef), 0u);
    // Both ways of registering draw on one counter, and the repeated uid 3 does not disturb it.
    EXPECT_EQ(oManager.RegisterNewDef("New"_xs, 3)->GetRegisterIndex(), 1u);
    EXPECT_EQ(oManager.GetNextRegisterIndex(), 2u);
    // The manager destroys both.
}

TEST_F(xShaderParamBlocTest, ValuesCloneTheDefinitionsParameters)
{
    xCShaderParamBlocDef oDef;
    oDef.Configure("Fog"_xs, 42);
    // Set by hand, as no manager takes part. The values have to take over both uid and index from
    // the definition.
    oDef.SetRegisterIndex(7);
    oDef.GrabParams().AddParamFloat("u_fogDensity")->SetValue(0.25f);
    oDef.GrabParams().AddParamVec4("u_fogColor");

    xCShaderParamBlocValues oValues;
    // The lock taken here is held across _SetDef and released only by UnlockSet at the end of the
    // test.
    oValues.LockSet().AddParamInt("u_stale");
    EXPECT_TRUE(oValues.IsLocked());
    oValues._SetDef(oDef);
    EXPECT_EQ(oValues.GetUid(), 42u);
    EXPECT_EQ(oValues.GetRegisterIndex(), 7u);
    // Two and not three: taking the definition replaces the earlier content, so u_stale is gone.
    ASSERT_EQ(oValues.GetParams().GetCount(), 2u);
    // The lookup goes by identifier, and the cast gives null if the clone is missing or is not a
    // float parameter.
    xCFloatShaderParam const* const pDensity =
        dynamic_cast<xCFloatShaderParam*>(oValues.GetParams()._FindParam(xCGfxId("u_fogDensity")));
    ASSERT_NE(pDensity, nullptr);
    // The clone carries the definition's value at the time of the call.
    EXPECT_EQ(pDensity->GetValue(), 0.25f);
    EXPECT_NE(pDensity, oDef.GetParams().UiGetParams()[0]);
    oValues.UnlockSet();
    EXPECT_FALSE(oValues.IsLocked());
}

TEST_F(xShaderParamBlocTest, DefinitionsAndValuesStoreTheirSetEmbedded)
{
    xCShaderParamBlocDef oDef;
    oDef.GrabParams().AddParamVec3("u_dir")->SetValue(xCVec3(0.0f, 0.0f, 1.0f));
    // The definition is stored and loaded back both as text and as binary, giving two new objects
    // to compare with it.
    xSTestRoundTrip const oTrip = xTestRoundTrip(oDef);
    EXPECT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        xCShaderParamBlocDef const* const pLoaded = dynamic_cast<xCShaderParamBlocDef*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        xCVec3ShaderParam const* const pDir =
            dynamic_cast<xCVec3ShaderParam*>(pLoaded->GetParams()._FindParam(xCGfxId("u_dir")));
        ASSERT_NE(pDir, nullptr);
        EXPECT_EQ(pDir->GetValue().m_fZ, 1.0f);
    }
    // The loaded copies belong to the caller, so each round trip ends by destroying both of them.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    xCShaderParamBlocValues oValues;
    oValues._SetDef(oDef);
    xSTestRoundTrip const oValuesTrip = xTestRoundTrip(oValues);
    EXPECT_TRUE(oValuesTrip.m_bText && oValuesTrip.m_bBinary);
    // The content is checked on the binary copy only; for the text copy the success flag has to
    // do.
    xCShaderParamBlocValues const* const pValues = dynamic_cast<xCShaderParamBlocValues*>(oValuesTrip.m_pFromBinary);
    ASSERT_NE(pValues, nullptr);
    EXPECT_EQ(pValues->GetParams().GetCount(), 1u);
    xTestDestroyObjects({oValuesTrip.m_pFromText, oValuesTrip.m_pFromBinary});
}

TEST_F(xShaderParamBlocTest, ExtendedSetKeepsBlocsInOrderAndTheirIdsSortedOnce)
{
    xCShaderParamBlocDef oFog;
    oFog.Configure("Fog"_xs, 1);
    // The names are added out of order and u_a appears in both blocs, so the id list has to sort
    // and drop the duplicate.
    oFog.GrabParams().AddParamFloat("u_b");
    oFog.GrabParams().AddParamFloat("u_a");
    xCShaderParamBlocDef oSky;
    oSky.Configure("Sky"_xs, 2);
    oSky.GrabParams().AddParamFloat("u_a");
    oSky.GrabParams().AddParamFloat("u_c");

    xCShaderParamSetEx oSet;
    xCShaderParamBlocValues* const pFog = oSet.AddBloc(oFog);
    xCShaderParamBlocValues* const pSky = oSet.AddBloc(oSky);
    ASSERT_EQ(oSet.GetBlocs().GetCount(), 2u);
    // AddBloc returns the very object the set keeps, in the order of the calls.
    EXPECT_EQ(oSet.GetBlocs()[0], pFog);
    EXPECT_EQ(oSet.GetBlocs()[1], pSky);
    EXPECT_EQ(pSky->GetUid(), 2u);
    // Four parameters give three ids. They are sorted as numbers, which need not match the
    // alphabetical order of the names, so the expected list is sorted too.
    std::vector<xUInt32> vExpected = {xCGfxId::BuildId("u_a"), xCGfxId::BuildId("u_b"), xCGfxId::BuildId("u_c")};
    std::sort(vExpected.begin(), vExpected.end());
    EXPECT_EQ(std::vector<xUInt32>(oSet.GetBlocIds().begin(), oSet.GetBlocIds().end()), vExpected);
    // Bloc parameters are not the set's own.
    EXPECT_TRUE(oSet.IsEmpty());

    oSet.ClearBlocs();
    EXPECT_TRUE(oSet.GetBlocs().IsEmpty());
    EXPECT_TRUE(oSet.GetBlocIds().IsEmpty());

    // The set's stored form holds its own parameters, not its blocs.
    oSet.AddParamInt("u_own");
    // The set can take blocs again after ClearBlocs. It now holds one parameter of its own and one
    // bloc, so the loaded copy shows which of them was stored.
    oSet.AddBloc(oFog);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSet);
    xCShaderParamSetEx const* const pLoaded = dynamic_cast<xCShaderParamSetEx*>(oTrip.m_pFromBinary);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetCount(), 1u);
    EXPECT_TRUE(pLoaded->GetBlocs().IsEmpty());
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
