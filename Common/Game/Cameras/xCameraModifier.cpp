// Camera modifiers: transitions, the tree update and the five kinds' changes.
#include "Common/Game/Cameras/xCameraModifier.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"

#include <cmath>
#include <numbers>

// Works a tree of weighted changes into a camera once per update. Update moves a node's transition
// on, applies its change at its own weight times its parent's, then visits the children in list
// order and drops finished ones, so a later change builds on what an earlier one left in the
// camera. Start and StopAndRemove set the direction of the fade, which later updates carry out.
// The changes read the camera and write it back, so its plain view must be set again before each
// update or offsets add up. Lists hold bare pointers, so a modifier must leave them before it is
// destroyed.
xREGISTER_CLASS(xCCameraModifier);
xREGISTER_CLASS(xCNoiseCameraModifier);
xREGISTER_CLASS(xCPositionCameraModifier);
xREGISTER_CLASS(xCNearFarCameraModifier);
xREGISTER_CLASS(xCFogCameraModifier);
xREGISTER_CLASS(xCDecalCameraModifier);

namespace
{
float _Blend(float from, float to, float weight)
{
    return from * (1.0f - weight) + to * weight;
}

xCVec3 _Blend(xCVec3 const& from, xCVec3 const& to, float weight)
{
    return from * (1.0f - weight) + to * weight;
}

float _Clamp01(float value)
{
    return value <= 0.0f ? 0.0f : (value >= 1.0f ? 1.0f : value);
}
} // namespace

xIMetaClass* xCCameraModifier::GetMetaClass() const
{
    // typeid(*this) gives the dynamic type, so the lookup goes by the actual object even when
    // called through a base reference.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xCCameraModifier::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    // An object whose type has no registered class reports id 0.
    return pMeta ? pMeta->GetId() : 0;
}

void xCCameraModifier::Apply(xSTime const&, xCCamera&, float) {}

void xCCameraModifier::Start(xCCameraModifier& parent, bool atOnce)
{
    // A modifier still in the list must be taken out first, or it is updated twice per frame. The
    // transition time is not reset: one that had faded out to 0.4 of 1 has 0.6 left to fade in. At
    // once needs the duration set beforehand, since it is copied into the time.
    parent.AddModifier(*this);
    m_bFadingIn = true;
    m_bRemoveWhenFadedOut = false;
    if (!atOnce)
        return;
    m_fTransitionTime = m_fTransitionDuration;
    m_fWeight = 1.0f;
}

void xCCameraModifier::StopAndRemove(bool atOnce)
{
    // There is no link back to the parent, so the removal waits for the parent's next Update, and
    // the modifier must live until then or be taken out with RemoveModifier. With at once, weight
    // 0 keeps that update from applying it and time 0 lets _IsDone drop it.
    m_bFadingIn = false;
    m_bRemoveWhenFadedOut = true;
    if (!atOnce)
        return;
    m_fTransitionTime = 0.0f;
    m_fWeight = 0.0f;
}

void xCCameraModifier::RemoveModifier(xCCameraModifier& child)
{
    unsigned const uIndex = m_vpChildren.Find(&child);
    if (uIndex != xCt::uMax)
        m_vpChildren.Remove(uIndex);
}

bool xCCameraModifier::HasModifier(xCCameraModifier const& child) const
{
    return m_vpChildren.Find(const_cast<xCCameraModifier*>(&child)) != xCt::uMax;
}

