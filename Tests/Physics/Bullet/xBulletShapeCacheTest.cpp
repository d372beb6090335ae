// The shape cache shares scaled copies within its tolerance and frees only
// unused entries; copies share their source's arrays. Installed shape lists
// make one Bullet shape per listed shape.
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/x3dShapeList.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletShapeCache.h"
#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"

#include <gtest/gtest.h>

namespace
{
// Checks how the cache hands out, counts and drops scaled mesh shapes, and which Bullet shapes an
// installed list receives. Both tests start from one box mesh reaching from -1 to 1, built in the
// fixture's constructor. Requests and releases are matched by source shape and scale, and the use
// count of an entry decides whether a cleanup may drop it. In the cache test the source is
// declared before the cache, so it outlives the copies that point into its arrays.
class xBulletShapeCacheTest : public testing::Test
{
protected:
    xBulletShapeCacheTest() { m_oMesh.BuildBox(xCVec3(-1.0f), xCVec3(1.0f), xColors::White, false); }

    xSTriangleMesh m_oMesh;
};
} // namespace

TEST_F(xBulletShapeCacheTest, ScalesWithinTheToleranceShareOneCopy)
{
    xCBulletTriangleMeshShape const oSource(m_oMesh);
    EXPECT_TRUE(oSource.OwnsArrays());
    EXPECT_EQ(oSource.GetAllocatedData().m_iTriangleCount, int(m_oMesh.GetNbTriangles()));
    xCBulletShapeCache oCache;
    xCBulletTriangleMeshShape* const pFirst = oCache.Request(oSource, xCVec3(1.0f, 1.0f, 1.0f));
    // 1.00005 is 0.00005 away from the cached 1.0 and counts as the same scale. The 1.001
    // requested further down is 0.001 away and gets an entry of its own.
    xCBulletTriangleMeshShape* const pSecond = oCache.Request(oSource, xCVec3(1.00005f, 1.0f, 1.0f));
    EXPECT_EQ(pFirst, pSecond);
    ASSERT_EQ(oCache.GetEntryCount(), 1u);
    EXPECT_EQ(oCache.GetEntry(0).m_uCount, 2u);
    // The copy shares the source's arrays and owns none.
    EXPECT_FALSE(pFirst->OwnsArrays());
    EXPECT_EQ(pFirst->GetArrayData().m_pfVertices, oSource.GetArrayData().m_pfVertices);
    EXPECT_EQ(pFirst->GetAllocatedData().m_pfVertices, nullptr);

    xCBulletTriangleMeshShape* const pLarger = oCache.Request(oSource, xCVec3(1.001f, 1.0f, 1.0f));
    EXPECT_NE(pLarger, pFirst);
    EXPECT_EQ(oCache.GetEntryCount(), 2u);
    EXPECT_EQ(oCache.FindEntryShape(*pLarger), &oCache.GetEntry(1));

    // Only entries nobody uses go.
    oCache.Release(oSource, xCVec3(1.001f, 1.0f, 1.0f));
    // This entry was requested twice, so one release takes it from 2 to 1 and it survives the
    // cleanup. The 1.001 entry drops from 1 to 0 and goes.
    oCache.Release(oSource, xCVec3(1.0f, 1.0f, 1.0f));
    oCache.Release(oSource, xCVec3(5.0f, 1.0f, 1.0f)); // no entry: nothing happens
    oCache.CleanUnusedEntries();
    ASSERT_EQ(oCache.GetEntryCount(), 1u);
    EXPECT_EQ(oCache.GetEntry(0).m_uCount, 1u);
    oCache.SetActive(true);
    // The remaining entry still has a use count of 1 here, yet switching the cache off empties it.
    oCache.SetActive(false);
    EXPECT_EQ(oCache.GetEntryCount(), 0u);
}

TEST_F(xBulletShapeCacheTest, InstalledListsHoldOneShapePerShape)
{
    xC3dShapeList oList;
    oList.AddBox(xCBox3(xCVec3(0.0f), xCVec3(2.0f, 4.0f, 6.0f)));
    oList.AddSphere().m_oSphere.SetRadius(3.0f);
    oList.AddMesh(xCMatrix4::Identity, m_oMesh);
    void* pInstalled = nullptr;
    ASSERT_TRUE(g_oBulletPhysicModule.InstallShapeList(oList, pInstalled));
    // The untyped handle is the installed record itself, so this cast holds for handles that
    // InstallShapeList filled in.
    auto const* const pRecord = static_cast<xSBulletInstalledShapeList const*>(pInstalled);
    ASSERT_EQ(pRecord->m_vpShapes.GetCount(), 3u);
    EXPECT_EQ(pRecord->m_pSource, &oList);
    // Most recently added first.
    EXPECT_NE(dynamic_cast<xCBulletTriangleMeshShape*>(pRecord->m_vpShapes[0]), nullptr);
    EXPECT_EQ(pRecord->m_vpShapes[1]->getShapeType(), SPHERE_SHAPE_PROXYTYPE);
    EXPECT_EQ(pRecord->m_vpShapes[2]->getShapeType(), BOX_SHAPE_PROXYTYPE);
    EXPECT_TRUE(g_oBulletPhysicModule.UninstallShapeList(pInstalled));
    EXPECT_EQ(xIPhysicModule::GetInstance(), &g_oBulletPhysicModule);
    EXPECT_EQ(g_oBulletPhysicModule.GetName(), "Bullet physic module"_xs);
}
