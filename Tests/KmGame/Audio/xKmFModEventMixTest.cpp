// The game's category objects and mixes on the sound stand-in: which applied
// mix wins, how the volume ramps toward it, counted applies, what unregistering
// leaves, the stored forms, and the scene's loading mix.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmGlobals.h"
#include "Common/Game/Objects/xGoSceneServices.h"
#include "KmGame/Audio/xKmStreamedLevelsServices.h"
#include "Support/xTestRecordSerializer.h"
#include "Support/xTestRoundTrip.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
class xCKmFModEventMixTest : public xCAudioSceneTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        // The stand-in knows a project's categories once the project is loaded.
        g_oFModEventProjectLibrary._RequestResource(ProjectRef(), xCRscRequest::Default, m_hProject, nullptr);
        // The handle is held for the whole test, which keeps the project and its categories loaded
        // while category objects refer to them.
        ASSERT_TRUE(m_hProject);
    }
    void TearDown() override
    {
        // The scene ends while its level still exists, and the project handle is released only
        // after the category objects are gone with the level.
        EndScene();
        m_pLevel.reset();
        m_hProject = xCTResourcePtr<xIResource>();
        xCAudioSceneTest::TearDown();
    }
    // Two names are in play: goName is how a mix entry finds this object, and category is the
    // sound project's category that the object controls.
    xCKmFModEventCategoryGo& PlaceCategory(char const* goName, char const* category, float initialVolume = 1.0f)
    {
        auto* const pGo = new xCKmFModEventCategoryGo;
        pGo->SetGoName(xCTStr<char>(goName));
        pGo->GrabCategory().SetName(xCTStr<char>(category));
        pGo->m_fInitialVolume = initialVolume;
        m_pLevel->AddGameObject(*pGo);
        return *pGo;
    }
    // A mix of one entry per (category object, volume, pause).
    xCKmFModEventMixGo& PlaceMix(char const* goName, unsigned priority,
                                 std::vector<std::tuple<char const*, float, bool>> const& entries)
    {
        auto* const pMix = new xCKmFModEventMixGo;
        pMix->SetGoName(xCTStr<char>(goName));
        pMix->m_uPriority = priority;
        for (auto const& rEntry : entries)
        {
            xCKmFModEventMixCategory& rNew = pMix->AddCategory();
            // The entry refers to a category object by its object name, such as "ambCat", and not
            // by the sound category "amb".
            rNew.m_pCategory.SetTargetName(xCTStr<char>(std::get<0>(rEntry)));
            rNew.m_oSetup.m_fVolume = std::get<1>(rEntry);
            rNew.m_oSetup.m_bPause = std::get<2>(rEntry);
        }
        m_pLevel->AddGameObject(*pMix);
        return *pMix;
    }
    // The category's step for the given seconds, in steps of 0.1 s.
    static void Ramp(xCKmFModEventCategoryGo& category, float seconds)
    {
        xSTime oTime{};
        // Adding 0.5 rounds to the nearest number of steps. A value such as 0.5f - 0.1f may come
        // out a little under 0.4, and plain truncation would then lose a whole step.
        for (int i = 0; i < int(seconds * 10.0f + 0.5f); ++i)
        {
            oTime.Increment(0.1f);
            // The step is called directly and not through the main scheduler, so a test knows how
            // many steps have run and can predict the volume.
            category._GameUpdate(oTime);
        }
    }
    static float Volume(xCKmFModEventCategoryGo& category) { return category.GrabCategory().GetVolume(); }

    xCTResourcePtr<xIResource> m_hProject;
};

} // namespace

TEST_F(xCKmFModEventMixTest, TheCategoryStepsInTheMainSchedulerWhileStarted)
{
    xCKmFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb", 0.4f);
    StartScene();
    // The object's step is found by its priority -180 and id 0. It must exist while the scene runs
    // and be gone after the end, along with the entry in the global list.
    EXPECT_NE(xCMainScheduler::GetInstance()->FindSingleStepByPriorityAndId(-180, 0), nullptr);
    ASSERT_EQ(g_oKmFModEventCategoryGos.GetCount(), 1u);
    EXPECT_EQ(g_oKmFModEventCategoryGos[0], &rAmb);
    EXPECT_FLOAT_EQ(Volume(rAmb), 0.4f) << "the initial volume is set at start";
    EXPECT_FALSE(rAmb.GrabCategory().GetPause());
    EndScene();
    EXPECT_EQ(xCMainScheduler::GetInstance()->FindSingleStepByPriorityAndId(-180, 0), nullptr);
    EXPECT_TRUE(g_oKmFModEventCategoryGos.IsEmpty());
}

