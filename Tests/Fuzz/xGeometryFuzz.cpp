// libFuzzer target: any bytes as a cooked geometry (the content of a binary
// file whose main object is the geometry), with its meshes, buffers and
// embedded materials. A geometry that reads is written and read back, and
// must read again with the same meshes.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
void CheckRereads(xCGeometry& geometry)
{
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(geometry, oStream))
        std::abort();
    oStream.SeekToBeginning();
    xCGeometry oAgain;
    if (!xISerializable::LoadContentFromBinaryStream(oAgain, oStream) || oAgain.GetMeshCount() != geometry.GetMeshCount())
        std::abort();
    for (unsigned i = 0; i < geometry.GetMeshCount(); ++i)
        if (oAgain.GetMeshes()[i]->GetMeshBuffer()->GetTriMesh().GetNbTriangles() !=
            geometry.GetMeshes()[i]->GetMeshBuffer()->GetTriMesh().GetNbTriangles())
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    {
        xCMemoryBinaryStream oStream;
        if (size > 0)
            std::memcpy(oStream.SetEmptyBuffer(unsigned(size)), data, size);
        xCGeometry oGeometry;
        bool bComplete = xISerializable::LoadContentFromBinaryStream(oGeometry, oStream);
        // Only a whole geometry can be written back.
        for (unsigned i = 0; bComplete && i < oGeometry.GetMeshCount(); ++i)
            bComplete = !oGeometry.GetMeshes()[i].IsNull() && !oGeometry.GetMeshes()[i]->GetMeshBuffer().IsNull() &&
                        oGeometry.GetMeshes()[i]->GetMaterialResource();
        if (bComplete)
            CheckRereads(oGeometry);
    }
    xTestFlushGeometryLibraries();
    return 0;
}
