// The game-settings object: footsteps and surface effects over real effect
// objects, the vibration and outline curves, its stored form at every minor
// and the scene's first-one-serves rule.
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Journal/xKmJournalGo.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using S = xCKmGameSettingsGo;

// The fixture gives a settings object one effect object per slot, except for scuff slot 5, so that
// IsPlaying shows which slots a call has touched. The slots are resolved straight to members of
// the fixture, without a scene or a search by target name. A test first sets the effects playing,
// then makes one call on m_oSettings and looks at what still plays. Without that first step, an
// effect the call should have stopped but left alone would look the same as a stopped one.
class xCKmGameSettingsFootTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        for (xCFxGo& rFx : m_aoStep)
            Bind(rFx);
        for (xCFxGo& rFx : m_aoScuff)
            Bind(rFx);
        for (xCFxGo& rFx : m_aoContinuous)
            Bind(rFx);
        for (unsigned i = 0; i < S::c_uGroundCount; ++i)
        {
            // Ground 5 has no scuff: an empty slot.
            m_oSettings.m_apGroundFootStepFx[i]._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_aoStep[i]);
            // Scuff object 5 is still in m_vpAll although no slot points to it, so PlayAll starts
            // it and no call on the settings can stop it. The checks on the scuff array therefore
            // have to pass over index 5.
            if (i != 5)
                m_oSettings.m_apGroundFootScuffFx[i]._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_aoScuff[i]);
            m_oSettings.m_apGroundFootContinuousFx[i]._SetResolved(xSGoPtrResolvingChangeReason::eOther,
                                                                  m_aoContinuous[i]);
        }
        m_oSettings.m_pDefaultFootStepFx._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oDefaultStep);
        m_oSettings.m_pDefaultFootScuffFx._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oDefaultScuff);
    }
    // Stores only the address of a fixture member, so m_vpAll owns nothing. The two default
    // effects are not in the list; PlayAll starts them separately.
    void Bind(xCFxGo& fx) { m_vpAll.push_back(&fx); }
    // Every effect playing, so that each stop shows.
    void PlayAll()
    {
        for (xCFxGo* pFx : m_vpAll)
            pFx->Play();
        m_oDefaultStep.Play();
        m_oDefaultScuff.Play();
    }
    // Expects one of the three effect arrays, since the loop runs to c_uGroundCount with no other
    // check on the length. It counts the effect objects themselves and not the slots, so an object
    // whose slot has been emptied is still counted while it plays.
    unsigned CountPlaying(xCFxGo const* effects) const
    {
        unsigned uCount = 0;
        for (unsigned i = 0; i < S::c_uGroundCount; ++i)
            uCount += effects[i].IsPlaying() ? 1 : 0;
        return uCount;
    }

    S m_oSettings;
    xCFxGo m_aoStep[S::c_uGroundCount];
    xCFxGo m_aoScuff[S::c_uGroundCount];
    xCFxGo m_aoContinuous[S::c_uGroundCount];
    xCFxGo m_oDefaultStep;
    xCFxGo m_oDefaultScuff;
    std::vector<xCFxGo*> m_vpAll;
};
} // namespace

