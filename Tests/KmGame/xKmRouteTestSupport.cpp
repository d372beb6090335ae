// The registration of the route fixture's placed object.
#include "Tests/KmGame/xKmRouteTestSupport.h"

xREGISTER_CLASS(xCTestRoomGo);
