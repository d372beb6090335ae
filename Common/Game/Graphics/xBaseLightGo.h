// The placed light: the abstract base of the directional, spot and omni
// light objects. It adds the scripted visibility and intensities, the
// active camera's switch, the saved state, an optional controller that takes
// over the light's visibility, and the lens flare that sits on the light.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCBaseLightGo : public xCGameObject
{
    xMETA_ABSTRACT_CLASS(xCBaseLightGo, xCGameObject, 0x019DA502u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBaseLightGo();
    ~xCBaseLightGo() override;

    xCVec3 GetInitialPos() const override { return m_vInitialPos; }
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }

    // Ignored while camera independent is set.
    void SetCameraEnabled(bool enabled);
    bool IsCameraEnabled() const { return m_bCameraEnabled; }
    // Lit: visible and camera enabled, unless a controller decides.
    virtual void UpdateLightVisibility();

    bool m_bCameraIndependent = false;

protected:
    xCVec3 m_vInitialPos;
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;
    bool m_bCameraEnabled = true;
};
