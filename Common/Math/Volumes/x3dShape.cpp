// Bounds and debug drawing of the shapes of compound colliders.
#include "Common/Math/Volumes/x3dShape.h"

#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <cmath>

// Gives each kind of collider shape its bounds and its debug drawing. Bounds are computed with the
// shape's own matrix alone, so they are in the owner's space, and they are merged into a box that
// the caller has already started. Drawing goes through _ComputeWorld, which combines that matrix
// with the owner's. The base class draws nothing, so a kind without an override is silently
// skipped.
void xI3dShape::Draw3dInfo(xCMatrix4 const&, xCImRenderer const&, xCDebugDrawInfo const&) const {}

xCMatrix4 xI3dShape::_ComputeWorld(xCMatrix4 const& owner) const
{
    xCMatrix4 m4World;
    m4World.Mul(owner, m_m4Matrix);
    return m4World;
}

void xCBox3dShape::ExtendBounding(xCBox3& box) const
{
    xCBox3 oBounds;
    oBounds.Transform(m_m4Matrix, m_b3Box.m_v3Min, m_b3Box.m_v3Max);
    box.Extend(oBounds);
}

void xCBox3dShape::Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    renderer.DrawOBox(m_b3Box, _ComputeWorld(owner), info.m_oDrawOpt);
}

void xCSphere3dShape::ExtendBounding(xCBox3& box) const
{
    xCVec3 const vCentre = m_m4Matrix.TransformPoint(m_oSphere.m_v3Center);
    xCVec3 const vRadius(m_oSphere.m_fRadius);
    box.Extend(vCentre - vRadius, vCentre + vRadius);
}

void xCSphere3dShape::Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer,
                                 xCDebugDrawInfo const& info) const
{
    xCMatrix4 m4World = _ComputeWorld(owner);
    // The sphere's centre goes into the matrix, since DrawSphere is handed only a matrix and a
    // radius.
    m4World.LocalTranslate(m_oSphere.m_v3Center);
    renderer.DrawSphere(m4World, m_oSphere.m_fRadius, info.m_oDrawOpt);
}

void xCCylinder3dShape::ExtendBounding(xCBox3& box) const
{
    xCCylinder const& c = m_oCylinder;
    // The axis runs along local y, with m_fTop and m_fBottom as offsets from the centre.
    xCVec3 const vTop = m_m4Matrix.TransformPoint(c.m_v3Center + xCVec3(0.0f, c.m_fTop, 0.0f));
    xCVec3 const vBottom = m_m4Matrix.TransformPoint(c.m_v3Center + xCVec3(0.0f, c.m_fBottom, 0.0f));
    xCVec3 const vUp = m_m4Matrix.GetUp();
    xCBox3 oBounds;
    // A disc of radius r whose unit normal is u reaches r * sqrt(1 - u[i] * u[i]) along axis i. An
    // upright cylinder, u = (0,1,0), thus reaches r on x and z and 0 on y. The clamp to 0 keeps
    // rounding in the up row from giving the root a negative argument and the bounds a NaN.
    for (xUInt i = 0; i < 3; ++i)
    {
        // How far the end discs reach across axis i.
        xFloat const fReach = c.m_fRadius * std::sqrt(std::fmax(0.0f, 1.0f - vUp[i] * vUp[i]));
        // A rotation can put the top end below the bottom one on an axis, so the two are sorted
        // here.
        oBounds.m_v3Min[i] = std::fmin(vTop[i], vBottom[i]) - fReach;
        oBounds.m_v3Max[i] = std::fmax(vTop[i], vBottom[i]) + fReach;
    }
    box.Extend(oBounds);
}

void xCCylinder3dShape::Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer,
                                   xCDebugDrawInfo const& info) const
{
    renderer.DrawCylinder(m_oCylinder, _ComputeWorld(owner), info.m_oDrawOpt);
}

xCMesh3dShape::xCMesh3dShape(xCMatrix4 const& matrix, xSTriangleMesh const& mesh) : xI3dShape(c_uKind, matrix)
{
    m_oMesh.CopyFrom(mesh, false);
}

xCMesh3dShape::xCMesh3dShape(xCMesh3dShape const& other) : xI3dShape(other)
{
    m_oMesh.CopyFrom(other.m_oMesh, false);
}

void xCMesh3dShape::ExtendBounding(xCBox3& box) const
{
    // An empty mesh has no bounds: its inverted box would spread to infinities.
    if (m_oMesh.GetNbVertices() == 0)
        return;
    xCBox3 oLocal;
    m_oMesh.ComputeVerticesBoundingBox(oLocal);
    xCBox3 oBounds;
    // Transforming the local box instead of each vertex is cheaper, but under a rotation the
    // result can be larger than the mesh's tight bounds.
    oBounds.Transform(m_m4Matrix, oLocal.m_v3Min, oLocal.m_v3Max);
    box.Extend(oBounds);
}

void xCMesh3dShape::Draw3dInfo(xCMatrix4 const& owner, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    renderer.DrawTriangleMesh(m_oMesh, _ComputeWorld(owner), info.m_oDrawOpt);
}
