// The pick-up: class, life cycle, the placement test, the frame, the full
// refusal, the success with its countdown, the saved state and the stored form.
#include "Game/Zones/xKmPickupGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmIcons.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmUiInfoSlide.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Runs a pick-up the hero takes by standing in its extent, facing it and pressing the action
// button. While it has something to offer, _UpdateRegistration keeps it in a scheduler step that
// calls _GameUpdatePickup, which tests placement and reads the press. A press leads to failure,
// the full refusal or success; with settings the outcome goes through an animatic, without them it
// is delivered at once. Success may wait on a countdown before _TriggerSuccessEx moves the count
// into the inventory item. m_bActive, m_uCountLeft and m_fSuccessCountdown decide step membership,
// so code that changes them must call _UpdateRegistration afterwards. The rest covers level
// registration, the saved state and the versioned stored form.
xREGISTER_CLASS(xCKmPickupGo);
xREGISTER_CLASS(xCKmPickupGoState);

namespace
{
char const* const c_szTag = "xKmPickup";

using xTPickupStep = xCTGameAtomStep<xCKmPickupGo, &xCKmPickupGo::_GameUpdatePickup, xGameAtomSteps::KmPickupGo>;

// Writing is held to the known range, but reading takes any int and maps what lies outside it to
// None. A stored -1 therefore loads as None instead of failing the whole pick-up; false means the
// value itself could not be read or written.
bool _xSerializeLookAt(xISerializer& serializer, xSKmActionZoneTargetLookAt::EType& value)
{
    int iValue = int(value);
    if (serializer.IsSaving())
        return _xSaveEnumValue(serializer, iValue, "", 0, int(xSKmActionZoneTargetLookAt::c_uCount));
    if (!_xLoadEnumValue(serializer, iValue, "", INT_MIN, INT_MAX))
        return false;
    value = (iValue < 0 || iValue >= int(xSKmActionZoneTargetLookAt::c_uCount)) ? xSKmActionZoneTargetLookAt::None
                                                                                 : xSKmActionZoneTargetLookAt::EType(iValue);
    return true;
}
} // namespace

// This table is separate from _SerializeFields: a new stored field needs an entry here and its own
// step, gated by minor version, over there.
void xCKmPickupGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM pickup"_xs).Icon(xIcons::KmMatch).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 126374878, m_pSettings);
    xMETA_ATTRIBUTE(oClass, 126439812, m_pItem).SetLabel("Picked item"_xs);
    xMETA_ATTRIBUTE(oClass, 126374879, m_uInitialGainCount).SetLabel("Initial count"_xs);
    {
        auto&& rMulti = xMETA_ATTRIBUTE(oClass, 126374885, m_bMultiplePicks);
        rMulti.SetHelp("Do not decrease remaining count when picked"_xs);
        rMulti.SetLabel("Do not decrease"_xs);
        auto&& rLeave = xMETA_ATTRIBUTE(oClass, 140528235, m_bLeaveRemainingIfFull);
        rLeave.SetHelp("Let remaining when picked and inventory becomes full"_xs);
        rLeave.SetLabel("Let remaining"_xs);
    }
    oClass.Category("Geometry"_xs);
    {
        auto&& rPos = xMETA_PROPERTY(oClass, 126538525, _GetGeomLocalPos, _SetGeomLocalPos);
        rPos.SetLabel("Position"_xs);
        rPos.SetUnit(xCUnit::M);
    }
    xMETA_PROPERTY(oClass, 126538526, _GetGeomLocalRot, _SetGeomLocalRot).SetLabel("Rotate"_xs);
    oClass.Category("Activation conditions"_xs);
    xMETA_ATTRIBUTE(oClass, 126374882, m_pTarget);
    {
        // Zero is a meaningful value: GetTargetAngle then takes the angle from the settings. At
        // the upper bound, pi, the hero may face any way, since no absolute angle exceeds it.
        auto&& rAngle = xMETA_ATTRIBUTE(oClass, 126374883, m_fTargetAngle);
        rAngle.SetHelp("This is actually an half angle"_xs);
        rAngle.SetLabel("Target angle"_xs);
        rAngle.SetUnit(xCUnit::Rad);
        rAngle.SetMin(0.0f);
        rAngle.SetMax(3.14159265f);
    }
    xMETA_ATTRIBUTE(oClass, 126374884, m_eTargetLookAt).SetLabel("Target look at"_xs);
    xMETA_ATTRIBUTE(oClass, 126459577, m_oCondition);
    oClass.Category("Trigger"_xs);
    {
        // Zero delivers in the same call; a positive delay starts the countdown that
        // _GameUpdatePickup runs down.
        auto&& rDelay = xMETA_ATTRIBUTE(oClass, 126538527, m_fTriggerSuccessDelay);
        rDelay.SetLabel("Success delay"_xs);
        rDelay.SetUnit(xCUnit::S);
        rDelay.SetMin(0.0f);
    }
    xMETA_ATTRIBUTE(oClass, 126374888, m_oTriggerFailureSignal).SetLabel("Failure signal"_xs);
    xMETA_ATTRIBUTE(oClass, 126374890, m_oTriggerSuccessSignal).SetLabel("Success signal"_xs);
    xMETA_ATTRIBUTE(oClass, 140526838, m_oTriggerFullSignal).SetLabel("Full signal"_xs);
    xMETA_ATTRIBUTE(oClass, 126374892, m_oTriggerFailureSentence).SetLabel("Failure sentence"_xs);
    xMETA_ATTRIBUTE(oClass, 126374893, m_oTriggerSuccessSentence).SetLabel("Success sentence"_xs);
    xMETA_ATTRIBUTE(oClass, 140526945, m_oTriggerFullSentence).SetLabel("Full sentence"_xs);
    xMETA_ATTRIBUTE(oClass, 140899914, m_oTriggerFullLeftSentence).SetLabel("Full sentence with some left"_xs);
    oClass.Category(""_xs);
    xMETA_METHOD(oClass, 126381357, Sc_IsEverPicked).SetHelp("Get whether the hero has ever picked up the items."_xs);
    xMETA_METHOD(oClass, 126381358, Sc_IsJustPicked)
        .SetHelp("Get whether the hero has just picked up the items. Lasts 1 frame."_xs);
    xMETA_METHOD(oClass, 126381359, Sc_SetActive, "Activated"_xs).SetHelp("Activate the action detection"_xs);
    xMETA_METHOD(oClass, 126381360, Sc_IsActive).SetHelp("Get whether action detection is active"_xs);
    xMETA_METHOD(oClass, 126381362, Sc_Activate);
    xMETA_METHOD(oClass, 126381363, Sc_Deactivate);
}

