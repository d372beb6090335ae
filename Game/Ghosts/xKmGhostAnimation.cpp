// The ghost's faces to the engine: its mesh placed and shown with the
// settings' materials carrying the presence, its nine animatics groups on
// the player with the end of an animatic handled, its sounds as 3-D
// instances and its signals fired with the ghost as sender.
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Ghosts/xKmGhostGo.h"

// Links the ghost's logic to what the player sees and hears. _ApplyGeometryToComponent has to run
// before _AddAnimGroups, which takes the skeleton and the effect bones from the mesh it set up.
// _PlayAnim then blends to a group, and _UpdateMeshAnimation carries the pose from the player to
// the mesh. When an animation ends, the player calls back and the logic is told the index of its
// group. Effects read the bones of that same mesh, so they follow the animation. While
// m_bGroupsAdded is false the player is not asked, and playback falls back on plain fields.
void xCKmGhostGo::SetInitialPos(xCVec3 const& pos)
{
    xCDynPosRotGo::SetInitialPos(pos);
    _PlaceMesh();
}

void xCKmGhostGo::SetInitialRot(xCQuaternion const& rot)
{
    xCDynPosRotGo::SetInitialRot(rot);
    // Reads the rotation back from the object instead of using rot, so the mesh shows what the
    // base class really stored.
    m_oGeometry.SetRotation(GetRot());
}

void xCKmGhostGo::SetVisible(bool visible)
{
    xCDynPosRotGo::SetVisible(visible);
    m_oGeometry.SetVisible(visible);
}

void xCKmGhostGo::_ApplyGeometryToComponent()
{
    // A registered component loads its geometry again.
    bool const bRegistered = m_oGeometry.IsRegistered();
    if (bRegistered)
        m_oGeometry.OnGameUnregister();
    m_oGeometry.SetGeometryRef(GetGeometry());
    if (bRegistered)
        m_oGeometry.OnGameRegister();
    // The overrides made below start at presence 1.0, so the value applied to the former materials
    // no longer counts.
    m_fAppliedPresence = -1.0f;
    xCKmGhostSettingsGo* const pSettings = GetSettings();
    for (unsigned i = 0; i < xCKmGhostSettingsGo::c_uMaterialCount; ++i)
    {
        // A slot is marked only once its material accepted the parameter; _ApplyPresence skips the
        // others, among them all slots of a ghost without settings.
        m_abPresenceSlots[i] = false;
        if (!pSettings || pSettings->LoadAndGetMaterial(i).IsNull())
            continue;
        // The settings' material replaces the slot and carries the presence.
        m_oGeometry.GrabMatOverride(i) = pSettings->m_aMaterials[i];
        m_abPresenceSlots[i] = m_oGeometry.OverrideShaderParam(i, g_idKmGhostPresence, 1.0f);
    }
    m_oGeometry.ApplyOverrideToMaterial();
    _PlaceMesh();
}

void xCKmGhostGo::_ApplyPresence(float presence)
{
    for (unsigned i = 0; i < xCKmGhostSettingsGo::c_uMaterialCount; ++i)
        if (m_abPresenceSlots[i])
            m_oGeometry.OverrideShaderParam(i, g_idKmGhostPresence, presence);
}

bool xCKmGhostGo::_HasAnimatedMesh() const { return m_oGeometry.GetAnimObject() != nullptr; }

