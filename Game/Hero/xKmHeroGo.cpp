// The hero object: its class, components, life cycle, placement and the
// start drop of its physics character.
#include "Game/Hero/xKmHeroGo.h"

#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Engine/xGame.h"
#include "Game/Hero/xKmHeroTapPath.h"
#include "Game/Settings/xKmSku.h"
#include "Common/Render/Scene/x3dLightBase.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Physics/World/xPhysicFilter.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Hero/xKmHeroMatchesItem.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmIcons.h"

// Takes the hero through his life in a scene. The constructor sets up components and the schedule
// step; OnGameRegister makes him the scene's hero, builds his graph node and loads his animations;
// GameStart adds the step, places him and drops his physics character; GameStop and
// OnGameUnregister take these down again. His pose lives in m_v3CurPos and m_qCurRot, and SetPos
// and SetRot pass it on to node, body and character. The hand light's spots hang under the node,
// so they are aimed in his frame, and the front one's aim also drives the omni's shadow.
xREGISTER_CLASS(xCKmHeroGo);
xREGISTER_CLASS(xCTGoPtr<xCKmHeroGo>);


namespace
{
// Where the physics character starts before it falls onto the ground.
constexpr float c_fDropHeight = 20.0f;
// At 1/60 s a step this simulates one second.
constexpr int c_iDropSteps = 60;
constexpr xUInt16 c_u16CharacterGroup = 0x10;
// The touch mask is a single bit that the pad mask also contains, so the pad's character gets the
// wider filter.
constexpr xUInt16 c_u16TouchMask = 0x2;
constexpr xUInt16 c_u16PadMask = 0xF;
} // namespace

void xCKmHeroGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM hero"_xs).Icon(xIcons::KmHero).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 41990691, Sc_GetActionActivateJustStroke).SetHelp("Get whether 'activate' was just stroke this frame"_xs);
    xMETA_METHOD(oClass, 41990692, Sc_GetActionLightPressed).SetHelp("Get whether 'light' is currently pressed"_xs);
    xMETA_METHOD(oClass, 41990693, Sc_HasHandLightActive).SetHelp("Get whether match is visible"_xs);
    xMETA_METHOD(oClass, 109873832, Sc_CrackOneMatch).SetHelp("Crack one match, if available"_xs);
    xMETA_METHOD(oClass, 109873833, Sc_CrackOneMatchFail).SetHelp("Crack one match, if available, and this match fails"_xs);
    xMETA_METHOD(oClass, 109880528, Sc_BlowMatch).SetHelp("Blow match if active"_xs);
    xMETA_METHOD(oClass, 109883634, Sc_IsDead).SetHelp("Is Hero dead ?"_xs);
    xMETA_METHOD(oClass, 127505894, Sc_Die).SetHelp("Kill hero"_xs);
    xMETA_METHOD(oClass, 151343795, Sc_InstantGameOver).SetHelp("Instant Game Over, returns to retry panel"_xs);
    xMETA_METHOD(oClass, 64163122, Sc_GetMatchesCount).SetHelp("Returns the current number of matches"_xs);
    xMETA_METHOD(oClass, 64163140, Sc_GainMatches, "Number of matches to add"_xs).SetHelp("Add matches to the hero"_xs);
    xMETA_METHOD(oClass, 64163142, Sc_LooseMatches, "Number of matches to remove"_xs)
        .SetHelp("Removes matches from the hero"_xs);
    xMETA_METHOD(oClass, 41990694, Sc_DisableInputs).SetHelp("Disable inputs until call of EnableInputs"_xs);
    xMETA_METHOD(oClass, 41990695, Sc_EnableInputs)
        .SetHelp("Enable inputs which where previously disabled with DisableInputs"_xs);
    xMETA_METHOD(oClass, 41990696, Sc_HasInputsDisabled)
        .SetHelp("Get whether inputs have been disabled with DisableInputs"_xs);
    xMETA_METHOD(oClass, 41990697, Sc_HasInputsEnabled);
    xMETA_METHOD(oClass, 105367405, Sc_GainOneMatch).SetHelp("Add one match to player matches"_xs);
    xMETA_METHOD(oClass, 105367406, Sc_Stash).SetHelp("Activate 'stashed' state, i.e. totally disabled & hidden"_xs);
    xMETA_METHOD(oClass, 105367407, Sc_Unstash).SetHelp("Deactivate 'stashed' state"_xs);
    xMETA_METHOD(oClass, 139322220, Sc_HideLight).SetHelp("Visually hides light (does not affect gameplay)"_xs);
    xMETA_METHOD(oClass, 139322221, Sc_UnHideLight).SetHelp("Visually shows light (does not affect gameplay)"_xs);
    xMETA_METHOD(oClass, 140286875, Sc_HideLightFx).SetHelp("Visually hides light FX (does not affect gameplay)"_xs);
    xMETA_METHOD(oClass, 140286876, Sc_UnHideLightFx).SetHelp("Visually shows light FX (does not affect gameplay)"_xs);
    xMETA_METHOD(oClass, 127057136, Sc_EnableGhostAttackAnims);
    xMETA_METHOD(oClass, 140887684, Sc_EnableRunAnims);
    xMETA_METHOD(oClass, 140887685, Sc_DisableGhostAttackAnims);
    xMETA_METHOD(oClass, 140887686, Sc_DisableRunAnims);
    xMETA_METHOD(oClass, 146691085, Sc_RemoveAllTextDisplays);
    xMETA_METHOD(oClass, 141129179, Sc_DisableMatches).SetHelp("Disable matches and hide inventory item"_xs);
    xMETA_METHOD(oClass, 141129180, Sc_EnableMatches).SetHelp("Enable matches and show inventory item if needed"_xs);
}

