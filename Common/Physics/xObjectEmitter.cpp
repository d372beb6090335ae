// The object emitter: registration and its graphic spheres.
#include "Common/Physics/xObjectEmitter.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Physics/xGraphicDynamicSphere.h"

xREGISTER_CLASS(xCObjectEmitter);

void xCObjectEmitter::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

xCPooledSphere* xCObjectEmitter::CreateSphere() { return new xCGraphicDynamicSphere(); }
