// Sounds, music, instances, volumes, pitch, the listener and fades on the
// sound stand-in.
#include "Audio/xAudioTestSupport.h"

#include "Common/Audio/xSound.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Kernel/Scheduling/xSignalScheduleStep.h"
#include "Support/xLogCapture.h"

#include <cmath>

namespace
{
// Plays generated wav files through sounds, music, instances and fades, then reads the result back
// from the host's channel records. LoadEntry takes a resource through the steps of a library load,
// and Unload reverses them before the resource goes out of scope. Time passes only when a test
// calls the module's update, runs the scheduler step or hands a time to a fade, so positions and
// volumes can be computed exactly. Started fades belong to a sound handle and are also called by
// the scheduler's step before the modules update, and the last tests follow how they leave both.
class xCFModPlaybackTest : public xCAudioTest
{
protected:
    // Loads the file as the library would, from an entry with that resource id.
    bool LoadEntry(xIResource& resource, std::string const& path, char const* resourceId, xUInt32 request)
    {
        // Each entry is allocated on its own, so the pointer given to the resource stays good when
        // the vector grows.
        m_vEntries.push_back(
            std::make_unique<xCArchiveEntry>(nullptr, xCTStr<char>(path), xCTStr<char>(resourceId)));
        resource.SetArchiveEntry(m_vEntries.back().get());
        // The request, like the entry, must be in place before LoadFromEntry, because the id's
        // tags and the request's bits decide how the sound is created.
        resource.SetRequest(xCRscRequest(request));
        bool const bLoaded = resource.LoadFromEntry();
        // LoadFromEntry is called directly here, so the loaded state is set by hand, and only
        // after a success.
        if (bLoaded)
            resource.SetResourceState(xIResource::ELoadState::eLoaded);
        return bLoaded;
    }
    // The resource lets go of its data while it still has its entry; only then is the entry
    // detached. The entry object itself lives until the fixture ends.
    void Unload(xIResource& resource)
    {
        resource.Unload();
        resource.SetArchiveEntry(nullptr);
    }
    // A sound's handle is the FMOD sound itself, unlike a music's, which is a record. The sound
    // must be loaded.
    static FMOD_MODE ModeOf(xCSound const& sound)
    {
        FMOD_MODE uMode = 0;
        static_cast<FMOD::Sound*>(sound.GetBackEndHandle())->getMode(&uMode);
        return uMode;
    }

