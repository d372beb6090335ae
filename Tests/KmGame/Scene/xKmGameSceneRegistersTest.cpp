// The game scene's registers and questions, on fakes of the objects that
// register: the hero, dark and light zones, ground zones and the rest; and
// the state-object base the scene and the hero derive from.
#include "Common/Input/xInputModule.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Input/xInputKeyAction.h"
#include "Game/App/xKmGame.h"
#include "Game/Journal/xKmHintGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmInputs.h"
#include "Game/Settings/xKmSku.h"
#include "Game/Scene/xKmStateObject.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xLogCapture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Fixture that adds a new scene to the route test's surroundings. The scene is created after the
// base is set up and destroyed before the base is torn down.
class xCKmGameSceneRegistersTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
    }
    void TearDown() override
    {
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    // Collects the addresses in the order ForEach meets them, so that a test can compare both
    // content and order with one vector.
    template <class T>
    static std::vector<T const*> Walk(xCTKmSceneList<T> const& list)
    {
        std::vector<T const*> vOut;
        list.ForEach([&vOut](T const& element) { vOut.push_back(&element); });
        return vOut;
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
};
} // namespace

TEST_F(xCKmGameSceneRegistersTest, TheLatestRegisteredIsMetFirstAndLeavingKeepsTheOrder)
{
    xCFakeGhost oA, oB, oC;
    for (xCFakeGhost* pGhost : {&oA, &oB, &oC})
        m_pScene->RegisterGhost(*pGhost);
    // Each registration goes to the front, so the list reads C, B, A, and GetLast is the one
    // registered earliest.
    EXPECT_EQ(Walk(m_pScene->GetGhosts()), (std::vector<xIKmSceneGhost const*>{&oC, &oB, &oA}));
    m_pScene->UnregisterGhost(oB);
    EXPECT_EQ(Walk(m_pScene->GetGhosts()), (std::vector<xIKmSceneGhost const*>{&oC, &oA}));
    EXPECT_EQ(m_pScene->GetGhosts().GetLast(), &oA);
    // Leaving twice, or registering again, keeps one entry.
    m_pScene->UnregisterGhost(oB);
    m_pScene->RegisterGhost(oA);
    // Registering A again moved it to the front: C, A became A, C without a second entry for A.
    EXPECT_EQ(Walk(m_pScene->GetGhosts()), (std::vector<xIKmSceneGhost const*>{&oA, &oC}));
    EXPECT_EQ(m_pScene->GetGhosts().GetCount(), 2u);
    {
        // An object destroyed while registered takes itself out.
        xCFakeGhost oShort;
        m_pScene->RegisterGhost(oShort);
        EXPECT_EQ(m_pScene->GetGhosts().GetCount(), 3u);
    }
    EXPECT_EQ(Walk(m_pScene->GetGhosts()), (std::vector<xIKmSceneGhost const*>{&oA, &oC}));
}

// Types 0, 1 and 2 each have their own list. Any other type, such as the 7 of oBad, is refused
// with one log line and leaves the zone in no list.
TEST_F(xCKmGameSceneRegistersTest, DarkZonesAreFiledByTypeAndLeaveTheListTheyAreIn)
{
    xCFakeDarkZone oDetect(0), oWarn(1), oDeath(2), oBad(7);
    for (xCFakeDarkZone* pZone : {&oDetect, &oWarn, &oDeath})
        m_pScene->RegisterDarkZone(*pZone);
    {
        // The capture lives only in this block, so the count of one covers this registration
        // alone.
        xCLogCapture oLog;
        m_pScene->RegisterDarkZone(oBad);
        EXPECT_EQ(oLog.GetLines().size(), 1u);
    }
    EXPECT_FALSE(oBad.IsInSceneList());
    for (unsigned uType = 0; uType < 3; ++uType)
        EXPECT_EQ(m_pScene->GetDarkZones(uType).GetCount(), 1u) << uType;
    // The settings changed type while registered: the zone still leaves its own list.
    m_pScene->SetWorstDarkZone(&oWarn);
    // The zone sits in list 1 but now claims type 2. Leaving by the current type would look in the
    // wrong list and keep oWarn in list 1.
    oWarn.m_uType = 2;
    m_pScene->UnregisterDarkZone(oWarn);
    EXPECT_TRUE(m_pScene->GetDarkZones(1).IsEmpty());
    EXPECT_EQ(m_pScene->GetDarkZones(2).GetFirst(), &oDeath);
    // Leaving also clears the worst-zone pointer, which would otherwise still refer to a zone that
    // is no longer registered.
    EXPECT_EQ(m_pScene->GetWorstDarkZone(), nullptr);
}

