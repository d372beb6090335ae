// The spot-light shadow mask: the cone through the box, the override it
// pushes on its light, and the activations by script, start and camera.
#include "Common/Game/Lights/xSpotLightShadowMaskGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <cmath>

// Limits a light's shadow to a cone that encloses a placed box, by pushing an override onto the
// referenced light. Script calls, game start and camera changes all lead to one apply step, which
// first removes the previous override and then computes origin, axis and half angle from the light
// and the box. The active flag records what activation asked for, while the applied flag records
// whether an override is on the light; a camera change alters only the second. The mask must
// withdraw its override before it drops its light reference, and its camera listener before it
// dies.
xREGISTER_CLASS(xCSpotLightShadowMaskGo);
xREGISTER_CLASS(xCTGoPtr<xCSpotLightShadowMaskGo>);

namespace
{
// Within 0.1 units of the light the box gives no usable direction. The second constant is the same
// limit squared, which avoids a square root.
constexpr float c_fOnLightDistance = 0.1f;
constexpr float c_fOnLightSquareDistance = 0.010000001f;
} // namespace

void xCSpotLightShadowMaskGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Spot shadow mask"_xs).Version(1, 0).Icon("Editor/Icon/shadowmask.png"_xs);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 107641297u, Sc_Activate);
    xMETA_METHOD(oClass, 107641298u, Sc_Deactivate);
}

xCSpotLightShadowMaskGo::xCSpotLightShadowMaskGo()
    : m_oTargetLight(*this, xSGoPtrContext::eDefault), m_oCamera(*this, xSGoPtrContext::eDefault)
{
}

// Needed when the object dies without being unregistered, since the context's list would still
// hold a listener pointing at it. After a normal unregistration the context is null and this does
// nothing.
xCSpotLightShadowMaskGo::~xCSpotLightShadowMaskGo() { _RemoveCameraListener(); }

bool xCSpotLightShadowMaskGo::Serialize(xISerializer& serializer)
{
    return xCMatrixGo::Serialize(serializer) && m_oTargetLight.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_bActiveOnStart, nullptr) && m_oCamera.Serialize(serializer, nullptr) &&
           m_vHalfExtent.Serialize(serializer, nullptr);
}

void xCSpotLightShadowMaskGo::OnGameRegister()
{
    xCMatrixGo::OnGameRegister();
    // The context is kept so that the listener can later be removed from the same list it was
    // added to; it may be null, and then camera changes do not reach the mask.
    m_pCameraContext = xCCameraSceneContext::Find(GetScene());
    if (m_pCameraContext)
        m_pCameraContext->m_voCameraChangeListeners.AddCopy(
            xCCameraSceneContext::xTCameraChangeListener(this, &xCSpotLightShadowMaskGo::OnCameraChange));
    m_oCamera._TryToResolve();
    m_oTargetLight._TryToResolve();
}

void xCSpotLightShadowMaskGo::OnPostGameRegister()
{
    xCMatrixGo::OnPostGameRegister();
    m_oCamera.SceneChanged();
    m_oTargetLight.SceneChanged();
}

void xCSpotLightShadowMaskGo::OnGameUnregister()
{
    xCMatrixGo::OnGameUnregister();
    // An override left on the light would outlive this mask.
    _UnApplySettingsToLight();
    // The references are dropped only after the override is gone: _UnApplySettingsToLight finds
    // the light through this reference, and would otherwise clear its flag without reaching the
    // light.
    m_oTargetLight.Unresolve();
    m_oCamera.Unresolve();
    _RemoveCameraListener();
}

void xCSpotLightShadowMaskGo::GameStart()
{
    xCMatrixGo::GameStart();
    if (!m_bActiveOnStart)
        return;
    // The flag is set even when no light is resolved; only the override depends on the light.
    m_bActive = true;
    if (GetTargetLight())
        _ApplySettingsToLight();
}

void xCSpotLightShadowMaskGo::GameStop()
{
    xCMatrixGo::GameStop();
    m_bActive = false;
    // Applied by its camera as well as by activation: the stop removes either.
    _UnApplySettingsToLight();
}

void xCSpotLightShadowMaskGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCOBox3 oBox;
    GetWorldOBox(oBox);
    renderer.DrawOBox(oBox, info.m_oDrawOpt);
    xCBaseLightGo const* const pLight = GetTargetLight();
    if (!info.m_bSelected || !pLight)
        return;
    // The link to the light, the cone the override gives it, and the camera
    // that applies the mask.
    xCVec3 const vLight = pLight->GetPos();
    xCVec3 const vToMask = GetInitialPos() - vLight;
    renderer.DrawArrow(vLight, GetPos(), 0.3f, info.m_oDrawOpt);
    // Normalizing a vector of almost no length gives no meaningful axis, so the cone is left out
    // when the box sits on the light.
    if (vToMask.GetSquareNorm() > c_fOnLightSquareDistance)
        renderer.DrawCone(xCCone(vLight, vToMask.GetNormalized(), vToMask.GetNorm(), ComputeHalfAngle()), info.m_oDrawOpt);
    if (xCCameraGameObject const* const pCamera = GetCamera())
        pCamera->DebugDraw(renderer, info);
}

// Built from the initial matrix, so the cone angle follows the placed box and takes in its
// rotation.
void xCSpotLightShadowMaskGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = m_m4Initial;
    box.m_b3Box = xCBox3(-m_vHalfExtent, m_vHalfExtent);
}

void xCSpotLightShadowMaskGo::SetInitialPos(xCVec3 const& pos)
{
    xCMatrixGo::SetInitialPos(pos);
    // Comes after the base call, because the new cone is computed from the position just stored.
    _ReapplyIfApplied();
}

void xCSpotLightShadowMaskGo::Activate()
{
    m_bActive = true;
    if (GetTargetLight())
        _ApplySettingsToLight();
}

void xCSpotLightShadowMaskGo::Deactivate()
{
    m_bActive = false;
    if (GetTargetLight())
        _UnApplySettingsToLight();
}

void xCSpotLightShadowMaskGo::Sc_Activate()
{
    if (!m_bActive)
        Activate();
}

void xCSpotLightShadowMaskGo::Sc_Deactivate()
{
    if (m_bActive)
        Deactivate();
}

// Can be called at any time: the applied flag makes a second call do nothing. The light receives
// this mask as the key, so the override removed is the one this mask pushed.
void xCSpotLightShadowMaskGo::_UnApplySettingsToLight()
{
    if (!m_bApplied)
        return;
    m_bApplied = false;
    if (xCBaseLightGo* const pLight = GetTargetLight())
        pLight->ClearShadowOverride(this);
}

void xCSpotLightShadowMaskGo::Ui_SetHalfExtent(xCVec3 const& halfExtent)
{
    m_vHalfExtent = halfExtent;
    _ReapplyIfApplied();
}

void xCSpotLightShadowMaskGo::Ui_SetLightPtr(xCTGoPtr<xCBaseLightGo> const& light)
{
    // Must run while the reference still leads to the old light; once the target name has changed,
    // the override there could no longer be reached.
    _UnApplySettingsToLight();
    m_oTargetLight.SetTargetName(light.GetTargetName());
    m_oTargetLight._TryToResolve();
}

void xCSpotLightShadowMaskGo::Ui_SetCamPtr(xCTGoPtr<xCCameraGameObject> const& camera)
{
    m_oCamera.SetTargetName(camera.GetTargetName());
    m_oCamera._TryToResolve();
}

xCBaseLightGo* xCSpotLightShadowMaskGo::GetTargetLight() const { return m_oTargetLight.GetResolved(); }

xCCameraGameObject* xCSpotLightShadowMaskGo::GetCamera() const { return m_oCamera.GetResolved(); }

