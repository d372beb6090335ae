// Light options in a game scene without a renderer: the settings they give
// the outline pass, two options on one light, the camera they wait for, and
// their stored form by minor version.
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Game/Lights/xKmLightOptionsGo.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmInputs.h"
#include "Game/Render/xKmOutlineBlit.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Puts light options, lights and cameras into a level, starts a game scene with it, and reads the
// outcome back from the scene's outline blit. A case fills the level through Spot, Options and
// Add, sets any further fields, and then calls Start, because starting is what applies options
// that are active on start. Settings shows whether a light has options registered and whose they
// are, while SwitchCamera calls the camera context's listeners directly. The stored-form case
// needs no started scene: it replays a recorded list of values cut to the length of each minor
// version.
class xCKmLightOptionsGoTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_oGame.GrabOptions().CreateDefault();
        m_pScene->_SetGame(m_oGame);
    }
    void TearDown() override
    {
        // Undoes Start in reverse: the scene stops before its level is taken out. A case that
        // never called Start skips both steps.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        if (m_bLevelIn)
            m_pScene->RemoveLevel(*m_pLevel);
        // Reset by hand because the fixture's members would otherwise live on past the base
        // TearDown. The level and its objects go while the scene still has its game.
        m_pLevel.reset();
        m_pScene->_ClearGame();
        m_pScene.reset();
        xKmRemoveKeyActionsFromModule();
        xCKmRouteTest::TearDown();
    }
    // The level's objects register and start with the scene.
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_bLevelIn = true;
        m_pScene->GameStart();
        // Needed before a case calls Process and reads a slot back.
        m_pScene->GrabOutlineBlit()._InitializeSlots();
    }
    template <class T>
    T& Add(T* object, char const* name)
    {
        // Options refer to their light, camera and position object by name, so the name is set
        // before the object joins the level.
        object->SetGoName(xCTStr<char>(name));
        m_pLevel->AddGameObject(*object);
        return *object;
    }
    xCSpotLightGo& Spot(char const* name, xCVec3 const& at)
    {
        auto* const pLight = new xCSpotLightGo;
        // Initial and current position are set alike, so the light stands in the same place
        // whichever one is used.
        pLight->SetInitialPos(at);
        pLight->SetPos(at);
        pLight->Sc_SetDistance(6.0f);
        pLight->SetAngleMax(0.5f);
        return Add(pLight, name);
    }
    xCKmLightOptionsGo& Options(char const* name, char const* light, bool activeOnStart = true)
    {
        auto* const pOptions = new xCKmLightOptionsGo;
        pOptions->m_pLight.SetTargetName(xCTStr<char>(light));
        // With false the options stay unapplied at start, until Activate is called or their camera
        // becomes the active one.
        pOptions->m_bActiveOnStart = activeOnStart;
        return Add(pOptions, name);
    }
    xCKmOutlineBlitSettings const* Settings(xCBaseLightGo const& light)
    {
        // Null means that no options are registered for the light.
        return m_pScene->GrabOutlineBlit().FindSettings(light);
    }
    // What the camera context tells its listeners on a switch.
    void SwitchCamera(xCCameraGameObject* camera)
    {
        xCCameraSceneContext* const pContext = m_pScene->GetCameraContext();
        // A failed ASSERT returns from this helper only; the calling case runs on.
        ASSERT_NE(pContext, nullptr);
        // The loop runs over a copy, so a listener that changes the context's list does not
        // disturb it.
        auto const voListeners = pContext->m_voCameraChangeListeners;
        for (unsigned i = 0; i < voListeners.GetCount(); ++i)
            voListeners[i](camera);
    }

    // Declared before the scene, so it is destroyed after it.
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    // Set by Start and read by TearDown, so that only a level that was added is removed.
    bool m_bLevelIn = false;
};
} // namespace

