// What the sound stand-in's tests share: sounds written by libsndfile at test
// time, file callbacks that count their calls, the capture read back, and a
// fixture with a fixed clock step, a capture and a system.
#pragma once

#include "xHost/xHostFMod.h"

#include <fmod.hpp>
#include <fmod_event.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xFModTest
{
constexpr double c_dStep = 1.0 / 60.0;
constexpr int c_iStepFrames = 800;
constexpr int c_iMixRate = 48000;

struct xSToneSpec
{
    int m_iFormat;        // libsndfile's major | minor format
    int m_iRate = 44100;
    int m_iChannels = 1;
    double m_dSeconds = 1.0;
    double m_dFrequency = 440.0;
    double m_dAmplitude = 0.5;
};
// A sine in every channel; false when libsndfile could not write it.
bool WriteTone(std::string const& path, xSToneSpec const& spec);
std::vector<uint8_t> ReadBytes(std::string const& path);
bool WriteBytes(std::string const& path, std::vector<uint8_t> const& bytes);

// Interleaved stereo frames of a capture; empty when it cannot be read.
std::vector<float> ReadCapture(std::string const& path, int* rate = nullptr, int* channels = nullptr);
double Rms(std::vector<float> const& stereo, int channel, size_t firstFrame, size_t endFrame);
double Peak(std::vector<float> const& stereo, size_t firstFrame, size_t endFrame);
int CountRisingZeroCrossings(std::vector<float> const& stereo, int channel, size_t firstFrame, size_t endFrame);

// File callbacks over libc that count their calls; a read can be made to fail
// after a number of successful ones.
struct xSFileCounts
{
    int m_iOpens = 0;
    int m_iCloses = 0;
    int m_iReads = 0;
    int m_iSeeks = 0;
    int m_iFailReadsAfter = -1; // -1: never
};
xSFileCounts& GetFileCounts();
FMOD_RESULT CountingOpen(const char* name, int unicode, unsigned int* filesize, void** handle, void** userdata);
FMOD_RESULT CountingClose(void* handle, void* userdata);
FMOD_RESULT CountingRead(void* handle, void* buffer, unsigned int sizebytes, unsigned int* bytesread,
                         void* userdata);
FMOD_RESULT CountingSeek(void* handle, unsigned int pos, void* userdata);

// Records every end callback: the channel, its user data and the update it ran in.
struct xSEndRecord
{
    void* m_pChannel;
    void* m_pUserData;
    int m_iUpdate;
};
std::vector<xSEndRecord>& GetEnds();
extern int g_iUpdate;
FMOD_RESULT RecordEnd(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*);

class xCFModTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A system with 64 channels, right-handed, the counting callbacks, and a
    // capture into the test folder.
    void MakeSystem(int channels = 64, bool capture = true);
    std::string Path(std::string const& name) const { return m_sFolder + "/" + name; }
    // A tone file in the test folder.
    std::string Tone(std::string const& name, xSToneSpec const& spec);
    FMOD::Sound* Load(std::string const& path, FMOD_MODE mode = FMOD_2D | FMOD_LOOP_OFF, bool stream = false);
    FMOD::Channel* Play(FMOD::Sound* sound, bool paused = false);
    // Updates the system count times, counting them in g_iUpdate.
    void Run(int count);
    // Releases the system so that the capture is complete, and reads it.
    std::vector<float> FinishCapture();

    std::string m_sFolder;
    FMOD::System* m_pSystem = nullptr;
};
} // namespace xFModTest
