// Placed ambient sound objects in a game scene on the sound stand-in: the
// target entering starts the event once, leaving stops it only with the
// option, overlapping objects replace each other's events, the saved
// activity, the rotated volume and the stored forms.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/Audio/xKmAmbientFModEventGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Support/xRecordingImRenderer.h"
#include "Support/xTestRecordSerializer.h"
#include "Support/xTestRoundTrip.h"

#include <cmath>
#include <memory>
#include <vector>

// The watched target: a game object that is where the test puts it.
class xCAmbientTestTargetGo : public xCGameObject
{
    xMETA_CLASS(xCAmbientTestTargetGo, xCGameObject, 0x7E57A001u);

public:
    explicit xCAmbientTestTargetGo(char const* name) { SetGoName(xCTStr<char>(name)); }
    // The position is a plain field, so a test can place the target anywhere without a matrix or a
    // parent being involved.
    xCVec3 GetPos() const override { return m_v3Pos; }
    void SetPos(xCVec3 const& pos) override { m_v3Pos = pos; }

    xCVec3 m_v3Pos;
};

namespace
{
// The fade-out is what makes an ordinary stop visible as state 2 before the event ends. Up to four
// playbacks let a new Rain instance start while the old one still fades.
constexpr char c_szAmbientProject[] = R"(project Test
category amb
group Km
  event Rain id=1 length=100000 mode=2d fadeout=500 maxplaybacks=4
  event Wind id=2 length=100000 mode=2d fadeout=500 maxplaybacks=4
end
)";

class xCKmAmbientFModEventGoTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        MakeFile("Sound/Test.fev", c_szAmbientProject);
        m_pTarget = new xCAmbientTestTargetGo("hero");
        m_pLevel->AddGameObject(*m_pTarget);
    }
    // Teardown runs from the user to the used: stop the game, take the level out of the scene,
    // destroy the scene, then the level, and the base fixture last. Tests that never call Start
    // have no scene, hence the null check.
    void TearDown() override
    {
        if (m_pScene)
        {
            if (m_pScene->IsStarted())
                m_pScene->GameStop();
            m_pScene->RemoveLevel(*m_pLevel);
        }
        m_pScene.reset();
        m_pLevel.reset();
        xCAudioEventTest::TearDown();
    }
    // Builds an object aimed at the "hero" target from SetUp and hands it to the level. The
    // returned reference lets a test change more fields before Start, which matters for options
    // read at the start, such as m_bActiveOnStart.
    xCKmAmbientFModEventGo& Place(char const* event, xCVec3 const& position, bool stopWhenLeaving = false)
    {
        auto* const pGo = new xCKmAmbientFModEventGo;
        pGo->SetInitialPos(position);
        pGo->SetTargetPtrName("hero"_xs);
        pGo->m_bStopEventWhenTargetLeaves = stopWhenLeaving;
        pGo->m_oEvent.SetProjectRefAndEventName(ProjectRef(), xCTStr<char>(event));
        m_pLevel->AddGameObject(*pGo);
        return *pGo;
    }
    // Kept apart from SetUp so that a test can place and configure its objects before the game
    // starts.
    void Start()
    {
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    // The target at x, one update of each object given.
    void MoveAndUpdate(xCVec3 const& position, std::initializer_list<xCKmAmbientFModEventGo*> objects)
    {
        m_pTarget->SetPos(position);
        xSTime oTime{};
        oTime.Increment(0.1f);
        // The objects are updated by hand in the order given, which decides who starts or stops an
        // event first when volumes overlap.
        for (xCKmAmbientFModEventGo* pGo : objects)
            pGo->GameUpdate(oTime);
    }
    // Returns the playing instance or null when none is current. Comparing the pointers of two
    // calls tells an event that went on from one that was started anew.
    FMOD::Event* Current() const
    {
        xCFModEvent2dInstance const* const pInstance = m_pScene->GetCurrentAmbientInstance();
        return pInstance ? pInstance->GetFModDescFromInstance() : nullptr;
    }

    // Declared before the scene, so that members destroyed in reverse order also let the scene go
    // first.
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    std::unique_ptr<xCKmGameScene> m_pScene;
    // A plain pointer for moving the target; the fixture never deletes it, since the object was
    // added to the level.
    xCAmbientTestTargetGo* m_pTarget = nullptr;
};