xCKmHeroGo::xCKmHeroGo()
    : m_oMatchFlameFx(*this, xSGoPtrContext::eDefault), m_oDeathCinematic(*this, xSGoPtrContext::eDefault),
      m_oMatchesItem(*this, xSGoPtrContext::eDefault), m_oFallingLightFx(*this, xSGoPtrContext::eDefault),
      m_oDroppedLightFx(*this, xSGoPtrContext::eDefault), m_oMatchStrikeFx(*this, xSGoPtrContext::eDefault),
      m_oHandLightFx(*this, xSGoPtrContext::eDefault), m_oShadowSpotLight(*this, xSGoPtrContext::eDefault),
      m_oHeroMark(*this, xSGoPtrContext::eDefault), m_oStep(0, "Call schedule step"_xs)
{
    // Default values go into the components first; only then are they added to the object under
    // their names.
    _BuildComponents();
    AddExistingComponent(m_oBody, "Animated body"_xs);
    AddExistingComponent(m_oSpotFront, "Hand light spot front"_xs);
    AddExistingComponent(m_oSpotBack, "Hand light spot back"_xs);
    AddExistingComponent(m_oOmni, "Hand light omni"_xs);
    AddExistingComponent(m_oOmni2, "Hand light omni 2"_xs);
    AddExistingComponent(m_oOldLensFlare, "Old hand light lens flare"_xs);
    AddExistingComponent(m_oLensFlare, "Hand light lens flare"_xs);
}

// The source is unnamed because nothing is read from it: the pointers and the step are bound to
// the new object, and the values are the defaults.
xCKmHeroGo::xCKmHeroGo(xCKmHeroGo const&)
    : xCPosRotGo(), m_oMatchFlameFx(*this, xSGoPtrContext::eDefault), m_oDeathCinematic(*this, xSGoPtrContext::eDefault),
      m_oMatchesItem(*this, xSGoPtrContext::eDefault), m_oFallingLightFx(*this, xSGoPtrContext::eDefault),
      m_oDroppedLightFx(*this, xSGoPtrContext::eDefault), m_oMatchStrikeFx(*this, xSGoPtrContext::eDefault),
      m_oHandLightFx(*this, xSGoPtrContext::eDefault), m_oShadowSpotLight(*this, xSGoPtrContext::eDefault),
      m_oHeroMark(*this, xSGoPtrContext::eDefault), m_oStep(0, "Call schedule step"_xs)
{
    _BuildComponents();
}

void xCKmHeroGo::_BuildComponents()
{
    m_oBody.SetGeometryRef(xCResourceRef("Graphs"_xs, "Character/Character_V2/Character_V2_Base.FBX"_xs, nullptr));
    // Both spots start hidden, like the omnis and flares below.
    for (xCGoCptSpotLight* const pSpot : {&m_oSpotFront, &m_oSpotBack})
    {
        pSpot->SetCastsShadow(true);
        pSpot->SetVisibleOnStart(false);
        pSpot->SetDistance(2.0f);
    }
    m_oOmni.SetVisibleOnStart(false);
    m_oOmni.SetRadius(2.0f);
    m_oOmni2.SetVisibleOnStart(false);
    m_oOmni2.SetRadius(4.0f);
    m_oOldLensFlare.SetVisible(false);
    m_oLensFlare.SetVisible(false);
    // The flare asks the hero for position, direction and intensity through this call. It is bound
    // to this object, so a copy needs its own, which it gets by running this method too.
    m_oLensFlare.SetEmissionCallback(
        xCGoCptLensFlareRuntime::xTEmissionCallback(this, &xCKmHeroGo::ComputeHandLensFlareEmissionParam));
    // Initial and current value are set together, so the timer begins full.
    m_oBurnTimer.SetInitialValue(10.0f);
    m_oBurnTimer.SetCurrentValue(10.0f);
    m_sHandBoneName = "HIM:LeftHand"_xs;
    m_sLeftFootBoneName = "Bip01 L Foot"_xs;
    m_sRightFootBoneName = "Bip01 R Foot"_xs;
    m_sMatchLoopEventName = "MatchLoop"_xs;
    m_rrTextFont = xCResourceRef("Gui"_xs, "Pristina30.fnt"_xs, nullptr);
    // The blend stays at 0 for the first half of the range and reaches 1 only at the end.
    m_rStickFrameBlendCurve.SetOrInsertAt(0.0f, 0.0f);
    m_rStickFrameBlendCurve.SetOrInsertAt(0.5f, 0.0f);
    m_rStickFrameBlendCurve.SetOrInsertAt(1.0f, 1.0f);
    // Binding the call does not start it: _GameUpdate runs only once GameStart has given the step
    // to the scheduler.
    m_oStep.SetCall(xCCallScheduleStep::xCCall(this, &xCKmHeroGo::_GameUpdate));
}

