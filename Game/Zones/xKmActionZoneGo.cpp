// The action zone: class, life cycle, detection, the action and its three
// outcomes, profile records, the saved state and the stored form with the
// fields old data held.
#include "Game/Zones/xKmActionZoneGo.h"

#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Game/Cameras/xCameraStagingGO.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Resources/xTexture.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Props/xKmMeshGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmIcons.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmUiInfoSlide.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"

#include <climits>
#include <cmath>

xREGISTER_CLASS(xCKmActionZoneGo);
xREGISTER_CLASS(xCKmActionZoneGoState);

namespace
{
char const* const c_szTag = "xKmActionZone";

using xTZoneStep = xCTGameAtomStep<xCKmActionZoneGo, &xCKmActionZoneGo::_GameUpdate, xGameAtomSteps::KmActionZoneGo>;

struct xSLookAtValue
{
    xUInt32 m_u32Id;
    char const* m_szName;
    char const* m_szLabel;
};
// The rows must follow the order of the enumeration, because the registration below passes the
// row's index as the value: row 1 registers id 38401 as value 1.
xSLookAtValue const c_aLookAtValues[xSKmActionZoneTargetLookAt::c_uCount] = {
    {38400, "xSKmActionZoneTargetLookAt::None", "None"},
    {38401, "xSKmActionZoneTargetLookAt::Instant", "Instant"},
    {38402, "xSKmActionZoneTargetLookAt::Smooth", "Smooth"},
};

// Nothing reads this flag; it exists so that its initialisation registers the enumeration at
// start-up.
[[maybe_unused]] bool const s_bLookAtEnum =
    xCTRegisterEnumClass<xSKmActionZoneTargetLookAt::EType, xSKmActionZoneTargetLookAt::c_u32EnumClassId>::
        _RegisterOnce("xSKmActionZoneTargetLookAt::EType"_xs, [](xCEnumMetaClass& meta) {
            meta.SetLabel("KM action zone look-at"_xs);
            for (unsigned i = 0; i < xSKmActionZoneTargetLookAt::c_uCount; ++i)
                meta.AddEnumValue(c_aLookAtValues[i].m_u32Id, int(i), xCTStr<char>(c_aLookAtValues[i].m_szName),
                                  xCTStr<char>(c_aLookAtValues[i].m_szLabel));
        });

// An enumeration of count values; out-of-range data reads as fallback.
template <typename T>
bool _xSerializeEnum(xISerializer& serializer, T& value, unsigned count, T fallback)
{
    // The number travels as an int, so a stored value is tested against the count before it is
    // cast to T.
    int iValue = int(value);
    if (serializer.IsSaving())
        return _xSaveEnumValue(serializer, iValue, "", 0, int(count));
    // Loading accepts the whole int range, so that an unknown number reaches the test below
    // instead of failing the read. With a count of 3, a stored 2 is kept, while 3 or -1 becomes
    // the fallback. A failed read leaves the value unchanged.
    if (!_xLoadEnumValue(serializer, iValue, "", INT_MIN, INT_MAX))
        return false;
    value = (iValue < 0 || iValue >= int(count)) ? fallback : T(iValue);
    return true;
}
} // namespace

// Only script methods are registered here, no attributes: the zone's fields are stored by hand in
// _SerializeFields. The minor version given here is the one that method writes for, so a new
// stored field needs a higher minor and its own test there.
void xCKmActionZoneGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM action zone"_xs).Icon(xIcons::KmActionZone).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 47140694, Sc_GetZoneJustActivated).SetHelp("Get whether the zone is triggered. Lasts 1 frame."_xs);
    xMETA_METHOD(oClass, 47223513, Sc_GetZoneJustTriggered).SetHelp("Get whether the zone is triggered. Lasts 1 frame."_xs);
    xMETA_METHOD(oClass, 47145868, Sc_SetActive, "Activated"_xs).SetHelp("Activate the action detection"_xs);
    xMETA_METHOD(oClass, 47145869, Sc_IsActive).SetHelp("Get whether action detection is active"_xs);
    xMETA_METHOD(oClass, 859, Sc_TestHeroPlacement).SetHelp("Test the correct distance and angle of hero"_xs);
    xMETA_METHOD(oClass, 106875256, Sc_EnableDetection).SetIcon(xIcons::Enable);
    xMETA_METHOD(oClass, 106875269, Sc_DisableDetection).SetIcon(xIcons::Disable);
    xMETA_METHOD(oClass, 120571926, Sc_AtLeastOneTrigger);
    xMETA_METHOD(oClass, 120571873, Sc_AtLeastOneTriggerFailure);
    xMETA_METHOD(oClass, 120571875, Sc_AtLeastOneTriggerSuccess);
    xMETA_METHOD(oClass, 120571877, Sc_AtLeastOneTriggerMissLight);
    xMETA_METHOD(oClass, 139164475, Sc_BounceActionPicture);
    xMETA_METHOD(oClass, 139164477, Sc_SetZoneEverTriggeredSuccessTrue)
        .SetHelp("Assign to true the internal flag of  whether the zone has ever been triggered for success.\n"
                 "Does not proceed to any actual trigger."_xs);
    xMETA_METHOD(oClass, 139164478, Sc_SetZoneEverTriggeredSuccessFalse);
    xMETA_METHOD(oClass, 139164479, Sc_SetZoneEverTriggeredFailureTrue)
        .SetHelp("Assign to true the internal flag of  whether the zone has ever been triggered for failure.\n"
                 "Does not proceed to any actual trigger."_xs);
    xMETA_METHOD(oClass, 139164480, Sc_SetZoneEverTriggeredFailureFalse);
}

xCKmActionZoneGo::xCKmActionZoneGo()
    : m_oCondition(*this, true, true), m_oLegacyProbe(*this), m_oTriggerSuccessSignal(*this),
      m_oTriggerSuccessWithHandLightSignal(*this), m_oTriggerMissLightSignal(*this), m_oTriggerFailureSignal(*this),
      m_oTriggerFailureWithHandLightSignal(*this)
{
    // The zone's frame work comes from the step that GameStart joins, so the general update of the
    // object stays off.
    SetGameUpdatable(false);
    // The pointers have different types, hence the casts to their common base. A new pointer
    // member has to join this list and the ones in OnPostGameRegister and OnGameUnregister. The
    // condition's own pointers are not handled here.
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&m_pHighlightMesh), static_cast<xIGoPtr*>(&m_pCameraStaging),
                          static_cast<xIGoPtr*>(&m_pTarget), static_cast<xIGoPtr*>(&m_pHighlightObject),
                          static_cast<xIGoPtr*>(&m_pSettings), static_cast<xIGoPtr*>(&m_pFailureSettings),
                          static_cast<xIGoPtr*>(&m_pMissLightSettings)})
        pPtr->_SetOwner(this);
}

