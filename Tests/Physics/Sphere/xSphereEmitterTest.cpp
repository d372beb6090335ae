// Emitters and pooled spheres: emission from the pool or anew, lifetimes,
// sleeping, owners, unregistering, and the graphic spheres' nodes.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Physics/xGraphicDynamicSphere.h"
#include "Common/Physics/xObjectEmitter.h"
#include "Tests/Physics/Sphere/xSpherePhysicsTestSupport.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestGeometry.h"

namespace
{
// Holds an engine with its quad tree, and an emitter that is set up but not registered. Each test
// registers it, usually after choosing a geometry, and TearDown undoes whatever state the test
// left.
class xCSphereEmitterTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // A file makes the Geo folder exist for the scan. The geometries named later have no file
        // in it; NewGeometry builds them in memory.
        MakeRootFile("Geo/readme.txt");
        ASSERT_TRUE(Scan());
        // The library manager is global, so it is pointed at this fixture's archives here and back
        // at the global ones in TearDown.
        g_oLibraryManager.Init(*m_pManager);
        m_oTree.SetRootBounding(xCBox2(-256.0f, -256.0f, 256.0f, 256.0f));
        m_oEngine.SetPartitioning(&m_oTree);
        m_oEmitter.SetParentNode(&m_oParent);
        m_oEmitter.m_pOwner = &m_oEmitter;
    }
    void TearDown() override
    {
        // Comes first, while the engine still has its tree, because unregistering also destroys
        // the spheres whose agents are in that tree. Some tests have already unregistered the
        // emitter, or never registered it, hence the condition.
        if (m_oEmitter.GetEngine())
            m_oEngine.UnregisterObject(m_oEmitter);
        m_oEngine.SetPartitioning(nullptr);
        // The emitter's reference and the kept pointers are dropped before the flushes, so that
        // neither still holds a geometry when the libraries are emptied.
        m_oEmitter.SetGeometryRef(xCResourceRef());
        m_vpGeometries.clear();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oMaterialLibrary.FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }

    // A geometry of the archive with count box meshes, kept loaded.
    xCResourceRef NewGeometry(char const* name, unsigned count)
    {
        xCResourceRef const oRef("Geo"_xs, xCTStr<char>(name), xCTRegisterClass<xCGeometry>::MetaClass());
        xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oRef, xCRscRequest::Default);
        // Clears whatever the request left in the geometry before the meshes are added by hand.
        // Mesh u spans u to u + 1 in x, so a count of 2 gives boxes from 0 to 1 and from 1 to 2.
        pGeometry->Unload();
        for (unsigned u = 0; u < count; ++u)
            pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(float(u), 0.0f, 0.0f), xCVec3(float(u) + 1.0f, 1.0f, 1.0f)));
        // This pointer keeps the geometry loaded after the function returns, until TearDown clears
        // the vector.
        m_vpGeometries.push_back(pGeometry);
        return oRef;
    }
    xCGraphicDynamicSphere& Emit(xCVec3 const& position = xCVec3(0.0f, 0.0f, 0.0f))
    {
        xCPooledSphere* const pSphere = m_oEmitter.Emit(position, xCVec3(0.0f, 0.0f, 0.0f));
        EXPECT_NE(pSphere, nullptr);
        // The cast is unchecked: it relies on this emitter making graphic spheres for its pool.
        return static_cast<xCGraphicDynamicSphere&>(*pSphere);
    }
    void Frame(float dt)
    {
        // The emitter is updated before the engine, so a sphere whose lifetime ends in this frame
        // is already disabled when the engine steps.
        m_oTime.Increment(dt);
        m_oEmitter.Update(m_oTime);
        m_oEngine.Update(m_oTime);
    }

    // Declared before the engine, and so destroyed after it, since the engine holds a pointer to
    // the tree.
    xCQuadTree3 m_oTree{xCPhysicEngine::eAgentKindCount};
    xCPhysicEngine m_oEngine;
    xCBasic3dGraphNode m_oParent;
    xCObjectEmitter m_oEmitter;
    std::vector<xCTResourcePtr<xCGeometry>> m_vpGeometries;
    xSTime m_oTime;
};
} // namespace

