// The registrations of the engine's sample and test objects, queued in this
// order at load, then the two navigation testers. The positioning node and
// the steering settings are queued by the steering toolkit's own units.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Samples/xAnimTesterGo.h"
#include "Common/Samples/xAudioListenerTestGo.h"
#include "Common/Samples/xColorRampTestGo.h"
#include "Common/Samples/xDetourFlagsFindTestGo.h"
#include "Common/Samples/xDetourRequestTestGo.h"
#include "Common/Samples/xFloatRampTestGo.h"
#include "Common/Samples/xFrustumTestGo.h"
#include "Common/Samples/xGeomtryIntersectTestGo.h"
#include "Common/Samples/xGoReaderTestGo.h"
#include "Common/Samples/xGpnTestGo.h"
#include "Common/Samples/xInputTestGo.h"
#include "Common/Samples/xLine3dTestGo.h"
#include "Common/Samples/xLocalTestGo.h"
#include "Common/Samples/xRVOTestAgentGo.h"
#include "Common/Samples/xRVOTestGo.h"
#include "Common/Samples/xRVOTestSceneGo.h"
#include "Common/Samples/xSamples.h"
#include "Common/Samples/xSteeringTestGo.h"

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
