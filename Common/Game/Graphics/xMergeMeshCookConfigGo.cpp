// The merge-mesh cook configuration: gathering, clustering, the merge, the
// geometry export, the editor's preview and the cooker's hook.
#include "Common/Game/Graphics/xMergeMeshCookConfigGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLevelMergeCall.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xMultiGameObject.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Streams/xConfigFileSet.h"
#include "Common/Kernel/Strings/xStrFunctions.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Shading/xMaterial.h"

#include <algorithm>

// Replaces static meshes of a level by merged ones, grouped by material and by place. Gathering
// walks the level and its prefabs and files each mesh under its material; clustering divides each
// group within a radius and a vertex limit; the merge writes geometry files for the clusters, adds
// new objects and takes the sources out. Clusters point to meshes and meshes to game objects, so
// the order is fixed: gather and cluster, split the prefabs, merge. The editor buttons and
// xMergeLevel drive the same steps, and the debug drawing shows the clusters in between.
xREGISTER_CLASS(xCMergeMeshCookConfigGo);

namespace
{
// The static collision mesh object of the physics keeps its place (and its
// collision) when merged: only its geometry goes.
constexpr xUInt32 c_u32StaticColMeshGOClassId = 0x02E85995;
// Editor methods carry this item flag.
constexpr xUInt32 c_u32EditorMethodFlag = xSMetaItemFlag::eFirst;

// Hands _xAddMergeLevelFunction to the application's global functions during static
// initialisation. When that function runs, it points g_oLevelMergeCall at xMergeLevel.
xCGlobalFunction const s_oAddMergeLevelFunction(&_xAddMergeLevelFunction, 3900, "_xAddMergeLevelFunction");

// Finds the class by its number rather than its C++ type, so no header of that class is needed. An
// unregistered number gives false, as does an object without a meta class.
bool _IsKindOf(xCGameObject const& object, xUInt32 classId)
{
    xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().FindMetaClass(classId);
    return pClass && object.GetMetaClass() && object.GetMetaClass()->IsKindOf(*pClass);
}

// Looks through the registered subclasses of xIResourceExporter for one that is not abstract.
// MergeFromGeneratedCluster uses the answer as a gate only: the files are written by ExportGeo.
bool _HasConcreteExporter()
{
    xCTVector<xIMetaClass const*> vClasses;
    xCMetaClassLister::GrabInstance().ComputeAllInheritedClasses(*xCTRegisterClass<xIResourceExporter>::MetaClass(),
                                                                vClasses);
    for (xIMetaClass const* pClass : vClasses)
        if (!pClass->IsAbstract())
            return true;
    return false;
}

xCTResourcePtr<xCGeometry> _RequestGeometry(xCStaticMeshGO const& object)
{
    return xCGeometry::Request(object.GetGeometryCpt().m_rrGeometry, xCRscRequest::Default);
}

// Initial rotation with the scale, translation the initial position.
xCMatrix4 _WorldTransform(xCStaticMeshGO const& object)
{
    xCMatrix4 m = xCMatrix4::Identity;
    m.SetOrientation(object.GetInitialRot(), object.GetScale());
    m.SetTranslation(object.GetInitialPos());
    return m;
}

// Needed for clusters of one mesh, whose geometry is exported untransformed: the new object must
// take over the old placement to appear in the same spot.
void _CopyPlacement(xCStaticMeshGO& to, xCStaticMeshGO const& from)
{
    to.SetInitialPos(from.GetInitialPos());
    to.SetInitialRot(from.GetInitialRot());
    to._SetScale(from.GetScale());
}

// The output of the generator state * 214013 + 2531011: bits 16 to 30, over 32767.
float _NextColorPart(xUInt32& state)
{
    // The state is updated in place, so successive calls give successive parts. From 0 it becomes
    // 2531011, whose bits give 38, about 0.001; the next call gives 7719, about 0.236.
    state = state * 214013u + 2531011u;
    return float((state >> 16) & 0x7FFFu) / 32767.0f;
}
} // namespace

// ---------------------------------------------------------------------------
// Records.

unsigned xExportMesh::GetVertexCount() const
{
    if (!m_pMesh || m_pMesh->GetMeshBuffer().IsNull())
        return 0;
    return m_pMesh->GetMeshBuffer()->GetTriMesh().GetNbVertices();
}

bool xCMergeMeshCluster::CanAddElement(xExportMesh* mesh) const
{
    // Both limits are exclusive: with a limit of 1000, a cluster holding 600 vertices takes a mesh
    // of 399 but not one of 400. A member is refused, so a mesh must be removed before it can be
    // offered its own cluster again.
    return (mesh->m_pGameObject->GetInitialPos() - m_vMean).GetNorm() < m_fMaxRadius &&
           m_uVertexCount + mesh->GetVertexCount() < m_uMaxVertex && !Contain(mesh);
}

void xCMergeMeshCluster::AddElement(xExportMesh* mesh)
{
    m_vpElements.AddCopy(mesh);
    m_uVertexCount += mesh->GetVertexCount();
}

