// The cinematic: its stored form by minor and the order it saves in, copies,
// bloc removal and moves, the checks of spans, and the bloc bases' curves and
// references.
#include "Common/Animation/Blocs/xSpotLightShadowMaskCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Animation/Cinematics/xFloatRampCineBloc.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Tests/Animation/Cinematics/xRecordingCineBloc.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// These tests build cinematics in memory and check them without a running game. Recording blocs
// write what happens to them into one trace shared by the whole program, so the fixture empties it
// before each test and some tests empty it again just before the step they measure. Bloc order is
// checked by comparing lists of names, which shows when the list is sorted and when it keeps the
// order of adding. Stored forms are checked either by feeding hand-made tokens to a loader or by a
// round trip through text and binary.
class xCinematicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // Entries left by an earlier test would otherwise count in the trace sizes that the
        // removal test compares.
        xCineTrace().clear();
    }
};

std::vector<std::string> Names(xCCinematic const& cinematic)
{
    std::vector<std::string> vNames;
    // The names come out in list order, so comparing two results checks the order as well as the
    // content.
    for (xICineBloc const* pBloc : cinematic.m_vpBlocs)
        vNames.push_back(pBloc->m_sBlocName.Sz());
    return vNames;
}
} // namespace

TEST_F(xCinematicTest, StoredFormByMinor)
{
    struct xSCase
    {
        xUInt32 m_uMinor;
        float m_fDuration;
        bool m_bFlag;
    };
    // Older data keeps the defaults of what it lacks.
    xSCase const aCases[] = {{0, 5.0f, false}, {1, 7.0f, false}, {2, 7.0f, true}};
    for (xSCase const& rCase : aCases)
    {
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        oLoader.AddLoadedClassInfo(xCCinematic::c_u32MetaClassId, "xCCinematic"_xs, xSClassInfo(1, rCase.m_uMinor));
        // The bloc count comes first in each minor; zero means that no bloc records follow it.
        oLoader.AddUInt(0);
        // The tokens must be added in the order Serialize reads them: a minor 2 record is 0, 7.0,
        // true, and a minor 0 record is the count alone.
        if (rCase.m_uMinor >= 1)
            oLoader.AddFloat(7.0f);
        if (rCase.m_uMinor >= 2)
            oLoader.AddBool(true);
        xCCinematic oCinematic;
        ASSERT_TRUE(oCinematic.Serialize(oLoader)) << rCase.m_uMinor;
        // A field that the loader skipped would leave its token unread, even if the values below
        // happened to match.
        EXPECT_TRUE(oLoader.IsAtEnd()) << rCase.m_uMinor;
        EXPECT_EQ(oCinematic.m_fDuration, rCase.m_fDuration) << rCase.m_uMinor;
        EXPECT_EQ(oCinematic.m_bSavedFlag, rCase.m_bFlag) << rCase.m_uMinor;
    }
}

TEST_F(xCinematicTest, SavingSortsByLineAndStartAndTheCopiesKeepIt)
{
    xCCinematic oCinematic;
    oCinematic.m_fDuration = 8.0f;
    oCinematic.m_bSavedFlag = true;
    oCinematic.AddBloc(*new xCRecordingCineBloc("line1", 0.0f, 1.0f, 1));
    oCinematic.AddBloc(*new xCRecordingCineBloc("line0 late", 2.0f, 1.0f, 0));
    oCinematic.AddBloc(*new xCRecordingCineBloc("line0 early", 1.0f, 1.0f, 0));
    oCinematic.AddBloc(*new xCBasicFloatRampCineBloc());
    // Index 3 is the ramp because adding to a cinematic whose data is not loaded appends without
    // sorting.
    oCinematic.m_vpBlocs[3]->m_sBlocName = "ramp";
    oCinematic.m_vpBlocs[3]->m_uLine = 2;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oCinematic);
    std::vector<std::string> const vSorted{"line0 early", "line0 late", "line1", "ramp"};
    // The live list itself is reordered by the save.
    EXPECT_EQ(Names(oCinematic), vSorted);
    for (xISerializable* pObject : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        ASSERT_NE(pObject, nullptr);
        xCCinematic const& rCopy = static_cast<xCCinematic const&>(*pObject);
        EXPECT_EQ(Names(rCopy), vSorted);
        EXPECT_EQ(rCopy.m_fDuration, 8.0f);
        EXPECT_TRUE(rCopy.m_bSavedFlag);
        // Each bloc must point at the copy that holds it; a pointer to the source would still give
        // the right names above.
        for (xICineBloc const* pBloc : rCopy.m_vpBlocs)
            EXPECT_EQ(pBloc->GetCinematic(), &rCopy);
    }
    // The round trip hands over both copies, so each trip needs its own destroy call.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // A negative length from data plays as endless.
    oCinematic.m_fDuration = -3.0f;
    xSTestRoundTrip const oNegative = xTestRoundTrip(oCinematic);
    ASSERT_NE(oNegative.m_pFromBinary, nullptr);
    // The stored -3 comes back as 0, the length that stands for an endless cinematic.
    EXPECT_EQ(static_cast<xCCinematic*>(oNegative.m_pFromBinary)->m_fDuration, 0.0f);
    xTestDestroyObjects({oNegative.m_pFromText, oNegative.m_pFromBinary});
}

