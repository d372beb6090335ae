// The apparition: the class and its stored form, her life cycle in the
// scene, and the update (following the hero, the pose, her lights and mesh,
// her zone, her sounds and her life).
#include "Game/Apparition/xKmGirlGo.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmIcons.h"

#include <cmath>

// Drives an apparition placed in a scene. Registration resolves her references, applies the
// settings object's mesh, materials and particle effect, and loads her animations; GameStart then
// lends those animations to the player, links her light zone and joins the scene's scheduler. Each
// scheduled step goes through _InternalUpdate, which follows the hero if attached, computes the
// pose, moves the fades and lights, refreshes the zone, updates the sounds and drains her life.
// That order matters, because the lights, zone and particles read the pose just computed. Showing
// or hiding her sets a flag, and two fade values, one for the body and one for the lights, move
// towards it.
xREGISTER_CLASS(xCKmGirlGo);
xREGISTER_CLASS(xCKmGirlGoState);
xREGISTER_CLASS(xCTGoPtr<xCKmGirlGo>);

namespace
{
char const* const c_szTag = "xKmGirl";
constexpr float c_fLowestFloat = -3.4028235e38f;

using xTStep = xCTGameAtomArrayScheduleStep<xCKmGirlGo, &xCKmGirlGo::_GameUpdate, xCKmGirlGo::c_iStepPriority,
                                            xKmClassId("xCKmGirlGo"), false>;

// With a speed of 0 the start time picks a still moment, which is how UiSetCinematicAnimPose shows
// one pose.
xCAnimPlayParam _xLoop(xSRootMotion::EType rootMotion, float start, float speed)
{
    return xCAnimPlayParam(true, rootMotion, start, speed, c_fLowestFloat);
}

// Negating the vector part inverts a unit quaternion only; one of another length would also need
// dividing by its squared length.
xCQuaternion _xInverse(xCQuaternion const& q) { return xCQuaternion(-q.m_fX, -q.m_fY, -q.m_fZ, q.m_fW); }

// A yaw about +Y facing the direction's ground part; the identity when it has none.
xCQuaternion _xYawFacing(xCVec3 direction)
{
    direction.m_fY = 0.0f;
    float const fSquared = direction.m_fX * direction.m_fX + direction.m_fZ * direction.m_fZ;
    // The negated test also sends a NaN length to the identity. The limit is on the square, so it
    // stands for a length of about 0.000001.
    if (!(fSquared > 1e-12f))
        return xCQuaternion::Identity;
    // For example (3, 5, 4) loses its height, has a squared length of 25 and is scaled by 0.2 to
    // (0.6, 0, 0.8).
    return xCQuaternion::FromAtAndUp(direction * (1.0f / std::sqrt(fSquared)), xCVec3(0.0f, 1.0f, 0.0f));
}
} // namespace

char const* xSKmGirlState::GetLabel(unsigned value)
{
    switch (value)
    {
    case Idle:
        return "Idle";
    case Walk:
        return "Walk";
    default:
        return "None";
    }
}

void xCKmGirlGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version is the same constant that _SerializeFields takes when saving, so a new
    // stored field needs a higher value here and its own branch there.
    oClass.Label("KM Girl"_xs).Icon(xIcons::KmGirl).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 135159674, Sc_AttachToHero);
    xMETA_METHOD(oClass, 135159679, Sc_DetachFromHero);
    xMETA_METHOD(oClass, 135162290, Sc_AttachToLight);
    xMETA_METHOD(oClass, 135162292, Sc_DetachFromLight);
    xMETA_METHOD(oClass, 144858890, Sc_ShowGirl);
    xMETA_METHOD(oClass, 144858891, Sc_HideGirl);
    xMETA_METHOD(oClass, 145118666, Sc_ShowGirlImmediate);
    xMETA_METHOD(oClass, 145118668, Sc_HideGirlImmediate);
    xMETA_METHOD(oClass, 135174187, Sc_Heal);
}

xCKmGirlGo::xCKmGirlGo() : m_oLifeOverSignal(*this), m_sLightBone("HER:Spine2")
{
    m_pSettings._SetOwner(this);
    m_pHero._SetOwner(this);
    m_pSpotLight._SetOwner(this);
    m_pOmniLight._SetOwner(this);
    m_pLightObject._SetOwner(this);
    AddExistingComponent(m_oGeometry, "Geometry"_xs);
    // The zone stays off until _UpdateLightZone finds her visible.
    m_oZone.m_bEnabled = false;
}

xCKmGirlGo::~xCKmGirlGo()
{
    // The zone is a member handed to the scene by reference, so it must leave the scene before her
    // memory goes. GameStop normally does this; the test covers an object destroyed without it.
    if (m_bZoneLinked && m_pZoneScene)
        m_pZoneScene->UnregisterLightZone(m_oZone);
    // Still attached, its node belongs to a scene graph that may be gone.
    if (!m_pBodyEmitterNode)
        delete m_pBodyEmitter;
}

void xCKmGirlGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCDynPosRotGo::DebugDraw(renderer, info);
    if (!IsVisible())
        return;
    // The effects draw through the renderer's const drawing calls; their
    // signature only lacks the const, as for the effect component.
    if (m_pBodyEmitter)
        m_pBodyEmitter->GetEffect().DebugDraw(const_cast<xCImRenderer&>(renderer), info, m_pBodyEmitterNode);
    m_oZone.m_oExtent.m_oExtent.DebugDraw(renderer, m_oZone.m_oExtent.m_m4Transform, xCImDrawOpt(xColors::Yellow),
                                          true);
}

// Null both without a scene and in a scene of another type, so callers test the result.
xCKmGameScene* xCKmGirlGo::_GetKmScene() const { return dynamic_cast<xCKmGameScene*>(GetScene()); }

// Without a scene the delta is 0, so healing, life drain and fades stand still.
float xCKmGirlGo::_GetStepDelta() const { return GetScene() ? GetScene()->GetGameTime().m_fDelta : 0.0f; }

float xCKmGirlGo::_GetSceneTime() const { return GetScene() ? GetScene()->GetGameTime().m_fTotal : 0.0f; }

xSTime xCKmGirlGo::_GetStepTime() const { return GetScene() ? GetScene()->GetGameTime() : xSTime(); }

float xCKmGirlGo::GetRoamSpeed() const
{
    xCKmGirlSettingsGo const* const pSettings = GetSettings();
    return pSettings ? pSettings->GetRoamSpeed() : 0.0f;
}

