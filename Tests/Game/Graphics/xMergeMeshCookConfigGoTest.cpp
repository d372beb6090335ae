// The merge-mesh cook configuration: clustering by vertex budget and k-means
// passes, the editor's material buttons, the merge of lone and grouped
// meshes into geometry files, the cases that change nothing, the cooking
// configuration and the level hook.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xLevelMergeCall.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Graphics/xMergeMeshCookConfigGo.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xMultiGameObject.h"
#include "Common/Math/Meshes/xResourceExporter.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

// A concrete exporter: merges run only where one is registered.
class xCTestResourceExporter : public xIResourceExporter
{
    xMETA_CLASS(xCTestResourceExporter, xIResourceExporter, 0x7E57E0E1);
};
// The registration is what lets a merge find a concrete exporter. The test of the cases that
// change nothing marks this meta class abstract for a moment to take the exporter away.
xREGISTER_CLASS(xCTestResourceExporter);

namespace
{
// One mesh for NewMeshes(): a box, repeated along x, under a single material. Its vertex count is
// m_uBoxes times the fixture's m_uBoxVertices.
struct xSMeshSpec
{
    xCBox3 m_oBox;
    xCMaterial* m_pMaterial;
    // Boxes side by side in the one mesh.
    unsigned m_uBoxes = 1;
};

// A scene with one merge tool in its level, two materials and helpers to fill it. A test places
// static meshes, runs GenerateCluster() or Merge(), then reads the tool's clusters, the objects
// left in the level or the files written.
class xCMergeMeshTest : public xCGraphicsSceneTest
{
protected:
    void SetUp() override
    {
        // The base prepares the scene that Add() puts the tool into, so it has to run first.
        // TearDown() goes the other way and calls the base last.
        xCGraphicsSceneTest::SetUp();
        m_pMaterialA = xTestNewMaterial();
        m_pMaterialB = xTestNewMaterial();
        m_pTool = &Add(new xCMergeMeshCookConfigGo());
        // Both vertex limits lie far above any mesh built here, so vertex counts split nothing
        // until a test lowers a limit. They are also not zero, which the cooking test relies on.
        m_pTool->m_uMaxGameObjectVertex = 1000000;
        m_pTool->m_uMaxVertexCluster = 1000000;
        xSTriangleMesh oBox;
        oBox.BuildBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f), xColors::White, true);
        // Measured from a box built with the same options as in NewMeshes(), so the tests can
        // state budgets in boxes without knowing how many vertices a box has.
        m_uBoxVertices = oBox.GetNbVertices();
    }
    void TearDown() override
    {
        m_pMaterialA.Release();
        m_pMaterialB.Release();
        xCGraphicsSceneTest::TearDown();
    }

    // A geometry of the archive whose meshes have the given boxes and materials.
    xCResourceRef NewMeshes(char const* name, std::vector<xSMeshSpec> const& meshes)
    {
        xCResourceRef const oRef("Geo"_xs, xCTStr<char>(name), xCTRegisterClass<xCGeometry>::MetaClass());
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        // Several tests use the same names, such as small.geo. Unloading first leaves the geometry
        // with only the meshes added below.
        pGeometry->Unload();
        for (xSMeshSpec const& rSpec : meshes)
        {
            xSTriangleMesh oTriangles;
            for (unsigned u = 0; u < rSpec.m_uBoxes; ++u)
            {
                // Each step is the box's width plus a gap of 1. Four unit boxes start at x = 0, 2,
                // 4 and 6, so the mesh reaches from 0 to 7.
                xCVec3 const v3Shift(float(u) * (rSpec.m_oBox.GetExtentX() + 1.0f), 0.0f, 0.0f);
                xSTriangleMesh oBox;
                oBox.BuildBox(rSpec.m_oBox.m_v3Min + v3Shift, rSpec.m_oBox.m_v3Max + v3Shift, xColors::White, true);
                oTriangles.AddMesh(oBox, false);
            }
            xCTResourcePtr<xCMesh> pMesh = xCMesh::Request(c_rrDynamicResourceRef, xCRscRequest(0));
            pMesh->SetMeshBuffer(xTestNewMeshBuffer(oTriangles));
            pMesh->SetMaterialResource(xCTResourcePtr<xCMaterial>(rSpec.m_pMaterial));
            pGeometry->_AddMesh(pMesh);
        }
        // The caller gets only the reference. The pointer kept here holds the geometry, which was
        // built in memory, for the objects that look it up by that reference.
        m_vpGeometries.push_back(pGeometry);
        return oRef;
    }
    // Adds an object to the level and returns it, so that a test can still turn or scale it before
    // merging. A merge removes the sources it replaces, so use the result afterwards only for an
    // object that is expected to stay.
    xCStaticMeshGO& Place(xCResourceRef const& geometry, xCVec3 const& position, char const* name = "")
    {
        xCStaticMeshGO& rObject = Add(new xCStaticMeshGO());
        rObject.Ui_GetGeoCpt().SetGeometryRef(geometry);
        rObject.SetInitialPos(position);
        rObject.SetGoName(xCTStr<char>(name));
        return rObject;
    }
    xCResourceRef UnitBox(char const* name, xCMaterial* material, unsigned boxes = 1)
    {
        return NewMeshes(name, {{xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)), material, boxes}});
    }
    std::vector<xCStaticMeshGO*> StaticMeshes() const
    {
        std::vector<xCStaticMeshGO*> vMeshes;
        // Keeps the level's own order. Tests count on it: an object that a merge leaves alone
        // comes before the ones it creates.
        for (xCGameObject* pObject : m_pLevel->GetGameObjects())
            if (xCStaticMeshGO* pMesh = dynamic_cast<xCStaticMeshGO*>(pObject))
                vMeshes.push_back(pMesh);
        return vMeshes;
    }
    std::string Directory() const { return Path("Merged/"); }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> vFiles;
        // With the error code, a missing directory gives an empty range and not an exception, so a
        // merge that wrote nothing simply yields no names.
        std::error_code oError;
        for (auto const& rEntry : std::filesystem::directory_iterator(Directory(), oError))
            vFiles.push_back(rEntry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets the tests compare whole lists.
        std::sort(vFiles.begin(), vFiles.end());
        return vFiles;
    }
    // The entry of a level source of the archive.
    xCArchiveEntry& LevelEntry()
    {
        // The archive name Geo and the entry path Levels/castle.level.xt are what the default
        // output directory is later built from.
        MakeRootFile("Geo/Levels/castle.level.xt");
        return Archive("Geo")->AddEntry(xCTStr<char>((m_sRoot + "Geo/Levels/castle.level.xt").c_str()), "Levels/castle.level.xt"_xs);
    }
    // MergeLevelMesh() gathers and clusters the level by itself, so no GenerateCluster() is needed
    // before it.
    void Merge() { m_pTool->MergeLevelMesh(xCTStr<char>(Directory().c_str())); }
    // Cluster sizes of the first material, in list order.
    std::vector<unsigned> ClusterSizes(unsigned material = 0) const
    {
        std::vector<unsigned> vSizes;
        // The index is not checked, so the caller makes sure that the material was gathered. A
        // cluster without members is listed as 0.
        for (xCMergeMeshCluster const& rCluster : m_pTool->GetExportMats()[material].m_vClusters)
            vSizes.push_back(rCluster.m_vpElements.GetCount());
        return vSizes;
    }

    xCTResourcePtr<xCMaterial> m_pMaterialA;
    xCTResourcePtr<xCMaterial> m_pMaterialB;
    // The level holds the tool, and this is a plain pointer to it. A test that takes the tool out
    // and deletes it has to clear this as well.
    xCMergeMeshCookConfigGo* m_pTool = nullptr;
    unsigned m_uBoxVertices = 0;
};
} // namespace