// At x = 50 the target is outside all the volumes that the tests using this point place, the
// farthest of which reaches x = 4.
xCVec3 const c_v3Far(50.0f, 0.0f, 0.0f);
} // namespace

// Inside from the first update: started once; out and in again starts it
// again only once stopped, unless the restart option is set.
TEST_F(xCKmAmbientFModEventGoTest, ATargetInsideFromTheStartStartsTheEventOnce)
{
    xCKmAmbientFModEventGo& rRain = Place("Km/Rain", xCVec3::Null);
    Start();
    EXPECT_TRUE(rRain.IsActive());
    MoveAndUpdate(xCVec3::Null, {&rRain});
    FMOD::Event* const pFirst = Current();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &rRain.m_oEvent);
    // Three more updates: staying inside, leaving, and entering again. With the stop option off
    // the event is still the current one on the way back in, so neither staying nor re-entering
    // may create a second instance.
    MoveAndUpdate(xCVec3::Null, {&rRain});
    MoveAndUpdate(c_v3Far, {&rRain});
    MoveAndUpdate(xCVec3::Null, {&rRain});
    EXPECT_EQ(Current(), pFirst);
    EXPECT_EQ(m_pScene->GetAmbientInstanceCount(), 1u) << "still the current event: not started again";
    EXPECT_EQ(Info(pFirst).m_iState, 1) << "the stop option is off: it keeps playing";

    // With this option the same way out and in replaces the instance even though its event is
    // already current.
    rRain.m_oEvent.m_bStartEventEvenIfAlreadyPlaying = true;
    MoveAndUpdate(c_v3Far, {&rRain});
    MoveAndUpdate(xCVec3::Null, {&rRain});
    EXPECT_NE(Current(), pFirst);
    EXPECT_EQ(Info(pFirst).m_iState, 2) << "the old instance fades";
}

TEST_F(xCKmAmbientFModEventGoTest, LeavingStopsTheEventOnlyWithTheOptionAndImmediatelyOnlyWhenAsked)
{
    struct xSCase
    {
        bool m_bStop, m_bImmediate;
        int m_iStateAfter; // 1 playing, 2 fading, 0 gone after the step
    };
    // The rows are no stop, a fading stop and an immediate stop. The immediate flag has no row
    // without the stop option.
    xSCase const aCases[] = {{false, false, 1}, {true, false, 2}, {true, true, 0}};
    std::vector<xCKmAmbientFModEventGo*> vObjects;
    for (unsigned u = 0; u < 3; ++u)
    {
        // The objects stand 100 apart, at x = 0, 100 and 200, so a target in one volume is far
        // from the others, also after the move of 50 that leaves it.
        vObjects.push_back(&Place("Km/Rain", xCVec3(100.0f * float(u), 0.0f, 0.0f), aCases[u].m_bStop));
        vObjects.back()->m_oEvent.m_bImmediateStop = aCases[u].m_bImmediate;
    }
    Start();
    for (unsigned u = 0; u < 3; ++u)
    {
        xSCase const& c = aCases[u];
        SCOPED_TRACE(testing::Message() << c.m_bStop << c.m_bImmediate);
        // The first row leaves its event playing. It is ended here at once, so that Current()
        // below can only be the instance started by this row's object.
        if (xCFModEvent* const pPrevious = m_pScene->GetCurrentAmbientEvent())
            m_pScene->StopAmbientEvent(*pPrevious, true);
        MoveAndUpdate(xCVec3(100.0f * float(u), 0.0f, 0.0f), {vObjects[u]});
        FMOD::Event* const pRain = Current();
        ASSERT_NE(pRain, nullptr);
        MoveAndUpdate(xCVec3(100.0f * float(u) + 50.0f, 0.0f, 0.0f), {vObjects[u]});
        // The state is read after a step of the sound system, because the table gives the states
        // as they are once a stop has been processed.
        Step();
        int const iState = Info(pRain).m_iState;
        // State 3 is also a finished event, so it is folded into the table's 0.
        EXPECT_EQ(iState == 3 ? 0 : iState, c.m_iStateAfter);
        // The scene forgets a stopped event straight away, even while its instance is still
        // fading.
        EXPECT_EQ(m_pScene->GetCurrentAmbientEvent() != nullptr, !c.m_bStop);
    }
}

