// The hero's stored settings of every version, written by a writer of any
// minor (the fields that minor holds, with the dropped ones old data held),
// and his saved state given back by a load: matches, burning match, sanity.
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Effects/Game/xGoCptParticle.h"
#include "Game/App/xKmInputs.h"
#include "Game/Hero/xGoStateKmHero.h"
#include "Game/Hero/xKmHeroAnimProba.h"
#include "Game/World/xKmSanityVec3.h"
#include "Tests/Fuzz/xKmHeroOldForms.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <functional>
#include <limits>
#include <tuple>
#include <vector>

namespace
{
using namespace xKmHeroOldForms;

// A hero whose settings all differ from the defaults.
void Mark(xCKmHeroGo& h)
{
    // The tests compare against these same literals with exact equality, so a number changed here
    // must be changed in their expectations too. A value equal to the default would make a field
    // that was never read look as if it had been.
    h.m_fForwardSpeed = 1.25f;
    h.m_fStickDeadZone = 0.2f;
    h.m_fReserved1 = 5.0f;
    h.m_fBackwardSpeed = 0.75f;
    h.m_fWalkTurnSpeed = 2.0f;
    h.m_bUsePhysicCharacter = true;
    h.m_sHandBoneName = "Hand"_xs;
    // Chosen so that the rescaling of old data shows: read from minor 16 it becomes 3 * 4 = 12,
    // from the later minors tested it stays 3.
    h.m_fFlickerFrequency = 3.0f;
    h.m_fOmniRadiusInsanityDelta = -1.0f;
    h.m_fJitterSpeed = 6.0f;
    h.m_v3SpotFrontPos = xCVec3(1.0f, 2.0f, 3.0f);
    // The flag is on by default, so a stored false tells data that holds it (minor 21 on) from
    // older data, which leaves it on.
    h.m_bSpotBackEnabled = false;
    // Both spots are switched off here so that the loader's own decision to switch them on for
    // minors before 19 can be seen.
    h.m_oSpotFront.SetCastsShadow(false);
    h.m_oSpotBack.SetCastsShadow(false);
    h.m_bAllowBackwardWalk = true;
    h.m_rrTextFont = xCResourceRef("Gui"_xs, "Other.fnt"_xs, nullptr);
    h.m_fReserved4 = 0.4f;
    h.m_cHandLightColor = xCColor(1.0f, 0.5f, 0.25f, 1.0f);
    h.m_fMaxSanity = 7.0f;
    h.m_oMatchFlameFx.SetTargetName("Flame"_xs);
    h.m_sLeftFootBoneName = "LeftFoot"_xs;
    h.m_oMatchesItem.SetTargetName("Matches"_xs);
    h.m_fLightMashDecay = 2.0f;
    h.m_uMaxContiguousCrackFails = 4;
    h.m_fOmni2RadiusFactor = 0.5f;
    h.m_fStickFrameBlendDuration = 3.0f;
    h.m_uInitialMaxMatches = 6;
    h.m_fStickFrameRecaptureDistance = 0.6f;
    h.m_v3HandLightOffset = xCVec3(0.0f, 0.1f, 0.0f);
    h.m_fRunJitterSpeedFactor = 2.5f;
    // Differs from the default of 2 and stays below the initial maximum of 6 set above.
    h.m_uMinMatchesOnLoad = 3;
}

class xCKmHeroSettingsTest : public xCKmHeroTest
{
protected:
    // A loader of the hero's class at that minor and of every other class met at
    // its current version, as the class table of a file of that minor gives them.
    static void LoadAsMinor(xCTestRecordSerializer& loader, unsigned minor)
    {
        // The hero's code branches on the minor of his own class, so that one alone is lowered.
        // The body, spots and other nested objects are read in their current form.
        xTestLoadEveryClassWithOneAtMinor(loader, xCKmHeroGo::c_u32MetaClassId, minor);
    }
};
} // namespace

