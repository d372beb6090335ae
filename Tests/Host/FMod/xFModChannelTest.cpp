// Channels: stealing when every one is busy, end callbacks after stop and
// from inside callbacks, and stale handles.
#include "Host/FMod/xFModTestSupport.h"

#include <sndfile.h>

#include <cmath>

namespace xFModTest
{
namespace
{
// libsndfile combines the container and the sample encoding in one integer. The channel count is
// not part of it; tests that need a given count pass it to Tone separately.
constexpr int c_iMonoWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class xCFModChannelTest : public xCFModTest
{
};

TEST_F(xCFModChannelTest, TheSixtyFifthSoundStealsTheWorstRankedChannelWhoseEndArrivesInTheNextUpdate)
{
    // The sound is played paused on all 64 channels, so none ends by itself and the 65th play has
    // to steal or fail.
    MakeSystem(64, false);
    FMOD::Sound* pSound = Load(Tone("sine.wav", {c_iMonoWav16}));
    std::vector<FMOD::Channel*> vChannels;
    // The addresses serve as tags, one per channel; the integers themselves are not read.
    int aiUserData[64];
    for (int i = 0; i < 64; ++i)
    {
        FMOD::Channel* pChannel = Play(pSound, true);
        ASSERT_NE(pChannel, nullptr);
        pChannel->setCallback(RecordEnd);
        pChannel->setUserData(&aiUserData[i]);
        vChannels.push_back(pChannel);
    }
    // All at the default priority: a sound of the same rank is refused.
    FMOD::Channel* pRefused = nullptr;
    EXPECT_EQ(m_pSystem->playSound(FMOD_CHANNEL_FREE, pSound, true, &pRefused), FMOD_ERR_CHANNEL_ALLOC);
    EXPECT_EQ(pRefused, nullptr);

    // Two channels rank worse; the older of them is taken.
    vChannels[10]->setPriority(200);
    // A larger number means a less important channel. With 200 at indices 10 and 20 and 150 at
    // index 5, the two at 200 are the candidates, and index 10 wins because it started first.
    vChannels[20]->setPriority(200);
    vChannels[5]->setPriority(150);
    FMOD::Channel* pNew = Play(pSound, true);
    ASSERT_NE(pNew, nullptr);
    EXPECT_TRUE(GetEnds().empty()) << "callbacks run only inside update";
    bool bPlaying = false;
    // The stolen handle goes stale at once, although its end callback is still waiting for the
    // next update.
    EXPECT_EQ(vChannels[10]->isPlaying(&bPlaying), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(vChannels[20]->isPlaying(&bPlaying), FMOD_OK);
    int iPlaying = 0;
    m_pSystem->getChannelsPlaying(&iPlaying);
    // Paused channels count as playing, and stealing swaps one for another, so the total stays at
    // 64.
    EXPECT_EQ(iPlaying, 64);
    Run(1);
    ASSERT_EQ(GetEnds().size(), 1u);
    EXPECT_EQ(GetEnds()[0].m_pChannel, static_cast<void*>(vChannels[10]));
    EXPECT_EQ(GetEnds()[0].m_pUserData, &aiUserData[10]);
    EXPECT_EQ(GetEnds()[0].m_iUpdate, 1);
}

TEST_F(xCFModChannelTest, StopGivesTheEndCallbackInTheNextUpdateAndLeavesAStaleHandle)
{
    MakeSystem(8, false);
    FMOD::Sound* pSound = Load(Tone("sine.wav", {c_iMonoWav16}));
    FMOD::Channel* pChannel = Play(pSound);
    int iUserData = 0;
    pChannel->setCallback(RecordEnd);
    pChannel->setUserData(&iUserData);
    Run(2);
    // The stop falls after update 2, so its callback is due in update 3.
    ASSERT_EQ(pChannel->stop(), FMOD_OK);
    EXPECT_TRUE(GetEnds().empty());

    // Every call on the stale handle answers the invalid-handle code and changes nothing.
    float fValue = 0.0f;
    bool bValue = false;
    void* pValue = nullptr;
    EXPECT_EQ(pChannel->stop(), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(pChannel->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(pChannel->getVolume(&fValue), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(pChannel->setPaused(true), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(pChannel->isPlaying(&bValue), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(pChannel->getUserData(&pValue), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(pChannel->setFrequency(1000.0f), FMOD_ERR_INVALID_HANDLE);

    // A new channel may reuse the record, never the handle.
    FMOD::Channel* pNext = Play(pSound);
    EXPECT_NE(pNext, pChannel);
    EXPECT_EQ(pChannel->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
    // The stopped channel has left the list even though its callback is still pending; the one
    // entry is pNext.
    ASSERT_EQ(xHost::GetFModChannels().size(), 1u);
    // Volume 1 shows that the 0.5 sent through the stale handle did not reach the new channel.
    EXPECT_EQ(xHost::GetFModChannels()[0].m_fVolume, 1.0f);

    Run(1);
    ASSERT_EQ(GetEnds().size(), 1u);
    EXPECT_EQ(GetEnds()[0].m_pUserData, &iUserData) << "the callback reads the stopped channel's user data";
    EXPECT_EQ(GetEnds()[0].m_iUpdate, 3);
    // A released sound's handle is stale too, and it stopped its channel.
    ASSERT_EQ(pSound->release(), FMOD_OK);
    EXPECT_EQ(pSound->release(), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(pNext->isPlaying(&bValue), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(m_pSystem->playSound(FMOD_CHANNEL_FREE, pSound, false, &pNext), FMOD_ERR_INVALID_HANDLE);
}

// A callback that releases the sound that ended and starts another one: the
// mixer must not touch what the callback freed.
struct xSReplay
{
    // The test fills the first three members by position, so their order matters. The callback
    // writes the other two, and the object must outlive every channel that carries its address.
    FMOD::System* m_pSystem;
    FMOD::Sound* m_pEnded;
    FMOD::Sound* m_pNext;
    FMOD::Channel* m_pStarted = nullptr;
    int m_iCalls = 0;
};

// The channel arrives as the C API's opaque type and is cast to the C++ class. Its user data can
// still be read here, although the channel has ended.
FMOD_RESULT ReplayOnEnd(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE, void*, void*)
{
    void* pUserData = nullptr;
    reinterpret_cast<FMOD::Channel*>(channel)->getUserData(&pUserData);
    auto* pReplay = static_cast<xSReplay*>(pUserData);
    ++pReplay->m_iCalls;
    // On the second call this sound is already released, so the call answers the invalid-handle
    // code, which is ignored. The play below uses a different sound and is unaffected.
    pReplay->m_pEnded->release();
    pReplay->m_pSystem->playSound(FMOD_CHANNEL_FREE, pReplay->m_pNext, false, &pReplay->m_pStarted);
    return FMOD_OK;
}

TEST_F(xCFModChannelTest, ACallbackMayReleaseItsOwnSoundAndStartAnotherChannel)
{
    MakeSystem(4);
    FMOD::Sound* pShort = Load(Tone("short.wav", {c_iMonoWav16, 48000, 1, 0.1}));
    // Looping keeps both replays sounding until the capture is finished.
    FMOD::Sound* pNext = Load(Tone("next.wav", {c_iMonoWav16, 48000, 1, 1.0}), FMOD_2D | FMOD_LOOP_NORMAL);
    xSReplay oReplay{m_pSystem, pShort, pNext};
    // Two channels of the same sound: the second callback finds its sound gone.
    for (int i = 0; i < 2; ++i)
    {
        FMOD::Channel* pChannel = Play(pShort);
        pChannel->setCallback(ReplayOnEnd);
        pChannel->setUserData(&oReplay);
    }
    // The stream test below hears 0.5 seconds last 30 updates, so 0.1 seconds takes about six; the
    // seventh leaves room for the end callbacks.
    Run(7);
    EXPECT_EQ(oReplay.m_iCalls, 2);
    bool bPlaying = false;
    ASSERT_NE(oReplay.m_pStarted, nullptr);
    EXPECT_EQ(oReplay.m_pStarted->isPlaying(&bPlaying), FMOD_OK);
    FMOD_MODE uMode = 0;
    EXPECT_EQ(pShort->getMode(&uMode), FMOD_ERR_INVALID_HANDLE);
    Run(10);
    std::vector<float> const vCapture = FinishCapture();
    // Both replays play on: twice the level of one.
    EXPECT_NEAR(Rms(vCapture, 0, 8 * c_iStepFrames, 17 * c_iStepFrames), 2 * 0.3536, 0.02);
}

// The user data is the system itself, so the release happens while that system's update is still
// on the call stack.
FMOD_RESULT ReleaseSystemOnEnd(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE, void*, void*)
{
    void* pUserData = nullptr;
    reinterpret_cast<FMOD::Channel*>(channel)->getUserData(&pUserData);
    static_cast<FMOD::System*>(pUserData)->release();
    return FMOD_OK;
}

TEST_F(xCFModChannelTest, ACallbackMayReleaseTheSystemThatRunsIt)
{
    MakeSystem(4, false);
    // At 0.01 seconds the sound is shorter than one update, so a single Run reaches its end.
    FMOD::Sound* pSound = Load(Tone("short.wav", {c_iMonoWav16, 48000, 1, 0.01}));
    FMOD::Channel* pChannel = Play(pSound);
    pChannel->setCallback(ReleaseSystemOnEnd);
    pChannel->setUserData(m_pSystem);
    Run(1);
    EXPECT_EQ(m_pSystem->update(), FMOD_ERR_INVALID_HANDLE);
    // Releasing the system made its sounds' handles stale as well.
    EXPECT_EQ(pSound->release(), FMOD_ERR_INVALID_HANDLE);
    // The handle is already released, so the fixture must not keep it.
    m_pSystem = nullptr;
}

TEST_F(xCFModChannelTest, AStreamPlaysOnOneChannelAtATimeAndAgainFromItsStartAfterItsEnd)
{
    MakeSystem(4);
    FMOD::Sound* pStream = Load(Tone("music.wav", {c_iMonoWav16, 48000, 1, 0.5}), FMOD_2D, true);
    FMOD::Channel* pFirst = Play(pStream);
    pFirst->setCallback(RecordEnd);
    Run(10);
    // Started again while playing: the old channel ends and the new one starts over.
    FMOD::Channel* pSecond = Play(pStream);
    pSecond->setCallback(RecordEnd);
    Run(1);
    ASSERT_EQ(GetEnds().size(), 1u);
    EXPECT_EQ(GetEnds()[0].m_pChannel, static_cast<void*>(pFirst));
    Run(40);
    ASSERT_EQ(GetEnds().size(), 2u);
    // The second channel started after update 10 and plays 0.5 seconds, or 30 updates, which puts
    // its end in update 40.
    EXPECT_EQ(GetEnds()[1].m_iUpdate, 40);
    FMOD::Channel* pThird = Play(pStream);
    // Starting from 99 shows that the zero was really written by the call.
    unsigned uPosition = 99;
    ASSERT_EQ(pThird->getPosition(&uPosition, FMOD_TIMEUNIT_MS), FMOD_OK);
    EXPECT_EQ(uPosition, 0u);
    Run(30);
    std::vector<float> const vCapture = FinishCapture();
    EXPECT_NEAR(Rms(vCapture, 0, 0, 10 * c_iStepFrames), 0.3536, 0.01);
    EXPECT_NEAR(Rms(vCapture, 0, 10 * c_iStepFrames, 40 * c_iStepFrames), 0.3536, 0.01);
    // The stream ended at step 40 and the third play begins after 10 + 1 + 40 = 51 updates, so the
    // steps between are silent. One step is left out after the end.
    EXPECT_EQ(Peak(vCapture, 41 * c_iStepFrames, 51 * c_iStepFrames), 0.0);
    EXPECT_NEAR(Rms(vCapture, 0, 51 * c_iStepFrames, 81 * c_iStepFrames), 0.3536, 0.01);
}

TEST_F(xCFModChannelTest, AttributesAreKeptAndBadValuesRefused)
{
    MakeSystem(4, false);
    // The channel stays paused, so it is still listed when its attributes are read back.
    FMOD::Channel* pChannel = Play(Load(Tone("sine.wav", {c_iMonoWav16}), FMOD_3D), true);
    FMOD_VECTOR const v3Position{1, 2, 3}, v3Velocity{4, 5, 6};
    EXPECT_EQ(pChannel->set3DAttributes(&v3Position, &v3Velocity), FMOD_OK);
    EXPECT_EQ(pChannel->set3DMinMaxDistance(2.0f, 30.0f), FMOD_OK);
    EXPECT_EQ(pChannel->setPriority(12), FMOD_OK);
    int iUserData = 0;
    pChannel->setUserData(&iUserData);
    FMOD_VECTOR const v3Nan{NAN, 0, 0};
    EXPECT_EQ(pChannel->set3DAttributes(&v3Nan, nullptr), FMOD_ERR_INVALID_PARAM);
    // A minimum distance above the maximum is refused as a pair, so 2 and 30 both stay.
    EXPECT_EQ(pChannel->set3DMinMaxDistance(5.0f, 1.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(pChannel->setFrequency(-1.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(pChannel->setPriority(300), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(pChannel->set3DSpread(90.0f), FMOD_ERR_UNSUPPORTED);
    std::vector<xHost::xSFModChannelInfo> const vInfos = xHost::GetFModChannels();
    ASSERT_EQ(vInfos.size(), 1u);
    xHost::xSFModChannelInfo const& oInfo = vInfos[0];
    EXPECT_EQ(oInfo.m_pChannel, static_cast<void*>(pChannel));
    // The z of 3 dates from the first call: the refused position with a NaN replaced nothing.
    EXPECT_EQ(oInfo.m_v3Position.z, 3.0f);
    EXPECT_EQ(oInfo.m_v3Velocity.x, 4.0f);
    EXPECT_EQ(oInfo.m_fMinDistance, 2.0f);
    EXPECT_EQ(oInfo.m_fMaxDistance, 30.0f);
    EXPECT_EQ(oInfo.m_iPriority, 12);
    // The refused frequency of -1 left the channel's starting rate in place.
    EXPECT_EQ(oInfo.m_fFrequency, 44100.0f);
    EXPECT_TRUE(oInfo.m_bPaused);
    EXPECT_EQ(oInfo.m_pUserData, &iUserData);
}
} // namespace
} // namespace xFModTest