xCKmPickupGo::xCKmPickupGo()
    : m_oCondition(*this, true, true), m_oTriggerSuccessSignal(*this), m_oTriggerFailureSignal(*this),
      m_oTriggerFullSignal(*this)
{
    // The frame work comes from the scheduler step that _UpdateRegistration joins and leaves, so
    // the ordinary object update stays off.
    SetGameUpdatable(false);
    m_pTarget._SetOwner(this);
    m_pSettings._SetOwner(this);
    m_pItem._SetOwner(this);
    // The geometry is a member, so it lives exactly as long as the pick-up and is added as an
    // existing component rather than created.
    AddExistingComponent(m_oGeometry, ""_xs);
}

xCKmPickupGo::~xCKmPickupGo() = default;

// Null when there is no scene or when it is of another type; callers have to test the result.
xCKmGameScene* xCKmPickupGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

xCKmHeroGo* xCKmPickupGo::GetHero() const
{
    xCKmGameScene* const pScene = _GetKmScene();
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

xCKmActionZoneSettingsGo* xCKmPickupGo::GetSettings() const { return m_pSettings.GetResolved(); }
xCKmInventoryItemGo* xCKmPickupGo::GetItem() const { return m_pItem.GetResolved(); }

xCAxisFreedom xCKmPickupGo::GetRotFreedom() const { return xCAxisFreedom::Y; }

void xCKmPickupGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // Green while the hero stands placed to pick.
    xCKmHeroGo const* const pHero = GetHero();
    // Uses the same placement test as the frame, so the green extent matches where a press would
    // be accepted, apart from the active state and the condition.
    DrawExtent(renderer, pHero && TestHeroPlacement(*pHero) ? xColors::Green : info.m_oColor,
               info.m_bHighlighted || info.m_bSelected || info.m_bRunTimeState);
    // Where the object to take stands.
    xCQuaternion const qRot = GetInitialRot();
    xCMatrix4 m4Geometry;
    m4Geometry.SetOrientation(qRot * m_qGeomLocalRot);
    m4Geometry.SetTranslation(GetInitialPos() + qRot.TransformVector(m_v3GeomLocalPos));
    renderer.DrawMatrix(m4Geometry, 0.25f, 0.05f, xCImDrawOpt(info.m_oColor));
    xCGameScene const* const pScene = GetScene();
    // Without a scene the elapsed time is set to the marker time itself, which fails the strict
    // comparison below, so no success sphere is drawn.
    float const fSince = pScene ? pScene->GetGameTime().m_fTotal - m_fDebugSuccessTime : c_fSuccessMarkerTime;
    if (fSince >= 0.0f && fSince < c_fSuccessMarkerTime)
        renderer.DrawSphere(GetInitialPos(), 0.25f, xCImDrawOpt(xColors::Green));
}

