// Laying out a 1,000-character paragraph wrapped at 300 pixels (and, for
// comparison, on one line) with a proportional font, in ASCII and with
// accented letters (UTF-8), against a loop summing the same characters'
// advances (goal: within 2×), and the engine allocator's bytes per layout
// once warm (goal: none).
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Strings/xUnicode.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"

#include <benchmark/benchmark.h>

#include <cmath>

#include <string>
#include <vector>

namespace
{
struct xSParagraphs
{
    xSParagraphs()
    {
        xStartReflectionForTests();
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        vCodes.insert(vCodes.end(), {0xE0, 0xE7, 0xE8, 0xE9, 0xEA, 0xF4, 0xFC});
        std::vector<xSTestGlyph> vGlyphs = xMonospaceGlyphs(vCodes, 8, 9, 18, 1, 2);
        for (unsigned i = 0; i < vGlyphs.size(); ++i)
            vGlyphs[i].m_iXAdvance = 5 + int(i * 7 % 8);
        m_bReady = xLoadTestFont(m_oFont, xTestFontDescriptor(20, 16, vGlyphs), xCUInt2(256, 256));

        char const* const aszWords[] = {"the", "moor", "was", "silent", "when", "lantern", "light", "crossed",
                                        "an", "old", "stone", "bridge", "toward", "house"};
        char const* const aszAccented[] = {"l\xC3\xA0", "for\xC3\xAAt", "\xC3\xA9tait", "tr\xC3\xA8s", "gar\xC3\xA7on",
                                           "h\xC3\xB4tel", "s\xC3\xBBr", "d\xC3\xA9j\xC3\xA0", "ici", "m\xC3\xAAme",
                                           "\xC3\xA9t\xC3\xA9", "fl\xC3\xBBte", "c\xC5\x93ur", "p\xC3\xA8re"};
        for (unsigned i = 0; m_sAscii.size() < 1000; ++i)
            m_sAscii += std::string(aszWords[i * 5 % 14]) + " ";
        m_sAscii.resize(1000);
        // A thousand characters, not bytes.
        for (unsigned i = 0; xSUnicode::ComputeCharsCountForUtf8Codepoints(m_sAccented.c_str(), 1000) ==
                             m_sAccented.size();
             ++i)
            m_sAccented += std::string(aszAccented[i * 5 % 14]) + " ";
        m_sAccented.resize(xSUnicode::ComputeCharsCountForUtf8Codepoints(m_sAccented.c_str(), 1000));
        m_vQuads.resize(m_sAccented.size() + m_sAscii.size());
    }

    xCFont m_oFont;
    bool m_bReady = false;
    std::string m_sAscii;
    std::string m_sAccented;
    std::vector<xC2dUvRect> m_vQuads;
};

xSParagraphs& Paragraphs()
{
    static xSParagraphs s_oParagraphs;
    return s_oParagraphs;
}

std::string const& Text(benchmark::State const& state)
{
    return state.range(0) ? Paragraphs().m_sAccented : Paragraphs().m_sAscii;
}

void _AddAdvance(unsigned codePoint, void* user)
{
    auto& rSum = *static_cast<std::pair<xCFont const*, float>*>(user);
    rSum.second += rSum.first->GetCharWidthF(codePoint);
}

// What the yardstick computes, and what layout must agree with: the sum of
// the advances, the characters with an advance and the last one's advance.
struct xSAdvances
{
    xCFont const* m_pFont;
    float m_fSum = 0.0f;
    unsigned m_uDrawn = 0;
    float m_fLast = 0.0f;
};

void _CountAdvance(unsigned codePoint, void* user)
{
    auto& rA = *static_cast<xSAdvances*>(user);
    float const fAdvance = rA.m_pFont->GetCharWidthF(codePoint);
    rA.m_fSum += fAdvance;
    if (fAdvance > 0.0f)
    {
        ++rA.m_uDrawn;
        rA.m_fLast = fAdvance;
    }
}

void BM_BuildRectsWrapped300(benchmark::State& state)
{
    xSParagraphs& rP = Paragraphs();
    if (!rP.m_bReady)
        state.SkipWithError("no font");
    xCTStr<char> const sText(Text(state).c_str());
    xCTBuffer<xC2dUvRect> oQuads(rP.m_vQuads.data(), unsigned(rP.m_vQuads.size()));
    xCFontDrawSettings const oSettings(xColors::White, 1.0f, state.range(1) ? 300.0f : -1.0f);
    unsigned uCount = 0;
    rP.m_oFont.BuildRects(oQuads, uCount, sText, 0.0f, 0.0f, oSettings);
    // One quad per character with an advance; on one line the pen ends at
    // the yardstick's sum (every glyph sits one pixel right of the pen).
    xSAdvances oAdvances{&rP.m_oFont};
    xSUnicode::DecodeFromUtf8(sText.Sz(), &_CountAdvance, &oAdvances);
    if (uCount != oAdvances.m_uDrawn ||
        (!state.range(1) && rP.m_vQuads[uCount - 1].m_v2Min.m_fX - 1.0f + oAdvances.m_fLast != oAdvances.m_fSum))
        state.SkipWithError("layout and the yardstick disagree");
    xUInt32 const uBefore = g_sTotalAlloc;
    for (auto _ : state)
    {
        rP.m_oFont.BuildRects(oQuads, uCount, sText, 0.0f, 0.0f, oSettings);
        benchmark::DoNotOptimize(rP.m_vQuads.data());
    }
    state.counters["quads"] = double(uCount);
    state.counters["lines"] = double(std::floor(rP.m_vQuads[uCount - 1].m_v2Min.m_fY / 20.0f) + 1.0f);
    state.counters["bytes/draw"] = double(g_sTotalAlloc - uBefore) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * 1000);
}
// accented 0: ASCII, 1: UTF-8; wrapped 1: at 300 pixels, 0: one line.
BENCHMARK(BM_BuildRectsWrapped300)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"accented", "wrapped"})
    ->Unit(benchmark::kMicrosecond);

// The yardstick: the same characters decoded as layout decodes them and their advances summed.
void BM_SumAdvances(benchmark::State& state)
{
    xSParagraphs& rP = Paragraphs();
    std::string const& sText = Text(state);
    for (auto _ : state)
    {
        std::pair<xCFont const*, float> oSum(&rP.m_oFont, 0.0f);
        if (state.range(0))
            xSUnicode::DecodeFromUtf8(sText.c_str(), &_AddAdvance, &oSum);
        else
            for (char c : sText)
                oSum.second += rP.m_oFont.GetCharWidthF(static_cast<unsigned char>(c));
        benchmark::DoNotOptimize(oSum.second);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SumAdvances)->Arg(0)->Arg(1)->ArgName("accented")->Unit(benchmark::kMicrosecond);
} // namespace
