// Light options: their class, stored form, life cycle and their settings in
// the outline pass.
#include "Game/Lights/xKmLightOptionsGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xCone.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Render/xKmOutlineBlit.h"
#include "Game/Scene/xKmGameScene.h"

// Puts a record of outline settings for a light into the scene's outline blit and takes it out
// again. Activation, by game start, script or direct call, and the camera listener both lead to
// the same apply and unapply pair, and m_bApplied remembers which came last. The record names this
// object as its owner, so several options objects can share a light without removing each other's
// settings. The listener is held from OnGameRegister until OnGameUnregister or destruction.
xREGISTER_CLASS(xCKmLightOptionsGo);

namespace
{
constexpr xUInt16 c_uMinor = 2;
} // namespace

void xCKmLightOptionsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM light options"_xs).Icon(xIcons::Light).Version(1, c_uMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 134231101u, Sc_Activate);
    xMETA_METHOD(oClass, 134231103u, Sc_Deactivate);
}

xCKmLightOptionsGo::xCKmLightOptionsGo()
    : m_pLight(*this, xSGoPtrContext::eDefault), m_pCamera(*this, xSGoPtrContext::eDefault),
      m_pPositionGo(*this, xSGoPtrContext::eDefault)
{
}

xCKmLightOptionsGo::~xCKmLightOptionsGo()
{
    // For an object that goes without being unregistered; after OnGameUnregister both calls find
    // nothing to do.
    _UnApplySettingsToLight();
    _RemoveCameraListener();
}

bool xCKmLightOptionsGo::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor =
        serializer.IsSaving() ? xUInt32(c_uMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIImmaterialGo::Serialize(serializer) || !m_pLight.Serialize(serializer, "m_pLight") ||
        !serializer.Serialize(m_bActiveOnStart, "m_bActiveOnStart") || !m_pCamera.Serialize(serializer, "m_pCamera") ||
        !m_vOffset.Serialize(serializer, "m_vOffset") || !serializer.Serialize(m_bEnabled, "m_bEnabled") ||
        !serializer.Serialize(m_fSizeRatio, "m_fSizeRatio"))
        return false;
    // Older data keeps the defaults: before minor 1 no radius of its own, before minor 2 no
    // position object.
    if (uMinor >= 1 &&
        (!serializer.Serialize(m_bUseRadius, "m_bUseRadius") || !serializer.Serialize(m_fRadius, "m_fRadius")))
        return false;
    if (uMinor >= 2 && !m_pPositionGo.Serialize(serializer, "m_pPositionGo"))
        return false;
    return true;
}

void xCKmLightOptionsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // A repeated registration would otherwise add a second listener and lose track of the context
    // that holds the first.
    _RemoveCameraListener();
    m_pCameraContext = xCCameraSceneContext::Find(GetScene());
    if (m_pCameraContext)
        m_pCameraContext->m_voCameraChangeListeners.AddCopy(
            xCCameraSceneContext::xTCameraChangeListener(this, &xCKmLightOptionsGo::_OnCameraChange));
    m_pCamera._TryToResolve();
    m_pLight._TryToResolve();
    m_pPositionGo._TryToResolve();
}

void xCKmLightOptionsGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    m_pCamera.SceneChanged();
    m_pLight.SceneChanged();
}

void xCKmLightOptionsGo::OnGameUnregister()
{
    xIImmaterialGo::OnGameUnregister();
    // Settings left in the pass would name a light that may go.
    _UnApplySettingsToLight();
    // Has to follow the unapply, which needs the light still resolved to find its record.
    m_pCamera.Unresolve();
    m_pLight.Unresolve();
    m_pPositionGo.Unresolve();
    _RemoveCameraListener();
}

void xCKmLightOptionsGo::_RemoveCameraListener()
{
    if (!m_pCameraContext)
        return;
    // Built from the same object and method as the one added in OnGameRegister, so comparing the
    // two finds the entry.
    xCCameraSceneContext::xTCameraChangeListener const oListener(this, &xCKmLightOptionsGo::_OnCameraChange);
    xCTVector<xCCameraSceneContext::xTCameraChangeListener>& rListeners = m_pCameraContext->m_voCameraChangeListeners;
    for (unsigned i = 0; i < rListeners.GetCount(); ++i)
        if (rListeners[i] == oListener)
        {
            rListeners.Remove(i);
            break;
        }
    // Marks the listener as gone, so a second call returns at once.
    m_pCameraContext = nullptr;
}

void xCKmLightOptionsGo::GameStart()
{
    xIImmaterialGo::GameStart();
    if (m_bActiveOnStart)
        Activate();
}

void xCKmLightOptionsGo::GameStop()
{
    xIImmaterialGo::GameStop();
    if (m_bActive)
        Deactivate();
}

void xCKmLightOptionsGo::Activate()
{
    // The flag is set even without a light. The camera is not asked here: the settings go in at
    // once, and the next camera change decides again if the options name a camera.
    m_bActive = true;
    if (m_pLight.Get())
        _ApplySettingsToLight();
}

void xCKmLightOptionsGo::Deactivate()
{
    m_bActive = false;
    if (m_pLight.Get())
        _UnApplySettingsToLight();
}

