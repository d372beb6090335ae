// Sphere-physics objects and emitters: the defaults they are built with,
// speed and position, enabling, copying, stored forms by version and
// switch, contacts and the reactions to them, and nearest points.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/xCollisionInfo.h"
#include "Common/Physics/xGraphicDynamicSphere.h"
#include "Common/Physics/xGrindBar.h"
#include "Common/Physics/xObjectEmitter.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xPooledSphere.h"
#include "Common/Physics/xStaticOBox.h"
#include "Common/Physics/xStaticOCylinder.h"
#include "Common/Physics/xStaticSphere.h"
#include "Tests/Physics/Sphere/xSpherePhysicsTestSupport.h"
#include "Tests/Support/xMeshTestSerializer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
// One entry of the class versions given to a reader. Only the minor version varies; _ReadAs sets
// the major one to 1.
struct xSRecordedClass
{
    xUInt32 m_u32Id;
    char const* m_szName;
    xUInt32 m_u32Minor;
};

// Reads the object from bytes recorded with the given class versions.
bool _ReadAs(xISerializable& object, std::vector<xUInt8> const& bytes, std::initializer_list<xSRecordedClass> classes,
             bool state = false)
{
    xMeshTest::xCTestReader oReader(bytes);
    // The switch has to match the one the bytes were written with, or the reader expects a
    // different set of fields.
    oReader.SetSerializeState(state);
    // The load info has to be pushed before class versions can be added to it.
    if (!oReader.PushLoadInfo())
        return false;
    for (xSRecordedClass const& c : classes)
        oReader.AddLoadedClassInfo(c.m_u32Id, xCTStr<char>(c.m_szName), xSClassInfo(1, c.m_u32Minor));
    // Reaching the exact end is part of the result: a version branch that reads one field too few
    // leaves bytes over and fails here.
    return object.Serialize(oReader) && oReader.IsAtEnd();
}

// A contact record for a sphere.
xCCollisionInfo _Record(xIPhysicalObject& object, xIPhysicalObject& other, xCVec3 const& normal, float delta = 0.1f)
{
    // Contact point and penetration are not filled in here; a test that depends on them sets them
    // itself.
    xCCollisionInfo oInfo;
    oInfo.m_v3Normal = normal;
    oInfo.m_oTime.m_fDelta = delta;
    oInfo.m_pObject = &object;
    oInfo.m_pOther = &other;
    return oInfo;
}
} // namespace

TEST(xSpherePhysicsObjectsTest, DefaultsOfEachClass)
{
    xCDynamicSphere oSphere;
    EXPECT_EQ(oSphere.GetAgentKind(), 0);
    EXPECT_EQ(oSphere.GetRadius(), 0.5f);
    EXPECT_TRUE(oSphere.IsEnabled());
    EXPECT_EQ(oSphere.m_oSurface.GetBounce(), 0.4f);
    EXPECT_EQ(oSphere.m_oSurface.GetAdhesion(), 1.0f);
    // Negative, the value that counts as asleep. Registering the sphere or enabling it loads the
    // sleep delay instead.
    EXPECT_EQ(oSphere.m_fSleepCountdown, -1.0f);

    xCObjectEmitter oEmitter;
    EXPECT_EQ(oEmitter.GetAgentKind(), 6);
    EXPECT_EQ(oEmitter.m_fLifeTime, 2.0f);
    EXPECT_EQ(oEmitter.m_fRadius, 0.1f);
    EXPECT_EQ(oEmitter.m_u32Count, 10u);

    xCPhysicEngine oEngine;
    EXPECT_EQ(oEngine.m_v3Gravity.GetY(), -9.8f);
    EXPECT_TRUE(oEngine.HasStateImRDraw());
    EXPECT_FALSE(oEngine.GetPartitioningImRDraw());
}

TEST(xSpherePhysicsObjectsTest, SpeedAndPositionAreStored)
{
    xCPooledSphere oSphere;
    xIDynamicObject& rObject = oSphere;
    rObject.SetSpeed(xCVec3(1.0f, 2.0f, 3.0f));
    rObject.SetPosition(xCVec3(-4.0f, 5.0f, 6.0f));
    // The sphere is in no engine here, so the call has to cope without a partitioning agent.
    rObject.UpdatePartitioningAgentBounding();
    EXPECT_EQ(oSphere.m_v3Speed.GetZ(), 3.0f);
    EXPECT_EQ(rObject.GetPosition().GetX(), -4.0f);
    // Comparing addresses shows that both calls return a reference to the one stored position, not
    // a copy.
    EXPECT_EQ(&rObject.GetPosition(), &oSphere.GetPosition());
}

