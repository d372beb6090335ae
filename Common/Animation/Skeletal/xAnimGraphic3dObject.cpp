// The animated 3-D object: its skeleton and mesh bindings, its step, the
// manual pose, the bounds rule and its insertion with the pose in use.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"

// Plays animations on a skinned object and keeps the world pose that bounds, drawing and bone
// queries read through GetPoseInUse. The first geometry with a skeleton supplies that skeleton to
// the object and its blend node. While attached to a graph that has a scheduler, a registered step
// advances the blend node, turns its output into world matrices and refreshes the bounds. A manual
// pose replaces the object's own and takes it off the scheduler until it is cleared.
xREGISTER_CLASS(xCAnimGraphic3dObject);

namespace
{
using xTAnimStep = xCTArrayScheduleStep<xCAnimGraphic3dObject, &xCAnimGraphic3dObject::_UpdateInternalAnimTree>;
} // namespace

void xCAnimGraphic3dObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Anim 3d object"_xs); }

// The registration flag keeps its default: a copied true would make RegisterToScheduler return at
// once, and the copy would never be stepped.
xCAnimGraphic3dObject::xCAnimGraphic3dObject(xCAnimGraphic3dObject const& other)
    : xCGraphic3dObject(other), m_oBlendNode(other.m_oBlendNode), m_pSkeleton(other.m_pSkeleton),
      m_fMaxDistanceBoneToVx(other.m_fMaxDistanceBoneToVx), m_voMappings(other.m_voMappings),
      m_oWorldPose(other.m_oWorldPose)
{
}

// The scheduler's step refers to this object, so it must not outlive it.
xCAnimGraphic3dObject::~xCAnimGraphic3dObject() { UnregisterFromScheduler(); }

void xCAnimGraphic3dObject::AttachedToGraph(xCSceneGraph& graph)
{
    xCGraphic3dObject::AttachedToGraph(graph);
    // With a manual pose the step waits for ClearManualPose.
    if (!m_pManualPose)
        RegisterToScheduler();
}

void xCAnimGraphic3dObject::DetachingFromGraph()
{
    // Comes before the base's part because it needs the graph to reach the scheduler.
    UnregisterFromScheduler();
    xCGraphic3dObject::DetachingFromGraph();
}

void xCAnimGraphic3dObject::RegisterToScheduler()
{
    xCSceneGraph* const pGraph = GetSceneGraph();
    // Repeated calls do nothing, and neither does a call without a graph or scheduler; attaching
    // tries again.
    if (m_bRegistered || !pGraph || !pGraph->GrabScheduler())
        return;
    xTAnimStep::RegisterToSchedulerT<xTAnimStep>(*pGraph->GrabScheduler(), *this, "AnimGraphic3dObject"_xs,
                                                 c_iStepPriority, c_uStepId, false);
    m_bRegistered = true;
}

void xCAnimGraphic3dObject::UnregisterFromScheduler()
{
    xCSceneGraph* const pGraph = GetSceneGraph();
    if (!m_bRegistered)
        return;
    // Must name the same priority and id as the registration to find the step.
    if (pGraph && pGraph->GrabScheduler())
        xTAnimStep::UnregisterFromScheduler(*pGraph->GrabScheduler(), *this, c_iStepPriority, c_uStepId, false);
    m_bRegistered = false;
}

void xCAnimGraphic3dObject::SetGeometry(xCTResourcePtr<xCGeometry> const& geometry)
{
    xCGraphic3dObject::SetGeometry(geometry);
    if (m_pSkeleton.IsNull() && !geometry.IsNull() && !geometry->GetSkeleton().IsNull())
    {
        m_pSkeleton = geometry->GetSkeleton();
        m_oBlendNode.SetSkeleton(m_pSkeleton);
        // Gives the object a pose to draw and measure before the first step runs.
        m_pSkeleton->GetBindPose(m_oWorldPose);
    }
    // Also runs for later geometries, whose meshes are bound to the skeleton already held. The
    // distance is refreshed before the bounds because they are computed from it.
    if (!m_pSkeleton.IsNull() && !geometry.IsNull())
    {
        RebuildMeshToSkeletonBinding(*geometry);
        _RecomputeMaxDistanceBoneToVx();
        RecomputeGfxObjectBBox();
    }
}

