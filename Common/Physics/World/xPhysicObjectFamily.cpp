// Registration of the physics object interfaces.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Physics/World/xSoftRope.h"
#include "Common/Physics/World/xStaticShapes.h"

// Registers the metaclasses of the rigid, static, dynamic, character and rope interfaces together
// in one place, while their common base xIPhysicObject is registered beside its own methods; a new
// interface of this family needs its line here as well.
xREGISTER_CLASS(xIRigidObject);
xREGISTER_CLASS(xIStaticBox);
xREGISTER_CLASS(xIStaticSphere);
xREGISTER_CLASS(xIStaticCylinder);
xREGISTER_CLASS(xIStaticConvex);
xREGISTER_CLASS(xIStaticTriangleMesh);
xREGISTER_CLASS(xIStaticShapeList);
xREGISTER_CLASS(xIStaticSharedShapeList);
xREGISTER_CLASS(xIDynamicBody);
xREGISTER_CLASS(xIDynamicBox);
xREGISTER_CLASS(xIDynamicSphere);
xREGISTER_CLASS(xIDynamicCapsule);
xREGISTER_CLASS(xIDynamicConvex);
xREGISTER_CLASS(xIPhysicCharacter);
xREGISTER_CLASS(xISoftRope);