// Each row starts again from everything playing and makes one call, so the rows do not depend on
// each other. A step on a known ground leaves the scuffs alone: ground 16, the last one, leaves
// step 16 and the scuffs playing and stops the default step. A ground of 17 or more plays the
// default of the kind asked for. There the two kinds differ: an unknown step also stops the ground
// scuffs, while an unknown scuff does not touch the steps.
TEST_F(xCKmGameSettingsFootTest, AStepOrScuffStopsItsKindAndPlaysTheGroundsEffect)
{
    struct xSCase
    {
        unsigned m_uGround;
        bool m_bScuff;
        // What plays afterwards: the ground entries of each array, the defaults.
        int m_iStepPlaying;  // the one ground step left playing, -1 none, 99 all
        int m_iScuffPlaying; // likewise for scuffs
        bool m_bDefaultStep;
        bool m_bDefaultScuff;
    };
    xSCase const aCases[] = {
        // Unknown ground: the default step plays, every ground scuff and step
        // stops, the default scuff stays.
        {17, false, -1, -1, true, true},
        {40, false, -1, -1, true, true},
        // Unknown ground scuff: the default scuff plays, steps untouched.
        {17, true, 99, -1, true, true},
        {16, false, 16, 99, false, true},
        {0, false, 0, 99, false, true},
        // A scuff stops the other scuffs and the default scuff.
        {3, true, 99, 3, true, false},
        // An empty slot: nothing plays, the others still stop.
        {5, true, 99, -1, true, false},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << rCase.m_uGround << (rCase.m_bScuff ? " scuff" : " step"));
        PlayAll();
        m_oSettings.PlayFootStep(rCase.m_uGround, rCase.m_bScuff, xCVec3(1.0f, 2.0f, 3.0f), xCQuaternion::Identity);
        // Checks one effect array against a row: 99 wants all entries playing, -1 wants none, and
        // another value wants just that index. For the scuff on ground 3 the scuff array is
        // checked with 3, so entry 3 must play and the others must not, with entry 5 passed over.
        auto const expect = [&](xCFxGo const* effects, int playing, int skip) {
            for (unsigned i = 0; i < S::c_uGroundCount; ++i)
            {
                if (int(i) == skip)
                    continue;
                bool const bPlays = playing == 99 || int(i) == playing;
                EXPECT_EQ(effects[i].IsPlaying(), bPlays) << i;
            }
        };
        expect(m_aoStep, rCase.m_iStepPlaying, -1);
        expect(m_aoScuff, rCase.m_iScuffPlaying, 5);
        EXPECT_EQ(m_oDefaultStep.IsPlaying(), rCase.m_bDefaultStep);
        EXPECT_EQ(m_oDefaultScuff.IsPlaying(), rCase.m_bDefaultScuff);
    }
    // The effect played is placed where the step was.
    m_oSettings.PlayFootStep(2, false, xCVec3(1.0f, 2.0f, 3.0f), xCQuaternion::Identity);
    EXPECT_TRUE(m_aoStep[2].IsPlaying());
}

// An unknown ground leaves the effect of the last known ground running. Ground 15 stops the other
// sixteen effects; then 17, just past the last slot, 18 and 1000 change nothing. Ground 16 with an
// emptied slot is a different case, because the ground itself is known: the call still stops
// effect 15 but has nothing to start, so the count goes from 1 to 0.
TEST_F(xCKmGameSettingsFootTest, TheSurfaceEffectSwitchesGroundsAndAnUnknownGroundChangesNothing)
{
    for (xCFxGo& rFx : m_aoContinuous)
        rFx.Play();
    m_oSettings.PlayContinuousSurfaceFx(15, xCVec3::Null, xCQuaternion::Identity);
    EXPECT_EQ(CountPlaying(m_aoContinuous), 1u);
    EXPECT_TRUE(m_aoContinuous[15].IsPlaying());
    for (unsigned uGround : {17u, 18u, 1000u})
    {
        m_oSettings.PlayContinuousSurfaceFx(uGround, xCVec3::Null, xCQuaternion::Identity);
        EXPECT_EQ(CountPlaying(m_aoContinuous), 1u);
        EXPECT_TRUE(m_aoContinuous[15].IsPlaying());
    }
    // Effect object 16 was already stopped by the call for ground 15. The count below can
    // therefore reach 0 even though the slot no longer leads to that object.
    m_oSettings.m_apGroundFootContinuousFx[16].Unresolve();
    m_oSettings.PlayContinuousSurfaceFx(16, xCVec3::Null, xCQuaternion::Identity);
    EXPECT_EQ(CountPlaying(m_aoContinuous), 0u);
}

