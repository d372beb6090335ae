// The tags of texts shown to the player: xKmReplaceAnyTag over 1,000 game
// sentences (one in five with tags) against a plain find-and-replace on
// std::string with the same replacements; and the allocations of a text
// without "<", which must be none.
#include "Common/Input/xInputKeyAction.h"
#include "Game/App/xKmInputs.h"
#include "Tests/Support/xAllocationCount.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr unsigned c_uSentences = 1000;

std::vector<std::string> const& Sentences()
{
    static std::vector<std::string> const s_vSentences = [] {
        std::vector<std::string> vOut;
        for (unsigned i = 0; i < c_uSentences; ++i)
        {
            std::string s = "The door creaks open onto the dark corridor, number " + std::to_string(i) + ".";
            if (i % 5 == 0)
                s += " Press <action> to open it, <match> to strike a match <color>or<color> <run> to run.";
            vOut.push_back(s);
        }
        return vOut;
    }();
    return s_vSentences;
}

// Pad buttons only: their names are the engine's labels, no text is loaded.
void BindPadButtons()
{
    xStartReflectionForTests();
    g_aKeyActions[xSKmKeyActions::eAction].SetKeys(0, 0, xSInputKey::KEY_PadButton0);
    g_aKeyActions[xSKmKeyActions::eLight].SetKeys(0, 0, xSInputKey::KEY_PadButton1);
    g_aKeyActions[xSKmKeyActions::eRun].SetKeys(0, 0, xSInputKey::KEY_PadButton2);
}

void ReplaceAll(std::string& text, std::string const& tag, std::string const& with)
{
    for (std::string::size_type u = text.find(tag); u != std::string::npos; u = text.find(tag, u + with.size()))
        text.replace(u, tag.size(), with);
}

void BM_KmReplaceAnyTag(benchmark::State& state)
{
    BindPadButtons();
    for (auto _ : state)
        for (std::string const& s : Sentences())
        {
            // The length is known, as it is to the std::string copy.
            xCTString<char> sText(xCTStr<char>(s.c_str(), unsigned(s.size())));
            xKmReplaceAnyTag(sText);
            benchmark::DoNotOptimize(sText.Sz());
        }
    state.SetItemsProcessed(state.iterations() * c_uSentences);
}
BENCHMARK(BM_KmReplaceAnyTag);

void BM_PlainStdStringReplace(benchmark::State& state)
{
    BindPadButtons();
    std::string const sAction = xKmGetPadButtonLocalLabel(0).Sz();
    std::string const sMatch = xKmGetPadButtonLocalLabel(1).Sz();
    std::string const sRun = xKmGetPadButtonLocalLabel(2).Sz();
    for (auto _ : state)
        for (std::string const& s : Sentences())
        {
            std::string sText(s);
            if (sText.find('<') != std::string::npos)
            {
                ReplaceAll(sText, "<action>", sAction);
                ReplaceAll(sText, "<match>", sMatch);
                ReplaceAll(sText, "<run>", sRun);
                ReplaceAll(sText, "<color>", "");
            }
            benchmark::DoNotOptimize(sText.data());
        }
    state.SetItemsProcessed(state.iterations() * c_uSentences);
}
BENCHMARK(BM_PlainStdStringReplace);

// A text without "<" is left as it is, with no allocation.
void BM_KmReplaceAnyTagWithoutTag(benchmark::State& state)
{
    BindPadButtons();
    xCTString<char> sText("The door creaks open onto the dark corridor.");
    long lAllocations = 0;
    for (auto _ : state)
    {
        long const lBefore = g_lBenchAllocations.load();
        xKmReplaceAnyTag(sText);
        lAllocations += g_lBenchAllocations.load() - lBefore;
        benchmark::DoNotOptimize(sText.Sz());
    }
    state.counters["allocations"] = benchmark::Counter(double(lAllocations));
}
BENCHMARK(BM_KmReplaceAnyTagWithoutTag);
} // namespace