float xCMergeMeshCluster::UpdateClusterMean()
{
    // The old mean is kept to return how far the centre moved, which _ClusterMaterial sums to
    // decide when to stop. Members at x = 0 and x = 4 move a mean of 1 to 2, so the result is 1.
    xCVec3 const v3Old = m_vMean;
    xCVec3 v3Sum(0.0f, 0.0f, 0.0f);
    for (xExportMesh const* pMesh : m_vpElements)
        v3Sum += pMesh->m_vPos;
    m_vMean = m_vpElements.IsEmpty() ? xCVec3(0.0f, 0.0f, 0.0f) : v3Sum / float(m_vpElements.GetCount());
    return (m_vMean - v3Old).GetNorm();
}

bool xCMergeMeshCluster::RemoveElement(xExportMesh* mesh)
{
    unsigned const uIndex = m_vpElements.Find(mesh);
    // Find answers xCt::uMax for a mesh that is not a member. Leaving here keeps the vertex count
    // from being reduced for something never added.
    if (uIndex == xCt::uMax)
        return false;
    m_uVertexCount -= mesh->GetVertexCount();
    m_vpElements.Remove(uIndex);
    return true;
}

void xCMergeMeshCluster::ComputeElementVector(xCTVector<xExportMesh*>& list) const
{
    list.CopyFrom(m_vpElements.GetData(), m_vpElements.GetCount());
}

bool xCMergeMeshCluster::Contain(xExportMesh* mesh) const { return m_vpElements.Find(mesh) != xCt::uMax; }

// ---------------------------------------------------------------------------
// The tool object.

void xCMergeMeshCookConfigGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version 3 has to agree with the number Serialize uses when saving, since loading
    // chooses the fields to read by it.
    oClass.Label("Merge Mesh Cook Config"_xs).Version(1, 3).Icon("icon_level_new_16.png"_xs);
    oClass.Category(""_xs);
    auto& rPreview = xMETA_METHOD(oClass, 0x0E531844, UI_GenerateCluster);
    rPreview.SetHelp("Generate Cluster with given parameters. Cluster are sorted by mat, and will be optimized with the K mean Method."_xs);
    rPreview.SetName("Preview Cluster"_xs);
    auto& rMerge = xMETA_METHOD(oClass, 0x0E531845, UI_MergeFromGeneratedCluster);
    rMerge.SetHelp("Merge all static col from generated cluster. New Fbx will be generated at the given path. WARNING : "
                   "The scene will be modified in the process: \n-Some Static mesh will be replaced \n-Some static col "
                   "mesh will see their geometry cpt cleared \n-New static mesh will added"_xs);
    auto& rDirect = xMETA_METHOD(oClass, 0x0E53183F, UI_DirectMerge);
    rDirect.SetHelp("Merge all static col mesh in current level"_xs);
    for (xIMetaItem* pMethod : {static_cast<xIMetaItem*>(&rPreview), static_cast<xIMetaItem*>(&rMerge), static_cast<xIMetaItem*>(&rDirect)})
        pMethod->SetItemFlags(c_u32EditorMethodFlag, true);

    oClass.Category("Export"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E53183E, m_sDirectoryName)
        .SetHelp("Path from directory root where all FBX generated will be saved"_xs);
    oClass.Category("GOs Option"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E531845, m_uMaxGameObjectVertex)
        .SetHelp("If a GameObject have more vertex than that value, it will be completely ignored"_xs);
    oClass.Category("Cluster"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E531840, m_uMaxVertexCluster)
        .SetHelp("How many vertex a cluster can contain. Note : if a mesh have more vertex than this limit, it will "
                 "hand in a cluster alone"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E531841, m_fRadiusMaxCluster);
    xMETA_ATTRIBUTE(oClass, 0x0E531842, m_fMinKMeanMovement)
        .SetHelp("KMean will stop if all cluster movement is < to this value"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E531843, m_iMaxKMeanIteration)
        .SetHelp("KMean will stop after the set amount iteration whatever is the current clusters state"_xs);
    oClass.Category("Debug"_xs);
    auto& rPrev = xMETA_METHOD(oClass, 0x0E5487EF, Ui_PrevMat);
    rPrev.SetLabel("<"_xs);
    rPrev.SetHelp("See previous Mat"_xs);
    rPrev.SetItemFlags(c_u32EditorMethodFlag, true);
    auto& rNext = xMETA_METHOD(oClass, 0x0E5487EE, Ui_NextMat);
    rNext.SetLabel(">"_xs);
    rNext.SetItemFlags(c_u32EditorMethodFlag, true);
    xMETA_ATTRIBUTE(oClass, 0x0E531844, m_uDrawClusterMat)
        .SetHelp("Current material's clusters displayed after generation"_xs);
    xMETA_GETTER_PROPERTY(oClass, 0x0E5487ED, UI_GetNumValidCluster)
        .SetHelp("How many cluster are currently displayed"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E87C9A9, m_bDrawRange).SetHelp("Show or Hide clusters' range"_xs);
    oClass.Category(""_xs);
}

xCMergeMeshCookConfigGo::xCMergeMeshCookConfigGo() = default;

xCMergeMeshCookConfigGo::~xCMergeMeshCookConfigGo()
{
    // Split prefabs have left the level's list, so this object holds them until UnloadAllPrefabs
    // deletes them. Any still here come from a merge that ended before that call.
    for (xCMultiGameObject* pPrefab : m_vpSplitPrefabs)
        delete pPrefab;
}

bool xCMergeMeshCookConfigGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    // Saving writes the newest layout, while loading follows the stream's minor version: 0 has
    // none of these fields, 1 adds the folder and cluster limits, 2 the iteration settings, 3 the
    // object limit. Fields an older stream lacks keep their current values.
    xUInt32 const uMinor =
        serializer.IsSaving() ? 3u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && (!serializer.Serialize(m_sDirectoryName, "m_sDirectoryName") ||
                        !serializer.Serialize(m_uMaxVertexCluster, "m_uMaxVertexCluster") ||
                        !serializer.Serialize(m_fRadiusMaxCluster, "m_fRadiusMaxCluster")))
        return false;
    if (uMinor >= 2)
    {
        // The signed bound travels as an unsigned value and is cast back afterwards: -1 is stored
        // as 4294967295 and returns as -1. It starts from the member because the same call also
        // saves.
        xUInt32 uIterations = xUInt32(m_iMaxKMeanIteration);
        if (!serializer.Serialize(m_fMinKMeanMovement, "m_fMinKMeanMovement") ||
            !serializer.Serialize(uIterations, "m_iMaxKMeanIteration"))
            return false;
        m_iMaxKMeanIteration = xInt32(uIterations);
    }
    return uMinor < 3 || serializer.Serialize(m_uMaxGameObjectVertex, "m_uMaxGameObjectVertex");
}

// ---------------------------------------------------------------------------
// Configuration.

void xCMergeMeshCookConfigGo::ConfigMerge(xCResourceCookingInfo& info)
{
    // Only the address is kept, and _MergeCluster uses it later to report new geometries, so the
    // info must outlive the merge.
    m_pCookingInfo = &info;
    if (xCConfigFileSet const* pSet = info.m_pConfiguration)
    {
        unsigned uValue = 0;
        // A configured limit replaces the member only while that still equals the default, so a
        // different value set on the object wins. A missing key or a zero changes nothing.
        if (pSet->ReadUInt("MergeMesh", "MaxVertexCluster", uValue) && uValue != 0 &&
            m_uMaxVertexCluster == c_uDefaultMaxVertex)
            m_uMaxVertexCluster = uValue;
        uValue = 0;
        if (pSet->ReadUInt("MergeMesh", "MaxGameObjectVertex", uValue) && uValue != 0 &&
            m_uMaxGameObjectVertex == c_uDefaultMaxVertexGo)
            m_uMaxGameObjectVertex = uValue;
    }
    if (!m_sDirectoryName.IsEmpty())
        return;
    // Without a folder of its own, the object derives one from the level's path: with the root
    // taken off, Levels\Town.level.xt becomes MergedMesh/Levels/Town.
    xCTString<char> sSource(info.GetSourceFilePath());
    sSource.RemoveAny(".level.xt"_xs, [](char const* at, char const* text, unsigned length) { return xStrNEq(at, text, length); });
    xCTString<char> const sRoot(g_oArchiveManager.GetRootDirectory());
    if (!sRoot.IsEmpty())
        sSource.RemoveAny(sRoot, [](char const* at, char const* text, unsigned length) { return xStrNEq(at, text, length); });
    // Forward separators: the folder is made on the host's file system.
    m_sDirectoryName = "MergedMesh/";
    m_sDirectoryName.AddStr(sSource);
    m_sDirectoryName.Replace('\\', '/');
}

xCTString<char> xCMergeMeshCookConfigGo::ComputeRepertoryName() const
{
    // Both branches end in a separator because _MergeCluster appends the file name directly:
    // MergedMesh/Levels/Town becomes the root followed by MergedMesh/Levels/Town/.
    xCTString<char> sName(g_oArchiveManager.GetRootDirectory());
    if (m_sDirectoryName.IsEmpty())
        sName.AddStr("Mesh/Merged/Default/"_xs);
    else
    {
        sName.AddStr(m_sDirectoryName);
        sName.AddChar('/');
    }
    return sName;
}

void xCMergeMeshCookConfigGo::MergeLvl()
{
    // Gathering fills the list that SplitSelectedPrefabs walks, so it comes first. The split must
    // precede the merge, which removes source objects from this level and would not find those
    // still in a prefab's sub-level.
    xCTString<char> const sDirectory = ComputeRepertoryName();
    GenerateCluster();
    SplitSelectedPrefabs();
    MergeFromGeneratedCluster(sDirectory);
}

void xCMergeMeshCookConfigGo::MergeLevelMesh(xCTStr<char> const& directory)
{
    // The same sequence as MergeLvl, but the caller's folder is used as given and so needs its
    // trailing separator.
    GenerateCluster();
    SplitSelectedPrefabs();
    MergeFromGeneratedCluster(directory);
}

void xCMergeMeshCookConfigGo::UI_GenerateCluster() { GenerateCluster(); }

void xCMergeMeshCookConfigGo::UI_MergeFromGeneratedCluster()
{
    // Works on the clusters of the last UI_GenerateCluster and does not gather again; without that
    // preview there is nothing to merge.
    SplitSelectedPrefabs();
    MergeFromGeneratedCluster(ComputeRepertoryName());
}

