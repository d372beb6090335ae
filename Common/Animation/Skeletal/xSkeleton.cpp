// The skeleton resource and its bones: registration, building, the stored
// form, the processing order, look-ups, skinning, the debug drawing and its
// library; the mesh mapping, the local-world converter and the IK solver.
#include "Common/Animation/Skeletal/xSkeleton.h"

#include "Common/Animation/Skeletal/xAnimEvalNode.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xVertexLayer.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xSkinningAccess.h"

#include <cmath>
#include <vector>

// Builds or loads a bone hierarchy, derives flat lists from it and uses them to pose, skin and
// draw. Bones arrive through _AddBone or Serialize; both ways end in _RebuildDerived, which checks
// the parent links and then fills the processing order, the parent indices and the inverse bind
// poses. Bones refer to their parent by index and reach it through a pointer back to the skeleton,
// which has to be set again whenever the bone vector moves. Animated calls evaluate a world pose
// first and pass its matrices on to the skinning or drawing code. At start-up the file also hands
// the render and geometry code the functions they call on skeletons.
xREGISTER_CLASS(xCBone);
xREGISTER_CLASS(xCSkeleton);

namespace
{
constexpr char const* c_szTag = "xSkeleton";

// Touching the library here creates it during static initialisation, not at the first request.
[[maybe_unused]] xCTLibrary<xCSkeleton>* const s_pLibrary = &xGetSkeletonLibrary();

// What the render layer reads of skeletons and mappings, which it only declares.
class xCSkeletonSkinningAccess : public xISkinningAccess
{
public:
    xCTBuffer<xInt32 const> GetMeshToSkeleton(xCMeshToSkeletonMapping const& mapping) const override
    {
        // -1 is stored as 0xFFFFFFFF: the same bits as a signed index.
        xCTVector<xUInt32> const& rIndices = mapping.GetMeshToSkeleton();
        return xCTBuffer<xInt32 const>(reinterpret_cast<xInt32 const*>(rIndices.GetData()), rIndices.GetCount());
    }
    xCTBuffer<xCMatrix4 const> GetInverseBindPoses(xCSkeleton const& skeleton) const override
    {
        auto const& rPoses = skeleton.GetInverseBindPoses();
        return xCTBuffer<xCMatrix4 const>(rPoses.GetData(), rPoses.GetCount());
    }
};

// Takes the base resource type because the geometry code calls it through a plain function
// pointer; a resource that is not a skeleton counts as 0 bones.
unsigned _CountBones(xIResource const& skeleton)
{
    auto const* const pSkeleton = dynamic_cast<xCSkeleton const*>(&skeleton);
    return pSkeleton ? pSkeleton->GetBoneCount() : 0;
}

// The largest distance from a vertex to the bind position of a bone that moves it.
float _MeasureBoneToVertex(xIResource const& skeleton, xSTriangleMesh const& mesh)
{
    // Binds the mesh to the skeleton by bone name, then compares squared distances and takes a
    // single root at the end: squares of 9 and 25 give 5. The result is 0 for a resource that is
    // not a skeleton, for a mesh without a skinning layer and when no weight counts.
    auto const* const pSkeleton = dynamic_cast<xCSkeleton const*>(&skeleton);
    auto const* const pLayer =
        dynamic_cast<xCSkinningVertexLayer const*>(mesh.FindVeryexLayer(xIVertexLayer::c_sNameSkinning));
    if (!pSkeleton || !pLayer)
        return 0.0f;
    xCMeshToSkeletonMapping oMapping;
    oMapping.Bind(mesh, *pSkeleton);
    xCTVector<xUInt32> const& rMap = oMapping.GetMeshToSkeleton();
    xCTVector<xSVertex> const& rVertices = mesh.GetVertices();
    unsigned const uCount = pLayer->GetDataCount() < rVertices.GetCount() ? pLayer->GetDataCount() : rVertices.GetCount();
    float fLargest = 0.0f;
    for (unsigned v = 0; v < uCount; ++v)
        for (unsigned k = 0; k < 4; ++k)
        {
            xSSkinningWeights const& rWeights = (*pLayer)[v];
            unsigned const uBone = rWeights.m_au8Bones[k];
            // Written as a negated comparison so that a NaN weight is skipped along with zero and
            // negative ones. An unmatched mesh bone holds the none marker, which fails the bone
            // count test.
            if (!(rWeights.m_afWeights[k] > 0.0f) || uBone >= rMap.GetCount() || rMap[uBone] >= pSkeleton->GetBoneCount())
                continue;
            xCVec3 const v3Bone = pSkeleton->GetBone(rMap[uBone]).GetWorldBindPoseMatrix().GetTranslation();
            float const fSquared = (rVertices[v].m_v3Position - v3Bone).GetSquareNorm();
            fLargest = fSquared > fLargest ? fSquared : fLargest;
        }
    return std::sqrt(fLargest);
}

xCSkeletonSkinningAccess const s_oSkinningAccess;

// Runs after s_oSkinningAccess above, since objects in one file are initialised in order of
// definition. The access object is passed by address and has static lifetime, so the pointer stays
// good while the program runs.
[[maybe_unused]] bool const s_bInstalled = [] {
    xISkinningAccess::Install(&s_oSkinningAccess);
    xCGeometry::_SetSkeletonFunctions(&_CountBones, &_MeasureBoneToVertex);
    return true;
}();
} // namespace

