// The outline pass on fakes, without a renderer: which lights place which
// volume, the hero's volume and its reserved slot, the settings registry,
// and the scene context's override, fade, sanity cap and ease.
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmInputs.h"
#include "Game/Render/xKmOutlineBlit.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xLogCapture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
xSTime Step(float delta)
{
    xSTime oStep;
    oStep.m_fDelta = delta;
    return oStep;
}

void ExpectVec(xCVec3 const& actual, xCVec3 const& expected, char const* what)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, 1e-4f) << what;
    EXPECT_NEAR(actual.m_fY, expected.m_fY, 1e-4f) << what;
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, 1e-4f) << what;
}

// Runs the pass and the scene context by hand along two paths: Process hands m_vpLights straight
// to the pass, while AddLightsToScene followed by Post lets the context find the lights through
// the scene. A light made by Omni or Spot is thus unknown to the scene until it is added.
class xCKmOutlineBlitTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_oGame.GrabOptions().CreateDefault();
        m_pScene->_SetGame(m_oGame);
        m_pScene->GameStart();
        // No renderer here: the slots alone, as a renderer with the volume shader gives.
        m_pScene->GrabOutlineBlit()._InitializeSlots();
    }
    // Lights leave the scene while m_voOwned still keeps them alive, then the game stops and is
    // detached before the scene goes. The base teardown comes last, mirroring its place at the
    // start of SetUp.
    void TearDown() override
    {
        for (xCGameObject* pObject : m_vpAdded)
            m_pScene->RemoveGameObject(*pObject);
        m_pScene->GameStop();
        m_pScene->SetHero(nullptr);
        m_pScene->_ClearGame();
        m_pScene.reset();
        xKmRemoveKeyActionsFromModule();
        xCKmRouteTest::TearDown();
    }
    xCOmniLightGo& Omni(xCVec3 const& at, float radius)
    {
        auto pLight = std::make_unique<xCOmniLightGo>();
        pLight->SetPos(at);
        pLight->Sc_SetRadius(radius);
        // The raw pointer is taken before the move below empties pLight. The returned reference
        // stays valid as the vectors grow, because the light itself sits on the heap.
        m_vpLights.push_back(pLight.get());
        m_voOwned.push_back(std::move(pLight));
        return static_cast<xCOmniLightGo&>(*m_voOwned.back());
    }
    xCSpotLightGo& Spot(xCVec3 const& at, float distance, float angle)
    {
        auto pLight = std::make_unique<xCSpotLightGo>();
        pLight->SetPos(at);
        pLight->Sc_SetDistance(distance);
        pLight->SetAngleMax(angle);
        m_vpLights.push_back(pLight.get());
        m_voOwned.push_back(std::move(pLight));
        return static_cast<xCSpotLightGo&>(*m_voOwned.back());
    }
    // Returns how many volumes were placed. The order of m_vpLights decides the slot order the
    // tests read back.
    unsigned Process()
    {
        return m_pScene->GrabOutlineBlit().Process(
            *m_pScene, xCTBuffer<xCGameObject* const>(m_vpLights.data(), unsigned(m_vpLights.size())));
    }
    // Adds the whole list, so call it once, after the test has made its lights; a second call
    // would add the same objects again.
    void AddLightsToScene()
    {
        for (xCGameObject* pLight : m_vpLights)
        {
            m_pScene->AddGameObject(*pLight);
            m_vpAdded.push_back(pLight);
        }
    }
    void Post(float delta) { m_pScene->GetOutlineContext()->PostGameUpdate(Step(delta)); }

    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    // Declared after m_pScene, so default destruction would free the lights before the scene;
    // TearDown resets the scene first to turn that order round.
    std::vector<std::unique_ptr<xCGameObject>> m_voOwned;
    std::vector<xCGameObject*> m_vpLights;
    std::vector<xCGameObject*> m_vpAdded;
};
} // namespace