// Equal priorities: the first applied wins; after its unapply the other takes
// over with a fade, not a jump. A higher priority wins whatever the order.
TEST_F(xCKmFModEventMixTest, TheFirstAppliedOfEqualPrioritiesWinsAndTheOtherFadesInAfterIt)
{
    xCKmFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCKmFModEventMixGo& rFirst = PlaceMix("first", 5, {{"ambCat", 0.2f, false}});
    xCKmFModEventMixGo& rSecond = PlaceMix("second", 5, {{"ambCat", 0.6f, false}});
    xCKmFModEventMixGo& rLow = PlaceMix("low", 4, {{"ambCat", 0.9f, false}});
    StartScene();
    // The lowest priority is applied first, so a rule that went by order alone would pick 0.9 and
    // fail the check for 0.2.
    rLow.Sc_Apply();
    rFirst.Sc_Apply();
    rSecond.Sc_Apply();
    // Jumps to the winning setup without a ramp, which gives the fade below a known starting
    // point.
    rAmb.InstantApplySetups();
    EXPECT_FLOAT_EQ(Volume(rAmb), 0.2f);
    EXPECT_EQ(rAmb._FindHighestPrioCategory()->GetMixGo(), &rFirst);

    rFirst.Sc_Unapply();
    // The fade starts from 0.2 with 0.6 as its target. 0.4 s at 0.5 per second adds 0.2 and gives
    // 0.4, and the next 0.4 s ends at 0.6.
    Ramp(rAmb, 0.4f);
    EXPECT_NEAR(Volume(rAmb), 0.4f, 1e-5) << "halfway up at 0.5 per second";
    Ramp(rAmb, 0.4f);
    EXPECT_NEAR(Volume(rAmb), 0.6f, 1e-5);
    rSecond.Sc_Unapply();
    rAmb.InstantApplySetups();
    EXPECT_FLOAT_EQ(Volume(rAmb), 0.9f) << "the lower priority is next";
}

TEST_F(xCKmFModEventMixTest, AppliesAreCountedAndAnUnappliedMixIgnoresUnapply)
{
    xCKmFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCKmFModEventMixGo& rMix = PlaceMix("quiet", 3, {{"ambCat", 0.3f, false}});
    StartScene();
    // An unapply without an apply must leave the count at 0. If it went below, the next apply
    // would not count as the first one and would add no entry.
    rMix.Sc_Unapply();
    EXPECT_EQ(rMix.GetApplyCount(), 0u);
    rMix.Sc_Apply();
    // The script call and the direct one share a single count, so they may be mixed freely.
    rMix.Apply();
    ASSERT_EQ(rAmb.GetSetups().GetCount(), 1u) << "a nested apply only counts";
    rMix.Sc_Unapply();
    EXPECT_EQ(rAmb.GetSetups().GetCount(), 1u) << "applied twice, unapplied once: still in effect";
    rAmb.InstantApplySetups();
    EXPECT_FLOAT_EQ(Volume(rAmb), 0.3f);
    // The second unapply brings the count from 1 to 0, and only this change takes the entry out of
    // the category.
    rMix.Unapply();
    EXPECT_TRUE(rAmb.GetSetups().IsEmpty());
    rMix.Unapply();
    EXPECT_EQ(rMix.GetApplyCount(), 0u);
    // Stopping the game forgets every apply.
    rMix.Sc_Apply();
    rMix.Sc_Apply();
    // Two applies are outstanding here, so the stop has to clear the count and not merely lower it
    // by one.
    m_pScene->GameStop();
    EXPECT_EQ(rMix.GetApplyCount(), 0u);
    EXPECT_TRUE(rAmb.GetSetups().IsEmpty());
}

