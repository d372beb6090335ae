// The sound library stand-in against plain yardsticks: one 1/60 s mix of 64
// playing 3-D channels against a loop written here that does the same
// resampling, gains and sums; and decoding a 10 s stereo 16-bit WAV with
// createSound (which keeps 16-bit samples) against libsndfile's own
// sf_readf_short. The mix also counts allocations
// per step after warm-up (there should be none).
#include "xHost/xHostFMod.h"

#include <fmod.hpp>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Counts calls to the replaced operator new below. Its constant initialiser makes it ready before
// any allocation made during static initialisation.
std::atomic<long> g_lAllocations{0};
}

// GCC takes the replaced pair for a mismatch once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    // Relaxed order is enough, since the counter is a plain tally and no other data is published
    // through it.
    g_lAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Both forms of delete must use free, because the blocks come from malloc above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace
{
constexpr int c_iChannels = 64;
constexpr int c_iSourceRate = 44100;
// One 1/60 s step at 48 kHz: 48000 / 60 = 800 output frames. They consume 800 * 44100 / 48000 =
// 735 source frames.
constexpr int c_iStepFrames = 800;

// Writes a 16-bit sine of about 440 Hz at half amplitude and returns its path. The caller has to
// delete the file.
std::string WriteWav(char const* name, int channels, double seconds)
{
    std::string const sPath = std::string("/tmp/") + name + "." + std::to_string(getpid()) + ".wav";
    SF_INFO oInfo{};
    oInfo.samplerate = c_iSourceRate;
    oInfo.channels = channels;
    oInfo.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* pFile = sf_open(sPath.c_str(), SFM_WRITE, &oInfo);
    sf_count_t const iFrames = static_cast<sf_count_t>(seconds * c_iSourceRate);
    // Samples are interleaved, so the buffer holds frames times channels. The integer division
    // below turns a sample index into a frame index: in stereo, samples 6 and 7 both belong to
    // frame 3 and get the same value.
    std::vector<float> vFrames(static_cast<size_t>(iFrames * channels));
    for (size_t i = 0; i < vFrames.size(); ++i)
        vFrames[i] = static_cast<float>(0.5 * std::sin(0.0627 * double(i / size_t(channels))));
    // This call counts frames, not single samples; libsndfile converts the floats to the 16-bit
    // format chosen above.
    sf_writef_float(pFile, vFrames.data(), iFrames);
    sf_close(pFile);
    return sPath;
}

// Lays the channels out in 8 columns, x from -7 to 7, and rows from z = -1 backwards. Since z is
// never 0, the distance isn't either, and the plain mix can divide by it.
FMOD_VECTOR SourcePosition(int i) { return {float(i % 8) * 2.0f - 7.0f, 0.0f, -float(i / 8) - 1.0f}; }

void BM_FModMix64Channels(benchmark::State& state)
{
    std::string const sPath = WriteWav("xFModMixBench", 1, 2.0);
    xHost::ResetFModHost();
    xHost::SetFModClockStep(1.0 / 60.0);
    FMOD::System* pSystem = nullptr;
    FMOD::System_Create(&pSystem);
    pSystem->init(c_iChannels, FMOD_INIT_3D_RIGHTHANDED, nullptr);
    FMOD::Sound* pSound = nullptr;
    // The sound loops because the number of steps isn't known beforehand; a two-second sound that
    // ended would leave later steps with less to mix.
    pSystem->createSound(sPath.c_str(), FMOD_3D | FMOD_LOOP_NORMAL | FMOD_3D_LINEARROLLOFF, nullptr, &pSound);
    std::remove(sPath.c_str());
    for (int i = 0; i < c_iChannels; ++i)
    {
        FMOD::Channel* pChannel = nullptr;
        // Starts paused so that position, distance range and volume are set before the channel is
        // first mixed.
        pSystem->playSound(FMOD_CHANNEL_FREE, pSound, true, &pChannel);
        FMOD_VECTOR const v3Position = SourcePosition(i);
        pChannel->set3DAttributes(&v3Position, nullptr);
        // These distances and the volume below are repeated in the plain mix as (20 - distance) /
        // 19 and 0.5. Change them together, or the two loops no longer do the same work.
        pChannel->set3DMinMaxDistance(1.0f, 20.0f);
        pChannel->setVolume(0.5f);
        pChannel->setPaused(false);
    }
    // Warm-up steps let first-use allocations happen before lBefore is read.
    for (int i = 0; i < 10; ++i)
        pSystem->update();
    long const lBefore = g_lAllocations.load();
    for (auto _ : state)
        pSystem->update();
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(g_lAllocations.load() - lBefore) / double(state.iterations()));
    pSound->release();
    pSystem->release();
}
BENCHMARK(BM_FModMix64Channels);

