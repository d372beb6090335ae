// The door: its class, components and members, registration, colliders,
// instant poses, the self sequences and script changes, the saved state and
// the stored form with the pointers old data held.
#include "Game/Doors/xKmDoorGo.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xPhysicsGame.h"
#include "Common/Physics/World/xPhysicFilter.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Physics/World/xStaticShapes.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/World/xKmInventoryItemGo.h"

// Keeps a door's leaf, its two collision boxes and its two navigation marks in line with one
// value, m_eState. Poses change either at once, through _SetOpen and _SetClosed (game start,
// script, loaded state), or over time, when Sc_SelfOpen or Sc_SelfClose sets the state and starts
// a flap animation whose end is reported through a callback. In both cases m_eState is written
// first, because the colliders and marks are chosen from it. Animations, sounds and collider
// places come from the settings object, and without it these changes leave the state as it is. A
// save reduces the state to open or closed.
xREGISTER_CLASS(xCKmDoorGo);
xREGISTER_CLASS(xCKmDoorGoState);

namespace
{
char const* const c_szTag = "xKmDoor";

using xTDoorStep = xCTGameAtomStep<xCKmDoorGo, &xCKmDoorGo::_GameUpdate, xGameAtomSteps::KmDoorGo>;

// Indexed by the state value, so the order must follow xSKmDoorState and a new state needs its
// label in the same place.
char const* const c_aszStateLabels[xSKmDoorState::c_uCount] = {
    "Open", "Closed", "Hero failing", "Hero opening", "Hero closing", "Self failing", "Self opening", "Self closing"};

// Flag 0 walkable, 1 obstructed, 2 obstructed as well (what a closed door adds).
constexpr xUInt8 c_u8OpenAreaFlags = 0x02;
// Mask 0x03 covers bits 0 and 1, so the open area leaves bit 2 alone; the closed area's 0x07
// covers all three. _ApplyAreaMarks depends on this difference where the areas overlap.
constexpr xUInt8 c_u8OpenAreaMask = 0x03;
constexpr xUInt8 c_u8CloseAreaFlags = 0x06;
constexpr xUInt8 c_u8CloseAreaMask = 0x07;
} // namespace

xCTStr<char> xSKmDoorState::GetLabel(unsigned state)
{
    return state < c_uCount ? xCTStr<char>(c_aszStateLabels[state]) : xCTStr<char>();
}

void xCKmDoorGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM door"_xs).Icon("Editor/Icon/icon_km_door.png"_xs).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 47851, m_bInitClosed).SetLabel("Closed on start"_xs);
    xMETA_ATTRIBUTE(oClass, 47883, m_bTurnsToFront);
    xMETA_ATTRIBUTE(oClass, 47852, m_pSettings);
    oClass.Category("Conditions"_xs);
    xMETA_ATTRIBUTE(oClass, 47857, m_bInitInteractiveFront).SetLabel("Front interactive on start"_xs);
    xMETA_ATTRIBUTE(oClass, 47858, m_bInitInteractiveBack).SetLabel("Back interactive on start"_xs);
    xMETA_ATTRIBUTE(oClass, 47849, m_bInitBlocked).SetLabel("Blocked on start"_xs);
    xMETA_ATTRIBUTE(oClass, 47840, m_oConditionFront).SetLabel("Front condition"_xs);
    xMETA_ATTRIBUTE(oClass, 47841, m_oConditionBack).SetLabel("Back condition"_xs);
    oClass.Category("Signals"_xs);
    xMETA_ATTRIBUTE(oClass, 47774, m_oHeroOpensFromFrontSignal).SetLabel("Hero opens from front"_xs);
    xMETA_ATTRIBUTE(oClass, 47775, m_oHeroOpensFromBackSignal).SetLabel("Hero opens from back"_xs);
    xMETA_ATTRIBUTE(oClass, 47780, m_oHeroClosesFromFrontSignal).SetLabel("Hero closes from front"_xs);
    xMETA_ATTRIBUTE(oClass, 47781, m_oHeroClosesFromBackSignal).SetLabel("Hero closes from back"_xs);
    xMETA_ATTRIBUTE(oClass, 47782, m_oHeroFailsFromFrontSignal).SetLabel("Hero fails from front"_xs);
    xMETA_ATTRIBUTE(oClass, 47783, m_oHeroFailsFromBackSignal).SetLabel("Hero fails from back"_xs);
    xMETA_ATTRIBUTE(oClass, 47784, m_oMissLightSentence).SetLabel("Missing light sentence"_xs);
    oClass.Category(""_xs);
    xMETA_METHOD(oClass, 105521200, Sc_IsDoorVisible).SetHelp("Get whether this door is currently visible"_xs);
    xMETA_METHOD(oClass, 105521201, Sc_SetDoorVisible, "Visible"_xs).SetHelp("Show/hide this door "_xs);
    xMETA_METHOD(oClass, 105521202, Sc_ToggleDoorVisibility).SetHelp("Invert this door  visibility"_xs);
    xMETA_METHOD(oClass, 105521203, Sc_HideDoor).SetHelp("Hide this door"_xs);
    xMETA_METHOD(oClass, 105521204, Sc_ShowDoor).SetHelp("Show this door"_xs);
    xMETA_METHOD(oClass, 47865, Sc_SelfOpen);
    xMETA_METHOD(oClass, 47866, Sc_SelfClose);
    xMETA_METHOD(oClass, 47867, Sc_SetOpen);
    xMETA_METHOD(oClass, 47868, Sc_SetClosed);
    xMETA_METHOD(oClass, 47973, Sc_ToggleBlocked).SetLabel("Toggle blocked door by external condition"_xs);
    xMETA_METHOD(oClass, 47974, Sc_SetBlocked, "Blocked"_xs).SetLabel("Block/unblock door by external condition"_xs);
    xMETA_METHOD(oClass, 47975, Sc_Block).SetLabel("Block door by some external condition"_xs);
    xMETA_METHOD(oClass, 47976, Sc_Unblock).SetLabel("Unblock door from some external condition"_xs);
    xMETA_METHOD(oClass, 47977, Sc_IsBlocked).SetLabel("Get whether door is blocked by some external condition"_xs);
    xMETA_METHOD(oClass, 47983, Sc_SetInteractiveFront).SetLabel("Activate door interactivity on front"_xs);
    xMETA_METHOD(oClass, 47984, Sc_SetNonInteractiveFront).SetLabel("Disable door interactivity on front"_xs);
    xMETA_METHOD(oClass, 47986, Sc_SetInteractiveBack).SetLabel("Activate door interactivity on back"_xs);
    xMETA_METHOD(oClass, 47987, Sc_SetNonInteractiveBack).SetLabel("Disable door interactivity on back"_xs);
}

xCKmDoorGo::xCKmDoorGo()
    : m_oHeroOpensFromFrontSignal(*this), m_oHeroOpensFromBackSignal(*this), m_oHeroClosesFromFrontSignal(*this),
      m_oHeroClosesFromBackSignal(*this), m_oHeroFailsFromFrontSignal(*this), m_oHeroFailsFromBackSignal(*this),
      m_oConditionFront(*this, true, false), m_oConditionBack(*this, true, false)
{
    m_pSettings._SetOwner(this);
    m_oGeometry.SetGeometryRef(
        xCResourceRef("Graphs"_xs, "Enviro/Props/Door/Door_Standard.FBX"_xs, nullptr));
    AddExistingComponent(m_oGeometry, "Geometry"_xs);
    for (xCDetourAreaMarkGoCpt* const pMark : {&m_oOpenArea, &m_oCloseArea})
    {
        pMark->SetFollowGoTransform(true);
        pMark->SetFollowGoRotate(true);
    }
    m_oOpenArea.GrabAreaMark().m_u8Flags = c_u8OpenAreaFlags;
    m_oOpenArea.GrabAreaMark().m_u8FlagsMask = c_u8OpenAreaMask;
    m_oCloseArea.GrabAreaMark().m_u8Flags = c_u8CloseAreaFlags;
    m_oCloseArea.GrabAreaMark().m_u8FlagsMask = c_u8CloseAreaMask;
    AddExistingComponent(m_oOpenArea, "Open area"_xs);
    AddExistingComponent(m_oCloseArea, "Close area"_xs);
}

// Covers a door destroyed without GameStop. After GameStop the pointers are null and the call does
// nothing.
xCKmDoorGo::~xCKmDoorGo() { _DestroyColliders(); }

xCKmDoorSettingsGo* xCKmDoorGo::GetSettings() const { return m_pSettings.GetResolved(); }

xCKmGameScene* xCKmDoorGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