// Two overlapping objects: entering the second replaces the first's event;
// leaving the first (its option set) while the second's plays stops nothing.
TEST_F(xCKmAmbientFModEventGoTest, OverlappingObjectsReplaceEachOtherAndStopOnlyTheirOwnEvent)
{
    xCKmAmbientFModEventGo& rRain = Place("Km/Rain", xCVec3::Null, true);
    xCKmAmbientFModEventGo& rWind = Place("Km/Wind", xCVec3(1.5f, 0.0f, 0.0f), true);
    Start();
    // Along X the rain covers [-1, 1] and the wind [0.5, 2.5]. At -0.5 the target is in the rain
    // only.
    MoveAndUpdate(xCVec3(-0.5f, 0.0f, 0.0f), {&rRain, &rWind});
    FMOD::Event* const pRain = Current();
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &rRain.m_oEvent);
    // At 0.75 it is in both. The wind is newly entered and takes over, while the rain was entered
    // before and does not start again.
    MoveAndUpdate(xCVec3(0.75f, 0.0f, 0.0f), {&rRain, &rWind});
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &rWind.m_oEvent);
    EXPECT_EQ(Info(pRain).m_iState, 2);
    FMOD::Event* const pWind = Current();
    // At 2.0 it has left the rain, whose stop request must not reach the wind's event.
    MoveAndUpdate(xCVec3(2.0f, 0.0f, 0.0f), {&rRain, &rWind});
    EXPECT_TRUE(rWind.IsTargetInside());
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &rWind.m_oEvent) << "the rain was not current";
    EXPECT_EQ(Info(pWind).m_iState, 1);
    MoveAndUpdate(c_v3Far, {&rRain, &rWind});
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), nullptr);
    EXPECT_EQ(Info(pWind).m_iState, 2);
}

TEST_F(xCKmAmbientFModEventGoTest, AnInactiveStateLoadedAndActivatedRestartsForATargetAlreadyInside)
{
    xCKmAmbientFModEventGo& rRain = Place("Km/Rain", xCVec3::Null);
    // Set before Start, because the activity is taken from this flag when the game starts.
    rRain.m_bActiveOnStart = false;
    Start();
    EXPECT_FALSE(rRain.IsActive());
    MoveAndUpdate(xCVec3::Null, {&rRain});
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), nullptr) << "inactive on start";
    rRain.Sc_SetActive(true);
    // The target has not moved since the inactive update, so the start must come from the
    // activation and not from crossing the border.
    MoveAndUpdate(xCVec3::Null, {&rRain});
    ASSERT_EQ(m_pScene->GetCurrentAmbientEvent(), &rRain.m_oEvent);

    rRain.Sc_Deactivate();
    // The state object is created through the type the object itself reports, so it fits
    // SaveGoState and LoadGoState.
    xIGoState* const pState = static_cast<xIGoState*>(rRain.GetGoStateType()->CreateObject());
    ASSERT_NE(pState, nullptr);
    rRain.SaveGoState(*pState);
    xSTestRoundTrip const oTrip = xTestRoundTrip(*pState);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    auto* const pLoaded = static_cast<xCKmAmbientFModEventGoState*>(oTrip.m_pFromBinary);
    EXPECT_FALSE(pLoaded->m_bActive);
    // Deactivating is not relied on to end the event. It is stopped by hand so that the null
    // checks below start from silence.
    m_pScene->StopAmbientEvent(rRain.m_oEvent, true);

    // Activated first, so that the inactive result after loading must come from the loaded state.
    rRain.Sc_Activate();
    rRain.LoadGoState(*pLoaded);
    EXPECT_FALSE(rRain.IsActive());
    EXPECT_FALSE(rRain.IsTargetInside());
    MoveAndUpdate(xCVec3::Null, {&rRain});
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), nullptr);
    // The target is still at the origin. Had the load kept the old inside flag, this activation
    // would see no entry and start nothing.
    rRain.Sc_Activate();
    MoveAndUpdate(xCVec3::Null, {&rRain});
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), &rRain.m_oEvent) << "the inside flag was forgotten";
    xTestDestroyObjects({pState, oTrip.m_pFromText, oTrip.m_pFromBinary});
}

