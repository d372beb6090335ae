// State stores and the state save on a scene of a master level and the
// streamed levels barn and house: which objects a store may hold, the order
// and identity of entries, captures and applications by level, state
// classes that change, and the multi-state apply objects and call.
#include "Tests/Game/Saves/xSaveTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Saves/xMultiStateCall.h"
#include "Common/Game/Saves/xGoStateBuffer.h"
#include "Common/Game/Saves/xStateSave.h"

namespace
{
class xCStateSaveTest : public xCSaveSceneTest
{
protected:
    void SetUp() override
    {
        xCSaveSceneTest::SetUp();
        LoadMaster();
        m_oSave.SetScene(m_pScene.get());
    }
    void TearDown() override
    {
        m_oSave.Clear();
        xCSaveSceneTest::TearDown();
    }
    // The value saved for the target name in store A's entry; -1 without a state.
    int Saved(char const* store, char const* target) const
    {
        xCMonoStateSaveEntry const* const pEntry = m_oSave.FindMonoEntry(xCTStr<char>(store));
        if (!pEntry)
            return -2;
        for (xCMonoStateSaveEntryItem const* pItem : pEntry->GetItems())
            if (pItem->m_pTarget.GetTargetName().Equals(xCTStr<char>(target)))
                return pItem->m_pState ? static_cast<xCCounterState const*>(pItem->m_pState)->m_iValue : -1;
        return -3;
    }

    xCStateSave m_oSave;
};
} // namespace

TEST_F(xCStateSaveTest, AStoreHoldsOnlyObjectsOfNamedStreamedLevelsWithinItsRestriction)
{
    xCMonoStateStoreGo& rA = Store<xCMonoStateStoreGo>("A");
    xCMonoStateStoreGo& rB = Store<xCMonoStateStoreGo>("B");
    unsigned const uA = rA.GetEntries().GetCount();
    unsigned const uB = rB.GetEntries().GetCount();
    // The master level has no short name: its objects cannot be named.
    EXPECT_FALSE(rA.AddGo(Counter("statue")));
    EXPECT_EQ(rA.GetEntries().GetCount(), uA);
    EXPECT_FALSE(rB.AddGo(Counter("chest")));
    EXPECT_EQ(rB.GetEntries().GetCount(), uB);
    EXPECT_TRUE(rB.AddGo(Counter("door")));
    ASSERT_EQ(rB.GetEntries().GetCount(), uB + 1);
    EXPECT_EQ(rB.GetEntries()[uB]->GetTargetRef().GetTargetName(), "house:door"_xs);
    EXPECT_TRUE(rA.ContainsGo(Counter("chest")));
    EXPECT_FALSE(rA.ContainsGo(Counter("lamp")));
    // A second entry of the same object; removing takes the first only.
    EXPECT_TRUE(rB.AddGo(Counter("door")));
    rB.RemoveGo(Counter("door"));
    EXPECT_EQ(rB.GetEntries().GetCount(), uB + 1);
    EXPECT_TRUE(Counter("door").UiIsRegisteredForSave());
    EXPECT_FALSE(Counter("statue").UiIsRegisteredForSave());
}

TEST_F(xCStateSaveTest, EntriesFollowTheStoresNewestFirstAndAreAddedOnce)
{
    m_oSave.SynchroEntriesWithScene();
    ASSERT_EQ(m_oSave.GetMonoEntries().GetCount(), 2u);
    // A registered first, then B: B's entry comes first.
    EXPECT_EQ(m_oSave.GetMonoEntries()[0]->m_pStore.GetTargetName(), "scene:B"_xs);
    EXPECT_EQ(m_oSave.GetMonoEntries()[1]->m_pStore.GetTargetName(), "scene:A"_xs);
    ASSERT_EQ(m_oSave.GetMultiEntries().GetCount(), 1u);
    EXPECT_EQ(m_oSave.GetMultiEntries()[0]->m_pStore.GetTargetName(), "scene:switch"_xs);
    m_oSave.SynchroEntriesWithScene();
    EXPECT_EQ(m_oSave.GetMonoEntries().GetCount(), 2u);
    EXPECT_EQ(m_oSave.GetMultiEntries().GetCount(), 1u);
}

