// The character component on a placed owner in a scene with the Bullet
// world: its stored forms by minor version, the start above the owner, the
// character's settings, the capsule's ground timer and friction, jumps,
// moves, gravity, a component with nothing to drive, and the gravity's units.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Physics/Game/xPhysicCharacterGoCpt.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <gtest/gtest.h>

// A placed object that carries a character component.
class xCTestCharacterOwnerGo : public xCPosRotGo
{
    xMETA_CLASS(xCTestCharacterOwnerGo, xCPosRotGo, 0x0A7D0001u);

public:
    // The component is a member of the owner, so both share one lifetime. It is registered in the
    // constructor's body, once m_oCharacter has been built.
    xCTestCharacterOwnerGo() { AddExistingComponent(m_oCharacter, "Character"_xs); }

    xCPhysicCharacterGoCpt m_oCharacter;
};
xREGISTER_CLASS(xCTestCharacterOwnerGo);

namespace
{
using xTCapsuleStep = xCTGameAtomArrayScheduleStep<xCPhysicCharacterGoCpt,
                                                   &xCPhysicCharacterGoCpt::_GameUpdateCapsuleBody, 40, 0x01671C45u, false>;

// Each axis is checked on its own, so the tolerance bounds the error per axis and not the distance
// between the points.
void ExpectNear(xCVec3 const& actual, xCVec3 const& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, tolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, tolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, tolerance);
}

// Each test gets a fresh fixture, with its own scene and a clock that starts anew. A test that
// uses Start calls it once and before Step, because Start fills m_pOwner, adds the level and
// starts the game.
class xCPhysicCharacterGoCptTest : public xCPhysicsGameTest
{
protected:
    // A floor whose top is at y = 0 and an owner of the component.
    xCPhysicCharacterGoCpt& Start(bool character, xCVec3 const& at = xCVec3(0.0f))
    {
        xCPhysicStaticBoxGo* const pFloor = new xCPhysicStaticBoxGo;
        // A half height of 0.5 around a centre at y = -0.5 puts the top at exactly y = 0, so
        // heights in the tests can be read as heights above the floor.
        pFloor->m_v3HalfExtent = xCVec3(20.0f, 0.5f, 20.0f);
        pFloor->SetInitialPos(xCVec3(0.0f, -0.5f, 0.0f));
        m_pOwner = new xCTestCharacterOwnerGo;
        m_pOwner->SetInitialPos(at);
        // This picks the built-in character (true) or the dynamic capsule body (false). It has to
        // be set before GameStart, which creates the one or the other.
        m_pOwner->m_oCharacter.m_bUseBuiltInCharacter = character;
        AddLevel({pFloor, m_pOwner});
        World().SetGravity(xCVec3(0.0f, -9.81f, 0.0f));
        m_oScene.GameStart();
        return m_pOwner->m_oCharacter;
    }
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // Sixty steps make one second. The clock is a member, so later calls of Step in the
            // same test go on from the time already reached.
            m_oTime.Increment(1.0f / 60.0f);
            m_oScene.GameUpdate(m_oTime);
        }
    }
    // Recorded as a file of that minor version, after the component's own data.
    static bool Load(xCPhysicCharacterGoCpt& component, xUInt16 minor,
                     std::vector<xCTestRecordSerializer::xSToken> const& tail)
    {
        // A default component records only the data of its base class, through the qualified call
        // to xCGoComponent::Serialize. The component's own fields come from the tail, which lets a
        // test write them in the layout of any minor version. The load succeeds only if it also
        // uses up the last token, so a layout with one value too many fails as well.
        xCPhysicCharacterGoCpt oSource;
        return xLoadRecordedAsMinor(
            component, minor, [&](xISerializer& saver) { return oSource.xCGoComponent::Serialize(saver); }, tail);
    }

    // Null until Start has run; a test that builds its own owner leaves it so.
    xCTestCharacterOwnerGo* m_pOwner = nullptr;
    xSTime m_oTime;
};

xCTestRecordSerializer::xSToken Float(float value)
{
    xCTestRecordSerializer::xSToken oToken{xCTestRecordSerializer::eFloat, ""};
    oToken.m_dValue = value;
    return oToken;
}
} // namespace

