// Registration of the binary serialisation access interface.
#include "Common/Math/Values/xBinarySerializationAccess.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xIBinarySerializationAccess);
