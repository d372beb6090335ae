// Throughput of the triangle mesh stream (binary format, every pair of
// triangle and vertex formats) on a 100,000-triangle mesh, and of the brute
// force ray casts against it.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Gives the mesh a serializable owner, which is what the save and load calls of the two stream
// benchmarks take.
class xCMeshBenchHolder : public xISerializable
{
    xMETA_CLASS(xCMeshBenchHolder, xISerializable, 0x7E5700F2);

public:
    bool Serialize(xISerializer& serializer) override
    {
        // The base part goes first, and the mesh is skipped if it fails. One method serves saving
        // and loading, so both keep the same order.
        return xISerializable::Serialize(serializer) && m_oMesh.Serialize(serializer);
    }
    xSTriangleMesh m_oMesh;
};

// A rippled grid of 224 × 224 quads: 100,352 triangles, 50,625 vertices.
void BuildGrid(xSTriangleMesh& mesh)
{
    constexpr unsigned c_uQuads = 224;
    constexpr unsigned c_uSide = c_uQuads + 1;
    xSVertex* v = mesh.AddVertices(c_uSide * c_uSide);
    for (unsigned z = 0; z < c_uSide; ++z)
        for (unsigned x = 0; x < c_uSide; ++x)
        {
            // Vertices lie row by row, (x, z) at z * 225 + x; the triangle loop below computes its
            // indices from this layout.
            xSVertex& r = v[z * c_uSide + x];
            xFloat const fx = xFloat(x) * 0.1f, fz = xFloat(z) * 0.1f;
            r.m_v3Position = xCVec3(fx, std::sin(fx) * std::cos(fz), fz);
            // The normal of the height y = sin(x)cos(z) is (-dy/dx, 1, -dy/dz), hence the minus on
            // the first term and the plus on the last.
            r.m_v3Normal = xCVec3(-std::cos(fx) * std::cos(fz), 1.0f, std::sin(fx) * std::sin(fz)).GetNormalized();
            r.m_v2TexCoord = xCVec2(xFloat(x) / c_uQuads, xFloat(z) / c_uQuads);
            r.m_oColor = xCColor(0.5f, xFloat(x) / c_uSide, xFloat(z) / c_uSide, 1.0f);
        }
    for (unsigned z = 0; z < c_uQuads; ++z)
        for (unsigned x = 0; x < c_uQuads; ++x)
        {
            // The quad's first corner; a + c_uSide is the same corner one row on. The first quad
            // gives (0, 225, 226) and (0, 226, 1), which share the diagonal and wind the same way,
            // facing +Y like the vertex normals.
            unsigned const a = z * c_uSide + x;
            mesh.GrabTriangles().AddCopy(xSTriangle(a, a + c_uSide, a + c_uSide + 1));
            mesh.GrabTriangles().AddCopy(xSTriangle(a, a + c_uSide + 1, a + 1));
        }
}

// Built on first use, after reflection is started, and shared by all the mesh benchmarks. It is
// never deleted, so it lives until the process ends.
xCMeshBenchHolder& Grid()
{
    static xCMeshBenchHolder* s_pHolder = [] {
        xStartReflectionForTests();
        auto* p = new xCMeshBenchHolder();
        BuildGrid(p->m_oMesh);
        return p;
    }();
    return *s_pHolder;
}

// The formats are set on the shared mesh and stay there for the next benchmark, so each one that
// saves must call this first.
void SetFormats(benchmark::State& state)
{
    Grid().m_oMesh.SetTrianglesSerializationFormat(xSTriangleMeshTriangleSerializationFormat::EType(state.range(0)));
    Grid().m_oMesh.SetVertexSerializationFormat(xSTriangleMeshVertexSerializationFormat::EType(state.range(1)));
}

void BM_MeshWriteBinary(benchmark::State& state)
{
    SetFormats(state);
    xUInt64 uBytes = 0;
    for (auto _ : state)
    {
        // A new stream per iteration, so its content is one saved mesh and the byte count adds one
        // file at a time.
        xCMemoryBinaryStream oStream;
        if (!xISerializable::SaveContentToBinaryStream(Grid(), oStream))
            state.SkipWithError("save failed");
        uBytes += oStream.GetContent().GetCount();
        benchmark::DoNotOptimize(oStream.GetContent().GetData());
    }
    state.SetBytesProcessed(int64_t(uBytes));
}

void BM_MeshReadBinary(benchmark::State& state)
{
    SetFormats(state);
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(Grid(), oStream))
        state.SkipWithError("save failed");
    xUInt64 uBytes = 0;
    for (auto _ : state)
    {
        // Saving, or the load before, has moved the stream's position, so each read must rewind
        // first.
        oStream.SeekToBeginning();
        // Each load fills a new, empty holder; making and destroying it is part of the time.
        xCMeshBenchHolder oRead;
        if (!xISerializable::LoadContentFromBinaryStream(oRead, oStream))
            state.SkipWithError("load failed");
        uBytes += oStream.GetContent().GetCount();
        benchmark::DoNotOptimize(oRead.m_oMesh.GetNbTriangles());
    }
    state.counters["file_bytes"] = double(oStream.GetContent().GetCount());
    state.SetBytesProcessed(int64_t(uBytes));
}

void FormatPairs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"tri", "vtx"});
    // Triangle format 0 is paired with vertex format 0 only, while 1 and 2 take all three vertex
    // formats: 7 pairs out of 9.
    for (int t = 0; t < 3; ++t)
        for (int v = 0; v < 3; ++v)
            if (t != 0 || v == 0)
                b->Args({t, v});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MeshWriteBinary)->Apply(FormatPairs);
BENCHMARK(BM_MeshReadBinary)->Apply(FormatPairs);

// One vertical ray per iteration across the grid, through every triangle.
void BM_MeshRayCast(benchmark::State& state)
{
    xSTriangleMesh const& rMesh = Grid().m_oMesh;
    unsigned i = 0;
    for (auto _ : state)
    {
        // Both coordinates run from 0.05 to 199 * 0.11 + 0.05 = 21.94, inside the grid's 22.4. As
        // 7 and 200 share no factor, z also takes all 200 values, in another order than x: i = 30
        // gives x = 3.35 and z = 1.15.
        xFloat const x = xFloat(i % 200) * 0.11f + 0.05f, z = xFloat((i * 7) % 200) * 0.11f + 0.05f;
        xCVec3 v3Hit;
        bool bHit = false;
        // The heights stay within -1 and 1, so a segment from y = 5 to -5 spans the whole surface.
        // RayCastY takes only x and z.
        switch (state.range(0))
        {
        case 0: bHit = rMesh.RayCast(xCVec3(x, 5.0f, z), xCVec3(x, -5.0f, z), &v3Hit); break;
        case 1: bHit = rMesh.RayCastFrontFaceCulling(xCVec3(x, 5.0f, z), xCVec3(x, -5.0f, z), &v3Hit); break;
        case 2: bHit = rMesh.RayCastClosest(xCVec3(x, 5.0f, z), xCVec3(x, -5.0f, z), &v3Hit); break;
        default: bHit = rMesh.RayCastY(xCVec2(x, z), &v3Hit, nullptr); break;
        }
        benchmark::DoNotOptimize(bHit);
        ++i;
    }
    // Items are triangles, not rays, so the rate compares with that of a mesh of another size.
    state.SetItemsProcessed(int64_t(state.iterations()) * rMesh.GetNbTriangles());
}
BENCHMARK(BM_MeshRayCast)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
} // namespace

xREGISTER_CLASS(xCMeshBenchHolder);