void xCMergeMeshCookConfigGo::UI_DirectMerge() { MergeLvl(); }

// ---------------------------------------------------------------------------
// Gathering and clustering.

void xCMergeMeshCookConfigGo::FindStaticMeshInLevel(xCGameLevel& level)
{
    if (!_IsKindOf(*this, c_u32MetaClassId))
        return;
    xIMetaClass const* const pStaticMesh = xCTRegisterClass<xCStaticMeshGO>::MetaClass();
    xIMetaClass const* const pPrefabClass = xCTRegisterClass<xCMultiGameObject>::MetaClass();
    // A prefab's gathering may load objects into its own sub-level, never into
    // this one: the walk's list stays as it is.
    for (xCGameObject* pObject : level.GetGameObjects())
    {
        if (pObject->GetMetaClass() && pPrefabClass && pObject->GetMetaClass()->IsKindOf(*pPrefabClass))
        {
            _GatherPrefab(static_cast<xCMultiGameObject&>(*pObject));
            continue;
        }
        if (!pObject->GetMetaClass() || !pObject->GetMetaClass()->IsKindOf(*pStaticMesh))
            continue;
        xCStaticMeshGO& rObject = static_cast<xCStaticMeshGO&>(*pObject);
        // Three states: True leaves the object out, False takes it even when it starts hidden, and
        // the remaining state takes it only if it starts visible.
        xCTriBool const& rIgnored = rObject.m_bIgnoredByMerge;
        if (rIgnored.GetValue() == xCTriBool::True)
            continue;
        if (!rObject.IsVisibleOnStart() && rIgnored.GetValue() != xCTriBool::False)
            continue;
        if (rObject.GetGeometryCpt().m_rrGeometry.IsEmpty())
            continue;
        xCTResourcePtr<xCGeometry> const pGeometry = _RequestGeometry(rObject);
        if (pGeometry.IsNull() || pGeometry->GetMeshCount() == 0)
            continue;
        // Vertices are totalled before any mesh is recorded, so the limit applies to the object as
        // a whole. Reaching it is enough: with a limit of 5000, meshes of 2000 and 3000 vertices
        // rule their object out.
        unsigned uVertices = 0;
        for (xCTResourcePtr<xCMesh> const& pMesh : pGeometry->GetMeshes())
            if (!pMesh.IsNull() && !pMesh->GetMeshBuffer().IsNull())
                uVertices += pMesh->GetMeshBuffer()->GetTriMesh().GetNbVertices();
        if (uVertices >= m_uMaxGameObjectVertex)
            continue;
        for (unsigned i = 0; i < pGeometry->GetMeshCount(); ++i)
        {
            xCMesh* const pMesh = pGeometry->GetMeshes()[i].Get();
            if (!pMesh)
                continue;
            // The mesh's own material is the starting point. A slot override replaces it only if
            // its request succeeds, and meshes past the last slot have no override to look up.
            xCMaterial* pMaterial = pMesh->GetMaterial().Get();
            if (i < xCGoCptGeometry::c_uSlots)
            {
                xCResourceRef const& rOverride = rObject.GetGeometryCpt().GetMatOverride(i);
                if (!rOverride.IsEmpty())
                    if (xCTResourcePtr<xCMaterial> const pOverride =
                            xCMaterial::Request(rOverride, xCRscRequest::DefaultMaterial))
                        pMaterial = pOverride.Get();
            }
            // Groups are keyed by the material's address, so objects sharing a loaded material
            // meet in one group, and meshes without a material share the null one. The lookup is
            // repeated for each mesh, as adding a group may move the array.
            xExportMat* pExport = nullptr;
            for (xExportMat& rMat : m_vExportMats)
                if (rMat.m_pMaterial == pMaterial)
                    pExport = &rMat;
            if (!pExport)
            {
                pExport = &m_vExportMats.Add();
                pExport->m_pMaterial = pMaterial;
            }
            xExportMesh& rMesh = pExport->m_vMeshes.Add();
            rMesh.m_pGameObject = &rObject;
            rMesh.m_pMesh = pMesh;
            rMesh.m_uCluster = 0;
            // The stored position is the centre of the mesh's box, scaled, rotated, then moved. A
            // centre of (1, 0, 0) at scale 2, unrotated, on an object at (10, 0, 0) gives (12, 0,
            // 0). Without a buffer it is the object's position.
            xCVec3 v3Centre(0.0f, 0.0f, 0.0f);
            if (!pMesh->GetMeshBuffer().IsNull())
                v3Centre = pMesh->GetMeshBuffer()->GetBBox().GetCenter();
            xCVec3 const& rScale = rObject.GetScale();
            rMesh.m_vPos = rObject.GetInitialPos() +
                           rObject.GetInitialRot().TransformVector(xCVec3(rScale.m_fX * v3Centre.m_fX,
                                                                          rScale.m_fY * v3Centre.m_fY,
                                                                          rScale.m_fZ * v3Centre.m_fZ));
        }
    }
}

