// The game scene's registers and questions, on fakes of the objects that
// register: the hero, dark and light zones, ground zones and the rest; and
// the state-object base the scene and the hero derive from.
#include "Game/xKmGameScene.h"
#include "Game/xKmStateObject.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/Support/xLogCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
class xCFakeHero : public xIKmSceneHero
{
public:
    float GetMaxSanity() const override { return m_fMaxSanity; }
    bool CanUseInputs() const override { return m_bCanUseInputs; }
    int GetJournalInputLockCount() const override { return m_iJournal; }
    int GetTextPanelLockCount() const override { return m_iTextPanel; }
    int GetMashLockCount() const override { return m_iMash; }
    int GetDetailsCameraLockCount() const override { return m_iDetails; }
    bool IsDead() const override { return m_bDead; }
    bool IsDeathCinematicEnded() const override { return m_bDeathEnded; }
    void InstantGameOver() override { ++m_uGameOvers; }

    float m_fMaxSanity = 10.0f;
    bool m_bCanUseInputs = true;
    int m_iJournal = 0, m_iTextPanel = 0, m_iMash = 0, m_iDetails = 0;
    bool m_bDead = false, m_bDeathEnded = false;
    unsigned m_uGameOvers = 0;
};

// The type stays writable, so that a test can change it while the zone is registered.
class xCFakeDarkZone : public xIKmSceneDarkZone
{
public:
    explicit xCFakeDarkZone(unsigned type) : m_uType(type) {}
    unsigned GetDangerType() const override { return m_uType; }
    unsigned m_uType;
};

// A light zone over x in [m_fMin, m_fMax] that pushes positions to its right edge plus the margin.
class xCFakeLightZone : public xIKmSceneLightZone
{
public:
    xCFakeLightZone(float minX, float maxX) : m_fMin(minX), m_fMax(maxX) {}
    bool IsActive() const override { return m_bActive; }
    // Looks at x alone, both edges included, and ignores the activity; the scene has to ask
    // IsActive itself.
    bool ContainsPosition(xCVec3 const& position) const override
    {
        return position.m_fX >= m_fMin && position.m_fX <= m_fMax;
    }
    bool GetRepelActive(float time) const override { return m_bActive && time >= m_fRepelFrom; }
    // Doesn't ask whether the zone repels now; that is for the caller to find out through
    // GetRepelActive. With the zone from 0 to 2 and a margin of 0.6, x = 1 becomes 2.6, while x =
    // 2.2 is outside and stays.
    xCVec3 RepelPosition(xCVec3 const& position, float margin) const override
    {
        if (!ContainsPosition(position))
            return position;
        return xCVec3(m_fMax + margin, position.m_fY, position.m_fZ);
    }
    float m_fMin, m_fMax;
    bool m_bActive = true;
    float m_fRepelFrom = 0.0f;
};

// Has no behaviour of its own: for ground zones, ghosts and inventories the tests compare
// addresses only.
class xCFakeGroundZone : public xIKmSceneGroundZone
{
};
class xCFakeGhost : public xIKmSceneGhost
{
};
class xCFakeInventory : public xIKmSceneInventory
{
};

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
        // The scene is made after the base set-up and goes before the base teardown, so it never
        // outlives what the base provides.
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    // Collects addresses in the order of ForEach, so that one comparison checks the members, their
    // order and their number.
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

// Registering puts an object in front: A, B, C is walked as C, B, A. Taking B out leaves C, A.
// Registering A a second time moves it to the front, giving A, C, and doesn't add a second entry.
TEST_F(xCKmGameSceneRegistersTest, TheLatestRegisteredIsMetFirstAndLeavingKeepsTheOrder)
{
    xCFakeGhost oA, oB, oC;
    for (xCFakeGhost* pGhost : {&oA, &oB, &oC})
        m_pScene->RegisterGhost(*pGhost);
    EXPECT_EQ(Walk(m_pScene->GetGhosts()), (std::vector<xIKmSceneGhost const*>{&oC, &oB, &oA}));
    m_pScene->UnregisterGhost(oB);
    EXPECT_EQ(Walk(m_pScene->GetGhosts()), (std::vector<xIKmSceneGhost const*>{&oC, &oA}));
    EXPECT_EQ(m_pScene->GetGhosts().GetLast(), &oA);
    // Leaving twice, or registering again, keeps one entry.
    m_pScene->UnregisterGhost(oB);
    m_pScene->RegisterGhost(oA);
    EXPECT_EQ(Walk(m_pScene->GetGhosts()), (std::vector<xIKmSceneGhost const*>{&oA, &oC}));
    EXPECT_EQ(m_pScene->GetGhosts().GetCount(), 2u);
    {
        // An object destroyed while registered takes itself out.
        xCFakeGhost oShort;
        m_pScene->RegisterGhost(oShort);
        // Three while the short-lived ghost exists; the walk after the block must find A and C
        // alone, although nobody unregistered it.
        EXPECT_EQ(m_pScene->GetGhosts().GetCount(), 3u);
    }
    EXPECT_EQ(Walk(m_pScene->GetGhosts()), (std::vector<xIKmSceneGhost const*>{&oA, &oC}));
}

