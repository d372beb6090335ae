// Path fixtures built in code: a floor of 4 x 4 tiles split by a wall that
// leaves a passage on one side, registered in a scene's navigation world.
#pragma once

#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Navigation/Detour/xDetourRequest.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Tests/Navigation/xDetourTestFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace xDetourTest
{
// A box of nx by nz tiles of 4.8 m (16 cells of 0.3 m).
inline xCBox3 PathTilesBox(int nx, int nz)
{
    return xCBox3(xCVec3(0.0f, -1.0f, 0.0f), xCVec3(4.8f * float(nx), 3.0f, 4.8f * float(nz)));
}

// 19.2 m square: a south floor (z < 7) and a north floor (z > 12) joined
// only by a passage at x > 14; the wall between is the missing floor.
struct xSWallFloorMesh : xSTestTiledMesh
{
    explicit xSWallFloorMesh(xUInt8 flags = 0x01) : xSTestTiledMesh(PathTilesBox(4, 4))
    {
        m_oBuilder.AddMesh(MakeQuad(-5.0f, -5.0f, 24.0f, 7.0f, 0.0f), flags);
        m_oBuilder.AddMesh(MakeQuad(-5.0f, 12.0f, 24.0f, 24.0f, 0.0f), flags);
        m_oBuilder.AddMesh(MakeQuad(14.0f, 6.0f, 24.0f, 13.0f, 0.0f), flags);
        AddAllTiles();
        m_iInserted = BuildAndInsertAll();
        m_oMesh.m_bEnabled = true;
    }
    int m_iInserted = 0;
};

// A scene with the navigation context in it.
struct xSNavScene
{
    xSNavScene() { m_pScene->AddSceneContext(m_oContext); }
    ~xSNavScene() { m_pScene->RemoveSceneContext(m_oContext); }
    xCDetourWorld& World() { return m_oContext.m_oWorld; }
    void Frame(float dt)
    {
        m_oTime.Increment(dt);
        m_pScene->_GameUpdate(m_oTime);
    }

    xCDetourSceneContext m_oContext;
    std::unique_ptr<xCGameScene> m_pScene = std::make_unique<xCGameScene>();
    xSTime m_oTime;
};

inline void ExpectNear(xCVec3 const& a, xCVec3 const& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.m_fX, b.m_fX, tolerance);
    EXPECT_NEAR(a.m_fY, b.m_fY, tolerance);
    EXPECT_NEAR(a.m_fZ, b.m_fZ, tolerance);
}
} // namespace xDetourTest
