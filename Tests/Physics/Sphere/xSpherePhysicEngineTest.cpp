// The sphere-physics engine, each case run with a quad tree and without
// partitioning: frames, contacts between owners, sleeping, sub-steps, grind
// bars, ray casts and the objects' leaving.
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Common/Physics/xDynamicSphere.h"
#include "Common/Physics/xGrindBar.h"
#include "Common/Physics/xPhysicEmitter.h"
#include "Common/Physics/xPooledSphere.h"
#include "Common/Physics/xStaticOBox.h"
#include "Common/Physics/xStaticOCylinder.h"
#include "Common/Physics/xStaticSphere.h"
#include "Tests/Physics/Sphere/xSpherePhysicsTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

namespace
{
// A sphere at rest, out of gravity's reach unless asked.
void _Place(xCDynamicSphere& sphere, xCVec3 const& position, float radius, float gravity = 0.0f)
{
    sphere.SetRadius(radius);
    sphere.SetPosition(position);
    sphere.m_fGravityFactor = gravity;
}

// Both matrices are the identity, so the box lies directly in world coordinates: a centre of (0,
// 5, 0) with halves of 1 gives a box from y = 4 to y = 6.
xCStaticOBox& _Box(xCStaticOBox& box, xCVec3 const& centre, xCVec3 const& half)
{
    box.SetTransformedOBox(xCMatrix4::Identity, xCOBox3(xCMatrix4::Identity, xCBox3(centre - half, centre + half)));
    return box;
}
} // namespace

using xSpherePhysicEngineTest = xCSphereEngineTest;
// Bool() runs each case twice. GetParam() is true in the run with the quad tree, and cases whose
// results depend on partitioning branch on it.
INSTANTIATE_TEST_SUITE_P(Partitionings, xSpherePhysicEngineTest, ::testing::Bool(), xSphereEngineTestName);