TEST_F(xCKmGameSceneRegistersTest, DarkZonesAreFiledByTypeAndLeaveTheListTheyAreIn)
{
    xCFakeDarkZone oDetect(0), oWarn(1), oDeath(2), oBad(7);
    for (xCFakeDarkZone* pZone : {&oDetect, &oWarn, &oDeath})
        m_pScene->RegisterDarkZone(*pZone);
    {
        xCLogCapture oLog;
        // There are lists for types 0 to 2 only. Type 7 is refused with one logged line and must
        // not end up in any list.
        m_pScene->RegisterDarkZone(oBad);
        EXPECT_EQ(oLog.GetLines().size(), 1u);
    }
    EXPECT_FALSE(oBad.IsInSceneList());
    for (unsigned uType = 0; uType < 3; ++uType)
        EXPECT_EQ(m_pScene->GetDarkZones(uType).GetCount(), 1u) << uType;
    // The settings changed type while registered: the zone still leaves its own list.
    m_pScene->SetWorstDarkZone(&oWarn);
    // Type 1 when registered, type 2 when it leaves. Looking it up by its present type would
    // search list 2 and leave it behind in list 1.
    oWarn.m_uType = 2;
    m_pScene->UnregisterDarkZone(oWarn);
    EXPECT_TRUE(m_pScene->GetDarkZones(1).IsEmpty());
    EXPECT_EQ(m_pScene->GetDarkZones(2).GetFirst(), &oDeath);
    // The zone was also kept as the worst one; leaving has to clear that pointer, or it would
    // refer to a zone no longer registered.
    EXPECT_EQ(m_pScene->GetWorstDarkZone(), nullptr);
}

TEST_F(xCKmGameSceneRegistersTest, TheCurrentGroundZoneLeavingClearsIt)
{
    xCFakeGroundZone oFirst, oSecond;
    m_pScene->RegisterGroundZone(oFirst);
    m_pScene->RegisterGroundZone(oSecond);
    m_pScene->SetCurrentGroundZone(&oFirst);
    // Another zone leaving must not disturb the current one; only the departure of the current
    // zone itself clears it.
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
    // A second inventory is ignored while one is set. The place has to be emptied with null before
    // another can take it.
    m_pScene->SetInventory(&oSecond);
    EXPECT_EQ(m_pScene->GetInventory(), &oFirst);
    m_pScene->SetInventory(nullptr);
    EXPECT_EQ(m_pScene->GetInventory(), nullptr);
    m_pScene->SetInventory(&oSecond);
    EXPECT_EQ(m_pScene->GetInventory(), &oSecond);

    // Without a hero both sanity and its maximum read -1, which can't be confused with the 0 of a
    // killed hero.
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
    EXPECT_FLOAT_EQ(m_pScene->GetHandLightFeedbackSanityRatio(), 1.0f);
}

TEST_F(xCKmGameSceneRegistersTest, TheHerosLocksDecideWhetherGhostsRun)
{
    struct xSCase
    {
        char const* m_szWhat;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*m_pfSet)(xCFakeHero&);
        // The expected answers when the question is asked with true and with false. They differ
        // only for the details camera, which stops the ghosts when asked with false.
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
    // With no hero set, nothing holds the ghosts back.
    EXPECT_TRUE(m_pScene->GetGhostUpdateEnabled(false));
    for (xSCase const& rCase : aCases)
    {
        // A new hero for each row keeps the locks of one case out of the next. He is a local
        // object, so he is taken out of the scene before he is destroyed.
        xCFakeHero oHero;
        rCase.m_pfSet(oHero);
        m_pScene->SetHero(&oHero);
        EXPECT_EQ(m_pScene->GetGhostUpdateEnabled(true), rCase.m_bWithDetails) << rCase.m_szWhat;
        EXPECT_EQ(m_pScene->GetGhostUpdateEnabled(false), rCase.m_bWithoutDetails) << rCase.m_szWhat;
        m_pScene->SetHero(nullptr);
    }
    xCFakeHero oHero;
    m_pScene->SetHero(&oHero);
    EXPECT_FALSE(m_pScene->GetSanityFrozen());
    EXPECT_TRUE(m_pScene->GetAllowOpenJournal());
    oHero.m_bCanUseInputs = false;
    EXPECT_TRUE(m_pScene->GetSanityFrozen());
    EXPECT_FALSE(m_pScene->GetAllowOpenJournal());
    // The inputs are still off, so it is the details camera's lock alone that allows the journal
    // again.
    oHero.m_iDetails = 1;
    EXPECT_TRUE(m_pScene->GetAllowOpenJournal());
    m_pScene->InstantGameOver();
    EXPECT_EQ(oHero.m_uGameOvers, 1u);
    m_pScene->SetHero(nullptr);
}