xCKmHeroGo::~xCKmHeroGo()
{
    // Does nothing if GameStop has already destroyed the character.
    _DestroyPhysicCharacter();
    _DestroyTapPlay();
    // The scheduler refers to a member of this object, so the step must be gone before the object
    // is.
    if (m_bStepAdded && m_oStep.GetScheduler())
        m_oStep.GetScheduler()->RemoveStep(m_oStep);
    // Null after OnGameUnregister, in which case the delete does nothing.
    delete m_pLightFxNode;
    // The spots' lights belong to their components: the node must not take them along.
    for (xCGoCptSpotLight* const pSpot : {&m_oSpotFront, &m_oSpotBack})
        if (xC3dLightBase* const pLight = pSpot->GetLight(); pLight && m_pGraphNode && pLight->GetParent() == m_pGraphNode)
            pLight->DetachFromParent();
    // This is the only place the node is deleted: OnGameUnregister just detaches it, so that a
    // later registration can use it again.
    delete m_pGraphNode;
}

bool xCKmHeroGo::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // Data that names the class xCKmHeroGO, with a capital O, loads as xCKmHeroGo. The base is
    // asked first, and if it returns true the name is not looked at.
    return xCPosRotGo::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCKmHeroGO"_xs, "xCKmHeroGo"_xs);
}

// He turns about the vertical axis only, which is why SetRot and SetInitialRot reduce a rotation
// to its yaw.
xCAxisFreedom xCKmHeroGo::GetRotFreedom() const { return xCAxisFreedom::Y; }

// Null without a scene and also in a scene of another class, so callers test the result.
xCKmGameScene* xCKmHeroGo::GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

xCKmGame* xCKmHeroGo::GetKmGame() const { return GetScene() ? dynamic_cast<xCKmGame*>(GetScene()->GetGame()) : nullptr; }

xIKmMatchesItem* xCKmHeroGo::GetMatchesItem() const
{
    // Null while the pointer is unresolved or when its target is no matches item.
    return dynamic_cast<xIKmMatchesItem*>(m_oMatchesItem.GetTarget());
}

void xCKmHeroGo::_ResolvePointers()
{
    // The same nine pointers as in _UnresolvePointers: one added to a single list would be
    // resolved and not released, or the reverse.
    for (xIGoPtr* const pPtr : std::initializer_list<xIGoPtr*>{&m_oDeathCinematic, &m_oMatchesItem, &m_oMatchFlameFx,
                                                               &m_oHandLightFx, &m_oMatchStrikeFx, &m_oDroppedLightFx,
                                                               &m_oFallingLightFx, &m_oShadowSpotLight, &m_oHeroMark})
        pPtr->_TryToResolve();
}

void xCKmHeroGo::_UnresolvePointers()
{
    for (xIGoPtr* const pPtr : std::initializer_list<xIGoPtr*>{&m_oDeathCinematic, &m_oMatchesItem, &m_oMatchFlameFx,
                                                               &m_oHandLightFx, &m_oMatchStrikeFx, &m_oDroppedLightFx,
                                                               &m_oFallingLightFx, &m_oShadowSpotLight, &m_oHeroMark})
        pPtr->Unresolve();
}

namespace
{
void _xReport(xCGameReport& report, xCKmHeroGo const& hero, xCTStr<char> const& text)
{
    report.AddEntry(xSGameReportLevel::EType(2), text, 0u, static_cast<xIGameAtom const*>(&hero));
}

int _xFindBone(xCGoCptGeometryAnim const& body, xCTString<char> const& name)
{
    xCAnimGraphic3dObject const* const pObject = body.GetAnim3dObject();
    // A body without an animated object gives -1, the same value the bone ids are reset to.
    return pObject ? pObject->FindPoseBoneId(name) : -1;
}
} // namespace

