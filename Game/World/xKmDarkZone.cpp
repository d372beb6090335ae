// Dark zones and their settings: classes, stored forms, registration with
// the scene by danger type, containment at the current frame, saved state.
#include "Game/World/xKmDarkZone.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Values/xEnumMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/World/xKmZoneBox.h"

#include <algorithm>
#include <cmath>

// Defines the shared settings of a dark zone, the placed zone itself and its saved state, and
// registers their classes with the reflection system. A zone resolves its settings in
// OnGameRegister, and GameStart may then activate it, which puts it in the scene's list. From
// there the scene asks it about containment, sanity flow and sound, and most of those answers come
// from the settings. Activation needs resolved settings, so that order matters. The active flag
// and the remembered scene change together in _Activate and _Deactivate, which the scripts, the
// saved state and the shutdown paths go through as well.
xREGISTER_CLASS(xCKmDarkZoneSettingsGo);
xREGISTER_CLASS(xCKmDarkZoneGo);
xREGISTER_CLASS(xCKmDarkZoneGoState);
xREGISTER_CLASS(xCTGoPtr<xCKmDarkZoneSettingsGo>);

namespace
{
char const* const c_szTag = "xKmDarkZone";
// The minor versions go into the class descriptions and are what Serialize compares against. A new
// stored field needs a higher number here and a version test in Serialize, or older data would be
// read out of step.
constexpr xUInt16 c_uSettingsMinor = 5;
constexpr xUInt16 c_uZoneMinor = 9;

// Saving reports the current minor, so the version tests in a Serialize body choose the newest
// layout. Loading reports the minor stored with the data for that class, so the same body can
// follow an older layout.
xUInt32 LoadedMinor(xISerializer& serializer, xUInt32 classId, xUInt16 current)
{
    return serializer.IsSaving() ? xUInt32(current) : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}

// The channels are stored as red, green, blue, alpha, and the first failure stops the rest.
bool SerializeColor(xISerializer& serializer, xCColor& color)
{
    return serializer.Serialize(color.m_fR, "") && serializer.Serialize(color.m_fG, "") &&
           serializer.Serialize(color.m_fB, "") && serializer.Serialize(color.m_fA, "");
}

// The three danger types the editor offers; "None" is the drawing's alone.
[[maybe_unused]] bool const s_bTypeEnum =
    xCTRegisterEnumClass<xSKmDarkZone::EType, xSKmDarkZone::c_u32EnumClassId>::_RegisterOnce(
        "xSKmDarkZone::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM dark zone type"_xs);
            meta.SetIcon(xIcons::KmDarkZone);
            char const* const aszNames[] = {"Detect", "Warn", "Death"};
            // The index ties value, name, label and id together: Death is index 2 and gets id 725.
            // Ids 723 to 725 follow the enumeration's own class id, 722.
            for (unsigned i = 0; i < 3; ++i)
                meta.AddEnumValue(723u + i, int(i), xCTStr<char>(aszNames[i]), xKmLabels::DarkZone[i]);
        });
} // namespace

// A type past the table shares the last entry, so 7 reads label 3, that of eNone, and the index
// stays within the four labels.
xCTStr<char> xSKmDarkZone::GetLabel(unsigned type) { return xKmLabels::DarkZone[type < 4 ? type : 3u]; }

xCTStr<char> xSKmDarkZone::GetIcon(unsigned type)
{
    switch (type)
    {
    case eWarn: return xIcons::KmDarkZoneOrange;
    case eDeath: return xIcons::KmDarkZoneRed;
    case eNone: return xIcons::KmDarkZone;
    // Detect lands here, as does a value past eNone.
    default: return xIcons::KmDarkZoneYellow;
    }
}

xCColor const& xSKmDarkZone::GetColor(unsigned type, bool active) { return xKmGetDarkZoneColor(type, active); }

xIMetaItemUserData* xSKmDarkZone::GetIconData(unsigned type)
{
    // The enumeration is looked up by class id on each call. The cast gives null both when nothing
    // is registered under the id and when what is there is no enumeration.
    auto const* const pEnum =
        dynamic_cast<xCEnumMetaClass const*>(xCMetaClassLister::GrabInstance().TryFindMetaClass(c_u32EnumClassId));
    if (!pEnum)
        return nullptr;
    xCMetaEnumValue const* const pValue = type <= eDeath ? pEnum->FindEnumValue(int(type)) : nullptr;
    return pValue ? pValue->GetIconData() : pEnum->GetIconData();
}

