// The render module base through the recording module: the singleton slot,
// the render counter, queries, the depth decode, the shader file name, the
// scheduler step and the recording itself.
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Module/xRenderQueryParams.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using xRenderTest::xCRecordingRenderModule;

// Exercises the render module base by way of a recording module that each test creates for itself,
// checking both the returned values and the calls logged in m_aCalls. Construction takes the
// singleton slot and destruction hands it back; loading puts the module into the shared main
// scheduler, and freeing or destroying it takes it out. Queries go from idle to started to
// pending, and registered ones sit in a list of the module that either side may leave first. The
// singleton slot and the scheduler must be back as they were when a test ends.
TEST(xRenderModuleTest, TheModuleHoldsTheSingletonWhileItLivesAndGivesItBack)
{
    EXPECT_EQ(xIRenderModule::GetInstance(), nullptr);
    {
        xCRecordingRenderModule oOuter;
        EXPECT_EQ(xIRenderModule::GetInstance(), &oOuter);
        {
            // A second module takes the slot although the first still lives. The nested scope
            // destroys it first, and the slot then has to hold the outer module again, not null.
            xCRecordingRenderModule oInner;
            EXPECT_EQ(xIRenderModule::GetInstance(), &oInner);
        }
        EXPECT_EQ(xIRenderModule::GetInstance(), &oOuter) << "the inner module gives the slot back";
    }
    EXPECT_EQ(xIRenderModule::GetInstance(), nullptr);
}

TEST(xRenderModuleTest, BothInterfacesAreRegisteredAbstractClasses)
{
    xStartReflectionForTests();
    xCRecordingRenderModule oModule;
    xIMetaClass const* const pBase = xCMetaClassLister::GrabInstance().TryFindMetaClass(0x019E94E1);
    xIMetaClass const* const p3d = xCMetaClassLister::GrabInstance().TryFindMetaClass(0x019E94E2);
    ASSERT_NE(pBase, nullptr);
    ASSERT_NE(p3d, nullptr);
    EXPECT_EQ(oModule.GetMetaClass(), p3d);
    EXPECT_EQ(oModule.GetClassId(), 0x019E94E2u);
    EXPECT_TRUE(p3d->IsKindOf(*pBase));
}

TEST(xRenderModuleTest, EveryViewRenderingAdvancesTheRenderCounter)
{
    xCRecordingRenderModule oModule;
    // The counter starts at 1 and only the two begins raise it, 1 to 2 to 3; the end in between
    // leaves it alone.
    EXPECT_EQ(oModule.GetRenderCounter(), 1u);
    xCGfxView oView;
    oModule.BeginRenderingOnView(oView);
    oModule.EndRenderingOnView(oView);
    oModule.BeginRenderingOnView(oView);
    EXPECT_EQ(oModule.GetRenderCounter(), 3u);
    ASSERT_EQ(oModule.Count("BeginRenderingOnView"), 2u);
    EXPECT_EQ(oModule.m_aCalls[2].m_afValues, std::vector<float>{3.0f}) << "the base counted before the record";
}

TEST(xRenderModuleTest, QueriesMoveThroughStartedPendingAndIdle)
{
    xCRecordingRenderModule oModule;
    xCRenderQueryParams oQuery;
    EXPECT_EQ(oModule.GetCurrentQuery(), nullptr);
    oModule.BeginQuery(oQuery, true);
    // The states are plain numbers here: 1 while the query runs, 2 once it has ended and is
    // pending, 0 after a cancel.
    EXPECT_EQ(oQuery.m_u32State, 1u);
    EXPECT_EQ(oModule.GetCurrentQuery(), &oQuery);
    oModule.EndQuery(oQuery);
    EXPECT_EQ(oQuery.m_u32State, 2u);
    EXPECT_EQ(oModule.GetCurrentQuery(), nullptr);
    EXPECT_TRUE(oModule.IsQueryReady(oQuery));
    EXPECT_EQ(oModule.GetQueryValue(oQuery), 2u) << "the base reads no result";
    EXPECT_EQ(oModule.CancelQuery(oQuery), 0u);
    EXPECT_EQ(oQuery.m_u32State, 0u);

    // A query cancelled while running is no longer current.
    oModule.BeginQuery(oQuery, false);
    // No EndQuery comes before this, so the cancel itself has to clear the current query;
    // otherwise the module would keep a pointer to a query that may be destroyed.
    oModule.CancelQuery(oQuery);
    EXPECT_EQ(oModule.GetCurrentQuery(), nullptr);
}