// Gives 0 when the maximum is 0, negative or NaN, which avoids the division; otherwise a life of
// 25 out of 100 gives 0.25. The spot's flicker uses it to choose its angle.
float xCKmGirlGo::GetLifeRatio() const
{
    if (!(m_fMaxLife > 0.0f))
        return 0.0f;
    return m_fLife / m_fMaxLife;
}

void xCKmGirlGo::BuildShortName(xCTString<char>& name) const
{
    if (xCKmGirlSettingsGo const* const pSettings = GetSettings())
        pSettings->BuildShortName(name);
    else
        xCDynPosRotGo::BuildShortName(name);
}

void xCKmGirlGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCDynPosRotGo::GameCheck(kind, report);
    const_cast<xCGameCallSignal&>(m_oLifeOverSignal).GameCheck(kind, report, this);
}

void xCKmGirlGo::GetWorldOBox(xCOBox3& box) const { m_oGeometry.GetWorldOBox(box); }

// Position and rotation.

xCVec3 xCKmGirlGo::GetPos() const { return xCDynPosRotGo::GetPos(); }

xCQuaternion xCKmGirlGo::GetRot() const { return xCDynPosRotGo::GetRot(); }

// The object, the mesh component and the zone each hold their own transform, so a setter that left
// one out would let it lag behind. While she is visible, _UpdateLightZone also emits body
// particles, so moving her has that effect too.
void xCKmGirlGo::SetPos(xCVec3 const& pos)
{
    xCDynPosRotGo::SetPos(pos);
    m_oGeometry.SetTranslation(pos);
    _UpdateLightZone();
}

void xCKmGirlGo::SetRot(xCQuaternion const& rot)
{
    xCDynPosRotGo::SetRot(rot);
    m_oGeometry.SetRotation(rot);
    _UpdateLightZone();
}

// The initial placement is also what _RegisterSpotLightBaseOffset measures the spot against, so
// changing it before she attaches to the light changes the recorded offset.
void xCKmGirlGo::SetInitialPos(xCVec3 const& pos)
{
    xCDynPosRotGo::SetInitialPos(pos);
    m_oGeometry.SetTranslation(pos);
    _UpdateLightZone();
}

void xCKmGirlGo::SetInitialRot(xCQuaternion const& rot)
{
    xCDynPosRotGo::SetInitialRot(rot);
    m_oGeometry.SetRotation(rot);
    _UpdateLightZone();
}

xCVec3 xCKmGirlGo::_GetNodePos() const { return GetPos(); }

xCQuaternion xCKmGirlGo::_GetNodeRot() const { return GetRot(); }

// Turns the local +Z axis by the rotation and keeps only its heading, so she stays upright. A roll
// about Z leaves that axis where it was and therefore adds nothing.
xCQuaternion xCKmGirlGo::_ComputeTeleportRot(xCQuaternion const& rotation)
{
    return _xYawFacing(rotation.TransformVector(xCVec3(0.0f, 0.0f, 1.0f)));
}

void xCKmGirlGo::Teleport(xCVec3 const& position, xCQuaternion const& rotation)
{
    SetPos(position);
    SetRot(_ComputeTeleportRot(rotation));
}

// Unlike the overload taking a rotation, this one keeps the height part of the direction, so she
// can tilt. A direction of almost no length leaves her current rotation as it is.
void xCKmGirlGo::Teleport(xCVec3 const& position, xCVec3 const& direction)
{
    SetPos(position);
    float const fSquared =
        direction.m_fX * direction.m_fX + direction.m_fY * direction.m_fY + direction.m_fZ * direction.m_fZ;
    if (fSquared > 1e-12f)
        SetRot(xCQuaternion::FromAtAndUp(direction * (1.0f / std::sqrt(fSquared)), xCVec3(0.0f, 1.0f, 0.0f)));
}

// Visibility and the script methods.

void xCKmGirlGo::SetVisible(bool visible)
{
    xCDynPosRotGo::SetVisible(visible);
    // Showing her runs one update at once, so the lights, mesh and sounds react before the next
    // scheduled step. That update also advances the fades and her life by one step's delta. Hiding
    // does not, and leaves the fade-out to the scheduled steps.
    if (visible && GetScene() && GetScene()->IsStarted() && IsStarted())
        _InternalUpdate(_GetStepTime());
    _UpdateLightZone();
}

void xCKmGirlGo::Sc_ShowGirlImmediate()
{
    // The fades must be full before SetVisible runs its update: _UpdateSound then sees 1 before
    // and after, starts the presence sound and plays no fade-in sound.
    m_oBodyFade.m_fCurrent = 1.0f;
    m_oLightFade.m_fCurrent = 1.0f;
    SetVisible(true);
}

void xCKmGirlGo::Sc_HideGirlImmediate()
{
    m_oBodyFade.m_fCurrent = 0.0f;
    m_oLightFade.m_fCurrent = 0.0f;
    SetVisible(false);
    // SetVisible(false) runs no update of its own, so this one carries the zero fades to the
    // material, lights, mesh and presence sound.
    _InternalUpdate(_GetStepTime());
    if (m_pBodyEmitter)
        m_pBodyEmitter->ClearParticles();
}

// Adds only one step's share, so a script has to call it on each step it wants her healed. With a
// speed of 10 and a delta of 0.02 a call adds 0.2, and 99.9 out of 100 stops at 100. Healing from
// 0 makes her life positive again, so _InternalUpdate resumes its drain.
void xCKmGirlGo::Sc_Heal()
{
    float const fHealed = m_fLife + _GetStepDelta() * m_fHealSpeed;
    m_fLife = fHealed < m_fMaxLife ? fHealed : m_fMaxLife;
}

// The offset is recorded once per attachment. Without a resolvable spot the flag stays false, so a
// later call can try again.
void xCKmGirlGo::_AttachToLight()
{
    if (m_bAttachedToLight)
        return;
    _RegisterSpotLightBaseOffset();
    if (m_pSpotLight.Get())
        m_bAttachedToLight = true;
}

void xCKmGirlGo::_RegisterSpotLightBaseOffset()
{
    xCSpotLightGo* const pSpot = m_pSpotLight.Get();
    if (!pSpot)
        return;
    // The spot keeps, relative to her, the placement it has in the level.
    xCQuaternion const qInverse = _xInverse(GetInitialRot());
    // Stored in her own axes, so turning it by her current rotation makes the spot swing round
    // with her. If she starts unrotated at (2, 0, 0) and the spot at (2, 3, 1), the offset is (0,
    // 3, 1).
    m_v3SpotBaseOffset = qInverse.TransformVector(pSpot->GetInitialPos() - GetInitialPos());
    // Multiplying her rotation by this value restores the spot's level rotation whenever she has
    // her initial one.
    m_qSpotBaseRot = qInverse * pSpot->GetInitialRot();
}

