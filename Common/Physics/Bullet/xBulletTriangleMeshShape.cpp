// Triangle-mesh arrays and shapes for Bullet.
#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Physics/Bullet/xBulletAdapter.h"

#include <cstring>

namespace
{
// Three floats for a vertex or three xInt32 indices for a triangle: both take 12 bytes, so one
// stride serves both arrays.
constexpr int c_iStride = 12;

xCBulletTriangleIndexVertexArrayData const& _xBuildable(xCBulletTriangleIndexVertexArrayData const& data)
{
    // A mesh without triangles is replaced by the shared empty-mesh arrays, so the tree is still
    // built from something valid in form.
    return data.m_iTriangleCount > 0 ? data : xBtEmptyMeshArrays();
}
} // namespace

xCBulletTriangleIndexVertexArrayAlloc::xCBulletTriangleIndexVertexArrayAlloc(xSTriangleMesh const& mesh)
{
    unsigned const uTriangles = mesh.GetNbTriangles();
    // The pointers and counts keep their null and zero defaults, even if the mesh has vertices.
    if (uTriangles == 0)
        return;
    unsigned const uVertices = mesh.GetNbVertices();
    // For 4 vertices and 2 triangles the block is 12 * (4 + 2) = 72 bytes, and the indices start
    // at byte 48.
    xUInt8* const pBlock = static_cast<xUInt8*>(xCBasicAllocator::Allocate(c_iStride * (uVertices + uTriangles), alignof(float)));
    float* const pVertices = reinterpret_cast<float*>(pBlock);
    xSVertex const* const pSource = mesh.GetVertices().GetData();
    for (unsigned i = 0; i < uVertices; ++i)
    {
        pVertices[3 * i + 0] = pSource[i].m_v3Position.m_fX;
        pVertices[3 * i + 1] = pSource[i].m_v3Position.m_fY;
        pVertices[3 * i + 2] = pSource[i].m_v3Position.m_fZ;
    }
    xInt32* const pIndices = reinterpret_cast<xInt32*>(pBlock + c_iStride * uVertices);
    xSTriangle const* const pTriangles = mesh.GetTriangles().GetData();
    for (unsigned i = 0; i < uTriangles; ++i)
    {
        pIndices[3 * i + 0] = xInt32(pTriangles[i].m_uA);
        pIndices[3 * i + 1] = xInt32(pTriangles[i].m_uB);
        pIndices[3 * i + 2] = xInt32(pTriangles[i].m_uC);
    }
    m_pBlock = pBlock;
    m_piIndices = pIndices;
    m_pfVertices = pVertices;
    m_iTriangleCount = int(uTriangles);
    m_iTriangleStride = c_iStride;
    m_iVertexCount = int(uVertices);
    m_iVertexStride = c_iStride;
}

xCBulletTriangleIndexVertexArrayAlloc::~xCBulletTriangleIndexVertexArrayAlloc()
{
    if (m_pBlock)
        xCBasicAllocator::Deallocate(m_pBlock);
}

xCBulletTriangleIndexVertexArray::xCBulletTriangleIndexVertexArray(xCBulletTriangleIndexVertexArrayData const& data)
    : btTriangleIndexVertexArray(data.m_iTriangleCount, data.m_piIndices, data.m_iTriangleStride, data.m_iVertexCount,
                                 data.m_pfVertices, data.m_iVertexStride)
{
}

// The initialisers follow the member order: m_oData takes its pointers from the filled m_oAlloc,
// and m_oArray reads m_oData. For an empty mesh m_bOwnsArrays is true as well, although m_oData
// then points at the shared empty arrays.
xSBulletTriangleMeshArrays::xSBulletTriangleMeshArrays(xSTriangleMesh const& mesh)
    : m_oAlloc(mesh), m_oData(_xBuildable(m_oAlloc)), m_oArray(m_oData), m_bOwnsArrays(true)
{
}

// m_oAlloc stays empty here, so its destructor frees nothing and the shared arrays are left to
// their owner.
xSBulletTriangleMeshArrays::xSBulletTriangleMeshArrays(xCBulletTriangleIndexVertexArrayData const& shared)
    : m_oData(_xBuildable(shared)), m_oArray(m_oData), m_bOwnsArrays(false)
{
}

// The two flags ask Bullet for quantised bounds and for the tree to be built at once, which reads
// the arrays during construction.
xCBulletTriangleMeshShape::xCBulletTriangleMeshShape(xSTriangleMesh const& mesh)
    : xSBulletTriangleMeshArrays(mesh), btBvhTriangleMeshShape(&m_oArray, true, true)
{
}

// Just the arrays are shared; this shape still builds a tree of its own over them.
xCBulletTriangleMeshShape::xCBulletTriangleMeshShape(xCBulletTriangleIndexVertexArrayData const& data)
    : xSBulletTriangleMeshArrays(data), btBvhTriangleMeshShape(&m_oArray, true, true)
{
}