TEST(xSpherePhysicsObjectsTest, EnablingRestartsTheSleepCountdown)
{
    xCDynamicSphere oSphere;
    oSphere.m_fSleepDelay = 7.0f;
    // The sphere is enabled already, so it is the call itself, not a change of state, that
    // restarts the countdown. Disabling leaves the countdown alone.
    oSphere.SetEnabled(true);
    EXPECT_EQ(oSphere.m_fSleepCountdown, 7.0f);
    oSphere.m_fSleepCountdown = 1.0f;
    oSphere.SetEnabled(false);
    EXPECT_FALSE(oSphere.IsEnabled());
    EXPECT_EQ(oSphere.m_fSleepCountdown, 1.0f);
}

TEST(xSpherePhysicsObjectsTest, CopyFromKeepsTheAgentKind)
{
    xCPhysicEmitter oSource;
    oSource.m_oSurface.SetBounce(0.0f);
    oSource.m_u32UserValue = 12;
    oSource.m_pOwner = &oSource;
    oSource.SetEnabled(false);
    oSource.m_cDebugColor = xCColor(0.0f, 1.0f, 0.0f, 1.0f);
    xCDynamicSphere oTarget;
    // Source and target are of different classes, and the values taken over are those they share.
    // The owner is copied as a pointer, so the target then names the source as its owner.
    oTarget.CopyFrom(oSource);
    EXPECT_EQ(oTarget.m_oSurface.GetBounce(), 0.0f);
    EXPECT_EQ(oTarget.m_u32UserValue, 12u);
    EXPECT_EQ(oTarget.m_pOwner, &oSource);
    EXPECT_FALSE(oTarget.IsEnabled());
    EXPECT_EQ(oTarget.m_cDebugColor.m_fR, 0.0f);
    EXPECT_EQ(oTarget.GetAgentKind(), 0);
}

TEST(xSpherePhysicsObjectsTest, AwakeningTakesTheEmittersLifetime)
{
    xCPhysicEmitter oEmitter;
    oEmitter.m_fLifeTime = 5.0f;
    xCPooledSphere oSphere;
    oSphere.OnAwake(oEmitter);
    // Falling asleep leaves the lifetime as OnAwake set it.
    oSphere.OnAsleep(oEmitter);
    EXPECT_EQ(oSphere.m_fLifeTime, 5.0f);
}

TEST(xSpherePhysicsObjectsTest, EmitterStoresLifetimeRadiusAndCount)
{
    xStartReflectionForTests();
    xCObjectEmitter oEmitter;
    oEmitter.m_fLifeTime = 4.0f;
    oEmitter.m_fRadius = 0.25f;
    oEmitter.m_u32Count = 3;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oEmitter);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xCObjectEmitter const* const pRead = dynamic_cast<xCObjectEmitter const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_fLifeTime, 4.0f);
        EXPECT_EQ(pRead->m_fRadius, 0.25f);
        EXPECT_EQ(pRead->m_u32Count, 3u);
        // The copies belong to the caller. They are known only by their interface, so the meta
        // class of each one destroys it.
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
}

TEST(xSpherePhysicsObjectsTest, EmittersCreateTheSpheresOfTheirKind)
{
    xCPhysicEmitter oPlain;
    xCObjectEmitter oObjects;
    // Calling through a reference to the base class shows that the choice of sphere follows the
    // emitter's real type, not the type it is used as.
    xCPhysicEmitter& rObjects = oObjects;
    xCPooledSphere* const pPooled = oPlain.CreateSphere();
    xCPooledSphere* const pGraphic = rObjects.CreateSphere();
    EXPECT_EQ(typeid(*pPooled), typeid(xCPooledSphere));
    // typeid compares the exact type, so a further derived class would fail too. The static_cast
    // below relies on this check.
    ASSERT_EQ(typeid(*pGraphic), typeid(xCGraphicDynamicSphere));
    EXPECT_EQ(static_cast<xCGraphicDynamicSphere*>(pGraphic)->GetNode(), nullptr);
    // This is the sphere's own default. CreateSphere does not apply the emitter's radius, which is
    // 0.1 by default.
    EXPECT_EQ(pGraphic->GetRadius(), 0.5f);
    oPlain.DestroySphere(*pPooled);
    rObjects.DestroySphere(*pGraphic);
}

