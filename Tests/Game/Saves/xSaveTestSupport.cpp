// The save tests' object and state classes.
#include "Tests/Game/Saves/xSaveTestSupport.h"

xREGISTER_CLASS(xCCounterState);
xREGISTER_CLASS(xCOtherCounterState);
xREGISTER_CLASS(xCTallyGo);