TEST_F(xCKmHeroSettingsTest, EachMinorsDataLoadsWithItsMigrationsAndReadsToItsEnd)
{
    xCKmHeroGo oSource;
    Mark(oSource);
    // Supplies the expected value wherever a minor does not hold a field, so those checks follow
    // the defaults if they change. Other lines spell the default out, such as 10.0f for the
    // greatest sanity.
    xCKmHeroGo const oDefault;
    // The minors fall on both sides of the thresholds checked below. Minor 35, for instance,
    // already holds the greatest sanity (34) but not yet the hand light's colour (36), and 42, 56
    // and 69 are each the first minor to hold a field.
    for (unsigned uMinor : {16u, 26u, 35u, 42u, 56u, 69u})
    {
        SCOPED_TRACE(uMinor);
        xCTestRecordSerializer oData(true);
        // A failed ASSERT ends the whole test, so the minors after the failing one are not tried.
        ASSERT_TRUE(WriteHeroAtMinor(oData, oSource, uMinor));
        // The same record serves as writer and then as reader, so what is read is exactly what was
        // just written.
        oData.StartLoading();
        LoadAsMinor(oData, uMinor);
        xCKmHeroGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData)) << oData.GetReadCount();
        // Every stored value was read, dropped ones included.
        EXPECT_TRUE(oData.IsAtEnd()) << oData.GetReadCount() << " of " << oData.GetTokens().size();
        // True when the minor under test is at least the one that brought the field in: held(18)
        // is false for 16 and true for 26.
        auto const held = [uMinor](unsigned from) { return uMinor >= from; };
        EXPECT_EQ(oLoaded.m_fForwardSpeed, 1.25f);
        EXPECT_EQ(oLoaded.m_fReserved1, 5.0f);
        EXPECT_EQ(oLoaded.m_fBackwardSpeed, 0.75f);
        EXPECT_EQ(oLoaded.m_fWalkTurnSpeed, 2.0f);
        EXPECT_STREQ(oLoaded.m_sHandBoneName.Sz(), "Hand");
        EXPECT_EQ(oLoaded.m_fOmniRadiusInsanityDelta, -1.0f);
        // Data of minor 16 or older counted the flicker four times slower.
        EXPECT_EQ(oLoaded.m_fFlickerFrequency, uMinor <= 16 ? 12.0f : 3.0f);
        EXPECT_EQ(oLoaded.m_fJitterSpeed, held(18) ? 6.0f : oDefault.m_fJitterSpeed);
        EXPECT_EQ(oLoaded.m_v3SpotFrontPos.m_fZ, held(19) ? 3.0f : oDefault.m_v3SpotFrontPos.m_fZ);
        // Reads inverted because Mark stored false: at minor 26 the stored false comes back, at 16
        // the default true stays.
        EXPECT_EQ(oLoaded.m_bSpotBackEnabled, !held(21));
        EXPECT_EQ(oLoaded.m_bAllowBackwardWalk, held(30));
        EXPECT_EQ(oLoaded.m_rrTextFont, held(31) ? oSource.m_rrTextFont : oDefault.m_rrTextFont);
        EXPECT_EQ(oLoaded.m_fReserved4, held(33) ? 0.4f : oDefault.m_fReserved4);
        // Green alone tells the cases apart: Mark stored 0.5, while older data leaves the default
        // of 1. Red is 1 in the marked colour, so it would be a poor witness.
        EXPECT_EQ(oLoaded.m_cHandLightColor.m_fG, held(36) ? 0.5f : 1.0f);
        EXPECT_EQ(oLoaded.m_fMaxSanity, held(34) ? 7.0f : 10.0f);
        EXPECT_STREQ(oLoaded.m_oMatchFlameFx.GetTargetName().Sz(), held(38) ? "Flame" : "");
        // For data older than 40 the default bone name has to survive the load, since nothing
        // stored replaces it.
        EXPECT_STREQ(oLoaded.m_sLeftFootBoneName.Sz(), held(40) ? "LeftFoot" : "Bip01 L Foot");
        EXPECT_STREQ(oLoaded.m_oMatchesItem.GetTargetName().Sz(), held(42) ? "Matches" : "");
        EXPECT_EQ(oLoaded.m_fLightMashDecay, held(48) ? 2.0f : 1.0f);
        EXPECT_EQ(oLoaded.m_fOmni2RadiusFactor, held(52) ? 0.5f : 0.0f);
        EXPECT_EQ(oLoaded.m_fStickFrameBlendDuration, held(54) ? 3.0f : 2.0f);
        EXPECT_EQ(oLoaded.m_uInitialMaxMatches, held(56) ? 6u : 8u);
        EXPECT_EQ(oLoaded.m_fStickFrameRecaptureDistance, held(59) ? 0.6f : 0.3f);
        EXPECT_EQ(oLoaded.m_fRunJitterSpeedFactor, held(67) ? 2.5f : 1.5f);
        EXPECT_EQ(oLoaded.m_uMinMatchesOnLoad, held(69) ? 3u : 2u);
        // Before minor 19 both spots cast shadows, whatever the spot components said.
        EXPECT_EQ(oLoaded.m_oSpotFront.GetCastsShadow(), !held(19));
        EXPECT_EQ(oLoaded.m_oSpotBack.GetCastsShadow(), !held(19));
    }
}