xCKmActionZoneGo::~xCKmActionZoneGo() = default;

// Lets data stored under the older spelling of the class name, ending in GO, load as this class.
// The base class gets the first chance, and its success skips the rename.
bool xCKmActionZoneGo::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    return xCGameObject::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCKmActionZoneGO"_xs, "xCKmActionZoneGo"_xs);
}

// Gives null both without a scene and in a scene of another class, so each caller tests the
// result.
xCKmGameScene* xCKmActionZoneGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

// Null covers three cases: no fitting scene, no hero in it, or a hero of another class.
xCKmHeroGo* xCKmActionZoneGo::GetHero() const
{
    xCKmGameScene* const pScene = _GetKmScene();
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

xCKmActionZoneSettingsGo* xCKmActionZoneGo::GetSettings() const { return m_pSettings.GetResolved(); }

// Falls back to 0 without a scene, so the delays and end times computed from it still get a
// defined number.
float xCKmActionZoneGo::_SceneTime() const { return GetScene() ? GetScene()->GetGameTime().m_fTotal : 0.0f; }

// The same turn is held twice, as a quaternion and inside the frame matrix. Both are set together
// because the placement tests read the matrix while the stored form writes both.
void xCKmActionZoneGo::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    m_m4Initial.SetOrientation(rot);
}

xCAxisFreedom xCKmActionZoneGo::GetRotFreedom() const { return xCAxisFreedom::Y; }

// The extent's box is measured in local space and then carried by the zone's frame, so it turns
// with the zone instead of growing to fit the scene axes.
void xCKmActionZoneGo::GetWorldOBox(xCOBox3& box) const
{
    xCBox3 oLocal;
    m_oExtent.ComputeBounding(oLocal);
    box = xCOBox3(m_m4Initial, oLocal);
}

void xCKmActionZoneGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
    // In play: grey while detection is off, green for a placed hero whose
    // condition holds, red for one it refuses, orange inside but not facing.
    xCColor oColor = info.m_oColor;
    if (info.m_bRunTimeState)
    {
        // The order matters. Detection comes first because TestConditions reports an inactive zone
        // as unavailable, which would show red; the full placement test precedes the position-only
        // one because whatever passes it passes the other too.
        if (!m_bActive)
            oColor = xColors::Gray;
        else if (TestHeroPlacementAndAngle())
            oColor = TestConditions() == xSKmCondition::Satisfied ? xColors::Green : xColors::Red;
        else if (TestHeroPlacementOnly())
            oColor = xColors::Orange;
    }
    xCImDrawOpt const oOpt(oColor);
    m_oExtent.DebugDraw(renderer, m_m4Initial, oOpt, info.m_bHighlighted || info.m_bSelected || info.m_bRunTimeState);
    if (xCGameObject const* const pTarget = m_pTarget.GetResolved())
        renderer.DrawArrow(m_m4Initial.GetTranslation(), pTarget->GetPos(), 0.3f, oOpt);
    // A success marks the zone for half a second with a star that shrinks.
    float const fLeft = c_fSuccessMarkerTime - (_SceneTime() - m_fDebugSuccessTime);
    if (fLeft > 0.0f && fLeft <= c_fSuccessMarkerTime)
    {
        xCBox3 oBounds;
        m_oExtent.ComputeBounding(oBounds);
        // The top is taken in local space, then lifted by 0.5 and placed by the frame, so the star
        // stays above the extent wherever the zone stands.
        xCVec3 const v3Above = m_m4Initial.TransformPoint(xCVec3(0.0f, oBounds.m_v3Max.m_fY + 0.5f, 0.0f));
        renderer.DrawLightStar(v3Above, xColors::Red, 0.1f * fLeft, fLeft, xCImDrawOpt(xColors::Red));
    }
}

// Registration and life cycle.

void xCKmActionZoneGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    // A probe from old data moves into the condition, replacing the one there. This has to come
    // before the condition registers, so that the probe it registers is the moved one. Clearing
    // the source keeps a second registration from copying it again over later changes.
    if (m_oLegacyProbe.GetTest())
    {
        m_oCondition.m_oProbe.Clone(m_oLegacyProbe);
        m_oLegacyProbe.Clear();
    }
    m_oCondition.OnGameRegister();
    // The signals need a scene to register with and are skipped without one, whereas the condition
    // and the sentences register either way.
    if (xCGameScene* const pScene = GetScene())
        for (xCGameCallSignal* pSignal : {&m_oTriggerSuccessSignal, &m_oTriggerMissLightSignal, &m_oTriggerFailureSignal,
                                          &m_oTriggerSuccessWithHandLightSignal, &m_oTriggerFailureWithHandLightSignal})
            pSignal->OnGameRegister(*pScene);
    for (xCKmLocalSentence* pSentence :
         {&m_oTriggerSuccessSentence, &m_oTriggerMissLightSentence, &m_oTriggerFailureSentence})
        pSentence->OnGameRegister();
    // Five of the seven pointers are tried here; the highlight mesh and the camera staging are
    // not. OnPostGameRegister later tells all seven that the scene changed.
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&m_pSettings), static_cast<xIGoPtr*>(&m_pFailureSettings),
                          static_cast<xIGoPtr*>(&m_pMissLightSettings), static_cast<xIGoPtr*>(&m_pTarget),
                          static_cast<xIGoPtr*>(&m_pHighlightObject)})
        pPtr->_TryToResolve();
}

void xCKmActionZoneGo::OnPostGameRegister()
{
    // Second half of registration, going through the same signals, sentences and condition that
    // OnGameRegister prepared, followed by the pointers.
    xCGameObject::OnPostGameRegister();
    for (xCGameCallSignal* pSignal : {&m_oTriggerSuccessSignal, &m_oTriggerMissLightSignal, &m_oTriggerFailureSignal,
                                      &m_oTriggerSuccessWithHandLightSignal, &m_oTriggerFailureWithHandLightSignal})
        pSignal->OnPostGameRegister();
    for (xCKmLocalSentence* pSentence :
         {&m_oTriggerSuccessSentence, &m_oTriggerMissLightSentence, &m_oTriggerFailureSentence})
        pSentence->OnPostGameRegister();
    m_oCondition.OnPostGameRegister();
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&m_pHighlightMesh), static_cast<xIGoPtr*>(&m_pCameraStaging),
                          static_cast<xIGoPtr*>(&m_pTarget), static_cast<xIGoPtr*>(&m_pHighlightObject),
                          static_cast<xIGoPtr*>(&m_pSettings), static_cast<xIGoPtr*>(&m_pFailureSettings),
                          static_cast<xIGoPtr*>(&m_pMissLightSettings)})
        pPtr->SceneChanged();
}