TEST_F(xCMergeMeshTest, TheVertexBudgetSplitsClusters)
{
    xCResourceRef const oSmall = UnitBox("small.geo", m_pMaterialA.Get());
    xCResourceRef const oBig = UnitBox("big.geo", m_pMaterialA.Get(), 4);
    Place(oSmall, xCVec3(0.0f, 0.0f, 0.0f));
    // The big mesh stands between the two small ones, so distance alone would not set it apart;
    // only the vertex budget does.
    Place(oBig, xCVec3(1.0f, 0.0f, 0.0f));
    Place(oSmall, xCVec3(2.0f, 0.0f, 0.0f));
    struct xSCase
    {
        char const* m_szName;
        xUInt32 m_uLimit;
        std::vector<unsigned> m_vSizes;
    };
    // With n vertices to a box, the limit in the second case is 3n + 1. The small meshes make 2n
    // together and fit, while the big one has 4n. It exceeds the limit even alone and still gets a
    // cluster of its own.
    for (xSCase const& c : {xSCase{"no limit set: every mesh alone", 0, {1, 1, 1}},
                            xSCase{"the big mesh alone", 3 * m_uBoxVertices + 1, {2, 1}}})
    {
        m_pTool->m_uMaxVertexCluster = c.m_uLimit;
        m_pTool->GenerateCluster();
        ASSERT_EQ(m_pTool->GetExportMats().GetCount(), 1u);
        std::vector<unsigned> vSizes = ClusterSizes();
        // Clusters left empty are dropped and the sizes sorted from large to small, so neither the
        // order of the clusters nor spare ones affect the comparison.
        vSizes.erase(std::remove(vSizes.begin(), vSizes.end(), 0u), vSizes.end());
        std::sort(vSizes.rbegin(), vSizes.rend());
        EXPECT_EQ(vSizes, c.m_vSizes) << c.m_szName;
    }
    // Reads the clusters of the last case, which the tool still holds. The sizes {2, 1} would also
    // fit a big mesh paired with a small one; the vertex count 4n shows that the lone mesh is the
    // big one.
    bool bBigAlone = false;
    for (xCMergeMeshCluster const& rCluster : m_pTool->GetExportMats()[0].m_vClusters)
        bBigAlone |= rCluster.m_vpElements.GetCount() == 1 && rCluster.m_uVertexCount == 4 * m_uBoxVertices;
    EXPECT_TRUE(bBigAlone);
}