void xCKmHeroGo::OnGameRegister()
{
    // The flares get their layer before the base class registers. Without a game or a lens layer
    // they are left as they are.
    if (xCKmGame* const pGame = GetKmGame())
        if (xCLensRenderLayer* const pLayer = pGame->GetLensLayer())
        {
            m_oOldLensFlare.SetLayer(pLayer);
            m_oLensFlare.SetLensLayer(pLayer);
        }
    m_oRunWithMatchSentences.OnGameRegister();
    xCPosRotGo::OnGameRegister();
    // Configure must come before the scene learns of the hero: a change of hero can lead
    // probability objects to ask for his animation logic and attach their sets to it.
    if (GetScene() && GetLevel())
        m_oAnimLogic.Configure(*GetScene(), *GetLevel(), *this);
    if (xCKmGameScene* const pScene = GetKmScene())
        pScene->SetHero(this);
    if (!m_rrTextFont.IsEmpty())
        if (xCKmGame* const pGame = GetKmGame())
            pGame->SetTextFont(xCFont::Request(m_rrTextFont, xCRscRequest::Default));
    // Whatever state they came in with, these three lights end up hidden.
    for (xCGoCptLightBase* const pLight : std::initializer_list<xCGoCptLightBase*>{&m_oOmni, &m_oSpotBack, &m_oSpotFront})
    {
        pLight->SetVisible(true);
        pLight->SetVisible(false);
    }
    m_v3CurPos = GetInitialPos();
    // A node left over from an earlier registration is used again.
    if (!m_pGraphNode)
        m_pGraphNode = new xCBasic3dGraphNode();
    m_pGraphNode->SetTranslation(GetInitialPos());
    m_pGraphNode->SetRotation(GetInitialRot());
    if (GetScene())
        GetScene()->GrabSceneGraph().GrabRootNode().AttachChild(*m_pGraphNode);
    // The spots live in the hero's frame and follow his node.
    auto const attach = [this](xCGoCptSpotLight& spot, xCVec3 const& local) {
        // A node has one parent at a time, so the light leaves its present one before it joins the
        // hero's. Without a light only the component's translation is set.
        if (xC3dLightBase* const pLight = spot.GetLight())
        {
            pLight->DetachFromParent();
            m_pGraphNode->AttachChild(*pLight);
        }
        spot.SetTranslation(local);
    };
    attach(m_oSpotFront, m_v3SpotFrontPos);
    attach(m_oSpotBack, m_v3SpotBackPos);
    // The target is in the hero's frame, so this follows the attaching above. The call also places
    // the omni's shadow, which needs the node's pose.
    SetHandLightSpotsPosition(xCVec3(0.0f, 1.4f, 0.4f));
    // The animations must be loaded before the logic is started on the body.
    m_oAnimLogic.LoadAnimations();
    if (xCAnimGraphic3dObject* const pBody = m_oBody.GrabAnim3dObject())
        m_oAnimLogic.Start(*pBody);
    // GameStart relies on this: it makes the light effect's node only if the effect's pointer has
    // a target.
    _ResolvePointers();
    // Looked up once by name and kept as ids; a bone that isn't found leaves a negative id.
    m_iHandBoneId = _xFindBone(m_oBody, m_sHandBoneName);
    m_iLeftFootBoneId = _xFindBone(m_oBody, m_sLeftFootBoneName);
    m_iRightFootBoneId = _xFindBone(m_oBody, m_sRightFootBoneName);
    // Locks left from an earlier registration would keep his inputs or root motion blocked, so the
    // counters start from zero.
    m_uInputLockGeneric = m_uInputLockJournal = m_uInputLockTextPanel = m_uInputLockMash = 0;
    m_uInputLockDetailsCamera = m_uInputLockCall = m_uInputLockCine = 0;
    m_iRootMotionLockPanel = m_iRootMotionLockJournal = 0;
}

void xCKmHeroGo::GameStart()
{
    xCPosRotGo::GameStart();
    // The flag keeps the same step from being added twice; GameStop clears it.
    if (GetScene() && !m_bStepAdded)
    {
        m_oStep.SetPriority(c_iStepPriority);
        GetScene()->GrabScheduler().AddStep(m_oStep);
        m_bStepAdded = true;
    }
    m_uMatchesUsed = 0;
    m_uMatchContiguousFails = 0;
    // The node that carries the hand-light effect (the hand light attaches the effect to it).
    if (m_oHandLightFx.GetTarget() && !m_pLightFxNode && GetScene())
    {
        m_pLightFxNode = new xCBasic3dGraphNode();
        GetScene()->GrabSceneGraph().GrabRootNode().AttachChild(*m_pLightFxNode);
    }
    _CreateVirtualStick();
    if (xCAnimGraphic3dObject* const pBody = m_oBody.GrabAnim3dObject())
        m_oAnimLogic.Start(*pBody);
    // Whatever the count was, he begins with no matches and the item hidden.
    if (xIKmMatchesItem* const pItem = GetMatchesItem())
    {
        pItem->SetMaxCount(m_uMaxMatchesAllowed);
        pItem->SetCount(m_uMaxMatchesAllowed);
        pItem->SetCount(0);
        pItem->SetHidden(true);
    }
    m_v3CurPos = GetInitialPos();
    // The rotation is rebuilt from the yaw, so a tilt in the placed rotation is dropped and
    // m_fCurYaw and m_qCurRot agree.
    m_fCurYaw = xKmYawOf(GetInitialRot());
    m_qCurRot = xKmYawRotation(m_fCurYaw);
    // c_fNoYaw stands for having no heading to turn to.
    m_fTargetYaw = c_fNoYaw;
    m_fSmoothPosTimer = 0.0f;
    // Needs the pose set just above, since the character starts from m_v3CurPos with m_qCurRot.
    if (m_bUsePhysicCharacter)
        _StartDropCharacter();
    _InitStartOrLoad();
}

