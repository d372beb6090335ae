// Events played by the stand-in: fresh instances per fetch, their sound in
// the mix shaped by instance and categories, stops and fades, stealing past
// the maximum playbacks, and callbacks delivered inside the update.
#include "Host/FMod/xFModTestSupport.h"

#include <sndfile.h>

#include <cmath>
#include <chrono>
#include <fstream>
#include <thread>

using namespace xFModTest;

namespace
{
// Half a second of tone, a looping one, and events over them.
constexpr char c_szProject[] = R"(project Play
category sfx
category sfx/steps
group G
  event Shot id=1 length=500 mode=2d sounds=shot.wav category=sfx/steps maxplaybacks=2
  event Loop id=2 mode=3d min=2 max=30 sounds=loop.wav loop=1 fadeout=200 category=sfx
  param Intensity 0 10
  param Wet -1 1
  event Silent id=3 length=100 mode=2d
end
)";

// One entry per callback. m_pUserData is the pointer given to setCallback, which Fetch sets to the
// event itself, and m_iUpdate is the number of the update in progress. m_pEvent is kept for
// comparison only, since the event may be released by the time a test looks at it.
struct xSCall
{
    void* m_pEvent;
    int m_iType;
    void* m_pUserData;
    int m_iUpdate;
};
// Global because Record is a plain function with no fixture to reach; SetUp clears all three
// globals so that no test sees another's calls.
std::vector<xSCall> g_vCalls;
// What a callback does besides recording: release its event, start another.
bool g_bReleaseInCallback = false;
// Good for one start: Record sets it back to null, so the end of the event it started does not
// start it again.
FMOD::Event* g_pStartInCallback = nullptr;

// Records the call before acting on it, so the entry exists even when the event is released here.
// Both actions run while m_pEvents->update() is still on the stack, which is what tests that
// callbacks may change the set of events.
FMOD_RESULT Record(FMOD_EVENT* event, FMOD_EVENT_CALLBACKTYPE type, void*, void*, void* userdata)
{
    g_vCalls.push_back({event, int(type), userdata, g_iUpdate});
    auto* const pEvent = reinterpret_cast<FMOD::Event*>(event);
    // Unlike the start below, this stays on until a test clears it: every callback that arrives
    // meanwhile releases its event.
    if (g_bReleaseInCallback)
    {
        EXPECT_EQ(pEvent->release(false, true), FMOD_OK);
    }
    if (g_pStartInCallback)
    {
        EXPECT_EQ(g_pStartInCallback->start(), FMOD_OK);
        g_pStartInCallback = nullptr;
    }
    return FMOD_OK;
}

class xCFModEventPlayTest : public xCFModTest
{
protected:
    // The order matters: the tones and the project text must be on disk before load reads them,
    // and the capture path is set before the system exists.
    void SetUp() override
    {
        xCFModTest::SetUp();
        g_vCalls.clear();
        g_bReleaseInCallback = false;
        g_pStartInCallback = nullptr;
        // Half a second is 30 updates at 60 a second; the tests count on that length.
        Tone("shot.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 0.5, 440.0, 0.5});
        Tone("loop.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 0.25, 300.0, 0.5});
        std::ofstream(Path("Play.fev")) << c_szProject;
        xHost::SetFModCapture(Path("capture.wav"));
        ASSERT_EQ(FMOD_EventSystem_Create(&m_pEvents), FMOD_OK);
        ASSERT_EQ(m_pEvents->init(64, FMOD_INIT_3D_RIGHTHANDED, nullptr, FMOD_EVENT_INIT_NORMAL), FMOD_OK);
        // load is given a bare file name, so the media path must be set first for it to be found.
        ASSERT_EQ(m_pEvents->setMediaPath((m_sFolder + "/").c_str()), FMOD_OK);
        ASSERT_EQ(m_pEvents->load("Play.fev", nullptr, &m_pProject), FMOD_OK);
    }
    void TearDown() override
    {
        // Null here means that the test released the system itself, as those reading the capture
        // do; a second release must not follow.
        if (m_pEvents)
            m_pEvents->release();
        xCFModTest::TearDown();
    }
    // A playable instance gets Record as its callback, with its own pointer as user data. An
    // info-only fetch gives the shared description, which is left without one.
    FMOD::Event* Fetch(char const* name, FMOD_EVENT_MODE mode = FMOD_EVENT_DEFAULT)
    {
        FMOD::Event* pEvent = nullptr;
        EXPECT_EQ(m_pProject->getEvent(name, mode, &pEvent), FMOD_OK) << name;
        if (pEvent && !(mode & FMOD_EVENT_INFOONLY))
            pEvent->setCallback(&Record, pEvent);
        return pEvent;
    }
    // The number goes up before the update, so a callback inside the Nth update records N. A
    // failing ASSERT leaves only this helper: the remaining updates are skipped, but the calling
    // test goes on.
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            ++g_iUpdate;
            ASSERT_EQ(m_pEvents->update(), FMOD_OK);
        }
    }
    // Returns a copy of the state at this moment, so ask again after each Update. An event not
    // listed gives an empty record.
    static xHost::xSFModEventInfo Info(FMOD::Event* event)
    {
        for (xHost::xSFModEventInfo const& rInfo : xHost::GetFModEvents())
            if (rInfo.m_pEvent == event)
                return rInfo;
        return {};
    }
    // Goes from the event to its channel by pointer. The null check keeps an event without a
    // channel from matching anything.
    static xHost::xSFModChannelInfo ChannelOf(FMOD::Event* event)
    {
        void* const pChannel = Info(event).m_pChannel;
        for (xHost::xSFModChannelInfo const& rInfo : xHost::GetFModChannels())
            if (pChannel && rInfo.m_pChannel == pChannel)
                return rInfo;
        return {};
    }
    // Takes the full path, such as sfx/steps. "master" can be fetched too, although the project
    // text does not declare it.
    FMOD::EventCategory* Category(char const* name)
    {
        FMOD::EventCategory* pCategory = nullptr;
        EXPECT_EQ(m_pEvents->getCategory(name, &pCategory), FMOD_OK) << name;
        return pCategory;
    }

