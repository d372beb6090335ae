// The process-wide render settings: the switches and limits the engine
// settings file and the game set, and the frame loop and renderers read
// without a lock (all on the main thread).
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCRenderSettings
{
public:
    // The same object, for reading and for writing.
    static xCRenderSettings const& Get();
    static xCRenderSettings& Grab();

    // Whether a light whose quality threshold is the given one casts shadows:
    // unsigned, so the default level passes every threshold.
    bool PassesQualityLevel(xUInt32 threshold) const { return m_uQualityLevel >= threshold; }

    bool m_bShowLoadingProgress = false;
    bool m_bCookedVariantsEnabled = false;
    bool m_bFog = true;
    bool m_bShadowFaceCullDefault = false;
    // A particle buffer that needs no rebuild is not rebuilt.
    bool m_bReuseParticleBuffers = true;
    // Every draw takes the default-lights code.
    bool m_bDefaultLights = false;
    // A fifth light reaching a draw gives its own light code.
    bool m_bFifthLightFails = true;
    bool m_bSpareFlag = false;
    bool m_bShadows = true;
    bool m_bVSync = false;
    bool m_bRunIfNoFocus = true;
    xUInt32 m_uFpsIfNoFocus = 5;
    xUInt32 m_uMaxFps = 60;
    bool m_bLensOcclusion = false;
    // Copied into the lens-flare query layer's render states.
    bool m_bQueryRenderStateFlag = false;
    bool m_bLastFrameLensFlareQuery = true;
    // Mesh buffers keep their main-memory data after upload.
    bool m_bKeepMeshData = true;
    xUInt32 m_uQualityLevel = 0xFFFFFFFFu;
    // The variant key's shadow-quality field, 0 to 3.
    xUInt32 m_uShadowQuality = 1;
};

extern xCRenderSettings g_oRenderSettings;

inline xCRenderSettings const& xCRenderSettings::Get()
{
    return g_oRenderSettings;
}

inline xCRenderSettings& xCRenderSettings::Grab()
{
    return g_oRenderSettings;
}
