// The placed light's base: visibility with the camera switch and the
// controller, the saved state, the lens-flare position and the stored form.
#include "Common/Game/Lights/xBaseLightGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Drawing/xMetaIconType.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <algorithm>

// Decides when a placed light and its lens flare show, from the object's own visible flag, the
// camera switch and an optional controller. SetVisible, SetCameraEnabled and LoadGoState all lead
// to UpdateLightVisibility or to the controller, which takes over the decision once its pointer is
// resolved. The two object pointers are resolved on registration and released on unregistration;
// the controller is attached and detached with game start and stop. The flare stores no placement
// of its own from here: it asks through a callback, answered from the flare position and the
// component's diffuse intensity.
xREGISTER_CLASS(xCLightControllerGo);
xREGISTER_CLASS(xCGoStateBaseLight);
xREGISTER_CLASS(xCBaseLightGo);

void xCLightControllerGo::StaticConstructor(xCMetaClass&) {}

void xCGoStateBaseLight::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Base Light State"_xs).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 112034428u, m_bVisible);
    xMETA_ATTRIBUTE(oClass, 112034429u, m_bCameraEnabled);
}

bool xCGoStateBaseLight::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_bVisible, nullptr))
        return false;
    // Minor 0 holds only the visible flag, so m_bCameraEnabled then keeps the value it had, true
    // in a new state.
    xUInt16 const uMinor = serializer.IsSaving() ? xUInt16(1) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    return uMinor < 1 || serializer.Serialize(m_bCameraEnabled, nullptr);
}

void xCBaseLightGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Light base"_xs).Version(1, 6);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Render());
    xMETA_METHOD(oClass, 107621295u, Sc_IsLightVisible).SetHelp("Get whether this light is currently visible"_xs);
    xMETA_METHOD(oClass, 107621296u, Sc_SetLightVisible, "Visible"_xs).SetHelp("Show/hide this light "_xs);
    xMETA_METHOD(oClass, 107621299u, Sc_ToggleLightVisibility).SetHelp("Invert this light  visibility"_xs);
    auto& rHide = xMETA_METHOD(oClass, 107621297u, Sc_HideLight);
    rHide.SetHelp("Hide this light"_xs);
    rHide.SetIcon(xIcons::Disable);
    auto& rShow = xMETA_METHOD(oClass, 107621298u, Sc_ShowLight);
    rShow.SetHelp("Show this light"_xs);
    rShow.SetIcon(xIcons::Eye);
    xMETA_METHOD(oClass, 119979730u, Sc_SetDiffuseIntensity, "Intensity"_xs);
    xMETA_METHOD(oClass, 119979731u, Sc_SetAmbientIntensity, "Intensity"_xs);
    xMETA_METHOD(oClass, 119979732u, Sc_SetSpecularIntensity, "Intensity"_xs);
    xMETA_METHOD(oClass, 119979733u, Sc_SetSpecularPower, "Power"_xs);
}

// Only the address of the component is taken: being embedded in the derived object, it is
// constructed after this base, so nothing in this body may call it.
xCBaseLightGo::xCBaseLightGo(xCGoCptLightBase& component)
    : m_oFlarePositionGo(*this, xSGoPtrContext::eDefault), m_oController(*this, xSGoPtrContext::eDefault),
      m_pLightCpt(&component)
{
    AddExistingComponent(m_oLensFlare, "Lens flare"_xs);
    m_oLensFlare.SetEmissionCallback(
        xCGoCptLensFlareRuntime::xTEmissionCallback(this, &xCBaseLightGo::_ComputeLensFlareEmissionParam));
    m_oLensFlare.SetVisible(IsVisible());
}

xCBaseLightGo::~xCBaseLightGo() = default;

bool xCBaseLightGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    // The 6 written here must match the version declared in StaticConstructor, and the fields must
    // stay in this order. Loading minor 3, for example, reads up to m_bUseFlareOffset and stops;
    // the flare position pointer, the controller and m_bCameraIndependent keep their current
    // values.
    xUInt16 const uMinor = serializer.IsSaving() ? xUInt16(6) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_vInitialPos.Serialize(serializer, nullptr) || !m_qInitialRot.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(static_cast<xISerializable&>(m_oLensFlare), nullptr))
        return false;
    if (uMinor >= 2 && !m_vFlareOffset.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_bUseFlareOffset, nullptr))
        return false;
    if (uMinor >= 4 && !m_oFlarePositionGo.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 5 && !m_oController.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 6 && !serializer.Serialize(m_bCameraIndependent, nullptr))
        return false;
    return true;
}

void xCBaseLightGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    m_pLightCpt->SetVisibleOnStart(IsVisibleOnStart());
    if (IsVisible())
        m_pLightCpt->Show();
    else
        m_pLightCpt->Hide();
    // Failing to resolve is no error here: GetResolved is tested for null wherever this file uses
    // it, and GameCheck reports the pointer before the start.
    m_oFlarePositionGo._TryToResolve();
    m_oController._TryToResolve();
}

void xCBaseLightGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    m_oFlarePositionGo.SceneChanged();
    m_oController.SceneChanged();
}

void xCBaseLightGo::OnGameUnregister()
{
    // The pointers are let go before the base unregisters, the reverse of the order in
    // OnGameRegister.
    m_oFlarePositionGo.Unresolve();
    m_oController.Unresolve();
    xCGameObject::OnGameUnregister();
}

void xCBaseLightGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    if (kind != xSGameCheck::ePreStart)
        return;
    xWarnIfGoPtrNotFound(report, m_oFlarePositionGo, "Cannot resolve lens flare position"_xs, 0, this);
    xWarnIfGoPtrNotFound(report, m_oController, "Cannot resolve controller"_xs, 0, this);
}

void xCBaseLightGo::GameStart()
{
    // Attached before the base starts and detached after the base stops, so the controller knows
    // the light during both of those calls.
    if (xCLightControllerGo* const pController = m_oController.GetResolved())
        pController->Attach(*this);
    xCGameObject::GameStart();
}

void xCBaseLightGo::GameStop()
{
    xCGameObject::GameStop();
    if (xCLightControllerGo* const pController = m_oController.GetResolved())
        pController->Detach(*this);
}

void xCBaseLightGo::SetVisible(bool visible)
{
    // An unchanged flag ends here, so the controller is not notified again. Past this point the
    // base must store the flag first, because IsLit reads it.
    if (visible == IsVisible())
        return;
    xCGameObject::SetVisible(visible);
    UpdateLightVisibility();
}

void xCBaseLightGo::SetVisibleOnStart(bool visible)
{
    if (visible != m_pLightCpt->IsVisibleOnStart())
        m_pLightCpt->SetVisibleOnStart(visible);
    xCGameObject::SetVisibleOnStart(visible);
}

void xCBaseLightGo::SetCameraEnabled(bool enabled)
{
    // A camera-independent light drops the request entirely: m_bCameraEnabled keeps its earlier
    // value and nothing is refreshed.
    if (m_bCameraIndependent)
        return;
    m_bCameraEnabled = enabled;
    UpdateLightVisibility();
}

void xCBaseLightGo::UpdateLightVisibility()
{
    // With a controller neither the component nor the flare is touched here; showing, hiding or
    // dimming them is left to it. Without one both follow IsLit: visible true with camera enabled
    // false gives false, and both are hidden.
    if (xCLightControllerGo* const pController = m_oController.GetResolved())
    {
        pController->LightVisibilityChanged(*this);
        return;
    }
    bool const bLit = IsLit();
    if (bLit)
        m_pLightCpt->Show();
    else
        m_pLightCpt->Hide();
    m_oLensFlare.SetVisible(bLit);
}

void xCBaseLightGo::SetShadowOverride(xC3dLightBaseShadow const& shadow, xISerializable* owner)
{
    m_pLightCpt->SetShadowOverride(shadow, owner);
}

void xCBaseLightGo::ClearShadowOverride(xISerializable* owner) { m_pLightCpt->ClearShadowOverride(owner); }

void xCBaseLightGo::ForceLensFlareWorldPosition(xCVec3 const& position)
{
    m_bFlarePositionForced = true;
    m_vForcedFlarePosition = position;
}