// Cinematic control.

void xCKmGirlGo::_SetupCinematicContext()
{
    // Reached on registration and again for each group added, so the test keeps a context that is
    // already set.
    if (!m_oPlayer.GrabAnimaticSet().IsCinematicContextSet())
        m_oPlayer.SetCinematicContext(GetScene(), GetLevel());
}

xCAlternateAnimatic* xCKmGirlGo::PlayCinematicAnimatic(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params)
{
    return m_oPlayer.BlendExternalAnimaticGroup(group, params);
}

void xCKmGirlGo::StopCinematicAnim()
{
    // An id of -1 is treated here as a group the player does not hold, so there is nothing to
    // blend back to.
    if (m_aoAnims[xSKmGirlAnim::Idle].m_iId != -1)
        m_oPlayer.BlendExternalAnimaticGroup(m_aoAnims[xSKmGirlAnim::Idle], _xLoop(xSRootMotion::EType(0), 0.0f, 1.0f));
}

void xCKmGirlGo::PlayFacialAnim(xCTResourcePtr<xCAnimation> const& animation, float start, float speed)
{
    m_oFacialNode.BlendAnimation(xCAnimationPlay(animation, true, xSRootMotion::EType(0), start, speed, c_fLowestFloat), 0.0f);
    // At weight 0 _UpdateAndComputePose does not advance the facial node, so the animation would
    // stand still without this. Applying the mesh again sets the weight back to 0.
    m_fFacialWeight = 1.0f;
}

void xCKmGirlGo::AddExternalAnimaticGroup(xCExternalAnimaticsGroup& group)
{
    // The context comes first, so the player already has its scene and level when the group
    // arrives.
    _SetupCinematicContext();
    m_oPlayer.AddExternalAnimaticGroup(group);
}

void xCKmGirlGo::RemoveExternalAnimaticGroup(xCExternalAnimaticsGroup& group) { m_oPlayer.RemoveExternalAnimaticGroup(group); }

// Settings, mesh and materials.

void xCKmGirlGo::_ApplyGeometryToComponent()
{
    xCKmGirlSettingsGo const* const pSettings = GetSettings();
    if (!pSettings)
        return;
    // The component is taken out of the game while its mesh and scale change and put back only if
    // it was in before, so the call also works ahead of registration.
    bool const bRegistered = m_oGeometry.IsRegistered();
    if (bRegistered)
        m_oGeometry.OnGameUnregister();
    m_oGeometry.SetGeometryRef(pSettings->m_rrGeometry);
    m_oGeometry.SetScale(xCVec3(pSettings->m_fMeshScale, pSettings->m_fMeshScale, pSettings->m_fMeshScale));
    if (bRegistered)
        m_oGeometry.OnGameRegister();
    // The animated object comes from the component's current mesh, so the pointer has to be
    // fetched again after a change.
    m_pAnimObject = m_oGeometry.GetAnimObject();
    m_fFacialWeight = 0.0f;
    if (!m_pAnimObject)
        return;
    xCTResourcePtr<xCSkeleton> const& pSkeleton = m_pAnimObject->GetSkeleton();
    m_oPlayer.GrabAnimBlendNode().SetSkeleton(pSkeleton);
    m_oFacialNode.SetSkeleton(pSkeleton);
    // The first input is the body animation and the second the facial one; a facial weight of 0
    // therefore leaves the body pose alone.
    m_oLerpNode.SetInputs(&m_oPlayer.GrabAnimBlendNode(), &m_oFacialNode);
    // The facial animation reaches only the bones below the head.
    int const iHead = pSkeleton.IsNull() ? -1 : pSkeleton->FindBoneId("HER:Head_GRP"_xs);
    xCTVector<float>& rWeights = m_oLerpNode.GrabBoneWeights();
    rWeights.Clear();
    // Without a skeleton or the head bone the list stays empty and per-bone weighting is turned
    // off.
    m_oLerpNode.SetPerBoneWeights(iHead >= 0);
    if (iHead >= 0)
    {
        xCBone const& rHead = pSkeleton->GetBone(unsigned(iHead));
        // One weight is added for each bone in skeleton order, so the list index is the bone
        // index: 1 for bones under the head, 0 for the rest.
        for (unsigned i = 0; i < pSkeleton->GetBoneCount(); ++i)
            rWeights.AddCopy(pSkeleton->GetBone(i).IsChildOf(rHead) ? 1.0f : 0.0f);
    }
}

void xCKmGirlGo::_ApplyOverrideToMaterial()
{
    xCKmGirlSettingsGo* const pSettings = m_pSettings.GetResolved();
    // Cleared before the early return, so the fade update does not write to slots flagged by
    // earlier materials.
    for (bool& rSlot : m_abPresenceSlots)
        rSlot = false;
    if (!pSettings || m_oGeometry.GetGeometry().IsNull())
        return;
    // The component has its own number of slots; those beyond the settings' count get an empty
    // reference, which also removes what an earlier call had put there.
    for (unsigned i = 0; i < xCGoCptGeometry::c_uSlots; ++i)
        m_arrMaterialSlots[i] =
            i < xCKmGirlSettingsGo::c_uSlotCount ? pSettings->m_arrMaterials[i] : xCTResourceRef<xCMaterial>();
    m_oGeometry.SetExternalMaterialOverrides(m_arrMaterialSlots, xCGoCptGeometry::c_uSlots);
    for (unsigned i = 0; i < xCKmGirlSettingsGo::c_uSlotCount; ++i)
        if (!pSettings->m_arrMaterials[i].IsEmpty())
        {
            // The parameter starts from the current fade rather than 1, so materials applied in
            // the middle of a fade do not jump.
            m_oGeometry.OverrideShaderParam(i, xCGfxId("u_presence"), m_oBodyFade.m_fCurrent);
            m_abPresenceSlots[i] = true;
        }
}

void xCKmGirlGo::_ApplySettings()
{
    if (!GetSettings())
        return;
    // The mesh goes first, because _ApplyOverrideToMaterial returns early when the component has
    // no geometry.
    _ApplyGeometryToComponent();
    _ApplyOverrideToMaterial();
    _AttachBodyEmitter();
    // Stays false when the settings were not available, which makes OnPostGameRegister try again.
    m_bSettingsApplied = true;
}

