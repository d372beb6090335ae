// The fade-near-camera effector: registration.
#include "Common/Render/Effects/Effectors/x3dParticleEffectorFadeNearCam.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Registers the effector's class with the reflection system.
xREGISTER_CLASS(xC3dParticleEffectorFadeNearCam);
