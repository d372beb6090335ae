// The fade-near-camera effector: registration.
#include "Common/Render/Effects/x3dParticleEffectorFadeNearCam.h"

xREGISTER_CLASS(xC3dParticleEffectorFadeNearCam);
