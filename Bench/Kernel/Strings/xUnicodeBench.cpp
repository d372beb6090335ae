// UTF-8 decoding and measuring of a large mixed-script text, against a plain
// loop over its bytes (the memory-bandwidth bound).
#include "Common/Kernel/Strings/xUnicode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// About 4 MiB: Latin, accented Latin, Cyrillic, Greek, CJK, typography, emoji.
std::string const& GetMixedText()
{
    static std::string const s_sText = [] {
        char const* const apPieces[] = {
            "The old lighthouse keeper walked along the shore. ",
            "Caf\xC3\xA9 \xC3\xA0 la cr\xC3\xA8me, \xC3\x86r\xC3\xB8sk\xC3\xB8" "bing, Stra\xC3\x9F" "e. ",
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80! ",
            "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1. ",
            "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC\xE3\x81\x8B\xE3\x81\xAA\xE3\x82\xAB\xE3\x83\x8A. ",
            "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x94 50\xE2\x80\xB0\xE2\x80\xA6 ",
            "\xF0\x9F\x98\x80\xF0\x9F\x8C\x8A ",
        };
        std::string sText;
        while (sText.size() < (4u << 20))
            for (char const* pPiece : apPieces)
                sText += pPiece;
        return sText;
    }();
    return s_sText;
}

void CountCodepoint(unsigned, void* user)
{
    ++*static_cast<unsigned*>(user);
}

void ByteLoop(benchmark::State& state)
{
    std::string const& sText = GetMixedText();
    unsigned char const* const pBytes = reinterpret_cast<unsigned char const*>(sText.data());
    for (auto _ : state)
    {
        unsigned uSum = 0;
        for (std::size_t i = 0, n = sText.size(); i < n; ++i)
            uSum += pBytes[i];
        benchmark::DoNotOptimize(uSum);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}

void DecodeFromUtf8(benchmark::State& state)
{
    std::string const& sText = GetMixedText();
    for (auto _ : state)
    {
        unsigned uCount = 0;
        xSUnicode::DecodeFromUtf8(sText.c_str(), &CountCodepoint, &uCount);
        benchmark::DoNotOptimize(uCount);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}

void ComputeCodepointsCountFromUtf8(benchmark::State& state)
{
    std::string const& sText = GetMixedText();
    for (auto _ : state)
        benchmark::DoNotOptimize(xSUnicode::ComputeCodepointsCountFromUtf8(sText.c_str()));
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}

void ComputeLengthFromUtf8(benchmark::State& state)
{
    std::string const& sText = GetMixedText();
    for (auto _ : state)
    {
        unsigned uFirstError;
        unsigned uErrorCount;
        benchmark::DoNotOptimize(xSUnicode::ComputeLengthFromUtf8(sText.c_str(), '?', uFirstError, uErrorCount));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}

void ConvertFromUtf8Wide(benchmark::State& state)
{
    std::string const& sText = GetMixedText();
    for (auto _ : state)
    {
        xCTString<wchar_t> sOut;
        xSUnicode::ConvertFromUtf8(sText.c_str(), sOut);
        benchmark::DoNotOptimize(sOut.Sz());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}
} // namespace

BENCHMARK(ByteLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeFromUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeCodepointsCountFromUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeLengthFromUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertFromUtf8Wide)->Unit(benchmark::kMillisecond);