xCTLibrary<xCSkeleton>& xGetSkeletonLibrary()
{
    // A local static is created on first use, so other static initialisers may call this in any
    // order. It is never deleted, so code that runs during shutdown can still reach the library.
    static xCTLibrary<xCSkeleton>* const s_pOnce = new xCTLibrary<xCSkeleton>();
    return *s_pOnce;
}

// ---------------------------------------------------------------------------
// Bones

void xCBone::StaticConstructor(xCMetaClass&) {}

// Null for a root, for a bone without a skeleton and for an index past the bones. The pointer
// leads into the skeleton's bone vector, so do not keep it while bones are added.
xCBone const* xCBone::GetParent() const
{
    if (!m_pSkeleton || m_iParent < 0 || unsigned(m_iParent) >= m_pSkeleton->GetBoneCount())
        return nullptr;
    return &m_pSkeleton->GetBone(unsigned(m_iParent));
}

// True for any ancestor, not just the direct parent; in a sound hierarchy a bone is not a child of
// itself. Bones are compared by address, so a copy of a bone matches nothing.
bool xCBone::IsChildOf(xCBone const& bone) const
{
    // Bounded by the bone count, so that a damaged chain cannot hang.
    unsigned uSteps = m_pSkeleton ? m_pSkeleton->GetBoneCount() : 0;
    for (xCBone const* pParent = GetParent(); pParent && uSteps != 0; pParent = pParent->GetParent(), --uSteps)
        if (pParent == &bone)
            return true;
    return false;
}

xCMatrix4 xCBone::GetMatrixAtTime(xCAnimationTrack const& track, float time, bool wrap) const
{
    xCMatrix4 oMatrix;
    ComputeLocalMatrixAtTime(track, time, oMatrix, wrap);
    return oMatrix;
}

// A track without keys leaves the bone in its local bind pose, so an animation need not hold keys
// for each bone it touches.
void xCBone::ComputeLocalMatrixAtTime(xCAnimationTrack const& track, float time, xCMatrix4& out, bool wrap) const
{
    xCAnimKeyTr oKey;
    if (track.ComputeValueAtTime(time, oKey, wrap))
        oKey.ComputeMatrix(out);
    else
        out = m_m4LocalBindPose;
}

void xCBone::ComputeLocalMatrixAtTime(xCAnimationTrack const& track, float time, xCAnimKeyTr& out, bool wrap) const
{
    if (!track.ComputeValueAtTime(time, out, wrap))
        out.SetFromMatrix(m_m4LocalBindPose);
}

// The rotation and position are cached copies of the local bind matrix. Every write to that matrix
// has to be followed by this call, or they go stale.
void xCBone::_RefreshLocalBindParts()
{
    m_qLocalBindRotation.SetFromMatrix(m_m4LocalBindPose);
    m_v3LocalBindPosition = m_m4LocalBindPose.GetTranslation();
}

void xCBone::_SetLocalBindPoseMatrix(xCMatrix4 const& matrix)
{
    m_m4LocalBindPose = matrix;
    _RefreshLocalBindParts();
}

void xCBone::_CalcWorldBindPoseMatrixFromLocal()
{
    // Multiplies the local poses up the chain: for root R, parent A and bone B the result goes
    // from B to A·B to R·A·B. Only local poses are read, so the bones can be handled in any order,
    // but the ancestors' local poses must be set before.
    m_m4WorldBindPose = m_m4LocalBindPose;
    unsigned uSteps = m_pSkeleton ? m_pSkeleton->GetBoneCount() : 0;
    for (xCBone const* pParent = GetParent(); pParent && uSteps != 0; pParent = pParent->GetParent(), --uSteps)
        m_m4WorldBindPose.Mul(pParent->m_m4LocalBindPose, m_m4WorldBindPose);
}

void xCBone::_CalcLocalBindPoseMatrixFromWorld()
{
    // Reverse of the method above: the inverse of the parent's world pose times the bone's own.
    // The parent's world bind pose must therefore be up to date first; a root's local and world
    // poses are equal.
    xCBone const* const pParent = GetParent();
    if (!pParent)
        m_m4LocalBindPose = m_m4WorldBindPose;
    else
    {
        xCMatrix4 oInverse;
        if (!oInverse.TryInvert(pParent->m_m4WorldBindPose))
            oInverse = pParent->m_m4WorldBindPose;
        m_m4LocalBindPose.Mul(oInverse, m_m4WorldBindPose);
    }
    _RefreshLocalBindParts();
}

