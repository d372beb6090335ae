// Camera modifiers: weighted changes applied to a camera after its own view
// is set (shake, viewpoint, clipping, fog, offset). They form a tree whose
// weights multiply downwards; each fades in and out over its own transition.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraTransitionMode.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xVec3.h"

class xCCamera;
class xIMetaClass;
class xISerializer;
struct xSTime;

class xCCameraModifier
{
    xMETA_CLASS(xCCameraModifier, xCNullClass, 0x069BFE38);

public:
    xCCameraModifier() = default;
    xCCameraModifier(xCCameraModifier const&) = delete;
    xCCameraModifier& operator=(xCCameraModifier const&) = delete;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    // The children are not owned.
    virtual ~xCCameraModifier() = default;
    // The kind's change at weight (0, 1]; the base changes nothing.
    virtual void Apply(xSTime const& time, xCCamera& camera, float weight);

    // Joins the parent's children (no duplicate check) and fades in; at once
    // starts at full weight. The modifier stays until it is stopped.
    void Start(xCCameraModifier& parent, bool atOnce);
    // Fades out; the parent drops it in an update once its time is 0. At once
    // goes to weight 0 without applying again.
    void StopAndRemove(bool atOnce);

    void AddModifier(xCCameraModifier& child) { m_vpChildren.AddCopy(&child); }
    // The first occurrence; the others keep their order.
    void RemoveModifier(xCCameraModifier& child);
    bool HasModifier(xCCameraModifier const& child) const;
    xCTVector<xCCameraModifier*> const& GetModifiers() const { return m_vpChildren; }

    // One frame: the transition weight, this modifier's change and then each
    // child's update at the product of the weights, in list order; faded-out
    // children marked for removal leave the list.
    void Update(xSTime const& time, xCCamera& camera, float parentWeight);

    bool IsFadingIn() const { return m_bFadingIn; }
    float GetWeight() const { return m_fWeight; }
    // The weight a modifier without transition keeps; owners write it each frame.
    void SetWeight(float weight) { m_fWeight = weight; }
    float GetTransitionTime() const { return m_fTransitionTime; }
    bool IsRemovedWhenFadedOut() const { return m_bRemoveWhenFadedOut; }

    // Written directly by the modifier's owner before Start.
    xECameraTransitionMode::EType m_eTransitionMode = xECameraTransitionMode::None;
    float m_fTransitionDuration = 1.0f;

protected:
    // The position and target the camera takes, its distance following.
    static void _MoveCamera(xCCamera& camera, xCVec3 const& position, xCVec3 const& target);

private:
    void _UpdateTransition(float delta);
    bool _IsDone() const { return m_bRemoveWhenFadedOut && !m_bFadingIn && m_fTransitionTime <= 0.0f; }

    bool m_bFadingIn = true;
    float m_fWeight = 1.0f;
    bool m_bRemoveWhenFadedOut = true;
    float m_fTransitionTime = 0.0f;
    xCTVector<xCCameraModifier*> m_vpChildren;
};

// Perlin-noise shake of the position along the camera's axes and of the view
// direction, with a roll around it.
class xCNoiseCameraModifier : public xCCameraModifier
{
    xMETA_CLASS(xCNoiseCameraModifier, xCCameraModifier, 0x069BFE4E);

public:
    ~xCNoiseCameraModifier() override = default;
    void Apply(xSTime const& time, xCCamera& camera, float weight) override;
    // The four vectors in order, no version; false at the first that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    xCVec3 m_v3MoveAmount;
    xCVec3 m_v3MoveFrequency;
    xCVec3 m_v3RollAmount;
    xCVec3 m_v3RollFrequency;
};

// A viewpoint the camera blends towards.
class xCPositionCameraModifier : public xCCameraModifier
{
    xMETA_CLASS(xCPositionCameraModifier, xCCameraModifier, 0x06E6646F);

public:
    ~xCPositionCameraModifier() override = default;
    // Full weight replaces the camera's viewpoint; a lower one blends each
    // value (the up vector is not renormalised).
    void Apply(xSTime const& time, xCCamera& camera, float weight) override;
    void CopyCamPosition(xCCamera const& camera);

    xCVec3 m_vPos;
    xCVec3 m_vLookAt;
    xCVec3 m_vRequiredUp{0.0f, 1.0f, 0.0f};
    float m_fHeightFov = 70.0f;
};

// Near (minimum) and far (maximum) clipping distances blended in.
class xCNearFarCameraModifier : public xCCameraModifier
{
    xMETA_CLASS(xCNearFarCameraModifier, xCCameraModifier, 0x0A5013B5);

public:
    ~xCNearFarCameraModifier() override = default;
    void Apply(xSTime const& time, xCCamera& camera, float weight) override;

    xCFloatInterval m_oNearFar;
};

// Fog switched on or off at any weight; when on, its colour and near
// (minimum) and far (maximum) distances are blended in.
class xCFogCameraModifier : public xCCameraModifier
{
    xMETA_CLASS(xCFogCameraModifier, xCCameraModifier, 0x0C09DECC);

public:
    ~xCFogCameraModifier() override = default;
    void Apply(xSTime const& time, xCCamera& camera, float weight) override;

    xCFloatInterval m_oFogInterval;
    xCColor m_cFogColor = xColors::White;
    bool m_bFogEnabled = true;
};

// Position and target moved by a weighted offset.
class xCDecalCameraModifier : public xCCameraModifier
{
    xMETA_CLASS(xCDecalCameraModifier, xCCameraModifier, 0x06E8498E);

public:
    ~xCDecalCameraModifier() override = default;
    void Apply(xSTime const& time, xCCamera& camera, float weight) override;

    xCVec3 m_vOffset;
};