xCVec3 xCBaseLightGo::ComputeLensFlarePosition() const
{
    // A forced position replaces the reference object and the offset, but the jitter is still
    // added.
    if (m_bFlarePositionForced)
        return m_vForcedFlarePosition + m_vFlareJitter;
    // Falls back to the light itself while no reference object is resolved. The offset is in the
    // reference's own frame and turns with it: a reference at (10, 0, 0) without rotation, offset
    // (0, 2, 0) and jitter (0, 0, 0.5) give (10, 2, 0.5).
    xCGameObject const* const pReference = m_oFlarePositionGo.GetResolved();
    xCGameObject const& rReference = pReference ? *pReference : *this;
    xCVec3 vPos = rReference.GetPos();
    if (m_bUseFlareOffset)
        vPos = vPos + rReference.GetRot().TransformVector(m_vFlareOffset);
    return vPos + m_vFlareJitter;
}

void xCBaseLightGo::_ComputeLensFlareEmissionParam(xSLensFlareEmissionParam& param)
{
    param.m_v3Position = ComputeLensFlarePosition();
    // The direction is the light's own, even when the position comes from another object. The
    // intensity is held to 0..1, so a diffuse intensity of 3 gives a flare of 1.
    param.m_v3Direction = GetRot().ComputeAt();
    param.m_fIntensity = std::clamp(m_pLightCpt->GetDiffuseIntensity(), 0.0f, 1.0f);
}

void xCBaseLightGo::GetWorldOBox(xCOBox3& box) const
{
    float fHalf = 0.25f;
    if (xIGame* const pGame = GetGame())
    {
        xCCamera const& rCamera = pGame->IsFreeCamEnabled() ? pGame->GetFreeCamera() : pGame->GrabCamera();
        // The half size grows with the camera distance so that the cube stays easy to pick from
        // afar: at 100 units it is 2, while up to 12.5 units it stays 0.25. Without a game it is
        // 0.25 too.
        fHalf = std::max(0.25f, 0.02f * (rCamera.GetPos() - m_vInitialPos).GetNorm());
    }
    // The box is already in world coordinates, hence the identity transform; the light's rotation
    // plays no part.
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_b3Box = xCBox3(m_vInitialPos - xCVec3(fHalf, fHalf, fHalf), m_vInitialPos + xCVec3(fHalf, fHalf, fHalf));
}

void xCBaseLightGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (IsLit())
    {
        xCGameObject::DebugDraw(renderer, info);
        return;
    }
    // An unlit light shows where it is by its component's class icon.
    xEMetaIconType::Type const eForm = IsVisible() ? xEMetaIconType::eDisabled : xEMetaIconType::eBlack;
    renderer.DrawIcon(*m_pLightCpt->GetMetaClass(), GetPos(), 0.0f, eForm);
}

xIMetaType const* xCBaseLightGo::GetGoStateType() const { return xCTRegisterClass<xCGoStateBaseLight>::MetaClass(); }

void xCBaseLightGo::SaveGoState(xIGoState& state) const
{
    // A state of another class is left unwritten, just as LoadGoState ignores one.
    if (xCGoStateBaseLight* const pState = dynamic_cast<xCGoStateBaseLight*>(&state))
    {
        pState->m_bVisible = IsVisible();
        pState->m_bCameraEnabled = m_bCameraEnabled;
    }
}

void xCBaseLightGo::LoadGoState(xIGoState const& state)
{
    xCGoStateBaseLight const* const pState = dynamic_cast<xCGoStateBaseLight const*>(&state);
    if (!pState)
        return;
    // SetVisible may already refresh the light using the old camera flag, so the refresh at the
    // end is needed to settle the result. It also covers a state where only the camera flag
    // differs, since SetVisible then returns early.
    SetVisible(pState->m_bVisible);
    // Set directly rather than through SetCameraEnabled, so the saved value is restored on a
    // camera-independent light as well.
    m_bCameraEnabled = pState->m_bCameraEnabled;
    if (xCLightControllerGo* const pController = m_oController.GetResolved())
        pController->LightLoaded(*this);
    else
        UpdateLightVisibility();
}

// The setters write straight to the component. A new diffuse intensity reaches the flare the next
// time its emission callback runs.
void xCBaseLightGo::Sc_SetDiffuseIntensity(float intensity) { m_pLightCpt->SetDiffuseIntensity(intensity); }
void xCBaseLightGo::Sc_SetAmbientIntensity(float intensity) { m_pLightCpt->SetAmbientIntensity(intensity); }
void xCBaseLightGo::Sc_SetSpecularIntensity(float intensity) { m_pLightCpt->SetSpecIntensity(intensity); }
void xCBaseLightGo::Sc_SetSpecularPower(float power) { m_pLightCpt->SetSpecExponent(power); }