TEST_F(xCPhysicCharacterGoCptTest, MinorVersionsReadWhatTheyHold)
{
    xCPhysicCharacterGoCpt const oNew;
    EXPECT_EQ(oNew.m_oFilter, xCPhysicFilter(2, 0xFFFF));
    // 0.7853982 is pi / 4, a slope of 45 degrees in radians.
    EXPECT_FLOAT_EQ(oNew.m_fMaxSlope, 0.7853982f);
    xCTestRecordSerializer::xSToken const oGroup{xCTestRecordSerializer::eUInt, "", 4};
    xCTestRecordSerializer::xSToken const oMask{xCTestRecordSerializer::eUInt, "", 8};
    xCTestRecordSerializer::xSToken const oCapsule{xCTestRecordSerializer::eBool, "", 0};
    // The order is that of the stored form: the first value is read as the width (0.5) and the
    // last as the step height (0.3).
    std::vector<xCTestRecordSerializer::xSToken> const vFloats = {Float(0.5f), Float(2.0f), Float(9.8f), Float(3.0f),
                                                                  Float(0.3f)};
    struct xSCase
    {
        xUInt16 m_uMinor;
        std::vector<xCTestRecordSerializer::xSToken> m_vTail; // after the five floats
        xCPhysicFilter m_oFilter;
        bool m_bBuiltIn;
        float m_fJump, m_fSlope;
    };
    // Minor 0 holds the five floats alone, so the other settings come out at their defaults. Minor
    // 3 adds the filter's group and mask, the character flag and the jump speed, and minor 4
    // appends the slope. Minor 5 has no group and mask any more, so its first value after the
    // floats is the flag and the filter comes out as DefaultDynamic.
    xSCase const aCases[] = {
        {0, {}, xCPhysicFilter::DefaultDynamic, true, 5.0f, 0.7853982f},
        {3, {oGroup, oMask, oCapsule, Float(7.0f)}, xCPhysicFilter(4, 8), false, 7.0f, 0.7853982f},
        {4, {oGroup, oMask, oCapsule, Float(7.0f), Float(0.5f)}, xCPhysicFilter(4, 8), false, 7.0f, 0.5f},
        {5, {oCapsule, Float(7.0f), Float(0.5f)}, xCPhysicFilter::DefaultDynamic, false, 7.0f, 0.5f},
    };
    for (xSCase const& rCase : aCases)
    {
        // Adds the minor version to each failure message, as the cases share the same checks.
        SCOPED_TRACE(rCase.m_uMinor);
        std::vector<xCTestRecordSerializer::xSToken> vTail = vFloats;
        vTail.insert(vTail.end(), rCase.m_vTail.begin(), rCase.m_vTail.end());
        xCPhysicCharacterGoCpt oLoaded;
        ASSERT_TRUE(Load(oLoaded, rCase.m_uMinor, vTail));
        EXPECT_FLOAT_EQ(oLoaded.m_fWidth, 0.5f);
        EXPECT_FLOAT_EQ(oLoaded.m_fStepHeight, 0.3f);
        EXPECT_EQ(oLoaded.m_oFilter, rCase.m_oFilter);
        EXPECT_EQ(oLoaded.m_bUseBuiltInCharacter, rCase.m_bBuiltIn);
        EXPECT_FLOAT_EQ(oLoaded.m_fJumpUpSpeed, rCase.m_fJump);
        EXPECT_FLOAT_EQ(oLoaded.m_fMaxSlope, rCase.m_fSlope);
        // A value that fails stops the whole read.
        vTail.pop_back();
        xCPhysicCharacterGoCpt oCut;
        // Minor 0 has nothing after the floats and is left out. For minor 4 the cut leaves exactly
        // the data that minor 3 accepts, so the refusal shows that the recorded version decides
        // how many values are expected.
        if (!rCase.m_vTail.empty())
        {
            EXPECT_FALSE(Load(oCut, rCase.m_uMinor, vTail));
        }
    }

    // The current form reads back; the old class name loads as this class.
    xCPhysicCharacterGoCpt oSource;
    // 1.5 differs from the default height of 1.8, so a copy that lost the value would be noticed.
    oSource.m_fHeight = 1.5f;
    oSource.m_bUseBuiltInCharacter = false;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oSource);
    // The copies are dereferenced below, so a failed round trip has to end the test here.
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* const pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        EXPECT_FLOAT_EQ(static_cast<xCPhysicCharacterGoCpt*>(pCopy)->m_fHeight, 1.5f);
        EXPECT_FALSE(static_cast<xCPhysicCharacterGoCpt*>(pCopy)->m_bUseBuiltInCharacter);
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
    xCTestRecordSerializer oSerializer(false);
    xCTString<char> sRecorded("xCGoCptCharacter");
    xSClassInfo oVersion(1, 0);
    int iSkip = 0;
    xCTStr<char> const sCurrent = "xCPhysicCharacterGoCpt"_xs;
    xCSerializationChangeInfo oInfo(oSerializer, sRecorded, sCurrent, oVersion, iSkip);
    EXPECT_TRUE(oSource.OnLoadingChangedClassHierarchy(oInfo));

    // An extent saved below the matrix object gets the dynamic matrix inserted.
    xCTString<char> sParent("xCMatrixGo");
    xCTStr<char> const sInserted = "xCDynMatrixGo"_xs;
    xCSerializationChangeInfo oExtentInfo(oSerializer, sParent, sInserted, oVersion, iSkip);
    xCPhysicStaticExtentGo oExtent;
    EXPECT_TRUE(oExtent.OnLoadingChangedClassHierarchy(oExtentInfo));
}