TEST_F(xCStateSaveTest, CapturingALevelLeavesTheOtherLevelsItemsAlone)
{
    m_oSave.SynchroEntriesWithScene();
    Counter("chest").m_iValue = 3;
    Counter("door").m_iValue = 4;
    m_oSave.SynchroValuesFromScene(""_xs);
    EXPECT_EQ(Saved("A", "barn:chest"), 3);
    EXPECT_EQ(Saved("A", "house:door"), 4);
    EXPECT_EQ(Saved("B", "house:door"), 4);

    Counter("chest").m_iValue = 30;
    Counter("door").m_iValue = 40;
    m_oSave.SynchroValuesFromScene("barn"_xs);
    EXPECT_EQ(Saved("A", "barn:chest"), 30);
    EXPECT_EQ(Saved("A", "house:door"), 4);
    // B is restricted to house: a capture of barn does not touch it.
    EXPECT_EQ(Saved("B", "house:door"), 4);

    xCTString<char> sName;
    m_oSave.FindMonoEntry("A"_xs)->BuildShortName(sName);
    EXPECT_EQ(sName, "scene:A: 2/2 entries saved"_xs);

    // Applying barn only brings back barn's objects; the switch goes whatever the context.
    Counter("chest").m_iValue = 0;
    Counter("door").m_iValue = 0;
    m_oSave.GetMultiEntries()[0]->m_uState = 1;
    m_oSave.ApplyToScene("barn"_xs);
    EXPECT_EQ(Counter("chest").m_iValue, 30);
    EXPECT_EQ(Counter("door").m_iValue, 0);
    EXPECT_EQ(Store<xCMultiStateStoreGo>("switch").GetCurrentState(), 1u);
}

TEST_F(xCStateSaveTest, AStateFollowsTheObjectsStateClass)
{
    m_oSave.SynchroEntriesWithScene();
    Counter("chest").m_iValue = 5;
    m_oSave.SynchroValuesFromScene("barn"_xs);
    xCMonoStateSaveEntryItem const* const pItem = m_oSave.FindMonoEntry("A"_xs)->GetItems()[0];
    ASSERT_NE(pItem->m_pState, nullptr);
    EXPECT_EQ(pItem->m_pState->GetClassId(), xCCounterState::c_u32MetaClassId);

    // A class of its own now: a new state of that class.
    Counter("chest").m_iKind = 2;
    Counter("chest").m_iValue = 6;
    m_oSave.SynchroValuesFromScene("barn"_xs);
    EXPECT_EQ(pItem->m_pState->GetClassId(), xCOtherCounterState::c_u32MetaClassId);
    EXPECT_EQ(Saved("A", "barn:chest"), 6);

    // No state at all now: the one captured before is kept.
    Counter("chest").m_iKind = 0;
    Counter("chest").m_iValue = 7;
    m_oSave.SynchroValuesFromScene("barn"_xs);
    EXPECT_EQ(Saved("A", "barn:chest"), 6);

    // A state of another class than the object keeps is skipped, not loaded.
    Counter("chest").m_iKind = 1;
    int const iLoads = Counter("chest").m_iLoads;
    m_oSave.ApplyToScene("barn"_xs);
    EXPECT_EQ(Counter("chest").m_iLoads, iLoads);
    EXPECT_EQ(Counter("chest").m_iValue, 7);
    EXPECT_EQ(Saved("A", "barn:chest"), 6);
}