// The same work by hand: per channel the distance gain and balance pan, then
// linear resampling from 44.1 kHz into 48 kHz stereo.
void BM_PlainMix64Channels(benchmark::State& state)
{
    // Two seconds of the same mono sine that WriteWav produces, kept as floats.
    std::vector<float> vSource(static_cast<size_t>(2 * c_iSourceRate));
    for (size_t i = 0; i < vSource.size(); ++i)
        vSource[i] = static_cast<float>(0.5 * std::sin(0.0627 * double(i)));
    // Read positions persist between steps, so each channel carries on where it stopped. At 735
    // source frames a step, the 88200 frames last 120 steps before wrapping.
    std::vector<double> vPositions(c_iChannels, 0.0);
    std::vector<float> vMix(2 * c_iStepFrames);
    double const dStep = double(c_iSourceRate) / 48000.0;
    size_t const uFrames = vSource.size();
    for (auto _ : state)
    {
        std::fill(vMix.begin(), vMix.end(), 0.0f);
        for (int c = 0; c < c_iChannels; ++c)
        {
            FMOD_VECTOR const v3 = SourcePosition(c);
            float const fDistance = std::sqrt(v3.x * v3.x + v3.y * v3.y + v3.z * v3.z);
            // Linear rolloff from full gain at distance 1 to none at 20. Channel 0 at (-7, 0, -1)
            // is about 7.07 away, so its gain is 0.5 * 12.93 / 19, about 0.34.
            float const fGain = 0.5f * std::clamp((20.0f - fDistance) / 19.0f, 0.0f, 1.0f);
            float const fPan = v3.x / fDistance;
            // Panning lowers only the far side. For channel 0 the pan is about -0.99, so the left
            // keeps 0.34 and the right falls to about 0.003.
            float const fLeft = fGain * (fPan > 0.0f ? 1.0f - fPan : 1.0f);
            float const fRight = fGain * (fPan < 0.0f ? 1.0f + fPan : 1.0f);
            double dPos = vPositions[size_t(c)];
            for (int i = 0; i < c_iStepFrames; ++i)
            {
                size_t const uIndex = size_t(dPos);
                // The frame after the last is frame 0, so interpolation runs smoothly through the
                // loop point.
                size_t const uNext = uIndex + 1 < uFrames ? uIndex + 1 : 0;
                float const fFrac = float(dPos - double(uIndex));
                float const fSample = vSource[uIndex] + (vSource[uNext] - vSource[uIndex]) * fFrac;
                vMix[size_t(2 * i)] += fSample * fLeft;
                vMix[size_t(2 * i + 1)] += fSample * fRight;
                dPos += dStep;
                // Subtracting the length keeps the fraction: 88199.5 + 0.91875 wraps to 0.41875.
                // One subtraction is enough because the step is below one frame, and it keeps the
                // next uIndex within the source.
                if (dPos >= double(uFrames))
                    dPos -= double(uFrames);
            }
            vPositions[size_t(c)] = dPos;
        }
        benchmark::DoNotOptimize(vMix.data());
        // Together with the line above, makes the compiler treat the mixed samples as read, so the
        // loops can't be dropped as dead work.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainMix64Channels);

// Writes the file on the first call and returns the same path afterwards, so both decoding
// benchmarks read identical data.
std::string const& TenSecondWav()
{
    static std::string const s_sPath = WriteWav("xFModDecodeBench", 2, 10.0);
    // Registered once the file is written, so that it runs before the path goes.
    static bool const s_bRemovedAtExit = std::atexit([] { std::remove(TenSecondWav().c_str()); }) == 0;
    (void)s_bRemovedAtExit;
    return s_sPath;
}

void BM_FModCreateSound10sStereo(benchmark::State& state)
{
    xHost::ResetFModHost();
    FMOD::System* pSystem = nullptr;
    FMOD::System_Create(&pSystem);
    pSystem->init(8, 0, nullptr);
    for (auto _ : state)
    {
        FMOD::Sound* pSound = nullptr;
        if (pSystem->createSound(TenSecondWav().c_str(), FMOD_2D, nullptr, &pSound) != FMOD_OK)
            state.SkipWithError("createSound failed");
        // The release is timed too, and keeps decoded sounds from piling up over the iterations.
        pSound->release();
    }
    pSystem->release();
}
BENCHMARK(BM_FModCreateSound10sStereo)->Unit(benchmark::kMillisecond);

// Opening, allocating and closing stay inside the loop, as createSound also starts from a path and
// ends with its own sample storage.
void BM_SndfileReadShort10sStereo(benchmark::State& state)
{
    for (auto _ : state)
    {
        SF_INFO oInfo{};
        SNDFILE* pFile = sf_open(TenSecondWav().c_str(), SFM_READ, &oInfo);
        // Sized in samples: 441000 frames of 2 channels make 882000 shorts. The read below takes
        // the frame count instead.
        std::vector<short> vSamples(static_cast<size_t>(oInfo.frames * oInfo.channels));
        benchmark::DoNotOptimize(sf_readf_short(pFile, vSamples.data(), oInfo.frames));
        sf_close(pFile);
    }
}
BENCHMARK(BM_SndfileReadShort10sStereo)->Unit(benchmark::kMillisecond);
} // namespace