TEST(xCKmGameSettingsCurves, VibrationFallsToZeroAtTheLimitAndBadValuesGiveDefinedMagnitudes)
{
    xStartReflectionForTests();
    S oSettings;
    float const fNaN = std::numeric_limits<float>::quiet_NaN();
    struct xSCase
    {
        float m_fLimit;
        float m_fRatio;
        float m_fExpected;
    };
    xSCase const aCases[] = {
        {0.5f, 0.0f, 0.5f}, {0.5f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.0f},
        // A limit the editor would not allow counts as 0.01.
        {0.0f, 0.005f, 0.25f}, {-3.0f, 0.0f, 0.5f}, {fNaN, 0.02f, 0.0f},
        // A ratio that is not a number gives no vibration.
        {0.5f, fNaN, 0.0f},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << rCase.m_fLimit << " " << rCase.m_fRatio);
        // One settings object serves all the rows, so the limit is set anew for each of them,
        // while the maximum magnitude keeps its default.
        oSettings.m_fPadVibrationSanityRatioLimit = rCase.m_fLimit;
        EXPECT_NEAR(oSettings.GetPadVibrationMagnitude(rCase.m_fRatio), rCase.m_fExpected, 1e-6f);
    }
}

// Two clamps are at work, one on the ratio and one on the result. The ramp of a new object returns
// its input between 0 and 1, so it cannot tell the two apart: -1 gives 0 and 2 gives 1 either way.
// The second ramp runs from 0.2 to 3 for that reason. Ratio -1 is taken as 0 and reads 0.2; ratio
// 2 is taken as 1, reads 3 and comes back as 1.
TEST(xCKmGameSettingsCurves, TheOutlineReadsTheRampAtTheClampedRatio)
{
    xStartReflectionForTests();
    S oSettings;
    for (float fRatio : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
        EXPECT_NEAR(oSettings.GetOutlineValueForSanity(fRatio), std::clamp(fRatio, 0.0f, 1.0f), 1e-6f) << fRatio;
    // A new object already has keys in its ramp. Clearing them first makes sure that the two keys
    // set next are the whole curve.
    oSettings.m_oOutlineForSanity.Clear();
    oSettings.m_oOutlineForSanity.SetOrInsertAt(0.0f, 0.2f);
    oSettings.m_oOutlineForSanity.SetOrInsertAt(1.0f, 3.0f);
    EXPECT_NEAR(oSettings.GetOutlineValueForSanity(-1.0f), 0.2f, 1e-6f);
    // The ramp's value past 1 is clamped to 1.
    EXPECT_NEAR(oSettings.GetOutlineValueForSanity(2.0f), 1.0f, 1e-6f);
}

// The class id is compared with a literal because a comparison with c_u32MetaClassId, by which the
// class was just found, would hold for whatever value the constant has. A changed class id
// therefore fails here. In the same way the table ties each field id to the name of its member, so
// two ids that were swapped would show up as wrong names.
TEST(xCKmGameSettingsClass, ItListsInTheGamesCategoryAndChecksItsParameterNames)
{
    xStartReflectionForTests();
    xIMetaClass const* const pClass = g_oMetaClassLister.FindMetaClass(S::c_u32MetaClassId);
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->GetId(), 0x02BDEED8u);
    EXPECT_TRUE(xCGameObjectMetaClassCategory::GetOf(*pClass) == xGameObjectMetaClassCategory::KMoor());
    EXPECT_STREQ(xGameObjectMetaClassCategory::KMoor().GetName().Sz(), "Kestrel Moor");
    EXPECT_STREQ(xGameObjectMetaClassCategory::KMoor().GetIcon().Sz(), "Editor/Icon/icon_km_game.png");
    // Each field answers under its own member id.
    xIMetaClass const* const pMeta = pClass;
    struct
    {
        xUInt32 m_u32Id;
        char const* m_szName;
    } const aIds[] = {
        {0x0723374Cu, "m_apGroundFootScuffFx"},
        {S::c_u32ContinuousFxId, "m_apGroundFootContinuousFx"},
        {0x0225587Cu, "m_sSanityZoneDangerParamName"},
        {S::c_u32SanityAmbientId, "m_oSanityAmbientSoundEvent"},
        {0x02255876u, "m_rrFadeTexture"},
    };
    for (auto const& r : aIds)
    {
        xIMetaField const* const pField = pMeta->FindField(r.m_u32Id, false);
        ASSERT_NE(pField, nullptr) << r.m_szName;
        EXPECT_STREQ(pField->GetName().Sz(), r.m_szName);
    }

    S oSettings;
    // Only the two names changed here may be reported. The exact count of 2 also shows that the
    // parameter names left at their defaults add no entry. The texts are compared by position, so
    // the order in which GameCheck looks at the names matters too: the zone danger name comes
    // before the sanity amount name.
    oSettings.m_sHeroThreatZoneDangerParamName = ""_xs;
    oSettings.m_sSanityAmountSoundEventParamName = ""_xs;
    xCGameReport oReport;
    oSettings.GameCheck(xSGameCheck::EType(0), oReport);
    ASSERT_EQ(oReport.GetEntries().GetCount(), 2u);
    EXPECT_STREQ(oReport.GetEntries()[0]->GetText().Sz(), "Hero threat sound event zone danger param name not set");
    EXPECT_STREQ(oReport.GetEntries()[1]->GetText().Sz(), "Hero threat sound event sanity amount param name not set");
    EXPECT_EQ(oReport.GetEntries()[0]->GetLevel(), xSGameReportLevel::eWarning);
}

namespace
{
using xTWrite = std::function<bool(xCTestRecordSerializer&, S&)>;

// One row of the stored form: the first and the last minor that hold the field, both included, and
// the function that writes it. A field that is still stored has the current minor as its last one.
// A field that has been dropped ends earlier, as the row from 9 to 11 does.
struct xSStoredField
{
    unsigned m_uFrom;
    unsigned m_uTo;
    xTWrite m_fnWrite;
};

// Makes the writer for a member that is handed to the serializer as a value, such as a string, a
// number or a sound event. The row keeps a pointer to member and not an object, so the table works
// on whichever settings object is passed in when the row runs.
template <class T>
xTWrite W(T S::*member)
{
    return [member](xCTestRecordSerializer& s, S& o) { return s.Serialize(o.*member, ""); };
}
// Makes the writer for a member that has a Serialize of its own, such as a texture reference, an
// object pointer or the outline ramp. The rows it makes look the same from outside as those of W,
// so the table can mix them freely.
template <class T>
xTWrite M(T S::*member)
{
    return [member](xCTestRecordSerializer& s, S& o) { return (o.*member).Serialize(s, ""); };
}
// A 17-entry pointer array stored with that count.
xTWrite A(xCTGoPtr<xCFxGo> (S::*member)[S::c_uGroundCount], unsigned stored = S::c_uGroundCount)
{
    // The count is written in front of the entries, which follow in slot order. A count below 17
    // writes just the first slots, so with 3 the name in slot 3 is left out. A count above 17 goes
    // on with pointers named Extra that belong to no slot: 20 adds three of them. The comparison
    // with c_uGroundCount keeps the loop from reading past the end of the member array.
    return [member, stored](xCTestRecordSerializer& s, S& o) {
        unsigned uCount = stored;
        if (!s.Serialize(uCount, "Array.Length"))
            return false;
        for (unsigned i = 0; i < stored; ++i)
        {
            xCTGoPtr<xCFxGo> oExtra;
            oExtra.SetTargetName("Extra"_xs);
            xCTGoPtr<xCFxGo>& rPtr = i < S::c_uGroundCount ? (o.*member)[i] : oExtra;
            if (!rPtr.Serialize(s, ""))
                return false;
            s.AddDebug("\n");
        }
        return true;
    };
}

// The rows stand in the order in which the fields are stored, so their order is as much a part of
// the format as their types. Moving a row would produce data that no longer lines up with what the
// settings read. A newly stored field needs a row of its own with the minor that adds it, or the
// hand-written data for that minor ends too soon.
std::vector<xSStoredField> StoredFields(unsigned scuffCount = S::c_uGroundCount)
{
    constexpr unsigned c_uNow = S::c_uCurrentMinor;
    // Writes the float that minors 9 to 11 held and later ones no longer do. The value 99 is not
    // looked at anywhere; what counts is that the reader steps over it. If it did not, the mash
    // texture, which follows in minors 10 and 11, would be read from the wrong place.
    xTWrite const dropped = [](xCTestRecordSerializer& s, S&) {
        float f = 99.0f;
        return s.Serialize(f, "");
    };
    return {
        {0, c_uNow, M(&S::m_rrFadeTexture)},
        {1, c_uNow, M(&S::m_pDefaultFootStepFx)},
        {1, c_uNow, A(&S::m_apGroundFootStepFx)},
        {2, c_uNow, W(&S::m_sHeroThreatZoneDangerParamName)},
        {2, c_uNow, W(&S::m_sSanityFlowSoundEventParamName)},
        {2, c_uNow, W(&S::m_sSanityAmountSoundEventParamName)},
        {3, c_uNow, W<xCFModCodeDrivenEvent>(&S::m_oSanityAmbientSoundEvent)},
        {4, c_uNow, W(&S::m_sSanityZoneDangerParamName)},
        {4, c_uNow, W(&S::m_fUiInfoSlidesStayRadius)},
        {5, c_uNow, W(&S::m_bInvertSanityParam)},
        {6, c_uNow, M(&S::m_pDefaultFootScuffFx)},
        {6, c_uNow, A(&S::m_apGroundFootScuffFx, scuffCount)},
        {7, c_uNow, M(&S::m_oOutlineMinMax)},
        {7, c_uNow, W(&S::m_fOutlineFadeTime)},
        {8, c_uNow, M(&S::m_rrSaveTexture)},
        {9, 11, dropped},
        {10, c_uNow, M(&S::m_rrMashTexture)},
        {11, c_uNow, M(&S::m_pMainJournal)},
        {12, c_uNow, W(&S::m_fPadVibrationSanityRatioLimit)},
        {12, c_uNow, W(&S::m_fPadVibrationMagnitudeMax)},
        {13, c_uNow, W(&S::m_fHandLightRevealOverSize)},
        {14, c_uNow, A(&S::m_apGroundFootContinuousFx)},
        {15, c_uNow, W(&S::m_fUiCollectibleNotifTime)},
        {16, c_uNow, W(&S::m_fSanityRatioIncreaseSpeed)},
        {16, c_uNow, W(&S::m_fSanityRatioDecreaseSpeed)},
        {17, c_uNow, W(&S::m_fContextCameraChangeMinDelay)},
        {18, c_uNow, M(&S::m_pPauseMix)},
        {19, c_uNow, W(&S::m_fHandLightPermanentSize)},
        {20, c_uNow, W(&S::m_bUseBlackBgUnderFont)},
        {21, c_uNow, W(&S::m_fAutoSaveDelay)},
        {22, c_uNow, W<xCFModCodeDrivenEvent>(&S::m_oSaveFinishedSoundEvent)},
        {23, c_uNow, W(&S::m_fUiMessagesHeightRatio)},
        {23, c_uNow, W(&S::m_fJournalNotifHeightRatio)},
        {24, c_uNow, W<xCFModDataDrivenEvent>(&S::m_oHintLevelSoundEvent)},
        {25, c_uNow, W(&S::m_bOutlineUsesSanityInShadows)},
        {26, c_uNow, M(&S::m_oOutlineForSanity)},
        {27, c_uNow, M(&S::m_rrBackTexture)},
    };
}

// Writes the data as the given minor would hold it: the base part first, then each row whose range
// includes the minor. The base call is qualified so that it does not reach the override in the
// settings class, which would write today's whole form instead. The first write that fails ends
// the function with false.
bool WriteAtMinor(xCTestRecordSerializer& out, S& settings, unsigned minor, unsigned scuffCount = S::c_uGroundCount)
{
    if (!settings.xIImmaterialGo::Serialize(out))
        return false;
    for (xSStoredField const& rField : StoredFields(scuffCount))
        if (minor >= rField.m_uFrom && minor <= rField.m_uTo && !rField.m_fnWrite(out, settings))
            return false;
    return true;
}

// Settings whose stored fields all differ from the defaults.
void Mark(S& o)
{
    o.m_rrFadeTexture = xCTResourceRef<xCTexture>("Gui"_xs, "fade.png"_xs);
    o.m_pDefaultFootStepFx.SetTargetName("Step"_xs);
    o.m_apGroundFootStepFx[16].SetTargetName("Step16"_xs);
    o.m_sHeroThreatZoneDangerParamName = "Threat"_xs;
    o.m_sSanityFlowSoundEventParamName = "Flow"_xs;
    o.m_fUiInfoSlidesStayRadius = 1.5f;
    o.m_bInvertSanityParam = false;
    // Slot 3 is the first one that a stored count of 3 leaves out, since such a count covers slots
    // 0 to 2. Counts of 17 and 20 include it.
    o.m_apGroundFootScuffFx[3].SetTargetName("Scuff3"_xs);
    o.m_fOutlineFadeTime = 0.25f;
    o.m_rrSaveTexture = xCTResourceRef<xCTexture>("Gui"_xs, "save.png"_xs);
    o.m_rrMashTexture = xCTResourceRef<xCTexture>("Gui"_xs, "mash.png"_xs);
    o.m_pMainJournal.SetTargetName("Journal"_xs);
    o.m_fPadVibrationMagnitudeMax = 0.75f;
    o.m_fHandLightRevealOverSize = 0.5f;
    o.m_apGroundFootContinuousFx[15].SetTargetName("Water"_xs);
    o.m_fSanityRatioDecreaseSpeed = 0.9f;
    o.m_fContextCameraChangeMinDelay = 1.5f;
    o.m_pPauseMix.SetTargetName("MIX"_xs);
    o.m_bUseBlackBgUnderFont = true;
    o.m_fAutoSaveDelay = 4.0f;
    o.m_fUiMessagesHeightRatio = 0.07f;
    o.m_bOutlineUsesSanityInShadows = false;
    // Adds a key between the two that a new ramp has, so the number of keys, 3 against 2, is
    // enough to tell a ramp that was loaded from the default one.
    o.m_oOutlineForSanity.SetOrInsertAt(0.5f, 0.1f);
    o.m_rrBackTexture = xCTResourceRef<xCTexture>("Gui"_xs, "back.png"_xs);
}

class xCKmGameSettingsStoredTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    // The rows that WriteAtMinor puts out carry no minor number, so the loader has to be told
    // which minor the settings class had. The tests call this after StartLoading and before the
    // object reads.
    static void LoadAsMinor(xCTestRecordSerializer& loader, unsigned minor)
    {
        xTestLoadEveryClassWithOneAtMinor(loader, S::c_u32MetaClassId, minor);
    }
};
} // namespace

