// The render pipeline: layers owned in insertion order, found by exact name
// or exact class, and the render order built from the output layers.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Pipeline/xDependantRenderLayer.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPass.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A layer that records what its pipeline tells it.
class xCRecordingLayer : public xCDependantRenderLayer
{
public:
    // Both pointers may be null. The layer only borrows them and writes through the flag in its
    // destructor, so they must outlive it.
    explicit xCRecordingLayer(char const* name, std::vector<std::string>* log = nullptr, bool* destroyed = nullptr)
        : m_pLog(log), m_pDestroyed(destroyed)
    {
        SetName(xCTStr<char>(name));
    }
    ~xCRecordingLayer() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }
    void _SetPipeline(xCRenderPipeline* pipeline) override
    {
        // A null pipeline means that the layer is leaving one, hence the two names.
        Log(pipeline ? "SetPipeline" : "ClearPipeline");
        xCDependantRenderLayer::_SetPipeline(pipeline);
    }
    void AddedToPipeline() override { Log("Added"); }
    void RemovingFromToPipeline() override { Log("Removing"); }
    void Update(xCRenderPipeline& pipeline, xCGfxView const& view) override
    {
        // The base update still runs, so the layer behaves as a real one. The entries of Update,
        // Render and PostRender carry the layer's name, which lets several layers share one log.
        xCDependantRenderLayer::Update(pipeline, view);
        Log(("Update " + std::string(GetName().Sz())).c_str());
    }
    void Render(xCRenderPipeline&, xCGfxView const&) override { Log(("Render " + std::string(GetName().Sz())).c_str()); }
    void PostRender(xCRenderPipeline&, xCGfxView const&) override
    {
        Log(("PostRender " + std::string(GetName().Sz())).c_str());
    }

private:
    void Log(char const* text)
    {
        if (m_pLog)
            m_pLog->push_back(text);
    }
    std::vector<std::string>* m_pLog;
    bool* m_pDestroyed;
};

// Joins the layer names in render order, so "BA" means that B renders before A. Single letter
// names keep the result unambiguous.
std::string RenderOrder(xCRenderPipeline const& pipeline)
{
    std::string sOrder;
    for (xIRenderLayer const& oLayer : pipeline.GetRenderOrder())
        sOrder += oLayer.GetName().Sz();
    return sOrder;
}

// The pipeline owns the new layer. The returned reference is good until the pipeline is destroyed;
// after RemoveLayer the caller has to delete the layer.
xCRecordingLayer& Add(xCRenderPipeline& pipeline, char const* name, bool output,
                      std::vector<std::string>* log = nullptr)
{
    xCRecordingLayer* const pLayer = new xCRecordingLayer(name, log);
    pLayer->SetOutput(output);
    pipeline.AddLayer(*pLayer);
    return *pLayer;
}
} // namespace

TEST(xRenderPipelineTest, AddLayerGivesThePipelineThenTellsTheLayerAndTheDestructorDestroysIt)
{
    std::vector<std::string> vLog;
    // Declared outside the inner scope, because the layer writes it while the pipeline is being
    // destroyed.
    bool bDestroyed = false;
    {
        xCRenderPipeline oPipeline;
        xCRecordingLayer* const pLayer = new xCRecordingLayer("a", &vLog, &bDestroyed);
        oPipeline.AddLayer(*pLayer);
        // The pipeline is set before the layer is told, so AddedToPipeline can already use it.
        EXPECT_EQ(vLog, (std::vector<std::string>{"SetPipeline", "Added"}));
        EXPECT_EQ(pLayer->GetPipeline(), &oPipeline);
        ASSERT_EQ(oPipeline.GetLayers().GetCount(), 1u);
    }
    EXPECT_TRUE(bDestroyed);
}

