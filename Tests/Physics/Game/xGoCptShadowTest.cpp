// The shadow component on a game whose sphere-physics engine holds a floor
// box: laid above the floor, hidden over nothing and shown again over the
// floor, one ray per new caster position, inert in a game without engine.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xQuadTree.h"
#include "Common/Physics/Game/xGoCptShadow.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xStaticOBox.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The game answers every request for a physics engine with m_pEngine, so a test chooses between a
// live engine and none by setting that pointer before the level starts. The pointer is only
// borrowed: the engine itself is a member of the fixture.
class xCShadowTestGame : public xIGame
{
public:
    xCPhysicEngine* _GetPhysicEngine() override { return m_pEngine; }
    xCPhysicEngine* m_pEngine = nullptr;
};

// An updated object carrying one shadow.
class xCShadowHolderGo : public xCGameObject
{
public:
    xCShadowHolderGo()
    {
        // The shadow is a member rather than a heap object, so it is added as an existing
        // component and lives exactly as long as its holder.
        AddExistingComponent(m_oShadow, "Shadow"_xs);
        SetGameUpdatable(true);
    }
    xCGoCptShadow m_oShadow;
};

// SetUp prepares the engine, scene and level but leaves the level outside the scene. A test
// therefore calls AddShadow and sets the caster first, then Start, then Frame for each update it
// wants to observe.
class xCGoCptShadowTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The file gives the archive root a Geo folder before the scan; the geometry reference
        // below names that folder.
        MakeRootFile("Geo/readme.txt");
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pTree = std::make_unique<xCQuadTree3>(xCPhysicEngine::eAgentKindCount);
        // The root square reaches 256 units each way, so it holds both the floor, 10 units each
        // way, and the farthest caster of the tests, at x = 50.
        m_pTree->SetRootBounding(xCBox2(-256.0f, -256.0f, 256.0f, 256.0f));
        m_oEngine.SetPartitioning(m_pTree.get());
        // The floor: its top at y = 0, twenty units wide.
        m_oFloor.SetTransformedOBox(xCMatrix4::Identity,
                                    xCOBox3(xCMatrix4::Identity, xCBox3(xCVec3(-10.0f, -1.0f, -10.0f), xCVec3(10.0f, 0.0f, 10.0f))));
        m_oEngine.RegisterObject(m_oFloor);
        m_oGame.m_pEngine = &m_oEngine;
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        // A flat shadow shape of the archive.
        xCResourceRef const oRef("Geo"_xs, "blob.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        m_pBlob = xCGeometry::Request(oRef, xCRscRequest::Default);
        // No blob.geo file is ever written. The requested resource is emptied and given its mesh
        // by hand, a box one unit square and 0.01 high.
        m_pBlob->Unload();
        m_pBlob->_AddMesh(xTestNewBoxMesh(xCVec3(-0.5f, 0.0f, -0.5f), xCVec3(0.5f, 0.01f, 0.5f)));
        m_oBlob = oRef;
    }
    void TearDown() override
    {
        // The order matters from here on: the game stops, the scene gives up its levels and its
        // game, and only then are scene, level and geometry released, before the libraries are
        // flushed.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // Each removal shortens the list, so the first level is fetched anew every time. The loop
        // does nothing when the test has already removed its level.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
        m_pBlob.Release();
        // One test takes the floor out itself and clears the flag, which keeps the floor from
        // being unregistered twice.
        if (m_bFloorIn)
            m_oEngine.UnregisterObject(m_oFloor);
        m_oEngine.SetPartitioning(nullptr);
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        // SetUp pointed the global library manager at the fixture's archives; it goes back to the
        // global archive manager before the base class tears those down.
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }

    xCGoCptShadow& AddShadow()
    {
        xCShadowHolderGo* const pHolder = new xCShadowHolderGo();
        pHolder->m_oShadow.SetGeometryRef(m_oBlob);
        m_pLevel->AddGameObject(*pHolder);
        return pHolder->m_oShadow;
    }
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    void Frame()
    {
        m_oTime.Increment(0.02f);
        m_pScene->_GameUpdate(m_oTime);
    }
    // The node is dereferenced unchecked, so a test asserts that it exists before asking for the
    // position.
    static xCVec3 const& Pos(xCGoCptShadow const& shadow) { return shadow.GetNode()->GetTranslation(); }

    std::unique_ptr<xCQuadTree3> m_pTree;
    xCPhysicEngine m_oEngine;
    xCStaticOBox m_oFloor;
    bool m_bFloorIn = true;
    xCShadowTestGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCTResourcePtr<xCGeometry> m_pBlob;
    xCResourceRef m_oBlob;
    xSTime m_oTime;
};
} // namespace