// Undoes the registration: sentences, signals and condition first, then the pointers let go of the
// objects they had found, so none of them stays tied to the scene being left.
void xCKmActionZoneGo::OnGameUnregister()
{
    xCGameObject::OnGameUnregister();
    for (xCKmLocalSentence* pSentence :
         {&m_oTriggerSuccessSentence, &m_oTriggerMissLightSentence, &m_oTriggerFailureSentence})
        pSentence->OnGameUnregister();
    for (xCGameCallSignal* pSignal : {&m_oTriggerSuccessSignal, &m_oTriggerMissLightSignal, &m_oTriggerFailureSignal,
                                      &m_oTriggerSuccessWithHandLightSignal, &m_oTriggerFailureWithHandLightSignal})
        pSignal->OnGameUnregister();
    m_oCondition.OnGameUnregister();
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&m_pHighlightMesh), static_cast<xIGoPtr*>(&m_pCameraStaging),
                          static_cast<xIGoPtr*>(&m_pTarget), static_cast<xIGoPtr*>(&m_pHighlightObject),
                          static_cast<xIGoPtr*>(&m_pSettings), static_cast<xIGoPtr*>(&m_pFailureSettings),
                          static_cast<xIGoPtr*>(&m_pMissLightSettings)})
        pPtr->Unresolve();
}

// Returns the zone to the state a run begins with. The ever-triggered flags are left alone, so
// they outlast a restart, and the activity comes from m_bInitiallyActive, which play never changes
// in this code; only m_bActive moves during a run.
void xCKmActionZoneGo::_Reset()
{
    m_uTriggerSuccessCount = m_uTriggerMissLightCount = m_uTriggerFailCount = 0;
    m_bJustTriggered = false;
    m_fDebugSuccessTime = c_fNoSuccess;
    m_bActive = m_bInitiallyActive;
}

void xCKmActionZoneGo::GameStart()
{
    xCGameObject::GameStart();
    // The flag keeps a second GameStart from joining the step twice. It takes the result of Join,
    // so GameStop leaves only a step that was really joined.
    if (GetScene() && !m_bInStep)
        m_bInStep = xTZoneStep::Join(GetScene()->GrabScheduler(), *this);
    _Reset();
    // The staging camera must not run until a success asks for it; from then on _GameUpdate
    // switches it on and off.
    if (xCCameraStagingGO* const pStaging = m_pCameraStaging.GetResolved())
        pStaging->SetActivationForced(xCCameraStagingGO::xSForcedActivation::eForcedOff);
}

void xCKmActionZoneGo::GameStop()
{
    // The staging pointer is released at the start of the stop, while the other pointers wait for
    // OnGameUnregister.
    m_pCameraStaging.Unresolve();
    _Reset();
    if (m_bInStep && GetScene())
        xTZoneStep::Leave(GetScene()->GrabScheduler(), *this);
    // Cleared even when there was no scene to leave, so that the next GameStart joins again.
    m_bInStep = false;
    xCGameObject::GameStop();
}

void xCKmActionZoneGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    // The signals' check is not a const method while this one is, hence the const_cast below; the
    // sentences need none.
    for (xCGameCallSignal const* pSignal :
         {&m_oTriggerSuccessSignal, &m_oTriggerMissLightSignal, &m_oTriggerFailureSignal,
          &m_oTriggerSuccessWithHandLightSignal, &m_oTriggerFailureWithHandLightSignal})
        const_cast<xCGameCallSignal*>(pSignal)->GameCheck(kind, report, this);
    for (xCKmLocalSentence const* pSentence :
         {&m_oTriggerSuccessSentence, &m_oTriggerMissLightSentence, &m_oTriggerFailureSentence})
        pSentence->GameCheck(kind, report, this);
    m_oCondition.GameCheck(kind, report, this);
    // The target is looked for only in the check before the start, and its absence is a warning:
    // the zone still works without one, since GetTargetPoint falls back to the frame's origin.
    if (kind == xSGameCheck::ePreStart)
        xWarnIfGoPtrNotFound(report, m_pTarget, "Target"_xs, 0, this);
}

// Placement.

xCVec3 xCKmActionZoneGo::GetTargetPoint() const
{
    // The facing tests, the look-at and the best hero position all aim at this point, so without a
    // resolved target they use the zone's own origin.
    if (xCGameObject const* const pTarget = m_pTarget.GetResolved())
        return pTarget->GetPos();
    return m_m4Initial.GetTranslation();
}

// Zero or a negative angle on the zone means that it has none of its own. A zone angle of 0 with
// settings of 45 gives 45; a zone angle of 30 wins over both; with neither, the class default
// applies.
float xCKmActionZoneGo::GetTargetAngle() const
{
    if (m_fTargetAngle > 0.0f)
        return m_fTargetAngle;
    if (xCKmActionZoneSettingsGo const* const pSettings = GetSettings())
        return pSettings->m_fTargetAngle;
    return c_fDefaultTargetAngle;
}

// Tells whether the hero practically stands on the target, where the angle towards it has no
// useful meaning. The limits per axis reject far points first, then the squared distance cuts the
// corners of that cube without a square root.
bool xCKmActionZoneGo::_IsOnTarget(xCVec3 const& position) const
{
    xCVec3 const d = position - GetTargetPoint();
    return std::fabs(d.m_fX) <= c_fOnTargetAxis && std::fabs(d.m_fY) <= c_fOnTargetAxis &&
           std::fabs(d.m_fZ) <= c_fOnTargetAxis &&
           d.m_fX * d.m_fX + d.m_fY * d.m_fY + d.m_fZ * d.m_fZ <= c_fOnTargetSquared;
}

// The point is brought into the zone's local space and tested there. The inverse used holds only
// for a frame made of a turn and a shift, so a scaled frame would give wrong answers.
bool xCKmActionZoneGo::TestPointPlacement(xCVec3 const& point) const
{
    return m_oExtent.ContainsPoint(m_m4Initial.OrthoInvTransformPoint(point));
}

// Looks at position alone: unlike the combined test, it still passes while the hero's inputs are
// disabled.
bool xCKmActionZoneGo::TestHeroPlacementOnly() const
{
    xCKmHeroGo const* const pHero = GetHero();
    return pHero && TestPointPlacement(pHero->GetPos());
}

// Applies the angle limit without the exception for standing on the target, which only the
// combined test and InfoSlideInterrupts make.
bool xCKmActionZoneGo::TestHeroAngleOnly() const
{
    xCKmHeroGo const* const pHero = GetHero();
    return pHero && pHero->ComputeTargetAbsAngle(GetTargetPoint()) <= GetTargetAngle();
}

