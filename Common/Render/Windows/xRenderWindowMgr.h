// The base of the one render-window manager (the engine): constructing one
// makes it the registered manager.
#pragma once

#include "Common/Kernel/Memory/xSingleton.h"

class xIRenderWindowMgr : public xCTSingleton<xIRenderWindowMgr>
{
public:
    xIRenderWindowMgr() = default;
    virtual ~xIRenderWindowMgr() = default;
    xIRenderWindowMgr(xIRenderWindowMgr const&) = delete;
    xIRenderWindowMgr& operator=(xIRenderWindowMgr const&) = delete;
};