TEST_F(xCMergeMeshTest, FewOrNegativeIterationsRunOneKMeansPass)
{
    xCResourceRef const oSmall = UnitBox("small.geo", m_pMaterialA.Get());
    // The greedy pass puts 65 with 0 and 40; k-means moves it to 90.
    for (float fX : {0.0f, 40.0f, 90.0f, 65.0f})
        Place(oSmall, xCVec3(fX, 0.0f, 0.0f));
    // With a threshold of 0, a small movement of the means does not end the passes early; they end
    // at the iteration limit or once the means stand still.
    m_pTool->m_fMinKMeanMovement = 0.0f;
    // A negative limit does not mean unlimited: 0, 1 and -1 all give exactly one pass.
    for (xInt32 iIterations : {0, 1, -1})
    {
        m_pTool->m_iMaxKMeanIteration = iIterations;
        m_pTool->GenerateCluster();
        EXPECT_EQ(m_pTool->GetLastKMeanPassCount(), 1u) << iIterations;
    }
    m_pTool->m_iMaxKMeanIteration = 50;
    m_pTool->GenerateCluster();
    EXPECT_GT(m_pTool->GetLastKMeanPassCount(), 1u) << "until the means stop";
    // The sum shows that no mesh was lost or listed twice while it moved between clusters.
    unsigned uMembers = 0;
    for (unsigned u : ClusterSizes())
        uMembers += u;
    EXPECT_EQ(uMembers, 4u) << "every mesh in one cluster";
    // The mean of 0, 40 and 65 is 35, so the mesh at 65 is 30 away from it but only 25 from the
    // one at 90, and it changes cluster. The new means are 20 and 77.5. The mesh at 40 stays with
    // the first, 20 away against 37.5, and nothing moves any more. The boxes' own offset is the
    // same for all and cancels out.
    EXPECT_EQ(ClusterSizes(), (std::vector<unsigned>{2, 2}));
}