// The test that detection relies on. It wants a hero with inputs enabled, inside the extent, and
// either on the target point or facing it within the limit. It does not look at m_bActive, so
// callers check that themselves.
bool xCKmActionZoneGo::TestHeroPlacementAndAngle() const
{
    xCKmHeroGo const* const pHero = GetHero();
    if (!pHero || pHero->HasInputsDisabled() || !TestPointPlacement(pHero->GetPos()))
        return false;
    return _IsOnTarget(pHero->GetPos()) || pHero->ComputeTargetAbsAngle(GetTargetPoint()) <= GetTargetAngle();
}

xSKmCondition::EType xCKmActionZoneGo::TestConditions() const
{
    // An inactive zone or a missing hero is answered here, before the condition is asked, so the
    // condition is never tested with a null hero.
    xCKmHeroGo const* const pHero = GetHero();
    if (!m_bActive || !pHero)
        return xSKmCondition::Unavailable;
    return m_oCondition.Test(pHero);
}

// Proposes where the hero should stand and which way he should face. A start point inside the zone
// is kept; otherwise the position lies before the target on the line of approach from a to b. The
// facing is returned with no height.
void xCKmActionZoneGo::ComputeBestHeroPosition(xCVec3 const& a, xCVec3 const& b, xCVec3& position,
                                               xCVec3& direction) const
{
    xCVec3 const t = GetTargetPoint();
    if (TestPointPlacement(a))
        position = a;
    else
    {
        xCVec3 d = b - a;
        float const fLength = std::sqrt(d.m_fX * d.m_fX + d.m_fY * d.m_fY + d.m_fZ * d.m_fZ);
        // When a and b coincide there is no approach direction, so the offset is null and the
        // position falls on the target, at the height of a.
        d = fLength > 0.0f ? d * (1.0f / fLength) : xCVec3::Null;
        xCBox3 oBounds;
        m_oExtent.ComputeBounding(oBounds);
        xCVec3 const h = oBounds.GetExtent() * 0.5f;
        // Three quarters of the largest half size. An extent of 4 by 2 by 2 has half sizes 2, 1
        // and 1, so r is 1.5; coming along X towards a target at X 10, the hero is placed at 8.5.
        float const r = 0.75f * std::fmax(h.m_fX, std::fmax(h.m_fY, h.m_fZ));
        position = t - d * r;
        // The height of the start is kept, so a raised or sunken target does not lift the hero off
        // his level.
        position.m_fY = a.m_fY;
    }
    xCVec3 const v = t - position;
    float const fLength = std::sqrt(v.m_fX * v.m_fX + v.m_fY * v.m_fY + v.m_fZ * v.m_fZ);
    // Below this length the division further down would be by zero or nearly so.
    if (fLength <= 1e-6f)
    {
        // On the target point: keep the way the hero faces.
        xCKmHeroGo const* const pHero = GetHero();
        xCVec3 const at = pHero ? pHero->GetRot().TransformVector(xCVec3(0.0f, 0.0f, 1.0f)) : xCVec3(0.0f, 0.0f, 1.0f);
        direction = xCVec3(at.m_fX, 0.0f, at.m_fZ);
        return;
    }
    direction = xCVec3(v.m_fX / fLength, 0.0f, v.m_fZ / fLength);
}

// Pictograms and the profile.

void xCKmActionZoneGo::BuildProfileKey(xCTString<char>& key, bool success) const
{
    xCGameLevel const* const pLevel = GetLevel();
    xCGameScene const* const pScene = GetScene();
    xCTString<char> sLevel;
    // The scene is used only after both pointers are tested, since the chain stops at the first
    // null. When the level has no id, the key is built without one.
    bool const bFound =
        pLevel && pScene && xKmProfileLevelId(pScene->GetStreamer().FindLevel(*pLevel), sLevel);
    // Named rather than built inside the call, because its address is handed over below.
    xCTStr<char> const sId(sLevel);
    xKmProfileBuildAzId(GetGoName(), bFound ? &sId : nullptr, key, success);
}

// Success and failure have separate keys, so one can be set or removed without touching the other.
// Without a profile nothing happens, and only the zone's own flag remembers the outcome.
void xCKmActionZoneGo::_RecordInProfile(bool success, bool set)
{
    xCKmProfile* const pProfile = GrabKmProfile();
    if (!pProfile)
        return;
    xCTString<char> sKey;
    BuildProfileKey(sKey, success);
    if (set)
        pProfile->_SetActionZoneActivated(sKey);
    else
        pProfile->_RemoveActionZoneActivated(sKey);
}

// Builds the same key as _RecordInProfile, so it finds exactly what that method wrote. A missing
// profile counts as nothing recorded.
bool xCKmActionZoneGo::_ProfileHolds(bool success) const
{
    xCKmProfile const* const pProfile = GrabKmProfile();
    if (!pProfile)
        return false;
    xCTString<char> sKey;
    BuildProfileKey(sKey, success);
    return pProfile->_GetActionZoneActivated(sKey);
}

// Chooses between the fresh picture and the already-triggered one. Take a zone that failed once,
// never succeeded, and notifies both. While its condition is still unmet the answer is true; once
// the condition holds it is false, because only a past success counts then.
bool xCKmActionZoneGo::GetEverTriggeredIconState() const
{
    xCKmActionZoneSettingsGo const* const pSettings = GetSettings();
    if (!pSettings || !m_bActive || !GetHero())
        return false;
    xSKmCondition::EType const eResult = TestConditions();
    if (eResult == xSKmCondition::Unavailable)
        return false;
    // The zone's own flag is tried before the profile, which avoids building a key and looking it
    // up when the answer is already known.
    bool const bS = pSettings->m_bNotifyEverTriggeredOnSuccess && (m_bSuccessEverTriggered || _ProfileHolds(true));
    if (eResult == xSKmCondition::Satisfied)
        return bS;
    bool const bF = pSettings->m_bNotifyEverTriggeredOnFailure && (m_bFailureEverTriggered || _ProfileHolds(false));
    return bS || bF;
}

// A picture supplied by the condition's inventory item wins over the settings. An empty reference
// is turned into null, so callers have one test to make. The returned pointer refers into the
// condition or the settings and is not the caller's to keep or free.
xCResourceRef const* xCKmActionZoneGo::_GetInventoryActionPicture(bool everTriggered) const
{
    if (xCResourceRef const* const pItemPicture = m_oCondition.GetInventoryPicture())
        return pItemPicture;
    if (xCKmActionZoneSettingsGo const* const pSettings = GetSettings())
    {
        xCResourceRef const& rPicture = pSettings->GetActionPicture(everTriggered);
        return rPicture.IsEmpty() ? nullptr : &rPicture;
    }
    return nullptr;
}

xCResourceRef const* xCKmActionZoneGo::GetBestActionPicture() const
{
    return _GetInventoryActionPicture(GetEverTriggeredIconState());
}