void xCCameraModifier::_UpdateTransition(float delta)
{
    if (m_eTransitionMode == xECameraTransitionMode::None)
        return;
    if (m_bFadingIn)
    {
        // The time is held between 0 and the duration. Overshoot at the top would delay a later
        // fade-out, and _IsDone waits for the time to come down to 0.
        if (m_fTransitionTime < m_fTransitionDuration)
            m_fTransitionTime += delta;
        if (m_fTransitionTime > m_fTransitionDuration)
            m_fTransitionTime = m_fTransitionDuration;
    }
    else
    {
        if (m_fTransitionTime > 0.0f)
            m_fTransitionTime -= delta;
        if (m_fTransitionTime < 0.0f)
            m_fTransitionTime = 0.0f;
    }
    // A transition without length is a cut: no division by zero.
    if (!(m_fTransitionDuration > 0.0f))
    {
        m_fWeight = m_bFadingIn ? 1.0f : 0.0f;
        return;
    }
    float const x = m_fTransitionTime / m_fTransitionDuration;
    float const fPi = std::numbers::pi_v<float>;
    // Example: duration 2 and time 0.5 give x = 0.25, so Linear yields 0.25, EaseIn about 0.076,
    // EaseOut about 0.383 and EaseInOut about 0.146. The end tests and the clamp keep rounding in
    // sin and cos from pushing the weight outside 0 to 1.
    switch (m_eTransitionMode)
    {
    case xECameraTransitionMode::Linear:
        m_fWeight = x;
        break;
    case xECameraTransitionMode::EaseIn:
        m_fWeight = x <= 0.0f ? 0.0f : (x >= 1.0f ? 1.0f : _Clamp01(1.0f - std::cos(x * fPi * 0.5f)));
        break;
    case xECameraTransitionMode::EaseOut:
        m_fWeight = x <= 0.0f ? 0.0f : (x >= 1.0f ? 1.0f : _Clamp01(std::sin(x * fPi * 0.5f)));
        break;
    case xECameraTransitionMode::EaseInOut:
        m_fWeight = x <= 0.0f ? 0.0f : (x >= 1.0f ? 1.0f : _Clamp01((1.0f - std::cos(x * fPi)) * 0.5f));
        break;
    default:
        // A mode from damaged data keeps the weight it has.
        break;
    }
}

void xCCameraModifier::Update(xSTime const& time, xCCamera& camera, float parentWeight)
{
    _UpdateTransition(time.m_fDelta);
    float const fWeight = m_fWeight * parentWeight;
    if (fWeight > 0.0f)
        Apply(time, camera, fWeight);
    // Children are visited even when the weight is 0, so their transitions run on and finished
    // ones still leave; the zero product just keeps their changes from being applied.
    for (unsigned i = 0; i < m_vpChildren.GetCount();)
    {
        xCCameraModifier* const pChild = m_vpChildren[i];
        pChild->Update(time, camera, fWeight);
        // The child is read again after its own Update, so that update must not destroy it.
        if (!pChild->_IsDone())
        {
            ++i;
            continue;
        }
        // A child's update may have changed the list: the next child to
        // visit is the one after the finished child's slot.
        unsigned const uIndex =
            i < m_vpChildren.GetCount() && m_vpChildren[i] == pChild ? i : m_vpChildren.Find(pChild);
        // The child took itself out during its update. The next one has moved up into its slot, so
        // i stays as it is.
        if (uIndex == xCt::uMax)
            continue;
        m_vpChildren.Remove(uIndex);
        i = uIndex;
    }
}

void xCCameraModifier::_MoveCamera(xCCamera& camera, xCVec3 const& position, xCVec3 const& target)
{
    camera.SetPos(position);
    camera.SetLookAt(target, true);
}

void xCNoiseCameraModifier::Apply(xSTime const& time, xCCamera& camera, float weight)
{
    xCMatrix4 oCameraToWorld;
    camera.ComputeInvertedViewMatrix(oCameraToWorld);
    float const t = time.m_fTotal;
    auto N = &xCPerlinNoise1d::InterpolatedNoise25;

    // The added constants shift the noise samples, so axes with equal frequencies do not move in
    // step. An amount of 0 switches an axis off, while a frequency of 0 holds it at one fixed
    // sample.
    float const a = N(t * m_v3MoveFrequency.m_fX + 50.0f) * m_v3MoveAmount.m_fX;
    float const b = N(t * m_v3MoveFrequency.m_fY) * m_v3MoveAmount.m_fY;
    float const c = N(t * m_v3MoveFrequency.m_fZ + 10.0f) * m_v3MoveAmount.m_fZ;
    xCVec3 const vOffset =
        (oCameraToWorld.GetRow(0) * a + oCameraToWorld.GetRow(1) * b + oCameraToWorld.GetRow(2) * c) * weight;
    // Position and target get the same offset, so this part shifts the view without turning it.
    xCVec3 const vPos = camera.GetPos() + vOffset;
    xCVec3 vTarget = camera.GetLookAt() + vOffset;
    _MoveCamera(camera, vPos, vTarget);

    xCVec3 const vAngles = xCVec3(N(t * m_v3RollFrequency.m_fX + 13.0f) * m_v3RollAmount.m_fX,
                                  N(t * m_v3RollFrequency.m_fY + 50.0f) * m_v3RollAmount.m_fY,
                                  N(t * m_v3RollFrequency.m_fZ + 131.0f) * m_v3RollAmount.m_fZ) *
                           weight;
    // Without rotation the target stays exactly where it is.
    if (vAngles != xCVec3::Null)
    {
        xCMatrix4 oRotation;
        oRotation.SetRotation(vAngles);
        // The target is turned about the new position, as a vector from it; turning the point
        // itself would swing it around the world origin.
        vTarget = vPos + oRotation.TransformVector(vTarget - vPos);
        _MoveCamera(camera, vPos, vTarget);
    }
    if (vAngles.m_fZ != 0.0f)
    {
        xCVec3 const vForward = vTarget - vPos;
        // With the target almost on the position (closer than about 0.0003) there is no usable
        // direction to normalise, so the roll falls back to the Z axis.
        xCVec3 const vDir = vForward.GetSquareNorm() < 1e-7f ? xCVec3::UnitZ : vForward.GetNormalized();
        camera.SetRequiredUp(xCCamera::RollUpAround(vAngles.m_fZ, vDir, camera.GetRequiredUp()));
    }
}

