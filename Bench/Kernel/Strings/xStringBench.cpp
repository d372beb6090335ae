// The growable string against std::string: appending characters, appending
// texts and comparing equal texts.
#include "Common/Kernel/Strings/xString.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Each operation has a twin for either string class, with the same loop and the same input, so
// their times compare directly. The append benchmarks start from an empty string in every
// iteration and therefore include its growth and release. The comparison benchmarks build their
// texts once and time the comparison alone.
constexpr unsigned c_uChars = 1000;
constexpr unsigned c_uTexts = 100;
char const c_acPiece[] = "some/path/piece";

void AddCharXString(benchmark::State& state)
{
    for (auto _ : state)
    {
        xCTString<char> sText;
        // The mask keeps to the sixteen letters 'a' to 'p', which costs little next to the append.
        for (unsigned i = 0; i < c_uChars; ++i)
            sText._AddChar(char('a' + (i & 15)));
        benchmark::DoNotOptimize(sText.Sz());
    }
    // The rate is per character, not per finished string.
    state.SetItemsProcessed(state.iterations() * c_uChars);
}

void AddCharStd(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string sText;
        for (unsigned i = 0; i < c_uChars; ++i)
            sText.push_back(char('a' + (i & 15)));
        benchmark::DoNotOptimize(sText.data());
    }
    state.SetItemsProcessed(state.iterations() * c_uChars);
}

void AddStrXString(benchmark::State& state)
{
    // Made once outside the loop, so finding the length of the piece is not timed with the
    // appends.
    xCTStr<char> const oPiece(c_acPiece);
    for (auto _ : state)
    {
        xCTString<char> sText;
        // 100 pieces of 15 characters make a text of 1500.
        for (unsigned i = 0; i < c_uTexts; ++i)
            sText._AddStr(oPiece);
        benchmark::DoNotOptimize(sText.Sz());
    }
    state.SetItemsProcessed(state.iterations() * c_uTexts);
}

void AddStrStd(benchmark::State& state)
{
    std::string const sPiece(c_acPiece);
    for (auto _ : state)
    {
        std::string sText;
        for (unsigned i = 0; i < c_uTexts; ++i)
            sText.append(sPiece);
        benchmark::DoNotOptimize(sText.data());
    }
    state.SetItemsProcessed(state.iterations() * c_uTexts);
}

// Two equal texts of the given length in separate buffers.
std::string MakeText(unsigned length)
{
    std::string sText;
    // Steps through the alphabet by seven: a, h, o, v, c and so on. The result depends on the
    // length alone, so two calls give equal texts.
    for (unsigned i = 0; i < length; ++i)
        sText.push_back(char('a' + (i * 7) % 26));
    return sText;
}

void EqualsXString(benchmark::State& state)
{
    std::string const sSource = MakeText(unsigned(state.range(0)));
    xCTString<char> const sA(sSource.c_str());
    xCTString<char> const sB(sSource.c_str());
    for (auto _ : state)
    {
        // Showing both pointers to the benchmark library makes the compiler assume that the texts
        // may have changed, so it cannot compare once and reuse the answer.
        benchmark::DoNotOptimize(sA.Sz());
        benchmark::DoNotOptimize(sB.Sz());
        benchmark::DoNotOptimize(sA.Equals(sB));
    }
}

void EqualsStd(benchmark::State& state)
{
    std::string const sA = MakeText(unsigned(state.range(0)));
    std::string const sB = MakeText(unsigned(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(sA.data());
        benchmark::DoNotOptimize(sB.data());
        // Equal texts are the longest case: no early difference ends the comparison.
        benchmark::DoNotOptimize(sA == sB);
    }
}
} // namespace

BENCHMARK(AddCharXString);
BENCHMARK(AddCharStd);
BENCHMARK(AddStrXString);
BENCHMARK(AddStrStd);
BENCHMARK(EqualsXString)->Arg(8)->Arg(64)->Arg(1024);
BENCHMARK(EqualsStd)->Arg(8)->Arg(64)->Arg(1024);