// Called by _GameUpdate in each frame that shows a picture. The highlight object and the target
// are independent: either, both or neither may be set.
void xCKmActionZoneGo::ForceHighlight()
{
    xCKmGameScene* const pScene = _GetKmScene();
    if (!pScene)
        return;
    if (xCGameObject* const pObject = m_pHighlightObject.GetResolved())
        pScene->HighlightObject(*pObject, xSKmHighlightParams::Default);
    if (xCGameObject* const pTarget = m_pTarget.GetResolved())
        pScene->HighlightObject(*pTarget, xSKmHighlightParams::Default);
}

void xCKmActionZoneGo::Sc_BounceActionPicture()
{
    if (xCKmGameScene* const pScene = _GetKmScene())
        if (xIKmSceneInventory* const pInventory = pScene->GetInventory())
            pInventory->ActionPictureBounce();
}

// Changes the memory of the zone and the profile together, because the icon state accepts either
// one. No signal, sentence or count is involved.
void xCKmActionZoneGo::Sc_SetZoneEverTriggeredSuccessTrue()
{
    m_bSuccessEverTriggered = true;
    _RecordInProfile(true, true);
}

// Both places have to be cleared: a record left in the profile would keep the icon state true even
// with the flag down.
void xCKmActionZoneGo::Sc_SetZoneEverTriggeredSuccessFalse()
{
    m_bSuccessEverTriggered = false;
    _RecordInProfile(true, false);
}

void xCKmActionZoneGo::Sc_SetZoneEverTriggeredFailureTrue()
{
    m_bFailureEverTriggered = true;
    _RecordInProfile(false, true);
}

void xCKmActionZoneGo::Sc_SetZoneEverTriggeredFailureFalse()
{
    m_bFailureEverTriggered = false;
    _RecordInProfile(false, false);
}

// The frame.

void xCKmActionZoneGo::_GameUpdate(xSTime const& time)
{
    // One frame of the zone: detect the hero, start an action if the button was pressed, then
    // bring mesh, picture and staging camera in line with the result. Without a hero or an
    // inventory none of this runs.
    xCKmGameScene* const pScene = _GetKmScene();
    xCKmHeroGo* const pHero = GetHero();
    xIKmSceneInventory* const pInventory = pScene ? pScene->GetInventory() : nullptr;
    if (!pHero || !pInventory)
        return;
    // Lowered before detection, so a success raised in this update, or later by an animatic, stays
    // visible to scripts until the zone's next update.
    m_bJustTriggered = false;
    float const t = time.m_fTotal;
    xCKmActionZoneSettingsGo const* const pSettings = GetSettings();
    // The cheap tests come before the geometry. A hero who already has an interactor this frame
    // belongs to another zone. Under attack, a zone with settings needs their permission, while
    // one without settings is not held back. The time test is strict: a press at 5 with a delay of
    // 2 blocks detection up to and including 7.
    bool const bDetects = m_bActive && t > m_fNextDetectionTime && !pHero->m_pFrameInteractor &&
                          (pHero->m_aAttackers.m_iCount == 0 || !pSettings || pSettings->m_bActiveOnGhostAttack) &&
                          TestHeroPlacementAndAngle();
    bool bHighlight = false;
    if (bDetects)
    {
        // The claim is made even without a press, so zones updated later find the hero taken and
        // only one of them shows its picture.
        pHero->m_pFrameInteractor = this;
        bHighlight = true;
        // The press is taken only by the zone that detects the hero; otherwise the stroke is not
        // even asked for and stays available to others.
        if (pHero->EatActionActivateJustStroke())
        {
            _StartAppropriateAction();
            // An immediate success may have switched the zone off, in which case the highlight
            // goes out in this same frame.
            bHighlight = m_bActive;
        }
    }
    // Set in both directions on every frame, which is what turns the mesh off again once the hero
    // walks away.
    if (xCKmMeshGo* const pMesh = m_pHighlightMesh.GetResolved())
        pMesh->SetHilightActive(bHighlight);
    xCResourceRef const* pPicture = nullptr;
    // No picture is offered while the hero cannot use inputs, though the mesh may still be lit.
    if (bHighlight && pHero->CanUseInputs())
        pPicture = GetBestActionPicture();
    // Sent on every frame, null included, together with the zone as its source.
    pInventory->SetActionPicture(this, pPicture, 0, 1.0f);
    if (pPicture)
        ForceHighlight();
    // An end time of 0 means that no staging is running. A success at 10 with a duration of 3 sets
    // 13: the camera is forced on in each frame before 13, forced off once at the first frame from
    // 13 on, and then the 0 ends these calls.
    if (m_fCameraStagingEndTime != 0.0f)
        if (xCCameraStagingGO* const pStaging = m_pCameraStaging.GetResolved())
        {
            if (t < m_fCameraStagingEndTime)
                pStaging->SetActivationForced(xCCameraStagingGO::xSForcedActivation::eForcedOn);
            else
            {
                pStaging->SetActivationForced(xCCameraStagingGO::xSForcedActivation::eForcedOff);
                m_fCameraStagingEndTime = 0.0f;
            }
        }
}

// Any mode other than Instant or Smooth leaves the hero's view alone.
void xCKmActionZoneGo::_LookAtTarget()
{
    xCKmHeroGo* const pHero = GetHero();
    if (!pHero)
        return;
    if (m_eTargetLookAt == xSKmActionZoneTargetLookAt::Instant)
        pHero->InstantLookAt(GetTargetPoint());
    else if (m_eTargetLookAt == xSKmActionZoneTargetLookAt::Smooth)
        pHero->SmoothLookAt(GetTargetPoint());
}

void xCKmActionZoneGo::_StartAppropriateAction()
{
    // The delay counts from the press and is set before the result is known, so it holds back the
    // next detection after a failure just as after a success.
    m_fNextDetectionTime = _SceneTime() + m_fRetriggerDelay;
    // The hero turns before the condition is tested, so he faces the target whatever the outcome.
    _LookAtTarget();
    xCKmHeroGo* const pHero = GetHero();
    if (!m_bActive || !pHero)
        return;
    // A missing light has its own outcome, while a failed probe and a missing item share the
    // failure. Any other result, such as Unavailable, starts nothing, but the delay and the turn
    // above have already taken effect.
    switch (m_oCondition.Test(pHero))
    {
    case xSKmCondition::LightMissing:
        _StartMissLight();
        break;
    case xSKmCondition::ProbeFailed:
    case xSKmCondition::ItemMissing:
        _StartFailure();
        break;
    case xSKmCondition::Satisfied:
        _StartSuccess();
        break;
    default:
        break;
    }
}

