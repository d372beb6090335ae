// The projectile component on a game that owns a sphere-physics engine: the
// emitter's settings, the projectiles' heading and blob shadow, sleeping and
// reuse, the collision callback, a new geometry, and a game without sphere
// physics.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xQuadTree.h"
#include "Common/Physics/Game/xGoCptProjectile.h"
#include "Common/Physics/xCollisionInfo.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A game whose sphere-physics engine is whatever the test puts in m_pEngine. Null makes it a game
// without sphere physics, and the component asks through the overridden getter.
class xCProjectileTestGame : public xIGame
{
public:
    xCPhysicEngine* _GetPhysicEngine() override { return m_pEngine; }
    xCPhysicEngine* m_pEngine = nullptr;
};

// Receives the component's collision callback and keeps the object pointer of each report, so a
// test can check both how often and with what it was called.
class xCCollisionUser
{
public:
    void OnCollide(xCCollisionInfo const& info) { m_vpObjects.push_back(info.m_pObject); }
    std::vector<xIPhysicalObject*> m_vpObjects;
};

// Connects a projectile component to a game, a scene and an engine without putting it on a game
// object. Tests register it themselves, so they can look at the state before and after, and they
// drive time through Frame. Geometries are built in memory under archive names and kept alive by
// the fixture until TearDown.
class xCProjectileTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The files give the two archive folders some content, and they must exist before the scan
        // that finds them.
        MakeRootFile("Geo/readme.txt");
        MakeRootFile("legacy/readme.txt");
        ASSERT_TRUE(Scan());
        // Points the global library manager at this fixture's archives; TearDown sets it back to
        // the global archive manager.
        g_oLibraryManager.Init(*m_pManager);
        m_oTree.SetRootBounding(xCBox2(-256.0f, -256.0f, 256.0f, 256.0f));
        m_oEngine.SetPartitioning(&m_oTree);
        m_oGame.m_pEngine = &m_oEngine;
        m_pScene = std::make_unique<xCGameScene>();
        m_pComponent = std::make_unique<xCGoCptProjectile>();
        // The third link stays null, so the component works here from the game and the scene
        // alone.
        m_pComponent->_SetLinks(&m_oGame, m_pScene.get(), nullptr);
    }
    void TearDown() override
    {
        // Some tests unregister on their own and some never register, so the state is checked
        // first.
        if (m_pComponent->IsRegistered())
            m_pComponent->OnGameUnregister();
        // The component goes before the scene, because its emitter's parent node is the scene's
        // root.
        m_pComponent.reset();
        m_pScene.reset();
        // Detaches the engine from the tree before either is destroyed.
        m_oEngine.SetPartitioning(nullptr);
        // The handles have to be released before the flushes, or the geometries would still be in
        // use.
        m_vpGeometries.clear();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oMaterialLibrary.FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }
    xCResourceRef NewGeometry(char const* name, unsigned meshes, xCTStr<char> const& archive = "Geo"_xs)
    {
        xCResourceRef const oRef(archive, xCTStr<char>(name), xCTRegisterClass<xCGeometry>::MetaClass());
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        pGeometry->Unload();
        // The boxes are 1 wide and stand side by side along x. Only their number matters, since it
        // identifies the geometry in MeshCountShown.
        for (unsigned u = 0; u < meshes; ++u)
            pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(float(u), 0.0f, 0.0f), xCVec3(float(u) + 1.0f, 1.0f, 1.0f)));
        // Holding the handle keeps the in-memory meshes loaded until a projectile requests the
        // same reference.
        m_vpGeometries.push_back(pGeometry);
        return oRef;
    }
    xCEmitedProjectile& Emit(xCVec3 const& position, xCVec3 const& speed)
    {
        xCPooledSphere* const pSphere = m_pComponent->Emit(position, speed);
        EXPECT_NE(pSphere, nullptr);
        // The emitter hands out its spheres by their pooled base type; the nodes are reached
        // through the derived type.
        return static_cast<xCEmitedProjectile&>(*pSphere);
    }
    void Frame(float dt)
    {
        // Time advances first, so that the component and then the engine both work with the same
        // new frame.
        m_oTime.Increment(dt);
        m_pComponent->GameUpdate(m_oTime);
        m_oEngine.Update(m_oTime);
    }
    static unsigned MeshCountShown(xCBasic3dGraphNode const& node)
    {
        // The cast yields null for an empty node as well as for another kind of object, and both
        // count as 0 meshes.
        auto const* pObject = dynamic_cast<xCGraphic3dObject const*>(node.GetObjects().GetFirst());
        return pObject && pObject->GetGeometry() ? pObject->GetGeometry()->GetMeshCount() : 0u;
    }
    static void ExpectNear(xCVec3 const& actual, xCVec3 const& expected)
    {
        EXPECT_NEAR(actual.m_fX, expected.m_fX, 1e-4f);
        EXPECT_NEAR(actual.m_fY, expected.m_fY, 1e-4f);
        EXPECT_NEAR(actual.m_fZ, expected.m_fZ, 1e-4f);
    }

    xCQuadTree3 m_oTree{xCPhysicEngine::eAgentKindCount};
    xCPhysicEngine m_oEngine;
    xCProjectileTestGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGoCptProjectile> m_pComponent;
    std::vector<xCTResourcePtr<xCGeometry>> m_vpGeometries;
    xSTime m_oTime;
};
} // namespace