// How long a ramp takes and where it ends: the target is reached exactly on
// the step that gets there, and never passed.
TEST_F(xCKmFModEventMixTest, RampsTakeTheirTimeAndEndInsideTheUnitRange)
{
    float const fNaN = std::numeric_limits<float>::quiet_NaN();
    float const fInf = std::numeric_limits<float>::infinity();
    struct xSCase
    {
        float m_fFrom, m_fMixVolume, m_fUp, m_fDown, m_fSeconds, m_fEnd;
    };
    // The seconds are the distance divided by the speed in that direction: from 0.2 to 1.0 at 0.5
    // per second takes 0.8 / 0.5 = 1.6 s. Finite volumes outside the range are clamped, 1.5 to 1
    // and -0.5 to 0. Values that are not finite count as full volume, so minus infinity ends at 1
    // and not at 0.
    xSCase const aCases[] = {
        {0.2f, 1.0f, 0.5f, 1.0f, 1.6f, 1.0f},
        {1.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0.0f},
        {0.5f, 1.5f, 1.0f, 1.0f, 0.5f, 1.0f},
        {0.5f, -0.5f, 1.0f, 1.0f, 0.5f, 0.0f},
        {0.5f, fInf, 1.0f, 1.0f, 0.5f, 1.0f},
        {0.5f, -fInf, 1.0f, 1.0f, 0.5f, 1.0f},
        {0.5f, fNaN, 1.0f, 1.0f, 0.5f, 1.0f},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.m_fFrom << " to " << c.m_fMixVolume);
        // Each row needs its own start volume, which is applied when the scene starts. The old
        // scene therefore ends first, and only then is its level replaced.
        EndScene();
        m_pLevel = std::make_unique<xCGameLevel>();
        xCKmFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb", c.m_fFrom);
        rAmb.m_fVolumeUpSpeed = c.m_fUp;
        rAmb.m_fVolumeDownSpeed = c.m_fDown;
        xCKmFModEventMixGo& rMix = PlaceMix("mix", 2, {{"ambCat", 0.0f, false}});
        // Written straight into the entry after it was built, so the raw value, NaN included, is
        // what the category receives.
        rMix.m_vpCategories[0]->m_oSetup.m_fVolume = c.m_fMixVolume;
        StartScene();
        rMix.Sc_Apply();
        // One step less than the full time. A ramp that is too fast, or a jump, would already be
        // at the end here.
        Ramp(rAmb, c.m_fSeconds - 0.1f);
        EXPECT_NE(Volume(rAmb), c.m_fEnd) << "not there a step early";
        Ramp(rAmb, 0.1f);
        EXPECT_NEAR(Volume(rAmb), c.m_fEnd, 1e-5);
        Ramp(rAmb, 1.0f);
        // Ten further steps must not move the volume, and by now it has to equal the end value
        // without any tolerance.
        EXPECT_EQ(Volume(rAmb), c.m_fEnd);
    }
}

TEST_F(xCKmFModEventMixTest, UnapplyingThePausingMixEndsThePauseAtOnceAndFadesBackToFull)
{
    xCKmFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCKmFModEventMixGo& rPause = PlaceMix("pause", 9, {{"ambCat", 0.0f, true}});
    StartScene();
    rPause.Sc_Apply();
    Ramp(rAmb, 0.1f);
    EXPECT_TRUE(rAmb.GrabCategory().GetPause()) << "the pause comes at once";
    // With the step above, 1.1 s have passed, enough to bring the volume from 1 to 0 even though
    // the category is paused.
    Ramp(rAmb, 1.0f);
    EXPECT_EQ(Volume(rAmb), 0.0f);
    rPause.Sc_Unapply();
    Ramp(rAmb, 0.1f);
    EXPECT_FALSE(rAmb.GrabCategory().GetPause());
    // With no mix left the target is full volume. One step of 0.1 s at 0.5 per second gives 0.05,
    // so the pause ends at once while the volume still ramps.
    EXPECT_NEAR(Volume(rAmb), 0.05f, 1e-5);
    // The remaining 1.9 s add 0.95, which makes 2 s for the whole way from 0 to 1.
    Ramp(rAmb, 1.9f);
    EXPECT_NEAR(Volume(rAmb), 1.0f, 1e-5);
}

