// The owners of lens flares: the runtime helper with the shared default lens
// layer and the query layer, the runtime component's stored forms, the
// lens-flare component without a layer, and the spawner.
#include "Common/Game/Lights/xGoCptLensFlare.h"
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"
#include "Common/Game/Lights/xHaloLensFlare.h"
#include "Common/Game/Lights/xLensFlareRuntimeHelper.h"
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"
#include "Common/Game/Lights/xLensFlareSpawner.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xQueryRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Tests/Game/Graphics/xOldFormTestSupport.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The pipeline is made the main one through a static override, so the look-ups for default lens
// and query layers work on a pipeline that belongs to the running test alone.
class xCLensFlareOwnersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        xCLensFlareRuntimeHelper::SetMainPipelineOverride(&m_oPipeline);
        // One halo in the group means one quad for each owner that uses it, which is what the quad
        // and batch counts below rest on.
        m_oGroup.AddSetting(*new xCHaloLensFlareSettings());
    }
    // The override is static and would outlive the test. Fixture members are destroyed after
    // TearDown, so the pointer is cleared while the pipeline still exists.
    void TearDown() override { xCLensFlareRuntimeHelper::SetMainPipelineOverride(nullptr); }

    unsigned LensLayersInPipeline() const
    {
        auto const& rLayers = m_oPipeline.GetLayers();
        return unsigned(std::count_if(rLayers.GetData(), rLayers.GetData() + rLayers.GetCount(),
                                      [](xIRenderLayer* p) { return dynamic_cast<xCLensRenderLayer*>(p) != nullptr; }));
    }
    // Looks at the first batch only and needs the layer to have one. The depth flag belongs to the
    // batch, not to the quad.
    static bool BatchDepthTest(xCLensRenderLayer const& layer)
    {
        return layer.GetBatches().GetFirst()->m_oList.GetDepthTest();
    }

    xCRenderPipeline m_oPipeline;
    xCLensFlareSettingsGroup m_oGroup;
};
} // namespace

TEST_F(xCLensFlareOwnersTest, HelpersShareTheDefaultLayerTheyMadeUntilBothLeave)
{
    {
        xCLensFlareRuntimeHelper oFirst, oSecond;
        oFirst.SetSettings(&m_oGroup);
        oSecond.SetSettings(&m_oGroup);
        ASSERT_TRUE(oFirst.IsInLayer());
        // The first helper finds no lens layer and makes one, the second joins it. The pointer is
        // used only before both have left, since the layer goes with the last request.
        xCLensRenderLayer* const pLayer = oFirst.GetPool().GetLayer();
        EXPECT_EQ(oSecond.GetPool().GetLayer(), pLayer);
        EXPECT_STREQ(pLayer->GetName().Sz(), "DefaultLens");
        EXPECT_EQ(pLayer->GetPipeline(), &m_oPipeline);
        EXPECT_EQ(xCLensFlareRuntimeHelper::GetDefaultLensLayerRequestCount(), 2u);
        EXPECT_EQ(pLayer->GetQuadCount(), 2u);

        // The two helpers leave by different routes, one by being hidden and the other by losing
        // its settings. The layer must outlast the first departure and go with the second.
        oFirst.SetVisible(false);
        EXPECT_FALSE(oFirst.IsInLayer());
        EXPECT_EQ(LensLayersInPipeline(), 1u);
        oSecond.SetSettings(nullptr);
        EXPECT_EQ(LensLayersInPipeline(), 0u);
        EXPECT_EQ(xCLensFlareRuntimeHelper::GetDefaultLensLayerRequestCount(), 0u);
    }
    // A lens layer already in the pipeline is used and stays after they leave.
    xCLensRenderLayer* const pFound = new xCLensRenderLayer();
    // The pipeline owns the layer from here on, so the test does not delete it.
    m_oPipeline.AddLayer(*pFound);
    {
        // The scope ends these helpers by destruction instead of by a call, so the counts after it
        // also show that a dying helper leaves the layer.
        xCLensFlareRuntimeHelper oFirst, oSecond;
        oFirst.SetSettings(&m_oGroup);
        oSecond.SetSettings(&m_oGroup);
        EXPECT_EQ(oFirst.GetPool().GetLayer(), pFound);
        EXPECT_EQ(oSecond.GetPool().GetLayer(), pFound);
    }
    EXPECT_EQ(xCLensFlareRuntimeHelper::GetDefaultLensLayerRequestCount(), 0u);
    EXPECT_EQ(LensLayersInPipeline(), 1u);
    EXPECT_EQ(pFound->GetBatchCount(), 0u);
}