TEST(xRenderModuleTest, DepthDecodesToTheEyeDistance)
{
    xCRecordingRenderModule oModule;
    // Only an address is needed: the depth comes from SetDepth, so nothing may read a render
    // target through this pointer.
    xCRenderTarget const* const pTarget = reinterpret_cast<xCRenderTarget const*>(&oModule);
    struct xSCase
    {
        float m_fDepth, m_fNear, m_fFar, m_fDistance;
    } const aCases[] = {
        {0.0f, 0.5f, 100.0f, 0.5f},
        {1.0f, 0.5f, 100.0f, 100.0f},
        {0.0f, 2.0f, 8.0f, 2.0f},
        {1.0f, 2.0f, 8.0f, 8.0f},
        // 2nf / (n + f - (f - n)(2d - 1)) at d = 0.5: 2·2·8 / 10.
        {0.5f, 2.0f, 8.0f, 3.2f},
    };
    // With the formula above, d = 0 gives 2nf / 2f = n and d = 1 gives 2nf / 2n = f, which are the
    // first four rows. The last row is 32 / 10 = 3.2, well short of the midpoint 5, because depth
    // is not linear in distance.
    for (xSCase const& oCase : aCases)
    {
        oModule.SetDepth(oCase.m_fDepth);
        EXPECT_NEAR(oModule.ReadAndDecodeRenderTargetDepth(*pTarget, xCUInt2(3, 4), oCase.m_fNear, oCase.m_fFar),
                    oCase.m_fDistance, 1e-4f)
            << oCase.m_fDepth;
    }
    // The decode passes the pixel on to the plain read unchanged. Each case asks for (3, 4), so it
    // does not matter which recorded call Find returns.
    ASSERT_NE(oModule.Find("ReadRenderTargetDepth"), nullptr);
    EXPECT_EQ(oModule.Find("ReadRenderTargetDepth")->m_afValues, (std::vector<float>{3.0f, 4.0f}));
}

TEST(xRenderModuleTest, ShaderFilesAreTheNameWithThePixelShaderExtension)
{
    xCRecordingRenderModule oModule;
    // Starts with text in it to show that the file name replaces the content and is not appended.
    xCTString<char> sFile("old"_xs);
    oModule.RequestShaderFile("shadow"_xs, sFile);
    EXPECT_STREQ(sFile.Sz(), "shadow.px.xt");
    oModule.RequestShaderFile(xCTStr<char>(), sFile);
    EXPECT_STREQ(sFile.Sz(), ".px.xt");
    // This extension is empty, so the .px.xt above is not taken from it.
    EXPECT_TRUE(oModule.GetShaderExtension().IsEmpty());
    EXPECT_STREQ(oModule.GetFeedName().Sz(), "Recording render module");
}

TEST(xRenderModuleTest, BaseAnswersForDeviceOperations)
{
    xCRecordingRenderModule oModule;
    EXPECT_EQ(oModule.GetDefaultShadowMapSize(), 0u);
    oModule.SetDefaultShadowMapSize(1024);
    EXPECT_EQ(oModule.GetDefaultShadowMapSize(), 1024u);
    EXPECT_EQ(oModule.CreateNewRenderer(), nullptr);
    xCTVector<xUInt8> vPixels;
    xCUInt2 oSize;
    EXPECT_FALSE(oModule.TakeScreenShotToMemory(vPixels, oSize));
    xCGfxView oView;
    EXPECT_TRUE(oModule.InstallGfxView(oView));
    EXPECT_TRUE(oModule.UninstallGfxView(oView));

    xCMatrix4 oMatrix;
    oMatrix.m_aafM[3][0] = 5.0f;
    oModule.SetModelView(oMatrix);
    EXPECT_EQ(oModule.GetModelView().m_aafM[3][0], 5.0f);
    EXPECT_EQ(oModule.GetProjection().m_aafM[3][0], 0.0f) << "identity until set";
}