TEST_F(xCKmHeroSettingsTest, TodaysFormRoundTripsToTheSameBytesInBothFormats)
{
    // Writing, reading and writing again compares the two outputs, so a field that is written but
    // not read back, or read into the wrong place, shows up without being listed here.
    xCKmHeroGo oSource;
    Mark(oSource);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oSource, sText));
    xCKmHeroGo oFromText;
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(sText, oFromText));
    xCTString<char> sAgain;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oFromText, sAgain));
    EXPECT_STREQ(sAgain.Sz(), sText.Sz());

    xCTVector<unsigned char> vImage;
    ASSERT_TRUE(xISerializable::CopyInstanceToMemory(oSource, vImage));
    // The reader gets a copy, so vImage stays as first written for the comparison below, whatever
    // the read does with its buffer.
    xCTVector<unsigned char> vCopy = vImage;
    xCKmHeroGo oFromBinary;
    ASSERT_TRUE(xISerializable::PasteInstanceFromMemory(vCopy, oFromBinary));
    xCTVector<unsigned char> vAgain;
    ASSERT_TRUE(xISerializable::CopyInstanceToMemory(oFromBinary, vAgain));
    // The sizes must agree before the bytes are compared: std::equal is given one end only and
    // would read past vImage if it were the shorter one.
    ASSERT_EQ(vAgain.GetCount(), vImage.GetCount());
    EXPECT_TRUE(std::equal(vAgain.GetData(), vAgain.GetData() + vAgain.GetCount(), vImage.GetData()));
    // Equal outputs cannot reveal a field that neither writing contains, so one late setting is
    // also checked by value for each format.
    EXPECT_EQ(oFromBinary.m_fRunJitterSpeedFactor, 2.5f);
    EXPECT_EQ(oFromText.m_uMinMatchesOnLoad, 3u);
}

TEST_F(xCKmHeroSettingsTest, AFailedFieldFailsTheReadAndNamesTheHero)
{
    xCKmHeroGo oSource;
    oSource.SetGoName("Wanderer"_xs);
    xCTestRecordSerializer oData(true);
    ASSERT_TRUE(WriteHeroAtMinor(oData, oSource, c_uNow));
    // Values count from 0, so uCount - 1 is the last one. With 90 values the two passes would fail
    // at 89 and at 30.
    unsigned const uCount = unsigned(oData.GetValues().size());
    // Fail late, at the minimum of matches, and early, in the body.
    for (unsigned uFail : {uCount - 1, uCount / 3})
    {
        SCOPED_TRACE(uFail);
        // Rewinds the record for each pass. The data is written once, and only the point of
        // failure moves.
        oData.StartLoading();
        oData.FailAt(uFail);
        LoadAsMinor(oData, c_uNow);
        xCKmHeroGo oLoaded;
        // The reading hero is named beforehand, so that the message can name him however early the
        // read breaks off.
        oLoaded.SetGoName("Wanderer"_xs);
        // Must exist before the read, as it collects the lines logged during its lifetime. A fresh
        // one per pass keeps the first pass from satisfying the second.
        xCLogCapture oLog;
        EXPECT_FALSE(oLoaded.Serialize(oData));
        bool bNamed = false;
        for (xSLogLine const& rLine : oLog.GetLines())
            bNamed = bNamed || rLine.m_sText.find("Wanderer") != std::string::npos;
        EXPECT_TRUE(bNamed);
    }
}