TEST_F(xCProjectileTest, RegistrationSetsTheEmitterUpUnderTheSceneRoot)
{
    m_pComponent->UISetGeometryRef(NewGeometry("bullet.geo", 1));
    // Setting a geometry on an unregistered component must not bind the emitter to an engine yet.
    EXPECT_EQ(m_pComponent->GetEmitter().GetEngine(), nullptr) << "unregistered: only stored";
    m_pComponent->OnGameRegister();
    xCProjectileEmitter const& rEmitter = m_pComponent->GetEmitter();
    EXPECT_EQ(rEmitter.GetEngine(), &m_oEngine);
    // This and the next two are the component's default settings, passed on to the emitter by the
    // registration.
    EXPECT_EQ(rEmitter.m_fLifeTime, 5.0f);
    EXPECT_EQ(rEmitter.m_fRadius, 0.1f);
    EXPECT_EQ(rEmitter.m_oSurface.GetBounce(), 0.0f);
    EXPECT_EQ(rEmitter.GetParentNode(), &m_pScene->GrabSceneGraph().GrabRootNode());
    EXPECT_TRUE(rEmitter.GetGeometryRef().GetPath().Equals("bullet.geo"_xs));
}

TEST_F(xCProjectileTest, AProjectileTurnsToItsSpeedWithItsShadowBelow)
{
    m_pComponent->UISetGeometryRef(NewGeometry("bullet.geo", 1));
    m_pComponent->OnGameRegister();
    xCEmitedProjectile& rAhead = Emit(xCVec3(0.0f, 1.0f, 0.0f), xCVec3(0.0f, 0.0f, 3.0f));
    ASSERT_NE(rAhead.GetNode(), nullptr);
    ASSERT_NE(rAhead.GetShadowNode(), nullptr);
    xI3dGraphNode const* const pRoot = &m_pScene->GrabSceneGraph().GrabRootNode();
    EXPECT_EQ(rAhead.GetNode()->GetParent(), pRoot);
    EXPECT_EQ(rAhead.GetShadowNode()->GetParent(), pRoot);
    ExpectNear(rAhead.GetShadowNode()->GetTranslation(), xCVec3(0.0f, -0.9f, 0.0f));
    // Twice the radius of 0.1, so the shadow is scaled to the projectile's diameter.
    EXPECT_EQ(rAhead.GetShadowNode()->GetScale(), xCVec3(0.2f, 0.2f, 0.2f));
    xCEmitedProjectile& rAside = Emit(xCVec3(0.0f, 1.0f, 5.0f), xCVec3(3.0f, 0.0f, 0.0f));

    // In flight each main node faces along its speed (falling a little).
    Frame(0.1f);
    // The model's forward axis is +Z; turning it by the node's rotation gives the heading in the
    // world.
    xCVec3 const vAhead = rAhead.GetNode()->GetRotation().TransformVector(xCVec3::UnitZ);
    EXPECT_NEAR(vAhead.m_fX, 0.0f, 1e-4f);
    // Not quite 1, because the fall during the frame tilts the heading a little downwards.
    EXPECT_GT(vAhead.m_fZ, 0.9f);
    xCVec3 const vAside = rAside.GetNode()->GetRotation().TransformVector(xCVec3::UnitZ);
    EXPECT_GT(vAside.m_fX, 0.9f);
    EXPECT_NEAR(vAside.m_fZ, 0.0f, 1e-4f);
    xCVec3 const vFlown = rAhead.GetPosition();
    // 0.1 s at 3 m/s is about 0.3 m, so the projectile has really moved and the shadow check below
    // is not comparing the start.
    EXPECT_GT(vFlown.m_fZ, 0.2f);
    // The shadow follows x and z, but its height stays at -0.9 although the projectile has sunk.
    ExpectNear(rAhead.GetShadowNode()->GetTranslation(), xCVec3(vFlown.m_fX, -0.9f, vFlown.m_fZ));

    // Without speed the heading stays.
    xCQuaternion const qAside = rAside.GetNode()->GetRotation();
    // A zero vector has no direction to turn to, so the last rotation must be kept.
    rAside.SetSpeed(xCVec3(0.0f, 0.0f, 0.0f));
    // No frame follows: setting the position has to move both nodes at once.
    rAside.SetPosition(xCVec3(2.0f, 1.0f, 2.0f));
    ExpectNear(rAside.GetNode()->GetRotation().TransformVector(xCVec3::UnitZ), qAside.TransformVector(xCVec3::UnitZ));
    ExpectNear(rAside.GetShadowNode()->GetTranslation(), xCVec3(2.0f, -0.9f, 2.0f));
}