    FMOD::EventSystem* m_pEvents = nullptr;
    FMOD::EventProject* m_pProject = nullptr;
};
} // namespace

TEST_F(xCFModEventPlayTest, EachPlayableFetchIsAFreshInstanceOfOneDescription)
{
    FMOD::Event* const pDesc = Fetch("G/Loop", FMOD_EVENT_INFOONLY);
    FMOD::Event* pById = nullptr;
    ASSERT_EQ(m_pProject->getEventByProjectID(2, FMOD_EVENT_INFOONLY, &pById), FMOD_OK);
    EXPECT_EQ(pById, pDesc);
    FMOD::Event* const pFirst = Fetch("G/Loop");
    ASSERT_EQ(m_pProject->getEventByProjectID(2, FMOD_EVENT_DEFAULT, &pById), FMOD_OK);
    EXPECT_NE(pFirst, pDesc);
    EXPECT_NE(pById, pFirst);
    // Only an instance can be started; the info-only pointer is refused.
    EXPECT_EQ(pDesc->start(), FMOD_ERR_INVALID_PARAM) << "a description does not play";

    // Instance-only properties leave the description as it was.
    float fMax = 50.0f;
    // The last argument limits the change to this instance: the description still reads 30, the
    // max in the project text, while the instance reads 50.
    ASSERT_EQ(pFirst->setPropertyByIndex(FMOD_EVENTPROPERTY_3D_MAXDISTANCE, &fMax, true), FMOD_OK);
    float fRead = 0.0f;
    pDesc->getPropertyByIndex(FMOD_EVENTPROPERTY_3D_MAXDISTANCE, &fRead, false);
    EXPECT_EQ(fRead, 30.0f);
    pFirst->getPropertyByIndex(FMOD_EVENTPROPERTY_3D_MAXDISTANCE, &fRead, true);
    EXPECT_EQ(fRead, 50.0f);

    // Parameters: names, ranges, clamped values, listed by the inspection.
    int iCount = 0;
    // The two param lines follow Loop in the project text and so belong to it.
    ASSERT_EQ(pFirst->getNumParameters(&iCount), FMOD_OK);
    EXPECT_EQ(iCount, 2);
    FMOD::EventParameter* pParameter = nullptr;
    ASSERT_EQ(pFirst->getParameter("Intensity", &pParameter), FMOD_OK);
    float fMin = -1.0f;
    pParameter->getRange(&fMin, &fMax);
    EXPECT_EQ(fMin, 0.0f);
    EXPECT_EQ(fMax, 10.0f);
    // Above the range of 0 to 10, yet accepted: the value is clamped, and the inspection below
    // shows 10.
    EXPECT_EQ(pParameter->setValue(12.0f), FMOD_OK);
    FMOD::EventParameter* pSecond = nullptr;
    ASSERT_EQ(pFirst->getParameterByIndex(1, &pSecond), FMOD_OK);
    char* szName = nullptr;
    int iIndex = -1;
    pSecond->getInfo(&iIndex, &szName);
    EXPECT_STREQ(szName, "Wet");
    EXPECT_EQ(iIndex, 1);
    EXPECT_EQ(pFirst->getParameter("None", &pParameter), FMOD_ERR_EVENT_NOTFOUND);
    xHost::xSFModEventInfo const oInfo = Info(pFirst);
    EXPECT_EQ(oInfo.m_sName, "G/Loop");
    ASSERT_EQ(oInfo.m_vParameters.size(), 2u);
    EXPECT_EQ(oInfo.m_vParameters[0].second, 10.0f);
    // States as these tests see them: 0 fetched but not started, 1 playing, 2 fading out, 3 ended.
    EXPECT_EQ(oInfo.m_iState, 0);
}