TEST_F(xCMergeMeshTest, TheMaterialButtonsWrapAndCountNonEmptyClusters)
{
    // Nothing gathered: the buttons do nothing.
    m_pTool->Ui_NextMat();
    // The index is unsigned and there is no last material to wrap to, so it has to stay at 0 and
    // not step below it.
    m_pTool->Ui_PrevMat();
    EXPECT_EQ(m_pTool->m_uDrawClusterMat, 0u);
    EXPECT_EQ(m_pTool->UI_GetNumValidCluster(), 0u);

    Place(UnitBox("a.geo", m_pMaterialA.Get()), xCVec3(0.0f, 0.0f, 0.0f));
    xCResourceRef const oB = UnitBox("b.geo", m_pMaterialB.Get());
    Place(oB, xCVec3(0.0f, 0.0f, 0.0f));
    // The second mesh of this material is 500 away, too far to share a cluster, which gives it two
    // clusters against one for the other material. The two counts below tell which material is
    // selected.
    Place(oB, xCVec3(500.0f, 0.0f, 0.0f));
    m_pTool->GenerateCluster();
    ASSERT_EQ(m_pTool->GetExportMats().GetCount(), 2u);
    m_pTool->Ui_PrevMat();
    EXPECT_EQ(m_pTool->m_uDrawClusterMat, 1u) << "from the first to the last";
    EXPECT_EQ(m_pTool->UI_GetNumValidCluster(), 2u);
    m_pTool->Ui_NextMat();
    EXPECT_EQ(m_pTool->m_uDrawClusterMat, 0u) << "from the last to the first";
    EXPECT_EQ(m_pTool->UI_GetNumValidCluster(), 1u);
    // The field can be set directly to any number. Index 2 is one past the last of two materials,
    // and the count has to be 0 instead of reading beyond the list.
    m_pTool->m_uDrawClusterMat = 2;
    EXPECT_EQ(m_pTool->UI_GetNumValidCluster(), 0u);
}

TEST_F(xCMergeMeshTest, SharedGeometriesWriteOneFilePerMeshAndSingleMeshesStay)
{
    // The objects stand 100 apart, so with this radius no cluster spans two of them. Sharing a
    // file then comes from the common geometry and not from baking meshes together.
    m_pTool->m_fRadiusMaxCluster = 10.0f;
    xCResourceRef const oPair =
        NewMeshes("pair.geo", {{xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f)), m_pMaterialA.Get()},
                               {xCBox3(xCVec3(0.0f, 2.0f, 0.0f), xCVec3(1.0f, 3.0f, 1.0f)), m_pMaterialB.Get()}});
    Place(oPair, xCVec3(0.0f, 0.0f, 0.0f), "first");
    xCStaticMeshGO& rSecond = Place(oPair, xCVec3(100.0f, 0.0f, 0.0f), "second");
    // Any turn will do here: the identity has an m_fW of 1, and the loop below tells turned
    // objects from unturned ones by that value.
    rSecond.SetInitialRot(xCQuaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    xCStaticMeshGO& rSingle = Place(UnitBox("single.geo", m_pMaterialA.Get()), xCVec3(200.0f, 0.0f, 0.0f));
    Merge();

    // Per material: the first object's mesh is written, the second refers to it.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Mesh_0_0.xgeo", "Mesh_1_0.xgeo"}));
    std::vector<xCStaticMeshGO*> const vMeshes = StaticMeshes();
    // Two objects with two materials each give four new objects, and the untouched single one
    // makes five. The two sources are gone.
    ASSERT_EQ(vMeshes.size(), 5u);
    EXPECT_EQ(vMeshes[0], &rSingle) << "neither rewritten nor removed";
    EXPECT_FALSE(rSingle.GetGeometryCpt().m_rrGeometry.IsEmpty());
    struct xSExpected
    {
        char const* m_szFile;
        float m_fX;
        bool m_bTurned;
    };
    // New objects come grouped by material, and within a material in the order the sources were
    // placed.
    xSExpected const aExpected[] = {{"Mesh_0_0.xgeo", 0.0f, false},
                                    {"Mesh_0_0.xgeo", 100.0f, true},
                                    {"Mesh_1_0.xgeo", 0.0f, false},
                                    {"Mesh_1_0.xgeo", 100.0f, true}};
    // The index i + 1 skips the single mesh at the front. Paths are compared by their ending,
    // since the output directory comes before the file name.
    for (unsigned i = 0; i < 4; ++i)
    {
        xCStaticMeshGO const& rNew = *vMeshes[i + 1];
        EXPECT_TRUE(std::string(rNew.GetGeometryCpt().m_rrGeometry.GetPath().Sz()).ends_with(aExpected[i].m_szFile)) << i;
        EXPECT_EQ(rNew.GetInitialPos().m_fX, aExpected[i].m_fX) << i;
        EXPECT_EQ(rNew.GetInitialRot().m_fW != 1.0f, aExpected[i].m_bTurned) << i;
    }
}