xCKmHeroGo* xCKmDoorGo::GetHero() const
{
    xCKmGameScene* const pScene = _GetKmScene();
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

// Registration and life cycle.

void xCKmDoorGo::OnGameRegister()
{
    xCMatrixGo::OnGameRegister();
    m_pSettings._TryToResolve();
    m_oConditionFront.OnGameRegister();
    m_oConditionBack.OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
        for (xCGameCallSignal* pSignal :
             {&m_oHeroOpensFromFrontSignal, &m_oHeroOpensFromBackSignal, &m_oHeroClosesFromFrontSignal,
              &m_oHeroClosesFromBackSignal, &m_oHeroFailsFromFrontSignal, &m_oHeroFailsFromBackSignal})
            pSignal->OnGameRegister(*pScene);
    m_oMissLightSentence.OnGameRegister();
}

void xCKmDoorGo::OnPostGameRegister()
{
    xCMatrixGo::OnPostGameRegister();
    m_pSettings.SceneChanged();
    m_oConditionFront.OnPostGameRegister();
    m_oConditionBack.OnPostGameRegister();
    for (xCGameCallSignal* pSignal :
         {&m_oHeroOpensFromFrontSignal, &m_oHeroOpensFromBackSignal, &m_oHeroClosesFromFrontSignal,
          &m_oHeroClosesFromBackSignal, &m_oHeroFailsFromFrontSignal, &m_oHeroFailsFromBackSignal})
        pSignal->OnPostGameRegister();
    m_oMissLightSentence.OnPostGameRegister();
}

void xCKmDoorGo::OnGameUnregister()
{
    for (xCGameCallSignal* pSignal :
         {&m_oHeroOpensFromFrontSignal, &m_oHeroOpensFromBackSignal, &m_oHeroClosesFromFrontSignal,
          &m_oHeroClosesFromBackSignal, &m_oHeroFailsFromFrontSignal, &m_oHeroFailsFromBackSignal})
        pSignal->OnGameUnregister();
    m_oMissLightSentence.OnGameUnregister();
    m_oConditionFront.OnGameUnregister();
    m_oConditionBack.OnGameUnregister();
    m_pSettings.Unresolve();
    xCMatrixGo::OnGameUnregister();
}

void xCKmDoorGo::GameStart()
{
    xCMatrixGo::GameStart();
    // Runtime changes go to the current values, so the level's start values stay intact for the
    // next start.
    m_bCurInteractiveFront = m_bInitInteractiveFront;
    m_bCurInteractiveBack = m_bInitInteractiveBack;
    m_bBlocked = m_bInitBlocked;
    m_uPendingFlap = c_uNoFlap;
    m_pPendingAnimatic = nullptr;
    m_pPendingSignal = nullptr;
    m_bWaitsForFlap = false;
    m_fNoFlapEndTime = -1.0f;
    m_bMarksDirty = true;
    // The callback binds this object's address, so GameStop has to clear it again; otherwise a
    // flap that ends later could call into a stopped or destroyed door.
    if (xCAnimGraphic3dObject* const pObject = m_oGeometry.GetAnimObject())
        pObject->GrabBlendNode().m_oEndCallback = xCAnimBlendNode::xTEndCallback(this, &xCKmDoorGo::_AnimationEndNotif);
    // The boxes must exist before the pose is set, because _SetClosed and _SetOpen switch them on
    // and off.
    _CreateColliders();
    if (m_bInitClosed)
        _SetClosed();
    else
        _SetOpen();
    // Needed for a door without settings: _SetOpen and _SetClosed then return before they touch
    // the colliders.
    _UpdateColliders();
    // The door joins the update step if it has settings, a hero and a scene at this moment; a hero
    // who appears later does not add it here. m_bInStep prevents joining twice.
    if (GetSettings() && GetHero() && GetScene() && !m_bInStep)
        m_bInStep = xTDoorStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCKmDoorGo::GameStop()
{
    // Asked before the pending fields are cleared below, so that a hero on his way to the door is
    // released from his automatic move.
    if (HasPendingHeroSequence())
        if (xCKmHeroGo* const pHero = GetHero())
            pHero->CancelAutoMove();
    m_uPendingFlap = c_uNoFlap;
    m_pPendingAnimatic = nullptr;
    m_pPendingSignal = nullptr;
    if (m_bInStep && GetScene())
        xTDoorStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
    _DestroyColliders();
    if (m_oDoorSound.HasEvent())
        m_oDoorSound.Stop(true);
    if (xCAnimGraphic3dObject* const pObject = m_oGeometry.GetAnimObject())
        pObject->GrabBlendNode().m_oEndCallback = xCAnimBlendNode::xTEndCallback();
    xCMatrixGo::GameStop();
}

void xCKmDoorGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCMatrixGo::GameCheck(kind, report);
    for (xCGameCallSignal const* pSignal :
         {&m_oHeroOpensFromFrontSignal, &m_oHeroOpensFromBackSignal, &m_oHeroClosesFromFrontSignal,
          &m_oHeroClosesFromBackSignal, &m_oHeroFailsFromFrontSignal, &m_oHeroFailsFromBackSignal})
        const_cast<xCGameCallSignal*>(pSignal)->GameCheck(kind, report, this);
    m_oMissLightSentence.GameCheck(kind, report, this);
    m_oConditionFront.GameCheck(kind, report, this);
    m_oConditionBack.GameCheck(kind, report, this);
    // An empty pointer is reported as well as an unknown one, because a door without settings
    // cannot take a pose or start a self sequence.
    if (kind == xSGameCheck::ePreStart)
        xWarnIfGoPtrEmptyOrNotFound(report, m_pSettings, "Door settings"_xs, 0, this);
}

// The geometry and the collision boxes hold transforms of their own and have to be moved along.
// Before the boxes exist, _PlaceColliders just returns.
void xCKmDoorGo::SetInitialPos(xCVec3 const& pos)
{
    xCMatrixGo::SetInitialPos(pos);
    m_oGeometry.SetTranslation(pos);
    _PlaceColliders();
}

void xCKmDoorGo::SetInitialRot(xCQuaternion const& rot)
{
    xCMatrixGo::SetInitialRot(rot);
    m_oGeometry.SetRotation(rot);
    _PlaceColliders();
}

// The colliders are left as they are, so hiding the door does not by itself open the way.
void xCKmDoorGo::SetVisible(bool visible)
{
    xCMatrixGo::SetVisible(visible);
    m_oGeometry.SetVisible(visible);
}

void xCKmDoorGo::BuildShortName(xCTString<char>& name) const { m_oGeometry.BuildShortName(name); }

void xCKmDoorGo::GetWorldOBox(xCOBox3& box) const
{
    if (!m_oGeometry.m_rrGeometry.IsEmpty())
    {
        m_oGeometry.GetWorldOBox(box);
        return;
    }
    // Without geometry the box runs from -1 to 1 along each local axis, 2 units a side, and is
    // placed by the door's initial matrix.
    box = xCOBox3(m_m4Initial, xCBox3(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)));
}