TEST_F(xCKmFModEventMixTest, AnUnknownCategoryNameLeavesTheObjectInert)
{
    xCKmFModEventCategoryGo& rNone = PlaceCategory("noneCat", "no such category");
    xCKmFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    // One mix reaches both objects, so the test also shows that an entry for the inert object does
    // not keep the other from being set.
    xCKmFModEventMixGo& rMix = PlaceMix("mix", 2, {{"noneCat", 0.1f, true}, {"ambCat", 0.5f, false}});
    StartScene();
    EXPECT_EQ(rNone.GrabCategory().GetFModCategory(), nullptr);
    rMix.Sc_Apply();
    // The entry is still recorded although there is no sound category behind the object, so
    // unapplying finds it as usual.
    EXPECT_EQ(rNone.GetSetups().GetCount(), 1u);
    // None of these calls may touch the missing sound category. The setup of 0.1 with a pause is
    // pending the whole time and must stay without effect.
    Ramp(rNone, 1.0f);
    rNone.InstantApplySetups();
    rNone.Sc_StopAllEvents();
    EXPECT_EQ(rNone.GetAppliedSetup().m_fVolume, 1.0f) << "no step ran on it";
    rAmb.InstantApplySetups();
    EXPECT_FLOAT_EQ(Volume(rAmb), 0.5f);
    // The pause belongs to the other object's entry and must not spill over to this one.
    EXPECT_FALSE(rAmb.GrabCategory().GetPause());
}

// Unregistering a category object unapplies every mix that reaches it (from
// every category), and drops an entry whose mix cannot take it out, rather
// than looping on an unapply that removes nothing.
TEST_F(xCKmFModEventMixTest, UnregisteringACategoryLeavesNoEntryAndAlwaysEnds)
{
    xCKmFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCKmFModEventCategoryGo& rMusic = PlaceCategory("musicCat", "music");
    xCKmFModEventMixGo& rBoth = PlaceMix("both", 4, {{"ambCat", 0.5f, false}, {"musicCat", 0.5f, false}});
    xCKmFModEventMixGo& rIdle = PlaceMix("idle", 4, {{"ambCat", 0.5f, false}});
    StartScene();
    rBoth.Sc_Apply();
    // Applied twice, so unregistering must unapply until the count is 0; a single unapply would
    // leave the mix in effect on the music.
    rBoth.Sc_Apply();
    // An entry of a mix that is not applied: its unapply would remove nothing.
    rAmb.AddSetup(*rIdle.m_vpCategories[0]);
    // And one whose mix is applied but whose pointer no longer names this object.
    xCKmFModEventMixGo& rMoved = PlaceMix("moved", 4, {{"musicCat", 0.5f, false}});
    rMoved.Sc_Apply();
    // The entry names "musicCat" but is put into the ambient object's list by hand. Unapplying its
    // mix takes it out of the music object's list and leaves this one, which then has to be
    // dropped directly.
    rAmb.AddSetup(*rMoved.m_vpCategories[0]);
    // One entry per mix: the double apply of the first mix added only one.
    ASSERT_EQ(rAmb.GetSetups().GetCount(), 3u);

    rAmb.OnGameUnregister();
    EXPECT_TRUE(rAmb.GetSetups().IsEmpty());
    EXPECT_EQ(rBoth.GetApplyCount(), 0u) << "the mix left completely";
    EXPECT_EQ(rMoved.GetApplyCount(), 0u);
    // Both mixes that reached the music were unapplied through the ambient object, so nothing is
    // left here either.
    EXPECT_TRUE(rMusic.GetSetups().IsEmpty());
    rAmb.OnGameRegister();
    // After registering again the mix can be applied from a count of 0, and its entry goes only to
    // the object it names.
    rMoved.Sc_Apply();
    ASSERT_EQ(rMusic.GetSetups().GetCount(), 1u);

    // A mix that goes while applied takes its entries along.
    m_pLevel->RemoveGameObject(rMoved);
    // Once removed from the level the mix is the test's to delete. Its destruction must unapply
    // it, or the music object would keep a pointer to a freed entry.
    delete &rMoved;
    EXPECT_TRUE(rMusic.GetSetups().IsEmpty());
}