TEST(xSpherePhysicsObjectsTest, OnlyASphereWithACallbackIsPushedOutOfABox)
{
    xCPhysicEngine oEngine;
    oEngine.m_fDrag = 0.0f;
    xCStaticOBox oBox;
    oBox.SetTransformedOBox(xCMatrix4::Identity,
                            xCOBox3(xCMatrix4::Identity, xCBox3(xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f))));
    oEngine.RegisterObject(oBox);

    // Without a callback a sphere crosses the box.
    xCDynamicSphere oThrough;
    oThrough.m_fGravityFactor = 0.0f;
    oThrough.SetRadius(0.25f);
    // The box has no owner, so with this one the two are free to meet. Passing through is then due
    // to the missing callback, not to the owners.
    oThrough.m_pOwner = &oThrough;
    oThrough.SetPosition(xCVec3(-2.0f, 0.0f, 0.0f));
    oThrough.SetSpeed(xCVec3(4.0f, 0.0f, 0.0f));
    oEngine.RegisterObject(oThrough);
    xSTime oTime;
    oTime.Increment(1.0f);
    oEngine.Update(oTime);
    // From x = -2 at speed 4 for one second the sphere ends at x = 2, beyond the box, with no time
    // or distance lost to it.
    EXPECT_NEAR(oThrough.GetPosition().m_fX, 2.0f, 1e-3f);
    // Left registered, it could meet the next sphere, whose owner is a different one.
    oEngine.UnregisterObject(oThrough);

    // With one it ends on the surface, after the callback saw it inside.
    xCDynamicSphere oHeld;
    oHeld.m_fGravityFactor = 0.0f;
    oHeld.SetRadius(0.25f);
    oHeld.m_pOwner = &oHeld;
    // With a radius of 0.25 the sphere reaches to x = 0.35, which is 0.15 behind the box's face at
    // 0.5. Its centre is still outside.
    oHeld.SetPosition(xCVec3(0.6f, 0.0f, 0.0f));
    float fSeenAt = 0.0f;
    xCCollisionRecorder oRecorder;
    oRecorder.m_fReaction = [&](xCCollisionInfo const&) { fSeenAt = oHeld.GetPosition().m_fX; };
    oRecorder.Bind(oHeld);
    oEngine.RegisterObject(oHeld);
    oTime.Increment(0.1f);
    oEngine.Update(oTime);
    ASSERT_EQ(oRecorder.m_voRecords.size(), 1u);
    EXPECT_EQ(oRecorder.m_voRecords[0].m_v3Normal, xCVec3::UnitX);
    EXPECT_NEAR(oRecorder.m_voRecords[0].m_v3Penetration.m_fX, 0.15f, 1e-6f);
    EXPECT_FLOAT_EQ(fSeenAt, 0.6f);
    // The push comes after the callback, which still saw 0.6, and sets the sphere against the
    // face: 0.5 + 0.25 = 0.75.
    EXPECT_FLOAT_EQ(oHeld.GetPosition().m_fX, 0.75f);
    EXPECT_FALSE(oHeld.IsInFreeFlight());
}