TEST_F(xCStateSaveTest, ApplyObjectsLoadTheStoresStateAtStartAndOnApply)
{
    xCMultiStateStoreGo& rSwitch = Store<xCMultiStateStoreGo>("switch");
    EXPECT_EQ(rSwitch.GetStateLabel(0), "Off"_xs);
    EXPECT_EQ(rSwitch.GetStateLabel(7), "On"_xs);
    rSwitch.SetCurrentState(1, false);
    m_pScene->GameStart();
    EXPECT_EQ(Counter("lamp").m_iValue, 20);
    EXPECT_EQ(rSwitch.GetApplyObjects().GetCount(), 1u);
    // A second start loads again and registers once.
    Counter("lamp").m_iValue = 0;
    Store<xCMultiStateApplyGo>("lamps").GameStart();
    EXPECT_EQ(Counter("lamp").m_iValue, 20);
    EXPECT_EQ(rSwitch.GetApplyObjects().GetCount(), 1u);

    rSwitch.SetCurrentState(0, true);
    EXPECT_EQ(Counter("lamp").m_iValue, 10);
    // An index without recorded state is ignored.
    Store<xCMultiStateApplyGo>("lamps").LoadStateByIndex(2);
    EXPECT_EQ(Counter("lamp").m_iValue, 10);
    // A recorded state of another class than the target keeps now is not loaded.
    Counter("lamp").m_iKind = 2;
    rSwitch.SetCurrentState(1, true);
    EXPECT_EQ(Counter("lamp").m_iValue, 10);
}

TEST_F(xCStateSaveTest, ProgressModifyWithoutApplyChangesOnlyTheIndex)
{
    m_pScene->GameStart();
    xCMultiStateStoreGo& rSwitch = Store<xCMultiStateStoreGo>("switch");
    ASSERT_EQ(Counter("lamp").m_iValue, 10);
    xCGameCallSignal oSignal(Store<xCMonoStateStoreGo>("A"));
    xCMultiStateCall* const pCall = new xCMultiStateCall();
    oSignal.AddCall(*pCall, false);
    pCall->m_pStore.SetTargetName("scene:switch"_xs);
    pCall->m_uStateIndex = 1;
    pCall->Call();
    EXPECT_EQ(rSwitch.GetCurrentState(), 1u);
    EXPECT_EQ(Counter("lamp").m_iValue, 10);
    pCall->m_bApplyNow = true;
    pCall->m_uStateIndex = 0;
    pCall->Call();
    EXPECT_EQ(Counter("lamp").m_iValue, 10);
    pCall->m_uStateIndex = 1;
    pCall->Call();
    EXPECT_EQ(Counter("lamp").m_iValue, 20);
    // A store that is not in the game: nothing.
    pCall->m_pStore.SetTargetName("scene:nowhere"_xs);
    pCall->Call();
    EXPECT_EQ(rSwitch.GetCurrentState(), 1u);
}

namespace
{
std::vector<std::string> ReportTexts(xCGameReport const& report)
{
    std::vector<std::string> vTexts;
    for (xCGameReportEntry const* pEntry : report.GetEntries())
        vTexts.push_back(pEntry->GetText().Sz());
    return vTexts;
}
} // namespace