TEST_F(xCPhysicCharacterGoCptTest, TheCharacterStartsAboveTheOwnerWithItsSettings)
{
    // With the owner at y = 2 the capsule's centre starts at y = 12, ten higher, while x and z
    // stay the owner's. The feet are therefore expected at 12 - 0.9 + 0.04 = 11.14.
    xCPhysicCharacterGoCpt& rComponent = Start(true, xCVec3(1.0f, 2.0f, 3.0f));
    xIPhysicCharacter* const pCharacter = rComponent.GetCharacter();
    ASSERT_NE(pCharacter, nullptr);
    EXPECT_EQ(rComponent.TryGetPhysicObject(), pCharacter);
    // The start transform places the capsule's centre; the feet are half the
    // height below it, less the 4 cm the capsule rests into the ground.
    ExpectNear(rComponent.GetPos(), xCVec3(1.0f, 12.0f - 0.9f + 0.04f, 3.0f));
    EXPECT_FLOAT_EQ(pCharacter->GetFallSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(pCharacter->GetGravity(), 29.4f);
    EXPECT_FLOAT_EQ(pCharacter->GetMaxSlope(), 0.7853982f);
    EXPECT_EQ(pCharacter->GetFilter(), xCPhysicFilter::DefaultDynamic);
    // The physics object names the game object as its owner, not the component.
    EXPECT_EQ(pCharacter->m_oOwner.m_pObject, static_cast<xCGameObject*>(m_pOwner));
    rComponent.SetEnableGravity(false);
    // Only the character's gravity drops to 0. The component keeps its own setting, from which
    // switching gravity on again restores 29.4.
    EXPECT_EQ(pCharacter->GetGravity(), 0.0f);
    rComponent.SetEnableGravity(true);
    EXPECT_FLOAT_EQ(pCharacter->GetGravity(), 29.4f);
    // Falling at 0.4 m/s at most, it lands within the second.
    rComponent.SetPos(xCVec3(1.0f, 0.2f, 3.0f));
    // At 0.4 m/s the gap of 0.2 takes about half a second, so the 60 steps leave time to settle
    // before the ground is asked for.
    Step(60);
    EXPECT_TRUE(rComponent.IsOnGround());
    ExpectNear(rComponent.GetPos(), xCVec3(1.0f, 0.0f, 3.0f), 0.05f);
    // A speed of 1 m/s for 0.5 s leads from x = 1 to x = 1.5. The 60 steps last twice as long, so
    // the check also shows that the move ends by itself. One step covers 1/60, about 0.017, which
    // the tolerance of 0.02 just allows.
    rComponent.Move(xCVec3(1.0f, 0.0f, 0.0f), 0.5f);
    Step(60);
    EXPECT_NEAR(rComponent.GetPos().m_fX, 1.5f, 0.02f);
    rComponent.Jump(1.0f / 60.0f, 2.0f);
    // The jump takes the character off the ground at once, before another step runs.
    EXPECT_FALSE(rComponent.IsOnGround());
    m_oScene.GameStop();
    // GameStop gives up the physics object, so pCharacter must not be used from here on.
    EXPECT_EQ(rComponent.TryGetPhysicObject(), nullptr);
}

TEST_F(xCPhysicCharacterGoCptTest, TheCapsuleStaysOnGroundAMomentAfterLeavingIt)
{
    xCPhysicCharacterGoCpt& rComponent = Start(false, xCVec3(1.0f, 2.0f, 3.0f));
    xIDynamicCapsule* const pBody = rComponent.GetCapsuleBody();
    ASSERT_NE(pBody, nullptr);
    // The component is in the schedule only while it has a capsule body to update; it is gone from
    // it after GameStop.
    EXPECT_TRUE(xTCapsuleStep::Contains(m_oScene.GetScheduler(), rComponent));
    ExpectNear(pBody->GetPosition(), xCVec3(1.0f, 12.0f, 3.0f));
    EXPECT_FLOAT_EQ(pBody->GetHeight(), 1.8f);
    rComponent.SetPos(xCVec3(0.0f, 0.0f, 0.0f));
    // SetPos takes the position of the feet and puts the body's centre half the height above it,
    // 1.8 / 2 = 0.9. GetPos goes the other way.
    ExpectNear(pBody->GetPosition(), xCVec3(0.0f, 0.9f, 0.0f));
    ExpectNear(rComponent.GetPos(), xCVec3(0.0f));
    Step(30);
    EXPECT_TRUE(rComponent.IsOnGround());
    EXPECT_EQ(rComponent.GetAirTime(), 0.0f);
    EXPECT_FLOAT_EQ(pBody->GetFriction(), 1.0f);

    // Speeds that rise more steeply than 45 degrees skip the test; others test.
    pBody->SetSpeed(xCVec3(3.0f, 1.0f, 0.0f));
    // A rise of 1 over 3 is about 18 degrees, so the ground is tested and found, and the air time
    // stays 0.
    Step();
    EXPECT_EQ(rComponent.GetAirTime(), 0.0f);
    pBody->SetSpeed(xCVec3(0.0f, 2.0f, 1.0f));
    // A rise of 2 over 1 is about 63 degrees. The test is skipped, so the step counts as time in
    // the air and the friction goes to 0 although the floor is still close.
    Step();
    EXPECT_GT(rComponent.GetAirTime(), 0.0f);
    EXPECT_EQ(pBody->GetFriction(), 0.0f);

    // Lifted off the ground: on ground for 0.1 s more, sliding from the first frame.
    rComponent.SetPos(xCVec3(0.0f, 20.0f, 0.0f));
    // Without this the steep upward speed from above would remain, and the ground test would be
    // skipped instead of finding nothing.
    pBody->SetSpeed(xCVec3(0.0f));
    // Three steps are 0.05 s, below the 0.1 s limit even with the airborne step above added. The
    // four that follow make 7/60, about 0.117 s, which is past it.
    Step(3);
    EXPECT_TRUE(rComponent.IsOnGround());
    EXPECT_EQ(pBody->GetFriction(), 0.0f);
    Step(4);
    EXPECT_FALSE(rComponent.IsOnGround());

    // Moves keep the vertical speed; jumps push with the force of one step.
    pBody->SetSpeed(xCVec3(0.0f, -3.0f, 0.0f));
    // The 5 in y is ignored and the falling speed of -3 stays. The new speed is there at once,
    // without a step.
    rComponent.Move(xCVec3(1.0f, 5.0f, 2.0f), 100.0f);
    EXPECT_EQ(pBody->GetSpeed(), xCVec3(1.0f, -3.0f, 2.0f));
    btRigidBody const& rBullet = *static_cast<btRigidBody const*>(pBody->_GetApiCollisionObject());
    // With a step time of 0 there is no finite force that gives the jump its speed, so none is
    // applied.
    rComponent.Jump(0.0f, 1.0f);
    EXPECT_EQ(rBullet.getTotalForce(), btVector3(0.0f, 0.0f, 0.0f));
    rComponent.Jump(0.02f, 1.0f);
    // 250 is 5 / 0.02, the force that brings a mass of 1 to a speed of 5 within one step of 0.02
    // s. It is read before the scene steps again, because Bullet clears the summed forces after a
    // simulation step.
    EXPECT_NEAR(rBullet.getTotalForce().y(), 250.0f, 1e-3f);
    // The body turns only about the vertical axis.
    EXPECT_EQ(rBullet.getAngularFactor(), btVector3(0.0f, 1.0f, 0.0f));
    // A quarter turn about the vertical axis. The position should not change by it; the wide
    // tolerance below allows for the fall during the seven steps since the lift.
    rComponent.SetRot(xCQuaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    ExpectNear(rComponent.GetPos(), xCVec3(0.0f, 20.0f, 0.0f), 0.5f);

    m_oScene.GameStop();
    EXPECT_FALSE(xTCapsuleStep::Contains(m_oScene.GetScheduler(), rComponent));
    EXPECT_EQ(rComponent.GetCapsuleBody(), nullptr);
}

TEST_F(xCPhysicCharacterGoCptTest, NothingToDriveAnswersQuietly)
{
    xCTestCharacterOwnerGo* const pOwner = new xCTestCharacterOwnerGo;
    // With this off, GameStart creates neither a character nor a capsule body, and the calls below
    // have nothing to act on.
    pOwner->m_oCharacter.m_bCreatePhysicOnStart = false;
    pOwner->m_oCharacter.m_bUseBuiltInCharacter = false;
    AddLevel({pOwner});
    m_oScene.GameStart();
    xCPhysicCharacterGoCpt& rComponent = pOwner->m_oCharacter;
    EXPECT_EQ(rComponent.TryGetPhysicObject(), nullptr);
    EXPECT_FALSE(xTCapsuleStep::Contains(m_oScene.GetScheduler(), rComponent));
    rComponent.SetPos(xCVec3(1.0f));
    rComponent.Move(xCVec3(1.0f), 1.0f);
    rComponent.Jump(0.02f, 1.0f);
    rComponent.ActivatePhysicCharacter(false);
    // SetPos left no trace: the answer is the origin and not (1, 1, 1).
    EXPECT_EQ(rComponent.GetPos(), xCVec3(0.0f));
    // Without a physics object the component counts as standing on the ground.
    EXPECT_TRUE(rComponent.IsOnGround());
    // A copy takes the settings, not a physics object.
    xCPhysicCharacterGoCpt const oCopy(rComponent);
    EXPECT_FALSE(oCopy.m_bCreatePhysicOnStart);
    EXPECT_EQ(oCopy.TryGetPhysicObject(), nullptr);
    m_oScene.GameStop();
}

TEST_F(xCPhysicCharacterGoCptTest, TheGravityIsKeptInMetresPerSecondSquaredAndShownInG)
{
    xCMetaClass const& rClass = static_cast<xCMetaClass const&>(*xTGetMetaClassOf<xCPhysicCharacterGoCpt>());
    xIMetaMember const* const pMember = rClass.FindMember(0x019D9A4B, false);
    ASSERT_NE(pMember, nullptr);
    xCUnitConvert const& rUnit = static_cast<xIMetaField const*>(pMember)->GetUnitConvert();
    // Units are compared by address, so the field has to refer to the shared unit object itself
    // and not to an equal one.
    EXPECT_EQ(rUnit.GetComputeUnit(), &xCUnit::M_S2);
    EXPECT_EQ(rUnit.GetDisplayUnit(), &xCUnit::G);
    // The default 29.4 m/s2 is three times the earth's gravity.
    EXPECT_NEAR(rUnit.ComputeToDisplay(xCPhysicCharacterGoCpt().m_fGravity), 3.0f, 0.01f);
}