// Body particles.

xCRandom& xCKmGirlGo::GrabRandom()
{
    // One generator is shared by all apparitions and starts from a fixed seed, so the same order
    // of calls gives the same sequence in each run.
    static xCRandom s_oRandom(1);
    return s_oRandom;
}

void xCKmGirlGo::_CreateBodyEmitter()
{
    if (!m_pBodyEmitter)
        m_pBodyEmitter = new xCParticlesEmitter3dObject();
}

// Synchronised with the settings' effect, under the scene graph's root.
void xCKmGirlGo::_AttachBodyEmitter()
{
    // Can run again when settings are reapplied: the effect is synchronised each time, but the
    // emitter is attached only while it has no node.
    xCKmGirlSettingsGo const* const pSettings = GetSettings();
    xCGameScene* const pScene = GetScene();
    if (!m_pBodyEmitter || !pSettings || !pScene)
        return;
    pSettings->m_oParticles.SynchronizeRuntimePool(m_pBodyEmitter->GrabEffect());
    // _EmitBodyParticles places and triggers each emission itself, so the emitter must not add its
    // own.
    m_pBodyEmitter->SetAllowAutoEmit(false);
    m_pBodyEmitter->m_pScene = pScene;
    if (!m_pBodyEmitterNode)
    {
        m_pBodyEmitterNode = &pScene->GrabSceneGraph().GrabRootNode();
        m_pBodyEmitterNode->AttachObject(*m_pBodyEmitter);
    }
}

void xCKmGirlGo::_DestroyBodyEmitter()
{
    if (!m_pBodyEmitter)
        return;
    // The graph refers to the emitter, so it is detached before the delete. Clearing both pointers
    // afterwards lets the next registration create and attach a new one.
    if (m_pBodyEmitterNode)
        m_pBodyEmitterNode->DetachObject(*m_pBodyEmitter);
    m_pBodyEmitterNode = nullptr;
    delete m_pBodyEmitter;
    m_pBodyEmitter = nullptr;
}

// About ten particles an update, spread over her bones by their lengths.
void xCKmGirlGo::_EmitBodyParticles()
{
    // The pose is empty until _UpdateAndComputePose has completed once, so nothing is emitted
    // before that.
    if (!m_pBodyEmitter || !m_pAnimObject || m_oWorldPose.IsEmpty() || m_pAnimObject->GetSkeleton().IsNull())
        return;
    xCMatrix4 oObject;
    if (xI3dGraphNode const* const pNode = m_pAnimObject->GetNode())
        oObject = pNode->GetWorldMatrix();
    else
    {
        oObject.SetOrientation(GetInitialRot());
        oObject.SetTranslation(GetInitialPos());
    }
    xSTime const oTime = _GetStepTime();
    xKmPickBonesByLength(m_oWorldPose, *m_pAnimObject->GetSkeleton(), GrabRandom(), [&](unsigned bone) {
        xCMatrix4 oAt;
        // The bone's matrix is relative to the mesh; combining it with the object's matrix puts
        // the emission in the scene.
        oAt.Mul(m_oWorldPose.m_vm4Matrices[bone], oObject);
        // The whole effect is moved to the bone before each emission, so swapping these two calls
        // would emit at the previous bone.
        m_pBodyEmitter->GrabEffect().SetTransform(oAt);
        m_pBodyEmitter->ManualEmit(oTime);
    });
}

void xCKmGirlGo::_RegisterUpdate()
{
    xCGameScene* const pScene = GetScene();
    if (m_bUpdateRegistered || !pScene)
        return;
    // Keeps the result of joining, so a refused join is not later matched by a leave. The flag
    // also stops her from joining twice.
    m_bUpdateRegistered = xTStep::Join(pScene->GrabScheduler(), *this);
}

void xCKmGirlGo::_UnregisterUpdate()
{
    if (!m_bUpdateRegistered)
        return;
    if (xCGameScene* const pScene = GetScene())
        xTStep::Leave(pScene->GrabScheduler(), *this);
    // Cleared even when the scene is already gone, so that she can join again later.
    m_bUpdateRegistered = false;
}

// Life cycle.

void xCKmGirlGo::OnGameRegister()
{
    m_pSettings._TryToResolve();
    // The mesh is set before the component registers with the object.
    if (xCKmGirlSettingsGo const* const pSettings = GetSettings())
    {
        m_oGeometry.SetGeometryRef(pSettings->m_rrGeometry);
        m_oGeometry.SetScale(xCVec3(pSettings->m_fMeshScale, pSettings->m_fMeshScale, pSettings->m_fMeshScale));
    }
    xCDynPosRotGo::OnGameRegister();
    m_pHero._TryToResolve();
    m_pSpotLight._TryToResolve();
    m_pOmniLight._TryToResolve();
    m_pLightObject._TryToResolve();
    if (GetScene())
        m_oLifeOverSignal.OnGameRegister(*GetScene());
    // The emitter has to exist before the settings are applied, since _AttachBodyEmitter does
    // nothing without one.
    _CreateBodyEmitter();
    _ApplySettings();
    xCKmGameScene* const pScene = _GetKmScene();
    if (xCSpotLightGo* const pSpot = m_pSpotLight.GetResolved(); pSpot && pScene && m_bHideSpotOutline)
    {
        // An entry of zeros keeps her spot out of the light outlines.
        if (pScene->GrabOutlineBlit().HasRegisteredSettings(*pSpot))
            xLog(xSLogLevel::Info, c_szTag, "Spot %s has already a light options", pSpot->GetGoName().Sz());
        else
        {
            xCKmOutlineBlitSettings oZero;
            oZero.m_fSizeRatio = 0.0f;
            oZero.m_fRadius = 0.0f;
            oZero.m_bEnabled = false;
            pScene->GrabOutlineBlit().RegisterSettings(*pSpot, oZero);
            // Remembers that the entry is hers. An entry found already in place is left alone and
            // is not removed on unregistering.
            m_bOutlineEntryAdded = true;
        }
    }
    _SetupCinematicContext();
    for (xCExternalAnimaticsGroup& rGroup : m_aoAnims)
        rGroup.Load(xCRscRequest::Default);
    m_fLife = m_fMaxLife;
}

void xCKmGirlGo::OnPostGameRegister()
{
    xCDynPosRotGo::OnPostGameRegister();
    m_pSettings.SceneChanged();
    m_pHero.SceneChanged();
    m_pSpotLight.SceneChanged();
    m_pOmniLight.SceneChanged();
    m_pLightObject.SceneChanged();
    m_oLifeOverSignal.OnPostGameRegister();
    // Handles settings that could not be resolved during OnGameRegister; when they were applied
    // there, the mesh is not set up a second time.
    if (!m_bSettingsApplied && m_pSettings.Get())
        _ApplySettings();
}

