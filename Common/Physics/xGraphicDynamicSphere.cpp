// The graphic sphere: registration.
#include "Common/Physics/xGraphicDynamicSphere.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCGraphicDynamicSphere);

void xCGraphicDynamicSphere::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