// The part of the speed along the normal is reversed and scaled by the bounce, the rest is scaled
// by 1 - friction. "held and damped" turns (2, -2) into (2 * 0.5, 2 * 0.5) = (1, 1). A speed that
// already points away is left alone, friction included.
TEST(xSpherePhysicsObjectsTest, BouncesMirrorOnlySpeedsIntoTheContact)
{
    struct xSCase
    {
        char const* m_szName;
        xCVec3 m_v3Speed;
        float m_fFriction;
        float m_fBounce;
        xCVec3 m_v3Expected;
    };
    xCVec3 const v3Up(0.0f, 1.0f, 0.0f);
    for (xSCase const& c : {xSCase{"moving away", xCVec3(1.0f, 2.0f, 0.0f), 0.5f, 1.0f, xCVec3(1.0f, 2.0f, 0.0f)},
                            xSCase{"mirrored", xCVec3(1.0f, -2.0f, 0.0f), 0.0f, 1.0f, xCVec3(1.0f, 2.0f, 0.0f)},
                            xSCase{"held and damped", xCVec3(2.0f, -2.0f, 0.0f), 0.5f, 0.5f, xCVec3(1.0f, 1.0f, 0.0f)}})
    {
        xCDynamicSphere oSphere, oOther;
        oSphere.SetSpeed(c.m_v3Speed);
        oSphere.BounceFromCollision(_Record(oSphere, oOther, v3Up), c.m_fFriction, c.m_fBounce);
        EXPECT_NEAR((oSphere.m_v3Speed - c.m_v3Expected).GetNorm(), 0.0f, 1e-6f) << c.m_szName;
    }

    // From the surfaces: bounces add up to at most 1, adhesions multiply
    // into a friction per second.
    xCDynamicSphere oSphere, oOther;
    oSphere.m_oSurface.SetBounce(0.8f);
    oOther.m_oSurface.SetBounce(0.8f);
    oSphere.m_oSurface.SetAdhesion(0.5f);
    oOther.m_oSurface.SetAdhesion(0.5f);
    oSphere.SetSpeed(xCVec3(4.0f, -3.0f, 0.0f));
    // This form takes both factors from the two surfaces. The bounces, 0.8 + 0.8, are cut to 1, so
    // y goes from -3 to 3. The adhesions give 0.5 * 0.5 = 0.25 per second, so over 0.4 s x loses a
    // tenth and becomes 3.6.
    oSphere.BounceFromCollision(_Record(oSphere, oOther, v3Up, 0.4f));
    EXPECT_NEAR(oSphere.m_v3Speed.m_fY, 3.0f, 1e-6f) << "a bounce of 1";
    EXPECT_NEAR(oSphere.m_v3Speed.m_fX, 4.0f * (1.0f - 0.25f * 0.4f), 1e-6f);
}

TEST(xSpherePhysicsObjectsTest, RepulsionsPushBackByWhatIsInside)
{
    xCDynamicSphere oSphere, oOther;
    oSphere.SetRadius(1.0f);
    oSphere.SetPosition(xCVec3(0.0f, 2.0f, 0.0f));
    xCCollisionInfo oInfo = _Record(oSphere, oOther, xCVec3(0.6f, 0.8f, 0.0f));
    oInfo.m_v3ContactPoint = xCVec3(0.0f, 1.5f, 0.0f);
    // The contact point is 0.5 from the centre of a sphere of radius 1, so 0.5 is inside. Half of
    // that along the normal moves the sphere by 0.25 * (0.6, 0.8) = (0.15, 0.2).
    oSphere.RepulseFromCollision(oInfo, 0.5f);
    EXPECT_NEAR((oSphere.GetPosition() - xCVec3(0.15f, 2.2f, 0.0f)).GetNorm(), 0.0f, 1e-6f);
    oSphere.SetPosition(xCVec3(0.0f, 2.0f, 0.0f));
    // The normal's height is dropped without rescaling the rest, so the move is 0.5 * 0.6 = 0.3
    // and not the full 0.5.
    oSphere.RepulseXZFromCollision(oInfo, 1.0f);
    EXPECT_NEAR((oSphere.GetPosition() - xCVec3(0.3f, 2.0f, 0.0f)).GetNorm(), 0.0f, 1e-6f) << "the height kept";

    xCStaticSphere oStatic;
    oStatic.m_fRadius = 1.0f;
    oInfo.m_v3Penetration = xCVec3(0.2f, 0.4f, -0.1f);
    // A static sphere goes by the recorded penetration instead, negated and scaled: -2 * (0.2,
    // -0.1) gives (-0.4, 0.2) in x and z. The 0.4 in y is ignored.
    oStatic.RepulseXZFromCollision(oInfo, 2.0f);
    EXPECT_NEAR((oStatic.m_v3Center - xCVec3(-0.4f, 0.0f, 0.2f)).GetNorm(), 0.0f, 1e-6f);
}

