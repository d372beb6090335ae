// The lens-flare runtime component: shows a lens flare for its owner (a
// light) from a shared settings object, emitted where the owner's callback
// says. The flare itself is the effects' to draw: this component keeps the
// settings pointer, the stored flags, the emission callback and whether the
// flare is shown.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Math/Values/xVec3.h"

// Where and how strongly a flare is emitted.
struct xSLensFlareEmissionParam
{
    xCVec3 m_vPosition;
    xCVec3 m_vDirection;
    float m_fIntensity = 0.0f;
};

class xCGoCptLensFlareRuntime : public xCGoComponent
{
    xMETA_CLASS(xCGoCptLensFlareRuntime, xCGoComponent, 0x000D6005u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xTEmissionCallback = xCTCall1<xSLensFlareEmissionParam&>;

    xCGoCptLensFlareRuntime();

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;

    // Shows or hides the flare; nothing changes for an equal value.
    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsVisible() const { return m_bVisible; }
    void SetEmissionCallback(xTEmissionCallback const& callback) { m_oEmission = callback; }
    // The owner's answer; false without a callback.
    bool ComputeEmission(xSLensFlareEmissionParam& out) const;

    xCTGoPtrImpl<xCGameObject> m_oSettings;
    bool m_bStoredFlag = true;
    bool m_bOccluded = true;
    float m_fOcclusionRadius = 0.1f;

private:
    bool m_bVisible = true;
    xTEmissionCallback m_oEmission;
};
