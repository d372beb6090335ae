// The lens-flare component: owns a flare's settings group and runtime pool
// and shows the pool in the lens render layer its owner assigns, while it is
// visible.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Lights/xLensFlareRuntimePool.h"
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"
#include "Common/Game/Objects/xGoComponent.h"

class xCLensRenderLayer;
class xCVec3;

class xCGoCptLensFlare : public xCGoComponent
{
    xMETA_CLASS(xCGoCptLensFlare, xCGoComponent, 0x000155FAu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptLensFlare() = default;
    ~xCGoCptLensFlare() override;

    // By minor: the group (then the pool follows it), the stored flag, the
    // depth-test flag, the occlusion radius.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    // Reports a component without a layer.
    void GameCheck(xSGameCheck::EType type, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;

    // The owner's position and the at axis of its rotation.
    void ComputePositionAndDirectionFromGo(xCVec3& position, xCVec3& direction) const;

    // Without a layer only stores the flag; a layer assigned later shows the flare.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }
    // Moves a visible flare's pool from its layer to the new one.
    void SetLayer(xCLensRenderLayer* layer);
    xCLensRenderLayer* GetLayer() const { return m_pLayer; }
    xCLensFlareRuntimePool& GrabPool() { return m_oPool; }
    xCLensFlareRuntimePool const& GetPool() const { return m_oPool; }
    xCLensFlareSettingsGroup& GrabSettingsGroup() { return m_oSettingsGroup; }

    bool m_bStoredFlag = true;
    // The depth-test flag of the flare's batches.
    bool m_bOccluded = false;
    float m_fOcclusionRadius = 0.1f;

private:
    void _AddPoolToLayer();
    void _UpdateVisibility();

    xCLensFlareRuntimePool m_oPool;
    xCLensRenderLayer* m_pLayer = nullptr;
    bool m_bVisible = true;
    xCLensFlareSettingsGroup m_oSettingsGroup;
};
