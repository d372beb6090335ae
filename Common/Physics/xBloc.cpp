// The legacy bloc's registration.
#include "Common/Physics/xBloc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Registers the bloc and serializes it through the base serializable form alone, so loading one
// yields no physical fields.
xREGISTER_CLASS(xCBloc);

void xCBloc::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 17); }

bool xCBloc::Serialize(xISerializer& serializer) { return xISerializable::Serialize(serializer); }