// Geometry.

void xCKmPickupGo::_UpdateGeomTransform()
{
    // The geometry hangs off the initial transform: the local offset is turned by the initial
    // rotation, then added to the initial position. DebugDraw composes its matrix in the same way,
    // so the two must change together.
    xCQuaternion const qRot = GetInitialRot();
    m_oGeometry.SetTranslation(GetInitialPos() + qRot.TransformVector(m_v3GeomLocalPos));
    m_oGeometry.SetRotation(qRot * m_qGeomLocalRot);
}

void xCKmPickupGo::_SetGeomLocalPos(xCVec3 const& pos)
{
    m_v3GeomLocalPos = pos;
    _UpdateGeomTransform();
}

void xCKmPickupGo::_SetGeomLocalRot(xCQuaternion const& rot)
{
    m_qGeomLocalRot = rot;
    _UpdateGeomTransform();
}

void xCKmPickupGo::SetInitialPos(xCVec3 const& pos)
{
    // The base must store the new position first, because _UpdateGeomTransform reads it back
    // through GetInitialPos. SetInitialRot keeps the same order.
    xCExtentGo::SetInitialPos(pos);
    _UpdateGeomTransform();
}

void xCKmPickupGo::SetInitialRot(xCQuaternion const& rot)
{
    xCExtentGo::SetInitialRot(rot);
    _UpdateGeomTransform();
}

void xCKmPickupGo::SetVisible(bool visible)
{
    xCExtentGo::SetVisible(visible);
    // The geometry has its own visibility, so it has to be switched along with the extent;
    // otherwise a taken object would still be drawn.
    m_oGeometry.SetVisible(visible);
}

xCVec3 xCKmPickupGo::_GetGeomBoundingHalfExtent() const { return m_oGeometry.GetGeometryBox().GetExtent() * 0.5f; }

// Life cycle.

void xCKmPickupGo::OnGameRegister()
{
    xCExtentGo::OnGameRegister();
    m_oCondition.OnGameRegister();
    // The signals need a scene to register with; without one they are passed over while the
    // sentences and pointers below still go ahead.
    if (xCGameScene* const pScene = GetScene())
        for (xCGameCallSignal* pSignal : {&m_oTriggerSuccessSignal, &m_oTriggerFailureSignal, &m_oTriggerFullSignal})
            pSignal->OnGameRegister(*pScene);
    for (xCKmLocalSentence* pSentence : {&m_oTriggerSuccessSentence, &m_oTriggerFailureSentence, &m_oTriggerFullSentence,
                                         &m_oTriggerFullLeftSentence})
        pSentence->OnGameRegister();
    // The results are ignored on purpose: a target, settings or item that stays unresolved is
    // handled where it is used, by a fallback or a null test.
    m_pSettings._TryToResolve();
    m_pTarget._TryToResolve();
    m_pItem._TryToResolve();
    // Places the geometry once here, since the initial transform may have been set by a path that
    // does not go through the setters above.
    _UpdateGeomTransform();
}

void xCKmPickupGo::OnPostGameRegister()
{
    xCExtentGo::OnPostGameRegister();
    for (xCGameCallSignal* pSignal : {&m_oTriggerSuccessSignal, &m_oTriggerFailureSignal, &m_oTriggerFullSignal})
        pSignal->OnPostGameRegister();
    for (xCKmLocalSentence* pSentence : {&m_oTriggerSuccessSentence, &m_oTriggerFailureSentence, &m_oTriggerFullSentence,
                                         &m_oTriggerFullLeftSentence})
        pSentence->OnPostGameRegister();
    m_oCondition.OnPostGameRegister();
    // The pointers get a second chance in this later pass, after the first attempt made in
    // OnGameRegister.
    m_pSettings.SceneChanged();
    m_pTarget.SceneChanged();
    m_pItem.SceneChanged();
}

void xCKmPickupGo::OnGameUnregister()
{
    xCExtentGo::OnGameUnregister();
    for (xCKmLocalSentence* pSentence : {&m_oTriggerSuccessSentence, &m_oTriggerFailureSentence, &m_oTriggerFullSentence,
                                         &m_oTriggerFullLeftSentence})
        pSentence->OnGameUnregister();
    for (xCGameCallSignal* pSignal : {&m_oTriggerSuccessSignal, &m_oTriggerFailureSignal, &m_oTriggerFullSignal})
        pSignal->OnGameUnregister();
    m_oCondition.OnGameUnregister();
    // The three pointers are let go last, so that none is kept resolved past the registration of
    // this pick-up.
    m_pSettings.Unresolve();
    m_pTarget.Unresolve();
    m_pItem.Unresolve();
}