float xCSpotLightShadowMaskGo::ComputeHalfAngle() const
{
    xCBaseLightGo const* const pLight = GetTargetLight();
    if (!pLight)
        return c_fNoLightHalfAngle;
    xCVec3 const vLight = pLight->GetPos();
    xCVec3 const vAxis = (GetInitialPos() - vLight).GetNormalized();
    xCVec3 aCorners[8];
    xCOBox3 oBox;
    GetWorldOBox(oBox);
    oBox.GetWorldCorners(aCorners);
    // The cosine falls as the angle grows, so the smallest dot product marks the widest corner.
    // Starting at 1 stands for an angle of zero.
    float fSmallest = 1.0f;
    for (xCVec3 const& rCorner : aCorners)
    {
        float const fDot = (rCorner - vLight).GetNormalized().Dot(vAxis);
        if (fDot < fSmallest)
            fSmallest = fDot;
    }
    float const fAngle = xACos(fSmallest);
    // A light inside or very near the box sees corners at or beyond a right angle. The cap keeps
    // the cone below that and the tangent in ComputeHalfSize finite.
    return fAngle < c_fMaxHalfAngle ? fAngle : c_fMaxHalfAngle;
}

// The radius of the cone at the box's distance: an angle of 0.156 at 10 units gives about 1.57.
// Without a light the distance is 0, and so is the result.
float xCSpotLightShadowMaskGo::ComputeHalfSize() const
{
    xCBaseLightGo const* const pLight = GetTargetLight();
    float const fDistance = pLight ? (GetPos() - pLight->GetPos()).GetNorm() : 0.0f;
    return std::tan(ComputeHalfAngle()) * fDistance;
}

void xCSpotLightShadowMaskGo::OnCameraChange(xCCameraGameObject* camera)
{
    xCCameraGameObject* const pCamera = GetCamera();
    // A mask with no camera ignores camera changes, so an override set by script or at start stays
    // in place.
    if (!pCamera || !GetTargetLight())
        return;
    if (camera == pCamera)
        _ApplySettingsToLight();
    else
        _UnApplySettingsToLight();
}

void xCSpotLightShadowMaskGo::_ApplySettingsToLight()
{
    xCBaseLightGo* const pLight = GetTargetLight();
    if (!pLight)
        return;
    // Removed before the distance test, so a mask that now sits on its light ends up with no
    // override instead of an outdated one.
    _UnApplySettingsToLight();
    xCVec3 const vLight = pLight->GetPos();
    xCVec3 const vDelta = vLight - GetPos();
    // The axis tests reject distant boxes cheaply; the squared length decides. An offset of (0.08,
    // 0.08, 0) passes each axis test, but its square of 0.0128 is above the limit, so the mask is
    // applied.
    if (std::fabs(vDelta.m_fX) <= c_fOnLightDistance && std::fabs(vDelta.m_fY) <= c_fOnLightDistance &&
        std::fabs(vDelta.m_fZ) <= c_fOnLightDistance && vDelta.GetSquareNorm() <= c_fOnLightSquareDistance)
        return;
    xC3dLightBaseShadow oShadow;
    oShadow.m_vDirection = (GetInitialPos() - vLight).GetNormalized();
    oShadow.m_vOrigin = vLight;
    oShadow.m_fHalfAngle = ComputeHalfAngle();
    pLight->SetShadowOverride(oShadow, this);
    m_bApplied = true;
}

void xCSpotLightShadowMaskGo::_ReapplyIfApplied()
{
    // The flag is read before _ApplySettingsToLight clears and sets it again, so a mask that is
    // not applied stays that way when edited.
    if (m_bApplied && GetTargetLight())
        _ApplySettingsToLight();
}

void xCSpotLightShadowMaskGo::_RemoveCameraListener()
{
    if (!m_pCameraContext)
        return;
    // Listeners compare by value, so one built from the same object and method finds the entry
    // added at registration.
    xCCameraSceneContext::xTCameraChangeListener const oListener(this, &xCSpotLightShadowMaskGo::OnCameraChange);
    xCTVector<xCCameraSceneContext::xTCameraChangeListener>& rListeners = m_pCameraContext->m_voCameraChangeListeners;
    for (unsigned i = 0; i < rListeners.GetCount(); ++i)
        if (rListeners[i] == oListener)
        {
            rListeners.Remove(i);
            break;
        }
    // Marks the listener as removed, so a later call returns at once.
    m_pCameraContext = nullptr;
}
