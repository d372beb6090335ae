// Event categories, their setups and reverb presets; category objects and the
// prioritised mixes that ramp them, in a small game scene on the stand-in.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModEventCategory.h"
#include "Common/Audio/Game/xFModEventCategoryGo.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Support/xTestRecordSerializer.h"
#include "Support/xTestRoundTrip.h"

#include <cstring>
#include <memory>
#include <string>

namespace
{
// SetUp loads the project but starts no scene: each test places its objects first and then calls
// StartScene, so that names resolve and start volumes take effect. Mixes reach category objects by
// object name, and those objects drive the FMOD categories. Volumes move when a test calls Ramp or
// applies the setups instantly, so timing stays under its control.
class xCFModEventMixTest : public xCAudioSceneTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        // The stand-in knows a project's categories once the project is loaded.
        g_oFModEventProjectLibrary._RequestResource(ProjectRef(), xCRscRequest::Default, m_hProject, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so tests can dereference the
        // handle without checking it.
        ASSERT_TRUE(m_hProject);
    }
    // EndScene may run a second time here, since the first mix test already ends its scene itself.
    void TearDown() override
    {
        // The objects go before the project they play from.
        EndScene();
        m_pLevel.reset();
        m_hProject = xCTResourcePtr<xIResource>();
        xCAudioSceneTest::TearDown();
    }
    // goName is what mixes look up, category is the name within FMOD. Call it before StartScene,
    // after which the start volume is expected to be in force.
    xCFModEventCategoryGo& PlaceCategory(char const* goName, char const* category, float startVolume = 1.0f)
    {
        auto* const pGo = new xCFModEventCategoryGo;
        pGo->SetGoName(xCTStr<char>(goName));
        pGo->GrabCategory().SetName(xCTStr<char>(category));
        pGo->m_fStartVolume = startVolume;
        m_pLevel->AddGameObject(*pGo);
        return *pGo;
    }
    // A mix of one setup per (category object, volume, pause).
    xCFModEventMixGo& PlaceMix(char const* goName, unsigned priority,
                               std::vector<std::tuple<char const*, float, bool>> const& setups)
    {
        auto* const pMix = new xCFModEventMixGo;
        pMix->SetGoName(xCTStr<char>(goName));
        pMix->m_uPriority = priority;
        for (auto const& rSetup : setups)
        {
            xCFModEventMixSetup& rNew = pMix->AddCategory();
            // The setup stores a name, not a pointer, so the category object may be placed later,
            // and another object may come to answer the name.
            rNew.m_pCategory.SetTargetName(xCTStr<char>(std::get<0>(rSetup)));
            rNew.m_oSetup.m_fVolume = std::get<1>(rSetup);
            rNew.m_oSetup.m_bPause = std::get<2>(rSetup);
        }
        // The mix joins the level last, when its setups are complete.
        m_pLevel->AddGameObject(*pMix);
        return *pMix;
    }
    // The category objects' step for the given seconds, in steps of 0.1 s.
    static void Ramp(xCFModEventCategoryGo& category, float seconds)
    {
        // Time starts afresh on each call; what carries over between calls is the category's
        // volume.
        xSTime oTime{};
        // Adding 0.5 rounds to the nearest step, so a product just below a whole number loses
        // none: 0.4 s gives int(4.5) = 4 steps.
        for (int i = 0; i < int(seconds * 10.0f + 0.5f); ++i)
        {
            oTime.Increment(0.1f);
            // Called directly on one object, so other categories stay where they are.
            category._GameUpdate(oTime);
        }
    }

    // Held for the whole test, because the categories are known only while the project is loaded.
    xCTResourcePtr<xIResource> m_hProject;
};
} // namespace