TEST_F(xCGoCptShadowTest, LiesAboveTheFloorHidesOverNothingAndComesBack)
{
    xCGoCptShadow& rShadow = AddShadow();
    rShadow.SetCasterPos(xCVec3(1.0f, 3.0f, 2.0f));
    Start();
    ASSERT_NE(rShadow.GetRayCastAgent(), nullptr);
    ASSERT_NE(rShadow.GetNode(), nullptr);
    Frame();
    // The floor's top is at y = 0, so the shadow lies 0.05 above it, while x and z are taken
    // straight from the caster.
    EXPECT_NEAR(Pos(rShadow).m_fY, 0.05f, 1e-4f);
    EXPECT_EQ(Pos(rShadow).m_fX, 1.0f);
    EXPECT_EQ(Pos(rShadow).m_fZ, 2.0f);
    EXPECT_EQ(rShadow.GetNode()->GetScale(), xCVec3(1.0f, 1.0f, 1.0f));

    // Past the floor's edge nothing is within reach.
    rShadow.SetCasterPos(xCVec3(50.0f, 3.0f, 0.0f));
    Frame();
    EXPECT_FALSE(rShadow.GetNode()->IsVisible());
    EXPECT_TRUE(rShadow.IsHiddenByMiss());
    EXPECT_TRUE(rShadow.IsVisible()) << "a miss is not the owner's hiding";
    rShadow.SetCasterPos(xCVec3(0.0f, 2.0f, 0.0f));
    Frame();
    EXPECT_TRUE(rShadow.GetNode()->IsVisible()) << "back over the floor";
    EXPECT_NEAR(Pos(rShadow).m_fY, 0.05f, 1e-4f);

    // Hidden by its owner it stays hidden whatever is below.
    rShadow.SetVisible(false);
    rShadow.SetCasterPos(xCVec3(1.0f, 2.0f, 0.0f));
    Frame();
    EXPECT_FALSE(rShadow.GetNode()->IsVisible());
    // The caster moved to x = 1 while the owner hid the shadow, yet the node keeps x = 0 from the
    // last visible frame. The new position is taken up only in the frame after SetVisible(true),
    // without another SetCasterPos.
    EXPECT_EQ(Pos(rShadow).m_fX, 0.0f);
    rShadow.SetVisible(true);
    Frame();
    EXPECT_TRUE(rShadow.GetNode()->IsVisible());
    EXPECT_EQ(Pos(rShadow).m_fX, 1.0f) << "shown, it looks for the ground again";
}

TEST_F(xCGoCptShadowTest, TheSamePositionCastsOneRay)
{
    xCGoCptShadow& rShadow = AddShadow();
    rShadow.m_fSize = 2.0f;
    rShadow.SetCasterPos(xCVec3(0.0f, 3.0f, 0.0f));
    Start();
    Frame();
    EXPECT_EQ(rShadow.GetNode()->GetScale(), xCVec3(4.0f, 4.0f, 4.0f));
    // Without the floor a second ray would miss: none is cast.
    m_oEngine.UnregisterObject(m_oFloor);
    m_bFloorIn = false;
    // Setting equal coordinates again must not count as a move. The shadow stays visible although
    // the floor is gone, and only the change from y = 3 to y = 4 brings the ray that misses and
    // hides it.
    rShadow.SetCasterPos(xCVec3(0.0f, 3.0f, 0.0f));
    Frame();
    EXPECT_TRUE(rShadow.GetNode()->IsVisible());
    rShadow.SetCasterPos(xCVec3(0.0f, 4.0f, 0.0f));
    Frame();
    EXPECT_FALSE(rShadow.GetNode()->IsVisible());

    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    // The fixture still owns the level after its removal from the scene, so rShadow remains valid
    // and can be asked whether it gave up its agent.
    EXPECT_EQ(rShadow.GetRayCastAgent(), nullptr);
}

TEST_F(xCGoCptShadowTest, AGameWithoutEngineLeavesTheShadowInert)
{
    m_oGame.m_pEngine = nullptr;
    xCGoCptShadow& rShadow = AddShadow();
    rShadow.SetCasterPos(xCVec3(1.0f, 3.0f, 0.0f));
    Start();
    EXPECT_EQ(rShadow.GetRayCastAgent(), nullptr);
    Frame();
    ASSERT_NE(rShadow.GetNode(), nullptr);
    EXPECT_TRUE(rShadow.GetNode()->IsVisible());
    // The caster is at (1, 3, 0), but with no ray to place it the node stays at the origin, and it
    // stays visible because no miss was reported either.
    EXPECT_EQ(Pos(rShadow), xCVec3::Null);
}
