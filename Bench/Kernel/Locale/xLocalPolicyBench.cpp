// FixText as the cooker runs it: a sheet of short translated sentences, and one
// long text with marks throughout (each inserted prefix moves the rest).
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Locale/xLocalPolicy.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Both benchmarks apply the default policies, fetch one language's policy and run FixText on texts
// built from these sentences. The sheet benchmark uses all of them under three languages; the long
// one repeats the last sentence under French.
wchar_t const* const c_apSentences[] = {
    L"Qui est l\u00E0 ? Je ne vois rien dans le brouillard...",
    L"Attention ! La porte du phare est ferm\u00E9e.",
    L"Il reste trois choses \u00E0 faire : trouver la cl\u00E9, allumer la lampe; partir..",
    L"Vous avez trouv\u00E9 une lettre  d\u00E9chir\u00E9e.   ",
    L"Pourquoi?Pourquoi maintenant?",
};

std::vector<xCTString<wchar_t>> MakeSheet(unsigned count)
{
    std::vector<xCTString<wchar_t>> vSheet;
    // Goes round the table: a sheet of 1000 holds each of the five sentences 200 times.
    for (unsigned i = 0; i < count; ++i)
        vSheet.emplace_back(c_apSentences[i % (sizeof(c_apSentences) / sizeof(c_apSentences[0]))]);
    return vSheet;
}

void BM_FixTextSheet(benchmark::State& state)
{
    xCLocalPolicy::ApplyDefaultPolicies();
    xCLocalPolicy const& oPolicy = xCLocalPolicy::GetLanguagePolicy(unsigned(state.range(0)));
    std::vector<xCTString<wchar_t>> const vSheet = MakeSheet(1000);
    for (auto _ : state)
    {
        // FixText changes its text in place, so every iteration starts from a new copy; otherwise
        // later ones would see corrected text. The copying is timed as well.
        std::vector<xCTString<wchar_t>> vWork = vSheet;
        for (xCTString<wchar_t>& sText : vWork)
            oPolicy.FixText(sText);
        benchmark::DoNotOptimize(vWork.data());
    }
    state.SetItemsProcessed(state.iterations() * xInt64(vSheet.size()));
}
BENCHMARK(BM_FixTextSheet)->Arg(xSLanguage::eFrench)->Arg(xSLanguage::eEnglish)->Arg(xSLanguage::ePolish);

void BM_FixTextLong(benchmark::State& state)
{
    xCLocalPolicy::ApplyDefaultPolicies();
    xCLocalPolicy const& oPolicy = xCLocalPolicy::GetLanguagePolicy(xSLanguage::eFrench);
    xCTString<wchar_t> sLong;
    // Adds whole sentences of 29 characters, so the text overshoots a little: 1024 gives 36
    // sentences, or 1044 characters.
    while (sLong.GetLength() < unsigned(state.range(0)))
        sLong.AddStr(xCTStr<wchar_t>(c_apSentences[4]));
    for (auto _ : state)
    {
        xCTString<wchar_t> sText(sLong);
        oPolicy.FixText(sText);
        benchmark::DoNotOptimize(sText.Sz());
    }
    // Counts the real length, not the requested one.
    state.SetBytesProcessed(state.iterations() * xInt64(sLong.GetLength() * sizeof(wchar_t)));
}
BENCHMARK(BM_FixTextLong)->Arg(1 << 10)->Arg(1 << 14);
} // namespace
