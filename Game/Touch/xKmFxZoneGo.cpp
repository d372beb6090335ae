// The effect zone and its settings: classes, stored forms, activation into
// the per-class step, the foot effects and the water level, the saved state.
#include "Game/Touch/xKmFxZoneGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"

#include <algorithm>

// Plays an effect at each of the hero's feet while he is inside an active zone, and can set the
// scene's water level at the same time. Activation needs a resolved settings object and a game
// scene; it joins the shared per-class step, fills both effect pools from the settings and
// attaches them to the scene graph. From then on _GameUpdate starts, places or stops them
// according to the hero's position. Deactivation leaves the step and detaches the pools, and it
// runs on game stop, unregistration and destruction alike.
xREGISTER_CLASS(xCKmFxZoneSettingsGo);
xREGISTER_CLASS(xCKmFxZoneGo);
xREGISTER_CLASS(xCKmFxZoneGoState);

namespace
{
using xTFxZoneStep = xCTGameAtomStep<xCKmFxZoneGo, &xCKmFxZoneGo::_GameUpdate, xGameAtomSteps::KmFxZoneGo>;
constexpr xUInt16 c_uZoneMinor = 1;

// Null when the object has no scene or one of another class; callers test for it.
xCKmGameScene* KmScene(xCGameObject const& object) { return dynamic_cast<xCKmGameScene*>(object.GetScene()); }
} // namespace

void xCKmFxZoneSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM fx zone settings"_xs).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 136801534, m_oVfxSetting);
}

bool xCKmFxZoneSettingsGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) && serializer.Serialize(m_oVfxSetting, "");
}

void xCKmFxZoneGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM fx zone"_xs).Version(1, c_uZoneMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 136801511, Sc_Activate).SetHelp("Activate this dark if not yet active"_xs);
    xMETA_METHOD(oClass, 136801512, Sc_Deactivate).SetHelp("Deactivate this dark if still active"_xs);
    xMETA_METHOD(oClass, 136801513, Sc_SetActive, "Activated"_xs).SetHelp("Activate or deactivate this dark"_xs);
    xMETA_METHOD(oClass, 136801515, Sc_IsActive).SetHelp("Get whether this dark is currently active"_xs);
    xMETA_METHOD(oClass, 136801516, Sc_ContainsHero);
}

xCKmFxZoneGo::xCKmFxZoneGo() : m_pSettings(*this, xSGoPtrContext::eDefault) {}

// Does nothing if the zone is already inactive, as after a normal unregistration.
xCKmFxZoneGo::~xCKmFxZoneGo() { _Deactivate(); }

bool xCKmFxZoneGo::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor = serializer.IsSaving() ? xUInt32(c_uZoneMinor)
                                                 : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCExtentGo::Serialize(serializer) || !m_pSettings.Serialize(serializer, "") ||
        !serializer.Serialize(m_bActiveOnStart, ""))
        return false;
    // Minor 0 data end before the fixed height pair, and both fields then keep the values they
    // had.
    return uMinor < 1 || (serializer.Serialize(m_bFixedHeight, "") && serializer.Serialize(m_fFixedHeight, ""));
}

void xCKmFxZoneGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    bool const bSelected = info.m_bSelected;
    DrawExtent(renderer, bSelected ? xColors::Blue : info.m_oColor, bSelected || info.m_bHighlighted);
    if (!m_bFixedHeight)
        return;
    xCBox3 oBounds;
    GetExtent().ComputeBounding(oBounds);
    // Half the box's size; the circle takes the larger horizontal half as its radius. Bounds from
    // (-2, 0, -1) to (2, 1, 1) give halves of 2 and 1, so a radius of 2.
    xCVec3 const v3Half = (oBounds.m_v3Max - oBounds.m_v3Min) * 0.5f;
    renderer.DrawCircle(GetInitialMatrix().TransformPoint((oBounds.m_v3Min + oBounds.m_v3Max) * 0.5f),
                        std::max(v3Half.m_fX, v3Half.m_fZ), xCVec3(0.0f, 1.0f, 0.0f), xCImDrawOpt(xColors::Blue));
}

void xCKmFxZoneGo::BuildShortName(xCTString<char>& name) const
{
    // A zone goes by its settings' name, and by its own only while no settings are resolved.
    if (xCKmFxZoneSettingsGo const* const pSettings = GetSettings())
        pSettings->BuildShortName(name);
    else
        xCExtentGo::BuildShortName(name);
}

void xCKmFxZoneGo::OnGameRegister()
{
    xCExtentGo::OnGameRegister();
    m_bActive = false;
    // Has to come before GameStart, because _Activate gives up when the settings are not resolved.
    m_pSettings._TryToResolve();
}

void xCKmFxZoneGo::OnGameUnregister()
{
    // Comes before the base call because leaving the step goes through the scene's scheduler.
    _Deactivate();
    m_pSettings.Unresolve();
    xCExtentGo::OnGameUnregister();
}