void xCAnimGraphic3dObject::RemoveGeometry()
{
    xCGraphic3dObject::RemoveGeometry();
    // The base may still hold a geometry after the removal; the skeleton and mappings then stay.
    if (!GetGeometry().IsNull())
    {
        _RecomputeMaxDistanceBoneToVx();
        return;
    }
    m_pSkeleton.Release();
    // The handle is null by now, so this takes the skeleton away from the blend node.
    m_oBlendNode.SetSkeleton(m_pSkeleton);
    m_voMappings.Clear();
    m_fMaxDistanceBoneToVx = 0.0f;
}

bool xCAnimGraphic3dObject::RebuildMeshToSkeletonBinding(xCGeometry const& geometry)
{
    // Returning here leaves the earlier mappings in place.
    if (geometry.GetMeshCount() == 0 || m_pSkeleton.IsNull())
        return false;
    bool bResult = false;
    m_voMappings.Clear();
    // Mappings share the meshes' indices, so a mesh without a buffer keeps an unbound slot instead
    // of shifting the later ones.
    m_voMappings.SetLength(geometry.GetMeshCount(), true);
    for (unsigned i = 0; i < geometry.GetMeshCount(); ++i)
    {
        xCMesh const* const pMesh = geometry.GetMeshes()[i].Get();
        if (!pMesh || pMesh->GetMeshBuffer().IsNull())
            continue;
        bResult = m_voMappings[i].Bind(pMesh->GetMeshBuffer()->GetTriMesh(), *m_pSkeleton);
    }
    return bResult;
}

void xCAnimGraphic3dObject::_RecomputeMaxDistanceBoneToVx()
{
    float const fDistance = GetGeometry().IsNull() ? 0.0f : GetGeometry()->GetMaxDistanceBoneToVx();
    // Anything not above zero becomes 0, which RecomputeGfxObjectBBox takes as no known distance.
    m_fMaxDistanceBoneToVx = fDistance > 0.0f ? fDistance : 0.0f;
}

void xCAnimGraphic3dObject::RecomputeGfxObjectBBox()
{
    xCBox3 const& P = GetPoseInUse().m_oBox;
    float const r = m_fMaxDistanceBoneToVx;
    xCGeometry const* const pGeometry = GetGeometry().Get();
    if (r > 0.0f && !GetPoseInUse().IsEmpty())
    {
        // The pose's box holds bone origins, so the distance is added on every side: 0 to 2 with r
        // = 0.5 becomes -0.5 to 2.5.
        SetLocalBounds(xCBox3(P.m_v3Min - xCVec3(r, r, r), P.m_v3Max + xCVec3(r, r, r)));
        return;
    }
    // A box with any minimum above its maximum, such as an inverted one, counts as empty, and the
    // geometry's own box is used if there is one.
    bool const bEmpty = GetPoseInUse().IsEmpty() || P.m_v3Min.m_fX > P.m_v3Max.m_fX ||
                        P.m_v3Min.m_fY > P.m_v3Max.m_fY || P.m_v3Min.m_fZ > P.m_v3Max.m_fZ;
    if (bEmpty || !pGeometry)
    {
        SetLocalBounds(pGeometry ? pGeometry->GetBBox() : xCBox3::Inverted);
        return;
    }
    xCBox3 const& G = pGeometry->GetBBox();
    xCVec3 const v3Size = G.GetExtent();
    // Without a distance, the geometry's largest side serves as a generous margin. A 2 x 1 x 4
    // geometry centred at the origin gives E = 4, so a pose spanning 0 to 1 in x gets -4 to 5.
    float E = v3Size.m_fX > v3Size.m_fY ? v3Size.m_fX : v3Size.m_fY;
    E = E > v3Size.m_fZ ? E : v3Size.m_fZ;
    xCVec3 const v3E(E, E, E);
    SetLocalBounds(xCBox3(P.m_v3Min - v3E + G.GetCenter(), P.m_v3Max + v3E + G.GetCenter()));
}

void xCAnimGraphic3dObject::_UpdateInternalAnimTree(xSTime const& step)
{
    // Written as a negation so that a NaN delta is refused along with zero and negative ones.
    if (!(step.m_fDelta > 0.0f))
        return;
    if (!m_pManualPose)
    {
        // With nothing to play, the skeleton rests in its bind pose.
        if (!m_oBlendNode.HasCurrentAnimation())
        {
            if (!m_pSkeleton.IsNull())
                m_pSkeleton->GetBindPose(m_oWorldPose);
            return;
        }
        // When the blend node reports no update, or the object has no graph node, the last world
        // pose and bounds stand.
        if (!m_oBlendNode.Update(step) || !GetNode())
            return;
        m_oBlendNode.GetOutputPose().ComputeWorldPose(m_oWorldPose, m_pSkeleton);
    }
    RecomputeGfxObjectBBox();
}

