// The physics module's start-up slot: the module is a global object, so there
// is nothing to load.
#include "Common/Physics/World/xPhysicModule.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

namespace
{
void _xLoadDefaultPhysicsModule(bool) {}
xCGlobalFunction s_oLoadDefaultPhysicsModule(&_xLoadDefaultPhysicsModule, 8000, "LoadDefaultPhysicsModule");
} // namespace