namespace
{
// Adds a matches item and small level files to the hero's fixture. A test sets the hero up, calls
// StartWith, fills an xCGoStateKmHero and passes it to LoadGoState.
class xCKmHeroStateTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        // Has to come first, because it creates m_pHero. It also calls WriteFiles below, which
        // therefore runs while m_pItem and m_pHero are not yet set for this round and must not use
        // them.
        xCKmHeroTest::SetUp();
        m_pItem = new xCTestMatchesItemGo;
        // This name and the target name given to the hero must be the same, since the hero finds
        // the item by name once both are in the level.
        m_pItem->SetGoName("Matches"_xs);
        m_pHero->m_oMatchesItem.SetTargetName("Matches"_xs);
    }
    static xCResourceRef Level(char const* path) { return xCResourceRef("Levels"_xs, xCTStr<char>(path), nullptr); }
    // Called from the base SetUp between the start of reflection, which saving objects relies on,
    // and the scan that makes the files known to the archives.
    void WriteFiles() override
    {
        // The two levels differ in the name of their single dummy object, and that name alone is
        // the marker.
        WriteLevel("Demo/Prevent.level.xt", "PREVENT_MATCH_ON_LOAD");
        WriteLevel("Demo/Plain.level.xt", "Chair");
        // Two probability objects: the walk's and the idle's.
        std::vector<xCGameObject*> vProbas;
        for (auto const& [szName, eAnimatic, fCoeff] :
             {std::tuple{"WalkProbas", xSKmHeroAnimatic::eWalk, 0.25f}, std::tuple{"IdleProbas", xSKmHeroAnimatic::eIdle, 0.5f}})
        {
            auto* const pProbas = new xCKmHeroAnimProbaGo;
            pProbas->SetGoName(xCTStr<char>(szName));
            pProbas->m_eAnimatic = eAnimatic;
            // The two coefficients add up to 1: the walk gets 0.25 and 0.75, the idle 0.5 and 0.5.
            float const afValues[] = {fCoeff, 1.0f - fCoeff};
            pProbas->m_oProbas.m_vfValues.CopyFrom(afValues, 2);
            vProbas.push_back(pProbas);
        }
        // The short id given here is the first half of the pairs that a saved state records, so
        // the test of these objects expects to get PROB back.
        WriteLevel("Demo/Probas.level.xt", vProbas, "PROB");
    }
    void WriteLevel(char const* path, char const* object)
    {
        xCDummyGo* const pObject = new xCDummyGo;
        pObject->SetGoName(xCTStr<char>(object));
        WriteLevel(path, std::vector<xCGameObject*>{pObject});
    }
    // Builds a throwaway level around the objects and saves it as text with its identifier and an
    // empty set of links. Without a short id the level is saved with an empty one.
    void WriteLevel(char const* path, std::vector<xCGameObject*> const& objects, char const* shortId = "")
    {
        xCGameLevel oLevel;
        for (xCGameObject* pObject : objects)
            oLevel.AddGameObject(*pObject);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(Level(path));
        oIdentifier.UiSetLevelShortId(xCTString<char>(shortId));
        xCGameLevelLinks oLinks;
        std::string const sName = std::string("Levels/") + path;
        // An empty file is made first, and the level is then saved over it at the same path below
        // the root.
        MakeRootFile(sName, "");
        // A failed ASSERT leaves this helper only. The failure is recorded, but the calling SetUp
        // goes on.
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + sName).c_str()), false, &oIdentifier, &oLinks));
    }
    // Takes the list by value so the item can be appended without touching the caller's. The level
    // gets the hero first, then the others, then the item.
    void StartWith(std::vector<xCGameObject*> others = {})
    {
        others.push_back(m_pItem);
        Start(others);
    }
    // Replaced by each SetUp, so a test that rebuilds the fixture in a loop must read it again and
    // not keep a copy of the pointer.
    xCTestMatchesItemGo* m_pItem = nullptr;
};
} // namespace