void xCKmActionZoneGo::_StartSuccess()
{
    // Read before the outcome runs, so the camera staging counts from the press and not from the
    // end of the animatic.
    float const s = _SceneTime();
    Sc_BounceActionPicture();
    // The settings receive the zone itself, since the success has to come back to it once the
    // animatic delivers it.
    if (xCKmActionZoneSettingsGo* const pSettings = GetSettings())
        pSettings->PlaySuccessAnimatic(*this);
    else
        // Without settings nothing would ever deliver it: the success comes at once, as failures do.
        _TriggerSuccess();
    // Set even when no staging camera is linked; _GameUpdate then finds nothing to force.
    m_fCameraStagingEndTime = s + m_fCameraStagingDuration;
}

// Dedicated failure settings come first, then the shared settings, and with neither the failure is
// triggered at once. Only one of the three runs.
void xCKmActionZoneGo::_StartFailure()
{
    if (xCKmActionZoneSettingsGo* const pFailure = m_pFailureSettings.GetResolved())
        pFailure->PlayFailureAnimatic(*this);
    else if (xCKmActionZoneSettingsGo* const pSettings = GetSettings())
        pSettings->PlayFailureAnimatic(*this);
    else
        _TriggerFailure();
}

// Follows the same order as _StartFailure with one difference: dedicated missing-light settings
// play their ordinary failure animatic, while the shared settings have a separate animatic for the
// missing light.
void xCKmActionZoneGo::_StartMissLight()
{
    if (xCKmActionZoneSettingsGo* const pMissLight = m_pMissLightSettings.GetResolved())
        pMissLight->PlayFailureAnimatic(*this);
    else if (xCKmActionZoneSettingsGo* const pSettings = GetSettings())
        pSettings->PlayMissLightAnimatic(*this);
    else
        _TriggerMissLight();
}

void xCKmActionZoneGo::_TriggerSentence(xCKmLocalSentence const& sentence)
{
    xCKmGameScene* const pScene = _GetKmScene();
    if (!pScene)
        return;
    xCKmUiInfoSlide* pSlide = nullptr;
    // Display can succeed without handing back a slide, so both are tested before the slide is set
    // up.
    if (sentence.Display(*pScene, 0.0f, false, false, &pSlide) && pSlide)
    {
        // Ties the slide to the zone's level and lets it ask InfoSlideInterrupts whether the hero
        // has turned away. The callback wants a non-const zone, although the method it calls is
        // const.
        pSlide->SetWatchedLevel(GetLevel());
        pSlide->SetInterruptTest(
            xCKmUiInfoSlide::xTInterruptTest(const_cast<xCKmActionZoneGo*>(this), &xCKmActionZoneGo::InfoSlideInterrupts));
    }
}

void xCKmActionZoneGo::_TriggerSuccess()
{
    // The profile is written only the first time. After a script clears the flag, the next success
    // records it again.
    if (!m_bSuccessEverTriggered)
    {
        m_bSuccessEverTriggered = true;
        _RecordInProfile(true, true);
    }
    m_bJustTriggered = true;
    // Switched off before the signal is called, so a receiver that turns the zone back on is not
    // overruled afterwards.
    if (m_bDeactivateOnSuccess)
        m_bActive = false;
    xCKmHeroGo const* const pHero = GetHero();
    // Exactly one of the two signals goes out. The hand-light one needs the option, a hero and a
    // lit hand light; if any of these lacks, the ordinary signal is used.
    if (m_bSuccessSignalByHandLight && pHero && pHero->HasHandLightActive())
        m_oTriggerSuccessWithHandLightSignal.Call(*this, GetPos());
    else
        m_oTriggerSuccessSignal.Call(*this, GetPos());
    _TriggerSentence(m_oTriggerSuccessSentence);
    // Success is the only outcome that activates the condition; the failure paths leave it as it
    // is.
    m_oCondition.Activate();
    ++m_uTriggerSuccessCount;
    // Starts the star that DebugDraw shows above the zone.
    m_fDebugSuccessTime = _SceneTime();
}

// Keeps the same first-time record and choice of signal as the success, but under the failure key.
// It neither raises m_bJustTriggered nor deactivates the zone, so the hero can try again after the
// delay.
void xCKmActionZoneGo::_TriggerFailure()
{
    if (!m_bFailureEverTriggered)
    {
        m_bFailureEverTriggered = true;
        _RecordInProfile(false, true);
    }
    xCKmHeroGo const* const pHero = GetHero();
    if (m_bFailureSignalByHandLight && pHero && pHero->HasHandLightActive())
        m_oTriggerFailureWithHandLightSignal.Call(*this, GetPos());
    else
        m_oTriggerFailureSignal.Call(*this, GetPos());
    _TriggerSentence(m_oTriggerFailureSentence);
    ++m_uTriggerFailCount;
}

// This outcome leaves no ever-triggered flag and no profile record, so it never changes the
// picture; it only signals, speaks and counts.
void xCKmActionZoneGo::_TriggerMissLight()
{
    m_oTriggerMissLightSignal.Call(*this, GetPos());
    _TriggerSentence(m_oTriggerMissLightSentence);
    ++m_uTriggerMissLightCount;
}

// Decides whether a displayed slide should be broken off because the hero no longer attends to the
// target. With a limit of 45 degrees, 30 keeps the slide and 60 ends it, unless one of the
// exceptions below applies. Leaving the extent is not tested, only facing.
bool xCKmActionZoneGo::InfoSlideInterrupts(xCKmUiInfoSlide const&) const
{
    xCKmHeroGo const* const pHero = GetHero();
    if (!pHero || pHero->GetDetailsCameraLockCount() > 0 || _IsOnTarget(pHero->GetPos()) ||
        pHero->ComputeTargetAbsAngle(GetTargetPoint()) <= GetTargetAngle())
        return false;
    // While an animatic from the zone's settings plays, it may be the animation that turns the
    // hero away, so the slide stays. Only alternate animatics can be looked up in the settings,
    // hence the cast.
    if (xCKmActionZoneSettingsGo const* const pSettings = GetSettings())
        if (xCAnimatic const* const pCurrent = pHero->m_oAnimLogic.GetAnimaticsPlayer().GetCurrentAnimatic())
            if (xCAlternateAnimatic const* const pAlternate = dynamic_cast<xCAlternateAnimatic const*>(pCurrent))
                if (pSettings->ContainsAnimatic(*pAlternate))
                    return false;
    return true;
}

// Saved state.

xIMetaType const* xCKmActionZoneGo::GetGoStateType() const
{
    // Must name the class that SaveGoState and LoadGoState cast to; with another type both would
    // return without copying anything.
    return xCTRegisterClass<xCKmActionZoneGoState>::MetaClass();
}

