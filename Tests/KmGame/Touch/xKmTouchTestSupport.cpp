// The touch fixture's stand-ins for doors and save points, registered as the
// game's own classes are.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Tests/KmGame/Touch/xKmTouchTestSupport.h"

xREGISTER_CLASS(xCTestTouchDoorGo);
xREGISTER_CLASS(xCTestTouchSaveGo);
xREGISTER_CLASS(xCTestTouchActionZoneGo);