TEST_F(xCKmLightOptionsGoTest, UseRadiusOnASpotGivesTheOutlineASphereOfThatRadiusAtTheLightPlusTheOffset)
{
    xCSpotLightGo& rSpot = Spot("spot", xCVec3(2.0f, 0.0f, 0.0f));
    xCSpotLightGo& rMark = Spot("mark", xCVec3(5.0f, 5.0f, 5.0f));
    xCKmLightOptionsGo& rOptions = Options("options", "spot");
    rOptions.m_bUseRadius = true;
    rOptions.m_vOffset = xCVec3(0.0f, 1.0f, 0.0f);
    EXPECT_FALSE(rOptions.IsActive()) << "inactive until started";
    Start();
    EXPECT_TRUE(rOptions.IsApplied());
    EXPECT_EQ(rOptions.GetLight(), &rSpot);
    std::vector<xCGameObject*> vLights = {&rSpot};
    ASSERT_EQ(m_pScene->GrabOutlineBlit().Process(*m_pScene, xCTBuffer<xCGameObject* const>(vLights.data(), 1u)), 1u);
    xSKmOutlineSlot const& rSlot = m_pScene->GrabOutlineBlit().GetSlot(0);
    EXPECT_FALSE(rSlot.m_bSpot) << "a sphere";
    // The 3 is the options' default radius, not the spot's distance of 6.
    EXPECT_NEAR(rSlot.m_vScale.m_fX, 3.0f, 1e-5);
    EXPECT_NEAR(rSlot.m_vPosition.m_fX, 2.0f, 1e-5);
    // The light's height 0 plus the offset's 1.
    EXPECT_NEAR(rSlot.m_vPosition.m_fY, 1.0f, 1e-5);

    // The position object's place is taken at apply time only.
    rOptions.Sc_Deactivate();
    // Deactivating takes the settings out, so the activation below builds them anew, this time
    // with the position object.
    EXPECT_EQ(Settings(rSpot), nullptr);
    rOptions.m_pPositionGo.SetTargetName("mark"_xs);
    rOptions.Sc_Activate();
    ASSERT_NE(Settings(rSpot), nullptr);
    EXPECT_TRUE(Settings(rSpot)->m_bUsePosition);
    // Moved after the apply: the settings must still hold 5, 5, 5.
    rMark.SetPos(xCVec3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(Settings(rSpot)->m_vPosition, xCVec3(5.0f, 5.0f, 5.0f));
    rOptions.GameStop();
    EXPECT_FALSE(rOptions.IsActive());
    EXPECT_EQ(Settings(rSpot), nullptr);
}

// The second options object on a light counts itself applied but registers
// nothing, and its unapply leaves the first one's settings in place.
TEST_F(xCKmLightOptionsGoTest, TwoOptionsOnOneLightEachTakeOutOnlyTheirOwnSettings)
{
    xCSpotLightGo& rSpot = Spot("spot", xCVec3::Null);
    xCKmLightOptionsGo& rFirst = Options("first", "spot");
    rFirst.m_fRadius = 1.0f;
    xCKmLightOptionsGo& rSecond = Options("second", "spot");
    xCKmLightOptionsGo& rLoose = Options("loose", "no such light", false);
    Start();
    ASSERT_NE(Settings(rSpot), nullptr);
    // The first options object was added to the level first, and its settings are the ones that
    // stand.
    EXPECT_EQ(Settings(rSpot)->m_pOwner, &rFirst);
    EXPECT_TRUE(rSecond.IsApplied());
    rSecond.Deactivate();
    ASSERT_NE(Settings(rSpot), nullptr) << "the first one's settings stay";
    EXPECT_EQ(Settings(rSpot)->m_pOwner, &rFirst);
    rFirst.Deactivate();
    EXPECT_EQ(Settings(rSpot), nullptr);
    // Nothing to apply on a light that does not resolve; the flag still changes.
    rLoose.Activate();
    EXPECT_TRUE(rLoose.IsActive());
    EXPECT_FALSE(rLoose.IsApplied());
}

// With a camera: a switch away unapplies them, activated or never
// activated; a switch back applies them.
TEST_F(xCKmLightOptionsGoTest, OptionsWithACameraFollowTheActiveCameraWhateverTheirActiveFlag)
{
    xCSpotLightGo& rSpot = Spot("spot", xCVec3::Null);
    // Each options object has a light of its own, since a second one on the same light would
    // register nothing.
    xCSpotLightGo& rOther = Spot("other", xCVec3::Null);
    xCCameraGameObject& rOwn = Add(new xCCameraGameObject, "ownCam");
    xCCameraGameObject& rAway = Add(new xCCameraGameObject, "awayCam");
    xCKmLightOptionsGo& rNever = Options("never", "spot", false);
    rNever.m_pCamera.SetTargetName("ownCam"_xs);
    xCKmLightOptionsGo& rStarted = Options("started", "other", true);
    rStarted.m_pCamera.SetTargetName("ownCam"_xs);
    Start();
    // Applied by the start itself, before any switch is reported.
    ASSERT_NE(Settings(rOther), nullptr);
    EXPECT_EQ(Settings(rSpot), nullptr);

    SwitchCamera(&rAway);
    EXPECT_EQ(Settings(rOther), nullptr);
    EXPECT_FALSE(rStarted.IsApplied());
    SwitchCamera(&rOwn);
    EXPECT_NE(Settings(rSpot), nullptr) << "never activated, applied by its camera";
    EXPECT_NE(Settings(rOther), nullptr);
    // The camera applies the settings without touching the active flag.
    EXPECT_FALSE(rNever.IsActive());
    // A switch to no camera counts as a switch away.
    SwitchCamera(nullptr);
    EXPECT_EQ(Settings(rSpot), nullptr);
    EXPECT_EQ(Settings(rOther), nullptr);

    // Unregistered, the options leave the context's listeners.
    unsigned const uListeners = m_pScene->GetCameraContext()->m_voCameraChangeListeners.GetCount();
    // Taken out of the level before the delete, so the level keeps no pointer to a destroyed
    // object.
    m_pLevel->RemoveGameObject(rNever);
    delete &rNever;
    // Exactly one fewer: the other options object still listens.
    EXPECT_EQ(m_pScene->GetCameraContext()->m_voCameraChangeListeners.GetCount(), uListeners - 1);
}

TEST_F(xCKmLightOptionsGoTest, OlderFilesLeaveTheLaterFieldsAtTheirDefaults)
{
    xCKmLightOptionsGo oSaved;
    oSaved.m_pLight.SetTargetName("spot"_xs);
    oSaved.m_bActiveOnStart = false;
    oSaved.m_pCamera.SetTargetName("cam"_xs);
    oSaved.m_vOffset = xCVec3(1.0f, 2.0f, 3.0f);
    oSaved.m_bEnabled = false;
    oSaved.m_fSizeRatio = 0.5f;
    oSaved.m_bUseRadius = true;
    // Differs from the default 3, so a loaded radius can be told from one left alone.
    oSaved.m_fRadius = 7.0f;
    oSaved.m_pPositionGo.SetTargetName("mark"_xs);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.Serialize(oSaver));
    unsigned const uAll = unsigned(oSaver.GetValues().size());
    xCTestRecordSerializer oPointer(true);
    // The pointer is recorded alone to measure how many values it takes, rather than assuming a
    // number.
    ASSERT_TRUE(oSaved.m_pPositionGo.Serialize(oPointer, ""));
    unsigned const uPointer = unsigned(oPointer.GetValues().size());
    // A file of minor 0 stops after the size ratio, minor 1 after the radius.
    for (unsigned const uMinor : {0u, 1u, 2u})
    {
        SCOPED_TRACE(uMinor);
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oSaved, xCKmLightOptionsGo::c_u32MetaClassId, uMinor));
        // Minor 2 gets all values, minor 1 all but the position pointer's, and minor 0 also lacks
        // two more: the use-radius flag and the radius.
        unsigned const uTokens = uAll - (uMinor < 2 ? uPointer : 0u) - (uMinor < 1 ? 2u : 0u);
        for (unsigned i = 0; i < uTokens; ++i)
            oLoader.Add(oSaver.GetValues()[i]);
        xCKmLightOptionsGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oLoader));
        // A value left over would mean the load read fewer fields than that minor holds.
        EXPECT_TRUE(oLoader.IsAtEnd());
        EXPECT_STREQ(oLoaded.m_pCamera.GetTargetName().Sz(), "cam");
        EXPECT_FALSE(oLoaded.m_bEnabled);
        EXPECT_EQ(oLoaded.m_fSizeRatio, 0.5f);
        EXPECT_EQ(oLoaded.m_bUseRadius, uMinor >= 1);
        EXPECT_EQ(oLoaded.m_fRadius, uMinor >= 1 ? 7.0f : 3.0f);
        EXPECT_EQ(oLoaded.m_pPositionGo.IsNotEmpty(), uMinor >= 2);
        // One token short fails.
        xCTestRecordSerializer oShort(false);
        ASSERT_TRUE(xTestLoadAsMinor(oShort, oSaved, xCKmLightOptionsGo::c_u32MetaClassId, uMinor));
        // Stops one value early, so the last field read finds nothing and the load must fail.
        for (unsigned i = 0; i + 1 < uTokens; ++i)
            oShort.Add(oSaver.GetValues()[i]);
        xCKmLightOptionsGo oCut;
        EXPECT_FALSE(oCut.Serialize(oShort));
    }
}