// A step still runs when the delta is zero: changes scaled by time come to nothing, but an enabled
// sphere gets its free-flight flag. A disabled one is passed over.
TEST_P(xSpherePhysicEngineTest, AFrameOfNoTimeMovesNothingButStartsTheFreeFlight)
{
    xCDynamicSphere oMoving, oDisabled;
    _Place(oMoving, xCVec3(0.0f, 0.0f, 0.0f), 0.5f, 1.0f);
    oMoving.SetSpeed(xCVec3(3.0f, 0.0f, 0.0f));
    _Place(oDisabled, xCVec3(10.0f, 0.0f, 0.0f), 0.5f);
    m_oEngine.RegisterObject(oMoving);
    m_oEngine.RegisterObject(oDisabled);
    oDisabled.SetEnabled(false);
    Frame(0.0f);
    EXPECT_EQ(oMoving.GetPosition(), xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(oMoving.m_v3Speed, xCVec3(3.0f, 0.0f, 0.0f)) << "no gravity either";
    EXPECT_TRUE(oMoving.IsInFreeFlight());
    EXPECT_FALSE(oDisabled.IsInFreeFlight());

    // Off the enable stack nothing is stepped.
    m_oEngine.GrabEnableStack()[0] = false;
    // The cleared entry stops stepping altogether; at speed 3 this half second would otherwise
    // carry the sphere to about x = 1.5.
    Frame(0.5f);
    EXPECT_EQ(oMoving.GetPosition(), xCVec3(0.0f, 0.0f, 0.0f));
}

TEST_P(xSpherePhysicEngineTest, SpheresOfOneCentreAreToldApartAlongX)
{
    xCDynamicSphere oA, oB;
    _Place(oA, xCVec3(1.0f, 2.0f, 3.0f), 0.5f);
    _Place(oB, xCVec3(1.0f, 2.0f, 3.0f), 0.25f);
    // Two spheres without an owner ignore each other, so one of them needs an owner. Its own
    // address will do, as it differs from the other's null.
    oA.m_pOwner = &oA;
    m_oEngine.RegisterObject(oA);
    m_oEngine.RegisterObject(oB);
    m_oRecorder.Bind(oA);
    m_oRecorder.Bind(oB);
    // Both react, and are pushed apart by their radii: one contact.
    Frame(0.1f);
    ASSERT_EQ(m_oRecorder.m_voRecords.size(), 2u);
    xCCollisionInfo const& rA = m_oRecorder.m_voRecords[0];
    xCCollisionInfo const& rB = m_oRecorder.m_voRecords[1];
    EXPECT_EQ(rA.m_pObject, &oA);
    EXPECT_EQ(rA.m_pOther, &oB);
    EXPECT_EQ(rB.m_pObject, &oB);
    EXPECT_EQ(rB.m_pOther, &oA);
    EXPECT_EQ(rA.m_v3Normal, xCVec3::UnitX);
    EXPECT_EQ(rB.m_v3Normal, -xCVec3::UnitX);
    // Half the sum of the radii, (0.5 + 0.25) / 2 = 0.375, for both spheres. The sign is opposite
    // to that of the record's own normal.
    EXPECT_FLOAT_EQ(rA.m_v3Penetration.m_fX, -0.375f);
    EXPECT_FLOAT_EQ(rB.m_v3Penetration.m_fX, 0.375f);
    EXPECT_EQ(rA.m_v3ContactPoint, xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rB.m_oTime.m_fDelta, 0.1f);
    EXPECT_FALSE(oA.IsInFreeFlight());
    EXPECT_TRUE(oB.IsInFreeFlight()) << "its own update, after the push, met nothing";
    // Each sphere ends its own radius away from the contact point at x = 1: 1 + 0.5 = 1.5 and 1 -
    // 0.25 = 0.75. The distance is then exactly the sum of the radii.
    EXPECT_NEAR(oA.GetPosition().m_fX, 1.5f, 1e-6f);
    EXPECT_NEAR(oB.GetPosition().m_fX, 0.75f, 1e-6f) << "pushed out by its radius";
}

// Owners are compared as pointers and must differ for a contact. Null equals null, so two
// ownerless objects pass through each other, while an owner against null counts as different.
TEST_P(xSpherePhysicEngineTest, OnlyObjectsOfOtherOwnersMeet)
{
    int iOwner = 0;
    struct xSCase
    {
        char const* m_szName;
        void* m_pFirst;
        void* m_pSecond;
        bool m_bMeet;
    };
    for (xSCase const& c : {xSCase{"both without owner", nullptr, nullptr, false},
                            xSCase{"one owner", &iOwner, &iOwner, false},
                            xSCase{"an owner and none", &iOwner, nullptr, true}})
    {
        // The objects are local to one pass, so they have left the engine before the next case
        // starts. The recorder is declared first and is therefore destroyed after the sphere bound
        // to it.
        xCCollisionRecorder oRecorder;
        xCDynamicSphere oA, oB;
        xCStaticSphere oStatic;
        _Place(oA, xCVec3(0.0f, 0.0f, 0.0f), 0.5f);
        _Place(oB, xCVec3(0.5f, 0.0f, 0.0f), 0.5f);
        oStatic.m_v3Center = xCVec3(-0.5f, 0.0f, 0.0f);
        oA.m_pOwner = c.m_pFirst;
        oB.m_pOwner = c.m_pSecond;
        oStatic.m_pOwner = c.m_pSecond;
        oRecorder.Bind(oA);
        m_oEngine.RegisterObject(oA);
        m_oEngine.RegisterObject(oB);
        m_oEngine.RegisterObject(oStatic);
        Frame(0.01f);
        EXPECT_EQ(!oRecorder.m_voRecords.empty(), c.m_bMeet) << c.m_szName;
        EXPECT_EQ(oA.IsInFreeFlight(), !c.m_bMeet) << c.m_szName;
    }
}

TEST_P(xSpherePhysicEngineTest, AnEmittedSphereMeetsObjectsOfAnotherOwnerOrNone)
{
    xCPhysicEmitter oEmitter;
    int iOther = 0;
    xCDynamicSphere oOwned;
    _Place(oOwned, xCVec3(0.05f, 0.0f, 0.0f), 0.5f);
    oOwned.m_pOwner = &iOther;
    xCStaticSphere oFree;
    oFree.m_v3Center = xCVec3(0.0f, 0.05f, 0.0f);
    m_oEngine.RegisterObject(oOwned);
    m_oEngine.RegisterObject(oFree);
    m_oEngine.RegisterObject(oEmitter);
    xCPooledSphere* const pSphere = oEmitter.Emit(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(pSphere, nullptr);
    pSphere->m_fGravityFactor = 0.0f;
    oOwned.m_fGravityFactor = 0.0f;
    m_oRecorder.Bind(oOwned);
    m_oRecorder.Bind(oFree);
    Frame(0.01f);
    EXPECT_FALSE(m_oRecorder.RecordsOf(oOwned).empty());
    // Two objects without an owner do not meet, so a contact with this one shows that the emitted
    // sphere carries an owner.
    EXPECT_FALSE(m_oRecorder.RecordsOf(oFree).empty());
    m_oEngine.UnregisterObject(oEmitter);
}

// The countdown runs while the speed is below the sleep speed, and the sphere is asleep once it is
// negative: 0.25, 0.15, 0.05, then -0.05 on the third frame.
TEST_P(xSpherePhysicEngineTest, ASlowSphereSleepsAfterItsDelayAndStaysPutUntilSpedUp)
{
    xCDynamicSphere oSphere;
    _Place(oSphere, xCVec3(0.0f, 5.0f, 0.0f), 0.5f, 1.0f);
    // Weak gravity keeps the fall below the sleep speed: three frames of 0.1 s give a speed of
    // about 0.3. The default of 9.8 would reach 0.98 in the first frame.
    m_oEngine.m_v3Gravity = xCVec3(0.0f, -1.0f, 0.0f);
    m_oEngine.m_fDrag = 0.0f;
    // This has to come before registration, which copies the delay into the countdown.
    oSphere.m_fSleepDelay = 0.25f;
    m_oEngine.RegisterObject(oSphere);
    EXPECT_EQ(oSphere.m_fSleepCountdown, 0.25f) << "registration starts the countdown";
    // 0.25 s below the sleep speed of 0.5: asleep on the third frame of 0.1 s.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FALSE(oSphere.IsAsleep());
    Frame(0.1f);
    ASSERT_TRUE(oSphere.IsAsleep());
    xCVec3 const v3Rest = oSphere.GetPosition();
    // Sleep freezes the speed and does not clear it, so what the sphere gained by falling is still
    // stored 50 frames later.
    xCVec3 const v3Speed = oSphere.m_v3Speed;
    for (int i = 0; i < 50; ++i)
        Frame(0.1f);
    EXPECT_EQ(oSphere.GetPosition(), v3Rest) << "gravity does not reach a sleeping sphere";
    EXPECT_EQ(oSphere.m_v3Speed, v3Speed);

    oSphere.SetSpeed(xCVec3(2.0f, 0.0f, 0.0f));
    Frame(0.1f);
    EXPECT_FALSE(oSphere.IsAsleep());
    EXPECT_GT(oSphere.GetPosition().m_fX, v3Rest.m_fX);
}

TEST_P(xSpherePhysicEngineTest, ASleepSpeedOfMinusThreeNeverSleeps)
{
    xCDynamicSphere oSphere;
    _Place(oSphere, xCVec3(0.0f, 0.0f, 0.0f), 0.5f);
    oSphere.m_fSleepSpeed = -3.0f;
    // Without a delay, the first frame below the sleep speed would put the sphere to sleep, so
    // only the negative sleep speed keeps it awake.
    oSphere.m_fSleepDelay = 0.0f;
    m_oEngine.RegisterObject(oSphere);
    oSphere.SetSpeed(xCVec3(0.01f, 0.0f, 0.0f));
    for (int i = 0; i < 20; ++i)
        Frame(0.5f);
    EXPECT_FALSE(oSphere.IsAsleep());
    // Ten seconds at 0.01 make 0.1 without drag. The engine's drag is left as it is here, so the
    // bound asks for half of that.
    EXPECT_GT(oSphere.GetPosition().m_fX, 0.05f);
}

// With a radius of 0.1, speed 50 gives sub-steps of 0.0019 s that cover 0.095, just under the
// radius. Speed 400 counts as 100, which gives 0.00095 s and covers 0.38, nearly four radii.
TEST_P(xSpherePhysicEngineTest, SubStepsAreAShareOfTheRadiusUpToASpeedOf100)
{
    struct xSCase
    {
        float m_fSpeed;
        float m_fStep;
    };
    // 0.95 * r / min(speed, 100): above 100 a sub-step goes further than the radius.
    for (xSCase const& c : {xSCase{50.0f, 0.095f / 50.0f}, xSCase{400.0f, 0.095f / 100.0f}})
    {
        xCCollisionRecorder oRecorder;
        xCDynamicSphere oSphere;
        _Place(oSphere, xCVec3(0.0f, 0.0f, 0.0f), 0.1f);
        oSphere.SetSpeed(xCVec3(c.m_fSpeed, 0.0f, 0.0f));
        m_oEngine.m_fDrag = 0.0f;
        // A large sphere around the path reports every sub-step.
        xCStaticSphere oAround;
        // The longest path is 400 * 0.01 = 4, so the moving sphere stays inside this one for the
        // whole frame. The owner set next is needed because the moving sphere has none.
        oAround.m_fRadius = 100.0f;
        oAround.m_pOwner = &oAround;
        oRecorder.Bind(oAround);
        m_oEngine.RegisterObject(oSphere);
        m_oEngine.RegisterObject(oAround);
        Frame(0.01f);
        ASSERT_FALSE(oRecorder.m_voRecords.empty()) << c.m_fSpeed;
        // The first record is checked because the last sub-step can be shorter: 0.01 / 0.0019 is
        // about 5.26, not a whole number.
        EXPECT_NEAR(oRecorder.m_voRecords[0].m_oTime.m_fDelta, c.m_fStep, 1e-7f) << c.m_fSpeed;
        EXPECT_NEAR(oRecorder.m_voRecords[0].m_oTime.m_fTotal, m_oTime.m_fTotal, 1e-6f);
        EXPECT_NEAR(oSphere.GetPosition().m_fX, c.m_fSpeed * 0.01f, 1e-3f) << "the whole frame is stepped";
    }
}

TEST_P(xSpherePhysicEngineTest, ASphereWithoutRadiusMovesInOneStep)
{
    // Sub-steps of 0.95 r would never end the frame.
    xCDynamicSphere oSphere;
    _Place(oSphere, xCVec3(0.0f, 0.0f, 0.0f), 0.0f);
    m_oEngine.m_fDrag = 0.0f;
    oSphere.SetSpeed(xCVec3(4.0f, 0.0f, 0.0f));
    m_oEngine.RegisterObject(oSphere);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(oSphere.GetPosition().m_fX, 2.0f);
}

// No owner is set on the bar or on the sphere, yet they meet, which two spheres without owners
// would not do.
TEST_P(xSpherePhysicEngineTest, GrindBarsMeetSpheresOnlyWithoutPartitioning)
{
    xCGrindBar oBar;
    oBar.m_oLine.AddPoint(xCVec3(-2.0f, 0.2f, 0.0f));
    oBar.m_oLine.AddPoint(xCVec3(2.0f, 0.2f, 0.0f));
    // The bounds come from the line's points, so this call follows the last AddPoint.
    oBar.RecalcBounding();
    m_oRecorder.Bind(oBar);
    xCDynamicSphere oSphere;
    _Place(oSphere, xCVec3(0.0f, 0.0f, 0.0f), 0.5f);
    m_oEngine.RegisterObject(oBar);
    m_oEngine.RegisterObject(oSphere);
    Frame(0.01f);
    if (GetParam())
    {
        EXPECT_TRUE(m_oRecorder.m_voRecords.empty());
        return;
    }
    ASSERT_EQ(m_oRecorder.m_voRecords.size(), 1u);
    xCCollisionInfo const& rBar = m_oRecorder.m_voRecords[0];
    EXPECT_EQ(rBar.m_pOther, &oSphere);
    EXPECT_NEAR(rBar.m_v3ContactPoint.m_fY, 0.2f, 1e-5f);
    EXPECT_NEAR(rBar.m_v3Normal.m_fY, 1.0f, 1e-5f) << "from the sphere towards the bar";
    // The bar passes 0.2 above the centre of a sphere of radius 0.5, so the overlap is 0.5 - 0.2 =
    // 0.3.
    EXPECT_NEAR(rBar.m_v3Penetration.m_fY, -0.3f, 1e-5f) << "the sphere's, negated";
    EXPECT_EQ(rBar.m_oTime.m_fDelta, 0.01f) << "the frame's time";
}

TEST_P(xSpherePhysicEngineTest, RaysHitTheNearestBoxOnly)
{
    xCStaticOBox oLow, oHigh, oAside;
    _Box(oLow, xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f));
    _Box(oHigh, xCVec3(0.0f, 5.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f));
    _Box(oAside, xCVec3(10.0f, 5.0f, 0.0f), xCVec3(1.0f, 1.0f, 1.0f));
    xCStaticSphere oSphere;
    // This sphere and the cylinder at y = 7 stand in the ray's way before any box does. Ray casts
    // take boxes only and pass through both.
    oSphere.m_v3Center = xCVec3(0.0f, 8.0f, 0.0f);
    xCStaticOCylinder oCylinder;
    oCylinder.m_m4Matrix.SetTranslation(xCVec3(0.0f, 7.0f, 0.0f));
    for (xCStaticOBox* pBox : {&oLow, &oHigh, &oAside})
        m_oEngine.RegisterObject(*pBox);
    m_oEngine.RegisterObject(oSphere);
    m_oEngine.RegisterObject(oCylinder);

    // v3Down is the end point of the ray, not a direction. The ray is 100 long, and a hit is
    // reported as a share of that length: oHigh is entered at y = 6, after 4 of 100.
    xCVec3 const v3From(0.0f, 10.0f, 0.0f), v3Down(0.0f, -90.0f, 0.0f);
    float fFraction = 42.0f;
    // Ray agents belong to the quad tree. Without one there is no agent, and RayCast reports no
    // hit even with boxes in the way, leaving the fraction untouched.
    xCRayCastAgent* const pAgent = m_oEngine.CreateRayCastAgent();
    if (!GetParam())
    {
        EXPECT_EQ(pAgent, nullptr);
        EXPECT_EQ(m_oEngine.RayCast(v3From, v3Down, &fFraction), nullptr);
        EXPECT_EQ(fFraction, 42.0f);
        return;
    }
    ASSERT_NE(pAgent, nullptr);
    EXPECT_EQ(pAgent->RayCast(v3From, v3Down, &fFraction), &oHigh) << "the first box entered";
    EXPECT_NEAR(fFraction, 4.0f / 100.0f, 1e-5f);
    fFraction = 42.0f;
    // Through the sphere and the cylinder only.
    EXPECT_EQ(m_oEngine.RayCast(*pAgent, v3From, xCVec3(0.0f, 6.5f, 0.0f), &fFraction), nullptr);
    EXPECT_EQ(fFraction, 42.0f);
    EXPECT_EQ(m_oEngine.RayCast(xCVec3(10.0f, 10.0f, 0.0f), xCVec3(10.0f, 0.0f, 0.0f), nullptr), &oAside);
    m_oEngine.DestroyRayCastAgent(*pAgent);
    // Three boxes, one sphere and one cylinder hold an agent each. The cast made without an agent
    // of the caller's must not leave one behind either.
    EXPECT_EQ(m_pTree->GetAgentCount(), 5u) << "the ray agents are gone";
}

TEST_P(xSpherePhysicEngineTest, ObjectsLeaveTheirEngineWhenDestroyed)
{
    auto pSphere = std::make_unique<xCDynamicSphere>();
    auto pBox = std::make_unique<xCStaticOBox>();
    auto pBar = std::make_unique<xCGrindBar>();
    m_oEngine.RegisterObject(*pSphere);
    m_oEngine.RegisterObject(*pBox);
    m_oEngine.RegisterObject(*pBar);
    EXPECT_EQ(pSphere->GetEngine(), &m_oEngine);
    EXPECT_EQ(pSphere->GetAgent() != nullptr, GetParam());
    // No UnregisterObject call comes first: the destructor itself takes the object out of the
    // engine's list and out of the tree. The frame run afterwards must not reach it.
    pSphere.reset();
    pBox.reset();
    pBar.reset();
    EXPECT_TRUE(m_oEngine.GetDynamicSpheres().IsEmpty());
    EXPECT_TRUE(m_oEngine.GetBoxes().IsEmpty());
    EXPECT_TRUE(m_oEngine.GetGrindBars().IsEmpty());
    if (GetParam())
    {
        EXPECT_EQ(m_pTree->GetAgentCount(), 0u);
    }
    Frame(0.1f);

    // Collision meshes take no part.
    xCStaticColMeshGO oMesh;
    m_oEngine.RegisterObject(oMesh);
    m_oEngine.UnregisterObject(oMesh);
    EXPECT_TRUE(m_oEngine.GetStaticSpheres().IsEmpty());
}

TEST_P(xSpherePhysicEngineTest, SpheresDrawInTheirSleepStateColour)
{
    xCDynamicSphere oAwake, oAsleep;
    _Place(oAwake, xCVec3(0.0f, 0.0f, 0.0f), 0.5f);
    _Place(oAsleep, xCVec3(4.0f, 0.0f, 0.0f), 0.5f);
    oAwake.m_cDebugColor = xColors::Red;
    m_oEngine.RegisterObject(oAwake);
    m_oEngine.RegisterObject(oAsleep);
    // A negative countdown is what marks a sphere as asleep. It is set after registration, which
    // would overwrite it with the delay.
    oAsleep.m_fSleepCountdown = -1.0f;
    m_oEngine.m_bObjectsImRDraw = true;
    struct xSCase
    {
        bool m_bState;
        xCColor m_oAwake;
        xCColor m_oAsleep;
    };
    // With state drawing on, green for awake and cyan for asleep replace the spheres' own colours.
    // With it off, those own colours show: red as set above, white by default.
    for (xSCase const& c : {xSCase{true, xColors::Green, xColors::Cyan}, xSCase{false, xColors::Red, xColors::White}})
    {
        m_oEngine.SetStateImRDraw(c.m_bState);
        xRenderTest::xCRecordingImRenderer oRenderer;
        m_oEngine.DebugDraw(oRenderer, xCDebugDrawInfo());
        std::vector<xCColor> vColors;
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
            if (rCall.m_sName == "DrawSphere")
                vColors.push_back(rCall.m_oOpt.m_oColor);
        ASSERT_EQ(vColors.size(), 2u);
        EXPECT_EQ(vColors[0], c.m_oAwake);
        EXPECT_EQ(vColors[1], c.m_oAsleep);
    }
}

namespace
{
unsigned s_uAssertions = 0;
bool _CountAssertion(xCAssertParam const&)
{
    ++s_uAssertions;
    return true;
}
} // namespace

TEST_P(xSpherePhysicEngineTest, LeavingDuringAnUpdateIsAnAssertion)
{
#ifndef X_ASSERTIONS
    GTEST_SKIP() << "assertions are compiled out";
#endif
    xCDynamicSphere oSphere;
    _Place(oSphere, xCVec3(0.0f, 0.0f, 0.0f), 0.5f);
    // The static sphere has no owner, so this one needs an owner for the contact, and with it the
    // callback, to happen.
    oSphere.m_pOwner = &oSphere;
    xCStaticSphere oStatic;
    m_oEngine.RegisterObject(oSphere);
    m_oEngine.RegisterObject(oStatic);
    m_oRecorder.Bind(oSphere);
    // The reaction runs inside the engine's update, so the call to unregister arrives while
    // IsUpdating() still holds.
    m_oRecorder.m_fReaction = [&](xCCollisionInfo const&) { m_oEngine.UnregisterObject(oStatic); };
    // The case runs once per partitioning, and the counter keeps its value from one run to the
    // next.
    s_uAssertions = 0;
    xAssertion::SetFailureFunction(&_CountAssertion);
    Frame(0.01f);
    xAssertion::SetFailureFunction(&xAssertion::DefaultFailure);
    EXPECT_EQ(s_uAssertions, 1u);
    EXPECT_FALSE(m_oEngine.IsUpdating());
}
