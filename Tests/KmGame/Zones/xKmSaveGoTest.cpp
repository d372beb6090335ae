// Save points in a running scene: the whole sitting sequence with and
// without a lit match, the forced save, the first-frame skip, the facing and
// last-chance limits, and the oldest stored forms.
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/Zones/xKmPickupGo.h"
#include "Game/Zones/xKmSaveGo.h"
#include "Tests/KmGame/Doors/xKmDoorTestSupport.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <cmath>

namespace
{
// Drives a save point through its steps: the hero starts inside the chair's zone, a stroke of E or
// a forced save sets the chair going, and the tests watch GetStep frame by frame until it waits
// again. StartChair puts the floor, both settings objects, the chair and any extra objects in one
// scene and then sets the inventory, whose recorded calls show whether the chair offers itself.
// The facing test asks the chair directly, without a scene. The stored forms are tested outside
// the fixture, on records written field by field.
class xCKmSaveGoTest : public xCKmDoorTest
{
protected:
    void SetUp() override
    {
        xCKmDoorTest::SetUp();
        m_pChair = new xCKmSaveGo;
        m_pChair->SetGoName("Chair"_xs);
        m_pChair->m_pSettings.SetTargetName("SaveSettings"_xs);
        // The chair at (0, 0, -1) facing +Z: its zone is around (0, 0, -0.2).
        m_pChair->SetInitialPos(xCVec3(0.0f, 0.0f, -1.0f));
        m_pSaveSettings = new xCKmSaveSettingsGo;
        m_pSaveSettings->SetGoName("SaveSettings"_xs);
        // Half a second each for sitting down and standing up keeps the whole sequence well inside
        // the frame limits of the loops below.
        m_pSaveSettings->m_oSitDownAnim.AddAlternate()->m_pAnimation = Clip(0.5f);
        m_pSaveSettings->m_oStandUpAnim.AddAlternate()->m_pAnimation = Clip(0.5f);
        m_pGameSettings = new xCKmGameSettingsGo;
        m_pGameSettings->SetGoName("GameSettings"_xs);
        m_pHero->SetInitialPos(xCVec3(0.0f, 0.0f, -0.2f));
    }
    void TearDown() override
    {
        // The facing test never starts the scene, so its three objects have no level and are
        // deleted here. Objects given to StartChair as extras are not in this list, so a test has
        // to put them in the scene.
        for (xCGameObject* pObject : {static_cast<xCGameObject*>(m_pChair), static_cast<xCGameObject*>(m_pSaveSettings),
                                      static_cast<xCGameObject*>(m_pGameSettings)})
            if (!pObject->GetLevel())
                delete pObject;
        xCKmDoorTest::TearDown();
    }
    void StartChair(std::vector<xCGameObject*> more = {})
    {
        std::vector<xCGameObject*> vObjects = {Floor(), m_pGameSettings, m_pSaveSettings, m_pChair};
        vObjects.insert(vObjects.end(), more.begin(), more.end());
        Start(vObjects);
        m_pScene->SetInventory(&m_oInventory);
    }
    void Press() { Stroke(xSInputKey::KEY_E); }
    // Frames until the chair is back waiting (at most six seconds).
    void UntilStoodUp()
    {
        // The test on i makes sure at least one frame is played, even if the chair is still
        // waiting on entry. Running out of frames is not reported here, so the caller has to check
        // a result, such as the after signal.
        for (int i = 0; i < 180 && (i == 0 || m_pChair->GetStep() != xSKmSaveStep::WaitingForHero); ++i)
            Step();
    }

    xCKmSaveGo* m_pChair = nullptr;
    xCKmSaveSettingsGo* m_pSaveSettings = nullptr;
    xCKmGameSettingsGo* m_pGameSettings = nullptr;
};
} // namespace

