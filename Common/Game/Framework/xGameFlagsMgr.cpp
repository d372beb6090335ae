// The game flags manager: the stored form of the flags and the default
// manager.
#include "Common/Game/Framework/xGameFlagsMgr.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xGlobalFunctionPriority.h"

namespace
{
// Constant-initialised, so it is right whichever unit constructs first.
constinit bool s_bDefaultMgrAlive = false;

void _xCleanupGameFlagsMgr(bool) {}
} // namespace

xCGameFlagsMgr g_oDefaultGameFlagsMgr;

namespace
{
xCGlobalFunction const s_oCleanupGameFlagsMgr(&_xCleanupGameFlagsMgr, xSGlobalFunctionPriority::eGame, nullptr);
} // namespace

xCGameFlagsMgr::xCGameFlagsMgr()
{
    if (this == &g_oDefaultGameFlagsMgr)
        s_bDefaultMgrAlive = true;
}

xCGameFlagsMgr::~xCGameFlagsMgr()
{
    if (this == &g_oDefaultGameFlagsMgr)
        s_bDefaultMgrAlive = false;
    else if (GetInstance() == this && s_bDefaultMgrAlive)
        g_oDefaultGameFlagsMgr.SetAsSingleFlagsMgr();
}

bool xCGameFlagsMgr::SerializeFlags(xISerializer& serializer, xIGameObject const&, unsigned int& flags) const
{
    unsigned int uVersion = 0;
    return serializer.Serialize(uVersion, "") && serializer.Serialize(flags, "");
}
