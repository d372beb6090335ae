// The merge-mesh cook configuration: a level tool that gathers the meshes of
// the level's static mesh objects, groups them by material, splits each
// material's meshes into spatial clusters (a greedy pass, then k-means under
// a radius and a vertex budget) and writes each cluster as one geometry file
// baked in world space; new static mesh objects referencing those files take
// the place of the sources. Also the level-merge hook of the cooker.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Meshes/xResourceExporter.h"
#include "Common/Math/Values/xVec3.h"

class xCGameLevel;
class xCMaterial;
class xCMesh;
class xCMultiGameObject;
class xCResourceCookingInfo;
class xCStaticMeshGO;

// A vertex limit equal to its default is not set: the configuration fills it.
inline constexpr xUInt32 c_uDefaultMaxVertex = 0;
inline constexpr xUInt32 c_uDefaultMaxVertexGo = 0;

// One gathered mesh of a static mesh object.
struct xExportMesh
{
    unsigned GetVertexCount() const;

    xCStaticMeshGO* m_pGameObject = nullptr;
    // One of the meshes of the object's geometry.
    xCMesh* m_pMesh = nullptr;
    // Index in the material's cluster list.
    xUInt32 m_uCluster = 0;
    // World position of the centre of the mesh buffer's box.
    xCVec3 m_vPos{0.0f, 0.0f, 0.0f};
};

// A cluster of meshes of one material; it lists its members without owning them.
class xCMergeMeshCluster
{
public:
    // Near the mean (from the object's initial position), within the vertex
    // budget, and not a member yet.
    bool CanAddElement(xExportMesh* mesh) const;
    // The mean is not touched.
    void AddElement(xExportMesh* mesh);
    // The members' average (zero when empty); answers how far the mean moved.
    float UpdateClusterMean();
    bool RemoveElement(xExportMesh* mesh);
    void ComputeElementVector(xCTVector<xExportMesh*>& list) const;
    bool Contain(xExportMesh* mesh) const;

    xCTVector<xExportMesh*> m_vpElements;
    xCVec3 m_vMean{0.0f, 0.0f, 0.0f};
    xUInt32 m_uMaxVertex = 65535;
    float m_fMaxRadius = 2.0f;
    xUInt32 m_uVertexCount = 0;
};

// The meshes and clusters of one material, compared by identity.
struct xExportMat
{
    xCMaterial* m_pMaterial = nullptr;
    xCTVector<xExportMesh> m_vMeshes;
    xCTVector<xCMergeMeshCluster> m_vClusters;
};

// A mesh written alone during one merge, with the reference of its file.
struct xLoneMesh
{
    xCMesh* m_pMesh = nullptr;
    xCResourceRef m_oGeometryRef;
};

class xCMergeMeshCookConfigGo : public xIImmaterialGo
{
    xMETA_CLASS(xCMergeMeshCookConfigGo, xIImmaterialGo, 0x0E53183D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMergeMeshCookConfigGo();
    xCMergeMeshCookConfigGo(xCMergeMeshCookConfigGo const&) = delete;
    xCMergeMeshCookConfigGo& operator=(xCMergeMeshCookConfigGo const&) = delete;
    // Frees the materials and the prefab list; unloads nothing, but destroys
    // the prefabs a split took out of the level.
    ~xCMergeMeshCookConfigGo() override;

    // The game-object data, then the settings of each minor version.
    bool Serialize(xISerializer& serializer) override;
    // The clusters of the shown material.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    // Fills the unset vertex limits and the directory from the cooking.
    void ConfigMerge(xCResourceCookingInfo& info);
    void MergeLvl();
    void MergeLevelMesh(xCTStr<char> const& directory);
    // A preview: only prefab instances get loaded.
    void UI_GenerateCluster();
    void UI_MergeFromGeneratedCluster();
    void UI_DirectMerge();
    // The resource root, then the directory name and "/", or the default folder.
    xCTString<char> ComputeRepertoryName() const;
    void FindStaticMeshInLevel(xCGameLevel& level);
    void GenerateCluster();
    void SplitSelectedPrefabs();
    void SplitPrefab(xCMultiGameObject& prefab);
    void UnloadAllPrefabs();
    void MergeFromGeneratedCluster(xCTStr<char> const& directory);
    void Ui_NextMat();
    void Ui_PrevMat();
    xUInt32 UI_GetNumValidCluster() const;
    void DrawCluster(xCImRenderer const& renderer, xCDebugDrawInfo const& info, xUInt32 material) const;

    xCTVector<xExportMat> const& GetExportMats() const { return m_vExportMats; }
    // The prefab instances met by the last gathering, outer ones first.
    xCTVector<xCMultiGameObject*> const& GetPrefabs() const { return m_vpPrefabs; }
    // The most k-means passes a material took in the last clustering.
    xUInt32 GetLastKMeanPassCount() const { return m_uLastKMeanPasses; }

    xCTString<char> m_sDirectoryName;
    xUInt32 m_uMaxGameObjectVertex = c_uDefaultMaxVertexGo;
    xUInt32 m_uMaxVertexCluster = c_uDefaultMaxVertex;
    float m_fRadiusMaxCluster = 50.0f;
    float m_fMinKMeanMovement = 2.0f;
    xInt32 m_iMaxKMeanIteration = 50;
    xUInt32 m_uDrawClusterMat = 0;
    bool m_bDrawRange = false;

    // Clusters one material's gathered meshes; answers the k-means passes run.
    xUInt32 _ClusterMaterial(xExportMat& material) const;

private:
    void _NewCluster(xExportMat& material, xExportMesh& mesh) const;
    // Writes one cluster; false when the file was not written.
    bool _MergeCluster(xExportMat& material, unsigned materialIndex, unsigned clusterIndex,
                       xCTStr<char> const& directory, xCTVector<xLoneMesh>& lones,
                       xCTVector<xCStaticMeshGO*>& listed);

    // Takes a prefab instance of the level: loads its sub-level when needed
    // and gathers it.
    void _GatherPrefab(xCMultiGameObject& prefab);

    xCTVector<xCMultiGameObject*> m_vpPrefabs;
    // Prefabs a split removed from the tool's level: no level owns them now.
    xCTVector<xCMultiGameObject*> m_vpSplitPrefabs;
    xCTVector<xExportMat> m_vExportMats;
    xCResourceCookingInfo* m_pCookingInfo = nullptr;
    xUInt32 m_uLastKMeanPasses = 0;
};

// Writes the nodes' meshes, each under its transform, as one geometry of the
// material; answers the save's result.
bool ExportGeo(xCTBuffer<xIResourceExporter::xSExportNode> const& nodes, xCTResourcePtr<xCMaterial> material,
               xCTStr<char> const& path);

// The level-merge hook: the level's tool object (one made for the call when
// it has none) configures and merges, then leaves the level.
void xMergeLevel(xCGameLevel& level, xCResourceCookingInfo& info);
void _xAddMergeLevelFunction(bool start);
