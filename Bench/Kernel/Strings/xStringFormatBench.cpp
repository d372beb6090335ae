// The "{0}" text formatter against snprintf and the fmt library on the same
// templates: integers, texts with numbers, hexadecimal, floats and the fatal
// stop's line. Each appends into a buffer that keeps its room between rounds;
// the floats also in fmt's shortest form, and both sides into a new string.
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace
{
// Three runners, RunX, RunPrintf and RunFmt, hold the timing loops, and most benchmarks just pass
// them matching templates and the same values. The runners reuse one buffer for all iterations, so
// they time the formatting rather than allocation. The new-string benchmarks have loops of their
// own, because there creating the string is part of the work. Where float forms could differ,
// FloatsWriteTheSameText guards the comparison.
char const c_szLevel[] = "Levels/Moor/Level01.xt";
char const c_szFunction[] = "void xCArchive::Load(xCTStr<char> const&)";
char const c_szUnit[] = "xArchive";

template <class... TArgs>
void RunX(benchmark::State& state, char const* format, TArgs const&... args)
{
    xCTString<char> sOut;
    // Room is made before the timing; the longest line here, the fatal one, has 74 characters.
    sOut.Resize(256);
    for (auto _ : state)
    {
        // The formatter appends, so without this the text would grow with every iteration.
        sOut._SetLength(0);
        xStringBlindFormat(sOut, format, args...);
        benchmark::DoNotOptimize(sOut.Sz());
    }
}

template <class... TArgs>
void RunPrintf(benchmark::State& state, char const* format, TArgs const&... args)
{
    // snprintf starts at the front each time, so this buffer needs no reset.
    char acOut[256];
    for (auto _ : state)
    {
        std::snprintf(acOut, sizeof(acOut), format, args...);
        benchmark::DoNotOptimize(acOut);
    }
}

// fmt checks the template against the argument types at compile time, so callers must pass a
// constant one.
template <class... TArgs>
void RunFmt(benchmark::State& state, fmt::format_string<TArgs const&...> format, TArgs const&... args)
{
    fmt::memory_buffer oOut;
    oOut.reserve(256);
    for (auto _ : state)
    {
        // Clearing drops the text but keeps the capacity.
        oOut.clear();
        fmt::format_to(fmt::appender(oOut), format, args...);
        // fmt writes no terminator; adding one makes the result a C string like the one snprintf
        // leaves.
        oOut.push_back('\0');
        benchmark::DoNotOptimize(oOut.data());
    }
}

void IntegersX(benchmark::State& state) { RunX(state, "[{0}|{1}|{2}]", 1, -22, 333333); }
void IntegersPrintf(benchmark::State& state) { RunPrintf(state, "[%d|%d|%d]", 1, -22, 333333); }
void IntegersFmt(benchmark::State& state) { RunFmt(state, "[{}|{}|{}]", 1, -22, 333333); }

void TextX(benchmark::State& state) { RunX(state, "Loading '{0}' ({1} of {2})", c_szLevel, 3u, 12u); }
void TextPrintf(benchmark::State& state) { RunPrintf(state, "Loading '%s' (%u of %u)", c_szLevel, 3u, 12u); }
void TextFmt(benchmark::State& state) { RunFmt(state, "Loading '{}' ({} of {})", c_szLevel, 3u, 12u); }

void HexX(benchmark::State& state) { RunX(state, "{0:x}-{1:x}", 255u, 0xdeadbeefu); }
// Pads to eight digits, as the fmt template does: 255 becomes 000000ff.
void HexPrintf(benchmark::State& state) { RunPrintf(state, "%08x-%08x", 255u, 0xdeadbeefu); }
void HexFmt(benchmark::State& state) { RunFmt(state, "{:08x}-{:08x}", 255u, 0xdeadbeefu); }

// Our "{0}" is printf's "%g", fmt's "{}" the shortest form: on these values
// both write the same text, checked before timing.
bool FloatsWriteTheSameText(benchmark::State& state)
{
    xCTString<char> sOurs;
    xStringBlindFormat(sOurs, "[{0}|{1}|{2}]", 1.f, 2.5f, 3.14159f);
    // Compares contents, as one side is a std::string. Both should hold "[1|2.5|3.14159]".
    if (fmt::format("[{}|{}|{}]", 1.f, 2.5f, 3.14159f) == sOurs.Sz())
        return true;
    state.SkipWithError("the two sides write different texts");
    return false;
}

void FloatsX(benchmark::State& state) { RunX(state, "[{0}|{1}|{2}]", 1.f, 2.5f, 3.14159f); }
// Variadic calls turn float into double anyway. The cast from 3.14159f keeps the float's rounded
// value, so printf formats the same number as the other sides.
void FloatsPrintf(benchmark::State& state) { RunPrintf(state, "[%g|%g|%g]", 1.0, 2.5, double(3.14159f)); }
void FloatsFmt(benchmark::State& state) { RunFmt(state, "[{:g}|{:g}|{:g}]", 1.0, 2.5, double(3.14159f)); }

// fmt's shortest float form on floats, as our {0} writes them.
void FloatsFmtShortest(benchmark::State& state)
{
    // On a mismatch the error is already set, and the benchmark returns without entering a timing
    // loop.
    if (FloatsWriteTheSameText(state))
        RunFmt(state, "[{}|{}|{}]", 1.f, 2.5f, 3.14159f);
}

// Formatting into a new string each time, on both sides.
void FloatsXNewString(benchmark::State& state)
{
    if (!FloatsWriteTheSameText(state))
        return;
    for (auto _ : state)
    {
        // Created inside the loop, so any allocation and release of the string is timed too.
        xCTString<char> sOut;
        xStringBlindFormat(sOut, "[{0}|{1}|{2}]", 1.f, 2.5f, 3.14159f);
        benchmark::DoNotOptimize(sOut.Sz());
    }
}
void FloatsFmtNewString(benchmark::State& state)
{
    if (!FloatsWriteTheSameText(state))
        return;
    for (auto _ : state)
    {
        // These 15 characters fit into the string object itself in the common standard libraries,
        // so this mostly shows formatting without a heap allocation.
        std::string const sOut = fmt::format("[{}|{}|{}]", 1.f, 2.5f, 3.14159f);
        benchmark::DoNotOptimize(sOut.data());
    }
}
void TextXNewString(benchmark::State& state)
{
    for (auto _ : state)
    {
        xCTString<char> sOut;
        xStringBlindFormat(sOut, "Loading '{0}' ({1} of {2})", c_szLevel, 3u, 12u);
        benchmark::DoNotOptimize(sOut.Sz());
    }
}
void TextFmtNewString(benchmark::State& state)
{
    for (auto _ : state)
    {
        // At 42 characters the text is too long for that inline room, so here the string has to
        // allocate.
        std::string const sOut = fmt::format("Loading '{}' ({} of {})", c_szLevel, 3u, 12u);
        benchmark::DoNotOptimize(sOut.data());
    }
}

// Three plain arguments, two texts and a line number, with the function's signature making up 41
// of the 74 characters.
void FatalLineX(benchmark::State& state) { RunX(state, "xAndroidInterrupt @ {0} {1} {2}", c_szFunction, c_szUnit, 412u); }
void FatalLinePrintf(benchmark::State& state)
{
    RunPrintf(state, "xAndroidInterrupt @ %s %s %u", c_szFunction, c_szUnit, 412u);
}
void FatalLineFmt(benchmark::State& state) { RunFmt(state, "xAndroidInterrupt @ {} {} {}", c_szFunction, c_szUnit, 412u); }
} // namespace

BENCHMARK(IntegersX);
BENCHMARK(IntegersPrintf);
BENCHMARK(IntegersFmt);
BENCHMARK(TextX);
BENCHMARK(TextPrintf);
BENCHMARK(TextFmt);
BENCHMARK(HexX);
BENCHMARK(HexPrintf);
BENCHMARK(HexFmt);
BENCHMARK(FloatsX);
BENCHMARK(FloatsPrintf);
BENCHMARK(FloatsFmt);
BENCHMARK(FloatsFmtShortest);
BENCHMARK(FloatsXNewString);
BENCHMARK(FloatsFmtNewString);
BENCHMARK(TextXNewString);
BENCHMARK(TextFmtNewString);
BENCHMARK(FatalLineX);
BENCHMARK(FatalLinePrintf);
BENCHMARK(FatalLineFmt);