// Bypasses CanAddElement, so a mesh over the vertex limit still gets a cluster, in which nothing
// else then fits. Adding may move the cluster array: hold no reference to another cluster across
// this call.
void xCMergeMeshCookConfigGo::_NewCluster(xExportMat& material, xExportMesh& mesh) const
{
    xCMergeMeshCluster& rCluster = material.m_vClusters.Add();
    rCluster.AddElement(&mesh);
    rCluster.UpdateClusterMean();
    rCluster.m_fMaxRadius = m_fRadiusMaxCluster;
    rCluster.m_uMaxVertex = m_uMaxVertexCluster;
    mesh.m_uCluster = material.m_vClusters.GetCount() - 1;
}

xUInt32 xCMergeMeshCookConfigGo::_ClusterMaterial(xExportMat& material) const
{
    xCTVector<xCMergeMeshCluster>& rClusters = material.m_vClusters;
    // A first rough grouping: each mesh joins the first cluster that takes it, not the nearest, or
    // opens a new one. The mean follows at once, so the result depends on the gathering order.
    for (xExportMesh& rMesh : material.m_vMeshes)
    {
        bool bJoined = false;
        for (unsigned c = 0; c < rClusters.GetCount() && !bJoined; ++c)
            if (rClusters[c].CanAddElement(&rMesh))
            {
                rClusters[c].AddElement(&rMesh);
                rClusters[c].UpdateClusterMean();
                rMesh.m_uCluster = c;
                bJoined = true;
            }
        if (!bJoined)
            _NewCluster(material, rMesh);
    }

    // A negative bound would compare as some four billion: one pass.
    xUInt32 const uMaxPasses = m_iMaxKMeanIteration < 0 ? 1u : xUInt32(m_iMaxKMeanIteration);
    xUInt32 uPasses = 0;
    float fMoved = 0.0f;
    do
    {
        for (xExportMesh& rMesh : material.m_vMeshes)
        {
            // The mesh leaves its cluster before the search, because CanAddElement refuses members
            // and its own vertices would otherwise count against it.
            rClusters[rMesh.m_uCluster].RemoveElement(&rMesh);
            unsigned uBest = xCt::uMax;
            float fBest = 0.0f;
            for (unsigned c = 0; c < rClusters.GetCount(); ++c)
            {
                if (!rClusters[c].CanAddElement(&rMesh))
                    continue;
                float const fDistance = (rClusters[c].m_vMean - rMesh.m_vPos).GetNorm();
                if (uBest == xCt::uMax || fDistance < fBest)
                {
                    uBest = c;
                    fBest = fDistance;
                }
            }
            // Even the old cluster can refuse the mesh, when its mean has drifted away or meshes
            // moved in earlier have used up the room. A new cluster keeps the mesh placed.
            if (uBest == xCt::uMax)
                _NewCluster(material, rMesh);
            else
            {
                rClusters[uBest].AddElement(&rMesh);
                rMesh.m_uCluster = uBest;
            }
        }
        // Movement is summed over all clusters, not judged one by one. Emptied clusters are left
        // out, since an update would throw their mean to the origin; they stay in the array so
        // that the indices in m_uCluster remain valid.
        fMoved = 0.0f;
        for (unsigned c = rClusters.GetCount(); c-- > 0;)
            if (!rClusters[c].m_vpElements.IsEmpty())
                fMoved += rClusters[c].UpdateClusterMean();
        // Counted before the test, so one pass runs even with a bound of 0.
        ++uPasses;
    } while (fMoved > m_fMinKMeanMovement && uPasses < uMaxPasses);
    return uPasses;
}

void xCMergeMeshCookConfigGo::GenerateCluster()
{
    // Drops the previous run's results. Gathering then finishes for all materials before
    // clustering starts, because clusters hold addresses of entries in m_vMeshes, which further
    // additions could move.
    m_vExportMats.Clear();
    m_vpPrefabs.Clear();
    if (xCGameLevel* const pLevel = GetLevel())
        FindStaticMeshInLevel(*pLevel);
    m_uLastKMeanPasses = 0;
    for (xExportMat& rMaterial : m_vExportMats)
        m_uLastKMeanPasses = std::max(m_uLastKMeanPasses, _ClusterMaterial(rMaterial));
}

void xCMergeMeshCookConfigGo::_GatherPrefab(xCMultiGameObject& prefab)
{
    // A prefab left out here takes all its contents with it, whatever the objects inside say for
    // themselves.
    if (prefab.m_bIgnoreMerge || !prefab.IsVisibleOnStart())
        return;
    if (!prefab.IsLoaded())
    {
        prefab.SetAddToLevelOnStart(false);
        prefab.LoadGameStream();
        prefab.LoadLevel();
        if (!prefab.IsLoaded())
            return;
    }
    // Recorded before descending, so an outer prefab stands ahead of those inside it.
    // UnloadAllPrefabs depends on that order.
    m_vpPrefabs.AddCopy(&prefab);
    FindStaticMeshInLevel(prefab.GrabLevel());
}

void xCMergeMeshCookConfigGo::SplitSelectedPrefabs()
{
    xCGameLevel* const pLevel = GetLevel();
    for (xCMultiGameObject* pPrefab : m_vpPrefabs)
    {
        // Nested prefabs are in the list too and get split, but only those placed directly in this
        // level are detached from it. They are kept alive because UnloadAllPrefabs still has to
        // unload them.
        SplitPrefab(*pPrefab);
        if (pLevel && pPrefab->GetLevel() == pLevel)
        {
            pLevel->RemoveGameObject(*pPrefab);
            m_vpSplitPrefabs.AddCopy(pPrefab);
        }
    }
}