void xCKmGhostGo::_AddAnimGroups()
{
    xCKmGhostSettingsGo* const pSettings = GetSettings();
    // Set before the early return, so the mesh can be known while no group was added.
    // _RemoveAnimGroups therefore clears it outside its own test.
    m_pMesh = m_oGeometry.GetAnimObject();
    if (!pSettings || !m_pMesh || m_bGroupsAdded)
        return;
    for (unsigned i = 0; i < xSKmGhostAnim::c_uCount; ++i)
    {
        xCExternalAnimaticsGroup& rGroup = m_aoGroups[i];
        // Each ghost plays its own copies of the settings' alternates; _RemoveAnimGroups unloads
        // and clears the copies without touching the settings.
        rGroup.CopyAlternates(pSettings->m_aAnimatics[i], xCRscRequest::Default);
        rGroup.m_sName = xCTString<char>(xSKmGhostAnim::GetLabel(i));
        rGroup.Load(xCRscRequest::Default);
        m_oPlayer.AddExternalAnimaticGroup(rGroup);
    }
    m_oPlayer.GrabAnimBlendNode().SetSkeleton(m_pMesh->GetSkeleton());
    xCTResourcePtr<xCSkeleton> const& pSkeleton = m_pMesh->GetSkeleton();
    // The order must be that of EEffect, because the result is read back as
    // m_aiEffectBones[effect]; _SyncEffects keeps the same order.
    xCTString<char> const* const apBones[eEffectCount] = {&pSettings->m_sDeathEffectBone, &pSettings->m_sAliveEffectBone,
                                                          &pSettings->m_sMoveEffectBone,
                                                          &pSettings->m_sReturnJumpEffectBone};
    for (unsigned i = 0; i < eEffectCount; ++i)
        m_aiEffectBones[i] =
            pSkeleton.IsNull() || apBones[i]->IsEmpty() ? -1 : pSkeleton->FindBoneId(xCTStr<char>(*apBones[i]));
    m_oPlayer.GrabAnimBlendNode().m_oEndCallback =
        xCAnimBlendNode::xTEndCallback(this, &xCKmGhostGo::_AnimEndCallback);
    m_bGroupsAdded = true;
}

void xCKmGhostGo::_RemoveAnimGroups()
{
    if (m_bGroupsAdded)
    {
        // The callback goes first, so that taking the groups away cannot report an animation end
        // to a ghost that is being torn down.
        m_oPlayer.GrabAnimBlendNode().m_oEndCallback = xCAnimBlendNode::xTEndCallback();
        for (xCExternalAnimaticsGroup& rGroup : m_aoGroups)
        {
            m_oPlayer.RemoveExternalAnimaticGroup(rGroup);
            rGroup.Unload();
            rGroup._ClearAlternates();
        }
        m_bGroupsAdded = false;
    }
    m_pMesh = nullptr;
    m_iCurrentAnim = -1;
}

void xCKmGhostGo::_PlayAnim(xSKmGhostAnim::EType group, bool loop)
{
    // Group and time are noted even without groups, so a ghost that has no animations still knows
    // what it would be playing and _GetCurrentAnimTime starts again from 0.
    m_iCurrentAnim = int(group);
    m_fCurrentAnimTime = 0.0f;
    if (!m_bGroupsAdded)
        return;
    xCAnimPlayParam const& rParams = loop ? xCAnimPlayParam::Loop : xCAnimPlayParam::Default;
    xCAnimPlayParam oParams(rParams);
    oParams.m_bLoop = loop;
    m_oPlayer.BlendExternalAnimaticGroup(m_aoGroups[group], oParams);
}

float xCKmGhostGo::_GetCurrentAnimTime() const
{
    return m_bGroupsAdded ? m_oPlayer.GetBlendNode().GetCurrentAnimaticTime() : m_fCurrentAnimTime;
}

float xCKmGhostGo::_GetCurrentAnimDuration() const
{
    return m_bGroupsAdded ? m_oPlayer.GetBlendNode().GetCurrentAnimaticDuration() : 0.0f;
}

void xCKmGhostGo::_UpdateMeshAnimation(xSTime const& time)
{
    // The context carries the position only; the rotation stays identity.
    xCMatrix4 oContext = xCMatrix4::Identity;
    oContext.SetTranslation(GetPos());
    m_oPlayer.UpdateCinematicContext(oContext);
    m_oPlayer.Update(time);
    // Without an output pose the mesh keeps its last one. Past this point m_pMesh is used
    // unchecked, so the groups must have been added.
    if (m_oPlayer.GetBlendNode().m_oNode.GetOutputPose().IsEmpty())
        return;
    xCTResourcePtr<xCSkeleton> const& pSkeleton = m_pMesh->GetSkeleton();
    if (pSkeleton.IsNull())
        return;
    m_oPlayer.GrabAnimBlendNode().Compute(m_oLocalPose);
    m_oLocalPose.ComputeWorldPose(m_oWorldPose, pSkeleton);
    m_pMesh->UpdateManualWorldPose(m_oWorldPose);
}

void xCKmGhostGo::_AnimEndCallback(xCTResourcePtr<xCAnimation> const& animation, float time,
                                   xSAnimEndReason::EType reason)
{
    (void)time;
    if (animation.IsNull())
        return;
    // The player reports an animation, while the logic thinks in groups: the first group that
    // holds the animation gives the index, and an unknown animation is ignored.
    for (unsigned i = 0; i < xSKmGhostAnim::c_uCount; ++i)
        if (m_aoGroups[i].FindAnimaticFromAnimation(*animation.Get()))
        {
            _OnAnimEnd(int(i), unsigned(reason));
            return;
        }
}

