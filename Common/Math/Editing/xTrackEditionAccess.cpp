// Registration of the track edition access.
#include "Common/Math/Editing/xTrackEditionAccess.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xITrackEditionAccess);