TEST_F(xCinematicTest, CopyFromMakesOwnedBlocsWithoutData)
{
    xCCinematic oSource;
    oSource.m_fDuration = 3.0f;
    oSource.m_bSavedFlag = true;
    // B starts at 2 and is added before A, which starts at 1, so a copy that sorted would show up
    // as A, B.
    oSource.AddBloc(*new xCRecordingCineBloc("B", 2.0f, 1.0f));
    oSource.AddBloc(*new xCRecordingCineBloc("A", 1.0f, 1.0f));
    oSource.LoadBlocsData();
    // The source is loaded and playing at 1.5, inside A's span from 1 to 2, so any state carried
    // into the copy would be seen below.
    oSource.m_oPlayer.Restart(true, 1.5f, true);

    xCCinematic oCopy;
    // CopyFrom must replace what the target already holds: "old" may not appear among the names
    // afterwards.
    oCopy.AddBloc(*new xCRecordingCineBloc("old", 0.0f, 1.0f));
    ASSERT_TRUE(oCopy.CopyFrom(oSource));
    // In the source's order, unsorted and unloaded; neither the play state nor the context.
    EXPECT_EQ(Names(oCopy), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(oCopy.m_fDuration, 3.0f);
    EXPECT_TRUE(oCopy.m_bSavedFlag);
    EXPECT_FALSE(oCopy.IsPlaying());
    for (xICineBloc const* pBloc : oCopy.m_vpBlocs)
    {
        EXPECT_EQ(pBloc->GetCinematic(), &oCopy);
        EXPECT_FALSE(pBloc->IsDataLoaded());
        EXPECT_FALSE(pBloc->IsActive());
    }
    oSource.m_oPlayer.Stop();
    oSource.UnloadBlocsData();
}

TEST_F(xCinematicTest, RemovingAnActiveBlocExitsAndUnloadsIt)
{
    xCCinematic oCinematic;
    auto* pA = new xCRecordingCineBloc("A", 0.0f, 2.0f);
    // At time 1 only A, from 0 to 2, is active; B starts at 5 and C at 6, so the removal concerns
    // a single active bloc.
    oCinematic.AddBloc(*new xCRecordingCineBloc("B", 5.0f, 2.0f));
    oCinematic.AddBloc(*pA);
    oCinematic.AddBloc(*new xCRecordingCineBloc("C", 6.0f, 2.0f));
    oCinematic.m_oPlayer.Restart(false, 1.0f, true);
    // Drops what the restart recorded, so the two entries counted below come from the removal
    // alone.
    xCineTrace().clear();
    // Data was never loaded: the bloc is unloaded all the same.
    oCinematic.RemoveBloc(*pA);
    ASSERT_EQ(xCineTrace().size(), 2u);
    // The exit comes before the unload, and it carries zero delta and zero total instead of the
    // play time of 1.
    EXPECT_EQ(xCineTrace()[0].m_cEvent, 'X');
    EXPECT_EQ(xCineTrace()[0].m_fDelta, 0.0f);
    EXPECT_EQ(xCineTrace()[0].m_fTotal, 0.0f);
    EXPECT_EQ(xCineTrace()[1].m_cEvent, 'u');
    EXPECT_EQ(Names(oCinematic), (std::vector<std::string>{"B", "C"}));
    // A removed bloc belongs to the caller again, so it is deleted here. The blocs still in the
    // list are not.
    delete pA;

    // Adding to a cinematic whose data is loaded loads the bloc and sorts.
    oCinematic.LoadBlocsData();
    xCineTrace().clear();
    oCinematic.AddBloc(*new xCRecordingCineBloc("D", 1.0f, 1.0f));
    // Only D is loaded. B and C already have their data and add no second entry.
    EXPECT_EQ(xCineTrace().size(), 1u);
    EXPECT_EQ(Names(oCinematic), (std::vector<std::string>{"D", "B", "C"}));
    oCinematic.LoadBlocsData();
    // Loading again records nothing, since each bloc already has its data.
    EXPECT_EQ(xCineTrace().size(), 1u);
    oCinematic.UnloadBlocsData();
    // The one load entry of D plus one unload for each of the three blocs makes 4.
    EXPECT_EQ(xCineTrace().size(), 4u);
}

TEST_F(xCinematicTest, MovesFindsAndCounts)
{
    xCCinematic oCinematic;
    auto* pLate = new xCRecordingCineBloc("late", 3.0f, 1.0f, 0);
    auto* pEarly = new xCRecordingCineBloc("early", 1.0f, 1.0f, 0);
    oCinematic.AddBloc(*pLate);
    oCinematic.AddBloc(*pEarly);
    // On line 0 nothing moves and nothing is sorted.
    oCinematic.MoveBlocUp(*pEarly);
    EXPECT_EQ(pEarly->m_uLine, 0u);
    EXPECT_EQ(Names(oCinematic), (std::vector<std::string>{"late", "early"}));
    // Moving down raises the line from 0 to 1 and sorts the list, so "late" goes behind "early".
    // The refused move above left the order of adding in place.
    oCinematic.MoveBlocDown(*pLate);
    EXPECT_EQ(Names(oCinematic), (std::vector<std::string>{"early", "late"}));
    EXPECT_EQ(oCinematic.GetMaxBlocLine(), 1u);
    oCinematic.MoveBlocUp(*pLate);
    EXPECT_EQ(oCinematic.GetMaxBlocLine(), 0u);
    EXPECT_EQ(oCinematic.FindBlocByName("late"_xs), pLate);
    EXPECT_EQ(oCinematic.FindBlocByName("none"_xs), nullptr);
    oCinematic.AddBloc(*new xCBasicFloatRampCineBloc());
    EXPECT_EQ(oCinematic.CountBlocsOfType(xCRecordingCineBloc::c_u32MetaClassId), 2u);
    // The exact class only.
    EXPECT_EQ(oCinematic.CountBlocsOfType(xIDurationCineBloc::c_u32MetaClassId), 0u);
    EXPECT_EQ(xCCinematic().GetMaxBlocLine(), 0u);
}

TEST_F(xCinematicTest, TheCheckNamesBlocsOutsideTheTimeLine)
{
    struct xSCase
    {
        char const* m_pName;
        float m_fStart;
        float m_fDuration;
        float m_fCinematicDuration;
        std::vector<std::string> m_vTexts;
    };
    // "Early" runs from -2 to -1 and so ends before zero. "Late" starts at 5, exactly the length,
    // and is already reported. "Inside" runs from 4.5 to 5.5 and passes, because only the start is
    // held against the length.
    xSCase const aCases[] = {
        {"Early", -2.0f, 1.0f, 5.0f, {"Cine bloc Early ends before zero"}},
        {"", -2.0f, 1.0f, 5.0f, {"Cine bloc Rec ends before zero"}},
        {"Late", 5.0f, 1.0f, 5.0f, {"Cine bloc Late stats after duration"}},
        {"Inside", 4.5f, 1.0f, 5.0f, {}},
        // An endless cinematic reports every bloc from 0 on.
        {"Endless", 0.0f, 1.0f, 0.0f, {"Cine bloc Endless stats after duration"}},
        {"Broken", std::nanf(""), 1.0f, 5.0f, {"Cine bloc Broken has a time that is not a number"}},
    };
    for (xSCase const& rCase : aCases)
    {
        xCCinematic oCinematic;
        oCinematic.m_fDuration = rCase.m_fCinematicDuration;
        oCinematic.AddBloc(*new xCRecordingCineBloc(rCase.m_pName, rCase.m_fStart, rCase.m_fDuration));
        xCGameReport oReport;
        oCinematic.GameCheck(xSGameCheck::eSaveGame, oReport, nullptr);
        std::vector<std::string> vTexts;
        for (xCGameReportEntry const* pEntry : oReport.GetEntries())
        {
            vTexts.push_back(pEntry->GetText().Sz());
            EXPECT_EQ(pEntry->GetLevel(), xSGameReportLevel::eError);
        }
        // Comparing whole lists also catches extra reports: "Inside" expects none, and "Broken"
        // expects its one text and neither of the span texts.
        EXPECT_EQ(vTexts, rCase.m_vTexts) << rCase.m_pName;
    }
}

TEST_F(xCinematicTest, EveryBlocClassIsListed)
{
    xCTVector<xIMetaClass const*> vClasses;
    xCCinematic::GetAllBlocClasses(vClasses);
    // Classes are matched by id, so the order of the list does not matter.
    auto Has = [&](xUInt32 id) {
        return std::any_of(vClasses.begin(), vClasses.end(), [&](xIMetaClass const* p) { return p->GetId() == id; });
    };
    EXPECT_TRUE(Has(xCBasicFloatRampCineBloc::c_u32MetaClassId));
    EXPECT_TRUE(Has(xCSpotLightShadowMaskCineBloc::c_u32MetaClassId));
    EXPECT_TRUE(Has(xIDurationCineBloc::c_u32MetaClassId));

    xCTString<char> sText;
    xCRecordingCineBloc oBloc("Door", 0.0f, 1.0f);
    // The bloc is in no cinematic here; its class name and its own name in quotes are enough for
    // the text.
    _xCineBlocContextStackAppend(sText, &oBloc);
    EXPECT_STREQ(sText.Sz(), "xCRecordingCineBloc 'Door'");
}

TEST_F(xCinematicTest, FloatRampAndFadePoints)
{
    xCBasicFloatRampCineBloc oRamp;
    // With its default duration and curve, a new ramp gives back the time it is asked for at this
    // point.
    EXPECT_EQ(oRamp.EvaluateRampAt(0.25f), 0.25f);
    oRamp.SetDuration(4.0f);
    // The default keys must go first, or they could stay among the three set here.
    oRamp.m_oRamp.Clear();
    oRamp.m_oRamp.SetOrInsertAt(0.0f, 0.0f);
    oRamp.m_oRamp.SetOrInsertAt(0.5f, 1.0f);
    oRamp.m_oRamp.SetOrInsertAt(1.0f, 0.0f);
    // Keys are placed at fractions of the duration. Second 1 of 4 is fraction 0.25, halfway from
    // key 0 to key 0.5, which gives 0.5.
    EXPECT_FLOAT_EQ(oRamp.EvaluateRampAt(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(oRamp.EvaluateRampAt(2.0f), 1.0f);
    xCTVector<xCVec2> vPoints;
    oRamp.GetUiPoints(vPoints);
    ASSERT_EQ(vPoints.GetCount(), 3u);
    EXPECT_EQ(vPoints[0], xCVec2(0.0f, 0.0f));
    // The points are in seconds, not fractions: the key at 0.5 of 4 seconds lands at 2.
    EXPECT_EQ(vPoints[1], xCVec2(2.0f, 1.0f));
    EXPECT_EQ(vPoints[2], xCVec2(4.0f, 0.0f));

    // Fade 0 leaves the points as they were.
    oRamp.GetFadeInOutPoints(vPoints, 0.0f);
    EXPECT_EQ(vPoints.GetCount(), 3u);
    oRamp.GetFadeInOutPoints(vPoints, 1.0f);
    ASSERT_EQ(vPoints.GetCount(), 4u);
    // One fade value serves both ends: full height is reached at 1 and left at 4 - 1 = 3. The
    // vector is refilled, so the three earlier points are gone.
    EXPECT_EQ(vPoints[1], xCVec2(1.0f, 1.0f));
    EXPECT_EQ(vPoints[2], xCVec2(3.0f, 1.0f));
    oRamp.GetFadeInOutPoints(vPoints, 0.5f, 1.5f);
    // With two values the first is the fade in and the second the fade out, so the fall begins at
    // 4 - 1.5 = 2.5.
    EXPECT_EQ(vPoints[1], xCVec2(0.5f, 1.0f));
    EXPECT_EQ(vPoints[2], xCVec2(2.5f, 1.0f));
    EXPECT_EQ(vPoints[3], xCVec2(4.0f, 0.0f));

    xSTestRoundTrip const oTrip = xTestRoundTrip(oRamp);
    ASSERT_NE(oTrip.m_pFromBinary, nullptr);
    // The copy gives 0.5 only if the duration came back with the keys: with a length of 1, second
    // 1 would fall on the last key and give 0.
    EXPECT_FLOAT_EQ(static_cast<xCBasicFloatRampCineBloc*>(oTrip.m_pFromBinary)->EvaluateRampAt(1.0f), 0.5f);
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xCinematicTest, TheSiblingContextWithoutALevelResolvesNothing)
{
    auto pScene = std::make_unique<xCGameScene>();
    auto pLevel = std::make_unique<xCGameLevel>();
    pScene->AddLevel(*pLevel, true);
    xCCinematic oCinematic;
    // Only the scene is put in the context. The scene does have a level, but the lookups below
    // must not fall back on it. The cinematic is declared after the scene, so it is destroyed
    // before the scene it points to.
    oCinematic.m_oContext.m_pScene = pScene.get();
    auto* pBloc = new xCRecordingCineBloc("A", 0.0f, 1.0f);
    oCinematic.AddBloc(*pBloc);
    EXPECT_EQ(pBloc->ResolveGo("Anything"_xs, xIGoPtrOwner::ContextSibling), nullptr);
    EXPECT_EQ(pBloc->GetSelectableGoList(xIGoPtrOwner::ContextSibling).GetCount(), 0u);
    // Even the level context gives an empty list, since it too needs the level that the context
    // lacks.
    EXPECT_EQ(pBloc->GetSelectableGoList(xIGoPtrOwner::ContextLevel).GetCount(), 0u);
}