bool xCNoiseCameraModifier::Serialize(xISerializer& serializer, char const*)
{
    // The order of the four is the data layout, and with no version to tell layouts apart,
    // reordering or inserting one breaks stored data. A failure leaves the vectors before it
    // already read.
    return m_v3MoveAmount.Serialize(serializer, "MoveAmount") && m_v3MoveFrequency.Serialize(serializer, "MoveFrequency") &&
           m_v3RollAmount.Serialize(serializer, "RollAmount") && m_v3RollFrequency.Serialize(serializer, "RollFrequency");
}

void xCPositionCameraModifier::Apply(xSTime const&, xCCamera& camera, float weight)
{
    // At full weight nothing is read from the camera, so the result is exact whatever it held
    // before.
    if (weight >= 1.0f)
    {
        camera.SetRequiredUp(m_vRequiredUp);
        camera.SetHeightFovInDegree(m_fHeightFov);
        _MoveCamera(camera, m_vPos, m_vLookAt);
        return;
    }
    camera.SetRequiredUp(_Blend(camera.GetRequiredUp(), m_vRequiredUp, weight));
    camera.SetHeightFovInDegree(_Blend(camera.GetHeightFovInDegree(), m_fHeightFov, weight));
    // Both blends are worked out before the camera moves, so each starts from its old value. The
    // field of view above blends alike: 70 towards 50 at weight 0.25 gives 65.
    _MoveCamera(camera, _Blend(camera.GetPos(), m_vPos, weight), _Blend(camera.GetLookAt(), m_vLookAt, weight));
}

void xCPositionCameraModifier::CopyCamPosition(xCCamera const& camera)
{
    // Takes the same four values that Apply writes. It is a snapshot: later moves of the camera
    // are not followed.
    m_vPos = camera.GetPos();
    m_vLookAt = camera.GetLookAt();
    m_vRequiredUp = camera.GetRequiredUp();
    m_fHeightFov = camera.GetHeightFovInDegree();
}

void xCNearFarCameraModifier::Apply(xSTime const&, xCCamera& camera, float weight)
{
    camera.SetNear(_Blend(camera.GetNear(), m_oNearFar.GetMin(), weight));
    camera.SetFar(_Blend(camera.GetFar(), m_oNearFar.GetMax(), weight));
}

void xCFogCameraModifier::Apply(xSTime const&, xCCamera& camera, float weight)
{
    xCFogSettings& rFog = camera.GrabFogSettings();
    rFog.m_bEnabled = m_bFogEnabled;
    if (!m_bFogEnabled)
        return;
    xCColor const oFrom = rFog.m_cColor;
    // The start colour is a copy because Lerp writes its result into the colour it blends from.
    rFog.m_cColor.Lerp(oFrom, m_cFogColor, weight);
    rFog.m_fNear = _Blend(rFog.m_fNear, m_oFogInterval.GetMin(), weight);
    rFog.m_fFar = _Blend(rFog.m_fFar, m_oFogInterval.GetMax(), weight);
}

void xCDecalCameraModifier::Apply(xSTime const&, xCCamera& camera, float weight)
{
    // Moving both points alike keeps direction and distance: an offset of (0, 2, 0) at weight 0.5
    // raises the view by 1.
    xCVec3 const vOffset = m_vOffset * weight;
    _MoveCamera(camera, camera.GetPos() + vOffset, camera.GetLookAt() + vOffset);
}
