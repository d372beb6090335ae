// The frustum's planes from a view-projection matrix or a camera basis.
#include "Common/Math/Volumes/xFrustum.h"

#include "Common/Math/Values/xMatrix4.h"

namespace
{
// Column k of m as four values.
struct xSColumn
{
    xFloat m_afV[4];
};

xSColumn Column(xCMatrix4 const& m, xUInt k)
{
    return xSColumn{{m.m_aafM[0][k], m.m_aafM[1][k], m.m_aafM[2][k], m.m_aafM[3][k]}};
}

// The plane that keeps the points where the combination of columns K >= 0.
xCPlane PlaneOf(xFloat k0, xFloat k1, xFloat k2, xFloat k3)
{
    xFloat const fLength = xCVec3(k0, k1, k2).GetNorm();
    return xCPlane(xCVec3(-k0, -k1, -k2) / fLength, k3 / fLength);
}

xCPlane PlaneOf(xSColumn const& a, xFloat s, xSColumn const& b)
{
    return PlaneOf(a.m_afV[0] + s * b.m_afV[0], a.m_afV[1] + s * b.m_afV[1], a.m_afV[2] + s * b.m_afV[2],
                   a.m_afV[3] + s * b.m_afV[3]);
}

// The plane through the eye and the near rectangle's edge at centre + edge,
// running along side; its normal points away from the rectangle's centre.
xCPlane SidePlane(xCVec3 const& eye, xCVec3 const& centre, xCVec3 const& edge, xCVec3 const& side)
{
    xCVec3 vNormal = (centre + edge - eye).Cross(side).GetNormalized();
    if (vNormal.Dot(edge) < 0.0f)
        vNormal = -vNormal;
    return xCPlane(vNormal, vNormal.Dot(eye));
}
} // namespace

void xCFrustum::ComputePlanesFromMatrix(xCMatrix4 const& m)
{
    xSColumn const c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2), c3 = Column(m, 3);
    m_aPlanes[Left] = PlaneOf(c3, 1.0f, c0);
    m_aPlanes[Right] = PlaneOf(c3, -1.0f, c0);
    m_aPlanes[Top] = PlaneOf(c3, -1.0f, c1);
    m_aPlanes[Bottom] = PlaneOf(c3, 1.0f, c1);
    m_aPlanes[Near] = PlaneOf(c2.m_afV[0], c2.m_afV[1], c2.m_afV[2], c2.m_afV[3]);
    m_aPlanes[Far] = PlaneOf(c3, -1.0f, c2);
    _UpdateLanes();
}

void xCFrustum::ComputePlanesFromCamera(xCVec3 const& axisA, xCVec3 const& axisB, xCVec3 const& at, xCVec3 const& eye,
                                        xFloat nearDist, xFloat halfA, xFloat halfB, xFloat farDist, xFloat, xFloat)
{
    xCVec3 const vCentre = eye + at * nearDist;
    xCVec3 const vA = axisA * halfA, vB = axisB * halfB;
    m_aPlanes[0] = SidePlane(eye, vCentre, vA, axisB);
    m_aPlanes[1] = SidePlane(eye, vCentre, -vA, axisB);
    m_aPlanes[2] = SidePlane(eye, vCentre, vB, axisA);
    m_aPlanes[3] = SidePlane(eye, vCentre, -vB, axisA);
    m_aPlanes[Near] = xCPlane(-at, -at.Dot(vCentre));
    m_aPlanes[Far] = xCPlane(at, at.Dot(eye + at * farDist));
    _UpdateLanes();
}
