// Lights as scene-graph nodes: the light lists of the graph, newest first,
// as lights enter, leave and die; the layer filter; copies; the spot
// light's reflected angle and its centre distance.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Scene/x3dDirectionalLight.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/x3dSpotLight.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Copies the addresses in list order, so one comparison checks both which lights are listed and
// their order.
std::vector<xC3dLightBase const*> _xLights(xCSceneGraphRenderCache::xCLightList const& list)
{
    std::vector<xC3dLightBase const*> apLights;
    for (xC3dLightBase const& rLight : list)
        apLights.push_back(&rLight);
    return apLights;
}
} // namespace

TEST(x3dLightTest, LightsJoinTheListOfTheirKindNewestFirstAndLeaveIt)
{
    xCSceneGraph oGraph;
    // A reference into the graph, so each later read sees the lists as they stand at that moment.
    xCSceneGraphRenderCache const& rCache = oGraph.GetRenderCache();
    auto* const pFirst = new xC3dOmniLight();
    auto* const pSecond = new xC3dOmniLight();
    auto* const pSpot = new xC3dSpotLight();
    auto* const pSun = new xC3dDirectionalLight();
    oGraph.GrabRootNode().AttachChild(*pFirst);
    oGraph.GrabRootNode().AttachChild(*pSecond);
    oGraph.GrabRootNode().AttachChild(*pSpot);
    oGraph.GrabRootNode().AttachChild(*pSun);
    using xTList = std::vector<xC3dLightBase const*>;
    // pFirst was attached before pSecond, so the newer pSecond heads the list.
    EXPECT_EQ(_xLights(rCache.GetOmniLights()), (xTList{pSecond, pFirst}));
    EXPECT_EQ(_xLights(rCache.GetSpotLights()), xTList{pSpot});
    EXPECT_EQ(_xLights(rCache.GetDirectionalLights()), xTList{pSun});

    // A light under a node that leaves the graph leaves its list, and comes back first.
    auto* const pHolder = new xCBasic3dGraphNode();
    oGraph.GrabRootNode().AttachChild(*pHolder);
    // pFirst is still under the root here, so this call moves it. Leaving and rejoining would have
    // put it at the head, and the unchanged order below shows that it never left.
    pHolder->AttachChild(*pFirst);
    EXPECT_EQ(_xLights(rCache.GetOmniLights()), (xTList{pSecond, pFirst})) << "moving inside the graph keeps the list";
    // Only the parent is detached, yet the light below it must leave its list too. The holder
    // stays alive and is attached again below.
    oGraph.GrabRootNode().DetachChild(*pHolder);
    EXPECT_EQ(_xLights(rCache.GetOmniLights()), xTList{pSecond});
    EXPECT_FALSE(pFirst->IsInLightList());
    oGraph.GrabRootNode().AttachChild(*pHolder);
    // pFirst joined again after pSecond, so the order is now the reverse of the first check.
    EXPECT_EQ(_xLights(rCache.GetOmniLights()), (xTList{pFirst, pSecond}));

    // A light destroyed in the graph leaves no dangling link.
    delete pSecond;
    // The light was deleted without a detach, so its destruction has to unlink it. Otherwise this
    // walk would read freed memory.
    EXPECT_EQ(_xLights(rCache.GetOmniLights()), xTList{pFirst});
    delete pSpot;
    EXPECT_TRUE(rCache.GetSpotLights().IsEmpty());
}

TEST(x3dLightTest, ACopyHasTheSettingsButJoinsNoList)
{
    xCSceneGraph oGraph;
    auto* const pLight = new xC3dSpotLight();
    pLight->m_fAngleMax = 0.5f;
    pLight->m_iSpotMode = 2;
    pLight->m_sForceRenderLayerName = "glow"_xs;
    oGraph.GrabRootNode().AttachChild(*pLight);
    // Copied while the source is in a list: the settings go along, the membership does not.
    xC3dSpotLight const oCopy(*pLight);
    EXPECT_FALSE(oCopy.IsInLightList());
    EXPECT_EQ(oCopy.m_fAngleMax, 0.5f);
    EXPECT_EQ(oCopy.m_iSpotMode, 2);
    EXPECT_STREQ(oCopy.m_sForceRenderLayerName.Sz(), "glow");
    // Still one, which is pLight alone.
    EXPECT_EQ(oGraph.GetRenderCache().GetSpotLights().GetCount(), 1u);
}