TEST_F(xCFModEventPlayTest, AnEventPlaysItsSoundAndIsToldItsEndInsideTheUpdate)
{
    FMOD::Event* const pShot = Fetch("G/Shot");
    // Deliberately another pointer than the one Fetch gave to setCallback, so the check below can
    // tell which of the two the callback receives.
    pShot->setUserData(&g_vCalls);
    ASSERT_EQ(pShot->start(), FMOD_OK);
    EXPECT_TRUE(g_vCalls.empty()) << "nothing is called outside the update";
    Update(29);
    EXPECT_TRUE(g_vCalls.empty()) << "0.48 s of a 0.5 s sound";
    EXPECT_EQ(Info(pShot).m_iState, 1);
    // The callback releases its event and starts another one.
    g_bReleaseInCallback = true;
    // Fetched ahead of the 30th update so that the callback has only to start it.
    FMOD::Event* const pNext = Fetch("G/Shot");
    g_pStartInCallback = pNext;
    Update(1);
    ASSERT_EQ(g_vCalls.size(), 1u);
    EXPECT_EQ(g_vCalls[0].m_pEvent, pShot);
    EXPECT_EQ(g_vCalls[0].m_iType, FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED);
    EXPECT_EQ(g_vCalls[0].m_pUserData, pShot) << "the callback's own user data";
    EXPECT_EQ(g_vCalls[0].m_iUpdate, 30);
    void* pUser = nullptr;
    // The pointer is now a dead handle: a call on it answers with an error.
    EXPECT_EQ(pShot->getUserData(&pUser), FMOD_ERR_INVALID_HANDLE) << "released";
    EXPECT_EQ(Info(pNext).m_iState, 1);
    g_bReleaseInCallback = false;
    // 40 updates outlast the second shot's 30. With the first 30 that makes 70 updates, about
    // 56000 frames, enough for the 48000 checked below.
    Update(40);
    ASSERT_EQ(g_vCalls.size(), 2u);
    // The system is released before the capture is read back; the null tells TearDown that this is
    // done.
    m_pEvents->release();
    m_pEvents = nullptr;
    std::vector<float> const vCapture = ReadCapture(Path("capture.wav"));
    ASSERT_GE(vCapture.size(), size_t(2 * 48000));
    EXPECT_GT(Rms(vCapture, 0, 0, 24000), 0.2) << "the first shot";
    EXPECT_GT(Rms(vCapture, 0, 24000, 48000), 0.2) << "the shot its end started";
}

