// libFuzzer target: any bytes as a cooked collision mesh (the content of a
// binary file whose main object is the mesh). A mesh that reads is written
// and read back, and must read again with the same shapes in reverse order;
// it is installed, placed in a world as a shared shape list and hit by a ray.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletWorld.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Physics/World/xStaticShapes.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
std::vector<xUInt32> Kinds(xCCollisionMesh const& mesh)
{
    std::vector<xUInt32> vKinds;
    for (xI3dShape const& rShape : mesh.GetShapes())
        vKinds.push_back(rShape.GetKind());
    return vKinds;
}

void CheckRereads(xCCollisionMesh& mesh)
{
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(mesh, oStream))
        std::abort();
    oStream.SeekToBeginning();
    xCCollisionMesh oAgain;
    if (!xISerializable::LoadContentFromBinaryStream(oAgain, oStream))
        std::abort();
    std::vector<xUInt32> const vKinds = Kinds(mesh);
    if (Kinds(oAgain) != std::vector<xUInt32>(vKinds.rbegin(), vKinds.rend()))
        std::abort();
}

void CheckInstalls(xCCollisionMesh& mesh)
{
    xCBox3 oBounds;
    mesh.ComputeBounding(oBounds);
    if (!mesh.Install() || !mesh.GetInstalledShape())
        std::abort();
    {
        xCBulletWorld oWorld(1.0f / 60.0f, 0);
        xIStaticSharedShapeList* const pList =
            oWorld.CreateStaticSharedShapeList(xCPhysicFilter::DefaultStatic, mesh.GetInstalledShape(), false);
        pList->SetLocalScaling(xCVec3(2.0f, 1.0f, 0.5f));
        oWorld.RayCast(xCPhysicFilter::All, xCVec3(0.0f, 100.0f, 0.0f), xCVec3(0.0f, -100.0f, 0.0f), nullptr, nullptr,
                       nullptr);
        oWorld.DestroyStaticSharedShapeList(*pList);
    }
    if (!mesh.Uninstall())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    xCMemoryBinaryStream oStream;
    if (size > 0)
        std::memcpy(oStream.SetEmptyBuffer(unsigned(size)), data, size);
    xCCollisionMesh oMesh;
    if (xISerializable::LoadContentFromBinaryStream(oMesh, oStream))
    {
        CheckRereads(oMesh);
        CheckInstalls(oMesh);
    }
    return 0;
}