TEST_F(xCLensFlareOwnersTest, OcclusionChangesReenterWithTheNewFlagAndPrimitive)
{
    // Added before the settings are given, so that the look-up finds it when the flare enters its
    // lens layer.
    xCQueryRenderLayer* const pQuery = new xCQueryRenderLayer();
    m_oPipeline.AddLayer(*pQuery);
    // Declared before the component and so destroyed after it, because the component keeps a
    // pointer to this layer.
    xCLensRenderLayer oLayer;
    xCGoCptLensFlareRuntime oComponent;
    oComponent.SetLensLayer(&oLayer);
    xCLensFlareRuntimeHelper& rHelper = oComponent.GrabHelper();
    rHelper.SetSettings(&m_oGroup);
    ASSERT_EQ(oLayer.GetBatchCount(), 1u);
    EXPECT_TRUE(BatchDepthTest(oLayer));
    ASSERT_EQ(pQuery->GetPrimitives().GetCount(), 1u);
    EXPECT_EQ(pQuery->GetPrimitives()[0], &rHelper.GrabQueryPrim());
    EXPECT_EQ(rHelper.GrabQueryPrim().m_fRadius, 0.1f);
    EXPECT_EQ(rHelper.GetPool().GetQueryPrimitive(), &rHelper.GrabQueryPrim());

    // A quad cannot change its flag in place, as the flag is its batch's. It leaves and enters
    // again, and the count stays 1 because the emptied batch is dropped.
    oComponent.SetOccluded(false);
    ASSERT_EQ(oLayer.GetBatchCount(), 1u);
    EXPECT_FALSE(BatchDepthTest(oLayer));
    EXPECT_EQ(pQuery->GetPrimitives().GetCount(), 0u);
    // The pool must forget the primitive too, or it would go on fading the flare by a query that
    // is no longer in the query layer.
    EXPECT_EQ(rHelper.GetPool().GetQueryPrimitive(), nullptr);

    // Set while no primitive is in the query layer: the radius has to be kept and reach the
    // primitive at the next entry.
    oComponent.SetOcclusionRadius(0.3f);
    oComponent.SetOccluded(true);
    EXPECT_TRUE(BatchDepthTest(oLayer));
    ASSERT_EQ(pQuery->GetPrimitives().GetCount(), 1u);
    EXPECT_EQ(rHelper.GrabQueryPrim().m_fRadius, 0.3f);
    rHelper.Unregister();
    EXPECT_EQ(pQuery->GetPrimitives().GetCount(), 0u);
    EXPECT_EQ(oLayer.GetBatchCount(), 0u);
    EXPECT_TRUE(rHelper.GetPool().GetRuntimes().IsEmpty());
}

TEST_F(xCLensFlareOwnersTest, AQueryLayerAddedAfterTheFirstLookUpIsFound)
{
    // The first look-up finds none; a rebuilt pipeline is looked at again.
    EXPECT_EQ(xCLensFlareRuntimeHelper::_RequestDefaultQueryRenderLayer(), nullptr);
    xCQueryRenderLayer* const pQuery = new xCQueryRenderLayer();
    m_oPipeline.AddLayer(*pQuery);
    EXPECT_EQ(xCLensFlareRuntimeHelper::_RequestDefaultQueryRenderLayer(), pQuery);
    // Removing hands the layer back without destroying it, hence the delete. A look-up that
    // remembered the old pointer would now return a dead layer.
    m_oPipeline.RemoveLayer(*pQuery);
    delete pQuery;
    EXPECT_EQ(xCLensFlareRuntimeHelper::_RequestDefaultQueryRenderLayer(), nullptr);
}