TEST_F(xCKmFModEventMixTest, StoredFormsRoundTripAndOldEntriesLoadUnpaused)
{
    xCKmFModEventCategoryGo oCategory;
    oCategory.GrabCategory().SetName("amb"_xs);
    oCategory.m_fVolumeUpSpeed = 0.25f;
    oCategory.m_fInitialVolume = 0.5f;
    oCategory.m_bApplyInEditor = true;
    xCKmFModEventMixGo oMix;
    oMix.m_uPriority = 5;
    xCKmFModEventMixCategory& rEntry = oMix.AddCategory();
    rEntry.m_pCategory.SetTargetName("ambCat"_xs);
    rEntry.m_oSetup.m_fVolume = 0.25f;
    rEntry.m_oSetup.m_bPause = true;
    for (xISerializable* pObject : std::vector<xISerializable*>{&oCategory, &oMix})
    {
        // The text of the original is the reference: each copy is written out again and compared
        // with it, which covers all the stored fields without listing them.
        xCTString<char> sFirst;
        ASSERT_TRUE(xISerializable::CopyToString(*pObject, sFirst));
        xSTestRoundTrip const oTrip = xTestRoundTrip(*pObject);
        ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary) << sFirst.Sz();
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            xCTString<char> sAgain;
            ASSERT_TRUE(xISerializable::CopyToString(*pCopy, sAgain));
            EXPECT_STREQ(sAgain.Sz(), sFirst.Sz());
        }
        // Only the mix passes this cast. For the category object it yields null and the text
        // comparison has to suffice.
        if (auto* const pMix = dynamic_cast<xCKmFModEventMixGo*>(oTrip.m_pFromBinary))
        {
            ASSERT_EQ(pMix->m_vpCategories.GetCount(), 1u);
            EXPECT_EQ(pMix->m_vpCategories[0]->GetMixGo(), pMix) << "each entry learns its mix";
            EXPECT_TRUE(pMix->m_vpCategories[0]->m_oSetup.m_bPause);
        }
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }

    // An entry written at minor 0 loads with the pause applied and off.
    rEntry.m_oSetup.m_bApplyPause = false;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(rEntry.Serialize(oSaver));
    // The same recorded values are read twice, with only the announced minor changed. The entry
    // was saved with m_bApplyPause off and m_bPause on, the reverse of what minor 0 gives, so the
    // two results cannot be confused.
    for (unsigned const uMinor : {0u, 1u})
    {
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, rEntry, xCKmFModEventMixCategory::c_u32MetaClassId, uMinor));
        for (auto const& rToken : oSaver.GetValues())
            oLoader.Add(rToken);
        xCKmFModEventMixCategory oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oLoader));
        // Minor 0 ignores the two recorded flags and yields on and off; minor 1 returns them as
        // saved, off and on. The volume is read in both.
        EXPECT_EQ(oLoaded.m_oSetup.m_bApplyPause, uMinor == 0) << uMinor;
        EXPECT_EQ(oLoaded.m_oSetup.m_bPause, uMinor != 0) << uMinor;
        EXPECT_EQ(oLoaded.m_oSetup.m_fVolume, 0.25f);
    }
}