// Colliders.

void xCKmDoorGo::_CreateColliders()
{
    if (m_pOpenCollider || m_pClosedCollider)
        return;
    xIPhysicWorld* const pWorld = GetScene() ? GetScene()->GetPhysicWorld() : nullptr;
    if (!pWorld)
        return;
    // Half sizes: a leaf 0.9 wide gives 0.45. The settings store halves already, while the
    // geometry's box gives full extents and is halved.
    xCVec3 v3Half;
    if (xCKmDoorSettingsGo const* const pSettings = GetSettings())
        v3Half = pSettings->m_v3ColliderHalfExtent;
    else
        v3Half = m_oGeometry.GetGeometryBox().GetExtent() * 0.5f;
    if (!xCheckPhysicSizes(*this, c_szTag, {v3Half.m_fX, v3Half.m_fY, v3Half.m_fZ}))
        return;
    xCPhysicFilter const oFilter = xKmHeroMovesWithTouch(GetScene())
                                       ? xCPhysicFilter(c_uTouchColliderGroup, c_uTouchColliderMask)
                                       : xCPhysicFilter::DefaultStatic;
    // Remembered so that the boxes are destroyed in the world that made them, even if the scene
    // can no longer supply it.
    m_pPhysicWorld = pWorld;
    m_pOpenCollider = pWorld->CreateStaticBox(oFilter, v3Half, false);
    m_pClosedCollider = pWorld->CreateStaticBox(oFilter, v3Half, false);
    xSetPhysicOwner(*m_pOpenCollider, *this);
    xSetPhysicOwner(*m_pClosedCollider, *this);
    _PlaceColliders();
}