TEST_F(xCFModEventPlayTest, StopsEndAtOnceOrAfterTheFadeOut)
{
    FMOD::Event* const pNow = Fetch("G/Loop");
    FMOD::Event* const pFading = Fetch("G/Loop");
    FMOD::Event* const pSilent = Fetch("G/Silent");
    pNow->start();
    pFading->start();
    pSilent->start();
    Update(3);
    ASSERT_EQ(pNow->stop(true), FMOD_OK);
    ASSERT_EQ(pFading->stop(false), FMOD_OK);
    Update(1);
    ASSERT_EQ(g_vCalls.size(), 1u) << "the immediate stop at the next update";
    EXPECT_EQ(g_vCalls[0].m_pEvent, pNow);
    EXPECT_EQ(Info(pFading).m_iState, 2);
    // The comma runs six more updates before the volume is read. That is 7 of the fade's 12
    // updates (200 ms), so a steady fade would stand near 0.42.
    float const fHalfway = (Update(6), ChannelOf(pFading).m_fVolume);
    EXPECT_GT(fHalfway, 0.2f);
    EXPECT_LT(fHalfway, 0.8f) << "the fade lowers the volume";
    // The silent event has no sound and ends by its length of 100 ms, at update 6; the fade
    // started after update 3 and ends near update 15, hence the order of the calls.
    Update(8);
    ASSERT_EQ(g_vCalls.size(), 3u) << "the fade-out of 0.2 s, and the silent event's 0.1 s";
    EXPECT_EQ(g_vCalls[1].m_pEvent, pSilent);
    EXPECT_EQ(g_vCalls[2].m_pEvent, pFading);
    EXPECT_EQ(g_vCalls[2].m_iType, FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED);
    EXPECT_EQ(Info(pFading).m_iState, 3);
    Update(10);
    EXPECT_EQ(g_vCalls.size(), 3u);
}

// Shot has maxplaybacks=2, so the third start takes the place of the first. The theft is reported
// at the next update, like an end.
TEST_F(xCFModEventPlayTest, StartingPastTheMaximumPlaybacksStealsTheOldest)
{
    FMOD::Event* apShots[3] = {Fetch("G/Shot"), Fetch("G/Shot"), Fetch("G/Shot")};
    for (FMOD::Event* pShot : apShots)
        pShot->start();
    Update(1);
    ASSERT_EQ(g_vCalls.size(), 1u);
    EXPECT_EQ(g_vCalls[0].m_pEvent, apShots[0]);
    EXPECT_EQ(g_vCalls[0].m_iType, FMOD_EVENT_CALLBACKTYPE_STOLEN);
    Update(40);
    // The stolen one is not told again; the two others end.
    ASSERT_EQ(g_vCalls.size(), 3u);
    EXPECT_EQ(g_vCalls[1].m_iType, FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED);
    EXPECT_EQ(g_vCalls[2].m_iType, FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED);
    EXPECT_NE(g_vCalls[1].m_pEvent, apShots[0]);
    EXPECT_NE(g_vCalls[2].m_pEvent, apShots[0]);
}

TEST_F(xCFModEventPlayTest, CategoriesScaleHoldSilenceAndStopTheirEvents)
{
    FMOD::Event* const pLoop = Fetch("G/Loop");
    FMOD::Event* const pShot = Fetch("G/Shot");
    pLoop->setVolume(0.5f);
    pLoop->start();
    pShot->start();
    Category("sfx")->setVolume(0.5f);
    Category("master")->setVolume(0.8f);
    Update(1);
    // 0.5 for the instance, 0.5 for sfx and 0.8 for master give 0.2. The shot has no volume of its
    // own set and sits in sfx/steps, so it takes its parent's: 0.5 times 0.8 is 0.4.
    EXPECT_FLOAT_EQ(ChannelOf(pLoop).m_fVolume, 0.2f) << "instance, sfx and master";
    EXPECT_FLOAT_EQ(ChannelOf(pShot).m_fVolume, 0.4f);
    // A pitch of one tone is two semitones.
    pLoop->setPitch(2.0f, FMOD_EVENT_PITCHUNITS_SEMITONES);
    Update(1);
    // Two semitones are 2/12 of an octave: 48000 times 2^(1/6), about 53878 Hz.
    EXPECT_NEAR(ChannelOf(pLoop).m_fFrequency, 48000.0 * std::exp2(1.0 / 6.0), 0.5);

    Category("sfx/steps")->setPaused(true);
    // Together with the two updates before, longer than the shot's 30: unpaused, it would have
    // ended here.
    Update(30);
    EXPECT_TRUE(ChannelOf(pShot).m_bPaused);
    EXPECT_FALSE(ChannelOf(pLoop).m_bPaused);
    EXPECT_TRUE(g_vCalls.empty()) << "a held event does not end";
    Category("sfx")->setMute(true);
    Update(1);
    EXPECT_EQ(ChannelOf(pLoop).m_fVolume, 0.0f);
    // Reaches the subcategory as well, and ends the shot although it is still paused.
    Category("sfx")->stopAllEvents();
    Update(1);
    ASSERT_EQ(g_vCalls.size(), 2u);
    EXPECT_EQ(g_vCalls[0].m_iType, FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED);
    EXPECT_EQ(g_vCalls[1].m_iType, FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED);
    EXPECT_EQ(Info(pLoop).m_iState, 3);
    EXPECT_EQ(Info(pShot).m_iState, 3);
}