TEST_F(xCFModEventMixTest, CategoriesResolveValidNamesAndFallBackWithoutOne)
{
    xCFModEventCategory oMaster(xFMod::MasterEventCategoryName);
    EXPECT_TRUE(oMaster.Initialize());
    EXPECT_EQ(oMaster.GetFModCategory(), g_oFModAudioModule.GetMasterEventCategory());
    xCFModEventCategory oUnder("master/amb"_xs);
    EXPECT_FALSE(oUnder.Initialize()) << "a path that names master is refused";
    EXPECT_EQ(oUnder._FindFModCategory(), nullptr);
    xCFModEventCategory oUnknown("nope"_xs);
    EXPECT_FALSE(oUnknown.Initialize());
    // Without an FMOD category behind it, the object answers with neutral values: full volume, no
    // pitch change, no pause.
    EXPECT_EQ(oUnknown.GetVolume(), 1.0f);
    EXPECT_EQ(oUnknown.GetPitch(), 0.0f);
    EXPECT_FALSE(oUnknown.GetPause());
    // Nothing is resolved yet, so this call merely has to pass without effect; the volume checked
    // below is set after the rename.
    oUnknown.SetVolume(0.1f);
    // Renamed while initialised, it resolves at once.
    oUnknown.SetName("amb"_xs);
    ASSERT_NE(oUnknown.GetFModCategory(), nullptr);
    oUnknown.SetVolume(0.25f);
    EXPECT_EQ(oUnknown.GetVolume(), 0.25f);
    xCFModEventCategory oAmb("amb"_xs);
    EXPECT_TRUE(oAmb.Initialize());
    // Two objects with one name share a single FMOD category, which is why the 0.25 set through
    // oUnknown is read back through oAmb.
    EXPECT_EQ(oAmb.GetFModCategory(), oUnknown.GetFModCategory());
    // Each variable starts with a value other than the expected one, so a value that CollectSetup
    // failed to write would show.
    bool bMuted = true, bPaused = true;
    float fVolume = 0.0f, fPitch = 5.0f;
    oAmb.CollectSetup(bMuted, bPaused, fVolume, fPitch);
    EXPECT_FALSE(bMuted);
    EXPECT_FALSE(bPaused);
    EXPECT_EQ(fVolume, 0.25f);
    EXPECT_EQ(fPitch, 0.0f);
    // The default setup changes the volume only, to 1.
    oAmb.SetMuted(true);
    oAmb.SetPaused(true);
    oAmb.SetPitch(2.0f);
    oAmb.ApplySetup(xCFModEventCategorySetup());
    EXPECT_EQ(oAmb.GetVolume(), 1.0f);
    EXPECT_TRUE(oAmb.GetMuted());
    EXPECT_TRUE(oAmb.GetPause());
    oAmb.CollectSetup(bMuted, bPaused, fVolume, fPitch);
    EXPECT_EQ(fPitch, 2.0f);
    // A project that goes leaves a resolved category resolved again.
    oAmb._ProjectUnloading(static_cast<xCFModEventProject&>(*m_hProject));
    EXPECT_NE(oAmb.GetFModCategory(), nullptr);
    for (xCFModEventCategory* pCategory : {&oMaster, &oUnder, &oUnknown, &oAmb})
        pCategory->Terminate();
    // After Terminate the name is no longer looked up, although the project is still loaded.
    EXPECT_EQ(oAmb.GetFModCategory(), nullptr);
}

TEST_F(xCFModEventMixTest, SetupsClampTheirVolumeAndKeepTheirForm)
{
    // The constructor limits the volume to the range 0 to 1: 1.5 becomes 1, -0.2 becomes 0, and
    // 0.4 stays.
    EXPECT_EQ(xCFModEventCategorySetup(1.5f).m_fVolume, 1.0f);
    EXPECT_EQ(xCFModEventCategorySetup(-0.2f).m_fVolume, 0.0f);
    EXPECT_EQ(xCFModEventCategorySetup(0.4f).m_fVolume, 0.4f);
    xCFModEventCategorySetup oSetup(0.4f);
    oSetup.m_bApplyPause = true;
    oSetup.m_fPitch = -2.0f;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSetup.Serialize(oSaver, ""));
    auto vTokens = oSaver.GetValues();
    // The order matters as much as the count: the lines below change the last token as the volume
    // and the first as the version.
    ASSERT_EQ(vTokens.size(), 10u) << "version, seven flags, pitch, volume";
    // The constructor would never let 7 through, so it is written into the stored record to show
    // that loading applies the limit as well.
    vTokens.back().m_dValue = 7.0;
    xCTestRecordSerializer oLoader(false);
    for (auto const& rToken : vTokens)
        oLoader.Add(rToken);
    xCFModEventCategorySetup oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader, ""));
    EXPECT_TRUE(oRead.m_bApplyPause);
    EXPECT_EQ(oRead.m_fPitch, -2.0f);
    EXPECT_EQ(oRead.m_fVolume, 1.0f) << "clamped on load";
    // A record of version 1 must be refused as a whole, not read as if it had the present form.
    vTokens[0].m_u64Value = 1;
    xCTestRecordSerializer oFuture(false);
    for (auto const& rToken : vTokens)
        oFuture.Add(rToken);
    EXPECT_FALSE(xCFModEventCategorySetup().Serialize(oFuture, ""));
}

