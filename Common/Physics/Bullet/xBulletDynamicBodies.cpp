// The Bullet dynamic bodies: their shape queries and registration.
#include "Common/Physics/Bullet/xBulletDynamicBodies.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Physics/Bullet/xBulletTransform.h"

#include <algorithm>

// Registers the four dynamic bodies with the reflection system, where each StaticConstructor
// supplies the class label. The rest turns engine values into Bullet's: a capsule's total height
// into its cylinder height, and the box's collision sweep and gravity settings into calls on its
// rigid body.
xREGISTER_CLASS(xCBulletDynamicBox);
xREGISTER_CLASS(xCBulletDynamicSphere);
xREGISTER_CLASS(xCBulletDynamicCapsule);
xREGISTER_CLASS(xCBulletDynamicConvex);

// Radius 0.5 and total height 2 give a cylinder of 1. Radius 1 and height 1 would give -1, which
// becomes 0: a sphere whose real height is 2, not 1.
xBtCapsuleShape::xBtCapsuleShape(xCTPair<float, float> const& radiusAndHeight)
    : btCapsuleShape(radiusAndHeight.m_tKey, std::max(0.0f, radiusAndHeight.m_tValue - 2.0f * radiusAndHeight.m_tKey))
{
}

void xCBulletDynamicBox::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Bullet dynamic box"_xs);
}

xCVec3 xCBulletDynamicBox::GetHalfExtent() const
{
    return xVecFromBt(m_oShape.getHalfExtentsWithoutMargin());
}

// Half extents of (1, 2, 0.5) give a largest of 2, hence a sphere radius of 3.464 and a threshold
// of 0.4. Bullet skips the sweep for a body whose threshold is 0, which is how disabling works.
void xCBulletDynamicBox::SetEnableCCD(bool enable)
{
    btVector3 const oHalf = m_oShape.getHalfExtentsWithMargin();
    float const fLargest = enable ? std::max({oHalf.x(), oHalf.y(), oHalf.z()}) : 0.0f;
    btRigidBody& rBody = m_oBody.GrabBody();
    rBody.setCcdSweptSphereRadius(1.732f * fLargest);
    rBody.setCcdMotionThreshold(0.2f * fLargest);
}

void xCBulletDynamicBox::SetGravity(float gravity)
{
    m_oBody.GrabBody().setGravity(btVector3(0.0f, -gravity, 0.0f));
}

void xCBulletDynamicSphere::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Bullet dynamic sphere"_xs);
}

void xCBulletDynamicCapsule::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Bullet dynamic capsule"_xs);
}

void xCBulletDynamicConvex::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Bullet dynamic convex"_xs);
}
