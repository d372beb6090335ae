// The lens-flare runtime component: shows a lens flare for its owner (a
// light, a spawner) from the settings group of a shared settings object,
// through one runtime helper, emitted where the owner's callback says.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Lights/xLensFlareEmissionParam.h"
#include "Common/Game/Lights/xLensFlareRuntimeHelper.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Application/xCall.h"

class xCLensFlareSettingsGo;
class xCLensRenderLayer;

class xCGoCptLensFlareRuntime : public xCGoComponent
{
    xMETA_CLASS(xCGoCptLensFlareRuntime, xCGoComponent, 0x000D6005u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xTEmissionCallback = xCTCall1<xSLensFlareEmissionParam&>;

    xCGoCptLensFlareRuntime();
    ~xCGoCptLensFlareRuntime() override;

    // The settings pointer, then by minor the stored flag, a dropped bool
    // (minors 2 to 4), the occlusion flag and radius.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    // Resolves the settings object and takes its group.
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType, xCGameReport&) const override {}
    // Cancels both slots' queries.
    void GameStop() override;
    void GoPtrResolved(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& pointer) override;
    void GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& pointer) override;

    // The helper's operations.
    void SetVisible(bool visible) { m_oHelper.SetVisible(visible); }
    bool IsVisible() const { return m_oHelper.IsVisible(); }
    void SetLensLayer(xCLensRenderLayer* layer) { m_oHelper.SetLensLayer(layer); }
    void SetOccluded(bool occluded) { m_oHelper.SetOccluded(occluded); }
    void SetOcclusionRadius(float radius) { m_oHelper.SetOcclusionRadius(radius); }
    // Registered in a game, visible, and the settings object resolved.
    bool _ShouldBeInLayer() const;

    // The pool's emission callback.
    void SetEmissionCallback(xTEmissionCallback const& callback) { m_oHelper.GrabPool().SetEmissionCallback(callback); }
    // The owner's answer; false without a callback.
    bool ComputeEmission(xSLensFlareEmissionParam& out) const;

    xCLensFlareRuntimeHelper& GrabHelper() { return m_oHelper; }
    xCLensFlareRuntimeHelper const& GetHelper() const { return m_oHelper; }

    xCTGoPtrImpl<xCLensFlareSettingsGo> m_oSettings;
    bool m_bStoredFlag = true;

private:
    // Takes the resolved object's group, or none.
    void _TakeSettings();

    xCLensFlareRuntimeHelper m_oHelper;
    bool m_bSavedOccluded = true;
    float m_fSavedOcclusionRadius = 0.1f;
};