// The level checks: a restricted store's entry of another level is an error
// of the save-game check only; a save entry reports its scene references
// once and each loaded target it has no item for.
TEST_F(xCStateSaveTest, TheLevelChecksNameEntriesOutsideTheFilterAndTargetsTheSaveMisses)
{
    xCMonoStateStoreGo& rB = Store<xCMonoStateStoreGo>("B");
    rB.AddEntry("barn:chest"_xs);
    xCGameReport oPreStart;
    rB.GameCheck(xSGameCheck::ePreStart, oPreStart);
    for (std::string const& sText : ReportTexts(oPreStart))
        EXPECT_EQ(sText.find("do not match filter"), std::string::npos) << sText;
    xCGameReport oSaveGame;
    rB.GameCheck(xSGameCheck::eSaveGame, oSaveGame);
    std::vector<std::string> const vSaveGame = ReportTexts(oSaveGame);
    ASSERT_FALSE(vSaveGame.empty());
    EXPECT_EQ(vSaveGame.back(), "Save entry 'barn:chest' do not match filter 'house'");
    EXPECT_EQ(oSaveGame.GetEntries()[oSaveGame.GetEntries().GetCount() - 1]->GetLevel(), xSGameReportLevel::eError);

    m_oSave.SynchroEntriesWithScene();
    xCMonoStateSaveEntry& rA = *m_oSave.FindMonoEntry("A"_xs);
    EXPECT_FALSE(m_oSave.GetContainsSceneReference());
    rA.AddItem("barn:chest"_xs);
    rA.AddItem("scene:door"_xs);
    rA.AddItem("scene:lamp"_xs);
    EXPECT_TRUE(rA.GetContainsSceneReference());
    EXPECT_TRUE(m_oSave.GetContainsSceneReference());
    xCGameReport oReport;
    m_oSave.GameCheck(oReport);
    // The entries in the save's order: B (newest store first), then A.
    EXPECT_EQ(ReportTexts(oReport),
              (std::vector<std::string>{"Save misses entry for door of scene:B", "Save misses entry for chest of scene:B",
                                        "Found scene references in scene:A", "Save misses entry for door of scene:A"}));
    ASSERT_EQ(oReport.GetEntries().GetCount(), 4u);
    EXPECT_EQ(oReport.GetEntries()[1]->GetLevel(), xSGameReportLevel::eInfo);
    EXPECT_EQ(oReport.GetEntries()[2]->GetLevel(), xSGameReportLevel::eError);
    EXPECT_EQ(oReport.GetEntries()[3]->GetLevel(), xSGameReportLevel::eInfo);

    // Items of the context that the store no longer names go; the others stay in order.
    rA.AddItem("barn:gone"_xs);
    rA.AddItem("house:gone"_xs);
    rA._RemoveUnusedEntriesFromSave(Store<xCMonoStateStoreGo>("A"), "barn"_xs);
    std::vector<std::string> vItems;
    for (xCMonoStateSaveEntryItem const* pItem : rA.GetItems())
        vItems.push_back(pItem->m_pTarget.GetTargetName().Sz());
    EXPECT_EQ(vItems, (std::vector<std::string>{"barn:chest", "scene:door", "scene:lamp", "house:gone"}));
}

// A "scene:" target that resolves becomes a name of its streamed level; one
// that cannot be named so keeps its name.
TEST_F(xCStateSaveTest, ASceneTargetBecomesALevelTargetWhenItsObjectCanBeNamed)
{
    xCMonoStateStoreGo& rA = Store<xCMonoStateStoreGo>("A");
    struct xSCase
    {
        char const* m_szName;
        bool m_bConverted;
        char const* m_szAfter;
    };
    for (xSCase const& rCase : {xSCase{"scene:lamp", true, "barn:lamp"}, xSCase{"scene:statue", false, "scene:statue"},
                                xSCase{"scene:nobody", false, "scene:nobody"}, xSCase{"barn:chest", false, "barn:chest"}})
    {
        xCMonoStateStoreGoEntry& rEntry = rA.AddEntry(xCTStr<char>(rCase.m_szName));
        EXPECT_EQ(rEntry.TryConvertScenePtrToLevelPtr(), rCase.m_bConverted) << rCase.m_szName;
        EXPECT_EQ(std::string(rEntry.GetTargetRef().GetTargetName().Sz()), rCase.m_szAfter);
    }
}