// The default box is (1, 0.5, 1) in the object's frame: turned a quarter about
// Z, its local X axis (half extent 1) lies where the world's Y was (0.5).
TEST_F(xCKmAmbientFModEventGoTest, TheVolumeTurnsWithTheObject)
{
    float const fHalf = std::sqrt(0.5f);
    // A turn by 90 degrees has sin and cos of 45 degrees, both sqrt(0.5), in its Z and W parts.
    xCQuaternion const qQuarter(0.0f, 0.0f, fHalf, fHalf);
    xCVec3 const v3Origin(3.0f, 1.0f, -2.0f);
    xCKmAmbientFModEventGo& rRain = Place("Km/Rain", v3Origin);
    rRain.SetInitialRot(qQuarter);
    Start();
    xCVec3 const v3LocalX = qQuarter.TransformVector(xCVec3::UnitX);
    // The absolute value leaves the direction of the turn open; the volume is symmetric, so either
    // sign will do.
    ASSERT_NEAR(std::fabs(v3LocalX.m_fY), 1.0f, 1e-5) << "the local X axis lies on the world's Y";
    struct xSCase
    {
        float m_fDistance;
        bool m_bInside;
    };
    // The distances lie on both sides of the half extent 1. An unturned box would reach only 0.5
    // along the world's Y and would miss the target at 0.9.
    for (xSCase const c : {xSCase{0.9f, true}, xSCase{1.1f, false}, xSCase{-0.9f, true}, xSCase{-1.1f, false}})
    {
        // Leaving first makes each case a fresh entry instead of one that depends on the case
        // before.
        MoveAndUpdate(c_v3Far, {&rRain});
        MoveAndUpdate(v3Origin + v3LocalX * c.m_fDistance, {&rRain});
        EXPECT_EQ(rRain.IsTargetInside(), c.m_bInside) << c.m_fDistance;
    }
    xCOBox3 oBox;
    rRain.GetWorldOBox(oBox);
    xCBox3 oWorld;
    oBox.ComputeWorldBox(oWorld);
    // GetExtent gives full sizes: 2 * 1 along Y and 2 * 0.5 along X, swapped by the turn.
    EXPECT_NEAR(oWorld.GetExtent().m_fY, 2.0f, 1e-4);
    EXPECT_NEAR(oWorld.GetExtent().m_fX, 1.0f, 1e-4);
}

TEST_F(xCKmAmbientFModEventGoTest, WithoutATargetOrASceneNothingPlays)
{
    xCKmAmbientFModEventGo& rNone = Place("Km/Rain", xCVec3::Null);
    // No object bears this name, so the target stays unresolved and the update must pass over it.
    rNone.SetTargetPtrName("nobody"_xs);
    Start();
    MoveAndUpdate(xCVec3::Null, {&rNone});
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), nullptr);
    // This object belongs to no level and no scene, so its update has neither a target to find nor
    // a scene to play in.
    xCKmAmbientFModEventGo oLoose;
    oLoose.SetTargetPtrName("hero"_xs);
    xSTime oTime{};
    oLoose.GameUpdate(oTime);
    EXPECT_EQ(m_pScene->GetCurrentAmbientEvent(), nullptr);
}