TEST_F(xCLensFlareOwnersTest, RuntimeComponentFormsByMinor)
{
    xCGoCptLensFlareRuntime oSource;
    // The name, the flag and the radius all differ from what a new component holds, so a field
    // that is not loaded shows up.
    oSource.m_oSettings.SetTargetName("Flares"_xs);
    oSource.SetOccluded(false);
    oSource.SetOcclusionRadius(0.5f);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vAll = oSaver.GetValues();
    ASSERT_GE(vAll.size(), 3u);
    // The last two tokens are the occlusion flag and the radius. The minor 2 case below relies on
    // this order to cut them off.
    ASSERT_EQ(vAll[vAll.size() - 2].m_eKind, xCTestRecordSerializer::eBool) << "the occlusion flag";

    // Minor 5: exactly what was written.
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        xTestOldClassVersions(oData, {xCTRegisterClass<xCGoCptLensFlareRuntime>::MetaClass()},
                              xCGoCptLensFlareRuntime::c_u32MetaClassId, 5);
        for (auto const& rToken : vAll)
            oData.Add(rToken);
        xCGoCptLensFlareRuntime oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        // A field that was skipped or read twice would leave tokens over or run short.
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_FALSE(oLoaded.GetHelper().IsOccluded());
        EXPECT_EQ(oLoaded.GetHelper().GetOcclusionRadius(), 0.5f);
        EXPECT_STREQ(oLoaded.m_oSettings.GetTargetName().Sz(), "Flares");
    }
    // Minor 2: the stored flag, then a bool that is read and dropped; no occlusion fields.
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        xTestOldClassVersions(oData, {xCTRegisterClass<xCGoCptLensFlareRuntime>::MetaClass()},
                              xCGoCptLensFlareRuntime::c_u32MetaClassId, 2);
        // Copies all but the last two tokens: of five, those at 0, 1 and 2.
        for (size_t i = 0; i + 2 < vAll.size(); ++i)
            oData.Add(vAll[i]);
        // False on purpose: if this bool were taken for the occlusion flag, the component would
        // load as not occluded.
        oData.AddBool(false);
        xCGoCptLensFlareRuntime oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_TRUE(oLoaded.GetHelper().IsOccluded()) << "the default";
        EXPECT_EQ(oLoaded.GetHelper().GetOcclusionRadius(), 0.1f);
        EXPECT_TRUE(oLoaded.m_bStoredFlag);
    }
}

TEST_F(xCLensFlareOwnersTest, AComponentWithoutLayerOnlyStoresItsVisibility)
{
    xCGoCptLensFlare oFlare;
    oFlare.GrabSettingsGroup().AddSetting(*new xCHaloLensFlareSettings());
    // With no layer to enter, hiding and showing must not create runtimes either.
    oFlare.SetVisible(false);
    oFlare.SetVisible(true);
    EXPECT_TRUE(oFlare.IsVisible());
    EXPECT_EQ(oFlare.GetPool().GetLayer(), nullptr);
    EXPECT_TRUE(oFlare.GetPool().GetRuntimes().IsEmpty());
    xCGameReport oReport;
    oFlare.GameCheck(xSGameCheck::ePreStart, oReport);
    ASSERT_EQ(oReport.GetEntries().GetCount(), 1u);
    EXPECT_STREQ(oReport.GetEntries()[0]->GetText().Sz(), "No lens flare layer assigned");

    xCLensRenderLayer oLayer;
    // The visibility stored earlier takes effect now: the flare is visible, so it enters at once
    // with one quad for its one halo.
    oFlare.SetLayer(&oLayer);
    EXPECT_EQ(oFlare.GetPool().GetLayer(), &oLayer);
    EXPECT_EQ(oLayer.GetQuadCount(), 1u);
    xCGameReport oClean;
    oFlare.GameCheck(xSGameCheck::ePreStart, oClean);
    EXPECT_EQ(oClean.GetEntries().GetCount(), 0u);
    // The layer was declared after the flare and is destroyed first, so the flare has to let go of
    // it here.
    oFlare.SetLayer(nullptr);
}

TEST_F(xCLensFlareOwnersTest, TheSpawnerEmitsAlongItsFacingAndShowsThroughItsComponent)
{
    xCLensFlareSpawner oSpawner;
    oSpawner.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    xSLensFlareEmissionParam oParam;
    // Put in to be overwritten: the component sets the intensity to 1, where scaling the given
    // value would leave 0.25.
    oParam.m_fIntensity = 0.25f;
    ASSERT_TRUE(oSpawner.GetLensFlare().ComputeEmission(oParam));
    ExpectVecNear(oParam.m_v3Position, xCVec3(1.0f, 2.0f, 3.0f));
    ExpectVecNear(oParam.m_v3Direction, oSpawner.GetRot().ComputeAt());
    EXPECT_EQ(oParam.m_fIntensity, 1.0f);
    oSpawner.Sc_Hide();
    EXPECT_FALSE(oSpawner.IsVisible());
    EXPECT_FALSE(oSpawner.GetLensFlare().IsVisible());
    oSpawner.Sc_Show();
    EXPECT_TRUE(oSpawner.GetLensFlare().IsVisible());
    // Not registered: no settings object, no layer.
    EXPECT_FALSE(oSpawner.GetLensFlare().GetHelper().IsInLayer());
}
