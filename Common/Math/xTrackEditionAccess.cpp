// Registration of the track edition access.
#include "Common/Math/xTrackEditionAccess.h"

xREGISTER_CLASS(xITrackEditionAccess);