    // Owns the entries that resources point to, and gives none back before the test is over.
    std::vector<std::unique_ptr<xCArchiveEntry>> m_vEntries;
};

TEST_F(xCFModPlaybackTest, TagsAndRequestBitsChooseLoopAndDimension)
{
    Start();
    std::string const sPath = MakeWav("tone.wav", 0.2);
    struct xSCase
    {
        char const* m_szId;
        xUInt32 m_u32Request;
        bool m_bLoop;
        bool m_b2d;
    };
    // Each choice can come from the id or from the request: "~L" does the same as bit 0x40 and
    // "~2D" the same as bit 0x20. So 0x41 is the plain request 0x01 with looping added, and 0x21
    // is the same with 2-D added.
    xSCase const aCases[] = {
        {"tone", 0x01, false, false},
        {"tone~L", 0x01, true, false},
        {"tone", 0x41, true, false},
        {"tone~2D", 0x01, false, true},
        {"tone", 0x21, false, true},
        {"tone~L~2D", 0x01, true, true},
    };
    for (xSCase const& oCase : aCases)
    {
        xCSound oSound;
        ASSERT_TRUE(LoadEntry(oSound, sPath, oCase.m_szId, oCase.m_u32Request)) << oCase.m_szId;
        EXPECT_EQ(oSound.m_bLoop, oCase.m_bLoop) << oCase.m_szId;
        EXPECT_EQ(oSound.m_b2d, oCase.m_b2d) << oCase.m_szId;
        FMOD_MODE const uMode = ModeOf(oSound);
        // A positional sound loops as asked; a 2-D one is made without loop bits.
        EXPECT_EQ((uMode & FMOD_2D) != 0, oCase.m_b2d) << oCase.m_szId;
        if (!oCase.m_b2d)
        {
            EXPECT_EQ((uMode & FMOD_LOOP_NORMAL) != 0, oCase.m_bLoop) << oCase.m_szId;
        }
        // Linear rolloff is part of the mode for 2-D sounds as well.
        EXPECT_NE(uMode & FMOD_3D_LINEARROLLOFF, 0u);
        EXPECT_NEAR(oSound.ComputeSecondsDuration(), 0.2f, 0.002f);
        Unload(oSound);
        EXPECT_EQ(oSound.GetBackEndHandle(), nullptr);
    }
    // Music has no 2-D tag and no request bit.
    xCMusic oMusic;
    ASSERT_TRUE(LoadEntry(oMusic, sPath, "theme~2D", 0x41));
    EXPECT_FALSE(oMusic.m_bLoop);
    Unload(oMusic);
    // For music the "~L" tag alone turns looping on; the request is the plain 0x01.
    ASSERT_TRUE(LoadEntry(oMusic, sPath, "theme~L", 0x01));
    EXPECT_TRUE(oMusic.m_bLoop);
    EXPECT_NEAR(oMusic.m_fDuration, 0.2f, 0.002f);
    Unload(oMusic);
}

TEST_F(xCFModPlaybackTest, FailedCreationsReportFailureAndKeepNoRecord)
{
    xCFModModule& rModule = Start();
    xCSound oSound;
    EXPECT_FALSE(LoadEntry(oSound, Path("missing.wav"), "missing", 1));
    EXPECT_EQ(oSound.GetBackEndHandle(), nullptr);
    // This file exists but holds no sound, so the failure comes from creating the sound and not
    // from opening the file.
    MakeFile("bad.wav", "RIFF this is not a sound");
    {
        // The capture lives only in this block, so the lines searched come from this one load.
        xCLogCapture oLog;
        EXPECT_FALSE(LoadEntry(oSound, Path("bad.wav"), "bad", 1));
        bool bNamed = false;
        for (xSLogLine const& rLine : oLog.GetLines())
            bNamed = bNamed || (rLine.m_sTag == "xFModModule" && rLine.m_sText.find(Path("bad.wav")) != std::string::npos);
        EXPECT_TRUE(bNamed) << "the error names the file";
    }
    // A buffer with no samples must be refused, and the sound left without a handle.
    xCSoundPcmBuffer oEmpty;
    EXPECT_FALSE(rModule._LoadSoundFromPcm(oSound, oEmpty));
    EXPECT_EQ(oSound.GetBackEndHandle(), nullptr);
    // The wav used next is valid, so only the injected fault can make the load fail.
    xHost::InjectFModFault(xHost::xEFModFault::CreateStream);
    xCMusic oMusic;
    EXPECT_FALSE(LoadEntry(oMusic, MakeWav("m.wav", 0.1), "m", 1));
    EXPECT_EQ(oMusic.GetBackEndHandle(), nullptr);
    // A failed stream must not stay behind in the music group, where it would be counted.
    EXPECT_EQ(rModule.GetGroupSoundsCount(rModule.GetDefaultMusicGroup()), 0);
}

TEST_F(xCFModPlaybackTest, AnInstanceStartsWithItsSettingsAndAHandleLearnsTheVoice)
{
    xCFModModule& rModule = Start();
    xCSound oSound;
    ASSERT_TRUE(LoadEntry(oSound, MakeWav("tone.wav", 2.0, 8000), "tone", 1));
    xCSoundInstance oVoice(oSound);
    // With no channel the update answers false and the stored volume stays 1, not 0.3.
    EXPECT_FALSE(oVoice.UpdateVolume(0.3f)) << "idle";
    EXPECT_EQ(oVoice.GetVolume(), 1.0f);
    // Pitch and priority are set before the start, so they have to be stored in the instance and
    // applied when the channel is made.
    oVoice.SetPitch(2.0f);
    oVoice.SetPriority(40);
    xCSoundHandle oHandle;
    rModule.PlaySound2d(oVoice, &oHandle);
    ASSERT_NE(oVoice.GetChannel(), nullptr);
    // The handle receives both the channel and the module, which is what a later stop through the
    // handle needs.
    EXPECT_EQ(oHandle.m_pChannel, oVoice.GetChannel());
    EXPECT_EQ(oHandle.m_pModule, &rModule);
    xHost::xSFModChannelInfo const* const pInfo = FindChannel(oVoice.GetChannel());
    ASSERT_NE(pInfo, nullptr);
    // The file was made at 8000 Hz, so pitch 2 gives 8000 * 2 = 16000.
    EXPECT_FLOAT_EQ(pInfo->m_fFrequency, 16000.0f) << "pitch 2 doubles the default frequency";
    EXPECT_EQ(pInfo->m_iPriority, 40);
    EXPECT_FALSE(pInfo->m_bPaused);
    // The channel carries the instance's address, so the instance has to stay where it is while
    // the voice plays.
    EXPECT_EQ(pInfo->m_pUserData, &oVoice);
    {
        // A copy is idle, with the settings: going, it leaves the voice to the original.
        xCSoundInstance const oCopy(oVoice);
        EXPECT_EQ(oCopy.GetChannel(), nullptr);
        EXPECT_EQ(oCopy.GetSound(), nullptr);
        EXPECT_EQ(oCopy.GetPriority(), 40u);
        EXPECT_EQ(oCopy.GetPitch(), 2.0f);
    }
    // The copy has been destroyed by now, and the channel must still point to the original.
    EXPECT_EQ(FindChannel(oVoice.GetChannel())->m_pUserData, &oVoice);

    // An idle 3-D instance stores the position for its next start.
    xC3dSoundInstance o3d;
    // False only says that no channel was moved; the new position is kept all the same.
    EXPECT_FALSE(o3d.UpdatePos(xCVec3(4, 5, 6)));
    EXPECT_EQ(o3d.m_v3Position.m_fX, 4.0f);
    // 25 and 100 are the distances of an instance that was never initialized.
    EXPECT_EQ(o3d.m_fMinDistance, 25.0f);
    EXPECT_EQ(o3d.m_fMaxDistance, 100.0f);

    // Stopping releases the sound; an idle stop keeps it.
    EXPECT_TRUE(oVoice.Stop());
    EXPECT_EQ(oVoice.GetSound(), nullptr);
    xCSoundInstance oIdle(oSound);
    // Stopping an idle instance also answers true, so the result does not tell whether anything
    // was playing.
    EXPECT_TRUE(oIdle.Stop());
    EXPECT_EQ(oIdle.GetSound(), &oSound);
    Unload(oSound);
}

TEST_F(xCFModPlaybackTest, AHalfVolumeInstanceStartsAtHalfAndUpdatesThroughTheGlobalVolume)
{
    xCFModModule& rModule = Start();
    rModule.SetGlobalSoundVolume(0.8f);
    xCSound oSound;
    ASSERT_TRUE(LoadEntry(oSound, MakeWav("tone.wav", 2.0), "tone", 1));
    {
        // The inner block destroys the instance before the sound it plays is unloaded.
        xC3dSoundInstance oInstance;
        xCTResourcePtr<xCSound> pSound;
        pSound.Set(&oSound);
        oInstance.Init3d(pSound, 0.5f, 2.0f, 30.0f, xCVec3(1, 2, 3), xCVec3::Null);
        oInstance.Play3d();
        ASSERT_NE(oInstance.GetChannel(), nullptr);
        xHost::xSFModChannelInfo const* pInfo = FindChannel(oInstance.GetChannel());
        ASSERT_NE(pInfo, nullptr);
        // The start uses the instance's own volume, 0.5, without the global 0.8; that factor comes
        // in with the first UpdateVolume below.
        EXPECT_FLOAT_EQ(pInfo->m_fVolume, 0.5f);
        EXPECT_FLOAT_EQ(pInfo->m_fFrequency, 8000.0f) << "pitch 1 keeps the default frequency";
        EXPECT_FLOAT_EQ(pInfo->m_fMinDistance, 2.0f);
        EXPECT_FLOAT_EQ(pInfo->m_fPanLevel, 1.0f);
        EXPECT_EQ(pInfo->m_v3Position.y, 2.0f);
        EXPECT_TRUE(oInstance.UpdateVolume(0.5f));
        // 0.5 * 0.8 = 0.4 reaches the channel, while GetVolume keeps answering the unscaled 0.5.
        EXPECT_FLOAT_EQ(FindChannel(oInstance.GetChannel())->m_fVolume, 0.4f);
        EXPECT_EQ(oInstance.GetVolume(), 0.5f);
        EXPECT_FLOAT_EQ(rModule.GetGroupVolume(rModule.GetDefaultSoundGroup()), 0.8f);
        EXPECT_TRUE(oInstance.UpdatePos(xCVec3(7, 8, 9)));
        EXPECT_EQ(FindChannel(oInstance.GetChannel())->m_v3Position.x, 7.0f);
        // The voice ends and the instance hears it in the update.
        for (int i = 0; i < 60 && oInstance.GetChannel(); ++i)
            rModule._UpdateModule(Time(0.05f * float(i)));
        // The loop allows 60 steps of 50 ms, which is 3 s for a 2 s sound. If the end were never
        // reported, this check would fail instead of the loop running forever.
        EXPECT_EQ(oInstance.GetChannel(), nullptr);
        // Once its voice has ended the instance counts as idle again, and updates answer false.
        EXPECT_FALSE(oInstance.UpdateVolume(0.1f));
    }
    Unload(oSound);
}

TEST_F(xCFModPlaybackTest, AnEndedMusicKeepsItsRecordAndPlaysAgainOnANewChannel)
{
    xCFModModule& rModule = Start();
    xCMusic oMusic;
    ASSERT_TRUE(LoadEntry(oMusic, MakeWav("theme.wav", 0.2), "theme", 1));
    static int s_iFinished = 0;
    s_iFinished = 0;
    // The callback is a plain function without captures, hence the static counter, which is reset
    // first.
    oMusic.m_oFinishedCallback = xCMusic::xTFinishedCall(+[](xCMusic&) { ++s_iFinished; });
    oMusic.SetVolume(0.7f);
    oMusic.Play();
    void* const pRecord = oMusic.GetBackEndHandle();
    ASSERT_NE(pRecord, nullptr);
    // The second slot of the music's record holds its channel. The test depends on that layout
    // here and below.
    void* const pFirst = static_cast<void**>(pRecord)[1];
    ASSERT_NE(pFirst, nullptr);
    EXPECT_FLOAT_EQ(FindChannel(pFirst)->m_fVolume, 0.7f);
    // In FMOD 0 is the most important priority, so music is the last to lose its channel.
    EXPECT_EQ(FindChannel(pFirst)->m_iPriority, 0);
    for (int i = 0; i < 20 && !oMusic.m_bFinished; ++i)
        rModule._UpdateModule(Time(0.05f * float(i)));
    // Reaching the end sets the finished flag but leaves m_bPlaying on; Stop() is what clears it.
    EXPECT_TRUE(oMusic.m_bFinished);
    EXPECT_TRUE(oMusic.m_bPlaying);
    EXPECT_EQ(s_iFinished, 1);
    EXPECT_EQ(oMusic.GetBackEndHandle(), pRecord);
    // The record survives the end, and only its channel slot is emptied. Code that reads the slot
    // must expect null between two plays.
    EXPECT_EQ(static_cast<void**>(pRecord)[1], nullptr);

    // Playing again needs no new load: the same record gets a fresh channel and the finished flag
    // is cleared.
    oMusic.Play();
    EXPECT_FALSE(oMusic.m_bFinished);
    void* const pSecond = static_cast<void**>(pRecord)[1];
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(FindChannel(pSecond), nullptr);
    // The held value does not reach the module.
    oMusic.SetPaused(false);
    EXPECT_FALSE(FindChannel(pSecond)->m_bPaused);
    // A real change of the value does reach the channel.
    oMusic.SetPaused(true);
    EXPECT_TRUE(FindChannel(pSecond)->m_bPaused);
    oMusic.Stop();
    EXPECT_FALSE(oMusic.m_bPlaying);
    Unload(oMusic);
}

// Without a load there is no back-end record, so the calls may only store their values for later
// and must not create a channel.
TEST_F(xCFModPlaybackTest, AMusicNotLoadedOnlyChangesItsFlags)
{
    Start();
    xCMusic oMusic;
    oMusic.Play();
    oMusic.SetVolume(0.3f);
    oMusic.SetPaused(true);
    EXPECT_TRUE(oMusic.m_bPlaying);
    EXPECT_TRUE(oMusic.m_bPaused);
    EXPECT_EQ(oMusic.m_fVolume, 0.3f);
    EXPECT_TRUE(xHost::GetFModChannels().empty());
    oMusic.Stop();
    EXPECT_FALSE(oMusic.m_bPlaying);
    // Stop also clears the pause, so a later Play does not begin paused.
    EXPECT_FALSE(oMusic.m_bPaused);
}

TEST_F(xCFModPlaybackTest, TheListenerUpIsMadePerpendicularToAt)
{
    xCFModModule& rModule = Start();
    struct xSCase
    {
        xCVec3 m_v3At;
        xCVec3 m_v3Up;
        xCVec3 m_v3Expected;
    };
    // In the last row at × up is (-1, 0, 0), and that crossed with at gives (0, 1, 0): the part of
    // up that lay along at is gone. The third row keeps its length of 2, so up is not normalized.
    xSCase const aCases[] = {
        // Both crosses degenerate: the fallback.
        {xCVec3(0, 1, 0), xCVec3(0, 1, 0), xCVec3(0, 1, 0)},
        // Only the first: right falls back to the y axis, so up is y × at.
        {xCVec3(0, 0, 1), xCVec3(0, 0, 1), xCVec3(1, 0, 0)},
        {xCVec3(0, 0, 1), xCVec3(0, 2, 0), xCVec3(0, 2, 0)},
        {xCVec3(0, 0, 1), xCVec3(0, 1, 1), xCVec3(0, 1, 0)},
    };
    for (xSCase const& oCase : aCases)
    {
        rModule.Set3dListenner(xCVec3(1, 2, 3), oCase.m_v3At, oCase.m_v3Up, xCVec3::Null);
        xHost::xSFModListener const oListener = xHost::GetFModListener();
        EXPECT_NEAR(oListener.m_v3Up.x, oCase.m_v3Expected.m_fX, 1e-5f);
        EXPECT_NEAR(oListener.m_v3Up.y, oCase.m_v3Expected.m_fY, 1e-5f);
        EXPECT_NEAR(oListener.m_v3Up.z, oCase.m_v3Expected.m_fZ, 1e-5f);
        EXPECT_EQ(oListener.m_v3Forward.z, oCase.m_v3At.m_fZ) << "at is kept";
        EXPECT_EQ(oListener.m_v3Position.x, 1.0f);
        // The module's own getter must give the corrected up, not the one passed in.
        EXPECT_NEAR(rModule.GetListenerUp().m_fY, oCase.m_v3Expected.m_fY, 1e-5f);
    }
}

TEST_F(xCFModPlaybackTest, AFadeInRisesToTheStartVolumeAndTheRuleChoosesTheFunction)
{
    xCFModModule& rModule = Start();
    xCSound oSound;
    ASSERT_TRUE(LoadEntry(oSound, MakeWav("four.wav", 4.0), "four", 1));
    xCSoundInstance oInstance(oSound);
    oInstance.Init2d(xCTResourcePtr<xCSound>(), 0.6f);
    xCSoundInstance oVoice(oSound);
    // A fade-in of 2 s; the -1 means no fade-out, which is why FadeIn is chosen below.
    oVoice.SetFade(xCSoundFade{2.0f, -1.0f});
    xCSoundHandle oHandle;
    rModule.PlaySound2d(oVoice, &oHandle);
    ASSERT_NE(oHandle.m_pChannel, nullptr);
    // The fade begins at 10 s on the clock and so ends at 12 s.
    auto* pFade = new xCFadeSoundAnim(oHandle, oVoice, Time(10.0f));
    EXPECT_EQ(pFade->GetFadeFunction(), xISoundAnim::xTStepCall(pFade, &xCFadeSoundAnim::FadeIn));
    // Halfway through, (11 - 10) / 2 = 0.5 of the start volume 1 is set.
    pFade->FadeIn(Time(11.0f));
    EXPECT_FLOAT_EQ(FindChannel(oHandle.m_pChannel)->m_fVolume, 0.5f);
    // A little past the end, so rounding cannot leave the fade unfinished; the volume stops at the
    // start volume.
    pFade->FadeIn(Time(12.01f));
    EXPECT_FLOAT_EQ(FindChannel(oHandle.m_pChannel)->m_fVolume, 1.0f);
    EXPECT_EQ(pFade->GetHandle(), nullptr) << "finished";
    EXPECT_FALSE(pFade->IsInSignal());
    // A finished fade has left its handle and the signal but does not delete itself, so stopping
    // the sound would no longer reach it.
    delete pFade;

    // Fade-in 3 and fade-out 3 on a 4 s sound overlap.
    oVoice.SetFade(xCSoundFade{3.0f, 3.0f});
    xCFadeSoundAnim oOverlap(oHandle, oVoice, Time(0.0f));
    EXPECT_FLOAT_EQ(oOverlap.m_fFadeInEnd, 3.0f);
    // The fade-out starts at 4 - 3 = 1 s, before the fade-in ends at 3 s, so one function has to
    // handle both.
    EXPECT_NEAR(oOverlap.m_fFadeOutStart, 1.0f, 1e-3f);
    EXPECT_EQ(oOverlap.GetFadeFunction(), xISoundAnim::xTStepCall(&oOverlap, &xCFadeSoundAnim::FadeInOutOverlap));
    // This fade lives on the stack. It is detached first because StopSound ends the animations
    // that are still on the handle.
    oOverlap.DetachFromHandle();
    rModule.StopSound(oHandle);
    Unload(oSound);
}

TEST_F(xCFModPlaybackTest, StoppingAHandleEndsItsAnimationsAndLeavesThePerFrameList)
{
    xCFModModule& rModule = Start();
    xCSound oSound;
    ASSERT_TRUE(LoadEntry(oSound, MakeWav("tone.wav", 1.0), "tone", 1));
    xCSoundInstance oVoice(oSound);
    oVoice.SetFade(xCSoundFade{1.0f, -1.0f});
    xCSoundHandle oHandle;
    rModule.PlaySound2d(oVoice, &oHandle);
    // The step may already hold other calls, so the test compares with this count and not with
    // zero.
    unsigned const uCalls = xCMainScheduler::GrabPreModulesUpdateStep().GetSignal().GetCount();
    // The pointers are not kept: each fade adds itself to the handle's list and to the step, and
    // StopSound takes it out of both.
    new xCFadeSoundAnim(oHandle, oVoice, Time(0.0f));
    new xCFadeSoundAnim(oHandle, oVoice, Time(0.0f));
    EXPECT_EQ(oHandle.m_oAnims.GetCount(), 2u);
    EXPECT_EQ(xCMainScheduler::GrabPreModulesUpdateStep().GetSignal().GetCount(), uCalls + 2);
    rModule.StopSound(oHandle);
    EXPECT_TRUE(oHandle.m_oAnims.IsEmpty());
    EXPECT_EQ(xCMainScheduler::GrabPreModulesUpdateStep().GetSignal().GetCount(), uCalls);
    // The voice itself has to be gone too, not only its fades.
    EXPECT_EQ(FindChannel(oHandle.m_pChannel), nullptr);
    Unload(oSound);
}

TEST_F(xCFModPlaybackTest, AFadeThatFinishesInTheStepDoesNotMakeTheNextOneSkipAFrame)
{
    xCFModModule& rModule = Start();
    xCSound oSound;
    ASSERT_TRUE(LoadEntry(oSound, MakeWav("tone.wav", 4.0), "tone", 1));
    xCSoundInstance oShort(oSound), oLong(oSound);
    oShort.SetFade(xCSoundFade{0.5f, -1.0f});
    oLong.SetFade(xCSoundFade{2.0f, -1.0f});
    xCSoundHandle oShortHandle, oLongHandle;
    rModule.PlaySound2d(oShort, &oShortHandle);
    rModule.PlaySound2d(oLong, &oLongHandle);
    xCFadeSoundAnim* const pShort = new xCFadeSoundAnim(oShortHandle, oShort, Time(0.0f));
    xCFadeSoundAnim* const pLong = new xCFadeSoundAnim(oLongHandle, oLong, Time(0.0f));
    // At 1 s the short fade ends and leaves the step's list while it runs;
    // the long one still sets its volume in the same run.
    xCMainScheduler::GrabPreModulesUpdateStep().StepRun(Time(1.0f));
    EXPECT_FALSE(pShort->IsInSignal());
    EXPECT_FLOAT_EQ(FindChannel(oLongHandle.m_pChannel)->m_fVolume, 0.5f);
    // The finished fade is no longer on its handle, so it is deleted here; the long one is still
    // attached and ends with the StopSound below.
    delete pShort;
    rModule.StopSound(oLongHandle);
    (void)pLong;
    Unload(oSound);
}

TEST_F(xCFModPlaybackTest, AFadeOfZeroOrLessReadsAsNone)
{
    // Zero and a negative length both become -1, the single value for no fade, so later code has
    // one case to test.
    xCSoundFade oFade{0.0f, -3.0f};
    oFade.Normalize();
    EXPECT_EQ(oFade.m_fFadeIn, -1.0f);
    EXPECT_EQ(oFade.m_fFadeOut, -1.0f);
    // Positive lengths pass through unchanged.
    xCSoundFade oKept{0.5f, 2.0f};
    oKept.Normalize();
    EXPECT_EQ(oKept.m_fFadeIn, 0.5f);
}
} // namespace
