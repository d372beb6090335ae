// Placing Bullet collision objects by engine matrices.
#include "Common/Physics/Bullet/xBulletTransform.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

// Writes an object's world transform in place: either the whole of it, or the origin alone with
// the rotation left as it was.
void xBtSetTransform(btCollisionObject& object, xCMatrix4 const& m)
{
    object.setWorldTransform(xBtTransform(m));
}

void xBtSetTransformOrigin(btCollisionObject& object, xCVec3 const& origin)
{
    object.getWorldTransform().setOrigin(xBtVec(origin));
}
