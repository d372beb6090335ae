// The animated mesh: its plays, poses, controllers, stored form and saved state.
#include "Common/Game/Graphics/xAnimatedMeshGo.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

// Plays skeletal animations on a static mesh through the blend node of the geometry's animation
// object. Registration requests the mesh's own animation into m_pAnim and unregistration releases
// it; in between GameStart may loop it, and SetAnimPose and LoadGoState put held poses on the same
// node. SaveGoState and LoadGoState carry the current animation and its time through
// xCAnimatedMeshGoState. The animation object can be null, so the methods that fetch it test it
// before use.
xREGISTER_CLASS(xCAnimatedMeshGoState);
xREGISTER_CLASS(xCAnimatedMeshGo);

namespace
{
// A loaded animation whose load did not fail.
bool _IsUsable(xCTResourcePtr<xCAnimation> const& animation)
{
    // The null test has to come first, since the second test dereferences the pointer.
    return !animation.IsNull() && !animation->IsDefaultContent();
}
} // namespace

void xCAnimatedMeshGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM mesh state"_xs);
    xMETA_ATTRIBUTE(oClass, 137238908u, m_rrAnim);
    xMETA_ATTRIBUTE(oClass, 137238909u, m_fAnimTime);
    xMETA_ATTRIBUTE(oClass, 137238910u, m_bHilightActive);
}

bool xCAnimatedMeshGoState::Serialize(xISerializer& serializer)
{
    // The order of the calls is the stored layout, the base part first, and the chain stops at the
    // first failure. Moving or inserting a member makes existing data unreadable unless a version
    // check goes with it.
    return xCGoStateStaticMesh::Serialize(serializer) && m_rrAnim.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_fAnimTime, nullptr) && serializer.Serialize(m_bHilightActive, nullptr);
}

void xCAnimatedMeshGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Animated mesh"_xs).Icon(xIcons::Animation);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 64149927u, Sc_PlayAnimationOnce);
    xMETA_METHOD(oClass, 64149928u, Sc_PlayAnimationLoop);
}

xCAnimatedMeshGo::xCAnimatedMeshGo() { SetGameUpdatable(false); }

xCAnimatedMeshGo::~xCAnimatedMeshGo() = default;

bool xCAnimatedMeshGo::Serialize(xISerializer& serializer)
{
    return xCStaticMeshGO::Serialize(serializer) && m_rrAnim.Serialize(serializer, nullptr) &&
           serializer.Serialize(m_fSpeed, nullptr) && serializer.Serialize(m_bPlayOnStart, nullptr);
}

xCAnimGraphic3dObject* xCAnimatedMeshGo::_GetAnimObject() const { return m_oGeometry.GetAnimObject(); }

void xCAnimatedMeshGo::OnGameRegister()
{
    xCStaticMeshGO::OnGameRegister();
    // Requested at registration, ahead of GameStart, which uses m_pAnim without requesting it. An
    // empty reference leaves the pointer null, and _IsUsable then turns the play away.
    if (!m_rrAnim.IsEmpty())
        m_pAnim = xCAnimation::Request(m_rrAnim, xCRscRequest::Default);
}

void xCAnimatedMeshGo::OnGameUnregister()
{
    m_pAnim.Release();
    xCStaticMeshGO::OnGameUnregister();
}

void xCAnimatedMeshGo::GameStart()
{
    xCStaticMeshGO::GameStart();
    xCAnimGraphic3dObject* const pAnim = _GetAnimObject();
    // Each condition alone leaves the mesh without a starting animation; a failed load is treated
    // like a missing one.
    if (!m_bPlayOnStart || m_rrAnim.IsEmpty() || !pAnim || !_IsUsable(m_pAnim))
        return;
    // Looped from time 0 at the mesh's own speed.
    pAnim->GrabBlendNode().BlendAnimation(
        xCAnimationPlay(m_pAnim, true, xSRootMotion::eNone, 0.0f, m_fSpeed, xCAnimPlayParam::c_fNoNotify), 0.0f);
}

void xCAnimatedMeshGo::GameStop()
{
    xCStaticMeshGO::GameStop();
    StopAnim();
}

void xCAnimatedMeshGo::UiResetObjectToInitState()
{
    xCStaticMeshGO::UiResetObjectToInitState();
    // A null animation takes the current one off, so the editor does not keep the last played
    // pose.
    if (xCAnimGraphic3dObject* const pAnim = _GetAnimObject())
        pAnim->SetAnimation(xCTResourcePtr<xCAnimation>(), true, xSRootMotion::eNone);
}

void xCAnimatedMeshGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCAnimGraphic3dObject const* const pAnim = _GetAnimObject();
    // The node gives the world matrix and the skeleton does the drawing, so both are tested along
    // with the animation before anything is dereferenced.
    if (!info.m_bSelected || !pAnim || !_IsUsable(m_pAnim) || pAnim->GetSkeleton().IsNull() || !m_oGeometry.GetNode())
        return;
    pAnim->GetSkeleton()->ImRDrawAnimOnion(renderer, m_oGeometry.GetNode()->GetWorldMatrix(), *m_pAnim, 0.0f,
                                           m_pAnim->GetDuration(), xColors::Purple);
}