void xCKmHeroGo::_StartDropCharacter()
{
    // Without a world, or with a character already made, nothing happens. The pointer may stay
    // null, so code that uses it tests it.
    xIPhysicWorld* const pWorld = GetScene() ? GetScene()->GetPhysicWorld() : nullptr;
    if (!pWorld || m_pPhysicCharacter)
        return;
    // The way of control decides the character's shape and filter: touch gets 0.3 and the narrow
    // mask, the pad 0.4 and the wide one.
    bool const bTouch = xKmHeroMovesWithTouch(GetScene());
    xCPhysicFilter const oFilter(c_u16CharacterGroup, bTouch ? c_u16TouchMask : c_u16PadMask);
    m_pPhysicCharacter = pWorld->CreateCharacter(oFilter, bTouch ? 0.3f : 0.4f, 1.8f, 0.1f);
    if (!m_pPhysicCharacter)
    {
        // The hero goes on without a character; his position then stays where he was placed.
        xLog(xSLogLevel::Error, "xKmHero", "%s: the physics character could not be created", GetGoName().Sz());
        return;
    }
    m_pPhysicCharacter->SetFallSpeed(0.4f);
    m_pPhysicCharacter->SetGravity(1.0f);
    m_pPhysicCharacter->SetRotation(m_qCurRot);
    // The character falls at its fall speed at most: from 20 m it would hang
    // in the air for a minute. It starts on the ground found under the
    // placed position, or at the placed position without ground.
    xCVec3 v3Start = m_v3CurPos;
    xCVec3 v3Hit;
    // The new character is left out of the ray, which could otherwise hit it instead of the
    // ground.
    xIPhysicObject* const apIgnore[] = {m_pPhysicCharacter};
    xCPhysicFilter const oRay(0xFFFF, 0x2);
    // The ray starts 1 above the placed point, so ground slightly higher than it is found too.
    // Placed at height 3, it runs from 4 down to -17.
    if (pWorld->RayCast(oRay, m_v3CurPos + xCVec3(0.0f, 1.0f, 0.0f), m_v3CurPos - xCVec3(0.0f, c_fDropHeight, 0.0f),
                        xIPhysicWorld::xTIgnoreList(apIgnore, 1u), &v3Hit, nullptr, nullptr))
        v3Start = v3Hit;
    m_pPhysicCharacter->SetPosition(v3Start);
    xSTime oStep;
    // At a fall speed of 0.4 this second lowers him by 0.4 at most, enough to settle from the
    // ray's hit. Update advances the whole physics world, so other bodies move on by the same
    // second.
    for (int i = 0; i < c_iDropSteps; ++i)
    {
        // A fixed delta makes the drop independent of the frame rate.
        oStep.m_fDelta = 1.0f / 60.0f;
        oStep.m_fTotal = 0.0f;
        pWorld->Update(oStep);
    }
    // The hero takes over the height at which the character ended, not the one he was placed at.
    m_v3CurPos = m_pPhysicCharacter->GetPosition();
}

void xCKmHeroGo::_DestroyPhysicCharacter()
{
    if (!m_pPhysicCharacter)
        return;
    // The world that made the character has to destroy it. The pointer is cleared even without a
    // world, so later calls return at once.
    if (xIPhysicWorld* const pWorld = GetScene() ? GetScene()->GetPhysicWorld() : nullptr)
        pWorld->DestroyCharacter(*m_pPhysicCharacter);
    m_pPhysicCharacter = nullptr;
}

void xCKmHeroGo::GameStop()
{
    // The step is taken out of the scheduler it is in, without going through the scene. Clearing
    // the flag lets the next GameStart add it again.
    if (m_bStepAdded && m_oStep.GetScheduler())
        m_oStep.GetScheduler()->RemoveStep(m_oStep);
    m_bStepAdded = false;
    m_bOverridePosRotSave = false;
    m_bBlewMatchThisFrame = false;
    // The jitter is added to the spots' positions when they are aimed, so a leftover would shift
    // them in the next game.
    for (xCVec3& rJitter : m_av3HandLightJitter)
        rJitter = xCVec3::Null;
    _DestroyPhysicCharacter();
    _DestroyVirtualStick();
    m_iHandBoneId = m_iLeftFootBoneId = m_iRightFootBoneId = -1;
    xCPosRotGo::GameStop();
}

void xCKmHeroGo::OnGameUnregister()
{
    // Another hero may have taken the place by now, and he must not be cleared. This comes before
    // the animations are unloaded, so listeners that drop their sets still find the groups.
    if (xCKmGameScene* const pScene = GetKmScene())
        if (pScene->GetHero() == this)
            pScene->SetHero(nullptr);
    if (m_pLightFxNode)
    {
        m_pLightFxNode->DetachFromParent();
        delete m_pLightFxNode;
        // Null again, so that the next GameStart makes a new node.
        m_pLightFxNode = nullptr;
    }
    _UnresolvePointers();
    m_iHandBoneId = m_iLeftFootBoneId = m_iRightFootBoneId = -1;
    // The lights belong to the spot components, so they leave the hero's node here, before it is
    // taken out of the scene.
    for (xCGoCptSpotLight* const pSpot : {&m_oSpotFront, &m_oSpotBack})
        if (xC3dLightBase* const pLight = pSpot->GetLight())
            pLight->DetachFromParent();
    // Detached but kept: the node is deleted with the hero.
    if (m_pGraphNode)
        m_pGraphNode->DetachFromParent();
    m_oAnimLogic.UnloadAnimations();
    // The font handed to the game goes with the hero that gave it.
    if (!m_rrTextFont.IsEmpty())
        if (xCKmGame* const pGame = GetKmGame())
            pGame->SetTextFont(xCTResourcePtr<xCFont>());
    m_oRunWithMatchSentences.OnGameUnregister();
    xCPosRotGo::OnGameUnregister();
}

void xCKmHeroGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCPosRotGo::GameCheck(kind, report);
    if (kind == xSGameCheck::EType(1))
    {
        if (!m_oBody.GetAnim3dObject())
            _xReport(report, *this, "No body graphic object found"_xs);
        else
        {
            // The bones are searched anew instead of reading the kept ids, which are -1 outside a
            // running game.
            auto const check = [&](int bone, char const* text, xCTString<char> const& name) {
                // 0 is a valid bone, so only negative ids are reported.
                if (bone >= 0)
                    return;
                xCTString<char> sText(text);
                sText.AddStr(name);
                _xReport(report, *this, sText);
            };
            check(_xFindBone(m_oBody, m_sHandBoneName), "Could not find hand bone named ", m_sHandBoneName);
            check(_xFindBone(m_oBody, m_sLeftFootBoneName), "Could not find left foot bone named ", m_sLeftFootBoneName);
            check(_xFindBone(m_oBody, m_sRightFootBoneName), "Could not find right foot bone named ",
                  m_sRightFootBoneName);
        }
    }
    else if (kind == xSGameCheck::EType(0) && !m_oBody.IsAnimated())
        _xReport(report, *this, "Body mesh must be animated"_xs);
}

void xCKmHeroGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // On a tablet nothing at all is drawn unless the hero is highlighted or selected. Elsewhere
    // the base class draws in either case, and the hero's own shapes wait for the selection.
    bool const bShapes = info.m_bHighlighted || info.m_bSelected;
    if (xKmSku::IsTablet() && !bShapes)
        return;
    xCPosRotGo::DebugDraw(renderer, info);
    if (!bShapes)
        return;
    xCImDrawOpt const oWhite(xColors::White), oYellow(xColors::Yellow), oCyan(xColors::Cyan), oRed(xColors::Red);
    // Lifts the flat shapes slightly off the ground so that they don't lie in its plane.
    xCVec3 const v3Up(0.0f, 0.05f, 0.0f);
    // Three circles show three copies of his place: white 0.3 for the node, cyan 0.25 for the
    // body, yellow 0.2 for the hero's own position. They are concentric while the three agree.
    if (m_pGraphNode)
        renderer.DrawCircleXZ(m_pGraphNode->GetTranslation() + v3Up, 0.3f, oWhite);
    if (xCAnimGraphic3dObject const* const pObject = m_oBody.GetAnim3dObject())
        if (xI3dGraphNode const* const pNode = pObject->GetNode())
            renderer.DrawCircleXZ(pNode->GetWorldMatrix().GetTranslation() + v3Up, 0.25f, oCyan);
    xCVec3 const v3Pos = GetPos() + v3Up;
    renderer.DrawCircleXZ(v3Pos, 0.2f, oYellow);
    renderer.DrawArrow(v3Pos, v3Pos + GetRot().ComputeAt() * m_fDebugDrawDistance, 0.2f, oYellow);
    // Red marks the pose that is to be saved in place of the current one, while such an override
    // is set.
    if (m_bOverridePosRotSave)
    {
        renderer.DrawCircleXZ(m_v3OverrideSavePos + v3Up, 0.2f, oRed);
        renderer.DrawArrow(m_v3OverrideSavePos + v3Up, m_v3OverrideSavePos + v3Up + m_qOverrideSaveRot.ComputeAt() * 0.5f,
                           0.2f, oRed);
    }
    // The light's shapes are drawn only while it gives light, and a spot's cone only if that spot
    // is visible.
    if (m_fHandLightCurIntensity > 0.0f)
    {
        xCMatrix4 mOmni;
        mOmni.SetTranslation(m_v3HandLightOmniPos);
        renderer.DrawSphere(mOmni, m_oOmni.GetRadius(), oYellow);
        renderer.DrawSphere(mOmni, m_oOmni.GetFalloff(), oWhite);
        for (xCGoCptSpotLight const* const pSpot : {&m_oSpotFront, &m_oSpotBack})
            if (xC3dLightBase const* const pLight = pSpot->GetLight(); pLight && pLight->IsVisible())
            {
                // The third row of the world matrix serves as the cone's axis.
                xCMatrix4 const& rWorld = pLight->GetWorldMatrix();
                renderer.DrawCone(xCCone(rWorld.GetTranslation(), rWorld.GetRow(2), pSpot->GetDistance(),
                                         pSpot->GetAngleMax()),
                                  oYellow);
            }
    }
    // An automatic move shows its target and final heading; the camera's direction and the stick's
    // frame are drawn only when there is no such move.
    if (m_bAutoMoving)
        renderer.DrawArrow(m_v3AutoMoveTargetPos + v3Up, m_v3AutoMoveTargetPos + v3Up + m_qTargetRot.ComputeAt() * 0.5f,
                           0.2f, oCyan);
    else if (m_bDebugDrawCameraDirection && GetScene() && GetScene()->GetGame())
    {
        xCCamera const& rCamera = GetScene()->GetGame()->GrabCamera();
        renderer.DrawArrow(v3Pos, v3Pos + rCamera.GetAtDirFlat() * m_fDebugDrawDistance, 0.2f, oCyan);
        if (m_aStickFrame.m_bSet)
        {
            renderer.DrawArrow(v3Pos, v3Pos + m_aStickFrame.m_v3At * m_fDebugDrawDistance, 0.2f, oWhite);
            renderer.DrawArrow(v3Pos, v3Pos + m_aStickFrame.m_v3Left * m_fDebugDrawDistance, 0.2f, oWhite);
        }
    }
    xCOBox3 oBox;
    GetWorldOBox(oBox);
    renderer.DrawOBox(oBox, oWhite);
    if (m_pTapPath && m_bPathfindingActive)
    {
        m_pTapPath->m_oPathfindingRequest.DebugDraw(renderer, info, true);
        renderer.DrawCircleXZ(m_v3PathfindingEndPos + v3Up, 0.25f, oCyan);
    }
    // Red circles mark the two ends of the match's fall, the yellow one where it is now.
    if (m_bLightDetached)
    {
        renderer.DrawCircleXZ(m_v3DropStart, 0.1f, oRed);
        renderer.DrawCircleXZ(m_v3DropEnd, 0.1f, oRed);
        renderer.DrawCircleXZ(m_v3DroppedLightPos, 0.15f, oYellow);
    }
}

