// The obsolete mesh object: its registration and its obsolete mark.
#include "Game/Props/xKmOptStaticMeshGo.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCKmOptStaticMeshGo);

void xCKmOptStaticMeshGo::StaticConstructor(xCMetaClass& meta) { meta.SetItemFlags(xSMetaItemFlag::eObsolete, true); }