void xCKmDoorGo::_PlaceColliders()
{
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    if (!pSettings || !m_pOpenCollider || !m_pClosedCollider)
        return;
    xCMatrix4 mOpen;
    // Door matrix times local transform: with an unrotated door at x = 10, a box stored at x = 0.5
    // lands at x = 10.5. The open box has two possible places, depending on the swing side.
    mOpen.Mul(m_m4Initial, m_bTurnsToFront ? pSettings->m_m4OpenToFrontColliderLocalTransform
                                           : pSettings->m_m4OpenToBackColliderLocalTransform);
    xCMatrix4 mClosed;
    mClosed.Mul(m_m4Initial, pSettings->m_m4ClosedColliderLocalTransform);
    m_pOpenCollider->SetTransform(mOpen);
    m_pClosedCollider->SetTransform(mClosed);
}

void xCKmDoorGo::_DestroyColliders()
{
    // The world pointer is set together with the boxes, so without it there is nothing to destroy.
    // Clearing the pointers afterwards lets GameStop and the destructor both call this.
    if (m_pPhysicWorld)
    {
        if (m_pOpenCollider)
            m_pPhysicWorld->DestroyStaticBox(*m_pOpenCollider);
        if (m_pClosedCollider)
            m_pPhysicWorld->DestroyStaticBox(*m_pClosedCollider);
    }
    m_pOpenCollider = m_pClosedCollider = nullptr;
    m_pPhysicWorld = nullptr;
}

void xCKmDoorGo::_UpdateColliders()
{
    // One box is on and the other off, never both on, so callers have to write m_eState first.
    bool const bOpen = xSKmDoorState::IsOpenFamily(m_eState);
    if (m_pOpenCollider)
        m_pOpenCollider->Activate(bOpen);
    if (m_pClosedCollider)
        m_pClosedCollider->Activate(!bOpen);
}

// Poses, marks and the script's changes.

bool xCKmDoorGo::_PlayFlap(unsigned flap, float startTime, float speed)
{
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    xCAnimGraphic3dObject* const pObject = m_oGeometry.GetAnimObject();
    // False tells the caller that no animation started and so no end callback will come for it;
    // the sequence must then be ended directly.
    if (!pSettings || !pObject || !pSettings->IsFlapLoaded(flap))
        return false;
    xCAnimationPlay const oPlay(pSettings->GetFlapAnimation(flap), false, xSRootMotion::eNone, startTime, speed,
                                xCAnimPlayParam::c_fNoNotify);
    pObject->GrabBlendNode().BlendAnimation(oPlay, 0.0f);
    return true;
}

// Shows one frozen frame of the self-opening animation: speed 0, started at duration times ratio.
// With a duration of 1.2, ratio 1 holds the frame at 1.2, the open leaf, and ratio 0 the first
// frame, the closed one. The settings must be present, which both callers check; without a flap
// for the swing side the pose stays as it was.
void xCKmDoorGo::_SetStillPose(float ratio)
{
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    unsigned const uFlap = pSettings->GetSelfOpenFlap(m_bTurnsToFront);
    if (uFlap == xCKmDoorSettingsGo::eFlapNone)
        return;
    float const fDuration = pSettings->GetFlapAnimation(uFlap)->GetDuration();
    _PlayFlap(uFlap, fDuration * ratio, 0.0f);
}

void xCKmDoorGo::_SetOpen()
{
    // Without settings nothing changes, not even m_eState, so state and picture stay together.
    if (!GetSettings())
        return;
    m_eState = xSKmDoorState::Open;
    m_bWaitsForFlap = false;
    _SetStillPose(1.0f);
    _UpdateColliders();
}

void xCKmDoorGo::_SetClosed()
{
    if (!GetSettings())
        return;
    m_eState = xSKmDoorState::Closed;
    m_bWaitsForFlap = false;
    _SetStillPose(0.0f);
    _UpdateColliders();
}

