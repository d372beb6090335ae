// The game class's registration and the game's start-up settings.
#include "Game/xKmGame.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

xREGISTER_CLASS(xCKmGame);

namespace
{
// During play, object references name objects of their own level by default.
void _xKmGameSetGoPtrDefaultContext(bool start)
{
    if (start)
        xIGoPtr::SetDefaultContext(xIGoPtrOwner::ContextLevel);
}
xCGlobalFunction s_oSetGoPtrDefaultContext(&_xKmGameSetGoPtrDefaultContext, xSGlobalFunctionPriority::eLow, nullptr);
} // namespace