TEST_F(xCMergeMeshTest, AMergedClusterIsBakedInWorldSpace)
{
    xCResourceRef const oSmall = UnitBox("small.geo", m_pMaterialA.Get());
    Place(oSmall, xCVec3(0.0f, 0.0f, 0.0f), "left");
    xCStaticMeshGO& rRight = Place(oSmall, xCVec3(10.0f, 0.0f, 0.0f), "right");
    // Set before the merge, since the scale has to end up in the vertices: the merged object
    // replaces this one.
    rRight._SetScale(xCVec3(2.0f, 2.0f, 2.0f));
    Merge();
    ASSERT_EQ(Files(), std::vector<std::string>{"Mesh_0_0.xgeo"});
    std::vector<xCStaticMeshGO*> const vMeshes = StaticMeshes();
    ASSERT_EQ(vMeshes.size(), 1u) << "the sources are gone";
    // The vertices already hold world positions, so the new object has to sit at the origin. Any
    // other position would shift them a second time.
    EXPECT_EQ(vMeshes[0]->GetInitialPos(), xCVec3(0.0f, 0.0f, 0.0f));

    xCGeometry oRead;
    ASSERT_TRUE(xISerializable::LoadContentFromFile(oRead, xCTStr<char>(Path("Merged/Mesh_0_0.xgeo").c_str()), true));
    ASSERT_EQ(oRead.GetMeshCount(), 1u);
    xCMeshBuffer const& rBuffer = *oRead.GetMeshes()[0]->GetMeshBuffer();
    // Both boxes keep all their vertices; none are shared or dropped in the merge.
    EXPECT_EQ(rBuffer.GetTriMesh().GetNbVertices(), 2 * m_uBoxVertices);
    // The left box covers 0 to 1. The right one starts at 10 and is doubled, so it reaches 10 + 2
    // = 12 in x and 2 in y and z.
    EXPECT_EQ(rBuffer.GetBBox(), xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(12.0f, 2.0f, 2.0f)));
}

