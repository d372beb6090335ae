// A Bullet convex hull over every vertex of an engine triangle mesh (the
// triangles play no part; repeated positions are kept).
#pragma once

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

class xSTriangleMesh;

class xCBulletConvexHullShape : public btConvexHullShape
{
public:
    explicit xCBulletConvexHullShape(xSTriangleMesh const& mesh);
    xCBulletConvexHullShape(xCBulletConvexHullShape const&) = default;
};