TEST_F(xCFModEventPlayTest, ACallbackClearedBeforeTheUpdateIsNotCalled)
{
    FMOD::Event* const pShot = Fetch("G/Silent");
    pShot->start();
    // Cleared after the start but before any update; the event still runs to its end, state 3,
    // without a call.
    pShot->setCallback(nullptr, nullptr);
    Update(10);
    EXPECT_TRUE(g_vCalls.empty());
    EXPECT_EQ(Info(pShot).m_iState, 3);
    // A project released with live instances takes them along.
    FMOD::Event* const pLoop = Fetch("G/Loop");
    pLoop->start();
    Update(1);
    // The loop still has Record as its callback, yet its removal with the project is not reported,
    // not even at the next update.
    ASSERT_EQ(m_pProject->release(), FMOD_OK);
    EXPECT_TRUE(xHost::GetFModEvents().empty());
    EXPECT_EQ(pLoop->start(), FMOD_ERR_INVALID_HANDLE);
    Update(1);
    EXPECT_TRUE(g_vCalls.empty());
}

// On the real clock the system's thread mixes whether or not updates come,
// as a device's does: a loop started on the stepped clock plays on with no
// update, a pause of the master category is silent at once for as long as it
// lasts, and the loop comes back after it.
TEST_F(xCFModEventPlayTest, WithoutUpdatesTheRealClockPlaysOnAndAPauseIsHeardAsSilence)
{
    FMOD::Event* const pLoop = Fetch("G/Loop");
    ASSERT_EQ(pLoop->start(), FMOD_OK);
    Update(2);
    FMOD::EventCategory* const pMaster = Category("master");
    ASSERT_NE(pMaster, nullptr);
    // A step of zero hands over from the stepped clock to the real one; from here on the test only
    // sleeps and calls no update.
    xHost::SetFModClockStep(0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto const oPaused = std::chrono::steady_clock::now();
    ASSERT_EQ(pMaster->setPaused(true), FMOD_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(pMaster->setPaused(false), FMOD_OK);
    // Measured rather than taken as 300 ms, since a sleep may overrun.
    double const dPause = std::chrono::duration<double>(std::chrono::steady_clock::now() - oPaused).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    m_pEvents->release();
    m_pEvents = nullptr;
    std::vector<float> const vCapture = ReadCapture(Path("capture.wav"));
    size_t const uFrames = vCapture.size() / 2;
    // The stepped frames plus 0.6 s, a little under the 0.7 s slept in all.
    ASSERT_GE(uFrames, size_t(2 * c_iStepFrames + 48000 * 6 / 10)) << "the thread mixed on its own";
    EXPECT_GT(Rms(vCapture, 0, 0, 2 * c_iStepFrames), 0.1) << "the stepped updates";
    // The longest silence after the stepped part is the pause.
    size_t uRun = 0, uLongest = 0, uLongestEnd = 0;
    for (size_t i = 2 * c_iStepFrames; i < uFrames; ++i)
    {
        // Left channel only. A tone crosses zero for a sample or so at a time, which resets the
        // run quickly, so only real silence grows long.
        uRun = std::fabs(vCapture[2 * i]) < 1e-7f ? uRun + 1 : 0;
        if (uRun > uLongest)
        {
            uLongest = uRun;
            uLongestEnd = i + 1;
        }
    }
    // As long as the pause, within a block or two of the thread's.
    EXPECT_NEAR(double(uLongest) / 48000.0, dPause, 0.05) << "the pause's " << dPause << " s";
    size_t const uPauseStart = uLongestEnd - uLongest;
    // Keeps the 0.1 s window before the pause clear of the stepped part, and its start from
    // wrapping below zero.
    ASSERT_GE(uPauseStart, size_t(2 * c_iStepFrames + 4800));
    EXPECT_GT(Rms(vCapture, 0, uPauseStart - 4800, uPauseStart), 0.1) << "the loop played on before the pause";
    ASSERT_LE(uLongestEnd + 2400, uFrames);
    EXPECT_GT(Rms(vCapture, 0, uLongestEnd, uLongestEnd + 2400), 0.1) << "and after it";
}