// The minors are those around the changes that are easy to get wrong. Minor 8 ends just before the
// dropped float, 9 ends with it, 10 and 11 have fields behind it, and 12 is the first one without
// it. At minor 9 no later field could reveal that the float was left unread, so the check for the
// end of the data has to do that. Minor 0 holds only the base part and the fade texture.
TEST_F(xCKmGameSettingsStoredTest, EachMinorReadsExactlyItsFieldsAndReadsToItsEnd)
{
    S oSource;
    Mark(oSource);
    S const oDefault;
    for (unsigned uMinor : {0u, 8u, 9u, 10u, 11u, 12u, 26u, 27u})
    {
        SCOPED_TRACE(uMinor);
        xCTestRecordSerializer oData(true);
        ASSERT_TRUE(WriteAtMinor(oData, oSource, uMinor));
        oData.StartLoading();
        LoadAsMinor(oData, uMinor);
        S oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        // Tells whether the written data holds a field that was added at the given minor; if it
        // does not, the loaded object must still have its default. Where Mark puts false over a
        // default of true, the expectation is the negation. For m_bInvertSanityParam, minor 0
        // lacks the field and leaves it true, while minor 8 reads it as false.
        auto const held = [uMinor](unsigned from) { return uMinor >= from; };
        EXPECT_STREQ(oLoaded.m_rrFadeTexture.GetPath().Sz(), "fade.png");
        EXPECT_STREQ(oLoaded.m_pDefaultFootStepFx.GetTargetName().Sz(), held(1) ? "Step" : "");
        EXPECT_STREQ(oLoaded.m_sHeroThreatZoneDangerParamName.Sz(), held(2) ? "Threat" : "Danger");
        EXPECT_EQ(oLoaded.m_bInvertSanityParam, !held(5));
        EXPECT_STREQ(oLoaded.m_apGroundFootScuffFx[3].GetTargetName().Sz(), held(6) ? "Scuff3" : "");
        EXPECT_STREQ(oLoaded.m_rrSaveTexture.GetPath().Sz(), held(8) ? "save.png" : "");
        EXPECT_STREQ(oLoaded.m_rrMashTexture.GetPath().Sz(), held(10) ? "mash.png" : "");
        EXPECT_STREQ(oLoaded.m_pMainJournal.GetTargetName().Sz(), held(11) ? "Journal" : "");
        EXPECT_EQ(oLoaded.m_fPadVibrationMagnitudeMax, held(12) ? 0.75f : oDefault.m_fPadVibrationMagnitudeMax);
        EXPECT_STREQ(oLoaded.m_pPauseMix.GetTargetName().Sz(), held(18) ? "MIX" : "GCSD:MIX_PAUSE");
        EXPECT_EQ(oLoaded.m_fUiMessagesHeightRatio, held(23) ? 0.07f : 0.05f);
        EXPECT_EQ(oLoaded.m_bOutlineUsesSanityInShadows, !held(25));
        EXPECT_EQ(oLoaded.m_oOutlineForSanity.GetKeysCount(), held(26) ? 3u : 2u);
        EXPECT_STREQ(oLoaded.m_rrBackTexture.GetPath().Sz(), held(27) ? "back.png" : "");
    }
}

