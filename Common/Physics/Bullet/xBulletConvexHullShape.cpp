// The convex hull of a mesh's vertices.
#include "Common/Physics/Bullet/xBulletConvexHullShape.h"

#include "Common/Math/Meshes/xTriangleMesh.h"

xCBulletConvexHullShape::xCBulletConvexHullShape(xSTriangleMesh const& mesh) : btConvexHullShape(nullptr, 0, 16)
{
    unsigned const uCount = mesh.GetNbVertices();
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCVec3 const& rPosition = mesh.GetVertices()[i].m_v3Position;
        // The bounds are computed once, with the last point.
        addPoint(btVector3(rPosition.m_fX, rPosition.m_fY, rPosition.m_fZ), i + 1 == uCount);
    }
}