void xCAnimGraphic3dObject::UpdateManualWorldPose(xCWorldAnimPose const& pose)
{
    // Only the address is kept. Later changes to the caller's matrices reach drawing, but the
    // bounds follow only when this is called again.
    m_pManualPose = &pose;
    UnregisterFromScheduler();
    RecomputeGfxObjectBBox();
}

void xCAnimGraphic3dObject::ClearManualPose()
{
    // Cleared first, so that the bounds below are computed from the object's own pose, still as
    // the last step left it.
    m_pManualPose = nullptr;
    RegisterToScheduler();
    RecomputeGfxObjectBBox();
}

void xCAnimGraphic3dObject::InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node) const
{
    xCWorldAnimPose const& rPose = GetPoseInUse();
    // Without bones to skin by, the object is drawn as a plain one.
    if (m_pSkeleton.IsNull() || rPose.IsEmpty())
    {
        xCGraphic3dObject::InsertToPipeline(handler, node);
        return;
    }
    // The pipeline takes an array of pointers, rebuilt at each insertion because the mappings may
    // have been reallocated since.
    m_vpMappings.SetLength(m_voMappings.GetCount(), false);
    for (unsigned i = 0; i < m_voMappings.GetCount(); ++i)
        m_vpMappings[i] = &m_voMappings[i];
    m_oBoneBuffer = rPose.GetBuffer();
    xCTBuffer<xCMeshToSkeletonMapping const* const> const oMappings(m_vpMappings.GetData(), m_vpMappings.GetCount());
    _InsertToPipeline(handler, node, &m_oBoneBuffer, m_pSkeleton.Get(), &oMappings);
}

void xCAnimGraphic3dObject::SetAnimation(xCTResourcePtr<xCAnimation> const& animation, bool loop,
                                         xSRootMotion::EType rootMotion)
{
    // A blend time of zero makes this the immediate case of BlendAnimation.
    BlendAnimation(animation, 0.0f, loop, rootMotion);
}

void xCAnimGraphic3dObject::BlendAnimation(xCTResourcePtr<xCAnimation> const& animation, float blendTime, bool loop,
                                           xSRootMotion::EType rootMotion)
{
    m_oBlendNode.BlendAnimation(xCAnimationPlay(animation, loop, rootMotion, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify),
                                blendTime);
}

xCMatrix4 xCAnimGraphic3dObject::GetFirstRootBoneMatrix() const
{
    xCWorldAnimPose const& rPose = GetPoseInUse();
    int const iRoot = m_pSkeleton.IsNull() ? -1 : m_pSkeleton->GetFirstRootBoneId();
    // Identity stands for no skeleton, no root bone, or a pose too short to contain it.
    if (iRoot < 0 || unsigned(iRoot) >= rPose.m_vm4Matrices.GetCount())
        return xCMatrix4::Identity;
    return rPose.m_vm4Matrices[unsigned(iRoot)];
}

xCVec3 xCAnimGraphic3dObject::ComputeBonePosition(unsigned bone, xCMatrix4 const& world, xCVec3 const& point) const
{
    xCWorldAnimPose const& rPose = GetPoseInUse();
    // A bone outside the pose leaves the point in object space. Otherwise, a bone moved 1 in y
    // under a world matrix moved 10 in x takes the origin to (10, 1, 0).
    if (bone >= rPose.m_vm4Matrices.GetCount())
        return world.TransformPoint(point);
    return world.TransformPoint(rPose.m_vm4Matrices[bone].TransformPoint(point));
}

int xCAnimGraphic3dObject::FindPoseBoneId(xCTStr<char> const& name) const
{
    // The -1 for a missing skeleton can be passed on to GetPoseBoneMatrix, which refuses it.
    return m_pSkeleton.IsNull() ? -1 : m_pSkeleton->FindBoneId(name);
}

bool xCAnimGraphic3dObject::GetPoseBoneMatrix(int bone, xCMatrix4& out) const
{
    xCWorldAnimPose const& rPose = GetPoseInUse();
    // On failure out is left untouched.
    if (bone < 0 || unsigned(bone) >= rPose.m_vm4Matrices.GetCount())
        return false;
    out = rPose.m_vm4Matrices[unsigned(bone)];
    return true;
}