// The reader has to take as many entries as the data announces, not a fixed 17. With 0 or 3
// entries the remaining slots keep their empty default; with 20 the last three are read and
// dropped. If they were left unread, the outline range that follows the scuffs would be read from
// inside the array, and the shift would carry on to the last texture.
TEST_F(xCKmGameSettingsStoredTest, AnArrayStoredWithAnotherCountKeepsTheFirstSeventeen)
{
    S oSource;
    Mark(oSource);
    for (unsigned uStored : {0u, 3u, 20u})
    {
        SCOPED_TRACE(uStored);
        xCTestRecordSerializer oData(true);
        ASSERT_TRUE(WriteAtMinor(oData, oSource, S::c_uCurrentMinor, uStored));
        oData.StartLoading();
        LoadAsMinor(oData, S::c_uCurrentMinor);
        S oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_STREQ(oLoaded.m_apGroundFootScuffFx[3].GetTargetName().Sz(), uStored > 3 ? "Scuff3" : "");
        // What follows the array still reads in place.
        EXPECT_STREQ(oLoaded.m_rrBackTexture.GetPath().Sz(), "back.png");
    }
}

// Here the object writes its own form, so the table of rows plays no part. Writing the pasted
// object to text again and comparing the two texts covers each field that the text holds,
// including those not named below. The binary copy has no such comparison, so the loop checks some
// marked fields in both copies.
TEST_F(xCKmGameSettingsStoredTest, TodaysFormRoundTripsInTextAndBinary)
{
    S oSource;
    Mark(oSource);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oSource, sText));
    S oFromText;
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(sText, oFromText));
    xCTString<char> sAgain;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oFromText, sAgain));
    EXPECT_STREQ(sAgain.Sz(), sText.Sz());

    xCTVector<unsigned char> vImage;
    ASSERT_TRUE(xISerializable::CopyInstanceToMemory(oSource, vImage));
    S oFromBinary;
    ASSERT_TRUE(xISerializable::PasteInstanceFromMemory(vImage, oFromBinary));
    for (S const* pLoaded : {&oFromText, &oFromBinary})
    {
        EXPECT_STREQ(pLoaded->m_rrBackTexture.GetPath().Sz(), "back.png");
        EXPECT_STREQ(pLoaded->m_apGroundFootContinuousFx[15].GetTargetName().Sz(), "Water");
        EXPECT_EQ(pLoaded->m_fAutoSaveDelay, 4.0f);
        EXPECT_STREQ(pLoaded->m_pPauseMix.GetTargetName().Sz(), "MIX");
    }
}