TEST(xSpherePhysicsObjectsTest, ACylindersNearestPointLiesOnItsCapsRimOrSide)
{
    xCStaticOCylinder oCylinder;
    oCylinder.m_m4Matrix.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    oCylinder.m_fRadius = 1.0f;
    oCylinder.m_fTop = 2.0f;
    oCylinder.m_fBottom = -1.0f;
    struct xSCase
    {
        char const* m_szName;
        xCVec3 m_v3Point;
        xCVec3 m_v3Nearest;
    };
    // Height and distance from the axis are limited separately. For (13, 4, 0) the distance of 3
    // is cut to the radius, giving x = 11, and the height of 4 is cut to the top at 2. A point
    // inside comes back unchanged.
    for (xSCase const& c : {xSCase{"inside", xCVec3(10.5f, 1.0f, 0.0f), xCVec3(10.5f, 1.0f, 0.0f)},
                            xSCase{"above the top", xCVec3(10.5f, 5.0f, 0.0f), xCVec3(10.5f, 2.0f, 0.0f)},
                            xSCase{"below the bottom", xCVec3(10.0f, -3.0f, 0.5f), xCVec3(10.0f, -1.0f, 0.5f)},
                            xSCase{"beyond the top rim", xCVec3(13.0f, 4.0f, 0.0f), xCVec3(11.0f, 2.0f, 0.0f)},
                            xSCase{"beside", xCVec3(10.0f, 0.5f, -4.0f), xCVec3(10.0f, 0.5f, -1.0f)}})
    {
        xCVec3 v3Nearest;
        oCylinder.ComputeNearestPoint(c.m_v3Point, v3Nearest);
        EXPECT_NEAR((v3Nearest - c.m_v3Nearest).GetNorm(), 0.0f, 1e-5f) << c.m_szName;
    }
}

TEST(xSpherePhysicsObjectsTest, ABoxReadsTheSameFromBothOfItsForms)
{
    xCStaticOBox oSaved;
    xCMatrix4 oMove = xCMatrix4::Identity;
    oMove.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    // The same move is passed twice, as the box's own transform and as the matrix applied to it,
    // so (1, 2, 3) ends up as (2, 4, 6).
    oSaved.SetTransformedOBox(oMove, xCOBox3(oMove, xCBox3(xCVec3(-1.0f, -2.0f, -3.0f), xCVec3(4.0f, 5.0f, 6.0f))));
    EXPECT_EQ(oSaved.GetMatrix().GetTranslation(), xCVec3(2.0f, 4.0f, 6.0f)) << "the box's transform, then m";
    xMeshTest::xCTestWriter oWriter;
    ASSERT_TRUE(oSaved.Serialize(oWriter));
    // The same bytes are read under both minor versions, and _ReadAs wants them used up exactly,
    // so both versions must read the same fields.
    for (xUInt32 uMinor : {1u, 2u})
    {
        xCStaticOBox oRead;
        ASSERT_TRUE(_ReadAs(oRead, oWriter.GetBytes(), {{0x170D, "xIPhysicalObject", 2}, {0x1704, "xCStaticOBox", uMinor}}))
            << uMinor;
        EXPECT_EQ(oRead.GetBox(), oSaved.GetBox()) << uMinor;
        EXPECT_EQ(oRead.GetMatrix().GetTranslation(), oSaved.GetMatrix().GetTranslation()) << uMinor;
    }
}

TEST(xSpherePhysicsObjectsTest, OldFilesLackTheUserValueAndTheStatePart)
{
    // Minor 0 of the base: surface, enabled flag and colour only.
    xMeshTest::xCTestWriter oWriter;
    // The writes from here on must follow the order in which the object reads: the base's fields
    // first, then the sphere's centre and radius. The second float is the adhesion.
    float afSurface[] = {0.1f, 0.2f};
    for (float& f : afSurface)
        oWriter.Serialize(f, "");
    bool bEnabled = false;
    oWriter.Serialize(bEnabled, "");
    for (float f : {0.0f, 1.0f, 0.0f, 1.0f})
        oWriter.Serialize(f, "");
    xCVec3 v3Centre(1.0f, 2.0f, 3.0f);
    v3Centre.Serialize(oWriter, "");
    float fRadius = 2.0f;
    oWriter.Serialize(fRadius, "");

    xCStaticSphere oRead;
    // Set beforehand because a value the old form lacks must be reset to 0, not left as it was.
    oRead.m_u32UserValue = 7;
    // The state switch is on although the bytes hold no state part. The old version has to take
    // precedence over the switch, or the read would run past the end.
    ASSERT_TRUE(_ReadAs(oRead, oWriter.GetBytes(), {{0x170D, "xIPhysicalObject", 0}}, true));
    EXPECT_EQ(oRead.m_u32UserValue, 0u);
    EXPECT_FALSE(oRead.IsEnabled());
    EXPECT_EQ(oRead.m_oSurface.GetAdhesion(), 0.2f);
    EXPECT_EQ(oRead.m_cDebugColor, xColors::Green);
    EXPECT_EQ(oRead.m_v3Center, v3Centre);
    EXPECT_EQ(oRead.m_fRadius, 2.0f);
}