void xCKmGirlGo::OnGameUnregister()
{
    // The outline entry is keyed by the spot, so it is removed while the reference is still
    // resolved.
    if (xCSpotLightGo* const pSpot = m_pSpotLight.GetResolved(); pSpot && m_bHideSpotOutline)
    {
        xCKmGameScene* const pScene = _GetKmScene();
        if (pScene && m_bOutlineEntryAdded && pScene->GrabOutlineBlit().HasRegisteredSettings(*pSpot))
            pScene->GrabOutlineBlit().UnRegisterSettings(*pSpot);
        else
            xLog(xSLogLevel::Info, c_szTag, "Spot %s has no more light options", pSpot->GetGoName().Sz());
        m_bOutlineEntryAdded = false;
    }
    m_pHero.Unresolve();
    m_pSpotLight.Unresolve();
    m_pOmniLight.Unresolve();
    m_pLightObject.Unresolve();
    m_oLifeOverSignal.OnGameUnregister();
    m_pSettings.Unresolve();
    m_pAnimObject = nullptr;
    m_bSettingsApplied = false;
    for (xCExternalAnimaticsGroup& rGroup : m_aoAnims)
        rGroup.Unload();
    // Done before the base class unregisters her, while the scene graph node holding the emitter
    // can still be used for the detach.
    _DestroyBodyEmitter();
    xCDynPosRotGo::OnGameUnregister();
}

void xCKmGirlGo::_CopyAnimsFromSettings()
{
    if (xCKmGirlSettingsGo const* const pSettings = GetSettings())
        for (unsigned i = 0; i < xSKmGirlAnim::Count; ++i)
            m_aoAnims[i].CopyAlternates(pSettings->m_aoAnims[i], xCRscRequest::Default);
}

void xCKmGirlGo::GameStart()
{
    if (m_bAttachToLightOnStart && !m_bAttachedToLight)
        _AttachToLight();
    xCDynPosRotGo::GameStart();
    m_fLife = m_fMaxLife;
    // A duration of 0 or less jumps to the target.
    m_oBodyFade.m_fSpeed = m_fFadeDuration > 0.0f ? 1.0f / m_fFadeDuration : 3.4028235e38f;
    m_oLightFade.m_fSpeed = m_fLightFadeDuration > 0.0f ? 1.0f / m_fLightFadeDuration : 3.4028235e38f;
    float const fStart = IsVisibleOnStart() ? 1.0f : 0.0f;
    // Current value and target start equal, so she begins fully shown or fully hidden, with no
    // fade and no fade sound.
    m_oBodyFade.m_fCurrent = m_oBodyFade.m_fTarget = fStart;
    m_oLightFade.m_fCurrent = m_oLightFade.m_fTarget = fStart;
    xCKmGirlSettingsGo* const pSettings = GetSettings();
    // GameStop clears this pointer, so a restart has to fetch it again.
    m_pAnimObject = m_oGeometry.GetAnimObject();
    // Without settings or a loaded mesh she does not join the scheduler and gets no regular
    // updates.
    if (pSettings && _IsMeshLoaded())
    {
        // The alternates are copied before the groups are lent, so the player receives groups that
        // are already filled.
        _CopyAnimsFromSettings();
        for (xCExternalAnimaticsGroup& rGroup : m_aoAnims)
            AddExternalAnimaticGroup(rGroup);
        m_bAnimsLent = true;
        _RegisterUpdate();
    }
    if (pSettings)
    {
        m_oZone.m_oExtent = pSettings->m_oLightZone.m_oExtent;
        m_oZone.m_fSanityFlow = pSettings->m_oLightZone.m_fSanityFlow;
        m_oZone.m_fLastMoveTime = pSettings->m_oLightZone.m_fLastMoveTime;
        // A zone still linked from before keeps no box of the old extent.
        if (m_pZoneScene)
            m_pZoneScene->InvalidateLightZoneBounds();
        // Placed and enabled or disabled before it is registered, so the scene does not receive a
        // zone still at its old transform.
        _UpdateLightZone();
        if (xCKmGameScene* const pScene = _GetKmScene(); pScene && !m_bZoneLinked)
        {
            pScene->RegisterLightZone(m_oZone);
            m_pZoneScene = pScene;
            m_bZoneLinked = true;
        }
        // Applied again because the fade has just been set, which gives the material the starting
        // presence.
        _ApplyOverrideToMaterial();
        if (IsVisibleOnStart())
            pSettings->m_oPresenceSound.TryStart3dInstance(m_aoSounds[eSoundPresence], GetInitialPos());
    }
    // Her zone lights and kills but never pushes ghosts away.
    m_oZone.m_eRepelMode = xCKmLightZone::eRepelNever;
}

void xCKmGirlGo::GameStop()
{
    if (m_bAnimsLent)
    {
        // Each group leaves the player before its alternates are cleared, otherwise the player
        // would still hold a group that has been emptied.
        for (xCExternalAnimaticsGroup& rGroup : m_aoAnims)
        {
            if (rGroup.m_iId != -1)
                RemoveExternalAnimaticGroup(rGroup);
            rGroup._ClearAlternates();
        }
        m_bAnimsLent = false;
    }
    _UnregisterUpdate();
    // Uses the scene remembered at linking, not the current one, so the zone leaves the scene it
    // actually joined.
    if (m_bZoneLinked && m_pZoneScene)
        m_pZoneScene->UnregisterLightZone(m_oZone);
    m_bZoneLinked = false;
    m_pZoneScene = nullptr;
    m_bAttachedToLight = false;
    m_pAnimObject = nullptr;
    // _FollowHero blends to an animation only when the state changes, so a state kept from the
    // last run would stop the next one from starting its idle.
    m_eState = xSKmGirlState::None;
    for (xCFModEvent3dInstance& rSound : m_aoSounds)
        rSound.TryStop(true);
    xCDynPosRotGo::GameStop();
}

void xCKmGirlGo::UiResetObjectToInitState()
{
    xCDynPosRotGo::UiResetObjectToInitState();
    m_oPlayer.ClearCurrentAnimaticsGroup();
    m_oPlayer.Update(xSTime());
}