TEST(xRenderPipelineTest, RemoveLayerTellsTheLayerAndGivesItBack)
{
    std::vector<std::string> vLog;
    bool bDestroyed = false;
    xCRenderPipeline oPipeline;
    xCRecordingLayer* const pLayer = new xCRecordingLayer("a", &vLog, &bDestroyed);
    pLayer->SetOutput(true);
    oPipeline.AddLayer(*pLayer);
    // Puts the layer into the render order, so that the removal is tested on a layer that is still
    // listed there.
    oPipeline._ComputeLayersOrdering();
    vLog.clear();

    oPipeline.RemoveLayer(*pLayer);
    // The mirror image of adding: the layer hears of the removal while it still has its pipeline.
    EXPECT_EQ(vLog, (std::vector<std::string>{"Removing", "ClearPipeline"}));
    EXPECT_EQ(pLayer->GetPipeline(), nullptr);
    EXPECT_TRUE(oPipeline.GetLayers().IsEmpty());
    // Removal hands ownership back, so the test must delete the layer itself.
    EXPECT_FALSE(bDestroyed);
    // A removed layer the caller destroys leaves the render order with it,
    // so recomputing the order touches no freed layer.
    delete pLayer;
    EXPECT_EQ(oPipeline.GetRenderOrder().GetCount(), 0u);
    oPipeline._ComputeLayersOrdering();
    EXPECT_EQ(RenderOrder(oPipeline), "");
}

TEST(xRenderPipelineTest, FindLayerByNameIsExactAndFirstWins)
{
    xCRenderPipeline oPipeline;
    xCRecordingLayer& oFirst = Add(oPipeline, "scene", false);
    Add(oPipeline, "scene", false);
    Add(oPipeline, "Scene2", false);
    EXPECT_EQ(oPipeline.FindLayerByName("scene"_xs), &oFirst);
    // Another case, a shortened name and a trailing blank must all miss.
    for (xCTStr<char> const& sName : {"Scene"_xs, "scen"_xs, "scene "_xs, ""_xs})
        EXPECT_EQ(oPipeline.FindLayerByName(sName), nullptr) << sName.Sz();
}

TEST(xRenderPipelineTest, FindLayerByTypeIgnoresDerivedClasses)
{
    xStartReflectionForTests();
    xCRenderPipeline oPipeline;
    // Added ahead of the plain dependant layer, so a search that also took derived classes would
    // meet this one first.
    xCViewRenderLayer* const pView = new xCViewRenderLayer();
    oPipeline.AddLayer(*pView);
    xCDependantRenderLayer* const pDependant = new xCDependantRenderLayer();
    oPipeline.AddLayer(*pDependant);
    EXPECT_EQ(oPipeline.FindLayerByType(*xCTRegisterClass<xCDependantRenderLayer>::MetaClass()), pDependant);
    EXPECT_EQ(oPipeline.FindLayerByType(*xCTRegisterClass<xCViewRenderLayer>::MetaClass()), pView);
    // The layers can be used as xIRenderLayer, but neither is of exactly that class.
    EXPECT_EQ(oPipeline.FindLayerByType(*xCTRegisterClass<xIRenderLayer>::MetaClass()), nullptr);
}

TEST(xRenderPipelineTest, OnlyOutputLayersAndWhatTheyReadAreOrdered)
{
    {
        // A lone layer without the output flag is not rendered.
        xCRenderPipeline oPipeline;
        Add(oPipeline, "A", false);
        oPipeline._ComputeLayersOrdering();
        EXPECT_EQ(RenderOrder(oPipeline), "");
    }
    {
        // Unrelated outputs: the later-added renders first.
        xCRenderPipeline oPipeline;
        Add(oPipeline, "A", true);
        Add(oPipeline, "B", true);
        oPipeline._ComputeLayersOrdering();
        EXPECT_EQ(RenderOrder(oPipeline), "BA");
    }
    {
        // Inputs first, the first input lowest; a stray layer is left out.
        xCRenderPipeline oPipeline;
        xCRecordingLayer& oA = Add(oPipeline, "A", false);
        xCRecordingLayer& oB = Add(oPipeline, "B", false);
        // Neither an output nor read by one, so it must not show up in the order.
        Add(oPipeline, "X", false);
        xCRecordingLayer& oC = Add(oPipeline, "C", true);
        // The order of these two calls decides which input renders first: A, then B. Without a
        // dependency the later added layer would go first, as in the block above.
        oC.AddInputDependency(oA);
        oC.AddInputDependency(oB);
        oPipeline._ComputeLayersOrdering();
        EXPECT_EQ(RenderOrder(oPipeline), "ABC");
        // Recomputing rebuilds the same order.
        oPipeline._ComputeLayersOrdering();
        EXPECT_EQ(RenderOrder(oPipeline), "ABC");
    }
}