void xCBone::_CalcInverseBindPoseMatrix()
{
    if (!m_m4InverseBindPose.TryInvert(m_m4WorldBindPose))
        m_m4InverseBindPose = m_m4WorldBindPose;
}

bool xCBone::Serialize(xISerializer& serializer)
{
    // The parent travels as an unsigned value, so the -1 of a root is stored as 0xFFFFFFFF and
    // becomes -1 again on loading. The order of the fields below is the stored format; moving one
    // makes existing data unreadable.
    unsigned uParent = unsigned(m_iParent);
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_sName, "Name") ||
        !serializer.Serialize(m_sMeshName, "MeshName") || !m_m4InverseBindPose.Serialize(serializer, "InvBindPose") ||
        !m_m4WorldBindPose.Serialize(serializer, "WorldBindPose") ||
        !m_m4LocalBindPose.Serialize(serializer, "LocalBindPose") || !serializer.Serialize(uParent, "Parent"))
        return false;
    if (!serializer.IsSaving())
    {
        m_iParent = int(uParent);
        // Local poses are relative to the parent: their parts come from the
        // local bind pose, not from the world one.
        _RefreshLocalBindParts();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Skeleton: building and stored form

void xCSkeleton::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Skeleton"_xs).Version(1, 1); }

xCTResourcePtr<xCSkeleton> xCSkeleton::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCSkeleton> pSkeleton;
    xGetSkeletonLibrary()._RequestResource(reference, request, pSkeleton.GrabBaseHandle(), nullptr);
    return pSkeleton;
}

// The mesh name starts out equal to the bone name, and it is the one that meshes are matched
// against. The reference returned holds only until the next bone is added.
xCBone& xCSkeleton::_AddBone(xCTStr<char> const& name)
{
    xCBone& rBone = m_voBones.Add();
    rBone._SetName(name);
    rBone._SetMeshName(name);
    // Growth may have moved the bones.
    for (xCBone& rEach : m_voBones)
        rEach._SetSkeleton(this);
    return rBone;
}

int xCSkeleton::_AddBone(xCTStr<char> const& name, int parent)
{
    // The parent may be a bone that does not exist yet, since only values below -1 are refused
    // here. Parent 3 is accepted for the very first bone; if fewer than four bones exist at the
    // end, EndModification makes that bone a root.
    if (!m_bModifying || parent < -1 || m_voBones.GetCount() >= c_uMaxBones)
        return -1;
    _AddBone(name)._SetParentIndex(parent);
    return int(m_voBones.GetCount()) - 1;
}

void xCSkeleton::EndModification()
{
    // Repairs bad parents instead of failing. The inverse bind poses are copied out of the bones
    // and the box is built from their world bind poses, so both have to be set on the bones before
    // this call.
    _RebuildDerived(true);
    RecomputeBindPoseBounding();
    m_bModifying = false;
}

// Checks each bone's chain of parents, then rebuilds the three flat lists. With repair a bad bone
// becomes a root and the work goes on; without it the first bad bone ends the check and the lists
// are left empty. Returns false if any bone was bad, even when repaired.
bool xCSkeleton::_RebuildDerived(bool repair)
{
    unsigned const n = m_voBones.GetCount();
    bool bValid = true;
    for (unsigned i = 0; i < n; ++i)
    {
        xCBone& rBone = m_voBones[i];
        rBone._SetSkeleton(this);
        int const iParent = rBone.GetParentIndex();
        bool bBad = iParent < -1 || iParent >= int(n) || iParent == int(i);
        // A chain longer than the bone count loops.
        for (unsigned uSteps = 0, uAt = i; !bBad && m_voBones[uAt].GetParentIndex() >= 0; ++uSteps)
        {
            int const iUp = m_voBones[uAt].GetParentIndex();
            // A sound chain reaches a root in fewer than n steps. With two bones naming each
            // other, the walk from bone 0 goes 1, 0 and is stopped at step 2.
            if (iUp >= int(n) || uSteps >= n)
                bBad = true;
            else
                uAt = unsigned(iUp);
        }
        if (!bBad)
            continue;
        xLog(xSLogLevel::Error, c_szTag, "bone %u (\"%s\") names parent %d, outside the bones or in a loop", i,
             rBone.GetName().Sz(), iParent);
        bValid = false;
        if (!repair)
            break;
        // Takes effect at once for the bones still to be checked: in a loop of bones 0 and 1, bone
        // 0 becomes a root and bone 1 then passes with its parent kept.
        rBone._SetParentIndex(-1);
    }
    if (!bValid && !repair)
    {
        m_vu32Order.Clear();
        m_vu32Parents.Clear();
        m_vm4InverseBindPoses.Clear();
        return false;
    }
    // Must come after the check: a bone in a loop is never reached from a root and would be
    // missing from the order.
    FlattenMatricesIndices(m_vu32Order);
    m_vu32Parents.SetLength(n, true);
    for (unsigned i = 0; i < n; ++i)
        m_vu32Parents[i] = xUInt32(m_voBones[i].GetParentIndex());
    m_vm4InverseBindPoses.SetLength(n, true);
    for (unsigned i = 0; i < n; ++i)
        m_vm4InverseBindPoses[i] = m_voBones[i].GetInverseBindPoseMatrix();
    return bValid;
}

