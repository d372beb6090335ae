// The animation resource: registration and construction.
#include "Common/Animation/xAnimation.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Registers the animation resource class with its label and version, and starts a new animation
// with a box built from two zero vectors.
xREGISTER_CLASS(xCAnimation);

void xCAnimation::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Animation"_xs).Version(1, 1); }

xCAnimation::xCAnimation() : m_oAnimBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)) {}
