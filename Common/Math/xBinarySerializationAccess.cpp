// Registration of the binary serialisation access interface.
#include "Common/Math/xBinarySerializationAccess.h"

xREGISTER_CLASS(xIBinarySerializationAccess);