// Settings.

void xCKmDarkZoneSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM dark zone settings"_xs).Icon(xIcons::KmDarkZone).Version(1, c_uSettingsMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    // In the editor's order.
    xMETA_ATTRIBUTE(oClass, 36002910, m_eType);
    {
        auto&& rFlow = xMETA_ATTRIBUTE(oClass, 36002914, m_fSanityFlow);
        rFlow.SetUnit(xCUnit::_S);
        rFlow.SetHelp("Sanity modification rate" "\n"
                      "- Positive for healing (light zones restore sanity)" "\n"
                      "- Negative for hurting (dark zones reduce sanity)"_xs);
    }
    xMETA_ATTRIBUTE(oClass, 36002862, m_fMatchBurnSpeedRatio).SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 36002865, m_fMatchNoiseMagnitudeRatio).SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 36002866, m_fMatchNoiseSpeedRatio).SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 36002861, m_bBlowsMatches);
    xMETA_ATTRIBUTE(oClass, 36002913, m_cHeroHandLightColor);
    oClass.Category("Hero threat sound"_xs);
    {
        auto&& rDanger = xMETA_ATTRIBUTE(oClass, 36002915, m_fHeroThreatDanger);
        rDanger.SetLabel("Danger"_xs);
        rDanger.SetHelp("Value of the param transmitted to FMod when worst dark zone hero is in uses this setting"_xs);
    }
    xMETA_ATTRIBUTE(oClass, 36002912, m_oHeroThreatSound);
}

// The order of the calls is the stored format. Fields missing from older data are left as they
// are, which on a fresh object means the defaults in the class.
bool xCKmDarkZoneSettingsGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uSettingsMinor);
    // The type travels through a plain integer so that a loaded number can be checked before it
    // becomes an enum value.
    unsigned uType = unsigned(m_eType);
    if (!xIImmaterialGo::Serialize(serializer) || !serializer.Serialize(uType, ""))
        return false;
    if (uType > xSKmDarkZone::eDeath)
    {
        // Past the scene's three lists: read as the mildest type.
        xLog(xSLogLevel::Error, c_szTag, "dark zone settings %s: type %u out of range, read as Detect",
             GetGoName().Sz(), uType);
        uType = xSKmDarkZone::eDetect;
    }
    m_eType = xSKmDarkZone::EType(uType);
    if (!serializer.Serialize(m_fSanityFlow, "") || !SerializeColor(serializer, m_cHeroHandLightColor))
        return false;
    // Data before minor 2 holds a string at this point. It has to be read and thrown away, or the
    // sound after it would start at the wrong place.
    if (!bSaving && uMinor < 2)
    {
        xCTString<char> sDropped;
        if (!serializer.Serialize(sDropped, ""))
            return false;
    }
    if (!serializer.Serialize(m_oHeroThreatSound, ""))
        return false;
    // Minor 0 stored no flag for this, so it is derived from the type: Detect leaves matches
    // burning, Warn and Death blow them out.
    if (!bSaving && uMinor == 0)
        m_bBlowsMatches = m_eType > xSKmDarkZone::eDetect;
    else if (!serializer.Serialize(m_bBlowsMatches, ""))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_fHeroThreatDanger, ""))
        return false;
    // Minor 4 data carries these two ratios but not the noise speed. The last line then returns
    // true without reading, and that ratio stays at 1 on a fresh object.
    if (uMinor >= 4 &&
        (!serializer.Serialize(m_fMatchBurnSpeedRatio, "") || !serializer.Serialize(m_fMatchNoiseMagnitudeRatio, "")))
        return false;
    return uMinor < 5 || serializer.Serialize(m_fMatchNoiseSpeedRatio, "");
}

void xCKmDarkZoneSettingsGo::BuildShortName(xCTString<char>& name) const
{
    name = xCTString<char>(xSKmDarkZone::GetLabel(m_eType));
}

void xCKmDarkZoneSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    m_oHeroThreatSound.Initialize();
}

void xCKmDarkZoneSettingsGo::OnGameUnregister()
{
    // Zones hand out the address of this sound through GetHeroThreatSound, so the scene is told to
    // let go of it before Terminate ends the event. The scene is also looked up before the base
    // class unregisters.
    if (auto* const pScene = dynamic_cast<xCKmGameScene*>(GetScene()))
        pScene->UnregisterDarkZoneSettings(&m_oHeroThreatSound);
    m_oHeroThreatSound.Terminate();
    xIImmaterialGo::OnGameUnregister();
}

// Zone.

void xCKmDarkZoneGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM dark zone"_xs).Icon(xIcons::KmDarkZone).Version(1, c_uZoneMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 36002864, m_pSettings);
    {
        auto&& rLimit = xMETA_ATTRIBUTE(oClass, 139677121, m_fSanityRatioLimitator);
        rLimit.SetUnit(xCUnit::Ratio);
        rLimit.Clamp(0.0f, 1.0f);
        rLimit.SetHelp("100% for no limit (no danger), 0% for no sanity (game over value)"_xs);
    }
    xMETA_ATTRIBUTE(oClass, 36002863, m_bInitiallyActive).SetLabel("Active on start"_xs);
    xMETA_METHOD(oClass, 36002857, Sc_Activate).SetHelp("Activate this dark if not yet active"_xs);
    xMETA_METHOD(oClass, 36002858, Sc_Deactivate).SetHelp("Deactivate this dark if still active"_xs);
    xMETA_METHOD(oClass, 36002458, Sc_SetActive, "Activated"_xs).SetHelp("Activate or deactivate this dark"_xs);
    xMETA_METHOD(oClass, 36002859, Sc_IsActive).SetHelp("Get whether this dark is currently active"_xs);
    xMETA_METHOD(oClass, 36002860, Sc_ContainsHero);
    xMETA_METHOD(oClass, 127576183, Sc_GetExtentRadius).SetHelp("Returns detection zone half size on floor"_xs);
}

xCKmDarkZoneGo::xCKmDarkZoneGo() : m_pSettings(*this, xSGoPtrContext::eDefault) {}

xCKmDarkZoneGo::~xCKmDarkZoneGo()
{
    // The scene was given a reference to this zone, so the zone has to leave the list before it is
    // destroyed.
    if (m_bActive)
        _Deactivate();
}

xCKmGameScene* xCKmDarkZoneGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

bool xCKmDarkZoneGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uZoneMinor);
    if (!xCExtentGo::Serialize(serializer))
        return false;
    // Layouts before minor 8 hold an integer here, and a sound event and a string after the start
    // flag. They are read into locals only to move the stream on to the next field.
    if (!bSaving && uMinor < 8)
    {
        unsigned uDropped = 0;
        if (!serializer.Serialize(uDropped, ""))
            return false;
    }
    if (!serializer.Serialize(m_bInitiallyActive, ""))
        return false;
    if (!bSaving && uMinor < 8)
    {
        xCFModCodeDrivenEvent oDropped;
        xCTString<char> sDropped;
        if (!serializer.Serialize(oDropped, "") || !serializer.Serialize(sDropped, ""))
            return false;
    }
    // Data older than minor 7 has no settings pointer. Such a zone loads without one, and
    // _Activate refuses it until settings are given and resolved.
    if (uMinor >= 7 && !m_pSettings.Serialize(serializer, ""))
        return false;
    if (uMinor >= 9 && !serializer.Serialize(m_fSanityRatioLimitator, ""))
        return false;
    // The attribute's clamp does not bind stored data, so the range is enforced again after
    // loading: a stored 1.5 becomes 1, no limit.
    m_fSanityRatioLimitator = std::clamp(m_fSanityRatioLimitator, 0.0f, 1.0f);
    return true;
}

void xCKmDarkZoneGo::BuildShortName(xCTString<char>& name) const
{
    // The name comes from the settings' type label, so zones sharing settings share it too.
    if (GetSettings())
        GetSettings()->BuildShortName(name);
    else
        xCExtentGo::BuildShortName(name);
}

void xCKmDarkZoneGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCKmDarkZoneSettingsGo const* const pSettings = GetSettings();
    unsigned const uType = pSettings ? unsigned(pSettings->m_eType) : unsigned(xSKmDarkZone::eNone);
    // The present frame while the game runs, the placed one in the editor.
    xCMatrix4 const& rFrame = info.m_bRunTimeState ? m_m4Current : m_m4Initial;
    GetExtent().DebugDraw(renderer, rFrame, xCImDrawOpt(xSKmDarkZone::GetColor(uType, m_bActive)),
                          info.m_bHighlighted || info.m_bSelected || info.m_bRunTimeState);
    xCBox3 oBounds;
    GetExtent().ComputeBounding(oBounds);
    // Half the height of the extent lifts the icon from the frame's origin. Bounds from -2 to 2 in
    // Y put it 2 units up, at the top of an extent centred on the origin.
    float const fHalfHeight = 0.5f * (oBounds.m_v3Max.m_fY - oBounds.m_v3Min.m_fY);
    renderer.DrawIcon(xSKmDarkZone::GetIcon(uType), rFrame.GetTranslation() + xCVec3(0.0f, fHalfHeight, 0.0f), 0.0f,
                      xColors::White);
}

void xCKmDarkZoneGo::OnGameRegister()
{
    xCExtentGo::OnGameRegister();
    // Each registration starts inactive and at the placed frame, whatever an earlier run left
    // behind. Matrix and quaternion are reset together because GetRot reads only the quaternion.
    // The settings are resolved now so that GameStart can activate the zone.
    m_bActive = false;
    m_m4Current = m_m4Initial;
    m_qCurrentRot = m_qInitialRot;
    m_pSettings._TryToResolve();
}

void xCKmDarkZoneGo::OnGameUnregister()
{
    // The zone leaves the scene while its settings are still resolved. After Unresolve,
    // GetDangerType would answer Detect for a zone of any type, although the scene's lists go by
    // type.
    if (m_bActive)
        _Deactivate();
    m_pSettings.Unresolve();
    xCExtentGo::OnGameUnregister();
}

void xCKmDarkZoneGo::GameStart()
{
    xCExtentGo::GameStart();
    if (m_bInitiallyActive)
        _Activate();
}

void xCKmDarkZoneGo::GameStop()
{
    _Deactivate();
    xCExtentGo::GameStop();
}

// The scene keeps the zone's sphere until told it moved.
void xCKmDarkZoneGo::SetCurrentPos(xCVec3 const& pos)
{
    m_m4Current.SetTranslation(pos);
    if (m_pRegisteredScene)
        m_pRegisteredScene->InvalidateDarkZoneBounds();
}

void xCKmDarkZoneGo::SetCurrentRot(xCQuaternion const& rot)
{
    m_m4Current.SetOrientation(rot);
    // The rotation is kept beside the matrix, so GetRot returns just what was set. Both must
    // change together, or drawing and containment would disagree with GetRot.
    m_qCurrentRot = rot;
    if (m_pRegisteredScene)
        m_pRegisteredScene->InvalidateDarkZoneBounds();
}

void xCKmDarkZoneGo::_Activate()
{
    // Without its settings the zone has no type: the scene never sees it.
    if (m_bActive || !GetSettings())
        return;
    m_bActive = true;
    m_pRegisteredScene = _GetKmScene();
    // Outside a KM scene the zone still counts as active, but no list holds it, and _Deactivate
    // then has only the flag to clear.
    if (m_pRegisteredScene)
        m_pRegisteredScene->RegisterDarkZone(*this);
}

// Repeated calls are harmless: GameStop, OnGameUnregister and the destructor may follow one
// another, and after the first the flag is already down. The remembered scene is used rather than
// the current one, which may have changed or gone.
void xCKmDarkZoneGo::_Deactivate()
{
    if (!m_bActive)
        return;
    if (m_pRegisteredScene)
        m_pRegisteredScene->UnregisterDarkZone(*this);
    m_pRegisteredScene = nullptr;
    m_bActive = false;
}

void xCKmDarkZoneGo::Sc_SetActive(bool active)
{
    if (active)
        _Activate();
    else
        _Deactivate();
}

