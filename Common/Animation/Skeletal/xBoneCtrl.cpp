// Bone controllers: registration and the three controllers' matrices.
#include "Common/Animation/Skeletal/xBoneCtrl.h"

#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Time/xTime.h"

#include <cmath>
#include <typeinfo>

// Computes the matrix of one bone from a pose's matrices, one controller object per bone. SetBone
// comes first: without a skeleton the fixed controller returns its stored matrix and the rotating
// one takes the identity as bind pose, while the look-at one needs just the bone index. Update
// stores the time that the next GetMatrix of the rotating controller turns into an angle.
// GetMatrix works in m_m4Matrix, so calls on one controller share that state.
xREGISTER_CLASS(xIBoneCtrl);
xREGISTER_CLASS(xCFixedBoneCtrl);
xREGISTER_CLASS(xCRotateBoneCtrl);
xREGISTER_CLASS(xCBoneCtrlLookAt);

void xIBoneCtrl::StaticConstructor(xCMetaClass&) {}
void xCFixedBoneCtrl::StaticConstructor(xCMetaClass&) {}
void xCRotateBoneCtrl::StaticConstructor(xCMetaClass&) {}
void xCBoneCtrlLookAt::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xIBoneCtrl::GetMetaClass() const
{
    // typeid of the polymorphic object gives its dynamic class, so derived controllers are found
    // without overriding this method.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xIBoneCtrl::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

xCMatrix4 xCFixedBoneCtrl::GetMatrix(xCTBuffer<xCMatrix4 const> const& matrices)
{
    if (!m_pSkeleton || m_u32Bone >= m_pSkeleton->GetBoneCount())
        return m_m4Matrix;
    int const iParent = m_pSkeleton->GetBone(m_u32Bone).GetParentIndex();
    if (iParent < 0 || unsigned(iParent) >= matrices.GetCount())
        return m_m4Matrix;
    xCVec3 const v3Offset = m_pLinked ? m_pLinked->GetBoneOffset() : xCVec3(0.0f, 0.0f, 0.0f);
    // Only the translation is replaced; the rest of m_m4Matrix reaches the caller as its owner set
    // it.
    m_m4Matrix.SetTranslation(matrices[unsigned(iParent)].GetTranslation() + v3Offset);
    return m_m4Matrix;
}

void xCRotateBoneCtrl::Update(xSTime const& step) { m_fTime = step.m_fTotal; }

xCMatrix4 xCRotateBoneCtrl::GetMatrix(xCTBuffer<xCMatrix4 const> const&)
{
    // Runs between -0.3 and 0.3, starting at 0.3 for time 0, where the cosine is 1.
    float const fAngle = (0.3f * std::cos(15.0f * m_fTime) + 1.0f) - 1.0f;
    m_qRotation.SetFromEuler(xCVec3(0.0f, 0.0f, fAngle));
    m_m4Matrix = xCMatrix4::Identity;
    m_m4Matrix.SetOrientation(m_qRotation);
    xCMatrix4 oResult;
    xCMatrix4 const oBind = m_pSkeleton && m_u32Bone < m_pSkeleton->GetBoneCount()
                                ? m_pSkeleton->GetBone(m_u32Bone).GetLocalBindPoseMatrix()
                                : xCMatrix4::Identity;
    // The swing first, then the bone's local bind pose.
    oResult.Mul(oBind, m_m4Matrix);
    return oResult;
}

xCMatrix4 xCBoneCtrlLookAt::GetMatrix(xCTBuffer<xCMatrix4 const> const& matrices)
{
    if (m_u32Bone >= matrices.GetCount())
        return m_m4Matrix;
    xCVec3 v3Target = m_v3Target;
    if (m_pReference)
    {
        xCMatrix4 oInverse;
        if (oInverse.TryInvert(m_pReference->GetBoneReferenceMatrix()))
            v3Target = oInverse.TransformPoint(v3Target);
    }
    xCMatrix4 const& rBone = matrices[m_u32Bone];
    xCVec3 const v3Direction = v3Target - rBone.GetTranslation();
    m_m4Matrix = rBone;
    // Within about 1e-6 of the target there is no usable direction, so the bone keeps the
    // orientation it has in the pose.
    if (v3Direction.GetSquareNorm() > 1e-12f)
        m_m4Matrix.SetOrientation(xCQuaternion::FromAtAndUp(v3Direction, xCVec3(0.0f, 1.0f, 0.0f)));
    return m_m4Matrix;
}