void xCKmPickupGo::GameStart()
{
    xCExtentGo::GameStart();
    // Everything that changes during play is reset here, so a restarted game begins from the
    // level's values whatever the last run left behind.
    m_bEverPicked = m_bJustPicked = false;
    m_fSuccessCountdown = 0.0f;
    // Far enough in the past that the elapsed time computed in DebugDraw is huge, so no success
    // marker shows before the first pick.
    m_fDebugSuccessTime = -1e30f;
    // There is no separate start flag: a pick-up hidden on start also begins inactive, and has to
    // be activated before the hero can use it.
    m_bActive = IsVisibleOnStart();
    m_uCountLeft = m_uInitialGainCount;
    // Has to come last, because it decides from the active flag, the count and the countdown set
    // just above.
    _UpdateRegistration();
}

void xCKmPickupGo::GameStop()
{
    // Leaves the step directly instead of through _UpdateRegistration, which returns early when
    // the scene is not started and would then leave the pick-up in the scheduler.
    if (m_bInStep && GetScene())
        xTPickupStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
    xCExtentGo::GameStop();
}

void xCKmPickupGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCExtentGo::GameCheck(kind, report);
    for (xCGameCallSignal const* pSignal : {&m_oTriggerSuccessSignal, &m_oTriggerFailureSignal, &m_oTriggerFullSignal})
        const_cast<xCGameCallSignal*>(pSignal)->GameCheck(kind, report, this);
    for (xCKmLocalSentence const* pSentence : {&m_oTriggerSuccessSentence, &m_oTriggerFailureSentence,
                                               &m_oTriggerFullSentence, &m_oTriggerFullLeftSentence})
        pSentence->GameCheck(kind, report, this);
    m_oCondition.GameCheck(kind, report, this);
    if (kind != xSGameCheck::ePreStart)
        return;
    // An empty target is legal, as placement then falls back to the pick-up's own position. Only a
    // target that is named but cannot be found is an error, and it is looked for just before the
    // start.
    if (m_pTarget.IsNotEmpty() && !m_pTarget.TestResolve())
    {
        xCTString<char> sText("Action zone '"_xs);
        sText.AddStr(GetGoName());
        sText.AddStr("' can't resolve action zone target ''"_xs);
        sText.AddStr(m_pTarget.GetTargetName());
        sText.AddStr("'"_xs);
        report.AddEntry(xSGameReportLevel::eError, sText, 0u, this);
    }
}

void xCKmPickupGo::_UpdateRegistration()
{
    // A pending countdown keeps the pick-up in the step even with a count of zero, so that the
    // delivery still comes. Inactive wins over both: the step is left and the countdown stands
    // still, to go on from the same value if the pick-up is activated again.
    bool const bWanted = m_bActive && (m_uCountLeft > 0 || m_fSuccessCountdown > 0.0f);
    xCGameScene* const pScene = GetScene();
    if (!pScene || !pScene->IsStarted())
        return;
    // m_bInStep mirrors the scheduler and prevents joining or leaving twice. It takes the result
    // of Join, so a refused join is tried again at the next call.
    if (bWanted && !m_bInStep)
        m_bInStep = xTPickupStep::Join(pScene->GrabScheduler(), *this);
    else if (!bWanted && m_bInStep)
    {
        xTPickupStep::Leave(pScene->GrabScheduler(), *this);
        m_bInStep = false;
    }
}

void xCKmPickupGo::SetActive(bool active)
{
    // Visibility and activity move together here, as they do in GameStart and LoadGoState.
    SetVisible(active);
    m_bActive = active;
    _UpdateRegistration();
}

void xCKmPickupGo::Sc_Deactivate()
{
    SetVisible(false);
    m_bActive = false;
    _UpdateRegistration();
}

// Placement.

float xCKmPickupGo::GetTargetAngle() const
{
    // The first source that applies wins: the pick-up's own angle if above zero, then the
    // settings, then the action zone default. With zero here and settings left at 1.0471976, the
    // half angle is 60 degrees: a hero 50 degrees off passes, one 70 degrees off does not.
    if (m_fTargetAngle > 0.0f)
        return m_fTargetAngle;
    if (xCKmActionZoneSettingsGo const* const pSettings = GetSettings())
        return pSettings->m_fTargetAngle;
    return xCKmActionZoneGo::c_fDefaultTargetAngle;
}