void xCKmGirlGo::UiSetCinematicAnimPose(xCMatrix4 const& transform, xCTResourcePtr<xCAnimation> const& animation,
                                        bool unused, float time)
{
    // Row 2 of the matrix gives the facing direction. She is moved first, because the pose update
    // passes her position to the cinematic context.
    Teleport(transform.GetTranslation(), transform.GetRow(2));
    UiSetCinematicAnimPose(animation, unused, time);
}

void xCKmGirlGo::UiSetCinematicAnimPose(xCTResourcePtr<xCAnimation> const& animation, bool, float time)
{
    // A null animation, or one the player does not know, leaves the current pose selected; the
    // pose is still computed below.
    if (!animation.IsNull())
        if (xCAlternateAnimatic* const pAlternate = m_oPlayer.GetAnimaticSet().FindAnimatic(*animation))
            m_oPlayer.SetAnimaticPose(*pAlternate, _xLoop(xSRootMotion::EType(0), time, 0.0f));
    // A null time computes the pose without letting the animations advance.
    _UpdateAndComputePose(xSTime::Null);
    _UpdateSpotLightAndMeshVisibility();
}

// A null animation turns the facial layer off. Otherwise the given moment is held at speed 0 and
// mixed in at full weight.
void xCKmGirlGo::UiSetCinematicFacial(xCTResourcePtr<xCAnimation> const& animation, float time)
{
    if (!animation.IsNull())
    {
        m_oFacialNode.BlendAnimation(
            xCAnimationPlay(animation, true, xSRootMotion::EType(0), time, 0.0f, c_fLowestFloat), 0.0f);
        m_oFacialNode.Update(xSTime::Null);
        m_fFacialWeight = 1.0f;
    }
    else
        m_fFacialWeight = 0.0f;
    _UpdateAndComputePose(xSTime::Null);
}

// Update.

void xCKmGirlGo::_GameUpdate(xSTime const& time) { _InternalUpdate(time); }

void xCKmGirlGo::_InternalUpdate(xSTime const& time)
{
    // Taken before the fade moves, because _UpdateSound decides by comparing the value before and
    // after this update.
    float const fOld = m_oBodyFade.m_fCurrent;
    // Get has to succeed here, since _FollowHero uses the resolved hero without testing it.
    if (m_bAttachedToHero && m_pHero.Get())
        _FollowHero();
    _UpdateAndComputePose(time);
    _UpdateSpotLightAndMeshVisibility();
    // Comes after the pose, so the zone uses the root bone of this step.
    _UpdateLightZone();
    _UpdateSound(fOld, m_oBodyFade.m_fCurrent);
    if (m_fLife > 0.0f)
    {
        // A negative speed drains her. With a life of 0.1, a speed of -10 and a delta of 0.02 she
        // falls to -0.1, is set to 0 and the signal is called; the outer test then keeps the next
        // step from calling it again.
        m_fLife += m_fLifeSpeed * _GetStepDelta();
        if (m_fLife < 0.0f)
        {
            m_fLife = 0.0f;
            m_oLifeOverSignal.Call(*this, GetPos());
        }
    }
}

void xCKmGirlGo::_FollowHero()
{
    xCKmHeroGo* const pHero = m_pHero.GetResolved();
    xCMatrix4 oRoot;
    // If the hero has no root bone transform to give, only the hero's position is used.
    if (!pHero->GetCurrentRootBoneTransform(oRoot))
        oRoot.SetTranslation(pHero->GetPos());
    xCQuaternion qRoot;
    qRoot.SetFromMatrix(oRoot);
    // The offset is in the axes of the hero's root, so she keeps to the same side when the hero
    // turns.
    SetPos(oRoot.GetTranslation() + qRoot.TransformVector(m_v3HeroOffsetPos));
    SetRot(qRoot * m_qHeroOffsetRot);
    xCKmHeroAnimLogic* const pLogic = pHero->GrabHeroAnimLogic();
    if (pLogic && pLogic->GetIsPlayingWalkAnim())
    {
        // Starting at the hero's animation time keeps her walk in phase with the hero's.
        xCAnimPlayParam const oParams = _xLoop(xSRootMotion::EType(1), pLogic->GetCurrentAnimationTime(), 1.0f);
        xCExternalAnimaticsGroup& rWalk = m_aoAnims[xSKmGirlAnim::Walk];
        if (m_eState == xSKmGirlState::Walk)
        {
            // Once walking, the pose is set to the hero's time on each update instead of blended,
            // so the two cannot drift apart.
            if (rWalk.GetAlternateCount() > 0)
                m_oPlayer.SetAnimaticPose(*rWalk.GetAlternate(0), oParams);
        }
        else
        {
            m_eState = xSKmGirlState::Walk;
            if (rWalk.m_iId != -1)
                m_oPlayer.BlendExternalAnimaticGroup(rWalk, oParams);
        }
    }
    else if (m_eState != xSKmGirlState::Idle)
    {
        // The state changes even when there is no idle group, so the blend is requested once and
        // not on each step.
        m_eState = xSKmGirlState::Idle;
        if (m_aoAnims[xSKmGirlAnim::Idle].m_iId != -1)
            m_oPlayer.BlendExternalAnimaticGroup(m_aoAnims[xSKmGirlAnim::Idle], _xLoop(xSRootMotion::EType(1), 0.0f, 1.0f));
    }
}

void xCKmGirlGo::_UpdateAndComputePose(xSTime const& time)
{
    xCMatrix4 oContext;
    oContext.SetTranslation(GetPos());
    // The context gets her position without her rotation, and gets it before the player updates,
    // so the animations do not work from the last step's place.
    m_oPlayer.UpdateCinematicContext(oContext);
    m_oPlayer.Update(time);
    // These early returns keep the last world pose, which the zone and the particles then go on
    // using.
    if (!m_pAnimObject || m_oPlayer.GetBlendNode().m_oNode.GetSkeleton().IsNull())
        return;
    if (m_oPlayer.GetBlendNode().m_oNode.GetOutputPose().IsEmpty())
        return;
    if (m_fFacialWeight > 0.0f)
        m_oFacialNode.Update(time);
    m_oLerpNode.SetWeight(m_fFacialWeight);
    m_oLerpNode.Compute(m_oLocalPose);
    // This world pose is still relative to the mesh, which is why _EmitBodyParticles combines it
    // with the object's matrix.
    m_oLocalPose.ComputeWorldPose(m_oWorldPose, m_pAnimObject->GetSkeleton());
    m_pAnimObject->UpdateManualWorldPose(m_oWorldPose);
}