// A prefab's sub-level is gathered, loaded for the purpose; its objects move
// into the tool's level and the prefab leaves it. An ignored prefab stays
// unloaded and in place.
TEST_F(xCMergeMeshTest, PrefabContentsAreGatheredAndMovedIntoTheLevel)
{
    xCResourceRef const oBox = UnitBox("inner.geo", m_pMaterialA.Get());
    {
        // The room level lives only inside this block. What follows has to get its objects from
        // the saved file, through the archive entry added at the end.
        xCGameLevel oRoom;
        xCStaticMeshGO* const pInner = new xCStaticMeshGO();
        pInner->Ui_GetGeoCpt().SetGeometryRef(oBox);
        pInner->SetGoName("inner"_xs);
        oRoom.AddGameObject(*pInner);
        xCResourceRef const oRoomRef("Geo"_xs, "Levels/room.level.xt"_xs, xCTRegisterClass<xCGameStream>::MetaClass());
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(oRoomRef);
        xCGameLevelLinks oLinks;
        MakeRootFile("Geo/Levels/room.level.xt");
        std::string const sPath = m_sRoot + "Geo/Levels/room.level.xt";
        ASSERT_TRUE(oRoom.SaveToTextFile(xCTStr<char>(sPath.c_str()), false, &oIdentifier, &oLinks));
        Archive("Geo")->AddEntry(xCTStr<char>(sPath.c_str()), "Levels/room.level.xt"_xs);
    }
    auto const AddPrefab = [&](xCVec3 const& position, bool ignored) -> xCMultiGameObject& {
        xCMultiGameObject& rPrefab = Add(new xCMultiGameObject());
        rPrefab.SetLevelRef(xCResourceRef("Geo"_xs, "Levels/room.level.xt"_xs, nullptr));
        rPrefab.SetInitialPos(position);
        // As read from a level file: nothing applied yet, so the load places the objects.
        rPrefab.MoveGO(xCVec3::Null, xCQuaternion::Identity, true);
        // Both prefabs name the same room, so this flag and their position are the only
        // differences between them.
        rPrefab.m_bIgnoreMerge = ignored;
        return rPrefab;
    };
    xCMultiGameObject& rPrefab = AddPrefab(xCVec3(50.0f, 0.0f, 0.0f), false);
    xCMultiGameObject& rIgnored = AddPrefab(xCVec3(-50.0f, 0.0f, 0.0f), true);
    Place(UnitBox("outer.geo", m_pMaterialA.Get()), xCVec3(0.0f, 0.0f, 0.0f), "outer");
    // The two meshes are about 50 apart, so a radius of 1 leaves each alone in its cluster.
    m_pTool->m_fRadiusMaxCluster = 1.0f;

    m_pTool->UI_GenerateCluster();
    ASSERT_EQ(m_pTool->GetPrefabs().GetCount(), 1u);
    EXPECT_EQ(m_pTool->GetPrefabs()[0], &rPrefab);
    EXPECT_TRUE(rPrefab.IsLoaded()) << "the preview loads the prefab";
    EXPECT_FALSE(rPrefab.GetAddToLevelOnStart());
    EXPECT_FALSE(rIgnored.IsLoaded());
    ASSERT_EQ(m_pTool->GetExportMats().GetCount(), 1u);
    ASSERT_EQ(m_pTool->GetExportMats()[0].m_vMeshes.GetCount(), 2u) << "the outer mesh and the prefab's";
    // The larger x picks the prefab's mesh without relying on the order in which the meshes were
    // gathered.
    float const fFar = std::max(m_pTool->GetExportMats()[0].m_vMeshes[0].m_vPos.m_fX,
                                m_pTool->GetExportMats()[0].m_vMeshes[1].m_vPos.m_fX);
    // The gathered position is the centre of the mesh: the prefab stands at 50 and the unit box
    // has its middle at 0.5.
    EXPECT_EQ(fFar, 50.5f) << "the prefab's mesh where it places it";

    // Each mesh alone in its cluster stays as it is, so the move shows.
    Merge();
    std::vector<xCStaticMeshGO*> const vMeshes = StaticMeshes();
    ASSERT_EQ(vMeshes.size(), 2u);
    std::vector<std::string> vNames;
    for (xCStaticMeshGO const* pMesh : vMeshes)
        vNames.push_back(pMesh->GetGoName().Sz());
    EXPECT_NE(std::find(vNames.begin(), vNames.end(), "inner"), vNames.end());
    for (xCStaticMeshGO const* pMesh : vMeshes)
        if (pMesh->GetGoName().Equals("inner"_xs))
        {
            // The inner object was saved without a position of its own, so the 50 comes from the
            // prefab alone. It has to be kept as the object's initial position, since the prefab
            // is no longer there to place it.
            EXPECT_EQ(pMesh->GetInitialPos().m_fX, 50.0f) << "placed by the prefab";
        }
    std::vector<xCGameObject*> const vObjects(m_pLevel->GetGameObjects().begin(), m_pLevel->GetGameObjects().end());
    // Only addresses are compared, so the check does not depend on the prefab object still
    // existing.
    EXPECT_EQ(std::find(vObjects.begin(), vObjects.end(), &rPrefab), vObjects.end()) << "the split prefab left";
    EXPECT_NE(std::find(vObjects.begin(), vObjects.end(), &rIgnored), vObjects.end());
    // The tool's list has to be emptied too, or it would keep pointing at a prefab that has left
    // the level.
    EXPECT_TRUE(m_pTool->GetPrefabs().IsEmpty());
    // The stream names an entry of this test's archive, which goes away.
    EXPECT_EQ(g_oGameStreamLibrary.FlushFileResources(), 1u) << "no prefab holds the stream any more";
}

