// The view render layer: its default and manual passes, the scene graph it
// draws and its two cameras; and the view that owns a pipeline.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Pipeline/xAutoMaterialRenderPass.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xImRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

TEST(xViewRenderLayerTest, DefaultPassesHaveTheirNamesAlphaModesAndStates)
{
    // The layer belongs to no pipeline; passes can be added and looked up without one. The order
    // of the Add calls is the order in GetPasses(), which the indices below rely on.
    xCViewRenderLayer oLayer;
    EXPECT_EQ(oLayer.GetName(), "Render layer"_xs);
    EXPECT_EQ(oLayer.GetSizeRatio(), 1.0f);
    oLayer.AddDefaultOpaquePass();
    oLayer.AddDefaultTransparentPass();
    oLayer.AddDefaultAdditivePass();
    oLayer.AddDefaultImRenderOpaquePass();
    ASSERT_EQ(oLayer.GetPasses().GetCount(), 4u);
    // One less than the passes: the debug pass is in the layer's list but is not offered draws by
    // alpha mode.
    EXPECT_EQ(oLayer.GetAutoPasses().GetCount(), 3u);

    struct
    {
        char const* m_szName;
        // 0x3 is binary 11, modes 0 and 1; 0x4 is mode 2 and 0x10 is mode 4. Modes 3 and 5 are set
        // in no row.
        unsigned m_uAccepted; // bit per alpha mode 0..5
        xUInt32 m_u32Blend;
        bool m_bZWrite;
        bool m_bSort;
    } const aAuto[] = {{"Opaque", 0x3, xSBlendMode::eNone, true, false},
                       {"Transparent", 0x4, xSBlendMode::eAlpha, false, true},
                       {"Additive", 0x10, xSBlendMode::eAdditive, false, false}};
    for (unsigned i = 0; i < 3; ++i)
    {
        auto const* const pPass = dynamic_cast<xCAutoMaterialRenderPass const*>(oLayer.GetPasses()[i]);
        ASSERT_NE(pPass, nullptr) << i;
        EXPECT_EQ(oLayer.GetAutoPasses()[i], pPass);
        EXPECT_EQ(pPass->GetName(), xCTStr<char>(aAuto[i].m_szName));
        EXPECT_EQ(pPass->GetLayer(), &oLayer);
        EXPECT_TRUE(pPass->IsExclusive());
        // Tries each mode against its bit: for "Additive", 0x10 >> 4 leaves 1, so mode 4 must be
        // accepted, while 0x10 >> 3 leaves 2, whose lowest bit is 0, so mode 3 must not.
        for (unsigned uMode = 0; uMode < 6; ++uMode)
            EXPECT_EQ(pPass->IsAlphaModeAccepted(uMode), ((aAuto[i].m_uAccepted >> uMode) & 1u) != 0)
                << aAuto[i].m_szName << " mode " << uMode;
        xCRenderStates const& oStates = pPass->GetStates();
        // Holds for all three, so blended draws are hidden behind opaque ones even though they
        // write no depth themselves.
        EXPECT_EQ(oStates.m_u32ZTestMode, xSZTestMode::eLess);
        EXPECT_EQ(oStates.m_bZWrite, aAuto[i].m_bZWrite);
        EXPECT_EQ(oStates.m_u32BlendMode, aAuto[i].m_u32Blend);
        // Only alpha blending depends on the order of the draws; an additive sum comes out the
        // same in any order.
        EXPECT_EQ(pPass->IsSorting(), aAuto[i].m_bSort);
    }

    xCRenderPass const* const pDebug = oLayer.GetPasses()[3];
    ASSERT_NE(dynamic_cast<xCImRenderPassOpaque const*>(pDebug), nullptr);
    EXPECT_EQ(pDebug->GetName(), "~DebugDraw"_xs);
    EXPECT_TRUE(pDebug->GetStates().m_bZWrite);
    // A negative offset pulls the debug geometry towards the viewer, so that it wins the depth
    // test against a surface it lies on.
    EXPECT_EQ(pDebug->GetStates().m_fPolygonOffsetFactor, -1.0f);
    EXPECT_EQ(pDebug->GetStates().m_fPolygonOffsetUnits, -1.0f);
    EXPECT_TRUE(pDebug->GetStates().IsPolygonOffsetEnabled());

    // Hidden names are still found; names compare exactly.
    EXPECT_EQ(oLayer.FindPassByName("~DebugDraw"_xs), pDebug);
    EXPECT_EQ(oLayer.FindPassByName("Transparent"_xs), oLayer.GetPasses()[1]);
    // Differs from "Opaque" only in its first letter.
    EXPECT_EQ(oLayer.FindPassByName("opaque"_xs), nullptr);
}

TEST(xViewRenderLayerTest, ManualPassesReceiveNoAutoOfferAndTakeTheirStates)
{
    xCViewRenderLayer oLayer;
    oLayer.AddManualOpaquePass("opaque"_xs);
    oLayer.AddManualTransparentPass("transparent"_xs);
    oLayer.AddManualAdditivePass("additive"_xs);
    // Nothing is offered to these passes by alpha mode; they are reached by name, for example as
    // the forced pass of a material override.
    EXPECT_TRUE(oLayer.GetAutoPasses().IsEmpty());
    ASSERT_EQ(oLayer.GetPasses().GetCount(), 3u);
    xUInt32 const au32Blend[] = {xSBlendMode::eNone, xSBlendMode::eAlpha, xSBlendMode::eAdditive};
    for (unsigned i = 0; i < 3; ++i)
    {
        xCRenderPass const& oPass = *oLayer.GetPasses()[i];
        EXPECT_EQ(oPass.GetStates().m_u32BlendMode, au32Blend[i]);
        // Only the opaque pass, at index 0, writes depth.
        EXPECT_EQ(oPass.GetStates().m_bZWrite, i == 0);
        // Unlike the default transparent pass, the manual one does not sort.
        EXPECT_FALSE(static_cast<xCMaterialRenderPass const&>(oPass).IsSorting());
    }
}