// The closed area is written before the open one in both branches, and this order decides their
// overlap. Closed door: the closed area sets 0x06, then the open area's inverted flags put 0x01
// into its mask 0x03, leaving 0x05, so bit 2 still marks the overlap as obstructed. Open door: the
// closed area's inverted flags give 0x01, then the open area turns its two bits into 0x02. With
// the closed area written last, an open door would lose that mark in the overlap.
void xCKmDoorGo::_ApplyAreaMarks()
{
    if (xSKmDoorState::IsOpenFamily(m_eState))
    {
        m_oCloseArea.ApplyAreaInvertedFlagsInBounds(m_oCloseArea.GetAreaMark().m_u8FlagsMask, false);
        m_oOpenArea.ApplyAreaFlagsInBounds(m_oOpenArea.GetAreaMark().m_u8FlagsMask, false);
    }
    else
    {
        m_oCloseArea.ApplyAreaFlagsInBounds(m_oCloseArea.GetAreaMark().m_u8FlagsMask, false);
        m_oOpenArea.ApplyAreaInvertedFlagsInBounds(m_oOpenArea.GetAreaMark().m_u8FlagsMask, false);
    }
}

// The caller sets m_eState first. The navigation marks are noted as due here, whereas
// _StartClosing writes them at once, before the leaf moves.
void xCKmDoorGo::_StartOpening(unsigned flap)
{
    m_bMarksDirty = true;
    _UpdateColliders();
    m_bWaitsForFlap = _PlayFlap(flap, 0.0f, 1.0f);
    // A leaf that cannot play the animation would never reach its end.
    if (!m_bWaitsForFlap)
        _EndWithoutFlap();
}

void xCKmDoorGo::_StartClosing(unsigned flap)
{
    _ApplyAreaMarks();
    _UpdateColliders();
    m_bWaitsForFlap = _PlayFlap(flap, 0.0f, 1.0f);
    if (!m_bWaitsForFlap)
        _EndWithoutFlap();
}

void xCKmDoorGo::Sc_SelfOpen()
{
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    // Accepted from Closed or during a self-closing, which it then reverses; calls in other
    // states, the hero's sequences among them, are ignored. The flap plays from its beginning in
    // both cases.
    if (!pSettings || (m_eState != xSKmDoorState::Closed && m_eState != xSKmDoorState::SelfClosing))
        return;
    unsigned const uFlap = pSettings->GetSelfOpenFlap(m_bTurnsToFront);
    // Leaves before sound and state are touched, so a door without this flap stays as it was.
    if (uFlap == xCKmDoorSettingsGo::eFlapNone)
        return;
    // One sound instance serves both self sequences, so a sound still held from the earlier
    // movement is stopped before the next one starts in it.
    if (m_oDoorSound.HasEvent())
        m_oDoorSound.Stop(false);
    pSettings->GetSelfOpenSound(m_bTurnsToFront).TryStart3dInstance(m_oDoorSound, GetPos());
    // Set before _StartOpening, which picks the collider from it and may end the sequence within
    // the same call.
    m_eState = xSKmDoorState::SelfOpening;
    _StartOpening(uFlap);
}

void xCKmDoorGo::Sc_SelfClose()
{
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    if (!pSettings || (m_eState != xSKmDoorState::Open && m_eState != xSKmDoorState::SelfOpening))
        return;
    unsigned const uFlap = pSettings->GetSelfCloseFlap(m_bTurnsToFront);
    if (uFlap == xCKmDoorSettingsGo::eFlapNone)
        return;
    if (m_oDoorSound.HasEvent())
        m_oDoorSound.Stop(false);
    pSettings->GetSelfCloseSound(m_bTurnsToFront).TryStart3dInstance(m_oDoorSound, GetPos());
    m_eState = xSKmDoorState::SelfClosing;
    _StartClosing(uFlap);
}

void xCKmDoorGo::Sc_SetOpen()
{
    // Cuts a self-opening or self-closing short but leaves the hero's sequences alone. The marks
    // are written in any case, from whatever m_eState then is, so a call during a hero sequence
    // refreshes them without changing the door.
    if (m_eState == xSKmDoorState::Closed || m_eState == xSKmDoorState::SelfOpening ||
        m_eState == xSKmDoorState::SelfClosing)
        _SetOpen();
    _ApplyAreaMarks();
}

void xCKmDoorGo::Sc_SetClosed()
{
    if (m_eState == xSKmDoorState::Open || m_eState == xSKmDoorState::SelfOpening ||
        m_eState == xSKmDoorState::SelfClosing)
        _SetClosed();
    _ApplyAreaMarks();
}

// Saved state.

xIMetaType const* xCKmDoorGo::GetGoStateType() const { return xCTRegisterClass<xCKmDoorGoState>::MetaClass(); }