TEST_F(xCMergeMeshTest, NothingChangesWithoutAnExporterADirectoryOrAWrittenFile)
{
    xCResourceRef const oSmall = UnitBox("small.geo", m_pMaterialA.Get());
    Place(oSmall, xCVec3(0.0f, 0.0f, 0.0f));
    // Close enough to be merged into one object, so two objects left in the level show that the
    // merge backed out.
    Place(oSmall, xCVec3(1.0f, 0.0f, 0.0f));
    struct xSCase
    {
        // Each case sets up one obstacle, merges into m_sDirectory and takes the obstacle away
        // again.
        char const* m_szName;
        std::function<void()> m_fSet;
        std::function<void()> m_fReset;
        std::string m_sDirectory;
    };
    xIMetaClass* const pExporter = xCTRegisterClass<xCTestResourceExporter>::MetaClass();
    // A folder full in the way of the file, and a file in the way of the folder.
    std::filesystem::create_directories(Path("Blocked/Mesh_0_0.xgeo"));
    // The file inside keeps the blocking folder from being empty, so it cannot be cleared away by
    // a plain remove.
    std::ofstream(Path("Blocked/Mesh_0_0.xgeo/kept")) << "x";
    // A plain file under this name makes it impossible to create a folder below it.
    std::ofstream(Path("NotAFolder")) << "x";
    for (xSCase const& c :
         {xSCase{"no exporter", [&] { pExporter->SetItemFlags(xSMetaItemFlag::eClassAbstract, true); },
                 [&] { pExporter->SetItemFlags(xSMetaItemFlag::eClassAbstract, false); }, Directory()},
          xSCase{"no directory", [] {}, [] {}, Path("NotAFolder/Merged/")},
          xSCase{"the file not written", [] {}, [] {}, Path("Blocked/")}})
    {
        c.m_fSet();
        m_pTool->MergeLevelMesh(xCTStr<char>(c.m_sDirectory.c_str()));
        // Undone right after the merge, because the flag sits on the meta class that the whole
        // program shares and would carry over into the following cases.
        c.m_fReset();
        // The cases share one level, so the sources have to survive each of them for the next one
        // to mean anything.
        EXPECT_EQ(StaticMeshes().size(), 2u) << c.m_szName;
        EXPECT_TRUE(Files().empty()) << c.m_szName;
    }
}

TEST_F(xCMergeMeshTest, TheCookingFillsOnlyUnsetLimitsAndTheDefaultDirectory)
{
    MakeRootFile("merge.ini", "[MergeMesh]\nMaxVertexCluster=300\nMaxGameObjectVertex=700\n");
    xCConfigFileSet oSettings;
    oSettings.AddCfgFile(xCTStr<char>((m_sRoot + "merge.ini").c_str()));
    xCResourceCookingInfo oInfo(*xCTRegisterClass<xCGameLevel>::MetaClass(), LevelEntry(), ""_xs, ""_xs, oSettings);

    // A tool outside any level, with its limits and directory as constructed, so the cooking
    // settings have something to fill.
    xCMergeMeshCookConfigGo oFresh;
    oFresh.ConfigMerge(oInfo);
    EXPECT_EQ(oFresh.m_uMaxVertexCluster, 300u);
    EXPECT_EQ(oFresh.m_uMaxGameObjectVertex, 700u);
    // Built from the archive name and the entry's path without its .level.xt ending, which keeps
    // the output of different levels apart.
    EXPECT_STREQ(oFresh.m_sDirectoryName.Sz(), "MergedMesh/Geo/Levels/castle");
    // The full path puts the root in front and closes with a slash.
    EXPECT_EQ(std::string(oFresh.ComputeRepertoryName().Sz()), m_sRoot + "MergedMesh/Geo/Levels/castle/");

    m_pTool->m_uMaxVertexCluster = 5;
    m_pTool->m_sDirectoryName = "Mine";
    m_pTool->ConfigMerge(oInfo);
    EXPECT_EQ(m_pTool->m_uMaxVertexCluster, 5u) << "set by hand";
    // Already set in SetUp(), so the 700 from the settings file does not replace it.
    EXPECT_EQ(m_pTool->m_uMaxGameObjectVertex, 1000000u);
    EXPECT_STREQ(m_pTool->m_sDirectoryName.Sz(), "Mine");
    // Without ConfigMerge() to fill it in, an empty name leads to a fixed default folder.
    m_pTool->m_sDirectoryName = "";
    EXPECT_EQ(std::string(m_pTool->ComputeRepertoryName().Sz()), m_sRoot + "Mesh/Merged/Default/");
}