TEST_F(xCKmGameSceneRegistersTest, TheCurrentGroundZoneLeavingClearsIt)
{
    xCFakeGroundZone oFirst, oSecond;
    m_pScene->RegisterGroundZone(oFirst);
    m_pScene->RegisterGroundZone(oSecond);
    m_pScene->SetCurrentGroundZone(&oFirst);
    // Taking out a zone that is not the current one must leave the current one alone; only oFirst
    // itself leaving clears it.
    m_pScene->UnregisterGroundZone(oSecond);
    EXPECT_EQ(m_pScene->GetCurrentGroundZone(), &oFirst);
    m_pScene->UnregisterGroundZone(oFirst);
    EXPECT_EQ(m_pScene->GetCurrentGroundZone(), nullptr);
    EXPECT_TRUE(m_pScene->GetGroundZones().IsEmpty());
}

TEST_F(xCKmGameSceneRegistersTest, TheFirstInventoryStaysAndTheHeroSetsSanity)
{
    xCFakeInventory oFirst, oSecond;
    m_pScene->SetInventory(&oFirst);
    // Ignored while an inventory is set. It has to be cleared with null before another can take
    // its place, as the lines below do.
    m_pScene->SetInventory(&oSecond);
    EXPECT_EQ(m_pScene->GetInventory(), &oFirst);
    m_pScene->SetInventory(nullptr);
    EXPECT_EQ(m_pScene->GetInventory(), nullptr);
    m_pScene->SetInventory(&oSecond);
    EXPECT_EQ(m_pScene->GetInventory(), &oSecond);

    // Without a hero both sanity and its maximum read -1, which cannot be confused with a hero
    // whose sanity is 0.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), -1.0f);
    xCFakeHero oHero;
    m_pScene->SetHero(&oHero);
    EXPECT_FLOAT_EQ(m_pScene->GetMaxSanity(), 10.0f);
    m_pScene->KillHero();
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 0.0f);
    // The same hero again starts over at its maximum.
    m_pScene->SetHero(&oHero);
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 10.0f);
    m_pScene->SetHero(nullptr);
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), -1.0f);
    EXPECT_FLOAT_EQ(m_pScene->GetMaxSanity(), -1.0f);
    // Every feedback reads the one ratio, calm without a game running.
    EXPECT_FLOAT_EQ(m_pScene->GetPadFeedbackSanityRatio(), 1.0f);
    // With no hero the sanity is -1, yet the ratio reads 1 and not a negative number.
    EXPECT_FLOAT_EQ(m_pScene->GetHandLightFeedbackSanityRatio(), 1.0f);
}

TEST_F(xCKmGameSceneRegistersTest, TheHerosLocksDecideWhetherGhostsRun)
{
    // One lock on the hero and the two answers expected, for GetGhostUpdateEnabled(true) and
    // (false). Only the details camera makes the two differ.
    struct xSCase
    {
        char const* m_szWhat;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*m_pfSet)(xCFakeHero&);
        bool m_bWithDetails;
        bool m_bWithoutDetails;
    } const aCases[] = {
        {"free", [](xCFakeHero&) {}, true, true},
        {"journal", [](xCFakeHero& h) { h.m_iJournal = 1; }, false, false},
        {"text panel", [](xCFakeHero& h) { h.m_iTextPanel = 2; }, false, false},
        {"mash", [](xCFakeHero& h) { h.m_iMash = 1; }, false, false},
        {"details camera", [](xCFakeHero& h) { h.m_iDetails = 1; }, true, false},
        {"dead, cinematic playing", [](xCFakeHero& h) { h.m_bDead = true; }, true, true},
        {"dead, cinematic ended", [](xCFakeHero& h) { h.m_bDead = h.m_bDeathEnded = true; }, false, false},
    };
    // No hero is set yet, and without one nothing holds the ghosts back.
    EXPECT_TRUE(m_pScene->GetGhostUpdateEnabled(false));
    for (xSCase const& rCase : aCases)
    {
        // A new hero for each row, so that a lock set by one case cannot reach the next.
        xCFakeHero oHero;
        rCase.m_pfSet(oHero);
        m_pScene->SetHero(&oHero);
        EXPECT_EQ(m_pScene->GetGhostUpdateEnabled(true), rCase.m_bWithDetails) << rCase.m_szWhat;
        EXPECT_EQ(m_pScene->GetGhostUpdateEnabled(false), rCase.m_bWithoutDetails) << rCase.m_szWhat;
        // oHero ends with this pass of the loop, so the scene must let go of it first.
        m_pScene->SetHero(nullptr);
    }
    xCFakeHero oHero;
    m_pScene->SetHero(&oHero);
    EXPECT_FALSE(m_pScene->GetSanityFrozen());
    EXPECT_TRUE(m_pScene->GetAllowOpenJournal());
    oHero.m_bCanUseInputs = false;
    EXPECT_TRUE(m_pScene->GetSanityFrozen());
    EXPECT_FALSE(m_pScene->GetAllowOpenJournal());
    // The details camera allows the journal even though the hero still cannot use its inputs.
    oHero.m_iDetails = 1;
    EXPECT_TRUE(m_pScene->GetAllowOpenJournal());
    m_pScene->InstantGameOver();
    EXPECT_EQ(oHero.m_uGameOvers, 1u);
    m_pScene->SetHero(nullptr);
}