void xCKmDoorGo::SaveGoState(xIGoState& state) const
{
    xCKmDoorGoState* const pState = dynamic_cast<xCKmDoorGoState*>(&state);
    if (!pState)
        return;
    pState->m_bVisible = IsVisible();
    pState->m_bCurInteractiveFront = m_bCurInteractiveFront;
    pState->m_bCurInteractiveBack = m_bCurInteractiveBack;
    pState->m_bCurBlocked = m_bBlocked;
    // A sequence in progress is saved by its family, as open or closed.
    pState->m_bClosed = !xSKmDoorState::IsOpenFamily(m_eState);
    m_oConditionFront.SaveState(pState->m_oConditionFront);
    m_oConditionBack.SaveState(pState->m_oConditionBack);
}

void xCKmDoorGo::LoadGoState(xIGoState const& state)
{
    xCKmDoorGoState const* const pState = dynamic_cast<xCKmDoorGoState const*>(&state);
    if (!pState)
        return;
    SetVisible(pState->m_bVisible);
    m_bCurInteractiveFront = pState->m_bCurInteractiveFront;
    m_bCurInteractiveBack = pState->m_bCurInteractiveBack;
    m_bBlocked = pState->m_bCurBlocked;
    // Only open or closed are restored: a sequence in progress is not.
    if (pState->m_bClosed && m_eState != xSKmDoorState::Closed)
        _SetClosed();
    else if (!pState->m_bClosed && m_eState != xSKmDoorState::Open)
        _SetOpen();
    // Brings back whether the item was used up, so a side under the Once rule does not ask for it
    // again.
    m_oConditionFront.LoadState(pState->m_oConditionFront);
    m_oConditionBack.LoadState(pState->m_oConditionBack);
    // The loaded door may differ from what the navigation marks show, so they are due again.
    m_bMarksDirty = true;
}

void xCKmDoorGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM door state"_xs).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 4704, m_bVisible);
    xMETA_ATTRIBUTE(oClass, 4715, m_bCurInteractiveFront);
    xMETA_ATTRIBUTE(oClass, 4716, m_bCurInteractiveBack);
    xMETA_ATTRIBUTE(oClass, 4705, m_bCurBlocked);
    xMETA_ATTRIBUTE(oClass, 4707, m_bClosed);
    xMETA_ATTRIBUTE(oClass, 4708, m_oConditionFront);
    xMETA_ATTRIBUTE(oClass, 4709, m_oConditionBack);
}

bool xCKmDoorGoState::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // When saving, the current number lets the minimum-version tests below pass, so the current
    // fields are written; when loading, the stored number tells which fields are there.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIGoState::Serialize(serializer))
        return false;
    // The conditions came with version 3 but stand before the older fields, so this step cannot be
    // moved to the end.
    if (uMinor >= 3 && (!m_oConditionFront.Serialize(serializer, "") || !m_oConditionBack.Serialize(serializer, "")))
        return false;
    if (!serializer.Serialize(m_bVisible, ""))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_bCurInteractiveFront, ""))
        return false;
    // Version 1 knew a single interactive flag, which then stands for both sides: front false
    // gives back false.
    if (uMinor >= 2)
    {
        if (!serializer.Serialize(m_bCurInteractiveBack, ""))
            return false;
    }
    else
        m_bCurInteractiveBack = m_bCurInteractiveFront;
    if (!serializer.Serialize(m_bCurBlocked, ""))
        return false;
    if (!bSaving && uMinor <= 2)
    {
        // Old saves kept whether the item was still needed, for both sides at once.
        bool bItemNeeded = true;
        if (!serializer.Serialize(bItemNeeded, ""))
            return false;
        // Needed and lost are opposites: a stored false sets the lost flag on both sides.
        m_oConditionFront.m_bItemLost = m_oConditionBack.m_bItemLost = !bItemNeeded;
    }
    return serializer.Serialize(m_bClosed, "");
}

// Stored form.