// Copies what play can change: the condition's state, the counts, the two memories and the
// activity. The authored fields belong to Serialize.
void xCKmActionZoneGo::SaveGoState(xIGoState& state) const
{
    xCKmActionZoneGoState* const pState = dynamic_cast<xCKmActionZoneGoState*>(&state);
    if (!pState)
        return;
    m_oCondition.SaveState(pState->m_oConditionState);
    pState->m_uTriggerSuccessCount = m_uTriggerSuccessCount;
    pState->m_uTriggerMissLightCount = m_uTriggerMissLightCount;
    pState->m_uTriggerFailCount = m_uTriggerFailCount;
    pState->m_bSuccessEverTriggered = m_bSuccessEverTriggered;
    pState->m_bFailureEverTriggered = m_bFailureEverTriggered;
    pState->m_bActive = m_bActive;
}

// Sets the fields directly, with no signal or profile record. A GameStart after this would discard
// the counts and the activity, since _Reset overwrites them.
void xCKmActionZoneGo::LoadGoState(xIGoState const& state)
{
    xCKmActionZoneGoState const* const pState = dynamic_cast<xCKmActionZoneGoState const*>(&state);
    if (!pState)
        return;
    m_oCondition.LoadState(pState->m_oConditionState);
    m_uTriggerSuccessCount = pState->m_uTriggerSuccessCount;
    m_uTriggerMissLightCount = pState->m_uTriggerMissLightCount;
    m_uTriggerFailCount = pState->m_uTriggerFailCount;
    m_bSuccessEverTriggered = pState->m_bSuccessEverTriggered;
    m_bFailureEverTriggered = pState->m_bFailureEverTriggered;
    m_bActive = pState->m_bActive;
}

// The order here is not the stored order: Serialize puts the counts and the activity first and the
// later additions behind them.
void xCKmActionZoneGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM action zone state"_xs).Icon(xIcons::KmActionZone).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 124871081, m_oConditionState);
    xMETA_ATTRIBUTE(oClass, 124881077, m_uTriggerSuccessCount);
    xMETA_ATTRIBUTE(oClass, 124881078, m_uTriggerMissLightCount);
    xMETA_ATTRIBUTE(oClass, 124881079, m_uTriggerFailCount);
    xMETA_ATTRIBUTE(oClass, 124881081, m_bSuccessEverTriggered);
    xMETA_ATTRIBUTE(oClass, 124881082, m_bFailureEverTriggered);
    xMETA_ATTRIBUTE(oClass, 124881080, m_bActive);
}

bool xCKmActionZoneGoState::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving always uses the current minor, so every version test below passes and the full form
    // is written; loading uses the minor the data came with.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // These fields are in every version and are read without a test.
    if (!xIGoState::Serialize(serializer) || !serializer.Serialize(m_uTriggerSuccessCount, "") ||
        !serializer.Serialize(m_uTriggerMissLightCount, "") || !serializer.Serialize(m_uTriggerFailCount, "") ||
        !serializer.Serialize(m_bActive, ""))
        return false;
    // Later fields follow in the order they were added. Data of minor 2 supplies the condition and
    // stops there, leaving both flags at the values the object already has. A new field belongs at
    // the end, with its own minor.
    if (uMinor >= 2 && !m_oConditionState.Serialize(serializer, ""))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_bSuccessEverTriggered, ""))
        return false;
    return uMinor < 4 || serializer.Serialize(m_bFailureEverTriggered, "");
}

// Stored form.

bool xCKmActionZoneGo::Serialize(xISerializer& serializer)
{
    // Stays null when the base class fails, and then nothing is logged here; a failure of the
    // zone's own fields is reported by name.
    char const* szFailed = nullptr;
    if (_SerializeFields(serializer, szFailed))
        return true;
    if (szFailed)
        xLog(xSLogLevel::Error, c_szTag, "action zone %s: %s could not be %s", GetGoName().Sz(), szFailed,
             serializer.IsSaving() ? "written" : "read");
    return false;
}

