// Registration of the typed pointer class.
#include "Common/Basis/Reflection/xTypedPtr.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCTypedPtr);

void xCTypedPtr::StaticConstructor(xCMetaClass& meta) { meta.SetItemFlags(xSMetaItemFlag::eSecond, true); }