TEST(xViewRenderLayerTest, RenderStatesResetKeepsTheScissor)
{
    xCRenderStates oStates;
    EXPECT_FALSE(oStates.IsScissorEnabled());
    // A width alone turns the scissor on. The other fields are set to values Reset() has to undo,
    // so that the checks below can tell a reset from no change.
    oStates.m_u32ScissorWidth = 10;
    oStates.m_u32ZTestMode = xSZTestMode::eEqual;
    oStates.m_bZWrite = true;
    oStates.m_fPolygonOffsetUnits = 2.0f;
    oStates.Reset();
    EXPECT_EQ(oStates.m_u32ZTestMode, xSZTestMode::eOff);
    EXPECT_FALSE(oStates.m_bZWrite);
    EXPECT_FALSE(oStates.IsPolygonOffsetEnabled());
    // Reset() does not give back a fresh object: whoever reuses the states has to clear the
    // scissor separately.
    EXPECT_TRUE(oStates.IsScissorEnabled());
}

TEST(xViewRenderLayerTest, SceneGraphAndCameras)
{
    // Declared before the layer, so destroyed after it: the layer keeps plain pointers to the
    // graphs and cameras and owns none of them.
    xCSceneGraph oGraphA, oGraphB;
    xCCamera oRender, oCull;
    xCViewRenderLayer oLayer;
    oLayer.SetSceneGraph(&oGraphA);
    // One graph may replace another directly, without setting null in between.
    oLayer.SetSceneGraph(&oGraphB);
    EXPECT_EQ(oLayer.GetSceneGraph(), &oGraphB);
    oLayer.SetSceneGraph(nullptr);
    EXPECT_EQ(oLayer.GetSceneGraph(), nullptr);

    // Without a culling camera the render camera culls.
    oLayer.SetCamera(&oRender);
    EXPECT_EQ(oLayer.GetEffectiveCullingCamera(), &oRender);
    oLayer.SetCullingCamera(&oCull);
    EXPECT_EQ(oLayer.GetEffectiveCullingCamera(), &oCull);
    // The culling camera takes over culling alone; the render camera stays as it was set.
    EXPECT_EQ(oLayer.GetCamera(), &oRender);
}

TEST(xViewRenderLayerTest, ReflectedLayerClassesAndTheirCopies)
{
    // Has to run before the meta classes are asked for.
    xStartReflectionForTests();
    struct
    {
        xIMetaClass const* m_pClass;
        // Pins the class ids: a changed id fails here.
        xUInt32 m_u32Id;
        bool m_bAbstract;
    } const aClasses[] = {{xCTRegisterClass<xIRenderLayer>::MetaClass(), 0x048278CBu, true},
                          {xCTRegisterClass<xCDependantRenderLayer>::MetaClass(), 0x0507F533u, false},
                          {xCTRegisterClass<xCViewRenderLayer>::MetaClass(), 0x04827AAEu, false},
                          {xCTRegisterClass<xCSceneGraphParser>::MetaClass(), 0x0D02CABEu, false}};
    for (auto const& oRow : aClasses)
    {
        // Ends the test on a class that is not registered, since the lines below go through the
        // pointer.
        ASSERT_NE(oRow.m_pClass, nullptr) << std::hex << oRow.m_u32Id;
        EXPECT_EQ(oRow.m_pClass->GetId(), oRow.m_u32Id);
        void* const pObject = oRow.m_pClass->CreateObject();
        EXPECT_EQ(pObject == nullptr, oRow.m_bAbstract) << std::hex << oRow.m_u32Id;
        // For the abstract class pObject is null, so DestroyObject has to accept null as well.
        oRow.m_pClass->DestroyObject(pObject);
    }
    // A copy takes nothing from its source.
    xCViewRenderLayer oSource;
    // Three changes from the defaults, so that anything carried over by the copy would show below.
    oSource.SetName("scene"_xs);
    oSource.SetOutput(true);
    oSource.AddDefaultOpaquePass();
    xCViewRenderLayer const oCopy(oSource);
    EXPECT_EQ(oCopy.GetName(), "Render layer"_xs);
    EXPECT_FALSE(oCopy.IsOutput());
    // A pass points back to its layer, so one shared with the copy would still name the source.
    EXPECT_TRUE(oCopy.GetPasses().IsEmpty());
    EXPECT_EQ(oCopy.GetClassId(), 0x04827AAEu);
}

TEST(xViewRenderLayerTest, ViewOwnsItsPipelineAndKeepsItsSize)
{
    xStartReflectionForTests();
    EXPECT_EQ(xCTRegisterClass<xCGfxView>::MetaClass()->GetId(), 0x16B9u);
    xCGfxView oView;
    oView.SetSize(xCUInt2(800, 600));
    // The ratio is height over width, 600 / 800 = 0.75, and not the more common width over height.
    EXPECT_FLOAT_EQ(oView.GetRatio(), 0.75f);
    // The pipeline goes with the view, destroying its layers.
    xCRenderPipeline* const pPipeline = new xCRenderPipeline();
    // The layer is passed by reference but must come from the heap, because the pipeline deletes
    // it.
    pPipeline->AddLayer(*new xCViewRenderLayer());
    // From here the view owns the pipeline; deleting it in the test as well would free it twice.
    oView.SetRenderPipeline(pPipeline);
    EXPECT_EQ(oView.GetRenderPipeline(), pPipeline);
}