TEST_F(xCSphereEmitterTest, TheFirstEmissionMakesASphereAndASleepingOneComesBack)
{
    m_oEmitter.SetGeometryRef(NewGeometry("bullet.geo", 1));
    m_oEngine.RegisterObject(m_oEmitter);
    xCCollisionRecorder oRecorder;
    oRecorder.Bind(m_oEmitter);
    // Bounce, colour and collision callback are set before the emission, because a sphere takes
    // them over from its emitter at that moment.
    m_oEmitter.m_oSurface.SetBounce(0.0f);
    m_oEmitter.m_cDebugColor = xColors::Red;

    xCGraphicDynamicSphere& rSphere = Emit(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rSphere.GetEngine(), &m_oEngine);
    EXPECT_NE(rSphere.GetAgent(), nullptr);
    EXPECT_EQ(m_oEngine.GetDynamicSpheres().GetCount(), 1u);
    EXPECT_EQ(rSphere.m_pOwner, &m_oEmitter);
    EXPECT_EQ(rSphere.GetRadius(), 0.1f);
    EXPECT_EQ(rSphere.m_oSurface.GetBounce(), 0.0f);
    EXPECT_EQ(rSphere.m_cDebugColor, xColors::Red);
    EXPECT_EQ(rSphere.m_oCollisionCall, m_oEmitter.m_oCollisionCall);
    EXPECT_EQ(rSphere.m_fLifeTime, 2.0f);
    ASSERT_NE(rSphere.GetNode(), nullptr);
    EXPECT_EQ(rSphere.GetNode()->GetParent(), &m_oParent);
    EXPECT_EQ(rSphere.GetNode()->GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rSphere.GetNode()->GetObjects().GetCount(), 1u);

    m_oEmitter.Asleep(rSphere);
    EXPECT_FALSE(rSphere.IsEnabled());
    EXPECT_FALSE(rSphere.GetNode()->IsVisible());
    EXPECT_TRUE(m_oEmitter.GetActiveSpheres().IsEmpty());
    EXPECT_EQ(m_oEngine.GetDynamicSpheres().GetCount(), 1u) << "a sleeping sphere stays registered";

    // The same address proves that the sphere came out of the pool and that no second one was
    // made.
    EXPECT_EQ(&Emit(xCVec3(4.0f, 0.0f, 0.0f)), &rSphere);
    EXPECT_TRUE(rSphere.IsEnabled());
    EXPECT_TRUE(rSphere.GetNode()->IsVisible());
    EXPECT_EQ(rSphere.GetNode()->GetTranslation(), xCVec3(4.0f, 0.0f, 0.0f));
    // Reuse has to restart the sleep countdown, or the sphere would go on with what was left from
    // its earlier life.
    EXPECT_EQ(rSphere.m_fSleepCountdown, rSphere.m_fSleepDelay);
    EXPECT_TRUE(m_oEmitter.GetSleepingSpheres().IsEmpty());
}

TEST_F(xCSphereEmitterTest, TheLastSphereToSleepIsTheFirstToComeBack)
{
    m_oEngine.RegisterObject(m_oEmitter);
    xCGraphicDynamicSphere& rFirst = Emit();
    xCGraphicDynamicSphere& rSecond = Emit();
    EXPECT_EQ(rFirst.GetNode(), nullptr) << "no geometry, no node";
    // The second goes to sleep before the first, so the pool holds second, first. Emission takes
    // from the end and must return them in the reverse order.
    m_oEmitter.Asleep(rSecond);
    m_oEmitter.Asleep(rFirst);
    EXPECT_EQ(&Emit(), &rFirst);
    EXPECT_EQ(&Emit(), &rSecond);
}

TEST_F(xCSphereEmitterTest, ALifetimeRunsOutOneUpdateLate)
{
    m_oEngine.RegisterObject(m_oEmitter);
    xCGraphicDynamicSphere& rSphere = Emit();
    // 2 s: at 0 after the fourth update of 0.5 s, asleep on the fifth.
    for (int i = 0; i < 4; ++i)
        m_oEmitter.Update(xSTime{0.5f, 0.0f});
    EXPECT_TRUE(rSphere.IsEnabled());
    // The lifetime goes 2, 1.5, 1, 0.5, 0. These values are exact in binary, so comparing with 0
    // is sound, and the sphere is still enabled when it gets there.
    EXPECT_EQ(rSphere.m_fLifeTime, 0.0f);
    m_oEmitter.Update(xSTime{0.5f, 0.0f});
    EXPECT_FALSE(rSphere.IsEnabled());
    EXPECT_EQ(m_oEmitter.GetSleepingSpheres().GetCount(), 1u);
}

