// xfmodtone: plays a sine through the sound library stand-in, to hear it at a
// desktop (--audio) or to capture what it mixed (--audio-capture FILE.wav).
// Usage: xfmodtone [--seconds S] [--frequency HZ] [--audio] [--audio-capture FILE.wav]
#include "xHost/xHostFMod.h"

#include <fmod.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int c_iRate = 44100;

bool ParseNumber(char const* text, double low, double high, double& value)
{
    char* pEnd = nullptr;
    value = std::strtod(text, &pEnd);
    return pEnd != text && *pEnd == '\0' && value >= low && value <= high;
}

int Fail(char const* what, FMOD_RESULT result)
{
    std::fprintf(stderr, "xfmodtone: %s failed (%d)\n", what, static_cast<int>(result));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    double dSeconds = 1.0, dFrequency = 440.0;
    bool bAudio = false;
    std::string sCapture;
    for (int i = 1; i < argc; ++i)
    {
        std::string const sOption = argv[i];
        bool const bHasValue = i + 1 < argc;
        if (sOption == "--audio")
            bAudio = true;
        else if (sOption == "--audio-capture" && bHasValue)
            sCapture = argv[++i];
        else if (sOption == "--seconds" && bHasValue && ParseNumber(argv[i + 1], 0.01, 600.0, dSeconds))
            ++i;
        else if (sOption == "--frequency" && bHasValue && ParseNumber(argv[i + 1], 20.0, 20000.0, dFrequency))
            ++i;
        else
        {
            std::fprintf(stderr, "usage: xfmodtone [--seconds S] [--frequency HZ] [--audio] [--audio-capture FILE.wav]\n");
            return 2;
        }
    }
    xHost::SetFModPlayback(bAudio);
    xHost::SetFModCapture(sCapture);
    // Heard in real time; only captured, as fast as it mixes.
    double const dStep = 1.0 / 60.0;
    xHost::SetFModClockStep(bAudio ? 0.0 : dStep);

    FMOD::System* pSystem = nullptr;
    if (FMOD_RESULT const e = FMOD::System_Create(&pSystem); e != FMOD_OK)
        return Fail("System_Create", e);
    if (FMOD_RESULT const e = pSystem->init(8, FMOD_INIT_3D_RIGHTHANDED, nullptr); e != FMOD_OK)
        return Fail("System::init", e);

    size_t const uFrames = static_cast<size_t>(std::lround(dSeconds * c_iRate));
    std::vector<int16_t> vPcm(uFrames);
    for (size_t i = 0; i < uFrames; ++i)
        vPcm[i] = static_cast<int16_t>(std::lround(16384.0 * std::sin(2.0 * M_PI * dFrequency * double(i) / c_iRate)));
    FMOD_CREATESOUNDEXINFO oInfo;
    std::memset(&oInfo, 0, sizeof(oInfo));
    oInfo.cbsize = sizeof(oInfo);
    oInfo.length = static_cast<unsigned>(uFrames * sizeof(int16_t));
    oInfo.numchannels = 1;
    oInfo.defaultfrequency = c_iRate;
    oInfo.format = FMOD_SOUND_FORMAT_PCM16;
    FMOD::Sound* pSound = nullptr;
    if (FMOD_RESULT const e = pSystem->createSound(reinterpret_cast<char const*>(vPcm.data()),
                                                   FMOD_OPENRAW | FMOD_OPENMEMORY | FMOD_2D, &oInfo, &pSound);
        e != FMOD_OK)
        return Fail("System::createSound", e);
    FMOD::Channel* pChannel = nullptr;
    if (FMOD_RESULT const e = pSystem->playSound(FMOD_CHANNEL_FREE, pSound, false, &pChannel); e != FMOD_OK)
        return Fail("System::playSound", e);
    for (;;)
    {
        pSystem->update();
        bool bPlaying = false;
        if (pChannel->isPlaying(&bPlaying) != FMOD_OK)
            break;
        if (bAudio)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Heard to its end before the output closes.
    if (bAudio)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pSound->release();
    pSystem->release();
    return 0;
}