// Nine lights go in and five volumes come out. The last four lights each miss for a single reason:
// a switched-off entry, visibility, the camera flag or a different render layer name.
TEST_F(xCKmOutlineBlitTest, EachQualifyingLightPlacesItsVolume)
{
    xCKmOutlineBlit& rBlit = m_pScene->GrabOutlineBlit();
    xCOmniLightGo& rOmni = Omni(xCVec3(1.0f, 2.0f, 3.0f), 4.0f);
    xCSpotLightGo& rSpot = Spot(xCVec3(0.0f, 5.0f, 0.0f), 6.0f, 0.5f);
    xCSpotLightGo& rRadius = Spot(xCVec3(7.0f, 0.0f, 0.0f), 6.0f, 0.5f);
    xCOmniLightGo& rOffset = Omni(xCVec3(0.0f, 0.0f, 1.0f), 1.0f);
    xCOmniLightGo& rMoved = Omni(xCVec3(9.0f, 9.0f, 9.0f), 2.0f);
    xCOmniLightGo& rDisabled = Omni(xCVec3::Null, 1.0f);
    xCOmniLightGo& rHidden = Omni(xCVec3::Null, 1.0f);
    xCOmniLightGo& rCameraOff = Omni(xCVec3::Null, 1.0f);
    xCOmniLightGo& rOtherLayer = Omni(xCVec3::Null, 1.0f);
    rHidden.SetVisible(false);
    rCameraOff.SetCameraEnabled(false);
    rOtherLayer.GrabLight().SetForceRenderLayerName("glow"_xs);
    xCKmOutlineBlitSettings oSphere;
    // The entry turns the spot into a sphere of 2.5, and the light's own distance 6 and angle 0.5
    // no longer count.
    oSphere.m_bUseRadius = true;
    oSphere.m_fRadius = 2.5f;
    rBlit.RegisterSettings(rRadius, oSphere);
    xCKmOutlineBlitSettings oOffset;
    oOffset.m_vOffset = xCVec3(0.0f, 1.0f, 0.0f);
    rBlit.RegisterSettings(rOffset, oOffset);
    xCKmOutlineBlitSettings oMoved;
    // The entry's position replaces the light's (9, 9, 9), then the offset is added: (1, 1, 1) +
    // (1, 0, 0) = (2, 1, 1). The radius of 2 still comes from the light.
    oMoved.m_bUsePosition = true;
    oMoved.m_vPosition = xCVec3(1.0f, 1.0f, 1.0f);
    oMoved.m_vOffset = xCVec3(1.0f, 0.0f, 0.0f);
    rBlit.RegisterSettings(rMoved, oMoved);
    xCKmOutlineBlitSettings oOff;
    oOff.m_bEnabled = false;
    rBlit.RegisterSettings(rDisabled, oOff);
    EXPECT_TRUE(rBlit.HasRegisteredSettings(rDisabled));
    EXPECT_FALSE(rBlit.HasRegisteredSettings(rHidden));

    ASSERT_EQ(Process(), 5u);
    // The cone is scaled across by distance * tan(angle), 6 * 0.546 or about 3.28, and along its
    // axis by half the distance, 3. The angle is in radians.
    float const fWidth = 6.0f * std::tan(0.5f);
    struct xSExpected
    {
        char const* m_szWhat;
        bool m_bSpot;
        xCVec3 m_vPosition, m_vScale;
    } const aExpected[] = {
        {"omni: a sphere of its radius", false, rOmni.GetPos(), xCVec3(4.0f, 4.0f, 4.0f)},
        {"spot: a cone of its distance and angle", true, rSpot.GetPos(), xCVec3(fWidth, fWidth, 3.0f)},
        {"spot with use radius: a sphere", false, rRadius.GetPos(), xCVec3(2.5f, 2.5f, 2.5f)},
        {"offset without use position", false, xCVec3(0.0f, 1.0f, 1.0f), xCVec3(1.0f, 1.0f, 1.0f)},
        {"use position, then the offset", false, xCVec3(2.0f, 1.0f, 1.0f), xCVec3(2.0f, 2.0f, 2.0f)},
    };
    for (unsigned u = 0; u < 5; ++u)
    {
        xSKmOutlineSlot const& rSlot = rBlit.GetSlot(u);
        EXPECT_EQ(rSlot.m_bSpot, aExpected[u].m_bSpot) << aExpected[u].m_szWhat;
        ExpectVec(rSlot.m_vPosition, aExpected[u].m_vPosition, aExpected[u].m_szWhat);
        ExpectVec(rSlot.m_vScale, aExpected[u].m_vScale, aExpected[u].m_szWhat);
    }
    // The volumes hang in the pass's own graph, drawn with its one override.
    ASSERT_NE(rBlit.GetSceneGraph(), nullptr);
    // Kept across the later Process calls and read again at the end, so the pass must empty this
    // graph rather than build another.
    xI3dGraphNode const* const pRoot = &rBlit.GetSceneGraph()->GrabRootNode();
    unsigned uNodes = 0;
    for (xI3dGraphNode const& rNode : pRoot->GetChildren())
    {
        ++uNodes;
        xI3dObject const* const pObject = rNode.GetObjects().GetFirst();
        ASSERT_NE(pObject, nullptr);
        xCGraphic3dObject const* const pGraphic = dynamic_cast<xCGraphic3dObject const*>(pObject);
        ASSERT_NE(pGraphic, nullptr);
        EXPECT_EQ(pGraphic->GetOverrides().Get(0), &rBlit.GetMaterialOverride());
    }
    EXPECT_EQ(uNodes, 5u);
    rBlit.UnRegisterSettings(rDisabled);
    EXPECT_FALSE(rBlit.HasRegisteredSettings(rDisabled));
    EXPECT_EQ(Process(), 6u);
    // Every frame starts again from an empty graph.
    m_vpLights.clear();
    // Entries for three of the lights are still registered here; an entry places nothing unless
    // its light is in the list.
    EXPECT_EQ(Process(), 0u);
    EXPECT_TRUE(pRoot->GetChildren().IsEmpty());
}

