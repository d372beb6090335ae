// The registrations of the engine's sample and test objects, queued in this
// order at load, then the two navigation testers. The positioning node and
// the steering settings are queued by the steering toolkit's own units.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Tools/Samples/xAnimTesterGo.h"
#include "Common/Tools/Samples/xAudioListenerTestGo.h"
#include "Common/Tools/Samples/xColorRampTestGo.h"
#include "Common/Tools/Samples/xDetourFlagsFindTestGo.h"
#include "Common/Tools/Samples/xDetourRequestTestGo.h"
#include "Common/Tools/Samples/xFloatRampTestGo.h"
#include "Common/Tools/Samples/xFrustumTestGo.h"
#include "Common/Tools/Samples/xGeomtryIntersectTestGo.h"
#include "Common/Tools/Samples/xGoReaderTestGo.h"
#include "Common/Tools/Samples/xGpnTestGo.h"
#include "Common/Tools/Samples/xInputTestGo.h"
#include "Common/Tools/Samples/xLine3dTestGo.h"
#include "Common/Tools/Samples/xLocalTestGo.h"
#include "Common/Tools/Samples/xRVOTestAgentGo.h"
#include "Common/Tools/Samples/xRVOTestGo.h"
#include "Common/Tools/Samples/xRVOTestSceneGo.h"
#include "Common/Tools/Samples/xSamples.h"
#include "Common/Tools/Samples/xSteeringTestGo.h"

xREGISTER_CLASS(xCGeomtryIntersectTestGo);
xREGISTER_CLASS(xCFrustumTestGo);
xREGISTER_CLASS(xCAudioListenerTestGo);
xREGISTER_CLASS(xCAnimTesterGO);
xREGISTER_CLASS(xCLocalTestGo);
xREGISTER_CLASS(xCLine3dTestGo);
xREGISTER_CLASS(xCColorRampTestGo);
xREGISTER_CLASS(xCFloatRampTestGo);
xREGISTER_CLASS(xCInputTestGo);
xREGISTER_CLASS(xCGoReaderTestGo);
xREGISTER_CLASS(xCGpnTestGo);
xREGISTER_CLASS(xCRVOTestGo);
xREGISTER_CLASS(xCRVOTestAgentGo);
xREGISTER_CLASS(xCRVOTestSceneGo);
xREGISTER_CLASS(xCSteeringTestGo);
xREGISTER_CLASS(xCDetourRequestTestGo);
xREGISTER_CLASS(xCDetourFlagsFindTestGo);

int _xForceLoadGameSamples() { return 0; }
int _xForceLoadGameTests() { return 0; }