// Selected: a sphere of the radius with use radius, else the omni's sphere
// scaled by the size ratio, at the light plus the offset; unselected, nothing.
TEST_F(xCKmLightOptionsGoTest, TheDebugDrawingShowsTheVolumeTheOptionsGiveTheirLight)
{
    auto* const pOmni = new xCOmniLightGo;
    pOmni->SetInitialPos(xCVec3(1.0f, 0.0f, 0.0f));
    pOmni->SetPos(xCVec3(1.0f, 0.0f, 0.0f));
    pOmni->Sc_SetRadius(4.0f);
    Add(pOmni, "omni");
    xCKmLightOptionsGo& rOptions = Options("options", "omni");
    rOptions.m_fSizeRatio = 0.5f;
    rOptions.m_vOffset = xCVec3(0.0f, 2.0f, 0.0f);
    Start();
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo oInfo;
    rOptions.DebugDraw(oRenderer, oInfo);
    EXPECT_TRUE(oRenderer.GetPrimitives("DrawSphere").empty()) << "not selected";
    oInfo.m_bSelected = true;
    struct xSCase
    {
        bool m_bUseRadius;
        float m_fRadius;
    };
    // Without use radius the omni's 4 times the ratio 0.5 gives 2; with it the default radius 3 is
    // drawn and the ratio plays no part.
    for (xSCase const c : {xSCase{false, 2.0f}, xSCase{true, 3.0f}})
    {
        // Changed after the start without applying again: the drawing reads the field at each
        // call.
        rOptions.m_bUseRadius = c.m_bUseRadius;
        // Drops the previous calls, so the count of one below covers this pass alone.
        oRenderer.Clear();
        rOptions.DebugDraw(oRenderer, oInfo);
        std::vector<xRenderTest::xSDrawCall> const aSpheres = oRenderer.GetPrimitives("DrawSphere");
        ASSERT_EQ(aSpheres.size(), 1u);
        // The sphere's radius is the last value recorded for the call.
        EXPECT_NEAR(aSpheres[0].m_afValues.back(), c.m_fRadius, 1e-5) << c.m_bUseRadius;
        // The light at 1, 0, 0 plus the offset 0, 2, 0.
        EXPECT_EQ(aSpheres[0].m_m4Matrix.GetTranslation(), xCVec3(1.0f, 2.0f, 0.0f));
    }
}