TEST_F(xCKmSaveGoTest, APressWalksSitsSavesAndStandsBetweenTheTwoSignals)
{
    StartChair();
    int iBefore = 0, iAfter = 0;
    Count(m_pChair->m_oBeforeSaveSignal, iBefore);
    Count(m_pChair->m_oAfterSaveSignal, iAfter);
    // The first update passes over a hero who is already inside, so the chair offers itself on the
    // second one at the earliest.
    Step(2);
    ASSERT_EQ(m_oInventory.m_vCalls.back().m_pOwner, m_pChair);
    // A call with a picture shows the offer; the same owner with a null picture would mean that
    // nothing is offered.
    EXPECT_NE(m_oInventory.m_vCalls.back().m_pPicture, nullptr);
    Press();
    Step();
    EXPECT_EQ(iBefore, 1);
    EXPECT_NE(m_pChair->GetStep(), xSKmSaveStep::WaitingForHero);
    // The chair's shapes are off while the hero uses it; they have to be on again at the end.
    EXPECT_FALSE(m_pChair->GrabShapeList().IsActive());
    bool bSeated = false;
    for (int i = 0; i < 180 && m_pChair->GetStep() != xSKmSaveStep::WaitingForHero; ++i)
    {
        Step();
        // Sampled after each frame, because the seated step is over by the time the loop ends and
        // a single look afterwards would not see it.
        bSeated = bSeated || m_pChair->GetStep() == xSKmSaveStep::Seated;
    }
    EXPECT_TRUE(bSeated);
    EXPECT_EQ(m_pChair->GetStep(), xSKmSaveStep::WaitingForHero);
    // The after signal and the shapes are checked one frame after the chair is back waiting, so
    // that this update has run as well.
    Step();
    EXPECT_EQ(iAfter, 1);
    EXPECT_TRUE(m_pChair->GrabShapeList().IsActive());
    // The position override used for saving must not outlast the sequence, or it would still be
    // set when the hero walks on.
    EXPECT_FALSE(m_pHero->m_bOverridePosRotSave);
}

TEST_F(xCKmSaveGoTest, ALitMatchIsBlownBeforeTheWalk)
{
    StartChair();
    int iBefore = 0;
    Count(m_pChair->m_oBeforeSaveSignal, iBefore);
    Step(2);
    LightHand();
    Step();
    Press();
    Step();
    EXPECT_EQ(iBefore, 1);
    // The before signal has already fired at this point: it comes with the press, not with the end
    // of the blow.
    ASSERT_EQ(m_pChair->GetStep(), xSKmSaveStep::WaitingMatchOut);
    // The chair waits while the hero's inputs are held by the blow; the light goes out.
    for (int i = 0; i < 60 && m_pHero->HasInputsDisabled(); ++i)
    {
        EXPECT_EQ(m_pChair->GetStep(), xSKmSaveStep::WaitingMatchOut);
        Step();
    }
    EXPECT_FALSE(m_pHero->HasHandLightActive());
    if (!m_pHero->HasInputsDisabled())
    {
        // The loop ends as soon as the hero's inputs are free; the chair gets one more frame to
        // notice it and move on.
        Step();
        EXPECT_NE(m_pChair->GetStep(), xSKmSaveStep::WaitingMatchOut);
    }
}

TEST_F(xCKmSaveGoTest, AForcedSaveFiresOnlyTheAfterSignal)
{
    StartChair();
    int iBefore = 0, iAfter = 0;
    Count(m_pChair->m_oBeforeSaveSignal, iBefore);
    Count(m_pChair->m_oAfterSaveSignal, iAfter);
    Step(2);
    m_pChair->Sc_ForceHeroSave();
    // Read without a step in between: the call itself moves the chair to the walk, with no press.
    EXPECT_EQ(m_pChair->GetStep(), xSKmSaveStep::WalkingToSeat);
    UntilStoodUp();
    Step();
    EXPECT_EQ(iBefore, 0);
    EXPECT_EQ(iAfter, 1);
}

