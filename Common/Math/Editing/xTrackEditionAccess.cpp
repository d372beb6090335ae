// Registration of the track edition access.
#include "Common/Math/Editing/xTrackEditionAccess.h"

xREGISTER_CLASS(xITrackEditionAccess);