TEST_F(xCMergeMeshTest, TheLevelHookMergesWithAToolOfItsOwn)
{
    // Removing the tool from the level does not destroy it, so the test deletes it and clears the
    // pointer. The level then has no tool, and the hook has to bring its own.
    m_pLevel->RemoveGameObject(*m_pTool);
    delete m_pTool;
    m_pTool = nullptr;
    Place(UnitBox("pair.geo", m_pMaterialA.Get(), 2), xCVec3(0.0f, 0.0f, 0.0f));
    MakeRootFile("merge.ini", "[MergeMesh]\nMaxVertexCluster=1000\nMaxGameObjectVertex=1000\n");
    xCConfigFileSet oSettings;
    oSettings.AddCfgFile(xCTStr<char>((m_sRoot + "merge.ini").c_str()));
    xCResourceCookingInfo oInfo(*xCTRegisterClass<xCGameLevel>::MetaClass(), LevelEntry(), ""_xs, ""_xs, oSettings);
    // The hook is reached through a global call object, so it has to be registered first; the
    // assertion below stops the test before an empty one is called.
    _xAddMergeLevelFunction(true);
    ASSERT_FALSE(g_oLevelMergeCall.IsEmpty());
    g_oLevelMergeCall(*m_pLevel, oInfo);
    // The hook's own tool must not stay behind in the level once the merge is done.
    EXPECT_EQ(m_pLevel->FindGameObjectByType(xCMergeMeshCookConfigGo::c_u32MetaClassId), nullptr);
    // A two-box mesh in a one-mesh geometry, alone: left as it is.
    EXPECT_EQ(StaticMeshes().size(), 1u);
}

TEST_F(xCMergeMeshTest, TheSettingsKeepTheirValuesThroughBothForms)
{
    m_pTool->m_sDirectoryName = "Out";
    m_pTool->m_fRadiusMaxCluster = 7.0f;
    m_pTool->m_iMaxKMeanIteration = 3;
    m_pTool->m_uMaxGameObjectVertex = 90;
    // Set to something other than 0, so that the 0 read back shows the selection was left out of
    // both stored forms.
    m_pTool->m_uDrawClusterMat = 4;
    xSTestRoundTrip const oCopies = xTestRoundTrip(*m_pTool);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        // Casting to a reference throws std::bad_cast if a copy has another class, so no null
        // check is needed.
        xCMergeMeshCookConfigGo const& rRead = dynamic_cast<xCMergeMeshCookConfigGo const&>(*pCopy);
        EXPECT_STREQ(rRead.m_sDirectoryName.Sz(), "Out");
        EXPECT_EQ(rRead.m_fRadiusMaxCluster, 7.0f);
        EXPECT_EQ(rRead.m_iMaxKMeanIteration, 3);
        EXPECT_EQ(rRead.m_uMaxGameObjectVertex, 90u);
        EXPECT_EQ(rRead.m_uDrawClusterMat, 0u) << "not saved";
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST(xMergeMeshCookConfigGoMetaTest, ButtonsAndFieldsSharingAnIdAreFoundApart)
{
    // This test has no fixture, so it starts reflection itself before asking for the meta class.
    xStartReflectionForTests();
    xIMetaClass const& rClass = *xCTRegisterClass<xCMergeMeshCookConfigGo>::MetaClass();
    struct xSCase
    {
        xUInt32 m_u32Id;
        char const* m_szMethod;
        char const* m_szField;
    };
    // Methods and fields are looked up separately, so one id can name one of each. Id 0x0E531844,
    // for example, gives a button from FindMethod() and the selected material from FindField().
    for (xSCase const& c : {xSCase{0x0E531844, "Preview Cluster", "m_uDrawClusterMat"},
                            xSCase{0x0E531845, "UI_MergeFromGeneratedCluster", "m_uMaxGameObjectVertex"}})
    {
        xIMetaMethod const* const pMethod = rClass.FindMethod(c.m_u32Id, true);
        xIMetaField const* const pField = rClass.FindField(c.m_u32Id, true);
        ASSERT_NE(pMethod, nullptr);
        ASSERT_NE(pField, nullptr);
        EXPECT_STREQ(pMethod->GetName().Sz(), c.m_szMethod);
        EXPECT_TRUE(pMethod->HasItemFlags(xSMetaItemFlag::eFirst)) << "an editor method";
        EXPECT_STREQ(pField->GetName().Sz(), c.m_szField);
    }
    EXPECT_STREQ(rClass.FindField(0x0E531840, true)->GetCategory().Sz(), "Cluster");
    EXPECT_EQ(rClass.GetVersion(), xCVersion(1, 3));
}