TEST_F(xCKmHeroStateTest, LoadingGivesTheMinimumOfMatchesUnlessForbiddenAndClampsToTheMaximum)
{
    struct xSCase
    {
        char const* m_szWhat;
        unsigned m_uSaved;
        bool m_bAllowed;
        // 0 stands for no saved maximum: the hero's initial 8 then holds. With 4 saved, a count of
        // 5 comes back as 4.
        unsigned m_uSavedMax;
        unsigned m_uLoaded;
        unsigned m_uMax;
    } const aCases[] = {
        {"none saved gets two", 0, true, 0, 2, 8},
        {"one saved gets two", 1, true, 0, 2, 8},
        {"forbidden keeps its count", 0, false, 0, 0, 8},
        {"above the maximum is clamped", 11, true, 0, 8, 8},
        {"a saved maximum wins", 5, true, 4, 4, 4},
        {"a saved maximum of 0 keeps the initial one", 3, true, 0, 3, 8},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        // The framework has already run SetUp for the first case and will run TearDown after the
        // last, so only the cases in between rebuild the fixture. Each case thus loads into a hero
        // untouched by the one before.
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        // The state is loaded into a started game, where the hero can reach his item and pass the
        // maximum and the hiding on to it.
        StartWith();
        xCGoStateKmHero oState;
        oState.m_uAvailableMatchesCount = c.m_uSaved;
        oState.m_bAllowUseMatches = c.m_bAllowed;
        oState.m_uMaxMatchesAllowed = c.m_uSavedMax;
        m_pHero->LoadGoState(oState);
        EXPECT_EQ(m_pHero->GetMatchesCount(), c.m_uLoaded);
        EXPECT_EQ(m_pItem->m_uMax, c.m_uMax);
        EXPECT_EQ(m_pItem->m_bHidden, !c.m_bAllowed);
    }
}

TEST_F(xCKmHeroStateTest, TheLastMasterLevelsMarkerPreventsTheMinimum)
{
    struct xSCase
    {
        char const* m_szMaster;
        unsigned m_uLoaded;
    } const aCases[] = {{"Demo/Prevent.level.xt", 0}, {"Demo/Plain.level.xt", 2}, {nullptr, 2}};
    // The first case has a level with the marker, the second a level without it, the third no
    // master level at all, which must count as not forbidden.
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szMaster ? c.m_szMaster : "no master");
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        StartWith();
        if (c.m_szMaster)
        {
            xCStreamedGameLevel* pLevel = nullptr;
            ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Level(c.m_szMaster), pLevel, false));
        }
        // The state stays at its defaults, the same in the three cases, so the difference between
        // 0 and 2 matches comes from the master level alone.
        xCGoStateKmHero oState;
        m_pHero->LoadGoState(oState);
        EXPECT_EQ(m_pHero->GetMatchesCount(), c.m_uLoaded);
        // The streamed level leaves through the streamer that brought it in, before TearDown stops
        // the scene and removes the levels still there.
        m_pScene->GrabStreamer().RemoveAllMasterLevels();
    }
}

