// libFuzzer target: any bytes as a triangle mesh stream, read through the
// byte-buffer test serializer (first byte even) or as the content of a
// binary file whose main object holds a mesh (first byte odd). A mesh that
// reads is written and read back, and must read again.
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Fuzz/xMeshStreamFuzzHolder.h"
#include "Tests/Support/xMeshTestSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
void CheckRereads(xSTriangleMesh& mesh)
{
    xMeshTest::xCTestWriter oWriter;
    if (!mesh.Serialize(oWriter))
        std::abort();
    xSTriangleMesh oAgain;
    xMeshTest::xCTestReader oReader(oWriter.GetBytes());
    if (!oAgain.Serialize(oReader) || oAgain.GetNbVertices() != mesh.GetNbVertices() ||
        oAgain.GetNbTriangles() != mesh.GetNbTriangles())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0)
    {
        xSTriangleMesh oMesh;
        xMeshTest::xCTestReader oReader(data + 1, size - 1);
        if (oMesh.Serialize(oReader))
            CheckRereads(oMesh);
        return 0;
    }
    xCMemoryBinaryStream oStream;
    if (size > 1)
        std::memcpy(oStream.SetEmptyBuffer(unsigned(size - 1)), data + 1, size - 1);
    xCMeshFuzzHolder oHolder;
    if (xISerializable::LoadContentFromBinaryStream(oHolder, oStream))
        CheckRereads(oHolder.m_oMesh);
    return 0;
}
