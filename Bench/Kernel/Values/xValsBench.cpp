// MD5 throughput over short keys and 64 KiB, bit copies at unaligned offsets
// against a bit-by-bit loop, bit-vector appends, and random draws.
#include "Common/Kernel/Containers/xBitsVector.h"
#include "Common/Kernel/Values/xMd5.h"
#include "Common/Kernel/Memory/xMemUtils.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Kernel/Strings/xString.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// The same bytes on every run. As 131 is odd, the pattern goes through all 256 byte values before
// it repeats: 7, 138, 13 and so on.
std::vector<xUInt8> Bytes(unsigned size)
{
    std::vector<xUInt8> aBytes(size);
    for (unsigned i = 0; i < size; ++i)
        aBytes[i] = xUInt8(i * 131 + 7);
    return aBytes;
}

void BM_Md5Bytes(benchmark::State& state)
{
    std::vector<xUInt8> const aData = Bytes(unsigned(state.range(0)));
    xUInt8 aucDigest[16];
    for (auto _ : state)
    {
        xComputeMd5(aData.data(), xUInt32(aData.size()), aucDigest);
        benchmark::DoNotOptimize(aucDigest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Md5Hexa(benchmark::State& state)
{
    xCTStr<char> const sKey("Data/Level/Manor/Cellar.xt", true, true);
    // Kept outside the loop, so the same string object receives every result.
    xCTString<char> sOut;
    for (auto _ : state)
    {
        xComputeMd5Hexa(sKey, sOut);
        benchmark::DoNotOptimize(sOut.Sz());
    }
}

void BM_CopyBitsToOffset(benchmark::State& state)
{
    unsigned const uBits = unsigned(state.range(0));
    std::vector<xUInt8> const aSource = Bytes(uBits / 8 + 1);
    // Writing from bit 5, 64 bits reach bit 68 and so touch nine bytes; uBits / 8 + 2 gives ten.
    std::vector<xUInt8> aDestination(uBits / 8 + 2);
    for (auto _ : state)
    {
        xMemCopyBits(aDestination.data(), 5, aSource.data(), uBits);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (uBits / 8));
}

void BM_CopyBitsFromOffset(benchmark::State& state)
{
    unsigned const uBits = unsigned(state.range(0));
    // Here the source has the offset and needs the extra byte: 64 bits read from bit 3 end at bit
    // 66, in the ninth byte.
    std::vector<xUInt8> const aSource = Bytes(uBits / 8 + 2);
    std::vector<xUInt8> aDestination(uBits / 8 + 1);
    for (auto _ : state)
    {
        xMemCopyBits(aDestination.data(), aSource.data(), 3, uBits);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (uBits / 8));
}

// The reference a bit copy must beat.
void BM_CopyBitsOneByOne(benchmark::State& state)
{
    unsigned const uBits = unsigned(state.range(0));
    std::vector<xUInt8> const aSource = Bytes(uBits / 8 + 1);
    std::vector<xUInt8> aDestination(uBits / 8 + 2);
    for (auto _ : state)
    {
        for (unsigned i = 0; i < uBits; ++i)
        {
            // Bits count from the lowest of each byte: source bit 3 goes to d = 8, which is bit 0
            // of byte 1. The 5 matches the offset in BM_CopyBitsToOffset, so both do the same
            // copy.
            unsigned const d = i + 5;
            xUInt8 const uMask = xUInt8(1u << (d & 7));
            // A zero bit has to be cleared as well as a one set, since the destination keeps its
            // contents between iterations. The mask leaves the other bits of the byte alone.
            if ((aSource[i >> 3] >> (i & 7)) & 1)
                aDestination[d >> 3] |= uMask;
            else
                aDestination[d >> 3] &= xUInt8(~uMask);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (uBits / 8));
}

// Per-vertex flags: 3 bits per vertex for 10000 vertices.
void BM_BitsVectorAdd(benchmark::State& state)
{
    xUInt8 const aucFlags[1] = {0x05};
    for (auto _ : state)
    {
        // Starts empty in each iteration, so the time includes growing to 30,000 bits, or 3,750
        // bytes.
        xCBitsVector oVector;
        for (int i = 0; i < 10000; ++i)
            oVector.Add(aucFlags, 3);
        benchmark::DoNotOptimize(oVector.GetData());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_RandomGetFloat(benchmark::State& state)
{
    // Made once before the loop, so only the draws are timed, each one continuing from the last.
    xCRandom oRandom(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(oRandom.GetFloat(-1.0f, 1.0f));
}
} // namespace

// MD5 works on 64-byte blocks and adds at least nine bytes of padding, so 16 bytes take one block,
// 64 bytes take two and 65,536 take 1,025.
BENCHMARK(BM_Md5Bytes)->Arg(16)->Arg(64)->Arg(65536);
BENCHMARK(BM_Md5Hexa);
BENCHMARK(BM_CopyBitsToOffset)->Arg(64)->Arg(8192);
BENCHMARK(BM_CopyBitsFromOffset)->Arg(64)->Arg(8192);
BENCHMARK(BM_CopyBitsOneByOne)->Arg(64)->Arg(8192);
BENCHMARK(BM_BitsVectorAdd);
BENCHMARK(BM_RandomGetFloat);
