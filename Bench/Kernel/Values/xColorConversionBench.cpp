// YUV 4:2:0 to RGBA on video-sized frames, against a straightforward
// floating-point converter with clamping branches as a yardstick.
#include "Common/Kernel/Values/xColorConversion.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
struct xSFrame
{
    // Chroma has one sample for each 2x2 block of pixels: 640x360 gives 230,400 luma bytes, 57,600
    // for each chroma plane and 921,600 for the output. Both sizes must be even, or the chroma
    // index in NaiveConvert can pass the end of its plane.
    explicit xSFrame(unsigned width, unsigned height)
        : m_uWidth(width), m_uHeight(height), m_vY(width * height), m_vU(width * height / 4), m_vV(width * height / 4),
          m_vDst(4 * width * height)
    {
        // The i >> 9 term makes rows differ. Without it, rows of 1280 would all be the same, since
        // 1280 * 7 is a multiple of 256.
        for (unsigned i = 0; i < m_vY.size(); ++i)
            m_vY[i] = (unsigned char)(i * 7 + (i >> 9));
        for (unsigned i = 0; i < m_vU.size(); ++i)
        {
            m_vU[i] = (unsigned char)(i * 13);
            m_vV[i] = (unsigned char)(255 - i * 5);
        }
    }

    unsigned m_uWidth, m_uHeight;
    std::vector<unsigned char> m_vY, m_vU, m_vV, m_vDst;
};

// The range is checked before the cast because converting an out-of-range float to an integer type
// is undefined. In range, the fraction is cut off: 254.9 gives 254.
unsigned char ClampByte(float v)
{
    if (v < 0.0f)
        return 0;
    if (v > 255.0f)
        return 255;
    return (unsigned char)v;
}

void NaiveConvert(xSFrame& frame)
{
    unsigned const uWidth = frame.m_uWidth;
    for (unsigned y = 0; y < frame.m_uHeight; ++y)
        for (unsigned x = 0; x < uWidth; ++x)
        {
            // Pixel x = 5, y = 3 of a 640-wide frame uses chroma sample 1 * 320 + 2 = 322, shared
            // with the three other pixels of its block.
            unsigned const uChroma = (y / 2) * (uWidth / 2) + x / 2;
            // Stretches video-range luma, 16 to 235, to almost the full byte range: 235 gives
            // 1.164 * 219 = 254.9. Chroma is centred on 128, so Y = 16 with U = V = 128 comes out
            // black.
            float const fY = 1.164f * (float(frame.m_vY[y * uWidth + x]) - 16.0f);
            float const fU = float(frame.m_vU[uChroma]) - 128.0f;
            float const fV = float(frame.m_vV[uChroma]) - 128.0f;
            unsigned char* const pPixel = &frame.m_vDst[4 * (y * uWidth + x)];
            pPixel[0] = ClampByte(fY + 1.596f * fV);
            pPixel[1] = ClampByte(fY - 0.392f * fU - 0.813f * fV);
            pPixel[2] = ClampByte(fY + 2.017f * fU);
            pPixel[3] = 255;
        }
}

void BM_YUV2RGBA420(benchmark::State& state)
{
    xSFrame oFrame(unsigned(state.range(0)), unsigned(state.range(1)));
    for (auto _ : state)
    {
        // The planes are packed without padding, so for a width of 640 the last three arguments
        // are 2560, 640 and 320.
        xColorConversion::YUV2RGBA420_32(oFrame.m_vDst.data(), oFrame.m_vY.data(), oFrame.m_vU.data(),
                                         oFrame.m_vV.data(), oFrame.m_uWidth, oFrame.m_uHeight, 4 * oFrame.m_uWidth,
                                         oFrame.m_uWidth, oFrame.m_uWidth / 2);
        benchmark::DoNotOptimize(oFrame.m_vDst.data());
        // Together with the pointer handed over above, this makes the compiler treat the written
        // pixels as read, so no pass can be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_YUV2RGBA420NaiveFloat(benchmark::State& state)
{
    xSFrame oFrame(unsigned(state.range(0)), unsigned(state.range(1)));
    for (auto _ : state)
    {
        NaiveConvert(oFrame);
        benchmark::DoNotOptimize(oFrame.m_vDst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
} // namespace

BENCHMARK(BM_YUV2RGBA420)->Args({640, 360})->Args({1280, 720});
BENCHMARK(BM_YUV2RGBA420NaiveFloat)->Args({640, 360})->Args({1280, 720});