TEST(xRenderPipelineTest, DependantLayerLevelsInputsBelowItsOwnAndKeepsTheSmaller)
{
    xCRecordingLayer oA("A"), oB("B"), oC("C"), oD("D");
    oC.AddInputDependency(oA);
    oC.AddInputDependency(oB);
    oD.AddInputDependency(oB);
    xIRenderLayer* const apLayers[] = {&oA, &oB, &oC, &oD};
    // Every level starts at the maximum and ComputeOrdering only lowers it. Levels and layers are
    // parallel arrays: the same index means the same layer.
    xUInt32 au32Levels[] = {xCt::uMax, xCt::uMax, xCt::uMax, xCt::uMax};
    xCTBuffer<xIRenderLayer* const> const oLayers(apLayers, 4);
    xCTBuffer<xUInt32> const oLevels(au32Levels, 4);

    oC.ComputeOrdering(oLayers, oLevels);
    // Lower levels render first. A lies below B and B below C, which is the order ABC seen in the
    // test above.
    EXPECT_EQ(au32Levels[0], 0xFFFFFFFCu);
    EXPECT_EQ(au32Levels[1], 0xFFFFFFFDu);
    // A layer lowers its inputs and leaves its own level alone.
    EXPECT_EQ(au32Levels[2], xCt::uMax);
    // B is also D's only input (0xFFFFFFFE there): it keeps the smaller level.
    oD.ComputeOrdering(oLayers, oLevels);
    // Keeping the minimum means that a layer read by several others is rendered ahead of all of
    // them, whichever is visited last.
    EXPECT_EQ(au32Levels[1], 0xFFFFFFFDu);
}

TEST(xRenderPipelineTest, ALayerRemovedFromADestroyedPipelineLeavesItsRenderOrder)
{
    xCRecordingLayer* pLayer = nullptr;
    {
        xCRenderPipeline oPipeline;
        pLayer = &Add(oPipeline, "A", true);
        oPipeline._ComputeLayersOrdering();
        // Removing leaves the order as it is, then the pipeline goes first.
        oPipeline.RemoveLayer(*pLayer);
    }
    // The destroyed pipeline must have unlinked the layer from its render order. Otherwise the
    // layer would still be linked into a list that no longer exists when it is deleted.
    EXPECT_FALSE(pLayer->IsInList());
    // RemoveLayer gave the layer back, so the pipeline's destructor did not delete it.
    delete pLayer;
}

TEST(xRenderPipelineTest, AnInputThatLeftThePipelineIsNotVisited)
{
    xCRenderPipeline oPipeline;
    xCRecordingLayer& oA = Add(oPipeline, "A", false);
    xCRecordingLayer& oB = Add(oPipeline, "B", false);
    xCRecordingLayer& oC = Add(oPipeline, "C", true);
    oC.AddInputDependency(oA);
    oC.AddInputDependency(oB);
    // A leaves and is destroyed while C still names it.
    oPipeline.RemoveLayer(oA);
    delete &oA;
    oPipeline._ComputeLayersOrdering();
    // C still lists A as an input, but A's memory is gone, so only inputs that are still in the
    // pipeline may be visited. B remains a valid input and renders before C.
    EXPECT_EQ(RenderOrder(oPipeline), "BC");
}

TEST(xRenderPipelineTest, EveryLayerUpdatesAndOnlyTheRenderOrderRenders)
{
    // Created before the pipeline renders, as it records the calls that open and close the view.
    xRenderTest::xCRecordingRenderModule oModule;
    xCGfxView oView;
    std::vector<std::string> vLog;
    xCRenderPipeline oPipeline;
    Add(oPipeline, "A", true, &vLog);
    Add(oPipeline, "X", false, &vLog);
    Add(oPipeline, "B", true, &vLog);
    oPipeline._ComputeLayersOrdering();
    // Drops the entries made while the layers were added.
    vLog.clear();
    oPipeline.Render(oView);
    // All updates come first, in insertion order and including X, which is never rendered. Then
    // each ordered layer gets Render and PostRender as a pair before the next one starts, B ahead
    // of A because it was added later.
    EXPECT_EQ(vLog, (std::vector<std::string>{"Update A", "Update X", "Update B", "Render B", "PostRender B",
                                              "Render A", "PostRender A"}));
    EXPECT_EQ(oModule.GetNames().front(), "BeginRenderingOnView");
    EXPECT_EQ(oModule.GetNames().back(), "EndRenderingOnView");
    EXPECT_EQ(oPipeline.GetFrameCounter(), 1u);
    // Render never recomputes the order: a new output waits for the next computation.
    Add(oPipeline, "C", true, &vLog);
    vLog.clear();
    oPipeline.Render(oView);
    // Four updates, now with C, plus two entries each for B and A make 4 + 4 = 8. Index 4 is thus
    // the first entry after the updates, and it is still B, not the new output C.
    EXPECT_EQ(vLog.size(), 8u);
    EXPECT_EQ(vLog[4], "Render B");
}