TEST(x3dLightTest, AForcedLayerNameLimitsTheLightToThatLayer)
{
    xCViewRenderLayer oScene;
    oScene.SetName("scene"_xs);
    xCViewRenderLayer oOther;
    oOther.SetName("glow"_xs);
    struct xSCase
    {
        char const* m_szForced;
        bool m_bOnScene;
        bool m_bOnOther;
    } const aCases[] = {{"scene", true, false}, {"", true, true}, {"Scene", false, false}};
    // The name is compared with case: "scene" matches the first layer, while "Scene" matches
    // neither.
    for (xSCase const& rCase : aCases)
    {
        // The light is never attached to a graph, so the answer comes from the light and the layer
        // alone.
        xC3dOmniLight oLight;
        oLight.m_sForceRenderLayerName = xCTStr<char>(rCase.m_szForced);
        EXPECT_EQ(oLight.IsActiveOnLayer(oScene), rCase.m_bOnScene) << rCase.m_szForced;
        EXPECT_EQ(oLight.IsActiveOnLayer(oOther), rCase.m_bOnOther) << rCase.m_szForced;
    }
}

TEST(x3dLightTest, TheSpotAngleSetThroughReflectionIsClampedToPi)
{
    xStartReflectionForTests();
    xIMetaField const* const pAngle = xTGetMetaClassOf<xC3dSpotLight>()->FindField(0x3105, true);
    // Stops the test here, because the loop below dereferences the field.
    ASSERT_NE(pAngle, nullptr);
    struct xSCase
    {
        float m_fSet;
        float m_fStored;
    } const aCases[] = {{4.0f, 3.1415927f}, {-1.0f, 0.0f}, {1.0f, 1.0f}};
    // The stored range runs from 0 to pi: 4.0 comes back as 3.1415927, -1.0 as 0, and 1.0 is kept
    // as it is.
    for (xSCase const& rCase : aCases)
    {
        xC3dSpotLight oLight;
        xCVariant oValue;
        oValue.ConstructCopy(rCase.m_fSet);
        // Writes through the reflected field, not the member, since the clamping under test
        // belongs to this path.
        ASSERT_TRUE(pAngle->SetValue(&oLight, oValue, xCt::uMax, 0));
        EXPECT_EQ(oLight.m_fAngleMax, rCase.m_fStored) << rCase.m_fSet;
    }
}

TEST(x3dLightTest, ReflectionKnowsTheLightClasses)
{
    xStartReflectionForTests();
    xC3dOmniLight const oOmni;
    xC3dSpotLight const oSpot;
    xC3dDirectionalLight const oSun;
    // The ids are written out as literals, so a changed class id fails here.
    EXPECT_EQ(oOmni.GetClassId(), 0x16ACu);
    EXPECT_EQ(oSpot.GetClassId(), 0x150FA04u);
    EXPECT_EQ(oSun.GetClassId(), 0x16CC9D0u);
    auto const* const pBase = xTGetMetaClassOf<xC3dLightBase>();
    ASSERT_NE(pBase, nullptr);
    // Starts from the instance's own meta class and must reach the shared light base from there.
    EXPECT_TRUE(oSun.GetMetaClass()->IsKindOf(*pBase));
    EXPECT_NE(xTGetMetaClassOf<xC3dOmniLight>()->FindField(0x2754B5, false), nullptr) << "the position property";
    EXPECT_NE(pBase->FindField(0x27530F, false), nullptr) << "the colour";
}

TEST(x3dLightTest, TheCentreDistanceFollowsTheAngle)
{
    xC3dSpotLight oLight;
    oLight.m_fDistMax = 10.0f;
    oLight.m_fAngleMax = 0.5f;
    // The 1.0 is twice the angle of 0.5. With tan(0.5) = 0.5463 and tan(0.5708) = 0.6421 the
    // product is 0.3508, so the distance is about 10 * 0.6492 = 6.492.
    float const fExpected = 10.0f * (1.0f - std::tan(0.5f) * std::tan(1.5707964f - 1.0f));
    EXPECT_NEAR(oLight.ComputeCenterDist(), fExpected, 1e-5f);
    // A quarter of pi: doubled, it equals the 1.5707964 it is subtracted from, so nothing is taken
    // off the maximum distance.
    oLight.m_fAngleMax = 0.7853982f;
    EXPECT_NEAR(oLight.ComputeCenterDist(), 10.0f, 1e-4f) << "at 45 degrees the second tangent is 0";
}