TEST_F(xCKmGameSceneRegistersTest, LightZonesAnswerAndRepelInListOrder)
{
    // The zones leave a gap from 2 to 2.5, where the point 2.2 is in neither. Pushing a point out
    // of the left zone by 0.6 gives 2 + 0.6 = 2.6, which lies inside the right zone.
    xCFakeLightZone oLeft(0.0f, 2.0f), oRight(2.5f, 4.0f);
    m_pScene->RegisterLightZone(oLeft);
    m_pScene->RegisterLightZone(oRight);
    EXPECT_TRUE(m_pScene->IsPositionInAnyLightZone(xCVec3(1.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3(2.2f, 0.0f, 0.0f)));
    oLeft.m_bActive = false;
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3(1.0f, 0.0f, 0.0f)));
    oLeft.m_bActive = true;
    // The right zone (registered last) goes first and leaves the point alone;
    // the left one then pushes it to 2.6, which the right zone already passed.
    EXPECT_FLOAT_EQ(m_pScene->RepelPositionFromLightZones(xCVec3(1.0f, 0.0f, 0.0f), 0.6f).m_fX, 2.6f);
    // A zone not repelling at the scene's time moves nothing.
    oLeft.m_fRepelFrom = 100.0f;
    // The left zone is the only one holding x = 1, so with it not repelling yet the point stays
    // where it was.
    EXPECT_FLOAT_EQ(m_pScene->RepelPositionFromLightZones(xCVec3(1.0f, 0.0f, 0.0f), 0.6f).m_fX, 1.0f);
    m_pScene->UnregisterLightZone(oLeft);
    m_pScene->UnregisterLightZone(oRight);
}

namespace
{
// Logs each call as handler letter, event number and argument, so that one vector shows the order
// of calls as well as their values.
class xCStateDriven : public xCTStateObject<xCStateDriven, int, 0>
{
public:
    void StateA(xStateEvent::EType event, int arg) { m_vLog.push_back("A" + std::to_string(int(event)) + ":" + std::to_string(arg)); }
    void StateB(xStateEvent::EType event, int arg) { m_vLog.push_back("B" + std::to_string(int(event)) + ":" + std::to_string(arg)); }
    std::vector<std::string> m_vLog;
};
} // namespace

TEST(xKmStateObjectTest, HandlersAreToldWhenEnteredUpdatedAndLeft)
{
    xCStateDriven oObject;
    // No state is set yet, so the update reaches no handler.
    oObject.UpdateState(1);
    EXPECT_TRUE(oObject.m_vLog.empty());
    oObject.SetState(&xCStateDriven::StateA, 2);
    oObject.UpdateState(3);
    oObject.SetState(&xCStateDriven::StateB, 4);
    EXPECT_TRUE(oObject.IsInState(&xCStateDriven::StateB));
    oObject.SetState(nullptr, 5);
    // Event 0 is entering, 2 updating and 1 leaving. On the change from A to B the old handler is
    // told first, and both get the argument 4 of that SetState. Setting null only leaves B, with
    // 5.
    EXPECT_EQ(oObject.m_vLog, (std::vector<std::string>{"A0:2", "A2:3", "A1:4", "B0:4", "B1:5"}));
    EXPECT_EQ(oObject.GetState(), nullptr);
}

