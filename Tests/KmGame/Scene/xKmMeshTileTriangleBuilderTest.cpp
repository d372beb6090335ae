// The game scene's tile triangles: which collision objects give triangles,
// with which area, from a level of static extents and boxes.
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmMeshTileTriangleBuilder.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(xKmMeshTileTriangleBuilderTest, TheAreaIsTheLowestOfTheFourLowFlags)
{
    // Each row pairs a flag word with the value of its lowest set bit among bits 0 to 3. 0b0110
    // gives 2 and 0b1111 gives 1, because the lower bit wins. 0xF0 has none of the four bits and
    // gives 0, while 0xFFFFFFFC ends in 1100 and gives 4, so higher bits play no part.
    struct xSCase
    {
        xUInt32 m_uFlags;
        xUInt8 m_u8Area;
    } const aCases[] = {{0b0000, 0}, {0b0110, 2}, {0b0001, 1}, {0b1000, 8}, {0b1111, 1}, {0xF0, 0}, {0xFFFFFFFC, 4}};
    for (xSCase const& rCase : aCases)
        EXPECT_EQ(xCKmMeshTileTriangleBuilder::AreaFromObjectFlags(rCase.m_uFlags), rCase.m_u8Area) << rCase.m_uFlags;
}

namespace
{
// Tests queue their objects first and then call AddLevel once, which puts them all into a new
// level and that level into the scene. An object queued after AddLevel would never reach the
// scene.
class xCKmTileTrianglesTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
    }
    void TearDown() override
    {
        // A test that ends before AddLevel has no level, hence the check. When there is one, the
        // scene must let go of it before it is destroyed, or the scene would keep a reference to a
        // dead level.
        if (m_pLevel)
            m_pScene->RemoveLevel(*m_pLevel);
        m_pLevel.reset();
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    xCPhysicStaticExtentGo* AddExtent(xCExtentUnion const& extent, xUInt32 flags, float x)
    {
        auto* const pGo = new xCPhysicStaticExtentGo();
        pGo->SetExtent(extent);
        pGo->SetGameFlags(flags);
        pGo->SetInitialPos(xCVec3(x, 0.0f, 0.0f));
        // The queue keeps creation order, and AddLevel adds in that order. The areas 2, 8, 1
        // expected in the test depend on it.
        m_vpObjects.push_back(pGo);
        return pGo;
    }
    void AddLevel()
    {
        m_pLevel = std::make_unique<xCGameLevel>();
        for (xCGameObject* pObject : m_vpObjects)
            m_pLevel->AddGameObject(*pObject);
        m_pScene->AddLevel(*m_pLevel, false);
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    std::vector<xCGameObject*> m_vpObjects;
};
} // namespace

// Tubes for cylinders, boxes for box extents and static boxes, each with its
// area; spheres, objects without a low flag and other classes give nothing.
TEST_F(xCKmTileTrianglesTest, CollisionObjectsGiveTheirShapesWithTheirArea)
{
    AddExtent(xCExtentUnion(1.0f, 2.0f), 0b0110, 0.0f);
    AddExtent(xCExtentUnion(xCVec3(1.0f, 1.0f, 1.0f)), 0b1000, 5.0f);
    // The sphere carries a low flag, so only its shape can keep it out of the result.
    AddExtent(xCExtentUnion(1.0f), 0b0001, 10.0f);
    // Bit 4 lies just above the four area bits, so this box has area 0 and must give no mesh
    // although its shape is a usable one.
    AddExtent(xCExtentUnion(xCVec3(1.0f, 1.0f, 1.0f)), 0b10000, 15.0f);
    auto* const pBox = new xCPhysicStaticBoxGo();
    pBox->SetGameFlags(0b0001);
    pBox->SetInitialPos(xCVec3(-5.0f, 0.0f, 0.0f));
    m_vpObjects.push_back(pBox);
    // This object has a low flag too, so only its class can exclude it.
    auto* const pOther = new xCPosRotGo();
    pOther->SetGameFlags(0b0001);
    m_vpObjects.push_back(pOther);
    AddLevel();
    // All six objects must be in the scene, otherwise the three meshes expected below could come
    // from failed adds and not from the builder's choice.
    ASSERT_EQ(m_pScene->GetGameObjects().GetCount(), 6u);

    xCKmMeshTileTriangleBuilder oBuilder(*m_pScene);
    EXPECT_EQ(oBuilder.m_pScene, m_pScene.get());
    xCDetourNavMeshByTiles oMesh;
    xCParamInDetourTriangleBuilder oIn;
    oIn.m_pNavMesh = &oMesh;
    // The objects stand between x = -5 and x = 15, well within these bounds, so none is missing
    // because of where it is.
    oIn.m_b3TileBounds = xCBox3(xCVec3(-50, -50, -50), xCVec3(50, 50, 50));
    xCParamOutDetourTriangleBuilder oOut;
    oBuilder.Build(oIn, oOut);
    // The navigation world holds no area marks.
    EXPECT_TRUE(oOut.m_vAreaMarks.IsEmpty());
    ASSERT_EQ(oOut.m_vpMeshes.GetCount(), 3u);
    std::vector<xUInt8> vAreas;
    // Index of the current mesh's first entry in the flat flag array, which holds one entry per
    // triangle, mesh after mesh. With two meshes of 12 triangles last, the third mesh starts 12
    // entries after the second.
    unsigned uFirst = 0;
    for (xSTriangleMesh const* pMesh : oOut.m_vpMeshes)
    {
        // An empty mesh would have no flag of its own, and the next line would read one that
        // belongs to another mesh.
        ASSERT_GT(pMesh->GetNbTriangles(), 0u);
        vAreas.push_back(oOut.m_vu8TriangleFlags[uFirst]);
        for (unsigned i = 0; i < pMesh->GetNbTriangles(); ++i)
            EXPECT_EQ(oOut.m_vu8TriangleFlags[uFirst + i], vAreas.back());
        uFirst += pMesh->GetNbTriangles();
    }
    EXPECT_EQ(vAreas, (std::vector<xUInt8>{2, 8, 1}));
    // The flags walked mesh by mesh must add up to the builder's own triangle count, so no
    // triangle is counted outside the meshes.
    EXPECT_EQ(oOut.GetTrianglesCount(), uFirst);
    // The box extent and the static box are the twelve triangles of a box.
    EXPECT_EQ(oOut.m_vpMeshes[1]->GetNbTriangles(), 12u);
    EXPECT_EQ(oOut.m_vpMeshes[2]->GetNbTriangles(), 12u);
}
