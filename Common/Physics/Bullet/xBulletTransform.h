// Conversions between engine vectors and matrices and Bullet's. Engine
// matrices take row vectors and Bullet bases column vectors, so the Bullet
// basis is the transpose of the matrix's upper 3x3 and the origin is the
// translation row. Scale never goes into a Bullet transform.
#pragma once

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec3.h"

#include <LinearMath/btTransform.h>

class btCollisionObject;

inline btVector3 xBtVec(xCVec3 const& v)
{
    return btVector3(v.m_fX, v.m_fY, v.m_fZ);
}

inline xCVec3 xVecFromBt(btVector3 const& v)
{
    return xCVec3(v.x(), v.y(), v.z());
}

inline btTransform xBtTransform(xCMatrix4 const& m)
{
    xFloat const(&a)[4][4] = m.m_aafM;
    btMatrix3x3 const oBasis(a[0][0], a[1][0], a[2][0], a[0][1], a[1][1], a[2][1], a[0][2], a[1][2], a[2][2]);
    return btTransform(oBasis, btVector3(a[3][0], a[3][1], a[3][2]));
}

// The fourth column is (0, 0, 0, 1).
inline xCMatrix4 xMatrixFromBt(btTransform const& t)
{
    btMatrix3x3 const& b = t.getBasis();
    btVector3 const& o = t.getOrigin();
    return xCMatrix4(b[0][0], b[1][0], b[2][0], 0.0f, b[0][1], b[1][1], b[2][1], 0.0f, b[0][2], b[1][2], b[2][2], 0.0f,
                     o.x(), o.y(), o.z(), 1.0f);
}

void xBtSetTransform(btCollisionObject& object, xCMatrix4 const& m);
void xBtSetTransformOrigin(btCollisionObject& object, xCVec3 const& origin);