TEST(xSpherePhysicsObjectsTest, TheStateSwitchAddsTheRunTimeState)
{
    xCDynamicSphere oSaved;
    oSaved.m_u32UserValue = 5;
    oSaved.SetRadius(0.75f);
    oSaved.SetFreeFlight(true);
    oSaved.SetEnabled(false);
    for (bool bState : {false, true})
    {
        xMeshTest::xCTestWriter oWriter;
        oWriter.SetSerializeState(bState);
        ASSERT_TRUE(oSaved.Serialize(oWriter));
        xCDynamicSphere oRead;
        ASSERT_TRUE(_ReadAs(oRead, oWriter.GetBytes(), {{0x170D, "xIPhysicalObject", 2}}, bState)) << bState;
        EXPECT_EQ(oRead.m_u32UserValue, 5u);
        EXPECT_EQ(oRead.GetRadius(), 0.75f);
        // Free flight travels only with the state part, while user value, radius and enabled flag
        // arrive in both passes.
        EXPECT_EQ(oRead.IsInFreeFlight(), bState);
        EXPECT_FALSE(oRead.IsEnabled());
    }

    // Data off, state on: only the run-time state.
    xMeshTest::xCTestWriter oWriter;
    oWriter.SetSerializeData(false);
    oWriter.SetSerializeState(true);
    xCStaticSphere oStatic;
    // The qualified call runs the base class's part alone, without the fields that xCStaticSphere
    // adds.
    ASSERT_TRUE(oStatic.xIPhysicalObject::Serialize(oWriter));
    EXPECT_EQ(oWriter.GetTrace().size(), 2u) << "enabled flag and agent kind";
}

TEST(xSpherePhysicsObjectsTest, TheFormerRootClassReadsAsSerializable)
{
    xMeshTest::xCTestReader oReader(std::vector<xUInt8>{});
    struct xSCase
    {
        char const* m_szName;
        xUInt32 m_u32Minor;
        bool m_bHandled;
    };
    // Name and minor version must both fit: the right name with minor 1 is turned down just like a
    // different name.
    for (xSCase const& c : {xSCase{"xIApiObject", 0, true}, xSCase{"xIApiObject", 1, false}, xSCase{"xIOther", 0, false}})
    {
        xCTString<char> sRecorded(c.m_szName);
        xSClassInfo oVersion(1, c.m_u32Minor);
        int iSkip = 0;
        // sRecorded is handed over to be rewritten: when the change is handled it holds the new
        // class name afterwards, otherwise it keeps the recorded one.
        xCSerializationChangeInfo oInfo(oReader, sRecorded, "xISerializable"_xs, oVersion, iSkip);
        xCStaticSphere oSphere;
        EXPECT_EQ(oSphere.OnLoadingChangedClassHierarchy(oInfo), c.m_bHandled) << c.m_szName << c.m_u32Minor;
        EXPECT_EQ(sRecorded == xCTStr<char>("xISerializable"), c.m_bHandled);
    }
}

TEST(xSpherePhysicsObjectsTest, AGrindBarKeepsItsLineAndBoundsThroughItsOwnForm)
{
    xStartReflectionForTests();
    xCGrindBar oBar;
    oBar.m_iSaved = 3;
    oBar.m_bFlag = false;
    oBar.m_oLine.AddPoint(xCVec3(-1.0f, 0.0f, 2.0f));
    oBar.m_oLine.AddPoint(xCVec3(3.0f, 1.0f, -2.0f));
    xSTestRoundTrip const oCopies = xTestRoundTrip(oBar);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        // A cast to a reference throws std::bad_cast when the type is wrong, so there is no null
        // result to check.
        xCGrindBar const& rRead = dynamic_cast<xCGrindBar const&>(*pCopy);
        EXPECT_EQ(rRead.m_iSaved, 3);
        EXPECT_FALSE(rRead.m_bFlag);
        EXPECT_EQ(rRead.m_oLine.GetPointsCount(), 2u);
        // The smallest and largest coordinate of the two points on each axis. RecalcBounding is
        // not called in this test, so the copy must have correct bounds right after reading.
        EXPECT_EQ(rRead.GetBounding(), xCBox3(xCVec3(-1.0f, 0.0f, -2.0f), xCVec3(3.0f, 1.0f, 2.0f)));
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}