void xCKmHeroGo::UiResetObjectToInitState()
{
    xCPosRotGo::UiResetObjectToInitState();
    m_oAnimLogic.UiResetObjectToInitState();
}

void xCKmHeroGo::SetPos(xCVec3 const& pos)
{
    // The stored position, the graph and the character are changed together: one left out would
    // keep him at the old place for whoever reads it.
    m_v3CurPos = pos;
    ApplyToGraph(pos, m_qCurRot);
    if (m_pPhysicCharacter)
        m_pPhysicCharacter->SetPosition(pos);
}

void xCKmHeroGo::SetInitialPos(xCVec3 const& pos)
{
    // Changing the initial position also moves the hero there at once.
    xCPosRotGo::SetInitialPos(pos);
    SetPos(pos);
}

void xCKmHeroGo::SetRot(xCQuaternion const& rot)
{
    // Any rotation is accepted, but only its yaw is kept, so node, body and character stay
    // upright.
    m_fCurYaw = xKmYawOf(rot);
    m_qCurRot = xKmYawRotation(m_fCurYaw);
    ApplyToGraph(m_v3CurPos, m_qCurRot);
    if (m_pPhysicCharacter)
        m_pPhysicCharacter->SetRotation(m_qCurRot);
}

void xCKmHeroGo::SetInitialRot(xCQuaternion const& rot)
{
    // The initial rotation follows the same rule as SetRot and is stored without tilt.
    xCPosRotGo::SetInitialRot(xKmYawRotation(xKmYawOf(rot)));
}

void xCKmHeroGo::ApplyToGraph(xCVec3 const& pos, xCQuaternion const& rot)
{
    // The node is written only if the pose differs, by exact comparison, and so are the lights
    // under it spared. The body has its own transform and gets the pose on every call.
    if (m_pGraphNode && (m_pGraphNode->GetTranslation() != pos || m_pGraphNode->GetRotation() != rot))
    {
        m_pGraphNode->SetTranslation(pos);
        m_pGraphNode->SetRotation(rot);
    }
    m_oBody.SetTranslation(pos);
    m_oBody.SetRotation(rot);
}

void xCKmHeroGo::GetWorldOBox(xCOBox3& box) const { m_oBody.GetWorldOBox(box); }

void xCKmHeroGo::SetVisible(bool visible)
{
    xCPosRotGo::SetVisible(visible);
    m_oBody.SetVisible(visible);
}