bool xCSkeleton::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer))
        return false;
    // Only the bones and the box are stored. The order, the parent list and the list of inverse
    // bind poses are derived again after loading.
    bool const bSaving = serializer.IsSaving();
    if (bSaving)
    {
        if (!xSTSerialize<xCTVector<xCBone>>::Serialize(serializer, m_voBones, "Bones"))
            return false;
    }
    else if (!_LoadBones(serializer))
    {
        m_voBones.Clear();
        return false;
    }
    // Data of minor version 0 holds no box, so it is computed from the world bind poses just read.
    // Reading one regardless would take bytes that belong to whatever follows.
    if (bSaving || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1)
    {
        if (!m_oBindBox.Serialize(serializer, "BindBox"))
            return false;
    }
    else
        RecomputeBindPoseBounding();
    if (bSaving)
        return true;
    // Loaded data is not repaired: one bad parent rejects the whole skeleton, and the bones go
    // too, so that none remain without their derived lists.
    if (!_RebuildDerived(false))
    {
        m_voBones.Clear();
        return false;
    }
    return true;
}

bool xCSkeleton::_LoadBones(xISerializer& serializer)
{
    // The vector form read by hand, so that a damaged count is refused before anything is allocated.
    m_voBones.Clear();
    unsigned uCount = 0;
    bool bTrailer = false;
    // On failure here or below the bones read so far may remain in the vector; Serialize clears
    // them.
    if (!_xLoadSerializedVectorCount(serializer, uCount, bTrailer))
        return false;
    if (uCount > c_uMaxBones)
    {
        xLog(xSLogLevel::Error, c_szTag, "a skeleton of %u bones is read: the data is damaged", uCount);
        return false;
    }
    m_voBones.SetLength(uCount, true);
    for (xCBone& rBone : m_voBones)
        if (!serializer.Serialize(rBone, ""))
            return false;
    // The trailer has to be consumed although nothing in it is used, so that the next field is
    // read from the right place.
    if (bTrailer)
        _xLoadSerializedVectorTrailer(serializer);
    return true;
}

void xCSkeleton::Unload()
{
    m_voBones.Clear();
    m_vu32Order.Clear();
    m_vu32Parents.Clear();
    m_vm4InverseBindPoses.Clear();
    m_bModifying = false;
    xIResource::Unload();
}

// ---------------------------------------------------------------------------
// Skeleton: order, look-ups, poses

void xCSkeleton::FlattenMatricesIndices(xCTVector<xUInt32>& out) const
{
    // Lists each bone after its parent, so one pass over the result can build world matrices from
    // local ones. With parents -1, 0, 0, 1, 2, 3 the order is 0, 1, 2, 3, 5, 4: the siblings 1 and
    // 2 stand together, then everything below 1 comes before the child of 2.
    unsigned const n = m_voBones.GetCount();
    out.Clear();
    // Children of each parent in index order; roots under the slot n.
    std::vector<std::vector<unsigned>> vChildren(n + 1);
    for (unsigned i = 0; i < n; ++i)
    {
        int const iParent = m_voBones[i].GetParentIndex();
        vChildren[iParent >= 0 && iParent < int(n) ? unsigned(iParent) : n].push_back(i);
    }
    // Each parent's children are listed together, then each of them is
    // expanded in that order: depth first over groups of siblings.
    std::vector<unsigned> vStack{n};
    std::vector<std::pair<unsigned, unsigned>> vGroups;
    // Appends the children of one bone and remembers where they lie in the output as a half-open
    // range. A childless bone gives an empty range, which the loop drops on its next turn.
    auto const fExpand = [&](unsigned parent) {
        unsigned const uStart = out.GetCount();
        for (unsigned const uChild : vChildren[parent])
            out.AddCopy(uChild);
        vGroups.emplace_back(uStart, out.GetCount());
    };
    fExpand(n);
    while (!vGroups.empty())
    {
        std::pair<unsigned, unsigned>& rGroup = vGroups.back();
        if (rGroup.first == rGroup.second)
        {
            vGroups.pop_back();
            continue;
        }
        // The bone is read and the range advanced before the call, because fExpand adds to vGroups
        // and may move its elements, leaving rGroup dangling.
        unsigned const uBone = out[rGroup.first++];
        fExpand(uBone);
    }
}