namespace
{
// A started-free scene with a hero at x = 5 and the frame's time.
class xCKmSanityTest : public xCKmGameSceneRegistersTest
{
protected:
    void SetUp() override
    {
        xCKmGameSceneRegistersTest::SetUp();
        // The edition is a global, so it is kept here and put back in TearDown.
        m_sSku = g_sKmSku;
        // A fixed edition, because whether sanity drives the pad depends on it.
        g_sKmSku = "Steam"_xs;
        m_oHero.m_vPosition = xCVec3(5.0f, 0.0f, 0.0f);
        m_pScene->SetHero(&m_oHero);
        m_pScene->ResetSanityFeedback();
    }
    void TearDown() override
    {
        m_pScene->SetHero(nullptr);
        // The pad's state is shared by all tests; without this, vibration from one would carry
        // over into the next.
        xCInputModule::GrabFirstPadState().SetVibration(0.0f);
        g_sKmSku = m_sSku;
        xCKmGameSceneRegistersTest::TearDown();
    }
    // Moves the time on by dt and updates the scene once. Sanity changes by flow times dt, so a
    // flow of -4 over the default 0.5 s takes 2.
    void Frame(float dt = 0.5f)
    {
        m_oTime.Increment(dt);
        m_pScene->GameUpdate(m_oTime);
    }

    xCTString<char> m_sSku;
    xCFakeHero m_oHero;
    xSTime m_oTime;
};
} // namespace

TEST_F(xCKmSanityTest, TheWorstZoneDrainsMostAndEveryHoldingZoneLimits)
{
    // Two zones that both hold the hero and the result expected from the pair. m_fLimit is the
    // smaller of the two limits, whichever zone is the worst.
    struct xSCase
    {
        char const* m_szWhat;
        unsigned m_uTypeA;
        float m_fFlowA, m_fLimitA;
        unsigned m_uTypeB;
        float m_fFlowB, m_fLimitB;
        int m_iWorst; // 0 A, 1 B, -1 none
        float m_fLimit;
    } const aCases[] = {
        {"-2 (limit 0.5) and -5 (limit 0.8)", 0, -2.0f, 0.5f, 0, -5.0f, 0.8f, 1, 0.5f},
        {"-2 (limit 0.8) and -5 (limit 0.5)", 0, -2.0f, 0.8f, 0, -5.0f, 0.5f, 1, 0.5f},
        {"Death and Warn of equal flow", 1, -3.0f, 1.0f, 2, -3.0f, 1.0f, 1, 1.0f},
        {"Warn and Death of equal flow", 2, -3.0f, 1.0f, 1, -3.0f, 1.0f, 0, 1.0f},
        {"flows 0 and +1 are never worst", 0, 0.0f, 0.7f, 1, 1.0f, 0.9f, -1, 0.7f},
        {"a flow that is no number", 0, std::nanf(""), 0.6f, 0, -1.0f, 1.0f, 1, 0.6f},
    };
    // B is registered last and so is met first. The two rows of equal flow expect type 2 to win as
    // B and then as A, which shows that the type decides and not the order. The rows without a
    // worst zone, or with a flow that is no number, still expect the lowest limit.
    for (xSCase const& rCase : aCases)
    {
        xCFakeDarkZone oA(rCase.m_uTypeA, rCase.m_fFlowA, rCase.m_fLimitA);
        xCFakeDarkZone oB(rCase.m_uTypeB, rCase.m_fFlowB, rCase.m_fLimitB);
        // Only B blows, yet the flag is expected in every row, even where A is the worst zone or
        // none is.
        oB.m_bBlows = true;
        m_pScene->RegisterDarkZone(oA);
        m_pScene->RegisterDarkZone(oB);
        bool bBlows = false;
        float fLimit = 0.0f;
        xIKmSceneDarkZone const* const pWorst = m_pScene->_ComputeWorstDarkZone(xCVec3(5.0f, 0.0f, 0.0f), &bBlows, &fLimit);
        xIKmSceneDarkZone const* const pExpected = rCase.m_iWorst == 0 ? &oA : rCase.m_iWorst == 1 ? &oB : nullptr;
        EXPECT_EQ(pWorst, pExpected) << rCase.m_szWhat;
        EXPECT_FLOAT_EQ(fLimit, rCase.m_fLimit) << rCase.m_szWhat;
        EXPECT_TRUE(bBlows) << rCase.m_szWhat;
        m_pScene->UnregisterDarkZone(oA);
        m_pScene->UnregisterDarkZone(oB);
    }
    // Outside every zone: none, no flag, no limit.
    xCFakeDarkZone oFar(0, -1.0f, 0.1f, 20.0f, 30.0f);
    m_pScene->RegisterDarkZone(oFar);
    // Both results start at values the call must overwrite, so a call that wrote nothing would
    // fail the checks below.
    bool bBlows = true;
    float fLimit = 0.0f;
    EXPECT_EQ(m_pScene->_ComputeWorstDarkZone(xCVec3(5.0f, 0.0f, 0.0f), &bBlows, &fLimit), nullptr);
    EXPECT_FALSE(bBlows);
    EXPECT_FLOAT_EQ(fLimit, 1.0f);
    m_pScene->UnregisterDarkZone(oFar);
}