TEST_F(xCFModEventMixTest, ReverbPresetsByStandardNameProjectNameOrOff)
{
    // Standard names carry the preset number with two digits, so 0 is written as 00.
    EXPECT_STREQ(xCFModEventReverbPreset::GetStandardPresetName(11).Sz(), "<preset> 11 Carpetted Hallway");
    EXPECT_STREQ(xCFModEventReverbPreset::GetStandardPresetName(0).Sz(), "<preset> 00 Generic");
    // 23 is the last standard preset and has environment -1, the same value the empty name gives
    // below. 24 is therefore the first number out of range.
    EXPECT_EQ(xCFModEventReverbPreset::GetStandardPreset(23).Environment, -1);
    struct xSCase
    {
        std::string m_sName;
        int m_iEnvironment; // what the global reverb holds after, from 22 before
    };
    // Only the number after the prefix counts: extra spaces are skipped and the text behind it is
    // not needed, so "<preset>   7" gives 7. A missing, unreadable or too large number changes
    // nothing, and ten thousand nines must not wrap round into a valid one. Other names are looked
    // up in the project, where Hall exists and Unknown does not.
    xSCase const aCases[] = {
        {"<preset> 05 Stone room", 5},
        {"<preset>   7", 7},
        {"", -1},
        {"<preset> x", 22},
        {"<preset> ", 22},
        {"<preset> 24", 22},
        {"<preset> " + std::string(10000, '9'), 22},
        {"Unknown", 22},
        {"Hall", -1},
    };
    for (xSCase const& rCase : aCases)
    {
        xCFModEventReverbPreset oPreset;
        // Every case starts from environment 22, so a preset that was left alone (22) can be told
        // from one switched off (-1) and from the result of the case before.
        oPreset.m_sName = "<preset> 22 Under water";
        oPreset.ApplyToGlobal();
        ASSERT_EQ(xHost::GetFModReverb().Environment, 22);
        oPreset.m_sName.Assign(rCase.m_sName.c_str());
        oPreset.ApplyToGlobal();
        // The name is cut to 20 characters to keep the message readable for the case with ten
        // thousand digits.
        EXPECT_EQ(xHost::GetFModReverb().Environment, rCase.m_iEnvironment) << rCase.m_sName.substr(0, 20);
    }
    xCFModEventReverbPreset oPreset;
    oPreset.m_sName = "<preset> 03 Bath room";
    xSTestRoundTrip const oTrip = xTestRoundTrip(oPreset);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    EXPECT_STREQ(static_cast<xCFModEventReverbPreset*>(oTrip.m_pFromText)->m_sName.Sz(), "<preset> 03 Bath room");
    // Both copies were made for the test and are destroyed by it.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xCFModEventMixTest, AMixRampsItsCategoryDownAndReleasesItBackUp)
{
    xCFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCFModEventMixGo& rMix = PlaceMix("quiet", 5, {{"ambCat", 0.2f, false}});
    StartScene();
    // Starting the scene adds the category objects' step to the main scheduler and the object to
    // the global list. Both must be gone again after EndScene, or they would refer to objects of a
    // finished scene.
    EXPECT_NE(xCMainScheduler::GetInstance()->FindSingleStepByPriorityAndId(-180, 0), nullptr);
    EXPECT_EQ(g_oFModEventCategoryGos.GetFirst(), &rAmb);
    // Applying only puts the setup on the category's list. The volume moves later, step by step:
    // at 1 per second, 0.4 s bring it from 1.0 to 0.6.
    rMix.Sc_Apply();
    ASSERT_EQ(rAmb.GetSetups().GetCount(), 1u);
    Ramp(rAmb, 0.4f);
    EXPECT_NEAR(rAmb.GrabCategory().GetVolume(), 0.6f, 1e-5);
    Ramp(rAmb, 0.4f);
    EXPECT_NEAR(rAmb.GrabCategory().GetVolume(), 0.2f, 1e-5) << "0.8 s at the down speed of 1";
    // The setup leaves the list at once, but the volume climbs back slowly: 0.2 + 1 s at 0.5 per
    // second = 0.7.
    rMix.Sc_Unapply();
    EXPECT_TRUE(rAmb.GetSetups().IsEmpty());
    Ramp(rAmb, 1.0f);
    EXPECT_NEAR(rAmb.GrabCategory().GetVolume(), 0.7f, 1e-5) << "back up at 0.5 per second";
    Ramp(rAmb, 1.0f);
    // Another second would lead to 1.2, so the ramp must stop at 1. The comparison can be exact
    // because the end value is set, not summed up.
    EXPECT_EQ(rAmb.GrabCategory().GetVolume(), 1.0f);
    EndScene();
    EXPECT_EQ(xCMainScheduler::GetInstance()->FindSingleStepByPriorityAndId(-180, 0), nullptr);
    EXPECT_EQ(g_oFModEventCategoryGos.GetFirst(), nullptr);
}

TEST_F(xCFModEventMixTest, TheHighestPriorityWinsAndTheFirstAmongEquals)
{
    xCFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCFModEventMixGo& rLow = PlaceMix("low", 3, {{"ambCat", 0.3f, false}});
    xCFModEventMixGo& rHigh = PlaceMix("high", 7, {{"ambCat", 0.7f, false}});
    xCFModEventMixGo& rEqual = PlaceMix("equal", 3, {{"ambCat", 0.1f, false}});
    xCFModEventMixGo& rPause = PlaceMix("pause", 9, {{"ambCat", 0.5f, true}});
    StartScene();
    rLow.Sc_Apply();
    rHigh.Sc_Apply();
    // Jumps to the winner's volume without a ramp, so the choice of the winner can be checked
    // apart from the speeds.
    rAmb.InstantApplySetups();
    EXPECT_FLOAT_EQ(rAmb.GrabCategory().GetVolume(), 0.7f);
    rHigh.Sc_Unapply();
    // Both remaining mixes have priority 3. The one applied earlier, at 0.3, keeps the category
    // until it is withdrawn; then the other takes over at 0.1.
    rEqual.Sc_Apply();
    rAmb.InstantApplySetups();
    EXPECT_FLOAT_EQ(rAmb.GrabCategory().GetVolume(), 0.3f) << "equal priorities: the first applied";
    rLow.Sc_Unapply();
    rAmb.InstantApplySetups();
    EXPECT_FLOAT_EQ(rAmb.GrabCategory().GetVolume(), 0.1f);
    // A pausing winner pauses at once; a winner without pause unpauses.
    rPause.Sc_Apply();
    // One step is enough, as pausing is not ramped.
    Ramp(rAmb, 0.1f);
    EXPECT_TRUE(rAmb.GrabCategory().GetPause());
    // The mix at priority 3 wins again, and since its setup does not pause, the category resumes.
    rPause.Sc_Unapply();
    Ramp(rAmb, 0.1f);
    EXPECT_FALSE(rAmb.GrabCategory().GetPause());
    // Applied twice, unapplied twice; a third does nothing.
    rHigh.Sc_Apply();
    rHigh.Sc_Apply();
    rHigh.Sc_Unapply();
    EXPECT_EQ(rAmb.GetSetups().GetCount(), 2u);
    rHigh.Sc_Unapply();
    EXPECT_EQ(rAmb.GetSetups().GetCount(), 1u);
    // The count must stay at 0, or the next Sc_Apply would start from a wrong number.
    rHigh.Sc_Unapply();
    EXPECT_EQ(rHigh.GetApplyCount(), 0u);
    EXPECT_EQ(rAmb.GetSetups().GetCount(), 1u);
}

TEST_F(xCFModEventMixTest, RampsStopAtTheEndsAndStartFromTheStartVolume)
{
    xCFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb", 0.0f);
    xCFModEventCategoryGo& rMusic = PlaceCategory("musicCat", "music");
    xCFModEventMixGo& rOver = PlaceMix("over", 2, {{"musicCat", 1.0f, false}});
    StartScene();
    EXPECT_EQ(rAmb.GrabCategory().GetVolume(), 0.0f);
    // No mix is applied, so the volume heads for 1 and not back to the start volume: 0 + 1 s at
    // 0.5 per second = 0.5.
    Ramp(rAmb, 1.0f);
    EXPECT_NEAR(rAmb.GrabCategory().GetVolume(), 0.5f, 1e-5) << "fades in at its up speed";
    // Targets beyond the ends stop at the ends.
    rOver.m_vpMixSetups[0]->m_oSetup.m_fVolume = 1.5f;
    rOver.Sc_Apply();
    // From 0.9, one second upwards would reach 1.4, still short of the target of 1.5; the volume
    // must nevertheless end at 1.
    rMusic.GrabCategory().SetVolume(0.9f);
    Ramp(rMusic, 1.0f);
    EXPECT_EQ(rMusic.GrabCategory().GetVolume(), 1.0f);
    rOver.Sc_Unapply();
    rOver.m_vpMixSetups[0]->m_oSetup.m_fVolume = -0.5f;
    rOver.Sc_Apply();
    // At 1 per second, 2 s are more than the 1.5 s needed from 1 to -0.5, so the volume would pass
    // 0 if nothing held it there.
    Ramp(rMusic, 2.0f);
    EXPECT_EQ(rMusic.GrabCategory().GetVolume(), 0.0f);
    xCTString<char> sName;
    // 0.05 checks that the percentage is padded to two digits. The same string is used again
    // below, so BuildShortName must replace its content, not add to it.
    rOver.m_vpMixSetups[0]->m_oSetup.m_fVolume = 0.05f;
    rOver.m_vpMixSetups[0]->BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "musicCat 05%");
    // A pausing setup shows the word in place of the percentage, although its volume is still set.
    rOver.m_vpMixSetups[0]->m_oSetup.m_bPause = true;
    rOver.m_vpMixSetups[0]->BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "musicCat pause");
}