bool xCKmDoorGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const fail = [&](char const* what) {
        xLog(xSLogLevel::Error, c_szTag, "door %s: %s could not be %s", GetGoName().Sz(), what,
             bSaving ? "written" : "read");
        return false;
    };
    if (!xCMatrixGo::Serialize(serializer))
        return false;
    if (uMinor >= 7 && (!m_oConditionFront.Serialize(serializer, "") || !m_oConditionBack.Serialize(serializer, "")))
        return fail("a condition");
    if (!m_pSettings.Serialize(serializer, ""))
        return fail("the settings");
    // The order of this list is the stored order of the signals and must not change.
    for (xCGameCallSignal* pSignal :
         {&m_oHeroOpensFromFrontSignal, &m_oHeroOpensFromBackSignal, &m_oHeroClosesFromFrontSignal,
          &m_oHeroClosesFromBackSignal, &m_oHeroFailsFromFrontSignal, &m_oHeroFailsFromBackSignal})
    {
        if (!pSignal->Serialize(serializer, ""))
            return fail("a signal");
        if (!bSaving)
            pSignal->PostLoad();
    }
    // Holds the place of a stored flag between two live ones: it is written as false and dropped
    // on reading. Leaving it out would shift the fields after it.
    bool bReserved = false;
    if (!serializer.Serialize(m_bInitClosed, "") || !serializer.Serialize(bReserved, "") ||
        !serializer.Serialize(m_bInitBlocked, ""))
        return fail("a flag");
    // Pointers of old data move into the conditions; names that find nothing stay empty there too.
    auto const legacy = [&](xIGoPtr& target, xIGoPtr& other) {
        // The old value is read once into a temporary pointer owned by this door, then given to
        // both targets. Where one side is meant, the caller passes the same pointer twice and the
        // second assignment is skipped.
        xIGoPtr oOld;
        oOld._SetOwner(this);
        if (!oOld.Serialize(serializer, ""))
            return false;
        target = oOld;
        if (&other != &target)
            other = oOld;
        return true;
    };
    // Up to version 6 one item served both sides. Reading it here, between the flags and the swing
    // side, keeps the later fields in step.
    if (!bSaving && uMinor <= 6 &&
        !legacy(m_oConditionFront.m_pInventoryItemCondition, m_oConditionBack.m_pInventoryItemCondition))
        return fail("the old item");
    if (uMinor >= 1 && !serializer.Serialize(m_bTurnsToFront, ""))
        return fail("the swing side");
    // One flag covered both sides. Versions 0 and 1 did not store it, so a new door keeps the
    // constructor's true.
    if (!bSaving && uMinor >= 2 && uMinor <= 6)
    {
        bool bNeedsLight = true;
        if (!serializer.Serialize(bNeedsLight, ""))
            return fail("the old light need");
        m_oConditionFront.m_bNeedsHandLight = m_oConditionBack.m_bNeedsHandLight = bNeedsLight;
    }
    // Versions 3 to 6 stored the front light; version 6 alone also stored the back one, further
    // down after the interactive flags.
    if (!bSaving && uMinor >= 3 && uMinor <= 6 &&
        !legacy(m_oConditionFront.m_pLightToCheck1, m_oConditionFront.m_pLightToCheck1))
        return fail("the old front light");
    if (uMinor >= 4 && !serializer.Serialize(m_bInitInteractiveFront, ""))
        return fail("the front interactivity");
    // Version 4 has the front flag and copies it to the back; earlier versions have neither, so
    // the back takes the front's present value.
    if (uMinor >= 5)
    {
        if (!serializer.Serialize(m_bInitInteractiveBack, ""))
            return fail("the back interactivity");
    }
    else
        m_bInitInteractiveBack = m_bInitInteractiveFront;
    if (!bSaving && uMinor == 6 && !legacy(m_oConditionBack.m_pLightToCheck1, m_oConditionBack.m_pLightToCheck1))
        return fail("the old back light");
    if (uMinor >= 8 && !m_oMissLightSentence.Serialize(serializer, ""))
        return fail("the missing-light sentence");
    // Versions 7 and 8 read whole conditions, which may carry this flag set; it is switched off,
    // so missing lights and items are not reported for old doors.
    if (!bSaving && uMinor < 9)
        m_oConditionFront.m_bResolvesOnLoading = m_oConditionBack.m_bResolvesOnLoading = false;
    // The areas came last, in versions 10 and 11; with older data a new door keeps the flags and
    // masks set in the constructor.
    if (uMinor >= 10 && !serializer.Serialize(static_cast<xISerializable&>(m_oOpenArea), ""))
        return fail("the open area");
    if (uMinor >= 11 && !serializer.Serialize(static_cast<xISerializable&>(m_oCloseArea), ""))
        return fail("the close area");
    return true;
}
