// Loading a cooked geometry of one mesh of about 100,000 triangles (a
// sphere) from memory, as a level load reads it: the binary format, the
// mesh, its material and its buffer.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <benchmark/benchmark.h>

namespace
{
// Cooks one sphere geometry into a memory stream, then times loading that stream into a fresh
// geometry on each pass. The sphere, the source geometry and the cooking stay ahead of the timed
// loop, and the inner scope frees them before it starts.
void BM_LoadCookedGeometry100kTriangles(benchmark::State& state)
{
    xStartReflectionForTests();
    xCMemoryBinaryStream oStream;
    unsigned uTriangles = 0;
    {
        xSTriangleMesh oSphere;
        oSphere.BuildSphere(xCVec3(0.0f, 0.0f, 0.0f), 1.0f, 224, 224);
        uTriangles = oSphere.GetNbTriangles();
        xCGeometry oGeometry;
        oGeometry._AddMesh(xTestNewMesh(oSphere));
        if (!xISerializable::SaveContentToBinaryStream(oGeometry, oStream))
            state.SkipWithError("cannot cook the geometry");
    }
    for (auto _ : state)
    {
        // Saving and loading both move the stream's position, so each pass has to rewind before it
        // reads.
        oStream.SeekToBeginning();
        xCGeometry oLoaded;
        if (!xISerializable::LoadContentFromBinaryStream(oLoaded, oStream))
            state.SkipWithError("cannot load the geometry");
        benchmark::DoNotOptimize(oLoaded.GetBBox());
        // The clock stops for the unload and the flush, so the figure is that of the load. The
        // destructor of oLoaded still runs on the clock, but on a geometry already unloaded.
        state.PauseTiming();
        oLoaded.Unload();
        xTestFlushGeometryLibraries();
        state.ResumeTiming();
    }
    state.counters["triangles"] = double(uTriangles);
    state.counters["bytes"] = double(oStream.GetContent().GetCount());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(oStream.GetContent().GetCount()));
    xTestFlushGeometryLibraries();
}
BENCHMARK(BM_LoadCookedGeometry100kTriangles)->Unit(benchmark::kMillisecond);
} // namespace