void xCMergeMeshCookConfigGo::SplitPrefab(xCMultiGameObject& prefab)
{
    xCGameLevel* const pLevel = GetLevel();
    if (!pLevel)
        return;
    xIMetaClass const* const pPrefabClass = xCTRegisterClass<xCMultiGameObject>::MetaClass();
    xCGameLevel& rSubLevel = prefab.GrabLevel();
    // Runs from the end because each move shortens the list. Inner prefabs are passed over: their
    // objects move when SplitSelectedPrefabs reaches them.
    for (unsigned i = rSubLevel.GetGameObjects().GetCount(); i-- > 0;)
    {
        xCGameObject* const pObject = rSubLevel.GetGameObjects()[i];
        if (pObject->GetMetaClass() && pPrefabClass && pObject->GetMetaClass()->IsKindOf(*pPrefabClass))
            continue;
        rSubLevel.RemoveGameObject(*pObject);
        pLevel->AddGameObject(*pObject);
    }
}

void xCMergeMeshCookConfigGo::UnloadAllPrefabs()
{
    // Inner prefabs first: unloading an outer one destroys the inner ones.
    for (unsigned i = m_vpPrefabs.GetCount(); i-- > 0;)
        if (m_vpPrefabs[i]->IsLoaded())
            m_vpPrefabs[i]->UnloadLevel(true);
    m_vpPrefabs.Clear();
    for (xCMultiGameObject* pPrefab : m_vpSplitPrefabs)
        delete pPrefab;
    m_vpSplitPrefabs.Clear();
}

// ---------------------------------------------------------------------------
// The merge.

bool xCMergeMeshCookConfigGo::_MergeCluster(xExportMat& material, unsigned materialIndex, unsigned clusterIndex,
                                            xCTStr<char> const& directory, xCTVector<xLoneMesh>& lones,
                                            xCTVector<xCStaticMeshGO*>& listed)
{
    xCMergeMeshCluster const& rCluster = material.m_vClusters[clusterIndex];
    xCGameLevel* const pLevel = GetLevel();
    xCTResourceRef<xCMaterial> oMaterialRef;
    if (material.m_pMaterial)
        oMaterialRef = material.m_pMaterial->ComputeResourceRef();
    bool const bLone = rCluster.m_vpElements.GetCount() == 1;
    if (bLone)
    {
        // A lone mesh that is its object's whole geometry gains nothing from an export. The object
        // stays as it is, so it is not listed for removal.
        xExportMesh const& rMesh = *rCluster.m_vpElements[0];
        xCTResourcePtr<xCGeometry> const pGeometry = _RequestGeometry(*rMesh.m_pGameObject);
        if (!pGeometry.IsNull() && pGeometry->GetMeshCount() == 1)
            return true;
        // A lone mesh of a larger geometry needs a file of its own. If this material's group has
        // already exported the same mesh, the file is reused: three lone copies give one file and
        // three objects.
        for (xLoneMesh const& rLone : lones)
            if (rLone.m_pMesh == rMesh.m_pMesh)
            {
                xCStaticMeshGO* const pNew = new xCStaticMeshGO();
                pNew->Ui_GetGeoCpt().SetGeometryRef(rLone.m_oGeometryRef);
                pNew->Ui_GetGeoCpt().GrabMatOverride(0) = oMaterialRef;
                _CopyPlacement(*pNew, *rMesh.m_pGameObject);
                if (pLevel)
                    pLevel->AddGameObject(*pNew);
                // Listed rather than deleted, because other clusters may still hold meshes of this
                // object. Skipping duplicates keeps it from being deleted twice.
                listed.AddCopyIfNotFound(rMesh.m_pGameObject);
                return true;
            }
    }

    // The base name and the texture name only reach an exporter: the index
    // of the material stands for a dynamic material.
    xCTString<char> sBaseName;
    if (material.m_pMaterial && material.m_pMaterial->_GetEntry())
        sBaseName = xFilePath::GetFileNameWithoutAllExtensions(material.m_pMaterial->GetStreamId());
    else
        sBaseName.Print("DYNAMIC_%u", materialIndex);

    xCTVector<xIResourceExporter::xSExportNode> vNodes;
    for (xExportMesh const* pMember : rCluster.m_vpElements)
    {
        xIResourceExporter::xSExportNode& rNode = vNodes.Add();
        rNode.m_sName = pMember->m_pGameObject->GetGoName();
        // Each node owns a copy of the triangles, freed below whether or not the file was written.
        // A member without a buffer leaves its node's mesh empty.
        rNode.m_pTriangleMesh = new xSTriangleMesh();
        if (!pMember->m_pMesh->GetMeshBuffer().IsNull())
            rNode.m_pTriangleMesh->CopyFrom(pMember->m_pMesh->GetMeshBuffer()->GetTriMesh(), false);
        // A shared cluster has each placement baked into its vertices, so its new object is given
        // none. A lone mesh stays in its own space, which lets one file serve objects placed
        // elsewhere.
        rNode.m_mTransform = bLone ? xCMatrix4::Identity : _WorldTransform(*pMember->m_pGameObject);
        rNode.m_sMaterialName = sBaseName;
    }
    xCTString<char> sPath(directory);
    xCTString<char> sFile;
    // The two indices make the name unique within a run: the sixth cluster of the third material
    // becomes Mesh_2_5.xgeo. A later run into the same folder uses the same names again.
    sFile.Print("Mesh_%u_%u.xgeo", materialIndex, clusterIndex);
    sPath.AddStr(sFile);
    bool const bWritten = ExportGeo(vNodes, xCTResourcePtr<xCMaterial>(material.m_pMaterial), sPath);
    for (xIResourceExporter::xSExportNode& rNode : vNodes)
        delete rNode.m_pTriangleMesh;
    // A file not written keeps its sources and gains no object.
    if (!bWritten)
        return false;
    if (xCArchiveManager* const pArchives = xCArchiveManager::GetInstance())
        pArchives->RefreshResourceListFromDisk(true);

    xCResourceRef oGeometryRef;
    oGeometryRef.SetFromFilePath(sPath);
    oGeometryRef.SetResourceClass(xCTRegisterClass<xCGeometry>::MetaClass());
    if (m_pCookingInfo && m_pCookingInfo->m_pExtraResources)
        m_pCookingInfo->AddExtraResourceToCook(oGeometryRef, *xCTRegisterClass<xCGeometry>::MetaClass());
    xCStaticMeshGO* const pNew = new xCStaticMeshGO();
    pNew->Ui_GetGeoCpt().SetGeometryRef(oGeometryRef);
    // ExportGeo puts a single mesh in the geometry, so slot 0 is the one to override.
    pNew->Ui_GetGeoCpt().GrabMatOverride(0) = oMaterialRef;
    if (bLone)
    {
        xLoneMesh& rLone = lones.Add();
        rLone.m_pMesh = rCluster.m_vpElements[0]->m_pMesh;
        rLone.m_oGeometryRef = oGeometryRef;
        _CopyPlacement(*pNew, *rCluster.m_vpElements[0]->m_pGameObject);
    }
    if (pLevel)
        pLevel->AddGameObject(*pNew);
    for (xExportMesh const* pMember : rCluster.m_vpElements)
        listed.AddCopyIfNotFound(pMember->m_pGameObject);
    return true;
}

void xCMergeMeshCookConfigGo::MergeFromGeneratedCluster(xCTStr<char> const& directory)
{
    if (!xCreateDirectory(directory, xSDirectoryCreate::eIfMissing, true))
        return;
    if (!_HasConcreteExporter())
        return;
    xCTVector<xCStaticMeshGO*> vListed;
    for (unsigned mi = 0; mi < m_vExportMats.GetCount(); ++mi)
    {
        xExportMat& rMaterial = m_vExportMats[mi];
        // Kept per material because the reuse test compares only the mesh, while each written file
        // also carries its group's material.
        xCTVector<xLoneMesh> vLones;
        for (unsigned ci = 0; ci < rMaterial.m_vClusters.GetCount(); ++ci)
            if (!rMaterial.m_vClusters[ci].m_vpElements.IsEmpty())
                _MergeCluster(rMaterial, mi, ci, directory, vLones, vListed);
    }
    xCGameLevel* const pLevel = GetLevel();
    // Sources go only after every cluster has been handled, since the exports read meshes and
    // placements through them.
    for (xCStaticMeshGO* pObject : vListed)
    {
        if (_IsKindOf(*pObject, c_u32StaticColMeshGOClassId))
        {
            pObject->Ui_GetGeoCpt().SetGeometryRef(xCResourceRef());
            continue;
        }
        if (pLevel)
            pLevel->RemoveGameObject(*pObject);
        delete pObject;
    }
    // The groups still point to objects just deleted, so they must be emptied before anything
    // draws or merges from them.
    m_vExportMats.Clear();
    UnloadAllPrefabs();
}

// ---------------------------------------------------------------------------
// Editor buttons and drawing.

void xCMergeMeshCookConfigGo::Ui_NextMat()
{
    unsigned const n = m_vExportMats.GetCount();
    if (n != 0)
        m_uDrawClusterMat = (m_uDrawClusterMat + 1) % n;
}

void xCMergeMeshCookConfigGo::Ui_PrevMat()
{
    unsigned const n = m_vExportMats.GetCount();
    // The index is unsigned, so 0 has to be wrapped by hand to the last material. An index beyond
    // the list lands there too: with 3 materials, both 0 and 7 give 2.
    if (n != 0)
        m_uDrawClusterMat = (m_uDrawClusterMat == 0 || m_uDrawClusterMat > n) ? n - 1 : m_uDrawClusterMat - 1;
}

xUInt32 xCMergeMeshCookConfigGo::UI_GetNumValidCluster() const
{
    if (m_uDrawClusterMat >= m_vExportMats.GetCount())
        return 0;
    xUInt32 uCount = 0;
    for (xCMergeMeshCluster const& rCluster : m_vExportMats[m_uDrawClusterMat].m_vClusters)
        if (!rCluster.m_vpElements.IsEmpty())
            ++uCount;
    return uCount;
}

void xCMergeMeshCookConfigGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (m_uDrawClusterMat < m_vExportMats.GetCount())
        DrawCluster(renderer, info, m_uDrawClusterMat);
}