xCVec3 xCKmPickupGo::GetTargetPoint() const
{
    // This is the point the hero is turned towards on success. A resolved target comes first, then
    // the place of the geometry when it has a node, then the pick-up's own position.
    if (xCGameObject const* const pTarget = m_pTarget.GetResolved())
        return pTarget->GetPos();
    if (xCBasic3dGraphNode const* const pNode = m_oGeometry.GetNode())
    {
        (void)pNode;
        return GetInitialPos() + GetInitialRot().TransformVector(m_v3GeomLocalPos);
    }
    return GetPos();
}

// The hero must be inside the extent and either practically on the target or facing it within the
// half angle, limit included. The active flag and the count play no part, which lets
// InfoSlideInterrupts go on using this test after the last item is taken.
bool xCKmPickupGo::TestHeroPlacement(xCKmHeroGo const& hero) const
{
    xCVec3 const p = hero.GetPos();
    if (!ContainsPoint(p))
        return false;
    xCGameObject const* const pTarget = m_pTarget.GetResolved();
    xCVec3 const t = pTarget ? pTarget->GetPos() : GetPos();
    xCVec3 const d = p - t;
    // On top of the target there is no meaningful direction to face, so the angle is not asked
    // for. The three axis tests discard distant points cheaply before the squared distance
    // decides.
    if (std::fabs(d.m_fX) <= xCKmActionZoneGo::c_fOnTargetAxis && std::fabs(d.m_fY) <= xCKmActionZoneGo::c_fOnTargetAxis &&
        std::fabs(d.m_fZ) <= xCKmActionZoneGo::c_fOnTargetAxis &&
        d.m_fX * d.m_fX + d.m_fY * d.m_fY + d.m_fZ * d.m_fZ <= xCKmActionZoneGo::c_fOnTargetSquared)
        return true;
    return hero.ComputeTargetAbsAngle(t) <= GetTargetAngle();
}

bool xCKmPickupGo::InfoSlideInterrupts(xCKmUiInfoSlide const&) const
{
    // True ends the slide: the sentence stays up while the hero remains placed, and goes once he
    // steps out, turns away or no longer exists.
    xCKmHeroGo const* const pHero = GetHero();
    return !pHero || !TestHeroPlacement(*pHero);
}

// The frame.

void xCKmPickupGo::_GameUpdatePickup(xSTime const& time)
{
    // A pick-up with nothing left to do leaves the step here. An inactive one also stops at once,
    // while one that is active but empty still runs this update to its end.
    if (!m_bActive || (m_uCountLeft == 0 && !(m_fSuccessCountdown > 0.0f)))
    {
        _UpdateRegistration();
        if (!m_bActive)
            return;
    }
    // Cleared before the countdown and the press are handled, so a delivery made further down in
    // this update leaves the flag raised for scripts to read.
    m_bJustPicked = false;
    if (m_fSuccessCountdown > 0.0f)
    {
        // The countdown runs before the hero is looked at, so a success once started is delivered
        // even if he has walked off. With a delay of 0.5 s and frames of 0.2 s it goes 0.3, 0.1,
        // -0.1 and delivers on the third.
        m_fSuccessCountdown -= time.m_fDelta;
        if (m_fSuccessCountdown <= 0.0f)
        {
            m_fSuccessCountdown = c_fNoCountdown;
            _TriggerSuccessEx();
        }
    }
    xCKmHeroGo* const pHero = GetHero();
    if (!pHero)
        return;
    // The active flag is read again because the delivery above may just have emptied and
    // deactivated the pick-up.
    bool const bPlaced = m_bActive && TestHeroPlacement(*pHero);
    // One object per frame may claim the hero: the first one placed takes the slot even without a
    // press, and later ones leave the button alone. The press is consumed only after the claim, so
    // an object that lost the slot cannot swallow it.
    if (bPlaced && !pHero->m_pFrameInteractor)
    {
        pHero->m_pFrameInteractor = this;
        if (pHero->EatActionActivateJustStroke())
        {
            // The condition is tested at the press, not before, so the pictogram can show while
            // the condition is unmet and the press then leads to the failure outcome.
            if (m_oCondition.Test(pHero) != xSKmCondition::Satisfied)
                _StartFailure();
            else
                _StartSuccessIfNotFull();
        }
    }
    xCKmGameScene* const pScene = _GetKmScene();
    xIKmSceneInventory* const pInventory = pScene ? pScene->GetInventory() : nullptr;
    if (!pInventory)
        return;
    xCResourceRef const* pPicture = nullptr;
    xCKmActionZoneSettingsGo const* const pSettings = GetSettings();
    // The active flag is tested once more, since a press without settings or delay may have given
    // everything a few lines above while bPlaced is still true. The texture must be both named and
    // loaded for the picture to count.
    if (bPlaced && m_bActive && pHero->CanUseInputs() && pSettings && !pSettings->m_rrActionPicture.IsEmpty() &&
        !pSettings->m_pActionPicture.IsNull())
        pPicture = &pSettings->m_rrActionPicture;
    if (pPicture)
        pScene->HighlightObject(*this, xSKmHighlightParams::Default);
    // Called with a null picture too, so the inventory is told each time the update gets this far
    // that this pick-up has nothing to show, rather than only when it has.
    pInventory->SetActionPicture(this, pPicture, m_uCountLeft, 1.0f);
}