TEST(xRenderModuleTest, LoadingStartsTheStepAndFreeingRemovesItAgain)
{
    xCMainScheduler* const pScheduler = xCTSingleton<xCMainScheduler>::GetInstance();
    ASSERT_NE(pScheduler, nullptr);
    // The scheduler is shared and may hold other steps, so the test compares with this count and
    // does not expect 0.
    unsigned const uSteps = pScheduler->GetCount();
    {
        xCRecordingRenderModule oModule;
        for (int iRound = 0; iRound < 2; ++iRound)
        {
            oModule.LoadModuleResources();
            EXPECT_EQ(oModule.GetScheduler(), pScheduler) << iRound;
            EXPECT_EQ(oModule.GetPriority(), 200) << iRound;
            oModule.FreeModuleResources();
            EXPECT_EQ(oModule.GetScheduler(), nullptr) << iRound;
        }
        // A module destroyed while loaded must not stay in the scheduler.
        oModule.LoadModuleResources();
    }
    // The last load had no matching free, so an equal count means that destroying the module
    // removed the step. A step left behind would point to a destroyed module.
    EXPECT_EQ(pScheduler->GetCount(), uSteps);
}

TEST(xRenderModuleTest, RecordsCallsInOrderWithTheirArguments)
{
    xCRecordingRenderModule oModule;
    xCGfxView oView;
    xCRenderStates oStates;
    oStates.m_u32ZTestMode = xSZTestMode::eLessEqual;
    oStates.m_bZWrite = true;
    oStates.m_u32BlendMode = xSBlendMode::eAlpha;
    xCRenderTarget* const pTarget = reinterpret_cast<xCRenderTarget*>(&oView);

    oModule.SetRenderTarget(pTarget);
    oModule.Clear(xCColor(0.25f, 0.5f, 0.75f, 1.0f), true, true, false);
    oModule.ApplyRenderStates(oStates);
    oModule.SetRenderTarget(nullptr);
    oModule.BeginRenderingUiOnView(xCUInt2(640, 480));
    oModule.EndRenderingUiOnView();

    EXPECT_EQ(oModule.GetNames(), (std::vector<std::string>{"SetRenderTarget", "Clear", "ApplyRenderStates",
                                                             "SetRenderTarget", "BeginRenderingUiOnView",
                                                             "EndRenderingUiOnView"}));
    EXPECT_EQ(oModule.m_aCalls[0].m_apObjects, std::vector<void const*>{pTarget});
    EXPECT_EQ(oModule.m_aCalls[1].m_afValues, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(oModule.m_aCalls[2].m_afValues,
              (std::vector<float>{2.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    // A null target is recorded as one null entry, not as an empty list.
    EXPECT_EQ(oModule.m_aCalls[3].m_apObjects, std::vector<void const*>{nullptr});
    EXPECT_EQ(oModule.m_aCalls[4].m_afValues, (std::vector<float>{640.0f, 480.0f}));
    oModule.ClearCalls();
    EXPECT_TRUE(oModule.m_aCalls.empty());
}

TEST(xRenderModuleTest, VariantHooksReadKeysFailChosenKeysAndFillUniforms)
{
    xStartReflectionForTests();
    xCRecordingRenderModule oModule;
    xCShaderVariant oGood, oBad;
    xCShaderCompileParam const oBadKey(0x230u, 0);
    oBad.SetKey(oBadKey);
    std::vector<std::string> asFilled;
    oModule.SetUniformFiller(
        [&](xCShaderVariant&, std::vector<std::string> const& uniforms) { asFilled = uniforms; });
    oModule.DeclareUniforms({"world", "u_color"});
    oModule.FailKey(oBadKey);

    EXPECT_FALSE(oModule.InstallShaderVariant(oBad));
    EXPECT_TRUE(asFilled.empty()) << "a failed variant gets no uniforms";
    EXPECT_TRUE(oModule.InstallShaderVariant(oGood));
    EXPECT_EQ(asFilled, (std::vector<std::string>{"world", "u_color"}));
    ASSERT_EQ(oModule.Count("InstallShaderVariant"), 2u);
    // The key 0x230 is 2 * 256 + 3 * 16 = 560. The failed install is recorded as well, as entry 0.
    EXPECT_EQ(oModule.m_aCalls[0].m_u64Key, 560u);
    // A variant whose key was never set has the default key 0x30.
    EXPECT_EQ(oModule.m_aCalls[1].m_u64Key, 0x30u);

    // Without a filler of the test's, the variant's own uniform set is filled.
    oModule.SetUniformFiller(nullptr);
    EXPECT_TRUE(oModule.InstallShaderVariant(oGood));
    ASSERT_EQ(oGood.UiGetParams().GetCount(), 2u);
    EXPECT_NE(oGood.UiGetParams()._FindParam(0x1D5F8659u), nullptr);

    // Parameter uploads go through the reader with the set and the hint.
    int iSet = 0;
    // The address of an int serves as the identity of a set. The reader may compare it, but
    // nothing may read a parameter set through it.
    xCShaderParamSet const& oSet = *reinterpret_cast<xCShaderParamSet const*>(&iSet);
    oModule.SetParamReader([&](xCShaderParamSet const& set, std::vector<xRenderTest::xSParamUpload>& out) {
        if (&set == &oSet)
            out.push_back({0x1D5F8659u, "u_color", {1.0f, 0.0f, 0.0f, 1.0f}});
    });
    oModule.BindShaderVariant(oGood);
    oModule.ApplyParamsToShaderVariant(oGood, oSet, xCRenderEffectApplyHint(2, true));
    xRenderTest::xSRenderCall const* const pApply = oModule.Find("ApplyParamsToShaderVariant");
    ASSERT_NE(pApply, nullptr);
    EXPECT_EQ(pApply->m_afValues, (std::vector<float>{2.0f, 1.0f}));
    ASSERT_EQ(pApply->m_aParams.size(), 1u);
    EXPECT_EQ(pApply->m_aParams[0].m_u32Id, 0x1D5F8659u);
    EXPECT_EQ(pApply->m_aParams[0].m_sName, "u_color");
}

TEST(xRenderModuleTest, RegisteredQueriesAreWalkedNewestFirstAndLeaveWhenDestroyed)
{
    auto pModule = std::make_unique<xCRecordingRenderModule>();
    xCRenderQueryParams oFirst;
    oFirst.m_u32Handle = 7;
    auto pSecond = std::make_unique<xCRenderQueryParams>();
    pSecond->m_u32Handle = 8;
    pModule->RegisterQuery(oFirst);
    pModule->RegisterQuery(*pSecond);
    pModule->RegisterQuery(oFirst);
    // Registering oFirst again neither adds an entry nor moves it to the front: pSecond is still
    // the newest.
    ASSERT_EQ(pModule->GetRegisteredQueries().GetCount(), 2u) << "a second registration changes nothing";
    EXPECT_EQ(pModule->GetRegisteredQueries().GetFirst(), pSecond.get());

    // Walks the list and zeroes the handles, 7 and 8, while the queries stay registered for the
    // reissue below.
    pModule->_ClearRegisteredQueryHandles();
    EXPECT_EQ(oFirst.m_u32Handle, 0u);
    EXPECT_EQ(pSecond->m_u32Handle, 0u);
    pModule->ClearCalls();
    // Begins and ends each registered query in list order, so pSecond comes first, and leaves them
    // pending.
    pModule->_ReissueRegisteredQueries();
    EXPECT_EQ(pModule->GetNames(), (std::vector<std::string>{"BeginQuery", "EndQuery", "BeginQuery", "EndQuery"}));
    EXPECT_EQ(pModule->m_aCalls[0].m_apObjects[0], pSecond.get());
    EXPECT_EQ(oFirst.m_u32State, xCRenderQueryParams::ePending);

    // Destroying the query takes it out of the list; a leftover entry would dangle in the next
    // walk.
    pSecond.reset();
    EXPECT_EQ(pModule->GetRegisteredQueries().GetCount(), 1u);
    // Registration is not copied with the other values, so the end of the copy cannot disturb the
    // entry of oFirst.
    xCRenderQueryParams const oCopy(oFirst);
    EXPECT_FALSE(oCopy.IsInList());
    pModule->UnregisterQuery(oFirst);
    EXPECT_TRUE(pModule->GetRegisteredQueries().IsEmpty());

    // A module that dies first lets its queries go.
    pModule->RegisterQuery(oFirst);
    // oFirst outlives the module here. Its own destructor runs later and must not reach into the
    // list of a destroyed module.
    pModule.reset();
    EXPECT_FALSE(oFirst.IsInList());
}