// Gives the bone's position relative to her, not in the scene, so the caller turns it by her
// rotation and adds her position. Without a mesh or the bone it is zero and the lights keep just
// their own offsets.
xCVec3 xCKmGirlGo::_GetLightBoneOffset() const
{
    if (!m_pAnimObject)
        return xCVec3(0.0f, 0.0f, 0.0f);
    int const iBone = m_pAnimObject->FindPoseBoneId(m_sLightBone);
    xCMatrix4 oBone;
    if (iBone < 0 || !m_pAnimObject->GetPoseBoneMatrix(iBone, oBone))
        return xCVec3(0.0f, 0.0f, 0.0f);
    return oBone.GetTranslation();
}

void xCKmGirlGo::_UpdateSpotLightAndMeshVisibility()
{
    xCGameScene* const pScene = GetScene();
    // Before the scene starts there is no fading: the mesh follows the visible flag directly and
    // the lights are left alone.
    if (!pScene || !pScene->IsStarted())
    {
        m_oGeometry.SetVisible(IsVisible());
        return;
    }
    float const fTarget = IsVisible() ? 1.0f : 0.0f;
    m_oBodyFade.m_fTarget = fTarget;
    m_oLightFade.m_fTarget = fTarget;
    float const fDelta = _GetStepDelta();
    // With a delta of 0 the fades hold, but the values below are still written, which is what
    // makes an immediate show or hide take effect.
    if (fDelta > 0.0f)
    {
        m_oBodyFade.UpdateCurrentValue(fDelta);
        m_oLightFade.UpdateCurrentValue(fDelta);
    }
    for (unsigned i = 0; i < xCKmGirlSettingsGo::c_uSlotCount; ++i)
        if (m_abPresenceSlots[i])
            m_oGeometry.OverrideShaderParam(i, xCGfxId("u_presence"), m_oBodyFade.m_fCurrent);

    xCSpotLightGo* const pSpot = m_pSpotLight.GetResolved();
    xCOmniLightGo* const pOmni = m_pOmniLight.GetResolved();
    xCGameObject* const pObject = m_pLightObject.GetResolved();
    if (pSpot || pOmni || pObject)
    {
        xCVec3 const P = GetPos();
        xCQuaternion const Q = GetRot();
        float const f = m_oLightFade.m_fCurrent;
        float const s = _GetSceneTime();
        xCVec3 const b = _GetLightBoneOffset();
        if (pOmni)
        {
            // The light's offset and the bone's are added in her own axes and turned together, so
            // the light stays with the bone as she turns.
            pOmni->SetPos(P + Q.TransformVector(m_v3OmniOffset + b));
            float const n = xCPerlinNoise1d::NormalizedNoise(s * m_fOmniNoiseFrequency);
            // Noise of 0.5 leaves the intensity unchanged. With a fade of 1, an intensity of 2 and
            // an amplitude of 0.4, noise of 0.75 gives 2 * (1 - 0.4 * 0.25) = 1.8, and 0.25 gives
            // 2.2.
            pOmni->GrabLight().SetDiffuseIntensity(f * m_fOmniIntensity * (1.0f - m_fOmniNoiseAmplitude * (n - 0.5f)));
            pOmni->SetVisible(f > 0.0f);
            pOmni->GrabLight().SetRadius(m_fOmniRadius);
            // The flare sits on the bone itself, without the light's own offset.
            pOmni->ForceLensFlareWorldPosition(P + Q.TransformVector(b));
        }
        if (pObject)
        {
            pObject->SetPos(P + Q.TransformVector(m_v3LightObjectOffset + b));
            pObject->SetVisible(f > 0.0f);
        }
        if (pSpot)
        {
            pSpot->ForceLensFlareWorldPosition(P + Q.TransformVector(b));
            pSpot->SetPos(P + Q.TransformVector(m_v3SpotBaseOffset + b));
            pSpot->SetRot(Q * m_qSpotBaseRot);
            if (m_bSpotFlicker)
            {
                float const r = GetLifeRatio();
                float const n = xCPerlinNoise1d::NormalizedNoise(s * m_fSpotNoiseFrequency);
                // The life ratio blends between the two factors. With a full fade, an angle of 60,
                // factors 0.4 and 1, a ratio of 0.5 and noise of 0.5, the result is 60 * 0.7 = 42.
                pSpot->SetAngleMax(f * m_fSpotAngle *
                                   ((1.0f - r) * m_oSpotLifeFactor.m_tMin + r * m_oSpotLifeFactor.m_tMax) *
                                   (1.0f - m_fSpotNoiseAmplitude * (n - 0.5f)));
                pSpot->SetVisible(f > 0.0f);
            }
            else
                pSpot->SetVisible(IsVisible());
        }
    }
    // Follows the fade and not the visible flag, so the mesh stays drawn until a fade-out has
    // ended.
    m_oGeometry.SetVisible(m_oBodyFade.m_fCurrent > 0.0f);
}

void xCKmGirlGo::_UpdateLightZone()
{
    xCVec3 vRootOffset(0.0f, 0.0f, 0.0f);
    if (m_pAnimObject && !m_oWorldPose.IsEmpty())
    {
        // An animation can carry the root bone away from her position, so the zone follows it over
        // the ground. The height is dropped to keep the zone level with her.
        vRootOffset = m_pAnimObject->GetFirstRootBoneMatrix().GetTranslation();
        vRootOffset.m_fY = 0.0f;
    }
    xCQuaternion const R = _GetNodeRot();
    xCVec3 const P = _GetNodePos();
    // A hidden apparition turns her zone off and stops here, so the zone keeps its last transform
    // and no particles are emitted.
    m_oZone.m_bEnabled = IsVisible();
    if (!IsVisible())
        return;
    xCMatrix4& rTransform = m_oZone.m_oExtent.m_m4Transform;
    rTransform.SetOrientation(R);
    rTransform.SetTranslation(P + R.TransformVector(vRootOffset));
    // Brings each axis back to length 1, so the transform does not scale the extent: (0, 2, 0)
    // becomes (0, 1, 0). An axis of almost no length is replaced by the identity's.
    for (xUInt uRow = 0; uRow < 3; ++uRow)
    {
        xCVec3 const vRow = rTransform.GetRow(uRow);
        float const fSquared = vRow.m_fX * vRow.m_fX + vRow.m_fY * vRow.m_fY + vRow.m_fZ * vRow.m_fZ;
        rTransform.SetRow(uRow, fSquared > 1e-12f ? vRow * (1.0f / std::sqrt(fSquared)) : xCMatrix4::Identity.GetRow(uRow));
    }
    // The scene's light zone bounds depend on this transform, so they are invalidated after it has
    // changed.
    if (m_pZoneScene)
        m_pZoneScene->InvalidateLightZoneBounds();
    _EmitBodyParticles();
}