TEST_F(xCProjectileTest, AfterItsLifetimeAProjectileSleepsHiddenAndIsReused)
{
    m_pComponent->UISetGeometryRef(NewGeometry("bullet.geo", 1));
    m_pComponent->OnGameRegister();
    xCEmitedProjectile& rFirst = Emit(xCVec3(0.0f, 1.0f, 0.0f), xCVec3(0.0f, 0.0f, 3.0f));
    // 60 frames of 0.1 s are 6 s, safely past the lifetime of 5 s.
    for (int i = 0; i < 60; ++i)
        Frame(0.1f);
    EXPECT_FALSE(rFirst.IsEnabled());
    EXPECT_FALSE(rFirst.GetNode()->IsVisible());
    EXPECT_FALSE(rFirst.GetShadowNode()->IsVisible());
    EXPECT_TRUE(m_pComponent->GetEmitter().GetActiveSpheres().IsEmpty());

    xCEmitedProjectile& rNext = Emit(xCVec3(0.0f, 1.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f));
    // The same address shows that the sleeping projectile was woken instead of a second one being
    // made.
    EXPECT_EQ(&rNext, &rFirst);
    // Reuse has to undo the hiding that came with sleep.
    EXPECT_TRUE(rNext.GetShadowNode()->IsVisible());
}

TEST_F(xCProjectileTest, CollisionsReachTheCallbackOnlyWhenOneIsSet)
{
    m_pComponent->OnGameRegister();
    xCCollisionInfo oInfo;
    // Any recognisable pointer would do here; the emitter is just at hand.
    oInfo.m_pObject = &m_pComponent->GrabEmitter();
    // The emitter's call is bound at registration and leads to the component, so it is set even
    // when the user has given no callback.
    xIPhysicalObject::xTCollisionCall const& rBound = m_pComponent->GetEmitter().m_oCollisionCall;
    ASSERT_FALSE(rBound.IsEmpty());
    rBound(oInfo); // no callback: ignored

    xCCollisionUser oUser;
    m_pComponent->SetCollisionCallback(xCGoCptProjectile::xTCollisionCall(&oUser, &xCCollisionUser::OnCollide));
    // The same binding now reaches the user, so a callback may be set or changed after
    // registration.
    rBound(oInfo);
    ASSERT_EQ(oUser.m_vpObjects.size(), 1u);
    EXPECT_EQ(oUser.m_vpObjects[0], oInfo.m_pObject);
}

TEST_F(xCProjectileTest, ANewGeometryWhileRegisteredReachesLaterProjectiles)
{
    m_pComponent->UISetGeometryRef(NewGeometry("one.geo", 1));
    m_pComponent->OnGameRegister();
    EXPECT_EQ(MeshCountShown(*Emit(xCVec3(0.0f, 1.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f)).GetNode()), 1u);

    m_pComponent->UISetGeometryRef(NewGeometry("three.geo", 3));
    // The change takes effect through a new registration, which must leave the emitter on the same
    // engine.
    EXPECT_EQ(m_pComponent->GetEmitter().GetEngine(), &m_oEngine) << "registered again";
    EXPECT_TRUE(m_pComponent->UIGetGeometryRef().GetPath().Equals("three.geo"_xs));
    EXPECT_EQ(m_pComponent->UIGetGeometryRef().GetResourceClass(), xCTRegisterClass<xCGeometry>::MetaClass());
    EXPECT_EQ(MeshCountShown(*Emit(xCVec3(0.0f, 1.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f)).GetNode()), 3u);

    m_pComponent->OnGameUnregister();
    m_pComponent->UISetGeometryRef(NewGeometry("one.geo", 1));
    EXPECT_EQ(m_pComponent->GetEmitter().GetEngine(), nullptr) << "unregistered: only stored";
    // The emitter keeps the geometry it was last given while registered; the new one waits in the
    // component.
    EXPECT_TRUE(m_pComponent->GetEmitter().GetGeometryRef().GetPath().Equals("three.geo"_xs));
}

TEST_F(xCProjectileTest, AGameWithoutSpherePhysicsLeavesTheComponentInert)
{
    // Has to happen before registration, which is when the component looks for the engine.
    m_oGame.m_pEngine = nullptr;
    m_pComponent->UISetGeometryRef(NewGeometry("bullet.geo", 1));
    m_pComponent->OnGameRegister();
    EXPECT_EQ(m_pComponent->GetEmitter().GetEngine(), nullptr);
    // Calls the component directly, since the fixture's Emit expects a sphere and here null is the
    // right answer.
    EXPECT_EQ(m_pComponent->Emit(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f)), nullptr);
    Frame(0.1f);
    // The engine still exists but is not reachable through the game, so nothing may have been
    // added to it.
    EXPECT_TRUE(m_oEngine.GetDynamicSpheres().IsEmpty());
}

// The blob shadow is the geometry its reference names, shown by the shadow node.
TEST_F(xCProjectileTest, TheShadowNodeShowsTheBlobShadowGeometry)
{
    xCResourceRef const oShadow = xCProjectileEmitter::GetShadowGeometryRef();
    // Builds a geometry under the very path and archive the emitter asks for. It has one mesh and
    // the bullet two, so the counts below tell which node shows which.
    NewGeometry(oShadow.GetPath().Sz(), 1, oShadow.GetArchiveName());
    m_pComponent->UISetGeometryRef(NewGeometry("bullet.geo", 2));
    m_pComponent->OnGameRegister();
    xCEmitedProjectile& rProjectile = Emit(xCVec3(0.0f, 1.0f, 0.0f), xCVec3(0.0f, 0.0f, 3.0f));
    ASSERT_NE(rProjectile.GetShadowNode(), nullptr);
    EXPECT_EQ(MeshCountShown(*rProjectile.GetShadowNode()), 1u);
    EXPECT_EQ(MeshCountShown(*rProjectile.GetNode()), 2u);
}

// Without the shadow's file the stand-in mesh is not drawn under every shot.
TEST_F(xCProjectileTest, AMissingBlobShadowLeavesTheShadowNodeBare)
{
    m_pComponent->UISetGeometryRef(NewGeometry("bullet.geo", 1));
    m_pComponent->OnGameRegister();
    xCEmitedProjectile& rProjectile = Emit(xCVec3(0.0f, 1.0f, 0.0f), xCVec3(0.0f, 0.0f, 3.0f));
    // The node itself is still created; only its content is left out, so code that moves the
    // shadow needs no special case.
    ASSERT_NE(rProjectile.GetShadowNode(), nullptr);
    EXPECT_TRUE(rProjectile.GetShadowNode()->GetObjects().IsEmpty());
}
