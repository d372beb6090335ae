// What the mixer plays, measured in the capture: levels, pause, volumes,
// pitch, loops and 3-D attenuation and pan.
#include "Host/FMod/xFModTestSupport.h"

#include <sndfile.h>

#include <cmath>

namespace xFModTest
{
namespace
{
// A sine's RMS is its peak over the root of two, so a tone peaking at 0.5 gives 0.3536. The level
// checks are written as fractions of this figure, and a centred voice is expected to reach it in
// each ear.
constexpr double c_dSineRms = 0.5 / 1.4142135623730951;
constexpr int c_iMonoWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class xCFModPlaybackTest : public xCFModTest
{
};

// The sound lasts exactly as long as sixty updates of a sixtieth of a second, so its end callback
// must carry update 60, neither 59 nor 61.
TEST_F(xCFModPlaybackTest, OneSecondSinePlaysAtFullLevelThenEndsOnceInTheUpdateThatPassesItsEnd)
{
    MakeSystem();
    // Only the format is given here. The tone's other settings stay at their defaults, which the
    // checks below pin as one second at 44100 Hz.
    std::string const sPath = Tone("sine.wav", {c_iMonoWav16});
    FMOD::Sound* pSound = Load(sPath);
    // The whole sound is read at creation: one open, one close.
    EXPECT_EQ(GetFileCounts().m_iOpens, 1);
    EXPECT_EQ(GetFileCounts().m_iCloses, 1);
    unsigned uLength = 0;
    ASSERT_EQ(pSound->getLength(&uLength, FMOD_TIMEUNIT_MS), FMOD_OK);
    EXPECT_EQ(uLength, 1000u);
    float fFrequency = 0.0f;
    ASSERT_EQ(pSound->getDefaults(&fFrequency, nullptr, nullptr, nullptr), FMOD_OK);
    EXPECT_EQ(fFrequency, 44100.0f);

    FMOD::SoundGroup* pGroup = nullptr;
    ASSERT_EQ(m_pSystem->createSoundGroup("sound", &pGroup), FMOD_OK);
    // A group volume of 1 must leave the level untouched, so the RMS check below still expects the
    // full tone.
    ASSERT_EQ(pGroup->setVolume(1.0f), FMOD_OK);
    ASSERT_EQ(pSound->setSoundGroup(pGroup), FMOD_OK);
    // Started paused, so that the callback, user data and volume are in place before the first
    // frame is mixed.
    FMOD::Channel* pChannel = Play(pSound, true);
    // The callback record is compared by address, not by value. The variable has to outlive the
    // updates that may report the end.
    int iUserData = 7;
    pChannel->setCallback(RecordEnd);
    pChannel->setUserData(&iUserData);
    pChannel->setVolume(1.0f);
    pChannel->setPaused(false);

    // 59 updates cover 983 ms of the 1000, so the end may not have been reported yet. The next
    // single update reaches it.
    Run(59);
    EXPECT_TRUE(GetEnds().empty()) << "ended early";
    Run(1);
    ASSERT_EQ(GetEnds().size(), 1u);
    EXPECT_EQ(GetEnds()[0].m_iUpdate, 60);
    EXPECT_EQ(GetEnds()[0].m_pChannel, static_cast<void*>(pChannel));
    EXPECT_EQ(GetEnds()[0].m_pUserData, &iUserData);
    // Half a second more catches an end reported twice, and gives the capture a silent tail to
    // measure.
    Run(30);
    EXPECT_EQ(GetEnds().size(), 1u);

    std::vector<float> const vCapture = FinishCapture();
    // The capture is interleaved stereo: 90 updates of 800 frames with two floats each make 144000
    // values.
    ASSERT_EQ(vCapture.size(), size_t(90 * c_iStepFrames * 2));
    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(Rms(vCapture, c, 0, c_iMixRate), c_dSineRms, c_dSineRms * 0.02) << "channel " << c;
    // Ranges are in frames, hence the size halved. One step after the nominal end is left out, so
    // the silence is checked from frame 48800 to 72000.
    EXPECT_EQ(Peak(vCapture, c_iMixRate + c_iStepFrames, vCapture.size() / 2), 0.0);
}

TEST_F(xCFModPlaybackTest, StartedPausedIsSilentUntilUnpaused)
{
    MakeSystem();
    FMOD::Channel* pChannel = Play(Load(Tone("sine.wav", {c_iMonoWav16})), true);
    // What is set while paused takes effect at the start.
    pChannel->setVolume(0.5f);
    // Paused updates still write to the capture: these ten give 8000 silent frames, which fixes
    // where the sound must begin.
    Run(10);
    pChannel->setPaused(false);
    Run(30);
    std::vector<float> const vCapture = FinishCapture();
    EXPECT_EQ(Peak(vCapture, 0, 10 * c_iStepFrames), 0.0);
    // The window opens at the very step of the unpausing and covers half of the one-second tone,
    // so a late start would lower the RMS.
    EXPECT_NEAR(Rms(vCapture, 0, 10 * c_iStepFrames, 40 * c_iStepFrames), 0.5 * c_dSineRms, 0.01 * c_dSineRms);
}

// The expected value is the product of the two volumes as a fraction of the full tone: 0.5 on the
// channel and 0.8 on the group give 0.4.
struct xSVolumeCase
{
    float m_fChannel;
    float m_fGroup;
    double m_dExpected;
};

TEST_F(xCFModPlaybackTest, ChannelAndGroupVolumesMultiply)
{
    for (xSVolumeCase const& oCase : {xSVolumeCase{1.0f, 1.0f, 1.0}, xSVolumeCase{0.5f, 1.0f, 0.5},
                                      xSVolumeCase{0.5f, 0.8f, 0.4}, xSVolumeCase{1.0f, 0.0f, 0.0}})
    {
        SCOPED_TRACE(testing::Message() << oCase.m_fChannel << " x " << oCase.m_fGroup);
        // Each case makes its system and finishes its capture within the loop, so frame 0 of the
        // measurement is the start of that case's own sound.
        MakeSystem();
        FMOD::Sound* pSound = Load(Tone("sine.wav", {c_iMonoWav16}));
        FMOD::SoundGroup* pGroup = nullptr;
        ASSERT_EQ(m_pSystem->createSoundGroup(nullptr, &pGroup), FMOD_OK);
        pGroup->setVolume(oCase.m_fGroup);
        pSound->setSoundGroup(pGroup);
        // No update comes between the start and the volume, so the level holds from the first
        // frame measured.
        Play(pSound)->setVolume(oCase.m_fChannel);
        Run(30);
        std::vector<float> const vCapture = FinishCapture();
        // The tolerance is a share of the full level rather than of the expected one, which keeps
        // it above zero in the case whose group volume is 0.
        EXPECT_NEAR(Rms(vCapture, 1, 0, 30 * c_iStepFrames), oCase.m_dExpected * c_dSineRms, 0.01 * c_dSineRms);
    }
}

TEST_F(xCFModPlaybackTest, DoubleFrequencyEndsInHalfTheTimeWithTwiceTheZeroCrossings)
{
    MakeSystem();
    FMOD::Sound* pSound = Load(Tone("sine.wav", {c_iMonoWav16}));
    FMOD::Channel* pChannel = Play(pSound, true);
    pChannel->setCallback(RecordEnd);
    // The frequency is a playback rate in hertz, not a factor: 88200 over the file's 44100 doubles
    // the pitch and halves the duration.
    ASSERT_EQ(pChannel->setFrequency(88200.0f), FMOD_OK);
    pChannel->setPaused(false);
    Run(60);
    ASSERT_EQ(GetEnds().size(), 1u);
    // Half a second is 30 updates. One either way is allowed for where the resampler's last step
    // falls.
    EXPECT_NEAR(GetEnds()[0].m_iUpdate, 30, 1);
    std::vector<float> const vCapture = FinishCapture();
    // 880 Hz for half a second: 440 rising crossings, give or take the edges.
    EXPECT_NEAR(CountRisingZeroCrossings(vCapture, 0, 0, c_iMixRate / 2), 440, 2);
    EXPECT_EQ(Peak(vCapture, c_iMixRate / 2 + c_iStepFrames, c_iMixRate), 0.0);
}

TEST_F(xCFModPlaybackTest, LoopCountsGiveTheirPassesThenOneEnd)
{
    MakeSystem();
    std::string const sPath = Tone("short.wav", {c_iMonoWav16, 44100, 1, 0.5});
    // Both ways of loading share one system and one file, so the loop has to undo what a pass
    // leaves behind: the recorded ends, the update counter and the sound.
    for (bool bStream : {false, true})
    {
        SCOPED_TRACE(bStream ? "stream" : "sound");
        GetEnds().clear();
        g_iUpdate = 0;
        FMOD::Sound* pSound = Load(sPath, FMOD_2D | FMOD_LOOP_NORMAL, bStream);
        FMOD::Channel* pEndless = Play(pSound, true);
        pEndless->setCallback(RecordEnd);
        pEndless->setPaused(false);
        // Three seconds are six passes of the half-second file. No loop count has been set, so
        // none of these passes may report an end.
        Run(180);
        bool bPlaying = false;
        EXPECT_EQ(pEndless->isPlaying(&bPlaying), FMOD_OK) << "endless loop stopped";
        EXPECT_TRUE(GetEnds().empty());
        // The callback is removed before the stop, so stopping cannot add an end to the list that
        // the counted loop below expects to hold just one.
        pEndless->setCallback(nullptr);
        pEndless->stop();

        // A stream plays on one channel at a time, so it is started anew.
        FMOD::Channel* pThrice = Play(pSound, true);
        pThrice->setCallback(RecordEnd);
        // The count is of repeats after the first pass: 2 gives three passes, 1.5 seconds in all,
        // which is 90 updates.
        pThrice->setLoopCount(2);
        pThrice->setPaused(false);
        // Reset just before running, so the number recorded with the end counts from this start
        // and not from the endless loop's.
        g_iUpdate = 0;
        // Thirty updates past the expected end would show a fourth pass or a second end.
        Run(120);
        ASSERT_EQ(GetEnds().size(), 1u);
        // Three passes of half a second.
        EXPECT_NEAR(GetEnds()[0].m_iUpdate, 90, 1);
        pSound->release();
    }
}

// Positions are relative to a listener at the origin who faces along negative z with y up, so
// positive x lies to the right. The gains are fractions of the full tone.
struct xS3dCase
{
    char const* m_szName;
    FMOD_MODE m_uRolloff;
    FMOD_VECTOR m_v3Position;
    float m_fMin;
    float m_fMax;
    double m_dLeft;  // expected gains in each ear
    double m_dRight;
};

TEST_F(xCFModPlaybackTest, ThreeDimensionalGainFollowsRolloffAndPansAlongTheListenersRight)
{
    // Linear rolloff gives (max - distance) / (max - min), so 10 units with limits 1 and 20 give
    // 10/19. Inverse rolloff gives min / distance, so 2 units give 1/2. Nearer than the minimum
    // the gain stays 1, and a source straight ahead gives each ear the whole gain.
    xS3dCase const aCases[] = {
        // Hard right: the left ear hears nothing, the right the distance gain.
        {"linear at 10", FMOD_3D_LINEARROLLOFF, {10, 0, 0}, 1, 20, 0.0, (20.0 - 10.0) / 19.0},
        {"linear beyond max", FMOD_3D_LINEARROLLOFF, {25, 0, 0}, 1, 20, 0.0, 0.0},
        {"linear in front", FMOD_3D_LINEARROLLOFF, {0, 0, -10}, 1, 20, 10.0 / 19.0, 10.0 / 19.0},
        {"inverse at 2", FMOD_3D_INVERSEROLLOFF, {0, 0, -2}, 1, 20, 0.5, 0.5},
        {"inverse hard left", FMOD_3D_INVERSEROLLOFF, {-2, 0, 0}, 1, 20, 0.5, 0.0},
        {"inside min", FMOD_3D_LINEARROLLOFF, {0, 0, -0.5f}, 1, 20, 1.0, 1.0},
    };
    for (xS3dCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        MakeSystem();
        FMOD_VECTOR const v3Zero{0, 0, 0}, v3Forward{0, 0, -1}, v3Up{0, 1, 0};
        ASSERT_EQ(m_pSystem->set3DListenerAttributes(0, &v3Zero, &v3Zero, &v3Forward, &v3Up), FMOD_OK);
        FMOD::Sound* pSound = Load(Tone("sine.wav", {c_iMonoWav16}), FMOD_3D | FMOD_LOOP_OFF);
        ASSERT_EQ(pSound->setMode(oCase.m_uRolloff), FMOD_OK);
        FMOD::Channel* pChannel = Play(pSound, true);
        pChannel->set3DAttributes(&oCase.m_v3Position, &v3Zero);
        pChannel->set3DMinMaxDistance(oCase.m_fMin, oCase.m_fMax);
        // Full pan level makes position alone decide the balance, and a spread of 0 keeps the
        // source a point. With a wider spread the far ear would not be silent in the hard left and
        // right cases.
        pChannel->set3DPanLevel(1.0f);
        pChannel->set3DSpread(0.0f);
        pChannel->setPaused(false);
        Run(30);
        std::vector<float> const vCapture = FinishCapture();
        // Again a share of the full level, about 0.007, so that the expected zeros have a band
        // too.
        EXPECT_NEAR(Rms(vCapture, 0, 0, 30 * c_iStepFrames), oCase.m_dLeft * c_dSineRms, 0.02 * c_dSineRms);
        EXPECT_NEAR(Rms(vCapture, 1, 0, 30 * c_iStepFrames), oCase.m_dRight * c_dSineRms, 0.02 * c_dSineRms);
    }
}

// The listener's attributes are deliberately not set here. With y up, facing negative z puts
// positive x on the right; facing positive z would put it on the left and swap the two checks at
// the end.
TEST_F(xCFModPlaybackTest, AListenerNeverPlacedLooksIntoTheScreenOfTheRightHandedFrame)
{
    MakeSystem();
    FMOD::Sound* pSound = Load(Tone("sine.wav", {c_iMonoWav16}), FMOD_3D | FMOD_3D_LINEARROLLOFF);
    FMOD::Channel* pChannel = Play(pSound, true);
    FMOD_VECTOR const v3Right{5, 0, 0};
    pChannel->set3DAttributes(&v3Right, nullptr);
    pChannel->set3DMinMaxDistance(1.0f, 20.0f);
    pChannel->setPaused(false);
    Run(10);
    std::vector<float> const vCapture = FinishCapture();
    EXPECT_EQ(Rms(vCapture, 0, 0, 10 * c_iStepFrames), 0.0);
    // At 5 units the linear gain is (20 - 5) / (20 - 1), or 15/19, and all of it goes to the right
    // ear.
    EXPECT_NEAR(Rms(vCapture, 1, 0, 10 * c_iStepFrames), 15.0 / 19.0 * c_dSineRms, 0.02 * c_dSineRms);
}

TEST_F(xCFModPlaybackTest, WavOggAndMp3SoundsAndStreamsPlayAtTheirLevel)
{
    struct xSCase
    {
        char const* m_szName;
        int m_iFormat;
        int m_iChannels;
        bool m_bStream;
        unsigned m_uLengthSlackMs = 1; // MP3 frames pad the stream
    };
    // The constant for 16-bit WAV names a format and sets no channel count. That comes from the
    // next field, so it serves the stereo file as well.
    xSCase const aCases[] = {
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, false},
        {"stereo.wav", c_iMonoWav16, 2, false},
        {"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, false},
        {"stream.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, true},
        {"stream.wav", c_iMonoWav16, 1, true},
        {"mono.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, false, 60},
        {"stream.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, true, 60},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        // The list of ends outlives a case, so without this the count of one below would fail from
        // the second case on.
        GetEnds().clear();
        MakeSystem();
        FMOD::Sound* pSound = Load(Tone(oCase.m_szName, {oCase.m_iFormat, 48000, oCase.m_iChannels}),
                                   FMOD_2D | FMOD_LOOP_OFF, oCase.m_bStream);
        ASSERT_NE(pSound, nullptr);
        unsigned uLength = 0;
        pSound->getLength(&uLength, FMOD_TIMEUNIT_MS);
        EXPECT_NEAR(uLength, 1000u, oCase.m_uLengthSlackMs);
        Play(pSound)->setCallback(RecordEnd);
        // Sixty updates play the second itself. The 60 ms an MP3 may add take under four more, so
        // each case has ended by the seventieth.
        Run(70);
        EXPECT_EQ(GetEnds().size(), 1u);
        std::vector<float> const vCapture = FinishCapture();
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(Rms(vCapture, c, 0, c_iMixRate), c_dSineRms, 0.03 * c_dSineRms);
    }
}

TEST_F(xCFModPlaybackTest, RawPcmFromMemoryPlaysAndAWrongLengthIsRefused)
{
    MakeSystem();
    std::vector<int16_t> vPcm(48000);
    // A peak of 16384 out of 32768 is 0.5, so the level check at the end can use the same RMS as
    // the tones from files.
    for (size_t i = 0; i < vPcm.size(); ++i)
        vPcm[i] = static_cast<int16_t>(16384.0 * std::sin(2.0 * M_PI * 440.0 * double(i) / 48000.0));
    FMOD_CREATESOUNDEXINFO oInfo{};
    oInfo.cbsize = sizeof(oInfo);
    // The length is in bytes: 48000 samples of two bytes are 96000, and at 48000 Hz one second.
    oInfo.length = static_cast<unsigned>(vPcm.size() * 2);
    oInfo.numchannels = 1;
    oInfo.defaultfrequency = 48000;
    oInfo.format = FMOD_SOUND_FORMAT_PCM16;
    FMOD_MODE const uMode = FMOD_OPENRAW | FMOD_OPENMEMORY | FMOD_HARDWARE | FMOD_2D;
    // Pins the combined value of the four flags, so a header that numbers them differently is
    // noticed here.
    ASSERT_EQ(uMode, 0x1828u);
    // This size goes into cbsize above. A change in the struct's fields or in the width of its
    // pointers shows up here.
    ASSERT_EQ(sizeof(oInfo), 136u);
    FMOD::Sound* pSound = nullptr;
    ASSERT_EQ(m_pSystem->createSound(reinterpret_cast<char const*>(vPcm.data()), uMode, &oInfo, &pSound), FMOD_OK);
    unsigned uLength = 0;
    pSound->getLength(&uLength, FMOD_TIMEUNIT_MS);
    EXPECT_EQ(uLength, 1000u);

    // Half a frame too many, and a stereo claim on an odd number of samples.
    FMOD::Sound* pBad = nullptr;
    // 95999 bytes do not divide into frames of two bytes.
    oInfo.length = static_cast<unsigned>(vPcm.size() * 2 - 1);
    EXPECT_EQ(m_pSystem->createSound(reinterpret_cast<char const*>(vPcm.data()), uMode, &oInfo, &pBad),
              FMOD_ERR_FORMAT);
    // Six bytes are three 16-bit samples, but a stereo frame takes four bytes, which leaves one
    // and a half frames.
    oInfo.length = 6;
    oInfo.numchannels = 2;
    EXPECT_EQ(m_pSystem->createSound(reinterpret_cast<char const*>(vPcm.data()), uMode, &oInfo, &pBad),
              FMOD_ERR_FORMAT);
    EXPECT_EQ(pBad, nullptr);

    // The sound created before the two refusals must still play at its full level.
    Play(pSound);
    Run(30);
    std::vector<float> const vCapture = FinishCapture();
    EXPECT_NEAR(Rms(vCapture, 0, 0, 30 * c_iStepFrames), c_dSineRms, 0.01 * c_dSineRms);
}

// 16-bit sources are kept as they are and scaled as the mixer reads them:
// what plays must match, bit for bit, the same samples given as floats.
struct xSPcm16Case
{
    char const* m_szName;
    int m_iChannels;
    int m_iRate;
    FMOD_MODE m_uMode;
    float m_fPitch; // times the source rate
};

// Each case is mixed three times with the same settings, and the captures are compared for
// equality with no tolerance. The float version is the reference for the other two.
TEST_F(xCFModPlaybackTest, SixteenBitSoundsMixExactlyAsTheirFloatSamples)
{
    xSPcm16Case const aCases[] = {
        {"mono, a step that is no power of two", 1, 44100, FMOD_2D | FMOD_LOOP_OFF, 1.0f},
        {"stereo kept apart, looping across its end", 2, 48000, FMOD_2D | FMOD_LOOP_NORMAL, 1.37f},
        {"three channels averaged in 3-D", 3, 22050, FMOD_3D | FMOD_LOOP_NORMAL | FMOD_3D_LINEARROLLOFF, 0.71f},
        // Eight channels at the highest pitch read far ahead in every step.
        {"eight channels at sixteen times their rate", 8, 48000, FMOD_2D | FMOD_LOOP_NORMAL, 16.0f},
    };
    for (xSPcm16Case const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        // A noise over the whole range, both extremes included.
        std::vector<int16_t> vPcm(static_cast<size_t>(c.m_iRate / 5 * c.m_iChannels));
        // A fixed seed gives the same noise on each run, so a mismatch can be reproduced.
        uint32_t uSeed = 12345;
        for (int16_t& iSample : vPcm)
        {
            // Unsigned arithmetic wraps by definition here. The sample is taken from the upper 16
            // bits because the low bits of such a generator repeat after short periods.
            uSeed = uSeed * 1664525u + 1013904223u;
            iSample = static_cast<int16_t>(uSeed >> 16);
        }
        // Set by hand because the noise does not guarantee them: -32768 must become exactly -1,
        // and 32767 just under 1.
        vPcm[0] = -32768;
        vPcm[1] = 32767;
        std::vector<float> vFloat(vPcm.size());
        // Dividing by a power of two loses nothing: a 16-bit value fits a float's mantissa. This
        // is what allows an exact comparison later.
        for (size_t i = 0; i < vPcm.size(); ++i)
            vFloat[i] = static_cast<float>(vPcm[i]) / 32768.0f;
        std::string const sWav = Path("pcm16.wav");
        SF_INFO oInfo{};
        oInfo.samplerate = c.m_iRate;
        oInfo.channels = c.m_iChannels;
        oInfo.format = c_iMonoWav16;
        SNDFILE* pFile = sf_open(sWav.c_str(), SFM_WRITE, &oInfo);
        ASSERT_NE(pFile, nullptr);
        sf_count_t const iFrames = static_cast<sf_count_t>(vPcm.size()) / c.m_iChannels;
        ASSERT_EQ(sf_writef_short(pFile, vPcm.data(), iFrames), iFrames);
        // Closing finishes the file, so it must come before the sound is loaded from it.
        sf_close(pFile);

        // The file, raw 16-bit memory, and raw float memory of the same samples.
        auto const Mix = [&](int source) {
            MakeSystem();
            FMOD::Sound* pSound = nullptr;
            FMOD_CREATESOUNDEXINFO oRaw{};
            oRaw.cbsize = sizeof(oRaw);
            oRaw.numchannels = c.m_iChannels;
            oRaw.defaultfrequency = c.m_iRate;
            oRaw.format = source == 1 ? FMOD_SOUND_FORMAT_PCM16 : FMOD_SOUND_FORMAT_PCMFLOAT;
            oRaw.length = static_cast<unsigned>(source == 1 ? vPcm.size() * 2 : vFloat.size() * 4);
            char const* pData = source == 1 ? reinterpret_cast<char const*>(vPcm.data())
                                            : reinterpret_cast<char const*>(vFloat.data());
            if (source == 0)
                pSound = Load(sWav, c.m_uMode);
            else
                EXPECT_EQ(m_pSystem->createSound(pData, FMOD_OPENRAW | FMOD_OPENMEMORY | c.m_uMode, &oRaw, &pSound),
                          FMOD_OK);
            FMOD::Channel* pChannel = Play(pSound, true);
            // A step of 1.37 source frames falls between samples, so interpolation takes part. At
            // sixteen times the rate one update reads 12800 frames of a sound that has 9600, so it
            // wraps within the update.
            pChannel->setFrequency(static_cast<float>(c.m_iRate) * c.m_fPitch);
            // Given to each case alike, though it bears on the 3-D one alone.
            FMOD_VECTOR const v3Position{3.0f, 0.5f, -2.0f};
            pChannel->set3DAttributes(&v3Position, nullptr);
            pChannel->setVolume(0.8f);
            pChannel->setPaused(false);
            // 16000 output frames are a third of a second. Even at 0.71 of its rate the 0.2-second
            // sound lasts 0.28 seconds, so each looping case crosses its seam.
            Run(20);
            return FinishCapture();
        };
        std::vector<float> const vFromFloat = Mix(2);
        // Two silent captures would also be equal, so the reference must first be shown to hold
        // sound.
        ASSERT_GT(Peak(vFromFloat, 0, 4 * c_iStepFrames), 0.1);
        EXPECT_EQ(Mix(0), vFromFloat);
        EXPECT_EQ(Mix(1), vFromFloat);
    }
}

// A file cut inside its samples, its header still claiming them all, holds
// the whole frames that are there and nothing else: looping across its end
// plays, bit for bit, what raw memory of just those frames plays.
TEST_F(xCFModPlaybackTest, AFileCutInsideItsSamplesHoldsJustTheWholeFramesThere)
{
    constexpr int c_iChannels = 2;
    constexpr int c_iRate = 44100;
    constexpr sf_count_t c_iFrames = 9000;
    // Fewer than the 9000 frames written, so the header goes on claiming 5999 frames that the cut
    // file lacks.
    constexpr size_t c_uKept = 3001;
    std::vector<int16_t> vPcm(static_cast<size_t>(c_iFrames * c_iChannels));
    uint32_t uSeed = 777;
    for (int16_t& iSample : vPcm)
    {
        uSeed = uSeed * 1664525u + 1013904223u;
        iSample = static_cast<int16_t>(uSeed >> 16);
    }
    std::vector<float> vFloat(vPcm.size());
    for (size_t i = 0; i < vPcm.size(); ++i)
        vFloat[i] = static_cast<float>(vPcm[i]) / 32768.0f;
    for (bool const bPcm16 : {true, false})
    {
        SCOPED_TRACE(bPcm16 ? "16-bit" : "float");
        std::string const sWav = Path("cut.wav");
        SF_INFO oInfo{};
        oInfo.samplerate = c_iRate;
        oInfo.channels = c_iChannels;
        oInfo.format = SF_FORMAT_WAV | (bPcm16 ? SF_FORMAT_PCM_16 : SF_FORMAT_FLOAT);
        SNDFILE* pFile = sf_open(sWav.c_str(), SFM_WRITE, &oInfo);
        ASSERT_NE(pFile, nullptr);
        sf_count_t const iWritten = bPcm16 ? sf_writef_short(pFile, vPcm.data(), c_iFrames)
                                           : sf_writef_float(pFile, vFloat.data(), c_iFrames);
        ASSERT_EQ(iWritten, c_iFrames);
        sf_close(pFile);
        std::vector<uint8_t> vBytes = ReadBytes(sWav);
        size_t const uFrameBytes = (bPcm16 ? 2 : 4) * c_iChannels;
        // The samples are taken to be the last thing in the file, so whatever precedes them is
        // header. A chunk written after them would shift this offset.
        size_t const uData = vBytes.size() - static_cast<size_t>(c_iFrames) * uFrameBytes;
        // The extra half frame is one channel's sample. In 16-bit stereo the file keeps 3001 x 4 +
        // 2 = 12006 bytes after its header, and the last two must not be played.
        vBytes.resize(uData + c_uKept * uFrameBytes + uFrameBytes / 2);
        ASSERT_TRUE(WriteBytes(sWav, vBytes));

        auto const Mix = [&](bool raw) {
            MakeSystem();
            FMOD::Sound* pSound = nullptr;
            if (raw)
            {
                FMOD_CREATESOUNDEXINFO oRaw{};
                oRaw.cbsize = sizeof(oRaw);
                oRaw.numchannels = c_iChannels;
                oRaw.defaultfrequency = c_iRate;
                oRaw.format = bPcm16 ? FMOD_SOUND_FORMAT_PCM16 : FMOD_SOUND_FORMAT_PCMFLOAT;
                // Exactly the whole frames, without the stray half, so this mix shows what the cut
                // file has to match.
                oRaw.length = static_cast<unsigned>(c_uKept * uFrameBytes);
                EXPECT_EQ(m_pSystem->createSound(reinterpret_cast<char const*>(vBytes.data() + uData),
                                                 FMOD_OPENRAW | FMOD_OPENMEMORY | FMOD_2D | FMOD_LOOP_NORMAL, &oRaw,
                                                 &pSound),
                          FMOD_OK);
            }
            else
                pSound = Load(sWav, FMOD_2D | FMOD_LOOP_NORMAL);
            unsigned uLength = 0;
            // Asked in frames, since milliseconds could round away a single frame too many.
            EXPECT_EQ(pSound->getLength(&uLength, FMOD_TIMEUNIT_PCM), FMOD_OK);
            EXPECT_EQ(uLength, c_uKept);
            FMOD::Channel* pChannel = Play(pSound, true);
            // The uneven step blends neighbouring frames across the loop's seam, so a stray frame
            // at the end would alter the mix. 3001 frames at 60417 Hz last about 50 ms, and the
            // run crosses the seam six times.
            pChannel->setFrequency(static_cast<float>(c_iRate) * 1.37f);
            pChannel->setPaused(false);
            Run(20);
            return FinishCapture();
        };
        std::vector<float> const vFromRaw = Mix(true);
        ASSERT_GT(Peak(vFromRaw, 0, 4 * c_iStepFrames), 0.1);
        EXPECT_EQ(Mix(false), vFromRaw);
    }
}

// A stream decodes a short window ahead and refills it as it plays: across
// many refills it plays what the whole sound plays. (At the mix rate, where
// the step is whole, the window's moves leave no rounding behind.)
TEST_F(xCFModPlaybackTest, AStreamPlaysWhatTheWholeSoundOfItsFilePlays)
{
    struct xSCase
    {
        int m_iChannels;
        int m_iRate;
        double m_dSeconds;
    };
    for (xSCase const& c : {xSCase{1, 48000, 3.3}, xSCase{2, 48000, 1.7}})
    {
        SCOPED_TRACE(c.m_iChannels);
        std::string const sPath = Tone("long.wav", {c_iMonoWav16, c.m_iRate, c.m_iChannels, c.m_dSeconds});
        auto const Mix = [&](bool stream) {
            MakeSystem();
            FMOD::Sound* pSound = Load(sPath, FMOD_2D | FMOD_LOOP_OFF, stream);
            Play(pSound);
            // Four seconds outlast the longer file of 3.3, so the comparison covers the end of the
            // stream and the silence after it as well.
            Run(240);
            return FinishCapture();
        };
        std::vector<float> const vWhole = Mix(false);
        ASSERT_EQ(vWhole.size(), size_t(2 * 240 * c_iStepFrames));
        EXPECT_EQ(Mix(true), vWhole);
    }
}
} // namespace
} // namespace xFModTest
