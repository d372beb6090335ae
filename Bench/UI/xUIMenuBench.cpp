// A class picker of 2,000 items filtered as the user types: the menu's
// minimum size and visibility after every character, against plain code that
// measures the same labels with the same font and matches the same request
// over a vector of strings. Allocations are counted per keystroke once the
// first round has grown the buffers.
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr unsigned c_uClasses = 2000;
constexpr char c_szTyped[] = "class 1 ob";

std::vector<std::string> MakeLabels()
{
    std::vector<std::string> v;
    char acLabel[64];
    for (unsigned u = 0; u < c_uClasses; ++u)
    {
        std::snprintf(acLabel, sizeof(acLabel), "Class %u %s", u, (u % 3) ? "object" : "widget");
        v.push_back(acLabel);
    }
    return v;
}

// A manager and a font; no desktop is needed to filter.
struct xSMenuBench
{
    xSMenuBench()
    {
        xStartReflectionForTests();
        xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(xCodeRange(32, 126), 8, 8, 10, 0, 0)),
                      xCUInt2(256, 256));
        m_oMgr.GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        m_oMenu.SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        for (std::string const& s : MakeLabels())
            m_oMenu.AddItem(xCTStr<char>(s.c_str()));
    }
    // Destroyed in reverse: the menu, the manager, then the font.
    xCFont m_oFont;
    xCUIWindowMgr m_oMgr;
    xCUIMenu m_oMenu;
};

void TypeRound(xCUIMenu& menu, long& allocations)
{
    for (char const* p = c_szTyped; *p; ++p)
    {
        xCUIKeyEvent oEvent(&menu, xSInputKey::KEY_None, false);
        oEvent.m_cChar = *p;
        long const lBefore = g_lBenchAllocations;
        menu.OnKeyEvent(oEvent);
        allocations += g_lBenchAllocations - lBefore;
    }
    xCUIKeyEvent oBack(&menu, xSInputKey::KEY_Backspace, true);
    menu.OnKeyEvent(oBack);
}

void BM_MenuFilterTyping(benchmark::State& state)
{
    xSMenuBench oBench;
    long lWarm = 0;
    TypeRound(oBench.m_oMenu, lWarm);
    long lAllocations = 0;
    for (auto _ : state)
    {
        TypeRound(oBench.m_oMenu, lAllocations);
        benchmark::DoNotOptimize(oBench.m_oMenu.GetMinClientSize());
    }
    state.counters["news/keystroke"] =
        double(lAllocations) / double(state.iterations() * (sizeof(c_szTyped) - 1));
}
BENCHMARK(BM_MenuFilterTyping)->Unit(benchmark::kMicrosecond);

// Every word of the request in the label, ignoring case.
bool PlainMatches(std::string const& label, std::string const& request)
{
    size_t uStart = 0;
    while (uStart <= request.size())
    {
        size_t uEnd = request.find(' ', uStart);
        if (uEnd == std::string::npos)
            uEnd = request.size();
        if (uEnd > uStart)
        {
            auto const it = std::search(label.begin(), label.end(), request.begin() + long(uStart),
                                        request.begin() + long(uEnd), [](char a, char b) {
                                            return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b));
                                        });
            if (it == label.end())
                return false;
        }
        uStart = uEnd + 1;
    }
    return true;
}

void BM_PlainFilterTyping(benchmark::State& state)
{
    xSMenuBench oBench;
    std::vector<std::string> const vLabels = MakeLabels();
    std::string sRequest;
    sRequest.reserve(64);
    int iLine = int(oBench.m_oFont.GetLineHeight());
    for (auto _ : state)
    {
        sRequest.clear();
        for (char const* p = c_szTyped; *p; ++p)
        {
            sRequest += *p;
            int iWidth = 0;
            int iVisible = 0;
            for (std::string const& s : vLabels)
                if (PlainMatches(s, sRequest))
                {
                    ++iVisible;
                    iWidth = std::max(iWidth, int(oBench.m_oFont.GetStringWidth(s.c_str(), 1.0f)) + iLine);
                }
            benchmark::DoNotOptimize(iWidth);
            benchmark::DoNotOptimize(iVisible);
        }
    }
}
BENCHMARK(BM_PlainFilterTyping)->Unit(benchmark::kMicrosecond);
} // namespace