int xCSkeleton::FindBoneId(xCTStr<char> const& name) const
{
    if (name.IsEmpty())
        return -1;
    // A name with a ':' has to match a bone's full name; one without is compared with the bone
    // names stripped of their namespaces. So "hip" finds "a:hip", while "b:hip" does not. If
    // several bones match, the lowest index wins.
    bool bNameSpaced = false;
    for (unsigned i = 0; i < name.GetLength() && !bNameSpaced; ++i)
        bNameSpaced = name[i] == ':';
    for (unsigned i = 0; i < m_voBones.GetCount(); ++i)
    {
        xCTStr<char> const sBone = m_voBones[i].GetName();
        if (bNameSpaced ? sBone.Equals(name) : xAnimStripNameSpace(sBone).Equals(name))
            return int(i);
    }
    return -1;
}

int xCSkeleton::GetFirstRootBoneId() const
{
    for (unsigned i = 0; i < m_voBones.GetCount(); ++i)
        if (m_voBones[i].GetParentIndex() < 0)
            return int(i);
    return -1;
}

void xCSkeleton::GetBindPose(xCWorldAnimPose& out) const
{
    out.m_vm4Matrices.SetLength(m_voBones.GetCount(), true);
    for (unsigned i = 0; i < m_voBones.GetCount(); ++i)
        out.m_vm4Matrices[i] = m_voBones[i].GetWorldBindPoseMatrix();
}

void xCSkeleton::RecomputeBindPoseBounding()
{
    // The box encloses the bones' positions, not the mesh around them. It starts from the first
    // bone and not from an empty or zero box, which would pull in the origin.
    if (m_voBones.IsEmpty())
    {
        m_oBindBox = xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f));
        return;
    }
    xCVec3 const v3First = m_voBones[0].GetWorldBindPoseMatrix().GetTranslation();
    m_oBindBox = xCBox3(v3First, v3First);
    for (xCBone const& rBone : m_voBones)
        m_oBindBox.Extend(rBone.GetWorldBindPoseMatrix().GetTranslation());
}

void xCSkeleton::ComputeAnimBox(xCAnimation const& animation, xCBox3& out) const
{
    // The extra step makes the samples reach the end: a duration of 0.25 is sampled at 0, 0.1, 0.2
    // and 0.3, and one of 0 still gets the sample at 0. Movement between two samples can leave the
    // box. Without bones out stays untouched.
    float const fEnd = animation.GetDuration() + 0.1f;
    bool bFirst = true;
    xCWorldAnimPose oPose;
    // Bounded, so that a damaged duration cannot keep the loop going.
    unsigned uSamples = 0;
    for (float t = 0.0f; t < fEnd && uSamples < 100000; t += 0.1f, ++uSamples)
    {
        xCAnimEvalNode::ComuteWorldPoseOnce(*this, animation, t, oPose);
        for (xCMatrix4 const& rMatrix : oPose.m_vm4Matrices)
        {
            xCVec3 const v3Position = rMatrix.GetTranslation();
            if (bFirst)
                out = xCBox3(v3Position, v3Position);
            else
                out.Extend(v3Position);
            bFirst = false;
        }
    }
}

// ---------------------------------------------------------------------------
// Skinning