TEST_F(xCKmSanityTest, SanityIntegratesClampsAndFreezes)
{
    xCFakeDarkZone oDark(0, -4.0f);
    m_pScene->RegisterDarkZone(oDark);
    Frame(0.5f);
    // 10 - 4 * 0.5 = 8.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 8.0f);
    EXPECT_FLOAT_EQ(m_pScene->GetLastSanityFlow(), -4.0f);
    EXPECT_EQ(m_pScene->GetWorstDarkZone(), &oDark);
    // Landing on exactly 0 gives 0, and below stays 0.
    Frame(2.0f);
    // 8 - 4 * 2 = 0 exactly. The next frame would give -4, which is held at 0.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 0.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 0.0f);
    // Without settings the feedback is the target at once.
    EXPECT_FLOAT_EQ(m_pScene->GetPadFeedbackSanityRatio(), 0.0f);
    m_pScene->UnregisterDarkZone(oDark);

    xCFakeLightZone oLight(0.0f, 10.0f);
    oLight.m_fFlow = 5.0f;
    m_pScene->RegisterLightZone(oLight);
    Frame(2.0f);
    // 0 + 5 * 2 = 10, which is the hero's maximum.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 10.0f);
    EXPECT_TRUE(m_pScene->IsHeroInLight());
    // Frozen while the hero cannot use its inputs; the feedback still follows.
    m_pScene->KillHero();
    m_oHero.m_bCanUseInputs = false;
    Frame(1.0f);
    // Unfrozen, the light would have given 5 in this second.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 0.0f);
    // The ratio was 1 after the light, so reading 0 shows that the feedback is updated although
    // sanity is frozen.
    EXPECT_FLOAT_EQ(m_pScene->GetPadFeedbackSanityRatio(), 0.0f);
    m_pScene->UnregisterLightZone(oLight);
}

// A death keeps what took the sanity: the first taker while none is left,
// and nothing once sanity came back; each taking is logged once.
TEST_F(xCKmSanityTest, ADeathKeepsTheFirstTakerOfTheSanity)
{
    xCLogCapture oLog;
    EXPECT_EQ(m_pScene->GetDeathCause(), xSKmDeathCause::eNone);
    xCFakeDarkZone oDark(0, -4.0f);
    m_pScene->RegisterDarkZone(oDark);
    Frame(1.0f);
    // 10 - 4 = 6 is left, and a loss that does not empty the sanity is no cause of death.
    EXPECT_EQ(m_pScene->GetDeathCause(), xSKmDeathCause::eNone);
    Frame(2.0f);
    // 6 - 8 is held at 0, so this frame took the last of it and darkness is recorded.
    EXPECT_EQ(m_pScene->GetDeathCause(), xSKmDeathCause::eDarkness);
    // A strike on a hero already without sanity takes nothing more.
    m_pScene->KillHero(xSKmDeathCause::eGhostStrike, "Ghost");
    EXPECT_EQ(m_pScene->GetDeathCause(), xSKmDeathCause::eDarkness);
    EXPECT_TRUE(m_pScene->GetDeathCauseBy().IsEmpty());
    m_pScene->UnregisterDarkZone(oDark);

    m_pScene->SetSanity(5.0f);
    // Any sanity above 0 clears the recorded cause, so the next taker starts with a clean record.
    EXPECT_EQ(m_pScene->GetDeathCause(), xSKmDeathCause::eNone);
    m_pScene->KillHero(xSKmDeathCause::eHands, "Hands");
    // Sanity is already 0 after the hands, so this call takes nothing and must not replace their
    // cause.
    m_pScene->SetSanity(0.0f);
    EXPECT_EQ(m_pScene->GetDeathCause(), xSKmDeathCause::eHands);
    EXPECT_STREQ(m_pScene->GetDeathCauseBy().Sz(), "Hands");

    m_pScene->SetSanity(5.0f);
    m_pScene->ForceSanityRatio(0.0f);
    EXPECT_EQ(m_pScene->GetDeathCause(), xSKmDeathCause::eLevelCall);
    EXPECT_TRUE(m_pScene->GetDeathCauseBy().IsEmpty());

    // Keeps only the lines about taken sanity, each cut from "taken by" on, so the check does not
    // depend on the text in front.
    std::vector<std::string> vTaken;
    for (std::string const& rLine : oLog.GetTexts())
        if (rLine.find("sanity was taken") != std::string::npos)
            vTaken.push_back(rLine.substr(rLine.find("taken by ")));
    // Three entries for five attempts: the ghost's strike and SetSanity(0) both met a hero with
    // nothing left and logged nothing.
    EXPECT_EQ(vTaken, (std::vector<std::string>{"taken by darkness", "taken by hands (Hands)", "taken by level call"}));
}