TEST_F(xCSphereEmitterTest, ANewRadiusReachesOnlyNewSpheres)
{
    m_oEngine.RegisterObject(m_oEmitter);
    xCGraphicDynamicSphere& rOld = Emit();
    m_oEmitter.Asleep(rOld);
    m_oEmitter.m_fRadius = 0.3f;
    // The pool holds one sphere made with 0.1, which is reused and keeps its radius. The next
    // emission finds the pool empty and builds one with 0.3.
    EXPECT_EQ(Emit().GetRadius(), 0.1f);
    EXPECT_EQ(Emit().GetRadius(), 0.3f);
}

TEST_F(xCSphereEmitterTest, SpheresOfOneEmitterPassThroughEachOther)
{
    m_oEngine.RegisterObject(m_oEmitter);
    xCCollisionRecorder oRecorder;
    // Bound before the emissions, since spheres take the callback from the emitter when they are
    // emitted.
    oRecorder.Bind(m_oEmitter);
    // Both spheres start at the origin without speed or gravity, so they overlap completely during
    // the whole frame; if they were tested against each other, a record would appear.
    Emit().m_fGravityFactor = 0.0f;
    Emit().m_fGravityFactor = 0.0f;
    Frame(0.1f);
    EXPECT_TRUE(oRecorder.m_voRecords.empty());
}

TEST_F(xCSphereEmitterTest, UnregisteringTheEmitterDestroysEverySphereAndNode)
{
    m_oEmitter.SetGeometryRef(NewGeometry("bullet.geo", 1));
    m_oEngine.RegisterObject(m_oEmitter);
    xCGraphicDynamicSphere& rAsleep = Emit();
    Emit();
    Emit();
    m_oEmitter.Asleep(rAsleep);
    // Counts the sleeping sphere too: its node is hidden but remains a child of the parent.
    EXPECT_EQ(m_oParent.GetChildren().GetCount(), 3u);
    // Destroys active and sleeping spheres alike, so the reference taken above must not be used
    // from here on.
    m_oEngine.UnregisterObject(m_oEmitter);
    EXPECT_TRUE(m_oEmitter.GetActiveSpheres().IsEmpty());
    EXPECT_TRUE(m_oEmitter.GetSleepingSpheres().IsEmpty());
    // The list is not just emptied: its storage has to be released as well.
    EXPECT_EQ(m_oEmitter.GetActiveSpheres().GetCapacity(), 0u);
    EXPECT_EQ(m_oEmitter.GetEngine(), nullptr);
    EXPECT_TRUE(m_oEngine.GetDynamicSpheres().IsEmpty());
    EXPECT_EQ(m_oParent.GetChildren().GetCount(), 0u);
    EXPECT_EQ(m_oTree.GetAgentCount(), 0u);
}

TEST_F(xCSphereEmitterTest, AReusedSphereShowsTheEmittersCurrentGeometry)
{
    m_oEmitter.SetGeometryRef(NewGeometry("bullet.geo", 1));
    m_oEngine.RegisterObject(m_oEmitter);
    xCGraphicDynamicSphere& rSphere = Emit();
    m_oEmitter.Asleep(rSphere);
    // Changed while the sphere sleeps. Unlike the radius, the geometry is brought up to date on
    // reuse, and the two meshes against one tell the new from the old.
    m_oEmitter.SetGeometryRef(NewGeometry("spark.geo", 2));
    ASSERT_EQ(&Emit(), &rSphere);
    xCGraphic3dObject const* const pObject = dynamic_cast<xCGraphic3dObject const*>(rSphere.GetNode()->GetObjects().GetFirst());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetGeometry(), m_oEmitter.GetGeometry());
    EXPECT_EQ(pObject->GetGeometry()->GetMeshCount(), 2u);
}

TEST_F(xCSphereEmitterTest, MisuseIsRefusedOrIgnored)
{
    xCLogCapture oLog;
    // Without an engine the emitter has nowhere to register a sphere, so it returns null and logs
    // the reason.
    EXPECT_EQ(m_oEmitter.Emit(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)), nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("no engine", oLine));

    m_oEngine.RegisterObject(m_oEmitter);
    xCGraphicDynamicSphere& rSphere = Emit();
    xCPooledSphere oStranger;
    // This sphere was not emitted here, so the emitter must neither disable it nor take it into
    // its pool.
    m_oEmitter.Asleep(oStranger);
    m_oEmitter.Asleep(rSphere);
    // A repeated call must not add the sphere again; listed twice, it could be handed out for two
    // emissions at once.
    m_oEmitter.Asleep(rSphere);
    EXPECT_EQ(m_oEmitter.GetSleepingSpheres().GetCount(), 1u) << "asleep once";
    EXPECT_TRUE(oStranger.IsEnabled());
}