void xCSkeleton::SoftSkinMesh(xSTriangleMesh const& source, xSTriangleMesh& out,
                              xCTBuffer<xCMatrix4 const> const& boneMatrices,
                              xCMeshToSkeletonMapping const& mapping) const
{
    auto const* const pLayer =
        dynamic_cast<xCSkinningVertexLayer const*>(source.FindVeryexLayer(xIVertexLayer::c_sNameSkinning));
    // The output has to be prepared by the caller with as many vertices as the source; otherwise
    // nothing is written. Only positions and normals are replaced.
    if (!pLayer || out.GetNbVertices() != source.GetNbVertices())
        return;
    unsigned const uBones = m_voBones.GetCount() < boneMatrices.GetCount() ? m_voBones.GetCount() : boneMatrices.GetCount();
    std::vector<xCMatrix4> vSkin(uBones);
    // The inverse bind pose takes a vertex from the bind pose into the bone's space, and the bone
    // matrix takes it from there to the animated position. A bone still in its bind pose thus
    // gives the identity and leaves its vertices where they are.
    for (unsigned b = 0; b < uBones; ++b)
        vSkin[b].Mul(boneMatrices[b], m_voBones[b].GetInverseBindPoseMatrix());
    xCTVector<xUInt32> const& rMeshToSkeleton = mapping.GetMeshToSkeleton();
    xCTVector<xSVertex> const& rSource = source.GetVertices();
    xCTVector<xSVertex>& rOut = out.GrabVertices();
    unsigned const uCount = pLayer->GetDataCount() < rSource.GetCount() ? pLayer->GetDataCount() : rSource.GetCount();
    for (unsigned v = 0; v < uCount; ++v)
    {
        xSSkinningWeights const& rWeights = (*pLayer)[v];
        xCVec3 v3Position(0.0f, 0.0f, 0.0f);
        xCVec3 v3Normal(0.0f, 0.0f, 0.0f);
        for (unsigned k = 0; k < 4; ++k)
        {
            unsigned const uMeshBone = rWeights.m_au8Bones[k];
            // Unmatched mesh bones and indices past the mesh's list have no matrix.
            if (uMeshBone >= rMeshToSkeleton.GetCount() || rMeshToSkeleton[uMeshBone] >= uBones)
                continue;
            xCMatrix4 const& rSkin = vSkin[rMeshToSkeleton[uMeshBone]];
            float const w = rWeights.m_afWeights[k];
            // Plain weighted sums: weights 0.75 and 0.25 on results with x of 4 and 8 give 5. The
            // weights are used as stored, so they are expected to add up to 1, and the normal is
            // not brought back to unit length.
            v3Position += rSkin.TransformPoint(rSource[v].m_v3Position) * w;
            v3Normal += rSkin.TransformVector(rSource[v].m_v3Normal) * w;
        }
        rOut[v].m_v3Position = v3Position;
        rOut[v].m_v3Normal = v3Normal;
    }
}

void xCSkeleton::SoftSkinMeshNoCache(xSTriangleMesh const& source, xSTriangleMesh& out, float time,
                                     xCAnimation const& animation) const
{
    // Matches the bone names and evaluates the pose anew on each call. A caller that skins the
    // same mesh repeatedly can keep a bound mapping and use SoftSkinMesh.
    xCMeshToSkeletonMapping oMapping;
    oMapping.Bind(source, *this);
    xCWorldAnimPose oPose;
    xCAnimEvalNode::ComuteWorldPoseOnce(*this, animation, time, oPose);
    SoftSkinMesh(source, out, oPose.GetBuffer(), oMapping);
}

// ---------------------------------------------------------------------------
// Hierarchy lists and debug drawing

void xCSkeleton::GetHierarchySortedBones(xCTVector<xCTString<char>>& names, xCTStr<char> const& indent) const
{
    // Roots are listed without indent and each is followed by its whole subtree, one indent more
    // per level: "hip", then "-knee", then "--foot" with "-" as the indent. Lines are added to
    // what names already holds.
    for (unsigned i = 0; i < m_voBones.GetCount(); ++i)
        if (m_voBones[i].GetParentIndex() < 0)
        {
            names.AddCopy(m_voBones[i].GetName());
            _AddHierarchy(i, 1, names, indent);
        }
}

void xCSkeleton::GetHierarchySortedBones(unsigned bone, xCTVector<xCTString<char>>& names,
                                         xCTStr<char> const& indent) const
{
    // Counts the ancestors so that the lines get the same indent as in the full list. The bone
    // itself is not listed, only what lies below it; its index must be valid.
    unsigned uDepth = 1;
    for (xCBone const* pParent = m_voBones[bone].GetParent(); pParent && uDepth <= m_voBones.GetCount();
         pParent = pParent->GetParent())
        ++uDepth;
    _AddHierarchy(bone, uDepth, names, indent);
}

void xCSkeleton::_AddHierarchy(unsigned bone, unsigned depth, xCTVector<xCTString<char>>& names,
                               xCTStr<char> const& indent) const
{
    // Ends the recursion if the parents form a loop. A sound hierarchy is not cut short: in a
    // chain of n bones the last one is visited with depth n.
    if (depth > m_voBones.GetCount())
        return;
    for (unsigned i = 0; i < m_voBones.GetCount(); ++i)
    {
        if (m_voBones[i].GetParentIndex() != int(bone))
            continue;
        xCTString<char> sLine;
        for (unsigned d = 0; d < depth; ++d)
            sLine._AddStr(indent);
        sLine._AddStr(m_voBones[i].GetName());
        names.AddCopy(sLine);
        _AddHierarchy(i, depth + 1, names, indent);
    }
}

