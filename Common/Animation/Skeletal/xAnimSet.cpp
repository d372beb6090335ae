// The animation set: registration.
#include "Common/Animation/Skeletal/xAnimSet.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCAnimSet);

void xCAnimSet::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Animation Set"_xs); }