bool xCKmActionZoneGo::_SerializeFields(xISerializer& serializer, char const*& failed)
{
    // Two patterns repeat below. A test with bSaving marks a field still written and read since
    // that minor; one with bLoading marks a field that only old data holds, which must still be
    // read in its place because everything after it depends on the position. Changing the order or
    // a range would misread existing data.
    bool const bSaving = serializer.IsSaving();
    bool const bLoading = !bSaving;
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Notes which field failed and returns false, so that a caller can do both in one return
    // statement.
    auto const fail = [&](char const* what) {
        failed = what;
        return false;
    };
    auto const signal = [&](xCGameCallSignal& s) {
        if (!s.Serialize(serializer, ""))
            return false;
        // After loading, a signal gets its PostLoad right away; saving skips it.
        if (bLoading)
            s.PostLoad();
        return true;
    };
    auto const dropAnimation = [&]() {
        // The reference is read into a local and dropped, only to step over it.
        xCTResourceRef<xCAnimation> rr;
        return rr.Serialize(serializer, "");
    };
    // Pointers of old data move into the condition; one that names nothing leaves it as it is.
    auto const legacyPtr = [&](xIGoPtr& target) {
        // Read into a temporary first, so that an empty old pointer cannot wipe the target. Like
        // the members, it gets its owner before it is used.
        xIGoPtr oOld;
        oOld._SetOwner(this);
        if (!oOld.Serialize(serializer, ""))
            return false;
        if (oOld.IsNotEmpty())
            target = oOld;
        return true;
    };

    if (!xCGameObject::Serialize(serializer))
        return false;
    // From minor 26 on the condition stores itself. The pieces that older data kept separately are
    // read further down only up to 25, so the two can never overwrite each other.
    if ((bSaving || uMinor >= 26) && !m_oCondition.Serialize(serializer, ""))
        return fail("the condition");
    // Up to minor 10 a zone was a plain sphere, so its radius becomes a spherical extent.
    if (bLoading && uMinor <= 10)
    {
        float fRadius = 1.0f;
        if (!serializer.Serialize(fRadius, ""))
            return fail("the old radius");
        m_oExtent.SetSphere(fRadius);
    }
    if ((bSaving || uMinor >= 11) && !m_oExtent.Serialize(serializer, ""))
        return fail("the extent");
    if (bLoading && uMinor <= 10)
    {
        xCVec3 v3Pos;
        float fYaw = 0.0f;
        if (!v3Pos.Serialize(serializer, "") || !serializer.Serialize(fYaw, ""))
            return fail("the old placement");
        // The old form held only a yaw in radians, turned here into a quaternion about Y from its
        // half angle: a quarter turn gives about (0, 0.707, 0, 0.707). It is then copied into the
        // matrix, so both forms of the rotation agree.
        m_qInitialRot = xCQuaternion(0.0f, std::sin(fYaw * 0.5f), 0.0f, std::cos(fYaw * 0.5f));
        m_m4Initial.SetTranslation(v3Pos);
        m_m4Initial.SetOrientation(m_qInitialRot);
    }
    if ((bSaving || uMinor >= 11) && (!m_m4Initial.Serialize(serializer, "") || !m_qInitialRot.Serialize(serializer, "")))
        return fail("the frame");
    if (!serializer.Serialize(m_fTargetAngle, ""))
        return fail("the target angle");
    // Minor 20 holds an animation and one number here, minor 19 and older a second number as well;
    // all are discarded.
    if (bLoading && uMinor <= 20)
    {
        float fDropped = 0.0f;
        if (!dropAnimation() || !serializer.Serialize(fDropped, ""))
            return fail("an old animation");
        if (uMinor <= 19 && !serializer.Serialize(fDropped, ""))
            return fail("an old time");
    }
    // Only the starting activity is stored with the zone; the current one travels in the saved
    // state.
    if (!serializer.Serialize(m_bInitiallyActive, ""))
        return fail("the initial activity");
    if ((bSaving || uMinor >= 1) && !serializer.Serialize(m_bDeactivateOnSuccess, ""))
        return fail("the deactivation on success");
    if (bLoading && uMinor >= 2 && uMinor <= 19)
    {
        float fDropped = 0.0f;
        xCResourceRef rrDropped;
        if (!serializer.Serialize(fDropped, "") || !rrDropped.Serialize(serializer, ""))
            return fail("an old resource");
    }
    if ((bSaving || uMinor >= 3) &&
        (!m_pCameraStaging.Serialize(serializer, "") || !serializer.Serialize(m_fCameraStagingDuration, "")))
        return fail("the camera staging");
    if ((bSaving || uMinor >= 4) && !m_pHighlightMesh.Serialize(serializer, ""))
        return fail("the highlight mesh");
    if (bLoading && uMinor >= 5 && uMinor <= 20 && !dropAnimation())
        return fail("an old animation");
    // The light of minors 6 to 25 now belongs to the condition. If the old pointer was empty, the
    // condition's own stays.
    if (bLoading && uMinor >= 6 && uMinor <= 25 && !legacyPtr(m_oCondition.m_pLightToCheck1))
        return fail("the old light");
    if (bLoading && uMinor >= 7 && uMinor <= 19)
    {
        xCTResourceRef<xCTexture> rrDropped;
        if (!rrDropped.Serialize(serializer, ""))
            return fail("an old picture");
    }
    if ((bSaving || uMinor >= 8) && !signal(m_oTriggerSuccessSignal))
        return fail("the success signal");
    // Still part of the current form, so it is written as well as read. OnGameRegister later moves
    // its content into the condition. The cast selects the serializer's handling of a serializable
    // object.
    if ((bSaving || uMinor >= 9) && !serializer.Serialize(static_cast<xISerializable&>(m_oLegacyProbe), ""))
        return fail("the old probe");
    if ((bSaving || uMinor >= 10) && !signal(m_oTriggerFailureSignal))
        return fail("the failure signal");
    if ((bSaving || uMinor >= 11) && !m_pTarget.Serialize(serializer, ""))
        return fail("the target");
    if ((bSaving || uMinor >= 12) &&
        !_xSerializeEnum(serializer, m_eTargetLookAt, xSKmActionZoneTargetLookAt::c_uCount,
                         xSKmActionZoneTargetLookAt::None))
        return fail("the look-at");
    // No test names minor 13, so such data holds the same fields as minor 12.
    if ((bSaving || uMinor >= 14) && !serializer.Serialize(m_sNote, ""))
        return fail("the note");
    if ((bSaving || uMinor >= 15) &&
        (!m_oTriggerSuccessSentence.Serialize(serializer, "") || !m_oTriggerFailureSentence.Serialize(serializer, "")))
        return fail("a sentence");
    // Minors 16 to 25 kept this flag on the zone. Older data has none, so the condition keeps the
    // value it was built with.
    if (bLoading && uMinor >= 16 && uMinor <= 25)
    {
        bool bNeedsLight = true;
        if (!serializer.Serialize(bNeedsLight, ""))
            return fail("the old light need");
        m_oCondition.m_bNeedsHandLight = bNeedsLight;
    }
    if ((bSaving || uMinor >= 17) &&
        (!signal(m_oTriggerMissLightSignal) || !m_oTriggerMissLightSentence.Serialize(serializer, "")))
        return fail("the missing-light outcome");
    if ((bSaving || uMinor >= 18) && !serializer.Serialize(m_fRetriggerDelay, ""))
        return fail("the retrigger delay");
    // These go into members of the zone, unlike the dropped animations above, and are read only
    // from minors 19 to 21.
    if (bLoading && uMinor >= 19 && uMinor <= 21 &&
        (!serializer.Serialize(static_cast<xISerializable&>(m_oLegacyAnimatics1), "") ||
         !serializer.Serialize(static_cast<xISerializable&>(m_oLegacyAnimatics2), "")))
        return fail("the old animatics");
    if ((bSaving || uMinor >= 19) && !m_pSettings.Serialize(serializer, ""))
        return fail("the settings");
    // The two flags come before the two signals, and all four entered together at minor 23.
    if ((bSaving || uMinor >= 23) &&
        (!serializer.Serialize(m_bSuccessSignalByHandLight, "") || !serializer.Serialize(m_bFailureSignalByHandLight, "") ||
         !signal(m_oTriggerSuccessWithHandLightSignal) || !signal(m_oTriggerFailureWithHandLightSignal)))
        return fail("the hand-light signals");
    // Minor 24 has only the item; minor 25 adds the rule for losing it, where an unknown number is
    // read as Once.
    if (bLoading && (uMinor == 24 || uMinor == 25))
    {
        if (!legacyPtr(m_oCondition.m_pInventoryItemCondition))
            return fail("the old item");
        if (uMinor == 25 &&
            !_xSerializeEnum(serializer, m_oCondition.m_eInventoryItemLoose, xSKmConditionInventoryItemLoose::c_uCount,
                             xSKmConditionInventoryItemLoose::Once))
            return fail("the old loss rule");
    }
    // Only minor 27 ever held this flag, so it is read there and thrown away to keep the following
    // fields aligned.
    if (bLoading && uMinor == 27)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, ""))
            return fail("an old flag");
    }
    if ((bSaving || uMinor >= 29) &&
        (!m_pFailureSettings.Serialize(serializer, "") || !m_pMissLightSettings.Serialize(serializer, "")))
        return fail("the outcome settings");
    // The newest field closes the form. A further one would follow it with a test for the next
    // minor, so that data stored before it still loads.
    if ((bSaving || uMinor >= 30) && !m_pHighlightObject.Serialize(serializer, ""))
        return fail("the highlight object");
    return true;
}