// The order decides the result: were the left zone asked first, 1 would become 2.6, which lies in
// the right zone, and that one would push it on to 4.6.
TEST_F(xCKmGameSceneRegistersTest, LightZonesAnswerAndRepelInListOrder)
{
    xCFakeLightZone oLeft(0.0f, 2.0f), oRight(2.5f, 4.0f);
    m_pScene->RegisterLightZone(oLeft);
    m_pScene->RegisterLightZone(oRight);
    EXPECT_TRUE(m_pScene->IsPositionInAnyLightZone(xCVec3(1.0f, 0.0f, 0.0f)));
    // 2.2 lies in the gap between the two zones, which ends at 2.5.
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3(2.2f, 0.0f, 0.0f)));
    oLeft.m_bActive = false;
    // The fake still contains the point; the answer changes only because the scene asks for the
    // activity too.
    EXPECT_FALSE(m_pScene->IsPositionInAnyLightZone(xCVec3(1.0f, 0.0f, 0.0f)));
    oLeft.m_bActive = true;
    // The right zone (registered last) goes first and leaves the point alone;
    // the left one then pushes it to 2.6, which the right zone already passed.
    EXPECT_FLOAT_EQ(m_pScene->RepelPositionFromLightZones(xCVec3(1.0f, 0.0f, 0.0f), 0.6f).m_fX, 2.6f);
    // A zone not repelling at the scene's time moves nothing.
    oLeft.m_fRepelFrom = 100.0f;
    // The scene's time is below 100 here, so the left zone doesn't repel yet and the point stays
    // at 1.
    EXPECT_FLOAT_EQ(m_pScene->RepelPositionFromLightZones(xCVec3(1.0f, 0.0f, 0.0f), 0.6f).m_fX, 1.0f);
    m_pScene->UnregisterLightZone(oLeft);
    m_pScene->UnregisterLightZone(oRight);
}

namespace
{
class xCStateDriven : public xCTStateObject<xCStateDriven, int, 0>
{
public:
    // Logs the handler's letter, the event's number and the argument, so A2:3 is handler A told of
    // event 2 with argument 3.
    void StateA(xStateEvent::EType event, int arg) { m_vLog.push_back("A" + std::to_string(int(event)) + ":" + std::to_string(arg)); }
    void StateB(xStateEvent::EType event, int arg) { m_vLog.push_back("B" + std::to_string(int(event)) + ":" + std::to_string(arg)); }
    std::vector<std::string> m_vLog;
};
} // namespace

TEST(xKmStateObjectTest, HandlersAreToldWhenEnteredUpdatedAndLeft)
{
    xCStateDriven oObject;
    // With no state set an update reaches nobody, so the argument 1 is absent from the log.
    oObject.UpdateState(1);
    EXPECT_TRUE(oObject.m_vLog.empty());
    oObject.SetState(&xCStateDriven::StateA, 2);
    oObject.UpdateState(3);
    oObject.SetState(&xCStateDriven::StateB, 4);
    EXPECT_TRUE(oObject.IsInState(&xCStateDriven::StateB));
    oObject.SetState(nullptr, 5);
    // Event 0 is entering, 2 updating and 1 leaving. On a change the old handler is told first,
    // and both get the same argument: A1:4 comes before B0:4. Setting null only tells the old one,
    // B1:5.
    EXPECT_EQ(oObject.m_vLog, (std::vector<std::string>{"A0:2", "A2:3", "A1:4", "B0:4", "B1:5"}));
    EXPECT_EQ(oObject.GetState(), nullptr);
}
