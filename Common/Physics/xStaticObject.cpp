// The static sphere-physics object: registration.
#include "Common/Physics/xStaticObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Registers the abstract base of the static shapes for reflection and sets its class version to
// 1.2.
xREGISTER_CLASS(xIStaticObject);

void xIStaticObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }
