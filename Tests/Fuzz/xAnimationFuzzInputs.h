// The inputs of the animation fuzz target: a kind byte, then the bytes of an
// animation, a skeleton or a skinned geometry in the binary or text form;
// and the small valid objects its seeds are made of.
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Tests/Support/xTestGeometry.h"

#include <cmath>

namespace xAnimationFuzzInputs
{
enum EKind : unsigned char
{
    eAnimationBinary = 0,
    eAnimationText = 1,
    eSkeletonBinary = 2,
    eSkeletonText = 3,
    eGeometryBinary = 4,
    eKindCount = 5
};

// Two bones, "Root" and its child "Arm" one unit up.
inline void BuildSkeleton(xCSkeleton& skeleton)
{
    skeleton.BeginModification();
    for (unsigned i = 0; i < 2; ++i)
    {
        xCBone& rBone = skeleton._AddBone(i == 0 ? "Rig:Root"_xs : "Rig:Arm"_xs);
        rBone._SetParentIndex(int(i) - 1);
        xCMatrix4 oLocal;
        oLocal.SetTranslation(xCVec3(0.0f, float(i), 0.0f));
        rBone._SetLocalBindPoseMatrix(oLocal);
    }
    skeleton.EndModification();
    for (unsigned i = 0; i < 2; ++i)
    {
        skeleton._GrabBone(i)._CalcWorldBindPoseMatrixFromLocal();
        skeleton._GrabBone(i)._CalcInverseBindPoseMatrix();
    }
    skeleton.BeginModification();
    skeleton.EndModification();
}

// Tracks for both bones over 1 s, keys turning and moving; empty for keys = 0.
inline void BuildAnimation(xCAnimation& animation, unsigned keys, xSAnimationKeyFormat::EType format)
{
    for (char const* pName : {"Rig:Root", "Rig:Arm"})
    {
        xCAnimationTrack& rTrack = animation._AddTrack(xCTStr<char>(pName));
        for (unsigned k = 0; k < keys; ++k)
        {
            float const t = keys > 1 ? float(k) / float(keys - 1) : 0.0f;
            rTrack.AddEndKey(t, xCAnimKeyTr(xCQuaternion(0.0f, std::sin(t), 0.0f, std::cos(t)), xCVec3(t, 1.0f, 0.0f)),
                             false);
        }
        rTrack.SetKeyFormat(format);
    }
    animation.RecomputeDuration();
}

// A box skinned rigidly to the arm, with its own skeleton.
inline xCTResourcePtr<xCGeometry> BuildGeometry()
{
    xCTResourcePtr<xCSkeleton> pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    BuildSkeleton(*pSkeleton);
    xSTriangleMesh oBox;
    oBox.BuildBox(xCVec3(-0.5f, 0.0f, -0.5f), xCVec3(0.5f, 1.0f, 0.5f), xColors::White, true);
    oBox.GrabBoneNames().AddCopy("Arm"_xs);
    auto* const pLayer = oBox.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
    pLayer->SetVerticesCount(oBox.GetNbVertices());
    for (unsigned v = 0; v < oBox.GetNbVertices(); ++v)
        (*pLayer)[v].SetRigid0();
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    pGeometry->SetSkeleton(pSkeleton);
    pGeometry->_AddMesh(xTestNewMesh(oBox));
    pGeometry->RecomputeBBox();
    return pGeometry;
}
} // namespace xAnimationFuzzInputs