TEST_F(xCFModEventMixTest, UnregisteringACategoryOrAMixLeavesNoSetupBehind)
{
    xCFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCFModEventCategoryGo& rMusic = PlaceCategory("musicCat", "music");
    xCFModEventMixGo& rBoth = PlaceMix("both", 4, {{"ambCat", 0.5f, false}, {"musicCat", 0.5f, false}});
    StartScene();
    rBoth.Sc_Apply();
    // The second application raises the count to 2, so the checks below show that unregistering
    // clears it entirely and does not just lower it by one.
    rBoth.Sc_Apply();
    ASSERT_EQ(rMusic.GetSetups().GetCount(), 1u);
    // The category object unapplies the mix completely, from every category.
    rAmb.OnGameUnregister();
    EXPECT_EQ(rBoth.GetApplyCount(), 0u);
    EXPECT_TRUE(rMusic.GetSetups().IsEmpty());
    // Registered again so that the mix can reach both categories; the next single Sc_Apply starts
    // from a count of 0.
    rAmb.OnGameRegister();
    rBoth.Sc_Apply();
    ASSERT_EQ(rMusic.GetSetups().GetCount(), 1u);
    // A mix that goes while applied takes its setups along.
    m_pLevel->RemoveGameObject(rBoth);
    // No Sc_Unapply comes before this. If the mix left its setups on the lists, the category
    // objects would go on using freed memory. The level has already let go of the object, so the
    // test deletes it.
    delete &rBoth;
    EXPECT_TRUE(rMusic.GetSetups().IsEmpty());
    EXPECT_TRUE(rAmb.GetSetups().IsEmpty());
}