void xCSkeleton::ImRDrawMatrices(xCImRenderer const& renderer, xCTBuffer<xCMatrix4 const> const& matrices,
                                 xCMatrix4 const& world, xCColor const& color) const
{
    unsigned const uCount = m_voBones.GetCount() < matrices.GetCount() ? m_voBones.GetCount() : matrices.GetCount();
    xCImDrawOpt const oOptions(color);
    for (unsigned i = 0; i < uCount; ++i)
    {
        int const iParent = m_voBones[i].GetParentIndex();
        if (iParent >= int(matrices.GetCount()))
            return;
        // The matrices are in the skeleton's space and world places them in the scene. A root has
        // no parent joint, so its arrow starts at the skeleton's origin.
        xCVec3 const v3From =
            iParent < 0 ? world.TransformPoint(xCVec3(0.0f, 0.0f, 0.0f))
                        : world.TransformPoint(matrices[unsigned(iParent)].GetTranslation());
        xCVec3 const v3To = world.TransformPoint(matrices[i].GetTranslation());
        renderer.DrawArrow(v3From, v3To, 0.01f, oOptions);
        xCMatrix4 oAxes;
        oAxes.Mul(world, matrices[i]);
        renderer.DrawMatrix(oAxes, 0.1f, 0.01f, xCImDrawOpt::DefaultValues);
        renderer.DrawFacing3dText(m_voBones[i].GetName(), xCTResourcePtr<xCFont>(), (v3From + v3To) * 0.5f, 1.0f,
                                  color);
    }
}

void xCSkeleton::ImRDrawBindPose(xCImRenderer const& renderer, xCMatrix4 const& world, xCColor const& color) const
{
    for (xCBone const& rBone : m_voBones)
    {
        xCBone const* const pParent = rBone.GetParent();
        // Roots are skipped entirely, so they show neither axes nor a name here, unlike in
        // ImRDrawMatrices.
        if (!pParent)
            continue;
        xCVec3 const v3From = world.TransformPoint(pParent->GetWorldBindPoseMatrix().GetTranslation());
        xCVec3 const v3To = world.TransformPoint(rBone.GetWorldBindPoseMatrix().GetTranslation());
        renderer.DrawLine(v3From, v3To, 1.0f, color, xCImDrawOpt::DefaultValues);
        xCMatrix4 oAxes;
        oAxes.Mul(world, rBone.GetWorldBindPoseMatrix());
        renderer.DrawMatrix(oAxes, 0.1f, 0.01f, xCImDrawOpt::DefaultValues);
        renderer.DrawFacing3dText(rBone.GetName(), xCTResourcePtr<xCFont>(), (v3From + v3To) * 0.5f, 1.0f, color);
    }
}

void xCSkeleton::ImRDrawAtTime(xCImRenderer const& renderer, xCMatrix4 const& world, xCAnimation const& animation,
                               float time, xCColor const& color) const
{
    xCWorldAnimPose oPose;
    xCAnimEvalNode::ComuteWorldPoseOnce(*this, animation, time, oPose);
    ImRDrawMatrices(renderer, oPose.GetBuffer(), world, color);
}

void xCSkeleton::ImRDrawAnimOnion(xCImRenderer const& renderer, xCMatrix4 const& world, xCAnimation const& animation,
                                  float fromTime, float toTime, xCColor const& color) const
{
    // The negated test also turns away NaN times, not just empty or reversed ranges.
    if (!(toTime > fromTime))
        return;
    unsigned const n = m_voBones.GetCount();
    // One trail per bone, filled sample by sample, because each evaluated pose gives one point for
    // all the bones while a line needs all the points of one bone.
    std::vector<std::vector<xCVec3>> vLines(n);
    xCWorldAnimPose oPose;
    unsigned uSamples = 0;
    for (float t = fromTime; t < toTime + 0.1f && uSamples < 100000; t += 0.1f, ++uSamples)
    {
        // The last sample is clamped so that the trail ends at toTime: from 0 to 0.25 the times
        // are 0, 0.1, 0.2 and then 0.25 instead of 0.3.
        xCAnimEvalNode::ComuteWorldPoseOnce(*this, animation, t < toTime ? t : toTime, oPose);
        for (unsigned i = 0; i < n && i < oPose.m_vm4Matrices.GetCount(); ++i)
            vLines[i].push_back(world.TransformPoint(oPose.m_vm4Matrices[i].GetTranslation()));
    }
    xCImDrawOpt const oOptions(color);
    for (std::vector<xCVec3> const& rLine : vLines)
        if (!rLine.empty())
            renderer.DrawLine3d(xCTBuffer<xCVec3 const>(rLine.data(), unsigned(rLine.size())), oOptions);
}

void xCSkeleton::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    ImRDrawBindPose(renderer, xCMatrix4::Identity, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
}

// ---------------------------------------------------------------------------
// Companions

void xCLocalWorldConverter::BindSkeleton(xCSkeleton const& skeleton)
{
    m_vu32Order = skeleton.GetProcessingOrder();
    m_vu32Parents = skeleton.GetParentIndices();
}

void xCMeshToSkeletonMapping::Clear()
{
    m_vu32MeshToSkeleton.Clear();
    m_vu32SkeletonToMesh.Clear();
}

