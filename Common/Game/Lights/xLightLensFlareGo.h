// The light lens flare: a lens flare drawn at a placed light, emitted from
// the light's position along its facing with its diffuse intensity. Every
// such object shares one lens render layer, made by the first registered
// and taken down by the last. The lens-flare settings object holds a settings
// group that the lights' own flares share.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Lights/xGoCptLensFlare.h"
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"

class xCBaseLightGo;
class xCLensRenderLayer;
class xCRenderPipeline;

// The registered light lens-flare objects and their shared layer (null while none is).
extern unsigned g_uLightLensFlareCount;
extern xCLensRenderLayer* g_pLightLensFlareLayer;

// The pipeline of the main render window's view; null without one.
xCRenderPipeline* _GetRenderPripeline();

class xCLightLensFlareGo : public xIImmaterialGo
{
    xMETA_CLASS(xCLightLensFlareGo, xIImmaterialGo, 0x000D6001u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLightLensFlareGo();
    ~xCLightLensFlareGo() override;

    // The game object, the light, then the component embedded.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;

    // The light's position, facing and diffuse intensity (not clamped);
    // nothing without a light.
    void _ComputeEmissionParam(xSLensFlareEmissionParam& param);
    void _RegisterToLayer();
    void _UnregisterFromLayer();

    xCGoCptLensFlare& GrabLensFlare() { return m_oLensFlare; }
    xCGoCptLensFlare const& GetLensFlare() const { return m_oLensFlare; }

    xCTGoPtrImpl<xCBaseLightGo> m_oLight;

private:
    xCGoCptLensFlare m_oLensFlare;
    bool m_bInLayer = false;
};

class xCLensFlareSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCLensFlareSettingsGo, xIImmaterialGo, 0x000D6003u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLensFlareSettingsGo();

    // The game object, then the group embedded.
    bool Serialize(xISerializer& serializer) override;

    xCLensFlareSettingsGroup m_oSettingsGroup;
};