// The recorded pairs (level short name, object name) are copied into the hero
// and each probability object they find applies its coefficients again; a
// pair with an empty half or naming nothing is skipped.
TEST_F(xCKmHeroStateTest, TheRecordedProbabilityObjectsApplyAgainOnLoad)
{
    StartWith();
    xCStreamedGameLevel* pLevel = nullptr;
    ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Level("Demo/Probas.level.xt"), pLevel, false));
    ASSERT_NE(pLevel, nullptr);
    xCTString<char> sShort;
    // The short name is asked of the loaded level and then checked, which proves that the id
    // written to the file survived before the pairs below depend on it.
    ASSERT_TRUE(m_pScene->GetStreamer().TryGetShortNameFromLevel(pLevel->m_oLevel, sShort));
    ASSERT_TRUE(sShort.Equals("PROB"));
    xCGoStateKmHero oState;
    // Slot 1 is the one complete pair. Slot 0 lacks its level, and a skipped slot must not keep
    // the others from being applied.
    oState.m_asAnimProbaLvlId[1] = sShort;
    oState.m_asAnimProbaGoName[1] = "WalkProbas"_xs;
    oState.m_asAnimProbaGoName[0] = "IdleProbas"_xs; // no level: skipped
    oState.m_asAnimProbaLvlId[5] = sShort;
    // Both halves are filled, but the level holds no object of that name, so the lookup itself
    // comes up empty.
    oState.m_asAnimProbaGoName[5] = "Nobody"_xs;
    xCKmHeroAnimLogic const& rLogic = *m_pHero->GrabHeroAnimLogic();
    // A copy is needed, because GetProbaCoeffs is bound by reference below and would show the
    // values after the load. Had slot 0 been applied, the idle would now hold 0.5 and 0.5.
    std::vector<float> const vIdleBefore(rLogic.GetProbaCoeffs(unsigned(xSKmHeroAnimatic::eIdle)).begin(),
                                         rLogic.GetProbaCoeffs(unsigned(xSKmHeroAnimatic::eIdle)).end());
    m_pHero->LoadGoState(oState);
    xCTVector<float> const& rWalk = rLogic.GetProbaCoeffs(unsigned(xSKmHeroAnimatic::eWalk));
    ASSERT_EQ(rWalk.GetCount(), 2u);
    EXPECT_EQ(rWalk[0], 0.25f);
    EXPECT_EQ(rWalk[1], 0.75f);
    xCTVector<float> const& rIdle = rLogic.GetProbaCoeffs(unsigned(xSKmHeroAnimatic::eIdle));
    EXPECT_EQ(std::vector<float>(rIdle.begin(), rIdle.end()), vIdleBefore) << "the pair without a level is skipped";
    // The pairs are copied to the hero whether or not they found an object: the skipped slots 0
    // and 5 keep their names too.
    EXPECT_EQ(m_pHero->m_asAnimProbaLvlId[1], sShort);
    EXPECT_EQ(m_pHero->m_asAnimProbaGoName[5], "Nobody"_xs);
    EXPECT_EQ(m_pHero->m_asAnimProbaGoName[0], "IdleProbas"_xs);
    m_pScene->GrabStreamer().RemoveAllMasterLevels();
}

// The matches item is hidden when matches are not allowed; under tablet input
// also when its count is 0 or above 12, unless a match burns.
TEST_F(xCKmHeroStateTest, TheMatchesItemsHiddenRuleOnLoad)
{
    // Rows of note: 12 is still shown and 13 hidden, a burning match shows an empty item, and in
    // the last row the ban on matches outweighs the burning one.
    struct xSCase
    {
        bool m_bAllowed, m_bTablet;
        unsigned m_uCount;
        bool m_bBurning, m_bHidden;
    } const aCases[] = {
        {true, false, 5, false, false},  {false, false, 5, false, true}, {true, false, 0, false, false},
        {true, true, 5, false, false},   {true, true, 0, false, true},   {true, true, 13, false, true},
        {true, true, 12, false, false},  {true, true, 0, true, false},   {false, true, 5, true, true},
    };
    // The tablet flag is global and outlives the fixture, so its value is kept here and put back
    // after each load.
    bool const bTablet = xKmGetTabletInputsActive();
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_bAllowed << c.m_bTablet << " " << c.m_uCount << c.m_bBurning);
        if (&c != aCases)
        {
            TearDown();
            SetUp();
        }
        // With the usual minimum of 2 a saved count of 0 would be raised on load, and the rows
        // with 0 would test nothing.
        m_pHero->m_uMinMatchesOnLoad = 0;
        StartWith();
        m_pHero->m_oBurnTimer.SetInitialValue(10.0f);
        xCGoStateKmHero oState;
        // Lifts the maximum above the default 8, so that 13 arrives unclamped and the limit of 12
        // can be tested.
        oState.m_uMaxMatchesAllowed = 20;
        oState.m_uAvailableMatchesCount = c.m_uCount;
        oState.m_bAllowUseMatches = c.m_bAllowed;
        oState.m_fMatchTimeLeft = c.m_bBurning ? 5.0f : 0.0f;
        xKmSetTabletInputsActive(c.m_bTablet);
        m_pHero->LoadGoState(oState);
        // Put back before the checks, so that a failing one cannot leave the flag changed for
        // later tests.
        xKmSetTabletInputsActive(bTablet);
        EXPECT_EQ(m_pItem->m_uCount, c.m_uCount);
        EXPECT_EQ(m_pItem->m_bHidden, c.m_bHidden);
    }
}