void xCMergeMeshCookConfigGo::DrawCluster(xCImRenderer const& renderer, xCDebugDrawInfo const& info,
                                          xUInt32 material) const
{
    xExportMat const& rMaterial = m_vExportMats[material];
    xCTVector<xCColor> vColors;
    for (unsigned c = 0; c < rMaterial.m_vClusters.GetCount(); ++c)
    {
        // The seed depends only on the material and cluster numbers, so colours hold from frame to
        // frame. Cluster 0 seeds with 0 for every material and comes out near (0.001, 0.236,
        // 0.648).
        xUInt32 uState = 1234u * (material + 1) * c;
        float const fR = _NextColorPart(uState);
        float const fG = _NextColorPart(uState);
        float const fB = _NextColorPart(uState);
        // Stored before empty clusters are skipped, so that vColors has an entry for each cluster
        // and can be indexed by m_uCluster below.
        vColors.AddCopy(xCColor(fR, fG, fB, 1.0f));
        xCMergeMeshCluster const& rCluster = rMaterial.m_vClusters[c];
        if (rCluster.m_vpElements.IsEmpty())
            continue;
        xCImDrawOpt const oOpt(info.m_oDrawOpt, vColors[c]);
        renderer.DrawSphere(rCluster.m_vMean, 1.0f, oOpt);
        if (m_bDrawRange)
            renderer.DrawCircle(rCluster.m_vMean, m_fRadiusMaxCluster, xCVec3::UnitY, oOpt);
    }
    for (xExportMesh const& rMesh : rMaterial.m_vMeshes)
    {
        if (rMesh.m_uCluster >= rMaterial.m_vClusters.GetCount())
            continue;
        xCImDrawOpt const oOpt(info.m_oDrawOpt, vColors[rMesh.m_uCluster]);
        renderer.DrawArrow(rMaterial.m_vClusters[rMesh.m_uCluster].m_vMean, rMesh.m_vPos, 0.3f, oOpt);
        if ((info.m_bHighlighted || info.m_bSelected) && !rMesh.m_pMesh->GetMeshBuffer().IsNull())
            renderer.DrawMeshBuffer(rMesh.m_pMesh->GetMeshBuffer(), _WorldTransform(*rMesh.m_pGameObject), oOpt);
    }
}

// ---------------------------------------------------------------------------
// Free functions.

bool ExportGeo(xCTBuffer<xIResourceExporter::xSExportNode> const& nodes, xCTResourcePtr<xCMaterial> material,
               xCTStr<char> const& path)
{
    // The file is built from three dynamic resources: the buffer takes the triangles of all nodes,
    // one mesh joins it to the material, and the geometry holds that mesh. If one is null, nothing
    // is written.
    xCTResourcePtr<xCMeshBuffer> pBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    xCTResourcePtr<xCMesh> pMesh = xCMesh::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    if (pBuffer.IsNull() || pMesh.IsNull() || pGeometry.IsNull())
        return false;
    pBuffer->Lock();
    xSTriangleMesh& rTriangles = pBuffer->GrabTriMesh();
    for (unsigned i = 0; i < nodes.GetCount(); ++i)
        if (nodes[i].m_pTriangleMesh)
            rTriangles.AddMesh(*nodes[i].m_pTriangleMesh, nodes[i].m_mTransform, false);
    rTriangles.ComputeTangentBinormals();
    rTriangles.GrabBoneNames().Clear();
    pBuffer->InvalidateAllLockFlags();
    pBuffer->Unlock();
    pMesh->Lock();
    pMesh->SetMeshBuffer(pBuffer);
    pMesh->SetMaterialResource(material);
    pMesh->Unlock();
    pGeometry->Lock();
    pGeometry->_AddMesh(pMesh);
    pGeometry->Unlock();
    bool const bSaved = xISerializable::SaveContentToFile(*pGeometry, path, true);
    // The references are dropped before the flush, so this function no longer holds the three
    // resources when the library manager handles what is pending.
    pGeometry.Release();
    pMesh.Release();
    pBuffer.Release();
    g_oLibraryManager.FlushPendingResources(false);
    return bSaved;
}

void xMergeLevel(xCGameLevel& level, xCResourceCookingInfo& info)
{
    // A level may carry its own configuration; otherwise a temporary object with default settings
    // does the work. It must be in the level first, because gathering and merging both go through
    // GetLevel.
    xCGameObject* pFound = level.FindGameObjectByType(xCMergeMeshCookConfigGo::c_u32MetaClassId);
    xCMergeMeshCookConfigGo* pTool = static_cast<xCMergeMeshCookConfigGo*>(pFound);
    bool const bMade = !pTool;
    if (bMade)
    {
        pTool = new xCMergeMeshCookConfigGo();
        level.AddGameObject(*pTool);
    }
    pTool->ConfigMerge(info);
    pTool->MergeLvl();
    // The tool leaves the level in both cases, but only one created here is deleted here.
    level.RemoveGameObject(*pTool);
    if (bMade)
        delete pTool;
}

void _xAddMergeLevelFunction(bool) { g_oLevelMergeCall = xTLevelMergeCall(&xMergeLevel); }
