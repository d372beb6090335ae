// Damaged sound bytes through the sound library stand-in: created from memory
// or through file callbacks over the same bytes, as a sound or a stream, 2-D
// or 3-D, then mixed for a few steps. The first byte chooses how; the rest is
// the file. Raw PCM takes its channel count and format from the first byte too.
#include "xFModFuzzFile.h"
#include "xHost/xHostFMod.h"
#include "xHost/xHostLog.h"

#include <fmod.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Debian's libsndfile (1.2.0) loses the Vorbis header record of an Ogg stream
// it refuses while opening; that leak is the library's, not ours.
extern "C" __attribute__((visibility("default"), used)) char const* __lsan_default_suppressions()
{
    return "leak:libvorbis.so\n";
}
extern "C" __attribute__((visibility("default"), used)) char const* __lsan_default_options()
{
    return "print_suppressions=0";
}

namespace
{
void QuietLog(int, char const*, char const*, void*) {}

// One system for the run, released at exit.
struct xSFuzzSystem
{
    FMOD::System* m_pSystem = nullptr;
    xSFuzzSystem()
    {
        xHost::SetLogSink(QuietLog, nullptr);
        xHost::SetFModClockStep(1.0 / 60.0);
        FMOD::System_Create(&m_pSystem);
        m_pSystem->init(8, FMOD_INIT_3D_RIGHTHANDED, nullptr);
    }
    ~xSFuzzSystem() { m_pSystem->release(); }
};

FMOD::System* GetSystem()
{
    static xSFuzzSystem s_oSystem;
    return s_oSystem.m_pSystem;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    uint8_t const uHow = data[0];
    bool const bMemory = uHow & 1;
    bool const bStream = uHow & 2;
    bool const b3d = uHow & 4;
    bool const bRaw = uHow & 8;
    // A copy of its own, so that a read past the end is seen.
    std::vector<uint8_t> const vBytes(data + 1, data + size);
    g_oFile = {vBytes.data(), static_cast<unsigned>(vBytes.size()), 0};

    FMOD::System* pSystem = GetSystem();
    pSystem->setFileSystem(bMemory ? nullptr : FuzzOpen, bMemory ? nullptr : FuzzClose,
                           bMemory ? nullptr : FuzzRead, bMemory ? nullptr : FuzzSeek, nullptr, nullptr, -1);
    FMOD_MODE uMode = (b3d ? FMOD_3D : FMOD_2D) | ((uHow & 16) ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    FMOD_CREATESOUNDEXINFO oInfo;
    std::memset(&oInfo, 0, sizeof(oInfo));
    oInfo.cbsize = sizeof(oInfo);
    oInfo.length = static_cast<unsigned>(vBytes.size());
    if (bRaw)
    {
        uMode |= FMOD_OPENRAW;
        oInfo.numchannels = 1 + ((uHow >> 5) & 3);
        oInfo.defaultfrequency = 8000 + 1000 * (uHow >> 5);
        oInfo.format = (uHow & 128) ? FMOD_SOUND_FORMAT_PCMFLOAT : FMOD_SOUND_FORMAT_PCM16;
    }
    if (bMemory)
        uMode |= FMOD_OPENMEMORY;
    static uint8_t const s_uEmpty = 0;
    char const* szSource = bMemory ? reinterpret_cast<char const*>(vBytes.empty() ? &s_uEmpty : vBytes.data())
                                   : "fuzz.bin";
    FMOD::Sound* pSound = nullptr;
    FMOD_RESULT const eResult = bStream ? pSystem->createStream(szSource, uMode, &oInfo, &pSound)
                                        : pSystem->createSound(szSource, uMode, &oInfo, &pSound);
    if (eResult != FMOD_OK)
        return 0;
    FMOD::Channel* pChannel = nullptr;
    if (pSystem->playSound(FMOD_CHANNEL_FREE, pSound, false, &pChannel) == FMOD_OK)
    {
        pChannel->setFrequency(44100.0f * (1 + (uHow & 3)));
        FMOD_VECTOR const v3Position{3, 0, -2};
        pChannel->set3DAttributes(&v3Position, nullptr);
        for (int i = 0; i < 6; ++i)
            pSystem->update();
    }
    pSound->release();
    pSystem->update();
    return 0;
}
