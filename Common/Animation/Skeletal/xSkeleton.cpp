// The skeleton resource: registration, building, its stored form and its library.
#include "Common/Animation/Skeletal/xSkeleton.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

xREGISTER_CLASS(xCSkeleton);

namespace
{
constexpr char const* c_szTag = "xSkeleton";
// A stored count above this is damaged data, not a skeleton.
constexpr xUInt32 c_u32MaxBones = 4096;

[[maybe_unused]] xCTLibrary<xCSkeleton>* const s_pLibrary = &xGetSkeletonLibrary();
} // namespace

xCTLibrary<xCSkeleton>& xGetSkeletonLibrary()
{
    static xCTLibrary<xCSkeleton>* const s_pOnce = new xCTLibrary<xCSkeleton>();
    return *s_pOnce;
}

void xCSkeleton::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Skeleton"_xs).Version(1, 1); }

xCTResourcePtr<xCSkeleton> xCSkeleton::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCSkeleton> pSkeleton;
    xGetSkeletonLibrary()._RequestResource(reference, request, pSkeleton.GrabBaseHandle(), nullptr);
    return pSkeleton;
}

bool xCSkeleton::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer))
        return false;
    unsigned u32Count = m_voBones.GetCount();
    if (!serializer.Serialize(u32Count, nullptr))
        return false;
    if (!serializer.IsSaving())
    {
        if (u32Count > c_u32MaxBones)
        {
            xLog(xSLogLevel::Error, c_szTag, "a skeleton of %u bones is read: the data is damaged", unsigned(u32Count));
            return false;
        }
        m_voBones.Clear();
        for (unsigned i = 0; i < u32Count; ++i)
            m_voBones.Add();
    }
    for (unsigned i = 0; i < u32Count; ++i)
    {
        xCBone& rBone = m_voBones[i];
        int i32Parent = rBone.m_iParent;
        if (!serializer.Serialize(rBone.m_sName, nullptr) || !serializer.Serialize(rBone.m_sMeshName, nullptr) ||
            !serializer.Serialize(i32Parent, nullptr))
            return false;
        if (!serializer.IsSaving())
        {
            // A parent that is not an earlier bone would loop the hierarchy.
            if (i32Parent < -1 || i32Parent >= int(i))
            {
                xLog(xSLogLevel::Error, c_szTag, "bone %u names parent %d: the data is damaged", i, int(i32Parent));
                m_voBones.Clear();
                return false;
            }
            rBone.m_iParent = i32Parent;
        }
    }
    return true;
}

void xCSkeleton::Unload()
{
    m_voBones.Clear();
    m_bModifying = false;
    xIResource::Unload();
}

int xCSkeleton::_AddBone(xCTStr<char> const& name, int parent)
{
    if (!m_bModifying || parent < -1 || parent >= int(m_voBones.GetCount()))
        return -1;
    xCBone& rBone = m_voBones.Add();
    rBone.m_sName = name;
    rBone.m_sMeshName = name;
    rBone.m_iParent = parent;
    return int(m_voBones.GetCount()) - 1;
}

int xCSkeleton::FindBoneId(xCTStr<char> const& name) const
{
    for (unsigned i = 0; i < m_voBones.GetCount(); ++i)
        if (m_voBones[i].m_sName.Equals(name))
            return int(i);
    return -1;
}

void xCSkeleton::ImRDrawAnimOnion(xCImRenderer const&, xCMatrix4 const&, xCAnimation const&, float, float,
                                  xCColor const&) const
{
}