// The buffer holds one state per object of its state class: none for a null
// object or one without state, the held state kept while its class fits,
// the surplus destroyed when the list shrinks.
TEST(xGoStateBufferTest, SynchronizeMatchesEveryPositionToItsObject)
{
    xStartReflectionForTests();
    xCTallyGo oPlain("plain");
    xCTallyGo oOther("other");
    oOther.m_iKind = 2;
    xCTallyGo oNone("none");
    oNone.m_iKind = 0;
    xCGoStateBuffer oBuffer;
    xCGameObject* apObjects[] = {&oPlain, nullptr, &oOther, &oNone};
    oBuffer.Synchronize(xCTBuffer<xCGameObject* const>(apObjects, 4));
    ASSERT_EQ(oBuffer.GetStates().GetCount(), 4u);
    ASSERT_NE(oBuffer.GetStates()[0], nullptr);
    EXPECT_EQ(oBuffer.GetStates()[0]->GetClassId(), xCCounterState::c_u32MetaClassId);
    EXPECT_EQ(oBuffer.GetStates()[1], nullptr);
    ASSERT_NE(oBuffer.GetStates()[2], nullptr);
    EXPECT_EQ(oBuffer.GetStates()[2]->GetClassId(), xCOtherCounterState::c_u32MetaClassId);
    EXPECT_EQ(oBuffer.GetStates()[3], nullptr);

    // A second run keeps what fits; a class change or a null object replaces or clears.
    xIGoState* const pKept = oBuffer.GetStates()[0];
    oPlain.m_iValue = 8;
    oBuffer.Save(xCTBuffer<xCGameObject* const>(apObjects, 4));
    oBuffer.Synchronize(xCTBuffer<xCGameObject* const>(apObjects, 4));
    EXPECT_EQ(oBuffer.GetStates()[0], pKept);
    EXPECT_EQ(static_cast<xCCounterState const*>(pKept)->m_iValue, 8);
    oOther.m_iKind = 0;
    apObjects[0] = nullptr;
    oBuffer.Synchronize(xCTBuffer<xCGameObject* const>(apObjects, 4));
    EXPECT_EQ(oBuffer.GetStates()[0], nullptr);
    EXPECT_EQ(oBuffer.GetStates()[2], nullptr);

    // Fewer objects: the surplus positions go.
    oOther.m_iKind = 1;
    apObjects[0] = &oPlain;
    oBuffer.Synchronize(xCTBuffer<xCGameObject* const>(apObjects, 4));
    oBuffer.Synchronize(xCTBuffer<xCGameObject* const>(apObjects, 1));
    EXPECT_EQ(oBuffer.GetStates().GetCount(), 1u);
    oPlain.m_iValue = 0;
    oBuffer.Load(xCTBuffer<xCGameObject* const>(apObjects, 1));
    EXPECT_EQ(oPlain.m_iLoads, 1);
}

// A store of version 1.0 has no restriction: the field is not read and the
// store loads unrestricted; the current version writes and reads it.
TEST(xMonoStateStoreStoredTest, AVersionOneZeroStoreLoadsWithoutRestriction)
{
    xStartReflectionForTests();
    xCMonoStateStoreGo oSource;
    oSource.m_sRestrictToLevel = "house"_xs;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vValues = oSaver.GetValues();
    ASSERT_FALSE(vValues.empty());
    ASSERT_EQ(vValues.back().m_sText, "house");
    struct xSCase
    {
        xUInt32 m_uMinor;
        unsigned m_uDropped;
        char const* m_szRestriction;
    };
    for (xSCase const& rCase : {xSCase{0, 1, ""}, xSCase{1, 0, "house"}})
    {
        xCTestRecordSerializer oLoader(false);
        xCMonoStateStoreGo oLoaded;
        oLoaded.m_sRestrictToLevel = "barn"_xs;
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oLoaded, xCMonoStateStoreGo::c_u32MetaClassId, rCase.m_uMinor));
        for (unsigned i = 0; i + rCase.m_uDropped < vValues.size(); ++i)
            oLoader.Add(vValues[i]);
        ASSERT_TRUE(oLoaded.Serialize(oLoader)) << rCase.m_uMinor;
        EXPECT_TRUE(oLoader.IsAtEnd()) << rCase.m_uMinor;
        EXPECT_EQ(std::string(oLoaded.m_sRestrictToLevel.Sz() ? oLoaded.m_sRestrictToLevel.Sz() : ""),
                  rCase.m_szRestriction);
    }
}