// Whether ghosts count is decided by the light of the frame before, so each change of light
// reaches the ratio limit one frame late.
TEST_F(xCKmSanityTest, GhostsCountOnlyOneFrameAfterTheLightIsLeft)
{
    xCFakeGhost oGhost(7.0f); // ratio 0.2 at the hero
    m_pScene->RegisterGhost(oGhost);
    xCFakeLightZone oLight(0.0f, 10.0f);
    m_pScene->RegisterLightZone(oLight);
    // The first frame in light still counts the ghost (not in light last frame).
    Frame();
    EXPECT_FLOAT_EQ(m_pScene->GetRatioLimit(), 0.2f);
    Frame();
    // The previous frame was in light, so the ghost no longer limits the ratio and the limit is
    // back at 1.
    EXPECT_FLOAT_EQ(m_pScene->GetRatioLimit(), 1.0f);
    // A sum of exactly 0 is no light: the next frame counts the ghost again.
    oLight.m_fFlow = 0.0f;
    Frame();
    EXPECT_FALSE(m_pScene->IsHeroInLight());
    // The hero is out of the light already, but the frame before was still lit, so the ghost's 0.2
    // returns only with the next frame.
    EXPECT_FLOAT_EQ(m_pScene->GetRatioLimit(), 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(m_pScene->GetRatioLimit(), 0.2f);
    m_pScene->UnregisterLightZone(oLight);
    m_pScene->UnregisterGhost(oGhost);
}

TEST_F(xCKmSanityTest, FeedbackFollowsAtTheSettingsRatesAndDrivesThePad)
{
    xCFakeSettings oSettings;
    m_pScene->RegisterGameSettings(oSettings);
    // A flow of -20 over half a second takes all 10 at once, which leaves the feedback well behind
    // the real ratio.
    xCFakeDarkZone oDark(0, -20.0f, 1.0f);
    m_pScene->RegisterDarkZone(oDark);
    // Sanity 0 at once; the ratio falls at 1 per second over half a second.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 0.0f);
    EXPECT_FLOAT_EQ(m_pScene->GetPadFeedbackSanityRatio(), 0.5f);
    // The pad gets 1 minus the feedback ratio, here 1 - 0.5.
    EXPECT_FLOAT_EQ(xCInputModule::GetFirstPadState().m_aVibrations[0].GetValue(), 0.5f);
    // A journal lock silences the pad.
    m_oHero.m_iJournal = 1;
    Frame(0.25f);
    EXPECT_FLOAT_EQ(m_pScene->GetPadFeedbackSanityRatio(), 0.25f);
    // The feedback has gone on to 0.25, so without the lock the pad would be at 0.75.
    EXPECT_FLOAT_EQ(xCInputModule::GetFirstPadState().m_aVibrations[0].GetValue(), 0.0f);
    // Unlocked again, so that the silence checked next can come only from the edition.
    m_oHero.m_iJournal = 0;
    // Touch editions never drive the pad from sanity.
    g_sKmSku = "Android"_xs;
    Frame(0.25f);
    EXPECT_FLOAT_EQ(m_pScene->GetSanityPadMagnitude(), 0.0f);
    // A hero without maximum sanity reads calm, never NaN.
    m_pScene->UnregisterDarkZone(oDark);
    m_oHero.m_fMaxSanity = 0.0f;
    // Setting the hero again starts its sanity over at the maximum, which is now 0, so the ratio
    // would be 0 divided by 0.
    m_pScene->SetHero(&m_oHero);
    // At the normal rate the feedback could not climb from 0 to 1 within the half second of the
    // next frame.
    oSettings.m_fUp = 100.0f;
    Frame(0.5f);
    EXPECT_FLOAT_EQ(m_pScene->GetPadFeedbackSanityRatio(), 1.0f);
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmSanityTest, MatchesBurnUnlessAZoneBlowsThemOut)
{
    m_oHero.m_bMatch = true;
    m_oHero.m_fMatchFlow = 2.0f;
    m_pScene->KillHero();
    Frame(1.0f);
    // The match gives 2 per second, and one second from 0 makes 2.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 2.0f);
    // A flow of 0 takes no sanity itself, so the result below shows only the effect of blowing.
    xCFakeDarkZone oWind(0, 0.0f);
    oWind.m_bBlows = true;
    m_pScene->RegisterDarkZone(oWind);
    Frame(1.0f);
    EXPECT_EQ(m_oHero.m_uBlown, 1u);
    // Still 2 and not 4: the match is blown out before it can add its flow in that frame.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 2.0f);
    m_pScene->UnregisterDarkZone(oWind);
}

TEST_F(xCKmSanityTest, GroundZonesPausesAndAStashedHero)
{
    // oAway has the highest priority, 9, but does not hold the hero, so it must not win over the
    // two zones of priority 3.
    xCFakeGroundZone oLow(1), oFirst(3), oSecond(3), oAway(9, false);
    for (xCFakeGroundZone* pZone : {&oLow, &oFirst, &oAway, &oSecond})
        m_pScene->RegisterGroundZone(*pZone);
    Frame();
    // Equal priorities: the one registered last.
    EXPECT_EQ(m_pScene->GetCurrentGroundZone(), &oSecond);
    xCFakeDarkZone oDark(0, -2.0f);
    m_pScene->RegisterDarkZone(oDark);
    m_pScene->GamePause(true);
    Frame(1.0f);
    // The dark zone would have taken 2 in this second; a paused game takes nothing.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 10.0f);
    m_pScene->GamePause(false);
    m_oHero.m_iStash = 1;
    Frame(1.0f);
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 10.0f);
    // While stashed the hero has no worst zone at all, although the dark zone is still registered.
    EXPECT_EQ(m_pScene->GetWorstDarkZone(), nullptr);
    m_oHero.m_iStash = 0;
    Frame(1.0f);
    // Out of the stash the same zone drains again: 10 - 2 * 1 = 8.
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 8.0f);
    m_pScene->UnregisterDarkZone(oDark);
    for (xCFakeGroundZone* pZone : {&oLow, &oFirst, &oAway, &oSecond})
        m_pScene->UnregisterGroundZone(*pZone);
}