// Fills both directions of the mapping from the bone names and returns true only if every mesh
// bone was found, which includes a mesh without bones. On false the matches made are still usable;
// the rest keep the none marker.
bool xCMeshToSkeletonMapping::Bind(xSTriangleMesh const& mesh, xCSkeleton const& skeleton)
{
    xCTVector<xCTString<char>> const& rNames = mesh.GetBoneNames();
    unsigned const uMesh = rNames.GetCount();
    unsigned const uSkeleton = skeleton.GetBoneCount();
    m_vu32MeshToSkeleton.SetLength(uMesh, true);
    m_vu32SkeletonToMesh.SetLength(uSkeleton, true);
    for (xUInt32& r : m_vu32MeshToSkeleton)
        r = c_u32None;
    for (xUInt32& r : m_vu32SkeletonToMesh)
        r = c_u32None;
    m_uComparisons = 0;
    bool bAll = true;
    auto const fBoneName = [&skeleton](unsigned k) -> xCTStr<char> { return skeleton.GetBone(k).GetMeshName(); };
    for (unsigned i = 0; i < uMesh; ++i)
    {
        // Starting at the mesh bone's own index makes lists in equal order cheap: three bones take
        // three comparisons, but six if one list is reversed.
        int const k = xAnimFindNameFrom(rNames[i], i, uSkeleton, fBoneName, &m_uComparisons);
        if (k >= 0)
        {
            m_vu32MeshToSkeleton[i] = xUInt32(k);
            // If two mesh bones match the same skeleton bone, both point to it, but this direction
            // keeps just the later one.
            m_vu32SkeletonToMesh[unsigned(k)] = i;
        }
        bAll = bAll && k >= 0;
    }
    return bAll;
}

bool xCIkSlover::_ResolveIk3d(xCVec3 const& start, xCVec3 const& end, xCVec3 const& axis, float firstLength,
                              float secondLength, xCVec3& jointA, xCVec3& jointB, float& angleA, float& angleB)
{
    // Finds the two places where the middle joint of a two-bone chain can be, mirrored about the
    // line from start to end. The axis must have unit length, or the quaternion below is no pure
    // rotation, and must be perpendicular to that line for the second length to hold. On false the
    // outputs are untouched.
    xCVec3 const v3Span = end - start;
    float const d = std::sqrt(v3Span.GetSquareNorm());
    if (!(d > 0.0f) || !(firstLength > 0.0f))
        return false;
    // Law of cosines for the angle at start: lengths 3 and 4 with a span of 5 give (16 - 9 - 25) /
    // -30 = 0.6, about 0.93 radians.
    float const c =
        (secondLength * secondLength - firstLength * firstLength - d * d) / (-2.0f * firstLength * d);
    // Outside this range no triangle exists. Lengths 3 and 4 with a span of 8 give about 1.19, too
    // far to reach; a span of 0.5 gives -2.25, too close. NaN fails as well.
    if (!(c >= -1.0f && c <= 1.0f))
        return false;
    float const fTheta = std::acos(c);
    // The span direction scaled to the first length; turning it by the angle either way gives the
    // two joints.
    xCVec3 const v = v3Span * (firstLength / d);
    float const s = std::sin(fTheta * 0.5f);
    xCMatrix4 oRotation;
    oRotation.SetOrientation(xCQuaternion(axis.m_fX * s, axis.m_fY * s, axis.m_fZ * s, std::cos(fTheta * 0.5f)));
    jointA = start + oRotation.TransformVector(v);
    jointB = start + oRotation.OrthoInvTransformVector(v);
    angleA = fTheta;
    angleB = -fTheta;
    return true;
}

bool xCIkSlover::ResolveIk3dPatch(xCVec3 const& root, xCVec3 const& joint, xCVec3 const& effector,
                                  xCVec3 const& newRoot, xCVec3& outJoint)
{
    // Keeps the effector in place while the root moves to newRoot, and solves for the joint
    // between them. The bone lengths and the bending plane come from the old positions, so root,
    // joint and effector must be those from before the move.
    float const L1 = std::sqrt((root - joint).GetSquareNorm());
    float const L2 = std::sqrt((effector - joint).GetSquareNorm());
    xCVec3 n = (effector - root).Cross(joint - root);
    // A straight or collapsed limb spans no plane to bend in, and its normal could not be
    // normalised, so the call fails with outJoint unchanged.
    if (n.GetSquareNorm() <= 3e-6f)
        return false;
    n.SelfNormalize();
    xCVec3 a;
    xCVec3 b;
    float fA = 0.0f;
    float fB = 0.0f;
    if (!_ResolveIk3d(newRoot, effector, n, L1, L2, a, b, fA, fB))
        return false;
    // Of the two mirrored solutions the one closer to the old joint is taken, so that the limb
    // does not flip to bend the other way.
    outJoint = (a - joint).GetSquareNorm() <= (b - joint).GetSquareNorm() ? a : b;
    return true;
}