// With a maximum of 10 and a reserve of 3 the limit is 7: a hero holding 6 may pick, one holding 7
// is refused. When leftovers may stay, the reserve is ignored and the limit is 10. A reserve of 12
// is cut to 10, giving a limit of 0, so the item counts as full even at zero. Without a resolved
// item nothing is ever full.
bool xCKmPickupGo::IsItemFull() const
{
    xCKmInventoryItemGo const* const pItem = GetItem();
    if (!pItem)
        return false;
    unsigned const uMax = pItem->GetMaxCount();
    // A reserve above the maximum would wrap: the item would never be full.
    unsigned const uLimit =
        m_bLeaveRemainingIfFull ? uMax : uMax - std::min(pItem->m_uPickupReserveCount, uMax);
    return pItem->GetCurrentCount() >= uLimit;
}

void xCKmPickupGo::_StartFailure()
{
    // With settings the failure is handed to their animatic; without them it has to be delivered
    // here or it would be lost.
    if (xCKmActionZoneSettingsGo* const pSettings = GetSettings())
        pSettings->PlayFailureAnimatic(*this);
    else
        _TriggerFailure();
}

void xCKmPickupGo::_TriggerFailure()
{
    m_oTriggerFailureSignal.Call(*this, GetPos());
    _TriggerSentence(m_oTriggerFailureSentence);
}

void xCKmPickupGo::_StartSuccessIfNotFull()
{
    // Tested before anything visible happens, so a refused hero is not turned and no success
    // animatic starts. The refusal has its own signal and sentence and leaves the count untouched.
    if (IsItemFull())
    {
        m_oTriggerFullSignal.Call(*this, GetPos());
        _TriggerSentence(m_oTriggerFullSentence);
        return;
    }
    if (xCKmHeroGo* const pHero = GetHero())
    {
        // The turn is asked for before the animatic starts; with None the hero keeps his heading.
        if (m_eTargetLookAt == xSKmActionZoneTargetLookAt::Instant)
            pHero->InstantLookAt(GetTargetPoint());
        else if (m_eTargetLookAt == xSKmActionZoneTargetLookAt::Smooth)
            pHero->SmoothLookAt(GetTargetPoint());
    }
    if (xCKmGameScene* const pScene = _GetKmScene())
        if (xIKmSceneInventory* const pInventory = pScene->GetInventory())
            pInventory->ActionPictureBounce();
    if (xCKmActionZoneSettingsGo* const pSettings = GetSettings())
        pSettings->PlaySuccessAnimatic(*this);
    else
        // Nothing else would deliver it: a pick-up without settings gives at once.
        _TriggerSuccess();
}

void xCKmPickupGo::_TriggerSuccess()
{
    if (m_fTriggerSuccessDelay != 0.0f)
    {
        // Nothing is given yet: the count, the flags and the signal wait for _TriggerSuccessEx,
        // called when the countdown runs out.
        m_fSuccessCountdown = m_fTriggerSuccessDelay;
        _UpdateRegistration();
        return;
    }
    _TriggerSuccessEx();
}