// This is a test of place alone: an inactive zone also answers true when the hero stands in it.
// Without a KM scene or a hero the answer is false.
bool xCKmDarkZoneGo::Sc_ContainsHero() const
{
    xCKmGameScene const* const pScene = _GetKmScene();
    return pScene && pScene->GetHero() && CurrentContainsPoint(pScene->GetHero()->GetScenePosition());
}

float xCKmDarkZoneGo::Sc_GetExtentRadius() const
{
    // The box starts inverted, with its minimum above its maximum, the usual form of an empty box
    // that the first point replaces.
    xCBox3 oBox(xCVec3(3.4028235e38f, 3.4028235e38f, 3.4028235e38f), xCVec3(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f));
    GetExtent().ComputeBounding(oBox);
    xCVec3 const vHalf = oBox.GetExtent() * 0.5f;
    // This is the distance from centre to corner on the floor, not half a side: an extent 6 by 8
    // gives 3 and 4, hence 5. Height plays no part.
    return std::sqrt(vHalf.m_fX * vHalf.m_fX + vHalf.m_fZ * vHalf.m_fZ);
}

unsigned xCKmDarkZoneGo::GetDangerType() const
{
    // Detect stands in for missing settings so that the result still names one of the scene's
    // lists; DebugDraw uses eNone for the same case.
    return GetSettings() ? unsigned(GetSettings()->m_eType) : unsigned(xSKmDarkZone::eDetect);
}

bool xCKmDarkZoneGo::CurrentContainsPoint(xCVec3 const& position) const
{
    // The point is brought into the zone's own space, so the extent itself never has to move. With
    // an unturned zone at (10, 0, 0), the point (12, 1, 0) is tested as (2, 1, 0).
    return GetExtent().ContainsPoint(m_m4Current.OrthoInvTransformPoint(position));
}

// The containment test inverts the frame as a pure turn: a frame that is
// not one has no box the test is sure to keep within.
bool xCKmDarkZoneGo::GetBoundingBox(xCBox3& box) const { return xKmComputeZoneBox(GetExtent(), m_m4Current, box); }

// Without settings the flow is 0, which neither heals nor hurts; the other readers likewise fall
// back to a neutral answer.
float xCKmDarkZoneGo::GetSanityFlow() const { return GetSettings() ? GetSettings()->m_fSanityFlow : 0.0f; }

bool xCKmDarkZoneGo::GetBlowsMatches() const { return GetSettings() && GetSettings()->m_bBlowsMatches; }

float xCKmDarkZoneGo::GetSanityRatioLimitator() const { return m_fSanityRatioLimitator; }

xCFModEvent const* xCKmDarkZoneGo::GetHeroThreatSound() const
{
    // The address points into the shared settings, so zones with the same settings return the same
    // pointer, and it is valid only as long as they exist.
    return GetSettings() ? &GetSettings()->m_oHeroThreatSound : nullptr;
}

float xCKmDarkZoneGo::GetHeroThreatDanger() const { return GetSettings() ? GetSettings()->m_fHeroThreatDanger : 0.0f; }

xIMetaType const* xCKmDarkZoneGo::GetGoStateType() const { return xCTRegisterClass<xCKmDarkZoneGoState>::MetaClass(); }

void xCKmDarkZoneGo::SaveGoState(xIGoState& state) const
{
    // Only the active flag is saved, not the current position or rotation. A state of another
    // class is left untouched.
    if (auto* const pState = dynamic_cast<xCKmDarkZoneGoState*>(&state))
        pState->m_bActive = m_bActive;
}

void xCKmDarkZoneGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCKmDarkZoneGoState const*>(&state);
    // The change goes through Sc_SetActive rather than straight to the flag, so the scene's list
    // follows it. A saved active state still cannot wake a zone whose settings are unresolved.
    if (pState && pState->m_bActive != m_bActive)
        Sc_SetActive(pState->m_bActive);
}

void xCKmDarkZoneGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM dark zone state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 131520485, m_bActive);
}

bool xCKmDarkZoneGoState::Serialize(xISerializer& serializer)
{
    // The flag is read with no version test, as the class is at minor 0; a later field would need
    // a raised minor and such a test.
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bActive, "");
}
