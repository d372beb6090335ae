// The animated geometry component: its stored form, the animation's loading
// and the bone queries.
#include "Common/Animation/Game/xGoCptGeometryAnim.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

// Adds an animation and bone queries to a geometry component. The reference is stored after the
// geometry's data and becomes a loaded handle at registration. The bone queries do not read that
// handle: they take the skeleton and the pose in use from the drawable, and the world query builds
// on the local one.
xREGISTER_CLASS(xCGoCptGeometryAnim);

void xCGoCptGeometryAnim::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Geometry animated component"_xs).Version(1, 1).Icon(xIcons::Geometry);
}

bool xCGoCptGeometryAnim::Serialize(xISerializer& serializer)
{
    if (!xCGoCptGeometry::Serialize(serializer) || !m_rrAnim.Serialize(serializer, nullptr))
        return false;
    // Data saved at minor version 0 ends at the animation reference. Reading a flag from it would
    // consume bytes that belong to whatever follows, so m_bFlag then keeps its value.
    bool const bHasFlag = serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    return !bHasFlag || serializer.Serialize(m_bFlag, nullptr);
}

bool xCGoCptGeometryAnim::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The rename is tried only when the base class has not already handled the change.
    return xCGoCptGeometry::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCGoCptGeometryAnm"_xs, "xCGoCptGeometryAnim"_xs);
}

void xCGoCptGeometryAnim::OnGameRegister()
{
    xCGoCptGeometry::OnGameRegister();
    if (m_rrAnim.IsEmpty())
        return;
    if (xIMetaClass const* const pClass = xTGetMetaClassOf<xCAnimation>())
        _xLoadResourceByType(m_rrAnim, *pClass, m_pAnim.GrabBaseHandle(), &xCRscRequest::Default, nullptr);
}

void xCGoCptGeometryAnim::OnGameUnregister()
{
    m_pAnim.Release();
    xCGoCptGeometry::OnGameUnregister();
}

void xCGoCptGeometryAnim::GameStart()
{
    xCGoCptGeometry::GameStart();
    m_u32State = 0;
}

void xCGoCptGeometryAnim::GameStop()
{
    m_u32State = 0;
    xCGoCptGeometry::GameStop();
}

bool xCGoCptGeometryAnim::ComputeBoneMatrixLocal(xCTStr<char> const& bone, xCMatrix4& out) const
{
    xCAnimGraphic3dObject const* const pObject = GetAnimObject();
    if (!IsAnimated() || !pObject || pObject->GetSkeleton().IsNull())
        return false;
    // A negative id means that the skeleton has no bone of that name, so it must be rejected
    // before the cast to unsigned.
    int const iBone = pObject->GetSkeleton()->FindBoneId(bone);
    if (iBone < 0)
        return false;
    xCWorldAnimPose const& rPose = pObject->GetPoseInUse();
    // The pose can hold fewer matrices than the skeleton has bones: bone 3 of a pose that is still
    // empty gives false.
    if (unsigned(iBone) >= rPose.m_vm4Matrices.GetCount())
        return false;
    out = rPose.m_vm4Matrices[unsigned(iBone)];
    return true;
}

bool xCGoCptGeometryAnim::ComputeBoneMatrixInWorld(xCTStr<char> const& bone, xCMatrix4& out) const
{
    xCBasic3dGraphNode const* const pNode = GetNode();
    // A separate matrix keeps out from being both a factor and the target of the product below.
    xCMatrix4 oBone;
    if (!pNode || !ComputeBoneMatrixLocal(bone, oBone))
        return false;
    out.Mul(pNode->GetWorldMatrix(), oBone);
    return true;
}