TEST_F(xCKmSaveGoTest, TheFirstUpdateIgnoresAHeroAlreadyInsideAndTheLastChanceHasAThreshold)
{
    xCKmPickupGo* const pPickup = new xCKmPickupGo;
    pPickup->SetGoName("LastMatches"_xs);
    // Far from the hero, so that he can't take from it and only the chair changes its count and
    // activity.
    pPickup->SetInitialPos(xCVec3(5.0f, 0.0f, 5.0f));
    pPickup->m_uInitialGainCount = 3;
    m_pChair->m_pLastChancePickup.SetTargetName("LastMatches"_xs);
    xCTestMatchesItemGo* const pMatches = new xCTestMatchesItemGo;
    pMatches->SetGoName("Matches"_xs);
    pMatches->SetMaxCount(10);
    m_pHero->m_oMatchesItem.SetTargetName("Matches"_xs);
    m_pSaveSettings->m_uMinMatchesToLastChancePickup = 4;
    StartChair({pMatches, pPickup});
    // Set after the start: 4 matches is exactly the threshold, and the pick-up is empty and
    // inactive as if already taken. Any later activity must therefore come from the chair.
    pMatches->SetCount(4);
    pPickup->m_uCountLeft = 0;
    pPickup->SetActive(false);
    Step();
    EXPECT_FALSE(pPickup->Sc_IsActive());
    // No offer can look three ways: no call at all, a last call by another owner, or the chair's
    // own call with no picture.
    EXPECT_TRUE(m_oInventory.m_vCalls.empty() || m_oInventory.m_vCalls.back().m_pOwner != m_pChair ||
                m_oInventory.m_vCalls.back().m_pPicture == nullptr);
    // Makes sure the hero counts the matches of this item; otherwise the threshold checks below
    // would test nothing.
    ASSERT_EQ(m_pHero->GetMatchesCount(), 4u);
    Step();
    // Exactly at the threshold: offered again, full.
    EXPECT_TRUE(pPickup->Sc_IsActive());
    EXPECT_EQ(pPickup->m_uCountLeft, 3u);
    // One match more than the threshold: not.
    pPickup->m_uCountLeft = 0;
    pPickup->SetActive(false);
    pMatches->SetCount(5);
    Step();
    EXPECT_FALSE(pPickup->Sc_IsActive());
}

TEST_F(xCKmSaveGoTest, FacingCountsUpToTheTargetAngleInclusive)
{
    m_pChair->m_fTargetAngle = 0.5f;
    // The hero at the origin, the chair straight ahead along +Z at (0, 0, 1).
    m_pChair->SetInitialPos(xCVec3(0.0f, 0.0f, 1.0f));
    // The chair's bearing from the origin is 0, so the yaw itself is the difference: 0.5 equals
    // the limit and passes, 0.52 exceeds it and fails.
    EXPECT_TRUE(m_pChair->TestFacing(xCVec3::Null, xKmYawRotation(0.5f)));
    EXPECT_FALSE(m_pChair->TestFacing(xCVec3::Null, xKmYawRotation(0.52f)));
    // Level along Z: the bearing is a quarter turn by the side of the chair.
    m_pChair->SetInitialPos(xCVec3(-2.0f, 0.0f, 0.0f));
    // Hero and chair have the same z, so a bearing taken from the quotient x / z would divide by
    // zero. Toward -X the bearing is -1.5707963, which leaves a difference of about 0.
    EXPECT_TRUE(m_pChair->TestFacing(xCVec3::Null, xKmYawRotation(-1.5707963f)));
}