void xCKmGirlGo::_UpdateSound(float oldFade, float newFade)
{
    xCFModEvent3dInstance& rPresence = m_aoSounds[eSoundPresence];
    // A rising or full fade keeps the presence sound going, and a falling or zero fade stops it. A
    // fade held part-way, as with a delta of 0, meets neither test and leaves the sound as it is.
    if (newFade == 1.0f || newFade > oldFade)
    {
        if (!rPresence.HasEvent())
            if (xCKmGirlSettingsGo const* const pSettings = GetSettings())
                pSettings->m_oPresenceSound.TryStart3dInstance(rPresence, _GetNodePos());
    }
    else if (newFade == 0.0f || newFade < oldFade)
        rPresence.TryStop(false);
    xCKmGirlSettingsGo const* const pSettings = GetSettings();
    // Plays only on the step that leaves 0: going from 0 to 0.02 starts it and 0.02 to 0.04 does
    // not. A jump straight from 0 to 1 plays nothing.
    if (pSettings && oldFade == 0.0f && newFade > 0.0f && newFade < 1.0f)
        pSettings->m_oFadeInSound.TryStart3dInstance(m_aoSounds[eSoundAppear], _GetNodePos());
    // The mirror case, on the step that leaves 1 without reaching 0.
    if (pSettings && oldFade == 1.0f && newFade > 0.0f && newFade < 1.0f)
        pSettings->m_oFadeOutSound.TryStart3dInstance(m_aoSounds[eSoundDisappear], _GetNodePos());
    // The instances do not follow her by themselves, so each update gives them her position.
    for (xCFModEvent3dInstance& rSound : m_aoSounds)
        rSound.TryUpdate3d(_GetNodePos());
}

// Saved state.

xIMetaType const* xCKmGirlGo::GetGoStateType() const { return xCTRegisterClass<xCKmGirlGoState>::MetaClass(); }

void xCKmGirlGo::SaveGoState(xIGoState& state) const
{
    if (auto* const pState = dynamic_cast<xCKmGirlGoState*>(&state))
        pState->m_bVisible = IsVisible();
}

void xCKmGirlGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCKmGirlGoState const*>(&state);
    if (!pState)
        return;
    // Calls the base version on purpose, since her own SetVisible would run an update before the
    // fades below are set.
    xCDynPosRotGo::SetVisible(pState->m_bVisible);
    float const fFade = pState->m_bVisible ? 1.0f : 0.0f;
    // The fades go straight to their end value, so a loaded state shows or hides her without a
    // fade or a fade sound.
    m_oBodyFade.m_fCurrent = m_oLightFade.m_fCurrent = fFade;
    if (m_pBodyEmitter)
        m_pBodyEmitter->ClearParticles();
    _InternalUpdate(_GetStepTime());
}

void xCKmGirlGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Girl state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 127680818, m_bVisible);
}

bool xCKmGirlGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bVisible, "");
}

// Stored form.

bool xCKmGirlGo::Serialize(xISerializer& serializer)
{
    if (_SerializeFields(serializer))
        return true;
    xLog(xSLogLevel::Error, c_szTag, "girl %s: a field could not be %s", GetGoName().Sz(),
         serializer.IsSaving() ? "written" : "read");
    return false;
}

bool xCKmGirlGo::_SerializeFields(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving uses the current minor version, while loading uses the one stored with the data, so
    // the branches below match what was written.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCPosRotGo::Serialize(serializer) || !m_pSettings.Serialize(serializer, "") ||
        !serializer.Serialize(m_eState, ""))
        return false;
    // Works because None is the largest state value; a higher number read from the data becomes
    // None.
    if (!bSaving && m_eState > xSKmGirlState::None)
    {
        xLog(xSLogLevel::Warn, c_szTag, "girl %s: state %u is not known, none is kept", GetGoName().Sz(), m_eState);
        m_eState = xSKmGirlState::None;
    }
    if (uMinor == 0)
    {
        // Minor version 0 stored one more flag here. It is read and thrown away so that the
        // reading position stays right.
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, ""))
            return false;
    }
    if (uMinor >= 1)
    {
        if (!m_pHero.Serialize(serializer, "") || !m_pSpotLight.Serialize(serializer, "") ||
            !m_v3HeroOffsetPos.Serialize(serializer, "") || !m_qHeroOffsetRot.Serialize(serializer, "") ||
            !serializer.Serialize(m_fMaxLife, "") || !serializer.Serialize(m_fLifeSpeed, "") ||
            !serializer.Serialize(m_fHealSpeed, "") || !m_oLifeOverSignal.Serialize(serializer, "") ||
            !serializer.Serialize(m_bSpotFlicker, "") || !serializer.Serialize(m_fSpotAngle, "") ||
            !serializer.Serialize(m_fSpotNoiseAmplitude, "") || !serializer.Serialize(m_fSpotNoiseFrequency, "") ||
            !m_oSpotLifeFactor.Serialize(serializer, ""))
            return false;
    }
    // The order of the fields is the stored format, so new ones belong at the end under a higher
    // minor version. Data of minor version 3 is read up to the fade durations, and later fields
    // keep the values they had.
    if (uMinor >= 2 && !serializer.Serialize(m_bAttachToLightOnStart, ""))
        return false;
    if (uMinor >= 3 && (!serializer.Serialize(m_fFadeDuration, "") || !serializer.Serialize(m_fLightFadeDuration, "")))
        return false;
    if (uMinor >= 4 && (!m_pOmniLight.Serialize(serializer, "") || !m_v3OmniOffset.Serialize(serializer, "") ||
                        !serializer.Serialize(m_fOmniRadius, "")))
        return false;
    if (uMinor >= 5 && (!serializer.Serialize(m_fOmniNoiseAmplitude, "") ||
                        !serializer.Serialize(m_fOmniNoiseFrequency, "") || !m_pLightObject.Serialize(serializer, "") ||
                        !m_v3LightObjectOffset.Serialize(serializer, "")))
        return false;
    if (uMinor >= 6 && !serializer.Serialize(m_bHideSpotOutline, ""))
        return false;
    if (uMinor >= 7 && (!serializer.Serialize(m_fOmniIntensity, "") || !serializer.Serialize(m_sLightBone, "")))
        return false;
    return true;
}
