// UTF-8 decoding and measuring of a large mixed-script text and of a mostly
// ASCII one (English and French game sentences, as game texts are), against a
// plain loop over their bytes (the memory-bandwidth bound).
#include "Common/Kernel/Strings/xUnicode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// About 4 MiB: Latin, accented Latin, Cyrillic, Greek, CJK, typography, emoji.
std::string const& GetMixedText()
{
    // The lambda runs once, on the first call, and later calls return the same string. Every
    // benchmark fetches its text before its timed loop, so building it is not measured.
    static std::string const s_sText = [] {
        // Where a hex escape is followed by a letter that is also a hex digit, the literal is
        // split in two: in "\xB8" "bing" the b would otherwise be read as part of the escape.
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
        // The size is checked only after a whole round of pieces, so the text passes 4,194,304
        // bytes by less than one round and never ends inside a multi-byte sequence.
        while (sText.size() < (4u << 20))
            for (char const* pPiece : apPieces)
                sText += pPiece;
        return sText;
    }();
    return s_sText;
}

// About 4 MiB of English and French sentences.
std::string const& GetMostlyAsciiText()
{
    static std::string const s_sText = [] {
        char const* const apPieces[] = {
            "The match flickers; something moves behind the cellar door. ",
            "Keep the light close and the ghosts keep away. ",
            ("L'all\xC3\xA9" "e est sombre, la bougie s'\xC3\xA9teint pr\xC3\xA8s de la fen\xC3\xAAtre. "),
            "Il reste trois allumettes dans la bo\xC3\xAEte. ",
        };
        std::string sText;
        // As above, only whole rounds are added, which also keeps the share of accented letters
        // the same throughout the text.
        while (sText.size() < (4u << 20))
            for (char const* pPiece : apPieces)
                sText += pPiece;
        return sText;
    }();
    return s_sText;
}

// Returns a reference to one of the static strings, so it stays valid for the whole run and both
// arguments can share one benchmark body.
std::string const& GetText(benchmark::State const& state)
{
    return state.range(0) ? GetMostlyAsciiText() : GetMixedText();
}

// Ignores the codepoint and counts calls through the user pointer, which must point to an
// unsigned. The decoding figure therefore includes one indirect call per codepoint.
void CountCodepoint(unsigned, void* user)
{
    ++*static_cast<unsigned*>(user);
}

void ByteLoop(benchmark::State& state)
{
    std::string const& sText = GetText(state);
    // Plain char may be signed, and bytes from 0x80 up would then be added as negative numbers.
    unsigned char const* const pBytes = reinterpret_cast<unsigned char const*>(sText.data());
    for (auto _ : state)
    {
        unsigned uSum = 0;
        // The sum cannot wrap at this size: 4,194,304 bytes of 255 give 1,069,547,520, well within
        // 32 bits.
        for (std::size_t i = 0, n = sText.size(); i < n; ++i)
            uSum += pBytes[i];
        // Without this use of the sum the compiler could drop the whole loop.
        benchmark::DoNotOptimize(uSum);
    }
    // All the benchmarks here report the source bytes read, not the output produced, so their
    // rates compare directly with this one.
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}

void DecodeFromUtf8(benchmark::State& state)
{
    std::string const& sText = GetText(state);
    for (auto _ : state)
    {
        unsigned uCount = 0;
        // No length is passed, so the text has to end at its terminator. None of the pieces holds
        // a zero byte, so the whole text is read.
        xSUnicode::DecodeFromUtf8(sText.c_str(), &CountCodepoint, &uCount);
        benchmark::DoNotOptimize(uCount);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}

void ComputeCodepointsCountFromUtf8(benchmark::State& state)
{
    std::string const& sText = GetText(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(xSUnicode::ComputeCodepointsCountFromUtf8(sText.c_str()));
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}

void ComputeLengthFromUtf8(benchmark::State& state)
{
    std::string const& sText = GetText(state);
    for (auto _ : state)
    {
        // Only the returned length is used; the two error outputs are not read afterwards.
        unsigned uFirstError;
        unsigned uErrorCount;
        benchmark::DoNotOptimize(xSUnicode::ComputeLengthFromUtf8(sText.c_str(), '?', uFirstError, uErrorCount));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}

void ConvertFromUtf8Wide(benchmark::State& state)
{
    std::string const& sText = GetText(state);
    for (auto _ : state)
    {
        // A new string for each iteration, so the time includes growing it from empty and freeing
        // it. The width of wchar_t depends on the platform, 16 bits on Windows and 32 on Linux, so
        // compare results on one platform only.
        xCTString<wchar_t> sOut;
        xSUnicode::ConvertFromUtf8(sText.c_str(), sOut);
        benchmark::DoNotOptimize(sOut.Sz());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(sText.size()));
}
} // namespace

// Argument 0: the mixed-script text; 1: the mostly-ASCII one.
BENCHMARK(ByteLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeFromUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeCodepointsCountFromUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeLengthFromUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertFromUtf8Wide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
