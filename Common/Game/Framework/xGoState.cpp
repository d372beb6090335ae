// The game-object state base: its registration.
#include "Common/Game/Framework/xGoState.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xIGoState);

// Only a label is set; the base declares no properties of its own.
void xIGoState::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("GameObject State"_xs); }
