// The process-wide render settings: the switches the engine settings file
// sets and the frame loop and renderers read.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCRenderSettings
{
public:
    static xCRenderSettings const& Get() { return ms_oInstance; }
    static xCRenderSettings& Grab() { return ms_oInstance; }

    bool m_bShowLoadingProgress = false;
    bool m_bCookedVariantsEnabled = false;
    bool m_bVSync = false;
    bool m_bRunIfNoFocus = true;
    xUInt32 m_uFpsIfNoFocus = 5;
    xUInt32 m_uMaxFps = 60;
    bool m_bLastFrameLensFlareQuery = true;
    xUInt32 m_uShadowQuality = 1;

private:
    static xCRenderSettings ms_oInstance;
};