TEST_F(xCKmHeroStateTest, ABurningMatchBurnsAgainInFullAndSanityComesBackFull)
{
    StartWith();
    m_pHero->m_oBurnTimer.SetInitialValue(10.0f);
    // The scene is lowered as well as the state, so the 10 found after the load can come from
    // neither and must be set by the load.
    m_pScene->SetSanity(1.5f);
    xCGoStateKmHero oState;
    // Any time left marks the match as burning, but its amount is not resumed: 1 second saved
    // becomes the timer's full 10.
    oState.m_fMatchTimeLeft = 1.0f;
    oState.m_fSanity = 1.5f;
    oState.m_v3Pos = xCVec3(2.0f, 0.0f, 1.0f);
    m_pHero->LoadGoState(oState);
    EXPECT_FLOAT_EQ(m_pScene->GetSanity(), 10.0f);
    float const fTime = m_pScene->GetGameTime().m_fTotal;
    EXPECT_TRUE(m_pHero->IsMatchBurning(fTime));
    EXPECT_NEAR(m_pHero->m_oBurnTimer.GetTimeLeftToNextReady(fTime), 10.0f, 1e-4f);
    xExpectNearVec(m_pHero->GetPos(), xCVec3(2.0f, 0.0f, 1.0f));
    // And a save made now keeps what the hero shows.
    xCGoStateKmHero oSaved;
    m_pHero->SaveGoState(oSaved);
    xExpectNearVec(oSaved.m_v3Pos, xCVec3(2.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(oSaved.m_fSanity, 10.0f);
    // A bound, not an equality: the saved time must come from the restarted match, well above the
    // 1 second that was loaded.
    EXPECT_GT(oSaved.m_fMatchTimeLeft, 9.0f);
    EXPECT_EQ(oSaved.m_uAvailableMatchesCount, m_pHero->GetMatchesCount());
    // The save override stores its pose until it is switched off.
    m_pHero->EnableOverridePosRotSave(xCVec3(5.0f, 0.0f, 5.0f), xCQuaternion::Identity);
    m_pHero->SaveGoState(oSaved);
    xExpectNearVec(oSaved.m_v3Pos, xCVec3(5.0f, 0.0f, 5.0f));
}

TEST_F(xCKmHeroStateTest, ASavedPoseOrTimeThatIsNotFiniteIsLoggedAndIgnored)
{
    StartWith();
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    xCGoStateKmHero oState;
    // One bad component is enough for the position to be refused as a whole: the hero stays at the
    // fixture's (0, 0, 3.5).
    oState.m_v3Pos = xCVec3(fNan, 0.0f, 0.0f);
    oState.m_fMatchTimeLeft = std::numeric_limits<float>::infinity();
    oState.m_fHandLightCurIntensity = fNan;
    // Starts after StartWith, so lines logged while the game starts do not enter the count.
    xCLogCapture oLog;
    m_pHero->LoadGoState(oState);
    xExpectNearVec(m_pHero->GetPos(), xCVec3(0.0f, 0.0f, 3.5f));
    EXPECT_FALSE(m_pHero->IsMatchBurning(m_pScene->GetGameTime().m_fTotal));
    EXPECT_EQ(m_pHero->m_fHandLightCurIntensity, 0.0f);
    unsigned uErrors = 0;
    for (xSLogLine const& rLine : oLog.GetLines())
        uErrors += rLine.m_sText.find("not finite") != std::string::npos ? 1u : 0u;
    // One line for each of the three bad values: position, match time and hand light intensity. A
    // second message for the same value would fail this too.
    EXPECT_EQ(uErrors, 3u);
}
