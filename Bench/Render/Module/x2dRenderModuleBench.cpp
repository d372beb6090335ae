// A frame of 1,000 quads through the 2-D module base on a back end that
// builds the triangle batches a GL back end draws (no GL): as 1,000
// rectangles, as one quad list, and as a nine-slice of 30 × 30 tiles.
// Batches per frame are reported as a counter.
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Times 2-D drawing and counts the triangle batches it costs, without a graphics API. The module
// subclass turns a textured draw into repeated fills of one reused vertex buffer and raises a
// counter per fill, while triangle fans draw nothing. The benchmarks share one module, built on
// first use and fetched through an accessor that zeroes the counter. The fetch must therefore come
// before the timed loop, and the report after it.
class xCBatching2dModule : public xI2dRenderModule
{
public:
    xCTStr<char> GetName() const override { return "bench 2D"_xs; }
    void Draw2DTexures(xCTResourcePtr<xCTexture> const&, xC2dUvRect const* rects, unsigned count, bool) override
    {
        // The step is whatever Fill reports as taken, so a list longer than the buffer is split
        // over several batches. Fill must take at least one quad per call or the loop would not
        // end; a count of zero makes no batch.
        for (unsigned uDone = 0; uDone < count; ++m_uBatches)
        {
            uDone += m_oVertices.Fill(rects + uDone, count - uDone);
            benchmark::DoNotOptimize(m_oVertices.GetPositions());
        }
    }
    void Draw2DTriangleFan(xCVec2 const*, unsigned, float, xCColor const&) override {}
    xCTResourcePtr<xCTexture> const& _GetWhiteTexture() const override { return m_pWhite; }

    xCTResourcePtr<xCTexture> m_pWhite;
    xC2dQuadVertices m_oVertices;
    unsigned m_uBatches = 0;
};

struct xSSetUp
{
    xSSetUp()
    {
        xStartReflectionForTests();
        m_oModule.m_pWhite = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        // Gives the texture the same extent as the outermost source corner, (96, 96), that the
        // nine-slice passes.
        m_oModule.m_pWhite->_SetDimensions(xCUInt2(96, 96));
    }
    xCBatching2dModule m_oModule;
};

xCBatching2dModule& Module()
{
    // Built once and kept for later calls. The counter is zeroed on each call because the library
    // may run a benchmark function several times with different iteration counts, and the average
    // must cover one run only.
    static xSSetUp s_oSetUp;
    s_oSetUp.m_oModule.m_uBatches = 0;
    return s_oSetUp.m_oModule;
}

void ReportBatches(benchmark::State& state, xCBatching2dModule const& module)
{
    state.counters["batches/frame"] = double(module.m_uBatches) / double(state.iterations());
}

void BM_2dThousandRectangles(benchmark::State& state)
{
    xCBatching2dModule& oModule = Module();
    xCColor const oColour(1, 0.5f, 0.25f, 1);
    for (auto _ : state)
        for (unsigned i = 0; i < 1000; ++i)
            oModule.Draw2DRect(xCVec2(float(i % 40) * 10, float(i / 40) * 10), xCVec2(8, 8), oColour);
    ReportBatches(state, oModule);
}
BENCHMARK(BM_2dThousandRectangles)->Unit(benchmark::kMicrosecond);

void BM_2dThousandQuadsInOneList(benchmark::State& state)
{
    xCBatching2dModule& oModule = Module();
    std::vector<xC2dUvRect> vQuads(1000);
    for (unsigned i = 0; i < 1000; ++i)
    {
        vQuads[i].SetUvCell(0, 0, 1, 1);
        // Forty quads to a row, 10 units apart: quad 999 lands at (390, 240), and sides of 8 leave
        // gaps of 2.
        vQuads[i].m_v2Min = xCVec2(float(i % 40) * 10, float(i / 40) * 10);
        vQuads[i].m_v2Max = vQuads[i].m_v2Min + xCVec2(8, 8);
        vQuads[i].m_oColor = xCColor(1, 1, 1, 1);
    }
    for (auto _ : state)
        oModule.Draw2DTexures(oModule.m_pWhite, vQuads.data(), 1000, true);
    ReportBatches(state, oModule);
}
BENCHMARK(BM_2dThousandQuadsInOneList)->Unit(benchmark::kMicrosecond);

void BM_2dNineSliceOf1024Quads(benchmark::State& state)
{
    xCBatching2dModule& oModule = Module();
    // 30 × 30 tiles: 900 middles, 120 edges, 4 corners.
    for (auto _ : state)
        oModule.Draw2DSplitBitmap(oModule.m_pWhite, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96),
                                  xCInt2(8, 8), xCInt2(308, 308), xCInt2(0, 0), xCInt2(316, 316), xCUInt2(30, 30),
                                  xCColor(1, 1, 1, 1));
    ReportBatches(state, oModule);
}
BENCHMARK(BM_2dNineSliceOf1024Quads)->Unit(benchmark::kMicrosecond);
} // namespace