TEST_F(xCFModEventMixTest, StoredFormsOfCategoryObjectsAndMixes)
{
    xCFModEventCategoryGo oCategory;
    oCategory.GrabCategory().SetName("amb"_xs);
    oCategory.m_fVolumeUpSpeed = 0.25f;
    oCategory.m_fStartVolume = 0.5f;
    xCFModEventMixGo oMix;
    oMix.m_uPriority = 5;
    oMix.AddCategory().m_pCategory.SetTargetName("ambCat"_xs);
    // The vector type is spelled out because a plain braced list of two different pointer types
    // has no common element type to deduce.
    for (xISerializable* pObject : std::vector<xISerializable*>{&oCategory, &oMix})
    {
        xCTString<char> sFirst;
        // Comparing the text of the original with that of each copy covers the stored fields
        // without naming them one by one.
        ASSERT_TRUE(xISerializable::CopyToString(*pObject, sFirst));
        xSTestRoundTrip const oTrip = xTestRoundTrip(*pObject);
        ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary) << sFirst.Sz();
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            xCTString<char> sAgain;
            ASSERT_TRUE(xISerializable::CopyToString(*pCopy, sAgain));
            EXPECT_STREQ(sAgain.Sz(), sFirst.Sz());
        }
        // The loop also runs for the category object, where the cast gives null and these checks
        // are skipped.
        if (auto* const pMix = dynamic_cast<xCFModEventMixGo*>(oTrip.m_pFromBinary))
        {
            ASSERT_EQ(pMix->m_vpMixSetups.GetCount(), 1u);
            // The link must lead to the copy; one to the original would break as soon as that was
            // destroyed.
            EXPECT_EQ(pMix->m_vpMixSetups[0]->GetMixGo(), pMix) << "each setup learns its mix";
            EXPECT_EQ(pMix->GetApplyCount(), 0u);
        }
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
}