TEST_F(xCKmOutlineBlitTest, TheHerosVolumeFollowsTheHandLightOrStaysSmallAndKeepsItsSlot)
{
    xCKmOutlineBlit& rBlit = m_pScene->GrabOutlineBlit();
    xCFakeHero oHero;
    oHero.m_vPosition = xCVec3(1.0f, 0.0f, 0.0f);
    oHero.m_vHandLight = xCVec3(1.0f, 1.5f, 0.0f);
    oHero.m_fHandLightRadius = 4.0f;
    xCFakeSettings oSettings;
    m_pScene->SetHero(&oHero);
    m_pScene->RegisterGameSettings(oSettings);
    // In the dark with no permanent size: nothing, and a black mask.
    EXPECT_EQ(Process(), 0u);
    EXPECT_EQ(rBlit.GetMaskKind(), xCKmOutlineBlit::EMask::eBlack);
    // The fake is changed after it was registered and the next Process sees it, so the settings
    // object itself must be read and not a copy.
    oSettings.m_fPermanent = 0.5f;
    ASSERT_EQ(Process(), 1u);
    ExpectVec(rBlit.GetSlot(0).m_vPosition, xCVec3(1.0f, 1.0f, 0.0f), "permanent");
    ExpectVec(rBlit.GetSlot(0).m_vScale, xCVec3(0.5f, 1.5f, 0.5f), "permanent");
    // The hand light takes over from the permanent volume rather than adding a second one; its
    // radius 4 gives a scale of 3.
    oHero.m_bRequiresOutline = true;
    ASSERT_EQ(Process(), 1u);
    ExpectVec(rBlit.GetSlot(0).m_vPosition, oHero.m_vHandLight, "hand light");
    ExpectVec(rBlit.GetSlot(0).m_vScale, xCVec3(3.0f, 3.0f, 3.0f), "hand light");

    // More lights than slots: eleven lights and the hero, the rest said once.
    for (unsigned u = 0; u < 14; ++u)
        Omni(xCVec3(float(u), 0.0f, 0.0f), 1.0f);
    xCLogCapture oLog;
    EXPECT_EQ(Process(), xCKmOutlineBlit::c_uSlotCount);
    EXPECT_EQ(Process(), xCKmOutlineBlit::c_uSlotCount);
    EXPECT_EQ(oLog.GetLines().size(), 1u);
    // The count adds up over frames: three dropped in each of the two Process calls.
    EXPECT_EQ(rBlit.GetDroppedVolumes(), 6u);
    ExpectVec(rBlit.GetSlot(10).m_vPosition, xCVec3(10.0f, 0.0f, 0.0f), "last light");
    ExpectVec(rBlit.GetSlot(11).m_vPosition, oHero.m_vHandLight, "the hero's slot");
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmOutlineBlitTest, TheStrengthFadesOverTheFadeTimeAndEasesBetweenTheBounds)
{
    xCFakeSettings oSettings;
    oSettings.m_oOutline = xCFloatInterval(0.2f, 0.8f);
    oSettings.m_fFadeTime = 1.0f;
    m_pScene->RegisterGameSettings(oSettings);
    // No light: from full strength down to the minimum over the fade time.
    m_pScene->SetOutlineFade(1.0f);
    // Each step takes off 0.25 / 1.0. The second 0.0 shows that the fade stops at the bottom
    // instead of going negative.
    float const aFades[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (float fFade : aFades)
    {
        Post(0.25f);
        EXPECT_FALSE(m_pScene->GetOutlineActive());
        EXPECT_NEAR(m_pScene->GetOutlineFade(), fFade, 1e-5f);
        // A cosine ease from 0 at fade 0 to 1 at fade 1, then spread over the bounds: at 0.75 the
        // ease is (0.7071 + 1) / 2 = 0.854 and the strength 0.2 + 0.6 * 0.854 = 0.712.
        float const fEase = (std::cos((1.0f - fFade) * -3.14159265f) + 1.0f) * 0.5f;
        EXPECT_NEAR(m_pScene->GetOutlineForce(), 0.2f + 0.6f * fEase, 1e-5f) << fFade;
    }
    EXPECT_NEAR(m_pScene->GetOutlineForce(), 0.2f, 1e-6f);
    EXPECT_EQ(m_pScene->GrabOutlineBlit().GetMaskKind(), xCKmOutlineBlit::EMask::eBlack);

    // A light in the scene: half way at half the time, 0.5 of the ease.
    Omni(xCVec3::Null, 1.0f);
    AddLightsToScene();
    Post(0.5f);
    EXPECT_TRUE(m_pScene->GetOutlineActive());
    EXPECT_NEAR(m_pScene->GetOutlineFade(), 0.5f, 1e-5f);
    EXPECT_NEAR(m_pScene->GetOutlineForce(), 0.5f, 1e-5f);
    // A fade time of 0 fades in 0.01 s.
    oSettings.m_fFadeTime = 0.0f;
    // 0.01 / 0.01 adds a whole 1 to the 0.5 already there and the fade stops at 1, giving the
    // upper bound 0.8.
    Post(0.01f);
    EXPECT_NEAR(m_pScene->GetOutlineFade(), 1.0f, 1e-5f);
    EXPECT_NEAR(m_pScene->GetOutlineForce(), 0.8f, 1e-5f);
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmOutlineBlitTest, OverridesForceTheMaskAndTheSanityCurveCapsTheFade)
{
    struct xSCase
    {
        // Net override count: a true call adds one and a false call takes one away. Above zero
        // forces a white mask at strength 1, below zero a black one at 0, bypassing fade and ease.
        int m_iCount;
        xCKmOutlineBlit::EMask m_eMask;
        float m_fForce;
    } const aCases[] = {{2, xCKmOutlineBlit::EMask::eWhite, 1.0f}, {-1, xCKmOutlineBlit::EMask::eBlack, 0.0f}};
    for (xSCase const& rCase : aCases)
    {
        for (int i = 0; i < std::abs(rCase.m_iCount); ++i)
            m_pScene->OutlineOverride(rCase.m_iCount > 0);
        m_pScene->SetOutlineFade(0.3f);
        Post(0.1f);
        EXPECT_EQ(m_pScene->GrabOutlineBlit().GetMaskKind(), rCase.m_eMask) << rCase.m_iCount;
        EXPECT_FLOAT_EQ(m_pScene->GetOutlineForce(), rCase.m_fForce) << rCase.m_iCount;
        EXPECT_TRUE(m_pScene->GetOutlineActive());
        // The fade keeps its value while overridden.
        EXPECT_FLOAT_EQ(m_pScene->GetOutlineFade(), 0.3f);
        // The opposite argument the same number of times brings the count back to zero, so the
        // next case starts without an override.
        for (int i = 0; i < std::abs(rCase.m_iCount); ++i)
            m_pScene->OutlineOverride(rCase.m_iCount < 0);
    }
    ASSERT_EQ(m_pScene->GetOutlineOverrideCount(), 0);

    // Sanity draining in a dark zone: the curve (half the sanity ratio) caps the fade at once.
    xCFakeSettings oSettings;
    oSettings.m_bSanityInShadows = true;
    m_pScene->RegisterGameSettings(oSettings);
    xCFakeHero oHero;
    m_pScene->SetHero(&oHero);
    xCFakeDarkZone oDark(0, -5.0f);
    m_pScene->RegisterDarkZone(oDark);
    xSTime oTime;
    // At -5 a second, 0.2 s takes 1 of the 10 points of sanity; half of the ratio 0.9 is the cap
    // of 0.45.
    oTime.Increment(0.2f);
    m_pScene->GameUpdate(oTime); // sanity 9 of 10
    ASSERT_LT(m_pScene->GetLastSanityFlow(), 0.0f);
    // The light would hold the fade at 1 by itself, so the drop to 0.45 can come from the cap
    // alone.
    Omni(xCVec3::Null, 1.0f);
    AddLightsToScene();
    m_pScene->SetOutlineFade(1.0f);
    Post(0.1f);
    EXPECT_NEAR(m_pScene->GetOutlineFade(), 0.45f, 1e-5f);
    Post(0.1f);
    EXPECT_NEAR(m_pScene->GetOutlineFade(), 0.45f, 1e-5f);
    // Sanity no longer drains: the fade climbs again.
    m_pScene->UnregisterDarkZone(oDark);
    // The flow is refreshed by GameUpdate, so it has to run after the zone is removed before Post
    // can see the drain end.
    m_pScene->GameUpdate(oTime);
    Post(0.1f);
    EXPECT_GT(m_pScene->GetOutlineFade(), 0.45f);
    m_pScene->UnregisterGameSettings(oSettings);
}

// The settings table grows from 8 to 16 at its ninth entry and back to 8
// once eight remain; it stays sorted by light address throughout, and
// removing an entry that is not there changes nothing.
TEST_F(xCKmOutlineBlitTest, TheSettingsTableGrowsByDoublingAndShrinksBackToEight)
{
    xCKmOutlineBlit& rBlit = m_pScene->GrabOutlineBlit();
    std::vector<xCOmniLightGo*> vLights;
    for (int i = 0; i < 10; ++i)
        vLights.push_back(&Omni(xCVec3(float(i), 0.0f, 0.0f), 1.0f));
    unsigned const auOrder[8] = {5, 2, 7, 0, 3, 6, 1, 4};
    EXPECT_EQ(rBlit.GetSettingsCapacity(), 0u);
    for (unsigned u : auOrder)
    {
        xCKmOutlineBlitSettings oSettings;
        // Tags the entry with its light's index, so the lookup below can tell whose entry it got.
        oSettings.m_fRadius = float(u);
        rBlit.RegisterSettings(*vLights[u], oSettings);
    }
    EXPECT_EQ(rBlit.GetSettingsCount(), 8u);
    EXPECT_EQ(rBlit.GetSettingsCapacity(), 8u);
    rBlit.RegisterSettings(*vLights[8], xCKmOutlineBlitSettings());
    EXPECT_EQ(rBlit.GetSettingsCapacity(), 16u) << "the ninth entry";
    // The tenth entry leaves room to watch both steps of the shrink: nine entries keep 16, eight
    // go back to 8.
    rBlit.RegisterSettings(*vLights[9], xCKmOutlineBlitSettings());
    // Each light finds its own entry, wherever it went in.
    for (unsigned u : auOrder)
    {
        xCKmOutlineBlitSettings const* const pFound = rBlit.FindSettings(*vLights[u]);
        ASSERT_NE(pFound, nullptr) << u;
        EXPECT_EQ(pFound->m_fRadius, float(u)) << u;
    }
    rBlit.UnRegisterSettings(*vLights[9]);
    EXPECT_EQ(rBlit.GetSettingsCapacity(), 16u) << "nine remain";
    rBlit.UnRegisterSettings(*vLights[9]);
    EXPECT_EQ(rBlit.GetSettingsCount(), 9u) << "removing what is not there";
    rBlit.UnRegisterSettings(*vLights[8]);
    EXPECT_EQ(rBlit.GetSettingsCount(), 8u);
    EXPECT_EQ(rBlit.GetSettingsCapacity(), 8u) << "eight remain";
    for (unsigned u : auOrder)
        rBlit.UnRegisterSettings(*vLights[u]);
    EXPECT_EQ(rBlit.GetSettingsCount(), 0u);
    EXPECT_EQ(rBlit.GetSettingsCapacity(), 0u) << "an empty table frees its storage";
}

// An entry with every field zero, as the apparition gives her spot, keeps
// the light out of the outlines; once removed the light is outlined from
// its own cone again.
TEST_F(xCKmOutlineBlitTest, AnAllZeroEntryKeepsTheLightOutUntilItIsRemoved)
{
    xCKmOutlineBlit& rBlit = m_pScene->GrabOutlineBlit();
    xCSpotLightGo& rSpot = Spot(xCVec3(0.0f, 2.0f, 0.0f), 4.0f, 0.25f);
    xCKmOutlineBlitSettings oZero;
    oZero.m_fSizeRatio = 0.0f;
    oZero.m_fRadius = 0.0f;
    oZero.m_bEnabled = false;
    rBlit.RegisterSettings(rSpot, oZero);
    EXPECT_EQ(Process(), 0u);
    EXPECT_EQ(Process(), 0u) << "on every frame";
    rBlit.UnRegisterSettings(rSpot);
    ASSERT_EQ(Process(), 1u);
    EXPECT_TRUE(rBlit.GetSlot(0).m_bSpot);
    // 4 * tan(0.25) is about 1.02, and the depth is half the distance of 4.
    float const fWidth = 4.0f * std::tan(0.25f);
    ExpectVec(rBlit.GetSlot(0).m_vPosition, xCVec3(0.0f, 2.0f, 0.0f), "at the light");
    ExpectVec(rBlit.GetSlot(0).m_vScale, xCVec3(fWidth, fWidth, 2.0f), "its own cone");
}