void xCKmGhostGo::_StartSound(ESound sound, xCFModEvent& event, xCVec3 const& position)
{
    xCFModEvent3dInstance& rInstance = m_aoSounds[sound];
    // The bit records the attempt, even when no instance can be had: sound 2 sets the value 4.
    // _StopSound leaves it set.
    m_uStartedSounds |= 1u << sound;
    if (event.Get3dInstance(rInstance) && rInstance.HasEvent())
        rInstance.Start(position);
}

void xCKmGhostGo::_StopSound(ESound sound, bool immediate) { m_aoSounds[sound].TryStop(immediate); }

bool xCKmGhostGo::_IsSoundPlaying(ESound sound) const { return m_aoSounds[sound].HasEvent(); }

void xCKmGhostGo::_Fire(xCGameCallSignal& signal) { signal.Call(xCGameCallSignalInfo(*this)); }

// Effects.

void xCKmGhostGo::_SyncEffects()
{
    xCKmGhostSettingsGo const* const pSettings = GetSettings();
    xCGameScene* const pScene = GetScene();
    if (!pSettings || !pScene)
        return;
    xCVisualEffectSettings const* const apSettings[eEffectCount] = {&pSettings->m_oDeathEffect, &pSettings->m_oAliveEffect,
                                                                  &pSettings->m_oMoveEffect,
                                                                  &pSettings->m_oReturnJumpEffect};
    for (unsigned i = 0; i < eEffectCount; ++i)
    {
        apSettings[i]->SynchronizeRuntimePool(m_aoEffects[i]);
        m_aoEffects[i].SetContextScene(pScene);
        // Attaching only pools without a node lets this run again, when settings change, without
        // attaching twice.
        if (!m_aoEffects[i].GetNode())
            m_aoEffects[i].Attach(pScene->GrabSceneGraph().GrabRootNode());
    }
}

void xCKmGhostGo::_ReleaseEffects()
{
    for (xCVisualEffectRtPool& rEffect : m_aoEffects)
    {
        rEffect.Stop(true);
        rEffect.Detach();
        rEffect.Clear();
    }
}

void xCKmGhostGo::_PlaceEffect(EEffect effect)
{
    xCMatrix4 oWorld = xCMatrix4::Identity;
    oWorld.SetOrientation(GetRot());
    oWorld.SetTranslation(_GetMeshPos());
    _PlaceEffectFrom(oWorld, effect);
}

void xCKmGhostGo::_PlaceLiveMovingEffects(bool alive, bool move)
{
    xCMatrix4 oWorld = xCMatrix4::Identity;
    oWorld.SetOrientation(GetRot());
    oWorld.SetTranslation(_GetMeshPos());
    if (alive)
        _PlaceEffectFrom(oWorld, eEffectAlive);
    if (move)
        _PlaceEffectFrom(oWorld, eEffectMove);
}

// The matrix is taken by value, so the bone offset of one effect does not leak into the next in
// _PlaceLiveMovingEffects. Only the translation changes: with no rotation, a mesh at (2, 0, 3) and
// a bone at (0, 1.5, 0) put the effect at (2, 1.5, 3), still oriented like the ghost.
void xCKmGhostGo::_PlaceEffectFrom(xCMatrix4 world, EEffect effect)
{
    int const iBone = m_aiEffectBones[effect];
    if (m_pMesh && iBone >= 0)
    {
        // Nothing is done while the mesh has no pose.
        xCWorldAnimPose const& rPose = m_pMesh->GetPoseInUse();
        if (rPose.IsEmpty() || unsigned(iBone) >= rPose.m_vm4Matrices.GetCount())
            return;
        world.SetTranslation(world.TransformPoint(rPose.m_vm4Matrices[unsigned(iBone)].GetTranslation()));
    }
    m_aoEffects[effect].SetTransform(world);
}

void xCKmGhostGo::_StartEffect(EEffect effect)
{
    // Placed before the start, or the effect would begin where it was last used.
    _PlaceEffect(effect);
    m_aoEffects[effect].Start(m_oStep);
}

void xCKmGhostGo::_StopEffect(EEffect effect) { m_aoEffects[effect].Stop(false); }