TEST_F(xCFModEventMixTest, ASetupThatResolvesElsewhereAfterASceneChangeMovesLists)
{
    xCFModEventCategoryGo& rFirst = PlaceCategory("cat", "amb");
    xCFModEventCategoryGo* const pSecond = &PlaceCategory("other", "music");
    xCFModEventMixGo& rMix = PlaceMix("mix", 2, {{"cat", 0.4f, false}});
    StartScene();
    rMix.Sc_Apply();
    ASSERT_EQ(rFirst.GetSetups().GetCount(), 1u);
    // Another object now answers the name.
    rFirst.SetGoName("old"_xs);
    // The old holder was renamed first, so the two objects never share the name and the lookup has
    // one answer.
    pSecond->SetGoName("cat"_xs);
    // The mix stays applied throughout. Looking the name up again has to take the setup off the
    // first object's list before it joins the second's, or two categories would obey it.
    rMix.m_vpMixSetups[0]->SceneChanged();
    EXPECT_TRUE(rFirst.GetSetups().IsEmpty());
    ASSERT_EQ(pSecond->GetSetups().GetCount(), 1u);
    // Every started category object takes its winner at once.
    rFirst.GrabCategory().SetVolume(0.3f);
    xCFModEventCategoryGo::InstantApplySetupsToAll();
    EXPECT_FLOAT_EQ(pSecond->GrabCategory().GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(rFirst.GrabCategory().GetVolume(), 1.0f);
    // Withdrawing must find the setup on the list it moved to, not on the one it was first put on.
    rMix.Sc_Unapply();
    EXPECT_TRUE(pSecond->GetSetups().IsEmpty());
}

TEST_F(xCFModEventMixTest, ASetupStoredUnderItsFormerNameLoads)
{
    xCFModEventMixGo oMix;
    xCFModEventMixSetup& rSetup = oMix.AddCategory();
    rSetup.m_pCategory.SetTargetName("ambCat"_xs);
    rSetup.m_oSetup.m_fVolume = 0.25f;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oMix, sText));
    std::string sOld = sText.Sz();
    // The bracket makes sure the class name is found where a stored object begins. The replacement
    // covers the name alone, so the bracket stays in the text.
    size_t const uAt = sOld.find("xCFModEventMixSetup[");
    ASSERT_NE(uAt, std::string::npos);
    sOld.replace(uAt, std::strlen("xCFModEventMixSetup"), "xCFModMixCategory");
    xISerializable* pRead = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sOld.c_str()), pRead)) << sOld;
    auto* const pMix = dynamic_cast<xCFModEventMixGo*>(pRead);
    ASSERT_NE(pMix, nullptr);
    ASSERT_EQ(pMix->m_vpMixSetups.GetCount(), 1u);
    // 0.25 is not a default, so it shows that the contents were read under the former name and not
    // merely that an object was created.
    EXPECT_EQ(pMix->m_vpMixSetups[0]->m_oSetup.m_fVolume, 0.25f);
    EXPECT_STREQ(pMix->m_vpMixSetups[0]->m_pCategory.GetTargetName().Sz(), "ambCat");
    // PasteFromString created the object for the test, and its meta class destroys it as the right
    // type.
    pRead->GetMetaClass()->DestroyObject(pRead);
}