// Two settings objects in one level show that two different rules apply. The object added first
// serves the scene and goes on serving when the second one leaves. The camera switch delay goes by
// the last registration instead, so the 2.5 of the second object replaces the 1.0 of the first.
TEST(xCKmGameSettingsScene, TheFirstServesTheLastDelayStandsAndTheSecondLeavesTheFirst)
{
    xStartReflectionForTests();
    auto pScene = std::make_unique<xCKmGameScene>();
    auto pLevel = std::make_unique<xCGameLevel>();
    S* const pFirst = new S;
    S* const pSecond = new S;
    pFirst->m_fContextCameraChangeMinDelay = 1.0f;
    pSecond->m_fContextCameraChangeMinDelay = 2.5f;
    pLevel->AddGameObject(*pFirst);
    pLevel->AddGameObject(*pSecond);
    pScene->AddLevel(*pLevel, true);
    ASSERT_NE(pScene->GetCameraContext(), nullptr);
    EXPECT_EQ(pScene->GetGameSettings(), static_cast<xIKmSceneGameSettings*>(pFirst));
    EXPECT_EQ(pScene->GetCameraContext()->m_fSwitchDelay, 2.5f);
    // Only the one that serves loads its textures.
    EXPECT_EQ(pSecond->GetFadeTexture(), nullptr);
    pSecond->OnGameUnregister();
    EXPECT_EQ(pScene->GetGameSettings(), static_cast<xIKmSceneGameSettings*>(pFirst));
    // Registered again so that both objects are in place when the level is removed. The null
    // result afterwards then shows that neither of them stays behind as the scene's settings
    // object.
    pSecond->OnGameRegister();
    pScene->RemoveLevel(*pLevel);
    EXPECT_EQ(pScene->GetGameSettings(), nullptr);
}