TEST_F(xCKmFModEventMixTest, OlderNamesAndDamagedValuesLoadSafely)
{
    xCKmFModEventMixGo oMix;
    xCKmFModEventMixCategory& rEntry = oMix.AddCategory();
    rEntry.m_pCategory.SetTargetName("ambCat"_xs);
    rEntry.m_oSetup.m_fVolume = 0.05f;
    xCTString<char> sName;
    rEntry.BuildShortName(sName);
    // The percentage has at least two digits, so 0.05 reads "05%".
    EXPECT_STREQ(sName.Sz(), "ambCat 05%");
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oMix, sText));
    std::string sOld = sText.Sz();
    // The bracket is part of the search so that the match is the place where the entry's text
    // begins, and not a longer name that starts the same way.
    size_t const uAt = sOld.find("xCKmFModEventMixCategory[");
    ASSERT_NE(uAt, std::string::npos) << sOld;
    // The replaced length leaves the bracket out, so the entry's contents stay as they were and
    // only the class name becomes the older one.
    sOld.replace(uAt, std::strlen("xCKmFModEventMixCategory"), "xCKmFModMixCategory");
    xISerializable* pRead = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sOld.c_str()), pRead)) << sOld;
    auto* const pMix = dynamic_cast<xCKmFModEventMixGo*>(pRead);
    ASSERT_NE(pMix, nullptr);
    ASSERT_EQ(pMix->m_vpCategories.GetCount(), 1u);
    EXPECT_EQ(pMix->m_vpCategories[0]->m_oSetup.m_fVolume, 0.05f);
    // The reader returned an object created through its meta class, so it is destroyed the same
    // way.
    pRead->GetMetaClass()->DestroyObject(pRead);

    // Priorities load inside [1, 4294967294]; speeds at least the minimum.
    struct xSCase
    {
        xUInt32 m_uPriority, m_uLoaded;
    };
    // Both ends are pulled in by one, 0 to 1 and 4294967295 to 4294967294, while 7 in the middle
    // stays as it is.
    for (xSCase const c : {xSCase{0u, 1u}, xSCase{7u, 7u}, xSCase{0xFFFFFFFFu, 0xFFFFFFFEu}})
    {
        xCKmFModEventMixGo oSaved;
        oSaved.m_uPriority = c.m_uPriority;
        xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
        ASSERT_TRUE(oTrip.m_bBinary);
        EXPECT_EQ(static_cast<xCKmFModEventMixGo*>(oTrip.m_pFromBinary)->m_uPriority, c.m_uLoaded);
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
    xCKmFModEventCategoryGo oCategory;
    // A speed of 0 would never reach its target, so loading raises it to 0.001. NaN is no speed at
    // all and becomes 1, not the minimum.
    oCategory.m_fVolumeUpSpeed = 0.0f;
    oCategory.m_fVolumeDownSpeed = std::numeric_limits<float>::quiet_NaN();
    xSTestRoundTrip const oTrip = xTestRoundTrip(oCategory);
    ASSERT_TRUE(oTrip.m_bBinary);
    auto* const pCategory = static_cast<xCKmFModEventCategoryGo*>(oTrip.m_pFromBinary);
    EXPECT_EQ(pCategory->m_fVolumeUpSpeed, 0.001f);
    EXPECT_EQ(pCategory->m_fVolumeDownSpeed, 1.0f);
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

// The scene's loading mix: "MIX_MENU_LOADING" of level "AC", exactly of the
// mix class; applying it sets every category at once.
TEST_F(xCKmFModEventMixTest, TheSceneAppliesTheLoadingMixAtOnceAndUnappliesItOnlyWhenApplied)
{
    xCKmFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCKmFModEventMixGo& rLoading = PlaceMix("MIX_MENU_LOADING", 2, {{"ambCat", 0.1f, true}});
    StartScene();
    ASSERT_NE(xIGoSceneServices::Get(), nullptr);
    {
        xCStreamedLevelsServices oServices;
        auto pKmScene = std::make_unique<xCKmGameScene>();
        // With no level listed there is no loading mix, and both calls after this one must cope
        // with finding none.
        EXPECT_EQ(pKmScene->FindLoadingMixGo(), nullptr);
        pKmScene->ApplyLoadingMixGo();
        pKmScene->UnapplyLoadingMixGo();

        xCKmFModEventCategoryGo oNotAMix;
        oNotAMix.SetGoName("MIX_MENU_LOADING"_xs);
        // The mix is first listed under the wrong level, and the right level holds an object of
        // another class with the right name. Neither may be accepted.
        oServices.m_oLevels["XX"] = {&rLoading};
        oServices.m_oLevels["AC"] = {&oNotAMix};
        EXPECT_EQ(pKmScene->FindLoadingMixGo(), nullptr) << "another class under the name";
        oServices.m_oLevels["AC"] = {&rLoading};
        EXPECT_EQ(pKmScene->FindLoadingMixGo(), &rLoading);
        // The general search takes the level's name as an argument, so here the mix is also found
        // in "XX".
        EXPECT_EQ(pKmScene->FindMixGo("MIX_MENU_LOADING"_xs, "XX"_xs), &rLoading);
        EXPECT_EQ(pKmScene->FindMixGo("other"_xs, "AC"_xs), nullptr);

        pKmScene->ApplyLoadingMixGo();
        EXPECT_EQ(rLoading.GetApplyCount(), 1u);
        // The ambient volume starts at 1, so 0.1 without a single step of the category shows that
        // the setup was applied instantly.
        EXPECT_FLOAT_EQ(Volume(rAmb), 0.1f) << "no ramp";
        EXPECT_TRUE(rAmb.GrabCategory().GetPause());
        pKmScene->UnapplyLoadingMixGo();
        // The second call finds nothing applied and must leave the count at 0.
        pKmScene->UnapplyLoadingMixGo();
        EXPECT_EQ(rLoading.GetApplyCount(), 0u);
        EXPECT_TRUE(rAmb.GetSetups().IsEmpty());
    }
}