void xCKmPickupGo::_TriggerSuccessEx()
{
    m_bEverPicked = m_bJustPicked = true;
    m_fDebugSuccessTime = GetScene() ? GetScene()->GetGameTime().m_fTotal : 0.0f;
    // An item that is named but cannot be found is only logged and the count stays as it was,
    // while the sentence and the signal still go out.
    if (m_pItem.IsNotEmpty())
    {
        xCKmInventoryItemGo* const pItem = GetItem();
        if (!pItem)
            xLog(xSLogLevel::Warn, c_szTag, "Could not find inventory item to pick '%s'", m_pItem.GetTargetName().Sz());
        else if (!m_bMultiplePicks)
        {
            if (m_bLeaveRemainingIfFull)
            {
                // Counts are unsigned, so holding more than the maximum must give a room of 0
                // rather than wrap to a huge number. With 5 left, a maximum of 10 and 8 held, the
                // room is 2: the hero gains 2 and 3 stay, with the pick-up still visible and
                // active.
                unsigned const uRoom = pItem->GetMaxCount() > pItem->GetCurrentCount()
                                           ? pItem->GetMaxCount() - pItem->GetCurrentCount()
                                           : 0u;
                unsigned const uGain = std::min(unsigned(m_uCountLeft), uRoom);
                pItem->GainCount(uGain);
                m_uCountLeft -= uGain;
            }
            else
            {
                // Without leftovers the whole count is handed over in one go and the pick-up is
                // used up, so the block below hides it.
                pItem->GainCount(m_uCountLeft);
                m_uCountLeft = 0;
            }
        }
    }
    if (m_uCountLeft == 0)
    {
        SetVisible(false);
        m_bActive = false;
        _UpdateRegistration();
    }
    _TriggerSentence(m_uCountLeft == 0 ? m_oTriggerSuccessSentence : m_oTriggerFullLeftSentence);
    // The signal goes last, so whatever it calls finds the count, the active flag and the picked
    // flags already up to date.
    m_oTriggerSuccessSignal.Call(*this, GetPos());
}

void xCKmPickupGo::_TriggerSentence(xCKmLocalSentence const& sentence)
{
    xCKmGameScene* const pScene = _GetKmScene();
    if (!pScene)
        return;
    xCKmUiInfoSlide* pSlide = nullptr;
    // The slide comes back through the last argument and is used only when Display succeeds and
    // fills it in. It is then tied to this level and to the placement test, so the text does not
    // outlive the situation it describes.
    if (sentence.Display(*pScene, 0.0f, false, false, &pSlide) && pSlide)
    {
        pSlide->SetWatchedLevel(GetLevel());
        pSlide->SetInterruptTest(
            xCKmUiInfoSlide::xTInterruptTest(const_cast<xCKmPickupGo*>(this), &xCKmPickupGo::InfoSlideInterrupts));
    }
}

// Saved state.

xIMetaType const* xCKmPickupGo::GetGoStateType() const { return xCTRegisterClass<xCKmPickupGoState>::MetaClass(); }

void xCKmPickupGo::SaveGoState(xIGoState& state) const
{
    xCKmPickupGoState* const pState = dynamic_cast<xCKmPickupGoState*>(&state);
    if (!pState)
        return;
    pState->m_bEverPicked = m_bEverPicked;
    pState->m_bActive = m_bActive;
    // An untouched count is stored as a marker, not as a number, so the level's value applies on
    // loading: saved at 5 of 5 and the level since raised to 8, it comes back as 8. A partly used
    // count is stored as it is.
    pState->m_uCountLeft = m_uCountLeft == m_uInitialGainCount ? xCKmPickupGoState::c_uInitialCount : m_uCountLeft;
}

void xCKmPickupGo::LoadGoState(xIGoState const& state)
{
    xCKmPickupGoState const* const pState = dynamic_cast<xCKmPickupGoState const*>(&state);
    if (!pState)
        return;
    m_bEverPicked = pState->m_bEverPicked;
    // The just-picked flag is not part of the saved state and starts lowered.
    m_bJustPicked = false;
    m_bActive = pState->m_bActive;
    m_uCountLeft = pState->m_uCountLeft == xCKmPickupGoState::c_uInitialCount ? m_uInitialGainCount
                                                                                : pState->m_uCountLeft;
    // A damaged save: never more than the level gives, never active with nothing left.
    if (m_uCountLeft > m_uInitialGainCount)
        m_uCountLeft = m_uInitialGainCount;
    if (m_uCountLeft == 0)
        m_bActive = false;
    // Visibility is not saved by itself but follows the active flag, so a pick-up emptied before
    // the save stays hidden.
    SetVisible(m_bActive);
    // A running delay is not saved either, so a countdown from before the load must not deliver
    // afterwards.
    m_fSuccessCountdown = c_fNoCountdown;
    _UpdateRegistration();
}

void xCKmPickupGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Icon(xIcons::KmMatch).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 126374976, m_bEverPicked);
    xMETA_ATTRIBUTE(oClass, 126374978, m_bActive);
    xMETA_ATTRIBUTE(oClass, 140895389, m_uCountLeft);
}

