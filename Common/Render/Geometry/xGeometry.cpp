// The geometry: cooked form, locators, meshes and their box, installation.
#include "Common/Render/Geometry/xGeometry.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Render/Module/xRenderModule.h"

#include <algorithm>
#include <strings.h>
#include <vector>

// Holds a model's meshes, locators and optional skeleton, and derives from them a bounding box and
// one bone distance per mesh. The skeleton is handled only through its resource base, with two
// installed functions doing the work that needs its real type. Serialize reads and writes the
// cooked form in one fixed order, while Install and Uninstall take the meshes through the mesh
// library before the render module gets the geometry itself.
xREGISTER_CLASS(xCGeometry);

namespace
{
constexpr char const* c_szLogTag = "xGeometry";

// The skeleton handle seen as a handle of its resource base.
template <class T>
xCTResourcePtr<xIResource>& _AsResourceHandle(xCTResourcePtr<T>& handle)
{
    return handle.GrabBaseHandle();
}

bool _EqualNames(xCTStr<char> const& a, xCTStr<char> const& b, bool ignoreCase)
{
    // Comparing lengths first keeps a prefix from matching: "Arm" and "Arm01" differ here, before
    // strncasecmp looks at the characters.
    if (a.GetLength() != b.GetLength())
        return false;
    return ignoreCase ? strncasecmp(a.Sz(), b.Sz(), a.GetLength()) == 0 : a.Equals(b);
}
} // namespace

void xCGeometry::StaticConstructor(xCMetaClass& meta)
{
    // Serialize tests the minor version when loading, to know whether the data holds a box.
    xCMetaClassBuilder(meta).Label("Geometry"_xs).Version(1, 1).Icon(xIcons::Geometry);
}

xCGeometry::xCGeometry() : m_oBBox(xCBox3::Inverted) {}

xCGeometry::~xCGeometry() = default;

xCTResourcePtr<xCGeometry> xCGeometry::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCGeometry> pGeometry;
    g_oGeometryLibrary._RequestResource(reference, request, pGeometry.GrabBaseHandle(), nullptr);
    return pGeometry;
}

void xCGeometry::SetSkeleton(xCTResourcePtr<xCSkeleton> const& skeleton)
{
    // The cast is needed because GrabBaseHandle is reached through a non-const handle. The
    // distances depend on the skeleton, so they are measured again right after the change.
    _AsResourceHandle(m_pSkeleton) = const_cast<xCTResourcePtr<xCSkeleton>&>(skeleton).GrabBaseHandle();
    RecomputeBoneDistances();
}

namespace
{
// Shared by all geometries and null until _SetSkeletonFunctions is called. Setting them does not
// measure existing geometries again; their distances change at the next RecomputeBoneDistances.
xCGeometry::xTBoneDistanceFn s_pfnBoneDistance = nullptr;
xCGeometry::xTBoneCountFn s_pfnBoneCount = nullptr;
} // namespace

void xCGeometry::_SetSkeletonFunctions(xTBoneCountFn count, xTBoneDistanceFn distance)
{
    s_pfnBoneCount = count;
    s_pfnBoneDistance = distance;
}

xIResource* xCGeometry::_GetSkeletonBase() const
{
    return _AsResourceHandle(const_cast<xCGeometry*>(this)->m_pSkeleton).Get();
}

bool xCGeometry::_HasBones() const
{
    xIResource const* const pSkeleton = _GetSkeletonBase();
    // Without a count function any skeleton is taken to have bones, so Serialize still writes it.
    return pSkeleton && (!s_pfnBoneCount || s_pfnBoneCount(*pSkeleton) != 0);
}

// Starts from 0, so a geometry without meshes or measured distances answers 0.
float xCGeometry::GetMaxDistanceBoneToVx() const
{
    float fLargest = 0.0f;
    for (float const fDistance : m_vfBoneDistances)
        fLargest = fDistance > fLargest ? fDistance : fLargest;
    return fLargest;
}

void xCGeometry::RecomputeBoneDistances()
{
    // Entry i belongs to mesh i. A mesh that cannot be measured gets 0 instead of being left out,
    // which keeps the indices in step.
    m_vfBoneDistances.SetLength(m_vpMeshes.GetCount(), true);
    xIResource const* const pSkeleton = _GetSkeletonBase();
    for (unsigned i = 0; i < m_vpMeshes.GetCount(); ++i)
    {
        xCMesh const* const pMesh = m_vpMeshes[i].Get();
        bool const bMeasured = pSkeleton && s_pfnBoneDistance && pMesh && !pMesh->GetMeshBuffer().IsNull();
        m_vfBoneDistances[i] = bMeasured ? s_pfnBoneDistance(*pSkeleton, pMesh->GetMeshBuffer()->GetTriMesh()) : 0.0f;
    }
}

xCLocator const* xCGeometry::FindLocatorByName(xCTStr<char> const& name, bool ignoreCase) const
{
    for (xCLocator const& oLocator : m_voLocators)
        if (_EqualNames(oLocator.m_sName, name, ignoreCase))
            return &oLocator;
    return nullptr;
}

bool xCGeometry::ContainsBuffer(xCMeshBuffer const& buffer) const
{
    for (xCTResourcePtr<xCMesh> const& pMesh : m_vpMeshes)
        if (!pMesh.IsNull() && pMesh->GetMeshBuffer().Get() == &buffer)
            return true;
    return false;
}

// Expects names[i] to be the name of mesh i, in the order before sorting. If the two lists differ
// in length, only the part they share is sorted and further meshes stay in place.
void xCGeometry::SortMeshesByName(xCTVector<xCTString<char>> const& names)
{
    unsigned const uCount = std::min(names.GetCount(), m_vpMeshes.GetCount());
    if (names.GetCount() < 2 || uCount < 2)
        return;
    std::vector<unsigned> vOrder(uCount);
    for (unsigned i = 0; i < uCount; ++i)
        vOrder[i] = i;
    // Sorts indices, not meshes, because the names cannot move along with them. Names {"c", "A",
    // "b"} give the order {1, 2, 0}, so mesh 1 comes first. Case is ignored, and names that are
    // equal that way may end up in either order.
    std::sort(vOrder.begin(), vOrder.end(),
              [&](unsigned a, unsigned b) { return strcasecmp(names[a].Sz(), names[b].Sz()) < 0; });
    std::vector<xCTResourcePtr<xCMesh>> vSorted;
    vSorted.reserve(uCount);
    // The sorted handles are collected in a second list first, as writing straight into m_vpMeshes
    // would overwrite handles still to be read.
    for (unsigned const uIndex : vOrder)
        vSorted.push_back(m_vpMeshes[uIndex]);
    for (unsigned i = 0; i < uCount; ++i)
        m_vpMeshes[i] = vSorted[i];
}

// The mesh should have its buffer by now: without one it adds nothing to the box, and its distance
// is 0.
void xCGeometry::_AddMesh(xCTResourcePtr<xCMesh> const& mesh)
{
    m_vpMeshes.AddCopy(mesh);
    RecomputeBBox();
    RecomputeBoneDistances();
}

void xCGeometry::RecomputeBBox()
{
    m_oBBox = xCBox3::Inverted;
    bool bFirst = true;
    for (xCTResourcePtr<xCMesh> const& pMesh : m_vpMeshes)
    {
        if (pMesh.IsNull() || pMesh->GetMeshBuffer().IsNull())
            continue;
        xCBox3 const& oBox = pMesh->GetMeshBuffer()->GetBBox();
        // The first usable box is copied and later ones extend it. With no usable mesh the box
        // stays inverted.
        if (bFirst)
            m_oBBox = oBox;
        else
            m_oBBox.Extend(oBox);
        bFirst = false;
    }
}

void xCGeometry::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer const& renderer, xCImDrawOpt const& options) const
{
    for (xCTResourcePtr<xCMesh> const& pMesh : m_vpMeshes)
        if (!pMesh.IsNull())
            pMesh->DebugDrawAt(matrix, renderer, options);
}

