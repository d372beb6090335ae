// One transformed solid of a compound collider: a box, a sphere, a vertical
// cylinder or a triangle mesh. The kind tells which one without a cast.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xSphere.h"
#include "Common/Math/Meshes/xTriangleMesh.h"

class xCDebugDrawInfo;
class xCImRenderer;

class xI3dShape : public xCTNodeListNode<xI3dShape, 0>
{
public:
    virtual ~xI3dShape() = default;
    // Grows box by the shape's bounds in its owner's space.
    virtual void ExtendBounding(xCBox3& box) const = 0;
    // Draws the shape under its matrix followed by owner.
    virtual void Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const;

    xUInt32 GetKind() const { return m_uKind; }

    xUInt32 m_uKind;
    xCMatrix4 m_m4Matrix;

protected:
    xI3dShape(xUInt32 kind, xCMatrix4 const& matrix) : m_uKind(kind), m_m4Matrix(matrix) {}
    xI3dShape(xI3dShape const&) = default;
    xI3dShape& operator=(xI3dShape const&) = delete;

    // The shape's matrix followed by owner.
    xCMatrix4 _ComputeWorld(xCMatrix4 const& owner) const;
};

class xCBox3dShape : public xI3dShape
{
public:
    static constexpr xUInt32 c_uKind = xCBox3::c_uClassId;

    xCBox3dShape() : xCBox3dShape(xCMatrix4::Identity, xCBox3::Null) {}
    explicit xCBox3dShape(xCBox3 const& box) : xCBox3dShape(xCMatrix4::Identity, box) {}
    xCBox3dShape(xCMatrix4 const& matrix, xCBox3 const& box) : xI3dShape(c_uKind, matrix), m_b3Box(box) {}
    xCBox3dShape(xCBox3dShape const&) = default;

    void ExtendBounding(xCBox3& box) const override;
    void Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCBox3 m_b3Box;
};

class xCSphere3dShape : public xI3dShape
{
public:
    static constexpr xUInt32 c_uKind = xCSphere::c_uClassId;

    xCSphere3dShape() : xCSphere3dShape(xCMatrix4::Identity, xCSphere::Null) {}
    explicit xCSphere3dShape(xCSphere const& sphere) : xCSphere3dShape(xCMatrix4::Identity, sphere) {}
    xCSphere3dShape(xCMatrix4 const& matrix, xCSphere const& sphere) : xI3dShape(c_uKind, matrix), m_oSphere(sphere) {}
    xCSphere3dShape(xCSphere3dShape const&) = default;

    // The radius is not scaled by the matrix.
    void ExtendBounding(xCBox3& box) const override;
    void Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCSphere m_oSphere;
};

class xCCylinder3dShape : public xI3dShape
{
public:
    static constexpr xUInt32 c_uKind = xCCylinder::c_uClassId;

    xCCylinder3dShape() : xCCylinder3dShape(xCMatrix4::Identity, xCCylinder::Null) {}
    explicit xCCylinder3dShape(xCCylinder const& cylinder) : xCCylinder3dShape(xCMatrix4::Identity, cylinder) {}
    xCCylinder3dShape(xCMatrix4 const& matrix, xCCylinder const& cylinder)
        : xI3dShape(c_uKind, matrix), m_oCylinder(cylinder)
    {
    }
    xCCylinder3dShape(xCCylinder3dShape const&) = default;

    // The exact bounds of the end discs; the matrix's up row is taken as unit length.
    void ExtendBounding(xCBox3& box) const override;
    void Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCCylinder m_oCylinder;
};

class xCMesh3dShape : public xI3dShape
{
public:
    static constexpr xUInt32 c_uKind = 0x02E44587;

    xCMesh3dShape() : xCMesh3dShape(xCMatrix4::Identity) {}
    explicit xCMesh3dShape(xCMatrix4 const& matrix) : xI3dShape(c_uKind, matrix) {}
    explicit xCMesh3dShape(xSTriangleMesh const& mesh) : xCMesh3dShape(xCMatrix4::Identity, mesh) {}
    xCMesh3dShape(xCMatrix4 const& matrix, xSTriangleMesh const& mesh);
    // The whole mesh is copied.
    xCMesh3dShape(xCMesh3dShape const& other);

    // A mesh without vertices adds nothing.
    void ExtendBounding(xCBox3& box) const override;
    void Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xSTriangleMesh m_oMesh;
};