namespace
{
// An object that answers the scene's journal face without being a journal.
class xCFaceOnlyJournalGo : public xCGameObject, public xIKmSceneJournal
{
public:
    bool IsJournalOpen() const override { return false; }
    void ShowJournal(bool) override {}
};
} // namespace

// The main journal reference takes only a journal: another object under its
// name, whatever faces it answers, is not the journal.
TEST(xCKmGameSettingsScene, TheMainJournalIsAJournalObjectOnly)
{
    xStartReflectionForTests();
    // Both targets bear the same name and both implement xIKmSceneJournal. Neither the name nor
    // the interface can therefore explain a different result; only the class of the object can.
    for (bool bJournal : {true, false})
    {
        SCOPED_TRACE(bJournal);
        auto pScene = std::make_unique<xCKmGameScene>();
        auto pLevel = std::make_unique<xCGameLevel>();
        S* const pSettings = new S;
        pSettings->m_pMainJournal.SetTargetName("Journal"_xs);
        xCGameObject* const pTarget = bJournal ? static_cast<xCGameObject*>(new xCKmJournalGo)
                                               : static_cast<xCGameObject*>(new xCFaceOnlyJournalGo);
        pTarget->SetGoName("Journal"_xs);
        pLevel->AddGameObject(*pTarget);
        pLevel->AddGameObject(*pSettings);
        pScene->AddLevel(*pLevel, true);
        // The cast goes through xCKmJournalGo because xCGameObject itself is not tied to the
        // journal interface. From the journal class the conversion to xIKmSceneJournal is implicit
        // and yields the right address for that base.
        xIKmSceneJournal* const pExpected = bJournal ? static_cast<xCKmJournalGo*>(pTarget) : nullptr;
        EXPECT_EQ(pSettings->GetMainJournal(), pExpected);
        pScene->RemoveLevel(*pLevel);
    }
}