bool xCKmPickupGoState::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current layout; loading follows the version found in the data, and the
    // tests below depend on it.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIGoState::Serialize(serializer) || !serializer.Serialize(m_bEverPicked, "") ||
        !serializer.Serialize(m_bActive, ""))
        return false;
    if ((bSaving || uMinor >= 1) && !serializer.Serialize(m_uCountLeft, ""))
        return false;
    if (bSaving)
        return true;
    // In data of minor 1 a zero is taken to mean the initial count. This must come before the next
    // test, which would otherwise switch such a pick-up off.
    if (uMinor == 1 && m_uCountLeft == 0)
        m_uCountLeft = c_uInitialCount;
    // Up to minor 2 a state could be stored active with nothing left; it is brought in line with
    // the rule that an empty pick-up is inactive.
    if (uMinor <= 2 && m_bActive && m_uCountLeft == 0)
        m_bActive = false;
    return true;
}

// Stored form.

bool xCKmPickupGo::Serialize(xISerializer& serializer)
{
    char const* szFailed = nullptr;
    if (_SerializeFields(serializer, szFailed))
        return true;
    // A failure in the base class leaves no name behind, so it is passed up without a message from
    // here.
    if (szFailed)
        xLog(xSLogLevel::Error, c_szTag, "pickup %s: %s could not be %s", GetGoName().Sz(), szFailed,
             serializer.IsSaving() ? "written" : "read");
    return false;
}

bool xCKmPickupGo::_SerializeFields(xISerializer& serializer, char const*& failed)
{
    bool const bSaving = serializer.IsSaving();
    bool const bLoading = !bSaving;
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const fail = [&](char const* what) {
        failed = what;
        return false;
    };
    // Signals need PostLoad after being read, and only then; the helper keeps the two together for
    // all three signals.
    auto const signal = [&](xCGameCallSignal& s) {
        if (!s.Serialize(serializer, ""))
            return false;
        if (bLoading)
            s.PostLoad();
        return true;
    };
    // The order of the steps is the stored layout. A new field needs a higher minor version and a
    // gate of its own, or existing data would be read out of step.
    if (!xCExtentGo::Serialize(serializer))
        return false;
    if (!serializer.Serialize(m_uInitialGainCount, ""))
        return fail("the initial count");
    if (bSaving || uMinor >= 2)
    {
        if (!m_oCondition.Serialize(serializer, ""))
            return fail("the condition");
    }
    else
        m_oCondition.m_bNeedsHandLight = false;
    // Values that older data still carries are read into a local and dropped, so the fields after
    // them are found in their place. They are not written any more, hence the loading test.
    if (bLoading && uMinor <= 1)
    {
        xCGameProbe oDropped;
        if (!serializer.Serialize(static_cast<xISerializable&>(oDropped), ""))
            return fail("the old probe");
    }
    if (bLoading && uMinor <= 5)
    {
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, ""))
            return fail("an old flag");
    }
    if (!serializer.Serialize(m_fTargetAngle, "") || !_xSerializeLookAt(serializer, m_eTargetLookAt))
        return fail("the target angle");
    if (!m_pTarget.Serialize(serializer, "") || !m_pSettings.Serialize(serializer, "") ||
        !m_pItem.Serialize(serializer, ""))
        return fail("a pointer");
    if (!signal(m_oTriggerSuccessSignal) || !signal(m_oTriggerFailureSignal))
        return fail("a signal");
    if (!m_oTriggerSuccessSentence.Serialize(serializer, "") || !m_oTriggerFailureSentence.Serialize(serializer, ""))
        return fail("a sentence");
    // Data older than minor 3 has no geometry, so the members keep the values they had. The later
    // gates work the same way for their own fields.
    if ((bSaving || uMinor >= 3) &&
        (!serializer.Serialize(static_cast<xISerializable&>(m_oGeometry), "") ||
         !m_v3GeomLocalPos.Serialize(serializer, "") || !m_qGeomLocalRot.Serialize(serializer, "")))
        return fail("the geometry");
    if ((bSaving || uMinor >= 4) && !serializer.Serialize(m_bMultiplePicks, ""))
        return fail("the multiple picks");
    if ((bSaving || uMinor >= 5) && (!signal(m_oTriggerFullSignal) || !m_oTriggerFullSentence.Serialize(serializer, "")))
        return fail("the full outcome");
    if ((bSaving || uMinor >= 6) && !serializer.Serialize(m_bLeaveRemainingIfFull, ""))
        return fail("the remaining rule");
    if ((bSaving || uMinor >= 7) && !m_oTriggerFullLeftSentence.Serialize(serializer, ""))
        return fail("the full-left sentence");
    if ((bSaving || uMinor >= 8) && !serializer.Serialize(m_fTriggerSuccessDelay, ""))
        return fail("the success delay");
    // The local position and rotation were read straight into the members, bypassing the setters,
    // so the geometry has to be placed again.
    if (bLoading)
        _UpdateGeomTransform();
    return true;
}