void xCKmHeroGo::SetHandLightSpotsPosition(xCVec3 const& target)
{
    struct xSAim
    {
        xCVec3 m_v3Pos;
        xCQuaternion m_qRot;
    };
    // Gives a spot's position with its jitter and a rotation that looks from there at the target.
    auto const aim = [&](xCVec3 const& serialised, xCQuaternion const& extra, xCVec3 const& jitter) {
        xCVec3 const v3Pos = serialised + jitter;
        xCVec3 d = target - v3Pos;
        float const fLen = d.GetNorm();
        // With the target exactly on the spot, d stays zero and the division is avoided.
        if (fLen > 0.0f)
            d = d * (1.0f / fLen);
        // This is the vertical axis with its part along d removed, so it stands at a right angle
        // to d. For d = (0.6, 0.8, 0) it gives (-0.48, 0.36, 0), which becomes (-0.8, 0.6, 0) once
        // normalised.
        xCVec3 v3Up(-d.m_fX * d.m_fY, d.m_fX * d.m_fX + d.m_fZ * d.m_fZ, -d.m_fZ * d.m_fY);
        // Looking almost straight up or down, or with d zero, that vector nearly vanishes and
        // could not be normalised, so a fixed one takes its place.
        if (v3Up.GetSquareNorm() <= 3e-6f)
            v3Up = xCVec3(1.0f, 1.0f, 1.0f);
        v3Up = v3Up * (1.0f / v3Up.GetNorm());
        return xSAim{v3Pos, xCQuaternion::FromAtAndUp(d, v3Up) * extra};
    };
    // Both aims are worked out even for a disabled spot, because the omni's shadow uses the front
    // one either way.
    xSAim const oFront = aim(m_v3SpotFrontPos, m_qSpotFrontRot, m_av3HandLightJitter[0]);
    xSAim const oBack = aim(m_v3SpotBackPos, m_qSpotBackRot, m_av3HandLightJitter[1]);
    _UpdateOmniShadowFromSpot(oFront.m_v3Pos, oFront.m_qRot);
    auto const write = [](xCGoCptSpotLight& spot, xSAim const& aim) {
        // A component is written only when its value changes.
        if (!(spot.GetTranslation() == aim.m_v3Pos))
            spot.SetTranslation(aim.m_v3Pos);
        if (!(spot.GetOrientation() == aim.m_qRot))
            spot.SetOrientation(aim.m_qRot);
    };
    // A disabled spot keeps its last placement.
    if (m_bSpotFrontEnabled)
        write(m_oSpotFront, oFront);
    if (m_bSpotBackEnabled)
        write(m_oSpotBack, oBack);
}

void xCKmHeroGo::_UpdateOmniShadowFromSpot(xCVec3 const& frontPos, xCQuaternion const& frontRot)
{
    // One entry of the hero's own, replaced every time.
    m_oOmni.ClearShadowOverride(this);
    // Tested after the clearing, so that turning the option off also removes the shadow set by an
    // earlier call.
    if (!m_bOmniShadowFromSpot)
        return;
    // Before the node exists the stored pose stands in for it.
    xCVec3 const v3NodePos = m_pGraphNode ? m_pGraphNode->GetTranslation() : m_v3CurPos;
    xCQuaternion const qNodeRot = m_pGraphNode ? m_pGraphNode->GetRotation() : m_qCurRot;
    xCVec3 const v3FrontWorld = v3NodePos + qNodeRot.TransformVector(frontPos);
    xC3dLightBaseShadow oShadow;
    // Resolved on the spot, because the first call comes from OnGameRegister before
    // _ResolvePointers has run.
    if (xCSpotLightGo* const pSpot = dynamic_cast<xCSpotLightGo*>(m_oShadowSpotLight._TryToResolve()))
    {
        float const h = v3FrontWorld.m_fY;
        pSpot->SetPos(m_v3SmoothPos + xCVec3(0.0f, h, 0.0f) + qNodeRot.TransformVector(xCVec3(-0.3f * h, 0.0f, 0.0f)));
        // If the placed spot has no shadow of its own to lend, the omni is left without the hero's
        // override.
        if (!pSpot->GetLightCpt().GetTopShadowOverride(oShadow))
            return;
        float const t = GetScene() ? GetScene()->GetGameTime().m_fTotal : 0.0f;
        // Makes the shadow waver. Less 0.5 and times 0.1, a noise value of 0.8 tilts an axis by
        // 0.03; the offsets 0, 2 and 5 keep the three axes from moving alike.
        oShadow.m_vDirection = oShadow.m_vDirection + xCVec3(xCPerlinNoise1d::NormalizedNoise(t) - 0.5f,
                                                             xCPerlinNoise1d::NormalizedNoise(t + 2.0f) - 0.5f,
                                                             xCPerlinNoise1d::NormalizedNoise(t + 5.0f) - 0.5f) *
                                                          0.1f;
    }
    else
    {
        // Without a placed spot the shadow comes from the front spot. Its rotation is in the
        // hero's frame, so the direction is turned by the node's rotation into the world.
        oShadow.m_vOrigin = v3FrontWorld;
        oShadow.m_vDirection = qNodeRot.TransformVector(frontRot.ComputeAt());
    }
    m_oOmni.SetShadowOverride(oShadow, this);
}

void xCKmHeroGo::ComputeHandLensFlareEmissionParam(xSLensFlareEmissionParam& param)
{
    // The flare faces the way the hero does, not the way the spots are aimed, and its intensity
    // falls with the hand light's.
    param.m_v3Position = m_v3HandLightPos;
    param.m_v3Direction = m_qCurRot.ComputeAt();
    param.m_fIntensity = m_fHandLightCurIntensity;
}