TEST_F(xCKmGameSceneRegistersTest, OnlyThePostStartCheckAsksForGameSettings)
{
    for (xSGameCheck::EType eKind : {xSGameCheck::ePreStart, xSGameCheck::ePostStart, xSGameCheck::eSaveGame})
    {
        // A new report for each kind, so that entries from one check are not counted for the next.
        xCGameReport oReport;
        m_pScene->GameCheck(eKind, oReport);
        bool const bPostStart = eKind == xSGameCheck::ePostStart;
        // Stops here if the count is wrong, because the lines below read entry 0.
        ASSERT_EQ(oReport.GetEntries().GetCount(), bPostStart ? 1u : 0u) << int(eKind);
        if (bPostStart)
        {
            EXPECT_EQ(oReport.GetEntries()[0]->GetLevel(), xSGameReportLevel::eError);
            EXPECT_STREQ(oReport.GetEntries()[0]->GetText().Sz(), "No KM game setting found in scene");
        }
    }
    xCFakeSettings oSettings;
    m_pScene->RegisterGameSettings(oSettings);
    xCGameReport oReport;
    m_pScene->GameCheck(xSGameCheck::ePostStart, oReport);
    EXPECT_TRUE(oReport.GetEntries().IsEmpty());
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmGameSceneRegistersTest, StartingAppliesTheGamesOptionsAndStoppingStillsThePad)
{
    xCKmGame oGame;
    // The options have to exist before GameStart, which applies them.
    oGame.GrabOptions().CreateDefault();
    m_pScene->_SetGame(oGame);
    // A hint left running by an earlier game is forgotten.
    xCKmHintGo oHint;
    m_pScene->SetRunningHint(&oHint);
    m_pScene->GameStart();
    EXPECT_EQ(m_pScene->GetRunningHint(), nullptr);
    // Starting puts the game's key actions into the input module. That module outlives this scene,
    // so they are removed again at the end.
    EXPECT_TRUE(xKmGetKeyAction(xSKmKeyActions::eAction).IsInModule());
    EXPECT_FLOAT_EQ(m_pScene->GetPadFeedbackSanityRatio(), 1.0f);
    // Some vibration has to be there before the stop, or the 0 checked afterwards would prove
    // nothing.
    xCInputModule::GrabFirstPadState().SetVibration(0.7f);
    xCFakeGroundZone oZone;
    m_pScene->RegisterGroundZone(oZone);
    m_pScene->SetCurrentGroundZone(&oZone);
    m_pScene->GameStop();
    EXPECT_FLOAT_EQ(xCInputModule::GetFirstPadState().m_aVibrations[0].GetValue(), 0.0f);
    // Stopping forgets the current zone, though the zone itself is still registered.
    EXPECT_EQ(m_pScene->GetCurrentGroundZone(), nullptr);
    m_pScene->UnregisterGroundZone(oZone);
    xKmRemoveKeyActionsFromModule();
    // oGame is a local of this test, so the scene lets go of it while it still exists.
    m_pScene->_ClearGame();
}