// The editor's preparation leaves exactly two states, the first ones kept,
// each with one state per target of the target's current class; with a store
// that does not resolve nothing changes.
TEST_F(xCStateSaveTest, SynchronizingAnApplyObjectLeavesTwoStatesFittingItsTargets)
{
    xCMultiStateApplyGo& rLamps = Store<xCMultiStateApplyGo>("lamps");
    xCStateApplyState* const pFirst = rLamps.GrabStates()[0];
    xCStateApplyState* const pSecond = rLamps.GrabStates()[1];
    rLamps.GrabStates().AddCopy(new xCStateApplyState());
    rLamps.SynchronizeStatesWithStore();
    ASSERT_EQ(rLamps.GrabStates().GetCount(), 2u);
    EXPECT_EQ(rLamps.GrabStates()[0], pFirst);
    EXPECT_EQ(rLamps.GrabStates()[1], pSecond);
    EXPECT_EQ(static_cast<xCCounterState const*>(pSecond->m_oState.GetStates()[0])->m_iValue, 20);

    xCMultiStateApplyGo oFresh;
    oFresh.GrabStoreRef().SetTargetName("scene:nowhere"_xs);
    oFresh.SynchronizeStatesWithStore();
    EXPECT_EQ(oFresh.GrabStates().GetCount(), 0u);

    // A fresh object in the master level, naming the switch and two targets.
    xCMultiStateApplyGo* const pApply = new xCMultiStateApplyGo();
    Counter("statue").GetLevel()->AddGameObject(*pApply);
    pApply->GrabStoreRef().SetTargetName("scene:switch"_xs);
    pApply->AddTarget("barn:lamp"_xs);
    pApply->AddTarget("barn:nothing"_xs);
    Counter("chest").m_iKind = 2;
    pApply->AddTarget("barn:chest"_xs);
    pApply->SynchronizeStatesWithStore();
    ASSERT_EQ(pApply->GrabStates().GetCount(), 2u);
    for (xCStateApplyState const* pState : pApply->GrabStates())
    {
        xCTVector<xIGoState*> const& rStates = pState->m_oState.GetStates();
        ASSERT_EQ(rStates.GetCount(), 3u);
        ASSERT_NE(rStates[0], nullptr);
        EXPECT_EQ(rStates[0]->GetClassId(), xCCounterState::c_u32MetaClassId);
        EXPECT_EQ(rStates[1], nullptr);
        ASSERT_NE(rStates[2], nullptr);
        EXPECT_EQ(rStates[2]->GetClassId(), xCOtherCounterState::c_u32MetaClassId);
    }
}

// Apply objects load newest registered first, so the oldest has the last
// word on a target they share; registering twice counts once.
TEST_F(xCStateSaveTest, TheOldestApplyObjectLoadsLast)
{
    m_pScene->GameStart();
    xCMultiStateStoreGo& rSwitch = Store<xCMultiStateStoreGo>("switch");
    xCMultiStateApplyGo* const pNewer = new xCMultiStateApplyGo();
    Counter("statue").GetLevel()->AddGameObject(*pNewer);
    pNewer->GrabStoreRef().SetTargetName("scene:switch"_xs);
    pNewer->AddTarget("barn:lamp"_xs);
    for (int iValue : {30, 40})
    {
        xCStateApplyState* const pState = new xCStateApplyState();
        xCCounterState* const pRecorded = new xCCounterState();
        pRecorded->m_iValue = iValue;
        pState->m_oState.GrabStates().AddCopy(pRecorded);
        pNewer->GrabStates().AddCopy(pState);
    }
    EXPECT_EQ(pNewer->RegisterStore(), 2u);
    EXPECT_EQ(pNewer->RegisterStore(), 0u);
    EXPECT_EQ(rSwitch.GetApplyObjects().GetCount(), 2u);
    rSwitch.SetCurrentState(1, true);
    EXPECT_EQ(Counter("lamp").m_iValue, 20);
    rSwitch.LoadState(0);
    EXPECT_EQ(Counter("lamp").m_iValue, 10);
    EXPECT_EQ(rSwitch.GetCurrentState(), 1u);
    // Once the older one leaves, the newer one decides.
    Store<xCMultiStateApplyGo>("lamps").UnregisterStore();
    rSwitch.SetCurrentState(1, true);
    EXPECT_EQ(Counter("lamp").m_iValue, 40);
    pNewer->UnregisterStore();
}