// The order is base data, locators, mesh count, skeleton flag, meshes, skeleton, box. Saving and
// loading have to keep the same order.
bool xCGeometry::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer) ||
        !xSTSerialize<xCTVector<xCLocator>>::Serialize(serializer, m_voLocators, "Locators"))
        return false;
    bool const bSaving = serializer.IsSaving();
    unsigned uCount = m_vpMeshes.GetCount();
    // A skeleton without bones is not written.
    bool bHasSkeleton = bSaving && _HasBones();
    // Both values come before the content because loading needs them to know how many meshes
    // follow and whether a skeleton does. When loading, they replace the values set above.
    if (!serializer.Serialize(uCount, "MeshCount") || !serializer.Serialize(bHasSkeleton, "HasSkeleton"))
        return false;
    if (bSaving)
    {
        // A null mesh makes the save fail, since the count already written includes it.
        for (xCTResourcePtr<xCMesh>& pMesh : m_vpMeshes)
            if (pMesh.IsNull() || !serializer.Serialize(*pMesh, "Mesh"))
                return false;
        if (bHasSkeleton && !serializer.Serialize(*_GetSkeletonBase(), "Skeleton"))
            return false;
    }
    else
    {
        xCRscRequest const oRequest = xCMeshBuffer::ComputeInnerRequest();
        for (unsigned i = 0; i < uCount; ++i)
        {
            // Each mesh is requested by the dynamic reference and then filled from the stream. It
            // is added to the end of the list, so meshes already there stay in front.
            xCTResourcePtr<xCMesh> pMesh = xCMesh::Request(c_rrDynamicResourceRef, oRequest);
            m_vpMeshes.AddCopy(pMesh);
            if (!serializer.Serialize(*pMesh, "Mesh"))
                return false;
        }
        // Released even when the data has no skeleton, so that an earlier one does not remain.
        _AsResourceHandle(m_pSkeleton).Release();
        if (bHasSkeleton)
        {
            // The library is found by class id, so the skeleton can be created and read through
            // its resource base alone.
            xILibrary* const pLibrary = xFindLibraryByResourceClassId(c_u32SkeletonClassId);
            if (!pLibrary)
            {
                xLog(xSLogLevel::Error, c_szLogTag, "a geometry with a skeleton is read while no skeleton library exists");
                return false;
            }
            xCTResourcePtr<xIResource>& pSkeleton = _AsResourceHandle(m_pSkeleton);
            pLibrary->_RequestResource(c_rrDynamicResourceRef, xCRscRequest::Default, pSkeleton, nullptr);
            if (pSkeleton.IsNull() || !serializer.Serialize(*pSkeleton, "Skeleton"))
                return false;
        }
        // Has to wait until both the meshes and the skeleton are read, since the distances are
        // measured between them.
        RecomputeBoneDistances();
        // Data of minor version 0 ends before the box, so reading on would take bytes that are not
        // there.
        if (serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
            return true;
    }
    return m_oBBox.Serialize(serializer, "BBox");
}

void xCGeometry::EstimateMemorySize(unsigned int& ram, unsigned int& vram) const
{
    xIResource::EstimateMemorySize(ram, vram);
    for (xCTResourcePtr<xCMesh> const& pMesh : m_vpMeshes)
        if (!pMesh.IsNull())
            pMesh->EstimateMemorySize(ram, vram);
}

xCTString<char> xCGeometry::DumpInfo() const
{
    xCTString<char> sInfo;
    xStringBlindFormat(sInfo, "{0} Meshes", m_vpMeshes.GetCount());
    return sInfo;
}

void xCGeometry::GetDependantResources(xCTVector<xCResourceRef>& references)
{
    xIResource::GetDependantResources(references);
    for (xCTResourcePtr<xCMesh> const& pMesh : m_vpMeshes)
        if (!pMesh.IsNull())
            pMesh->GetDependantResources(references);
}

bool xCGeometry::Install()
{
    // Meshes go first, so the render module is handed the geometry after its meshes had their
    // turn. Those already installed are skipped.
    for (xCTResourcePtr<xCMesh> const& pMesh : m_vpMeshes)
        if (!pMesh.IsNull() && !pMesh->IsInstalled())
            g_oMeshLibrary._InstallResourceNow(*pMesh);
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    // Without a render module there is nothing more to install, and that counts as success.
    return !pModule || pModule->InstallGeometry(*this);
}

bool xCGeometry::Uninstall()
{
    for (xCTResourcePtr<xCMesh> const& pMesh : m_vpMeshes)
        if (!pMesh.IsNull() && pMesh->IsInstalled())
            g_oMeshLibrary._UnInstallResourceNow(*pMesh);
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->UninstallGeometry(*this);
}

// Leaves the bounding box alone; Unload resets it separately.
void xCGeometry::_ReleaseContent()
{
    _AsResourceHandle(m_pSkeleton).Release();
    m_vpMeshes.Clear();
    m_voLocators.Clear();
    m_vfBoneDistances.Clear();
}

bool xCGeometry::LoadFromEntry()
{
    // The old content goes before the import starts, so a failed import does not bring it back.
    _ReleaseContent();
    xCResourceImportParams oParams;
    oParams.m_oReference = ComputeResourceRef();
    xIMetaClass const* const pClass = GetMetaClass();
    return pClass && xIResourceImporter::_TryImport(oParams, *pClass, *this);
}

void xCGeometry::LoadDefault()
{
    xIResource::LoadDefault();
    xCTResourcePtr<xCMesh> const pMesh = xCMesh::Request(c_rrDefaultResourceRef, xCRscRequest::Default);
    // A mesh that holds only its default content is accepted too. If no usable mesh is available,
    // the present mesh list and box stay as they are.
    if (pMesh.IsNull() || !(pMesh->IsLoaded() || pMesh->IsLoadedDefault()) || pMesh->GetMeshBuffer().IsNull())
        return;
    m_vpMeshes.Clear();
    m_vpMeshes.AddCopy(pMesh);
    RecomputeBBox();
}

void xCGeometry::Unload()
{
    // The geometry lets go of its own content before the base class unloads.
    _ReleaseContent();
    m_oBBox = xCBox3::Inverted;
    xIResource::Unload();
}