// The editor's add and remove work on a subject of the mix, and on one of its
// list whose parent is the mix; an applied mix's new setup joins its category
// at once and a removed one leaves it; a subject without a mix changes nothing.
TEST_F(xCFModEventMixTest, TheEditorsAddAndRemoveReachTheMixThroughItsSubject)
{
    xCFModEventCategoryGo& rAmb = PlaceCategory("ambCat", "amb");
    xCFModEventMixGo& rMix = PlaceMix("quiet", 5, {});
    xCRecSubject oMix;
    oMix.Set(&rMix, *rMix.GetMetaClass(), nullptr, 0, nullptr, 0xFFFFFFFFu);
    _xCFModEventMixGoAddCategory(oMix);
    ASSERT_EQ(rMix.m_vpMixSetups.GetCount(), 1u);
    EXPECT_EQ(rMix.m_vpMixSetups[0]->GetMixGo(), &rMix);
    // Named before the scene starts and the mix is applied, so this setup reaches its category
    // while the one added later, still nameless, reaches none.
    rMix.m_vpMixSetups[0]->m_pCategory.SetTargetName("ambCat"_xs);
    StartScene();
    rMix.Sc_Apply();
    ASSERT_EQ(rAmb.GetSetups().GetCount(), 1u);

    // The list's subject, a child of the mix's.
    xCRecSubject oList;
    oList.Set(&rMix.m_vpMixSetups, *xTGetMetaClassOf<xCTVector<xCFModEventMixSetup*>>(), nullptr, 0, nullptr, 0xFFFFFFFFu);
    // This link makes the mix the parent of the list's subject. The list alone says nothing about
    // the mix it belongs to, so the calls below depend on it.
    oMix.BuildFieldChild(oList);
    _xCFModEventMixGoAddCategory(oList);
    ASSERT_EQ(rMix.m_vpMixSetups.GetCount(), 2u);
    EXPECT_EQ(rAmb.GetSetups().GetCount(), 1u) << "the new setup names no category yet";
    // Index 0 is the setup that names ambCat. The nameless one remains, which is why the
    // category's list becomes empty while the mix keeps one setup.
    _xCFModEventMixGoRemoveCategory(oList, 0);
    ASSERT_EQ(rMix.m_vpMixSetups.GetCount(), 1u);
    EXPECT_TRUE(rAmb.GetSetups().IsEmpty()) << "the removed setup left its category";
    _xCFModEventMixGoRemoveCategory(oMix, 7);
    EXPECT_EQ(rMix.m_vpMixSetups.GetCount(), 1u) << "an index past the end";

    // A subject of a category object, and below it an empty subject, lead to no mix, so the count
    // must stay at 1.
    xCRecSubject oOther;
    oOther.Set(&rAmb, *rAmb.GetMetaClass(), nullptr, 0, nullptr, 0xFFFFFFFFu);
    _xCFModEventMixGoAddCategory(oOther);
    _xCFModEventMixGoRemoveCategory(oOther, 0);
    _xCFModEventMixGoAddCategory(xCRecSubject());
    EXPECT_EQ(rMix.m_vpMixSetups.GetCount(), 1u);
    // The mix is still applied here and is withdrawn before the scene ends.
    rMix.Sc_Unapply();
}