void xCKmFxZoneGo::GameStart()
{
    xCExtentGo::GameStart();
    if (m_bActiveOnStart)
        _Activate();
}

void xCKmFxZoneGo::GameStop()
{
    _Deactivate();
    xCExtentGo::GameStop();
}

void xCKmFxZoneGo::_Activate()
{
    xCKmFxZoneSettingsGo const* const pSettings = GetSettings();
    xCKmGameScene* const pScene = KmScene(*this);
    // A second activation changes nothing. Without settings or a game scene the zone stays
    // inactive, and nothing here tries again later.
    if (m_bActive || !pSettings || !pScene)
        return;
    m_bActive = true;
    // The result of joining is kept so that _Deactivate leaves the step only if the zone is in it.
    m_bInStep = xTFxZoneStep::Join(pScene->GrabScheduler(), *this);
    // Both pools are synchronised with the settings at each activation. They hang from the scene's
    // root node and not from the zone, and starting them is left to _GameUpdate.
    for (xCVisualEffectRtPool* pFx : {&m_oLeftFootFx, &m_oRightFootFx})
    {
        pSettings->m_oVfxSetting.SynchronizeRuntimePool(*pFx);
        pFx->Attach(pScene->GrabSceneGraph().GrabRootNode());
        pFx->SetContextScene(pScene);
    }
}

void xCKmFxZoneGo::_Deactivate()
{
    // Lets game stop, unregistration and the destructor all call this in turn; only the first call
    // after an activation has work to do.
    if (!m_bActive)
        return;
    m_bActive = false;
    if (m_bInStep && GetScene())
        xTFxZoneStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
    m_oLeftFootFx.Detach();
    m_oRightFootFx.Detach();
}

// Tests the position alone, so the answer does not depend on the zone being active.
bool xCKmFxZoneGo::ContainsHero() const
{
    xCKmGameScene const* const pScene = KmScene(*this);
    xIKmSceneHero const* const pHero = pScene ? pScene->GetHero() : nullptr;
    return pHero && ContainsPoint(pHero->GetScenePosition());
}

void xCKmFxZoneGo::_GameUpdate(xSTime const& time)
{
    xCKmGameScene* const pScene = KmScene(*this);
    xIKmSceneHero const* const pHero = pScene ? pScene->GetHero() : nullptr;
    // Leaving the zone, losing the hero or losing the settings stops the effects but keeps the
    // zone active and in the step, so they start again when he returns.
    if (!pHero || !GetSettings() || !ContainsPoint(pHero->GetScenePosition()))
    {
        m_oLeftFootFx.Stop(false);
        m_oRightFootFx.Stop(false);
        return;
    }
    m_oLeftFootFx.Start(time);
    m_oRightFootFx.Start(time);
    // Written on every update with the hero inside, so the fixed height serves both as water level
    // and as the height of the effects.
    if (m_bFixedHeight)
        pScene->SetWaterLevel(m_fFixedHeight);
    // Keeps the foot's horizontal position and swaps in the fixed height if there is one. A foot
    // at (3, 0.2, 7) with a fixed height of 1.5 puts the effect at (3, 1.5, 7); without it the
    // height stays 0.2. The effect gets no rotation.
    auto const place = [&](xCVisualEffectRtPool& fx, xCVec3 const& foot) {
        xCMatrix4 m4Transform = xCMatrix4::Identity;
        m4Transform.SetTranslation(xCVec3(foot.m_fX, m_bFixedHeight ? m_fFixedHeight : foot.m_fY, foot.m_fZ));
        fx.SetTransform(m4Transform);
    };
    // The hero's feet at the height of his smoothed position; another hero face gives its own.
    xCKmHeroGo const* const pKmHero = dynamic_cast<xCKmHeroGo const*>(pHero);
    place(m_oLeftFootFx, pKmHero ? pKmHero->m_v3LeftFootPos : pHero->GetFootPosition(true));
    place(m_oRightFootFx, pKmHero ? pKmHero->m_v3RightFootPos : pHero->GetFootPosition(false));
}

xIMetaType const* xCKmFxZoneGo::GetGoStateType() const { return xCTRegisterClass<xCKmFxZoneGoState>::MetaClass(); }

void xCKmFxZoneGo::SaveGoState(xIGoState& state) const
{
    if (auto* const pState = dynamic_cast<xCKmFxZoneGoState*>(&state))
        pState->m_bActive = m_bActive;
}

void xCKmFxZoneGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCKmFxZoneGoState const*>(&state);
    // Goes through Sc_SetActive instead of writing the flag: with m_bActive already true,
    // _Activate would return before joining the step or filling the pools. An equal state is
    // skipped, so running effects are left alone.
    if (pState && pState->m_bActive != m_bActive)
        Sc_SetActive(pState->m_bActive);
}

void xCKmFxZoneGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM fc zone zone state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 136802311, m_bActive);
}

bool xCKmFxZoneGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bActive, "");
}