xIMetaType const* xCAnimatedMeshGo::GetGoStateType() const
{
    // SaveGoState and LoadGoState cast to this type; with a state of another type they handle the
    // base part and stop.
    return xCTRegisterClass<xCAnimatedMeshGoState>::MetaClass();
}

void xCAnimatedMeshGo::SaveGoState(xIGoState& state) const
{
    xCStaticMeshGO::SaveGoState(state);
    xCAnimatedMeshGoState* const pState = dynamic_cast<xCAnimatedMeshGoState*>(&state);
    xCAnimGraphic3dObject const* const pAnim = _GetAnimObject();
    // Returning here leaves the state's animation reference untouched, and LoadGoState takes an
    // empty reference to mean that there is nothing to restore.
    if (!pState || !pAnim || !pAnim->GetBlendNode().HasCurrentAnimation())
        return;
    xCTResourcePtr<xCAnimation> const& rPlaying = pAnim->GetBlendNode().GetCurrentPlay().m_pAnimation;
    pState->m_rrAnim = rPlaying->ComputeResourceRef();
    // The time is asked for the same animation whose reference was just stored, so the pair fits
    // together on loading.
    pState->m_fAnimTime = pAnim->GetBlendNode().GetAnimationTime(rPlaying);
}

void xCAnimatedMeshGo::LoadGoState(xIGoState const& state)
{
    xCStaticMeshGO::LoadGoState(state);
    xCAnimatedMeshGoState const* const pState = dynamic_cast<xCAnimatedMeshGoState const*>(&state);
    xCAnimGraphic3dObject* const pAnim = _GetAnimObject();
    if (!pState || pState->m_rrAnim.IsEmpty() || !pAnim)
        return;
    // Requested from the saved reference rather than taken from m_pAnim, because the animation
    // playing at the save may have been a different one.
    xCTResourcePtr<xCAnimation> pAnimation = xCAnimation::Request(pState->m_rrAnim, xCRscRequest::Default);
    if (!_IsUsable(pAnimation))
        return;
    xCAnimBlendNode& rNode = pAnim->GrabBlendNode();
    // Speed 0 with the saved time as start holds the pose: a state saved at 1.5 shows the
    // animation at 1.5 and does not advance from there.
    rNode.BlendAnimation(xCAnimationPlay(pAnimation, false, xSRootMotion::eNone, pState->m_fAnimTime, 0.0f,
                                         xCAnimPlayParam::c_fNoNotify),
                         0.0f);
    rNode.SetAnimationSpeed(0.0f);
}

void xCAnimatedMeshGo::PlayAnim(xCTResourcePtr<xCAnimation> const& animation, float startTime, float, bool loop,
                                float speed)
{
    // A missing or failed animation has no duration to reverse from.
    if (!_IsUsable(animation))
        return;
    // A reversed play counts its start from the end: with a duration of 2.0, a startTime of 0.5
    // and speed -1 it starts at 1.5. Speed 0 takes this branch too, so a startTime of 0 then gives
    // the last pose.
    if (speed <= 0.0f)
        startTime = animation->GetDuration() - startTime;
    _PlayAnim(xCAnimationPlay(animation, loop, xSRootMotion::eNone, startTime, speed, xCAnimPlayParam::c_fNoNotify),
              0.0f);
}

void xCAnimatedMeshGo::StopAnim() { ClearAnim(); }

void xCAnimatedMeshGo::SetAnimPose(xCTResourcePtr<xCAnimation> const& animation, float time, bool loop)
{
    // Speed 0 holds the pose at the given time, which is used as it stands, without the reversal
    // PlayAnim applies at that speed.
    if (xCAnimGraphic3dObject* const pAnim = _GetAnimObject())
        pAnim->GrabBlendNode().BlendAnimation(
            xCAnimationPlay(animation, loop, xSRootMotion::eNone, time, 0.0f, xCAnimPlayParam::c_fNoNotify), 0.0f);
}

void xCAnimatedMeshGo::SetControllerActive(xISerializable* controller, bool active)
{
    // The latest controller to activate wins, and deactivating works just for the current holder:
    // after A and then B activate, a late deactivation by A leaves B in place.
    if (active)
        m_pActiveController = controller;
    else if (m_pActiveController == controller)
        m_pActiveController = nullptr;
}

void xCAnimatedMeshGo::_PlayOwnAnimation(bool loop)
{
    // Hands over the reference m_rrAnim rather than the loaded m_pAnim, with the mesh's own speed.
    PlayAnim(m_rrAnim, xCAnimPlayParam(loop, xSRootMotion::eNone, 0.0f, m_fSpeed, xCAnimPlayParam::c_fNoNotify), 0.0f);
}