void xCKmLightOptionsGo::Sc_Activate()
{
    if (!m_bActive)
        Activate();
}

void xCKmLightOptionsGo::Sc_Deactivate()
{
    if (m_bActive)
        Deactivate();
}

void xCKmLightOptionsGo::Ui_SetLightPtr(xCTGoPtr<xCBaseLightGo> const& light)
{
    // Done before the name changes, while m_pLight still leads to the light that holds the record.
    // The new light gets nothing here; the next activation or camera change applies to it.
    _UnApplySettingsToLight();
    m_pLight.SetTargetName(light.GetTargetName());
    m_pLight._TryToResolve();
}

void xCKmLightOptionsGo::Ui_SetCamPtr(xCTGoPtr<xCCameraGameObject> const& camera)
{
    m_pCamera.SetTargetName(camera.GetTargetName());
    m_pCamera._TryToResolve();
}

void xCKmLightOptionsGo::_OnCameraChange(xCCameraGameObject* camera)
{
    // Without a camera of their own the options ignore camera changes and depend on activation
    // alone.
    xCCameraGameObject* const pOwn = m_pCamera.Get();
    if (!pOwn || !m_pLight.Get())
        return;
    if (camera == pOwn)
        _ApplySettingsToLight();
    else
        _UnApplySettingsToLight();
}

void xCKmLightOptionsGo::_ApplySettingsToLight()
{
    auto* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    xCBaseLightGo* const pLight = m_pLight.Get();
    if (!pScene || !pLight)
        return;
    xCKmOutlineBlit& rBlit = pScene->GrabOutlineBlit();
    // Another options object applied first keeps its settings.
    if (!rBlit.HasRegisteredSettings(*pLight))
    {
        // The fields are read only when the light has no record, so applying twice refreshes
        // nothing: a changed field or a moved position object counts only after an unapply and a
        // new apply.
        xCGameObject* const pPosition = m_pPositionGo.Get();
        xCKmOutlineBlitSettings oSettings;
        oSettings.m_fSizeRatio = m_fSizeRatio;
        oSettings.m_vOffset = m_vOffset;
        oSettings.m_fRadius = m_fRadius;
        oSettings.m_vPosition = pPosition ? pPosition->GetPos() : xCVec3::Null;
        oSettings.m_bUseRadius = m_bUseRadius;
        oSettings.m_bUsePosition = pPosition != nullptr;
        oSettings.m_bEnabled = m_bEnabled;
        oSettings.m_pOwner = this;
        rBlit.RegisterSettings(*pLight, oSettings);
    }
    // Set even when another object's record was found. With A first and B second on one light, B
    // only raises its flag, and B's unapply leaves A's record in place. Once A's is gone, B's
    // values go in at B's next apply.
    m_bApplied = true;
}

void xCKmLightOptionsGo::_UnApplySettingsToLight()
{
    if (!m_bApplied)
        return;
    // Cleared before the lookups, so a missing scene or light also ends the applied state.
    m_bApplied = false;
    auto* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    xCBaseLightGo* const pLight = m_pLight.GetResolved();
    if (!pScene || !pLight)
        return;
    xCKmOutlineBlit& rBlit = pScene->GrabOutlineBlit();
    // Only its own: a second options object on the light must not take the first one's.
    xCKmOutlineBlitSettings const* const pHeld = rBlit.FindSettings(*pLight);
    if (pHeld && pHeld->m_pOwner == this)
        rBlit.UnRegisterSettings(*pLight);
}

void xCKmLightOptionsGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xIImmaterialGo::DebugDraw(renderer, info);
    xCBaseLightGo* const pLight = m_pLight.GetResolved();
    if (!pLight || !(info.m_bSelected || info.m_bHighlighted))
        return;
    xCGameObject const* const pPosition = m_pPositionGo.GetResolved();
    xCVec3 const v3At = (pPosition ? pPosition->GetPos() : pLight->GetPos()) + m_vOffset;
    // A radius of its own wins over the light's shape and is not scaled. Otherwise an omni light
    // of radius 4 with a size ratio of 1.5 draws a sphere of 6, and a light that is neither omni
    // nor spot draws nothing.
    if (m_bUseRadius)
        renderer.DrawSphere(v3At, m_fRadius, info.m_oDrawOpt);
    else if (pLight->GetClassId() == xCOmniLightGo::c_u32MetaClassId)
        renderer.DrawSphere(v3At, static_cast<xCOmniLightGo*>(pLight)->GrabLight().GetRadius() * m_fSizeRatio,
                            info.m_oDrawOpt);
    else if (pLight->GetClassId() == xCSpotLightGo::c_u32MetaClassId)
    {
        auto* const pSpot = static_cast<xCSpotLightGo*>(pLight);
        xCVec3 const v3Direction = pSpot->GetRot().TransformVector(xCVec3::UnitZ);
        // The ratio scales the cone's length only; its angle stays the light's own.
        renderer.DrawCone(xCCone(v3At, v3Direction, pSpot->GrabLight().GetDistance() * m_fSizeRatio, pSpot->GetAngleMax()),
                          info.m_oDrawOpt);
    }
}