TEST(xRenderPipelineTest, ACycleOfInputsIsRefusedWithAnError)
{
    xCRenderPipeline oPipeline;
    xCRecordingLayer& oA = Add(oPipeline, "A", true);
    xCRecordingLayer& oB = Add(oPipeline, "B", false);
    oA.AddInputDependency(oB);
    oB.AddInputDependency(oA);
    // Must be in place before the ordering runs, since that is when the error is logged.
    xCLogCapture oLog;
    oPipeline._ComputeLayersOrdering();
    // Both still render, once each; the order within a cycle means nothing.
    EXPECT_EQ(oPipeline.GetRenderOrder().GetCount(), 2u);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("cycle", oLine));
}

TEST(xRenderPipelineTest, PassesAreFoundByLayerAndPassOrByAlternateNames)
{
    xStartReflectionForTests();
    xCRenderPipeline oPipeline;
    xCViewRenderLayer* const pScene = new xCViewRenderLayer();
    pScene->SetName("scene"_xs);
    pScene->AddDefaultOpaquePass();
    xCViewRenderLayer* const pGlow = new xCViewRenderLayer();
    pGlow->SetName("glow"_xs);
    pGlow->AddManualAdditivePass("Ghost"_xs);
    oPipeline.AddLayer(*pScene);
    oPipeline.AddLayer(*pGlow);
    xCRenderPass* const pOpaque = pScene->FindPassByName("Opaque"_xs);
    xCRenderPass* const pGhost = pGlow->FindPassByName("Ghost"_xs);
    ASSERT_NE(pOpaque, nullptr);
    oPipeline.AddAlternatePassName("ghost_glow.Ghost"_xs, *pGhost);
    // A second pass under a taken alternate name is ignored: the table below still expects the
    // Ghost pass.
    oPipeline.AddAlternatePassName("ghost_glow.Ghost"_xs, *pOpaque);
    // Can never be found, because a layer named "scene" exists and is asked instead.
    oPipeline.AddAlternatePassName("scene.Ghost"_xs, *pGhost);
    // A name with a dot is looked up in that layer alone, so "glow.Opaque" fails although another
    // layer has such a pass. A name without a dot is searched in all layers. Alternates are tried
    // when no layer has the name before the dot, and case counts there too.
    struct
    {
        char const* m_szName;
        xCRenderPass* m_pPass;
    } const aCases[] = {{"scene.Opaque", pOpaque},     {"scene.", nullptr},        {"Opaque", pOpaque},
                        {"Ghost", pGhost},             {"glow.Ghost", pGhost},     {"glow.Opaque", nullptr},
                        {"ghost_glow.Ghost", pGhost},  {"scene.Ghost", nullptr},   {"nowhere.Opaque", nullptr},
                        {"Ghost_glow.Ghost", nullptr}, {".Opaque", nullptr}};
    for (auto const& oCase : aCases)
        EXPECT_EQ(oPipeline.FindRenderPassByName(xCTStr<char>(oCase.m_szName)), oCase.m_pPass) << oCase.m_szName;
    // A layer of that name hides the alternate.
    xCViewRenderLayer* const pGhostGlow = new xCViewRenderLayer();
    pGhostGlow->SetName("ghost_glow"_xs);
    oPipeline.AddLayer(*pGhostGlow);
    // The new layer has no pass called Ghost. The search ends there and does not fall back to the
    // alternate registered above.
    EXPECT_EQ(oPipeline.FindRenderPassByName("ghost_glow.Ghost"_xs), nullptr);

    xCTVector<xCTString<char>> vNames;
    oPipeline.ListRenderPassNames(vNames);
    // Only real passes are listed, in layer order: alternates are left out, and the layer without
    // passes adds nothing.
    ASSERT_EQ(vNames.GetCount(), 2u);
    EXPECT_EQ(vNames[0], "scene.Opaque"_xs);
    EXPECT_EQ(vNames[1], "glow.Ghost"_xs);
}
