// Registration of the binary serialisation access interface.
#include "Common/Math/Values/xBinarySerializationAccess.h"

xREGISTER_CLASS(xIBinarySerializationAccess);
