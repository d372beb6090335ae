// The system's mixing thread on the real clock (voices move on with no
// update, streams play from what updates read ahead, calls from another
// thread meanwhile), and the master channel group's pause on either clock.
#include "Host/FMod/xFModTestSupport.h"

#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace xFModTest
{
namespace
{
constexpr int c_iMonoWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class xCFModMixingThreadTest : public xCFModTest
{
protected:
    static unsigned PositionMs(FMOD::Channel* channel)
    {
        unsigned uPosition = 0;
        EXPECT_EQ(channel->getPosition(&uPosition, FMOD_TIMEUNIT_MS), FMOD_OK);
        return uPosition;
    }
};

// A device's library mixes on its own: with no update for 0.4 s a sound has
// moved on by about that much, and a stream shorter than its read-ahead
// started just before plays to its end from it, its end callback coming with
// the next update.
TEST_F(xCFModMixingThreadTest, OnTheRealClockVoicesMoveOnWithoutUpdates)
{
    xHost::SetFModClockStep(0.0);
    MakeSystem(8, false);
    FMOD::Sound* pSound = Load(Tone("long.wav", {c_iMonoWav16, 48000, 1, 3.0}));
    FMOD::Sound* pStream = Load(Tone("stream.wav", {c_iMonoWav16, 48000, 1, 0.4}), FMOD_2D, true);
    FMOD::Channel* const pChannel = Play(pSound);
    Play(pStream)->setCallback(RecordEnd);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    unsigned const uMoved = PositionMs(pChannel);
    EXPECT_GT(uMoved, 300u);
    EXPECT_LT(uMoved, 1500u) << "no faster than the output plays";
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_TRUE(GetEnds().empty()) << "callbacks wait for an update";
    Run(1);
    ASSERT_EQ(GetEnds().size(), 1u) << "the stream played to its end with no update";
    EXPECT_GT(xHost::GetFModSystem().m_dMixedSeconds, 1.2);
}

// The master channel group holds every voice, each at its place: silent in
// the capture while it is paused, on again from where it stopped, and a
// voice paused on its own stays paused.
TEST_F(xCFModMixingThreadTest, TheMasterChannelGroupHoldsEveryVoiceWhereItIs)
{
    MakeSystem(8, true);
    FMOD::Sound* pSound = Load(Tone("sine.wav", {c_iMonoWav16, 48000, 1, 2.0}));
    FMOD::Channel* const pPlaying = Play(pSound);
    FMOD::Channel* const pHeld = Play(pSound);
    pHeld->setPaused(true);
    FMOD::ChannelGroup* pMaster = nullptr;
    ASSERT_EQ(m_pSystem->getMasterChannelGroup(&pMaster), FMOD_OK);
    ASSERT_NE(pMaster, nullptr);
    Run(15);
    unsigned const uBefore = PositionMs(pPlaying);
    EXPECT_EQ(uBefore, 250u);
    ASSERT_EQ(pMaster->setPaused(true), FMOD_OK);
    bool bPaused = false;
    EXPECT_EQ(pMaster->getPaused(&bPaused), FMOD_OK);
    EXPECT_TRUE(bPaused);
    EXPECT_TRUE(xHost::GetFModSystem().m_bMasterChannelGroupPaused);
    Run(30);
    EXPECT_EQ(PositionMs(pPlaying), uBefore) << "held where it was";
    bool bOwnPause = true;
    pPlaying->getPaused(&bOwnPause);
    EXPECT_FALSE(bOwnPause) << "the group's pause is not the channel's";
    ASSERT_EQ(pMaster->setPaused(false), FMOD_OK);
    Run(15);
    EXPECT_EQ(PositionMs(pPlaying), uBefore + 250u);
    EXPECT_EQ(PositionMs(pHeld), 0u) << "paused on its own, it stays paused";
    std::vector<float> const vCapture = FinishCapture();
    ASSERT_EQ(vCapture.size(), size_t(2 * 60 * c_iStepFrames));
    EXPECT_GT(Rms(vCapture, 0, 0, 15 * c_iStepFrames), 0.3);
    EXPECT_EQ(Peak(vCapture, 15 * c_iStepFrames, 45 * c_iStepFrames), 0.0) << "silent while paused";
    EXPECT_GT(Rms(vCapture, 0, 45 * c_iStepFrames, 60 * c_iStepFrames), 0.3);
    // The group answers for its system only while it lives.
    EXPECT_EQ(pMaster->setPaused(true), FMOD_ERR_INVALID_HANDLE);
}

// Calls from another thread while the mixing thread mixes: one at a time,
// nothing torn (the sanitizers' thread tree watches this), and a release
// that waits for the thread.
TEST_F(xCFModMixingThreadTest, CallsFromAnotherThreadMeetTheMixingThreadOneAtATime)
{
    xHost::SetFModClockStep(0.0);
    m_pSystem = nullptr;
    ASSERT_EQ(FMOD_System_Create(reinterpret_cast<FMOD_SYSTEM**>(&m_pSystem)), FMOD_OK);
    ASSERT_EQ(m_pSystem->setDSPBufferSize(64, 4), FMOD_OK);
    ASSERT_EQ(m_pSystem->init(16, FMOD_INIT_3D_RIGHTHANDED, nullptr), FMOD_OK);
    FMOD::Sound* pSound = Load(Tone("short.wav", {c_iMonoWav16, 48000, 1, 0.05}));
    std::atomic<bool> bStop{false};
    std::thread oOther([&] {
        while (!bStop)
        {
            FMOD::Channel* pChannel = nullptr;
            if (m_pSystem->playSound(FMOD_CHANNEL_FREE, pSound, false, &pChannel) == FMOD_OK)
                pChannel->setVolume(0.5f);
            xHost::GetFModChannels();
        }
    });
    for (int i = 0; i < 50; ++i)
    {
        m_pSystem->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bStop = true;
    oOther.join();
    EXPECT_GT(xHost::GetFModSystem().m_dMixedSeconds, 0.05);
    EXPECT_EQ(m_pSystem->release(), FMOD_OK);
    m_pSystem = nullptr;
}
} // namespace
} // namespace xFModTest