TEST_F(xCKmSanityTest, SixHundredFramesThroughTheDarkIntoTheLight)
{
    xCFakeSettings oSettings; // rises at 0.5 per second, falls at 1.0
    m_pScene->RegisterGameSettings(oSettings);
    // The dark zone takes 3 per second from x = 0 to 4, and the light below gives 1 per second
    // from 5 to 10.
    xCFakeDarkZone oDark(0, -3.0f, 1.0f, 0.0f, 4.0f);
    xCFakeLightZone oLight(5.0f, 10.0f);
    oLight.m_fFlow = 1.0f;
    xCFakeGhost oGhost(30.0f);
    m_pScene->RegisterDarkZone(oDark);
    m_pScene->RegisterLightZone(oLight);
    m_pScene->RegisterGhost(oGhost);
    // Sanity and its ratio move slower than the feedback may: the feedback is the ratio.
    struct xSCheck
    {
        // Frames have to be listed in rising order, since the loop compares only with the next
        // unused row. The values follow from the flows: 100 frames take 3 * 100 / 60 = 5, 200 take
        // all 10, and the 60 lit frames up to 260 give back 1.
        unsigned m_uFrame;
        float m_fSanity;
        bool m_bWorst;
    } const aChecks[] = {{1, 10.0f - 3.0f / 60.0f, true}, {100, 5.0f, true}, {199, 3.0f / 60.0f, true},
                         {200, 0.0f, true},  {260, 1.0f, false}, {599, 400.0f / 60.0f - 1.0f / 60.0f, false}};
    unsigned uCheck = 0;
    for (unsigned uFrame = 1; uFrame <= 599; ++uFrame)
    {
        // The hero stands in the dark for the first 200 frames and then jumps straight into the
        // light, so no frame is spent between the zones.
        m_oHero.m_vPosition = xCVec3(uFrame <= 200 ? 1.0f : 6.0f, 0.0f, 0.0f);
        Frame(1.0f / 60.0f);
        // The index is tested first, because after the last row uCheck points past the end of the
        // table.
        if (uCheck < sizeof(aChecks) / sizeof(aChecks[0]) && aChecks[uCheck].m_uFrame == uFrame)
        {
            xSCheck const& rCheck = aChecks[uCheck++];
            // The tolerance covers the rounding that builds up over hundreds of additions of a
            // sixtieth.
            EXPECT_NEAR(m_pScene->GetSanity(), rCheck.m_fSanity, 1e-3f) << uFrame;
            // The ratio falls at 3 / 10 = 0.3 and rises at 1 / 10 = 0.1 per second, below the
            // feedback's 1.0 and 0.5, so the two stay equal.
            EXPECT_NEAR(m_pScene->GetPadFeedbackSanityRatio(), rCheck.m_fSanity / 10.0f, 1e-3f) << uFrame;
            EXPECT_EQ(m_pScene->GetWorstDarkZone() != nullptr, rCheck.m_bWorst) << uFrame;
            EXPECT_NEAR(xCInputModule::GetFirstPadState().m_aVibrations[0].GetValue(),
                        1.0f - rCheck.m_fSanity / 10.0f, 1e-3f)
                << uFrame;
        }
    }
    // Proves that every row was reached; a row out of order would otherwise be skipped in silence
    // together with all after it.
    EXPECT_EQ(uCheck, sizeof(aChecks) / sizeof(aChecks[0]));
    m_pScene->UnregisterGhost(oGhost);
    m_pScene->UnregisterLightZone(oLight);
    m_pScene->UnregisterDarkZone(oDark);
    m_pScene->UnregisterGameSettings(oSettings);
}
