// Engine triangle meshes as Bullet BVH triangle-mesh shapes: the packed
// vertex and index arrays (12 bytes a vertex, 12 a triangle, one block for
// both), Bullet's view of them, and the shape, which either owns its arrays
// or shares another shape's.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

class xSTriangleMesh;

// Where one pair of arrays lies; it owns nothing.
class xCBulletTriangleIndexVertexArrayData
{
public:
    xCBulletTriangleIndexVertexArrayData() = default;
    explicit xCBulletTriangleIndexVertexArrayData(_xCNoInitArg const&) {}

    xInt32* m_piIndices = nullptr;
    float* m_pfVertices = nullptr;
    int m_iTriangleCount = 0;
    int m_iTriangleStride = 0;
    int m_iVertexCount = 0;
    int m_iVertexStride = 0;
};

// The arrays of a mesh in one owned block: the positions, then the indices.
class xCBulletTriangleIndexVertexArrayAlloc : public xCBulletTriangleIndexVertexArrayData
{
public:
    // A mesh without triangles makes no block.
    explicit xCBulletTriangleIndexVertexArrayAlloc(xSTriangleMesh const& mesh);
    xCBulletTriangleIndexVertexArrayAlloc() = default;
    ~xCBulletTriangleIndexVertexArrayAlloc();
    xCBulletTriangleIndexVertexArrayAlloc(xCBulletTriangleIndexVertexArrayAlloc const&) = delete;
    xCBulletTriangleIndexVertexArrayAlloc& operator=(xCBulletTriangleIndexVertexArrayAlloc const&) = delete;

    void* m_pBlock = nullptr;
};

// Bullet's view of a pair of arrays; it owns nothing.
class xCBulletTriangleIndexVertexArray : public btTriangleIndexVertexArray
{
public:
    explicit xCBulletTriangleIndexVertexArray(xCBulletTriangleIndexVertexArrayData const& data);
};

// The arrays a shape uses, built before its Bullet part, which reads them.
struct xSBulletTriangleMeshArrays
{
    explicit xSBulletTriangleMeshArrays(xSTriangleMesh const& mesh);
    explicit xSBulletTriangleMeshArrays(xCBulletTriangleIndexVertexArrayData const& shared);

    xCBulletTriangleIndexVertexArrayAlloc m_oAlloc;
    xCBulletTriangleIndexVertexArrayData m_oData;
    xCBulletTriangleIndexVertexArray m_oArray;
    bool m_bOwnsArrays;
};

class xCBulletTriangleMeshShape : private xSBulletTriangleMeshArrays, public btBvhTriangleMeshShape
{
public:
    // Copies the mesh's positions and triangles into arrays of its own.
    explicit xCBulletTriangleMeshShape(xSTriangleMesh const& mesh);
    // Uses the arrays without owning them; they must outlive the shape.
    explicit xCBulletTriangleMeshShape(xCBulletTriangleIndexVertexArrayData const& data);
    xCBulletTriangleMeshShape(xCBulletTriangleMeshShape const&) = delete;
    xCBulletTriangleMeshShape& operator=(xCBulletTriangleMeshShape const&) = delete;

    // The arrays the shape owns; all zero when it owns none.
    xCBulletTriangleIndexVertexArrayData const& GetAllocatedData() const { return m_oAlloc; }
    // The arrays the shape uses.
    xCBulletTriangleIndexVertexArrayData const& GetArrayData() const { return m_oData; }
    bool OwnsArrays() const { return m_bOwnsArrays; }
};