TEST(xCKmSaveStoredFormTest, OldChairsAndSettingsKeepTheirDefaults)
{
    // This test doesn't use the fixture, so it has to start reflection itself before it creates
    // and loads objects.
    xStartReflectionForTests();
    // 1.4: the condition is read, its resolve flag forced off.
    {
        xCKmSaveGo oSource;
        oSource.m_oCondition.m_bResolvesOnLoading = true;
        xCTestRecordSerializer oRecord(true);
        // The fields are written by hand in the order this form is read; a field moved or left out
        // would shift everything after it.
        ASSERT_TRUE(oSource.xCPosRotGo::Serialize(oRecord));
        ASSERT_TRUE(oRecord.Serialize(static_cast<xISerializable&>(oSource.m_oGeometry), ""));
        ASSERT_TRUE(oSource.m_oDetect.Serialize(oRecord, ""));
        xCVec3 v3Local(0.0f, 0.0f, 0.8f);
        ASSERT_TRUE(v3Local.Serialize(oRecord, ""));
        // Different from what the source object is given, so finding 0.4 in the loaded chair
        // proves that the angle came from the record.
        float fAngle = 0.4f;
        ASSERT_TRUE(oRecord.Serialize(fAngle, ""));
        ASSERT_TRUE(oRecord.Serialize(static_cast<xISerializable&>(oSource.m_oShapeList), ""));
        ASSERT_TRUE(oSource.m_pSettings.Serialize(oRecord, ""));
        ASSERT_TRUE(oSource.m_oCondition.Serialize(oRecord, ""));
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmSaveGo::c_u32MetaClassId, 4);
        xCKmSaveGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        // Being at the end shows that the loader asked for exactly the fields of this form, with
        // nothing left unread.
        EXPECT_TRUE(oRecord.IsAtEnd());
        EXPECT_FALSE(oLoaded.m_oCondition.m_bResolvesOnLoading);
        EXPECT_FLOAT_EQ(oLoaded.m_fTargetAngle, 0.4f);
    }
    // 1.0 settings: the two groups only.
    {
        xCKmSaveSettingsGo oSource;
        xCTestRecordSerializer oRecord(true);
        ASSERT_TRUE(oSource.xIImmaterialGo::Serialize(oRecord));
        ASSERT_TRUE(oRecord.Serialize(static_cast<xISerializable&>(oSource.m_oStandUpAnim), ""));
        ASSERT_TRUE(oRecord.Serialize(static_cast<xISerializable&>(oSource.m_oSitDownAnim), ""));
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmSaveSettingsGo::c_u32MetaClassId, 0);
        xCKmSaveSettingsGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        EXPECT_TRUE(oRecord.IsAtEnd());
        // The record holds neither seat, angle nor threshold, so these values are what a new
        // object starts with and the load must leave them alone.
        xExpectNearVec(oLoaded.m_v3SitDownPos, xCVec3(0.1f, 0.0f, 1.6f), 1e-6f);
        EXPECT_EQ(oLoaded.m_fSitDownRotAngle, 0.0f);
        EXPECT_EQ(oLoaded.m_uMinMatchesToLastChancePickup, 4u);
        // Compares addresses: the getter must return this very member, not a sentence with equal
        // content.
        EXPECT_EQ(&oLoaded.GetProbeFalseSentence(), &oLoaded.m_oMissLightNoMatch);
    }
    // The current form writes a zero vector after the seat.
    {
        xCKmSaveSettingsGo oSource;
        oSource.m_v3SitDownPos = xCVec3(1.0f, 2.0f, 3.0f);
        xCTestRecordSerializer oRecord(true);
        ASSERT_TRUE(oSource.Serialize(oRecord));
        oRecord.StartLoading();
        // Id 0 singles out no class here, so the settings are read in the form they were just
        // saved in.
        xTestLoadEveryClassWithOneAtMinor(oRecord, 0, 0);
        xCKmSaveSettingsGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        EXPECT_TRUE(oRecord.IsAtEnd());
        // The seat keeps its values, so the zero vector that follows it in the record must be read
        // past and not stored over it.
        xExpectNearVec(oLoaded.m_v3SitDownPos, xCVec3(1.0f, 2.0f, 3.0f), 1e-6f);
    }
}