TEST_F(xCKmAmbientFModEventGoTest, TheStoredFormKeepsTheRestartOptionButNotTheImmediateStop)
{
    xCKmAmbientFModEventGo oGo;
    EXPECT_EQ(oGo.m_oExtent.GetBoxHalfExtent(), xCVec3(1.0f, 0.5f, 1.0f));
    oGo.m_bActiveOnStart = false;
    oGo.m_bStopEventWhenTargetLeaves = true;
    oGo.SetTargetPtrName("hero"_xs);
    oGo.m_oEvent.SetProjectRefAndEventName(ProjectRef(), "Km/Wind"_xs);
    oGo.m_oEvent.m_bStartEventEvenIfAlreadyPlaying = true;
    oGo.m_oEvent.m_bImmediateStop = true;
    // Scaling changes the extent itself: the default (1, 0.5, 1) becomes (2, 1, 2), which is the
    // size both copies must show.
    oGo.Scale(xCVec3(2.0f, 2.0f, 2.0f));
    xSTestRoundTrip const oTrip = xTestRoundTrip(oGo);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto* const pGo = static_cast<xCKmAmbientFModEventGo*>(pCopy);
        EXPECT_FALSE(pGo->m_bActiveOnStart);
        EXPECT_TRUE(pGo->m_bStopEventWhenTargetLeaves);
        EXPECT_STREQ(pGo->m_pTarget.GetTargetName().Sz(), "hero");
        EXPECT_STREQ(pGo->m_oEvent.GetEventName().Sz(), "Km/Wind");
        EXPECT_TRUE(pGo->m_oEvent.m_bStartEventEvenIfAlreadyPlaying);
        // The flag was set to true before saving, so false shows that it is not part of the stored
        // form.
        EXPECT_FALSE(pGo->m_oEvent.m_bImmediateStop);
        EXPECT_EQ(pGo->m_oExtent.GetBoxHalfExtent(), xCVec3(2.0f, 1.0f, 2.0f));
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

// While the game runs the volume shows the state: grey inactive, green
// active, yellow with the target inside; edited, the icon and the plain style.
TEST_F(xCKmAmbientFModEventGoTest, TheDebugDrawingShowsTheStateWhileTheGameRuns)
{
    xCKmAmbientFModEventGo& rRain = Place("Km/Rain", xCVec3(1.0f, 2.0f, 3.0f));
    Start();
    xRenderTest::xCRecordingImRenderer oRenderer;
    // Draws the object afresh and returns the colour of the last box. Without a box it returns -1
    // in each channel, which matches no expected colour, so a missing box fails the comparison
    // instead of reading an empty list.
    auto const Colour = [&](bool runTime) {
        oRenderer.Clear();
        xCDebugDrawInfo oInfo;
        oInfo.m_bRunTimeState = runTime;
        // A colour unlike the three state colours, so a box drawn in the plain style cannot be
        // taken for one that shows a state.
        oInfo.m_oDrawOpt = xCImDrawOpt(xCColor(0.1f, 0.2f, 0.3f, 1.0f));
        rRain.DebugDraw(oRenderer, oInfo);
        std::vector<xRenderTest::xSDrawCall> const aBoxes = oRenderer.GetPrimitives("DrawOBox");
        return aBoxes.empty() ? xCColor(-1.0f, -1.0f, -1.0f, -1.0f) : aBoxes.back().m_oColor;
    };
    EXPECT_EQ(Colour(true), xCColor(0.0f, 1.0f, 0.0f, 1.0f)) << "active";
    MoveAndUpdate(xCVec3(1.0f, 2.0f, 3.0f), {&rRain});
    EXPECT_EQ(Colour(true), xCColor(1.0f, 1.0f, 0.0f, 1.0f)) << "target inside";
    // The target was inside at the last update, so grey here also shows that inactivity takes
    // precedence over yellow.
    rRain.Sc_Deactivate();
    EXPECT_EQ(Colour(true), xCColor(0.5f, 0.5f, 0.5f, 1.0f)) << "inactive";
    EXPECT_EQ(Colour(false), xCColor(0.1f, 0.2f, 0.3f, 1.0f)) << "edited: the drawing's style";
    // The recorder was cleared at the start of the last call, so the icon found here comes from
    // the edited drawing.
    EXPECT_FALSE(oRenderer.GetPrimitives("DrawIconFile").empty());
}
