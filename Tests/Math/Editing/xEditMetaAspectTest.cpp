// The editing aspects: the position-and-rotation handle with its pick, move
// and rotate adapters, the angle arc, the radius pick point, and the colours
// the handles are drawn in.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Math/Editing/xAngleMetaAspect.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Editing/xMetaSubjectGetter.h"
#include "Common/Math/Volumes/xOArc3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Editing/xPick3dAccess.h"
#include "Common/Math/Editing/xPosRotMetaAspect.h"
#include "Common/Math/Editing/xRadiusMetaAspect.h"
#include "Common/Math/Editing/xTransform3dAccess.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using xMathTest::Near;

namespace
{
// An agent whose target point is edited through a "Target" handle: position
// from the field, identity rotation, half extent (1, 1, 1).
class xCAspectTestAgent
{
    xMETA_CLASS(xCAspectTestAgent, xCNullClass, 0x0C4E0201);

public:
    // Fields are registered first, because the aspect is built from the field description that
    // xMETA_ATTRIBUTE returns. The static pointers keep the aspect and the speed field within
    // reach of the tests, and both stay null until this has run.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xIMetaField const& rTarget = xMETA_ATTRIBUTE(oClass, 0x0C4E0211, m_v3Target);
        ms_pOther = &xMETA_ATTRIBUTE(oClass, 0x0C4E0212, m_fSpeed);
        ms_pTarget = new xCPosRotMetaAspect();
        // With a null rotation field the handle reports the identity orientation and has nothing
        // to write a turn into. The half extent is a constant, so the pick box spans 2 units on
        // each axis wherever the target goes.
        ms_pTarget->SetFromFields(&rTarget, nullptr, xCVec3(1.0f, 1.0f, 1.0f));
        ms_pTarget->SetLabel("Target"_xs);
        meta.RegisterAspect(*ms_pTarget, 0, xCTStr<char>());
    }

    xCVec3 m_v3Target = xCVec3(0.0f, 0.0f, 0.0f);
    float m_fSpeed = 0.0f;

    inline static xCPosRotMetaAspect* ms_pTarget = nullptr;
    inline static xIMetaField const* ms_pOther = nullptr;
};

// A handle with its own rotation, placed by a parent frame, sized by a field
// and switched on and off by another.
class xCAspectTestArm
{
    xMETA_CLASS(xCAspectTestArm, xCNullClass, 0x0C4E0202);

public:
    // Position, rotation and half extent become the handle's own fields, while the two parent
    // fields merely place it. The enabled flag and the angle are not wired into this handle; the
    // tests pass those fields to aspects they build themselves.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xIMetaField const& rPosition = xMETA_ATTRIBUTE(oClass, 0x0C4E0221, m_v3Position);
        xIMetaField const& rRotation = xMETA_ATTRIBUTE(oClass, 0x0C4E0222, m_qRotation);
        xIMetaField const& rHalf = xMETA_ATTRIBUTE(oClass, 0x0C4E0223, m_v3Half);
        ms_pParentPosition = &xMETA_ATTRIBUTE(oClass, 0x0C4E0224, m_v3ParentPosition);
        ms_pParentRotation = &xMETA_ATTRIBUTE(oClass, 0x0C4E0225, m_qParentRotation);
        ms_pEnabled = &xMETA_ATTRIBUTE(oClass, 0x0C4E0226, m_bEnabled);
        ms_pAngle = &xMETA_ATTRIBUTE(oClass, 0x0C4E0227, m_fAngle);
        ms_pHandle = new xCPosRotMetaAspect();
        ms_pHandle->SetFromFields(&rPosition, &rRotation, &rHalf);
        // The parent getters are filled in directly, since SetFromFields takes no parent. It also
        // leaves them alone, so calling it again would not detach the arm from its frame.
        ms_pHandle->m_oParentPosition.m_pField = ms_pParentPosition;
        ms_pHandle->m_oParentRotation.m_pField = ms_pParentRotation;
        meta.RegisterAspect(*ms_pHandle, 0, "Arm"_xs);
    }

    xCVec3 m_v3Position = xCVec3(0.0f, 0.0f, 0.0f);
    xCQuaternion m_qRotation = xCQuaternion::Identity;
    // All three components must stay above zero for the handle to have a pick box; the
    // zero-component test overwrites this default.
    xCVec3 m_v3Half = xCVec3(0.5f, 0.5f, 0.5f);
    xCVec3 m_v3ParentPosition = xCVec3(0.0f, 0.0f, 0.0f);
    xCQuaternion m_qParentRotation = xCQuaternion::Identity;
    bool m_bEnabled = true;
    float m_fAngle = 0.0f;

    inline static xCPosRotMetaAspect* ms_pHandle = nullptr;
    inline static xIMetaField const* ms_pParentPosition = nullptr;
    inline static xIMetaField const* ms_pParentRotation = nullptr;
    inline static xIMetaField const* ms_pEnabled = nullptr;
    inline static xIMetaField const* ms_pAngle = nullptr;
};

// Components are in x, y, z, w order and hold the half angle: a 90 degree turn stores sin 45 = cos
// 45 = sqrt(0.5), about 0.7071, on its axis and in w.
xCQuaternion const c_qQuarterAboutY(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f));
xCQuaternion const c_qQuarterAboutX(std::sqrt(0.5f), 0.0f, 0.0f, std::sqrt(0.5f));

// Wraps the caller's object by address, so adapters read and write that very object and a field
// changed after this call is seen by the next query. The object must outlive the subject.
template <class T>
xCSubject SubjectOf(T& object, xIMetaAspect const* aspect, xUInt32 index = 0)
{
    xCVariant oValue;
    oValue.Construct(&object, *xCTRegisterClass<T>::MetaClass(), false);
    return xCSubject(oValue, aspect, index);
}

// The cast relies on FindApi having looked up exactly the class of API. A lookup without a match
// gives null, so tests that dereference the result at once depend on the adapter being attached.
template <class API>
API const* Find(xCSubject const& subject)
{
    return static_cast<API const*>(subject.FindApi(*xCTRegisterClass<API>::MetaClass(), true));
}

class xEditMetaAspectTest : public ::testing::Test
{
protected:
    // Runs once, ahead of the first test of the suite. The tests dereference static pointers that
    // the StaticConstructor methods fill, so reflection has to be up before any test body starts.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};
} // namespace

xREGISTER_CLASS(xCAspectTestAgent);
xREGISTER_CLASS(xCAspectTestArm);

TEST_F(xEditMetaAspectTest, RegisteringAttachesThreeAdaptersForTheAspectOnly)
{
    EXPECT_EQ(std::string(xCPosRotMetaAspect().GetName().Sz()), "PosRot");
    xCPosRotMetaAspect const& rTarget = *xCAspectTestAgent::ms_pTarget;
    EXPECT_EQ(std::string(rTarget.GetLabel().Sz()), "Target");
    xCMetaClass const* pClass = xCTRegisterClass<xCAspectTestAgent>::MetaClass();
    // Registration is what ties the aspect to its class; the test never sets the class itself.
    EXPECT_EQ(rTarget.GetClass(), pClass);

    // Newest first: the rotate adapter was attached last.
    std::string sNames;
    // Walking the list yields the reverse of the attach order, which was pick, move, rotate. Each
    // name is followed by a space, hence the trailing one in the expected string. A reordering of
    // the attachments would show up here.
    for (xIMetaAdapter const& rAdapter : pClass->GetAdapters())
    {
        EXPECT_EQ(rAdapter.GetAspect(), &rTarget);
        EXPECT_NE(rAdapter.GetId(), 0u);
        sNames += std::string(rAdapter.GetName().Sz()) + " ";
    }
    EXPECT_EQ(sNames, "PosRotRotate3d PosRotMove3d PosRotPick3d ");

    xCAspectTestAgent oAgent;
    xCSubject const oTarget = SubjectOf(oAgent, &rTarget);
    EXPECT_NE(Find<xIPick3dAccess>(oTarget), nullptr);
    EXPECT_NE(Find<xIMove3dAccess>(oTarget), nullptr);
    EXPECT_NE(Find<xIRotate3dAccess>(oTarget), nullptr);
    // The same object without an aspect must not expose the handle's adapters, otherwise moving
    // the whole agent would drag its target point.
    xCSubject const oDefault = SubjectOf(oAgent, nullptr);
    EXPECT_EQ(Find<xIMove3dAccess>(oDefault), nullptr);
}

// Follows one subject through picking, moving and an attempted turn. The subject is made once, so
// the later checks also show that adapters read the field at call time instead of remembering a
// position.
TEST_F(xEditMetaAspectTest, TargetIsPickedByRayAndFrustumAndMovedThroughItsField)
{
    xCAspectTestAgent oAgent;
    oAgent.m_v3Target = xCVec3(0.0f, 0.0f, 5.0f);
    xCSubject const oTarget = SubjectOf(oAgent, xCAspectTestAgent::ms_pTarget);
    xIPick3dAccess const& rPick = *Find<xIPick3dAccess>(oTarget);

    xCOBox3 oBox;
    rPick.GetBoundingBox(oTarget, oBox);
    EXPECT_TRUE(Near(oBox.m_m4Transform, xMathTest::MatrixOf(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 5.0f))));
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCVec3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(1.0f, 1.0f, 1.0f));

    // The result is a fraction of the segment, not a distance. The box covers z from 4 to 6 and
    // the segment runs from 0 to 10, so the entry point is 4 / 10 = 0.4.
    float t = -1.0f;
    EXPECT_EQ(rPick.IntersectsRay(oTarget, xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 10.0f), t),
              xIPick3dAccess::c_iHit);
    EXPECT_NEAR(t, 0.4f, 1e-5f);
    // At x = 3 the segment runs beside the box, which reaches only from -1 to 1.
    EXPECT_EQ(rPick.IntersectsRay(oTarget, xCVec3(3.0f, 0.0f, 0.0f), xCVec3(3.0f, 0.0f, 10.0f), t),
              xIPick3dAccess::c_iMiss);

    // The identity matrix gives the plain clip volume, which ends at z = 1. The box at z 4 to 6
    // lies beyond it; with the target at 0.5 the box covers -0.5 to 1.5 and overlaps.
    xCFrustum oFrustum;
    oFrustum.ComputePlanesFromMatrix(xCMatrix4::Identity);
    EXPECT_EQ(rPick.IntersectsFrustum(oTarget, oFrustum), xIPick3dAccess::c_iMiss);
    oAgent.m_v3Target = xCVec3(0.0f, 0.0f, 0.5f);
    EXPECT_EQ(rPick.IntersectsFrustum(oTarget, oFrustum), xIPick3dAccess::c_iHit);

    // There is no parent frame here, so the displacement is added as it stands: z goes from 0.5 to
    // 3.5.
    Find<xIMove3dAccess>(oTarget)->Move(oTarget, xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oAgent.m_v3Target, xCVec3(1.0f, 2.0f, 3.5f));

    // No rotation field: turning leaves everything, the orientation stays the identity.
    xIRotate3dAccess const& rRotate = *Find<xIRotate3dAccess>(oTarget);
    rRotate.Rotate(oTarget, xCVec3(), xCVec3(0.0f, 1.0f, 0.0f), 1.0f);
    // Starts from a value that is not the identity, so the comparison proves that GetOrientation
    // wrote its output.
    xCQuaternion q(1.0f, 2.0f, 3.0f, 4.0f);
    rRotate.GetOrientation(oTarget, q);
    EXPECT_EQ(q, xCQuaternion::Identity);
    EXPECT_EQ(oAgent.m_v3Target, xCVec3(1.0f, 2.0f, 3.5f));
}

// The box centre is the parent position plus the handle's position turned by the parent rotation.
// The quarter turn about Y carries (1, 0, 0) onto the Z axis, so the centre keeps x = 10 and sits
// one unit away in z.
TEST_F(xEditMetaAspectTest, PickBoxIsPlacedByTheParentFrame)
{
    xCAspectTestArm oArm;
    oArm.m_v3Position = xCVec3(1.0f, 0.0f, 0.0f);
    oArm.m_qParentRotation = c_qQuarterAboutY;
    oArm.m_v3ParentPosition = xCVec3(10.0f, 0.0f, 0.0f);
    xCSubject const oArmSubject = SubjectOf(oArm, xCAspectTestArm::ms_pHandle);
    xIPick3dAccess const& rPick = *Find<xIPick3dAccess>(oArmSubject);

    xCVec3 const v3World = xCVec3(10.0f, 0.0f, 0.0f) + c_qQuarterAboutY.TransformVector(xCVec3(1.0f, 0.0f, 0.0f));
    xCOBox3 oBox;
    rPick.GetBoundingBox(oArmSubject, oBox);
    EXPECT_TRUE(Near(oBox.m_m4Transform.GetTranslation(), v3World, 1e-5f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(0.5f, 0.5f, 0.5f));

    // A vertical ray through the placed point hits; one through the unrotated point misses.
    float t = 0.0f;
    xCVec3 const v3Up(0.0f, 10.0f, 0.0f);
    EXPECT_EQ(rPick.IntersectsRay(oArmSubject, v3World - v3Up, v3World + v3Up, t), xIPick3dAccess::c_iHit);
    // This is where the centre would be if the parent rotation were skipped. The placed box covers
    // x from 9.5 to 10.5, so a vertical ray at x = 11 misses it.
    xCVec3 const v3Unrotated(11.0f, 0.0f, 0.0f);
    EXPECT_EQ(rPick.IntersectsRay(oArmSubject, v3Unrotated - v3Up, v3Unrotated + v3Up, t), xIPick3dAccess::c_iMiss);
}

// A box needs every half extent above zero. The cases cover a single zero, a negative component
// and all zeros, and the queries must then report a miss and leave their output arguments
// untouched.
TEST_F(xEditMetaAspectTest, HalfExtentWithAZeroComponentGivesNoPickBox)
{
    xCAspectTestArm oArm;
    xCSubject const oArmSubject = SubjectOf(oArm, xCAspectTestArm::ms_pHandle);
    xIPick3dAccess const& rPick = *Find<xIPick3dAccess>(oArmSubject);
    xCVec3 const aHalves[] = {xCVec3(0.5f, 0.0f, 0.5f), xCVec3(-1.0f, 1.0f, 1.0f), xCVec3(0.0f, 0.0f, 0.0f)};
    for (xCVec3 const& v3Half : aHalves)
    {
        oArm.m_v3Half = v3Half;
        // The preset -1 lies outside the 0 to 1 range of a hit, so finding it again shows that a
        // miss does not write t.
        float t = -1.0f;
        // Missed, never "no box".
        EXPECT_EQ(rPick.IntersectsRay(oArmSubject, xCVec3(0.0f, -5.0f, 0.0f), xCVec3(0.0f, 5.0f, 0.0f), t),
                  xIPick3dAccess::c_iMiss);
        EXPECT_EQ(t, -1.0f);
        // The box is prefilled with a recognisable translation and an inverted volume. Both must
        // survive the call, so callers have to initialise the box before asking for it.
        xCMatrix4 m4Given = xCMatrix4::Identity;
        m4Given.SetTranslation(xCVec3(7.0f, 7.0f, 7.0f));
        xCOBox3 oBox(m4Given, xCBox3::Inverted);
        rPick.GetBoundingBox(oArmSubject, oBox);
        EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(7.0f, 7.0f, 7.0f));
        EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCBox3::Inverted.m_v3Min);
    }
}

// The caller gives the displacement in world space but the field is stored in the parent's frame,
// so Move applies the inverse parent rotation before adding. Without it the handle would slide off
// at an angle to the drag.
TEST_F(xEditMetaAspectTest, MoveTakesTheWorldDisplacementIntoTheParentFrame)
{
    xCAspectTestArm oArm;
    oArm.m_v3Position = xCVec3(1.0f, 0.0f, 0.0f);
    // The handle's own rotation is set to something other than the identity to show that it plays
    // no part in the move.
    oArm.m_qRotation = c_qQuarterAboutX;
    oArm.m_qParentRotation = c_qQuarterAboutY;
    oArm.m_v3ParentPosition = xCVec3(10.0f, 0.0f, 0.0f);
    xCSubject const oArmSubject = SubjectOf(oArm, xCAspectTestArm::ms_pHandle);
    xIMove3dAccess const& rMove = *Find<xIMove3dAccess>(oArmSubject);
    EXPECT_TRUE(rMove.GetFreedom(oArmSubject).IsFree(0) && rMove.GetFreedom(oArmSubject).IsFree(1) &&
                rMove.GetFreedom(oArmSubject).IsFree(2));

    // Captures by reference, so the second call evaluates the position after the move.
    auto const World = [&] { return oArm.m_v3ParentPosition + c_qQuarterAboutY.TransformVector(oArm.m_v3Position); };
    xCVec3 const v3Before = World();
    rMove.Move(oArmSubject, xCVec3(1.0f, 0.0f, 0.0f));
    // A world step along X becomes a unit step along Z in the parent's frame. The stored x stays
    // 1, while the world x goes from 10 to 11.
    EXPECT_TRUE(Near(oArm.m_v3Position,
                     xCVec3(1.0f, 0.0f, 0.0f) + c_qQuarterAboutY.InvTransformVector(xCVec3(1.0f, 0.0f, 0.0f)), 1e-6f));
    EXPECT_TRUE(Near(World(), v3Before + xCVec3(1.0f, 0.0f, 0.0f), 1e-5f));
    EXPECT_EQ(oArm.m_qRotation, c_qQuarterAboutX);
}

// Both directions of composition are pinned here, because the order of a quaternion product
// matters. The pivot is far from the handle on purpose: if it were used, the position would swing
// around it.
TEST_F(xEditMetaAspectTest, RotateTurnsTheRotationAndNeverThePosition)
{
    xCAspectTestArm oArm;
    oArm.m_v3Position = xCVec3(1.0f, 2.0f, 3.0f);
    oArm.m_qRotation = c_qQuarterAboutX;
    xCSubject const oArmSubject = SubjectOf(oArm, xCAspectTestArm::ms_pHandle);
    xIRotate3dAccess const& rRotate = *Find<xIRotate3dAccess>(oArmSubject);

    // A quarter turn about Y on top of the one about X: r ⊗ q.
    rRotate.Rotate(oArmSubject, xCVec3(50.0f, 50.0f, 50.0f), xCVec3(0.0f, 1.0f, 0.0f), xMathTest::c_fPi * 0.5f);
    // With each factor holding sqrt(0.5), every product is 0.5. The z part comes from the cross
    // product Y x X = -Z, hence the minus sign; the factors swapped would give +0.5.
    EXPECT_TRUE(Near(oArm.m_qRotation, xCQuaternion(0.5f, 0.5f, -0.5f, 0.5f), 1e-6f));
    rRotate.Rotate(oArmSubject, xCVec3(), xCVec3(0.0f, 1.0f, 0.0f), -xMathTest::c_fPi * 0.5f);
    EXPECT_TRUE(Near(oArm.m_qRotation, c_qQuarterAboutX, 1e-6f));
    // Any axis, there and back.
    rRotate.Rotate(oArmSubject, xCVec3(), xCVec3(0.6f, 0.0f, 0.8f), 0.7f);
    // The axis has unit length, as 0.36 + 0.64 = 1, so the opposite angle is the exact inverse up
    // to rounding.
    rRotate.Rotate(oArmSubject, xCVec3(), xCVec3(0.6f, 0.0f, 0.8f), -0.7f);
    EXPECT_TRUE(Near(oArm.m_qRotation, c_qQuarterAboutX, 1e-6f));
    EXPECT_EQ(oArm.m_v3Position, xCVec3(1.0f, 2.0f, 3.0f));

    // The orientation is q ⊗ Q; setting one is ignored.
    oArm.m_qParentRotation = c_qQuarterAboutY;
    xCQuaternion q;
    rRotate.GetOrientation(oArmSubject, q);
    // Here the handle's X turn is the left factor, so the cross product is X x Y = +Z and z is
    // +0.5. Compared with the result above, only the sign of z tells the two orders apart.
    EXPECT_TRUE(Near(q, xCQuaternion(0.5f, 0.5f, 0.5f, 0.5f), 1e-6f));
    xCQuaternion const qBefore = oArm.m_qRotation;
    rRotate.SetOrientation(oArmSubject, xCQuaternion::Identity);
    EXPECT_EQ(oArm.m_qRotation, qBefore);
}

// The expression fields are those the handle itself edits: position, rotation and half extent. A
// field that only places the handle, or one that it does not use, must not count.
TEST_F(xEditMetaAspectTest, ExpressionFieldsAreTheHandlesFields)
{
    xCMetaClass const* pArm = xCTRegisterClass<xCAspectTestArm>::MetaClass();
    xCPosRotMetaAspect const& rHandle = *xCAspectTestArm::ms_pHandle;
    for (xUInt32 u32Id : {0x0C4E0221u, 0x0C4E0222u, 0x0C4E0223u})
        EXPECT_TRUE(rHandle.IsExpressionOfField(*pArm->FindField(u32Id, false))) << u32Id;
    // Parent fields are read but not the handle's own.
    EXPECT_FALSE(rHandle.IsExpressionOfField(*xCAspectTestArm::ms_pParentPosition));
    EXPECT_FALSE(xCAspectTestAgent::ms_pTarget->IsExpressionOfField(*xCAspectTestAgent::ms_pOther));

    xCPosRotMetaAspect oExtra;
    EXPECT_FALSE(oExtra.IsExpressionOfField(*xCAspectTestArm::ms_pEnabled));
    // Adds a field that no getter of this aspect refers to; the check before it shows the answer
    // really changes.
    oExtra.AddExpressionField(*xCAspectTestArm::ms_pEnabled);
    EXPECT_TRUE(oExtra.IsExpressionOfField(*xCAspectTestArm::ms_pEnabled));
}

// The aspect is first filled with functions and constants, then set from fields. Whatever was left
// of the old sources could compete with the new fields, so they must be gone, while the parent
// placement has to survive.
TEST_F(xEditMetaAspectTest, SetFromFieldsResetsFunctionsAndConstantsButNotTheParent)
{
    xCPosRotMetaAspect oAspect;
    oAspect.m_oPosition.m_pfGet = [](xCSubject const&) { return xCVec3(9.0f, 9.0f, 9.0f); };
    oAspect.m_oPosition.m_oConstant = xCVec3(4.0f, 4.0f, 4.0f);
    oAspect.m_oRotationSetter.m_pfSet = [](xCSubject const&, xCQuaternion) {};
    oAspect.m_oParentPosition.m_oConstant = xCVec3(2.0f, 0.0f, 0.0f);
    xIMetaField const* pPosition = xCTRegisterClass<xCAspectTestArm>::MetaClass()->FindField(0x0C4E0221, false);
    oAspect.SetFromFields(pPosition, nullptr, xCVec3(1.0f, 2.0f, 3.0f));

    EXPECT_EQ(oAspect.m_oPosition.m_pfGet, nullptr);
    EXPECT_EQ(oAspect.m_oPosition.m_pField, pPosition);
    // One field argument feeds both the getter and the setter, so reading and moving address the
    // same member.
    EXPECT_EQ(oAspect.m_oPositionSetter.m_pField, pPosition);
    EXPECT_EQ(oAspect.m_oPosition.m_oConstant, xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(oAspect.m_oRotationSetter.m_pfSet, nullptr);
    EXPECT_EQ(oAspect.m_oRotation.m_oConstant, xCQuaternion::Identity);
    EXPECT_EQ(oAspect.m_oHalfExtent.m_pField, nullptr);
    // Passing a vector instead of a field stores it as the constant and leaves the half extent
    // without a field.
    EXPECT_EQ(oAspect.m_oHalfExtent.m_oConstant, xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oAspect.m_oParentPosition.m_oConstant, xCVec3(2.0f, 0.0f, 0.0f));
}

// Highlighted beats selected, and both beat disabled; the normal colour comes last. An aspect
// without colours of its own falls back to the info's colour, but a disabled one that is neither
// highlighted nor selected takes the disabled colour in either case.
TEST_F(xEditMetaAspectTest, DrawColourFollowsTheStateFlagsThenTheEnabledGetter)
{
    xCAspectTestArm oArm;
    xCSubject const oArmSubject = SubjectOf(oArm, xCAspectTestArm::ms_pHandle);
    xCColor const cInfo(0.1f, 0.2f, 0.3f, 1.0f);
    xCPosRotMetaAspect oPlain;
    // The constant true is what the getter starts with; once the field is attached, the arm's flag
    // decides.
    xCTMetaSubjectGetter<bool> oEnabled(true);
    oEnabled.m_pField = xCAspectTestArm::ms_pEnabled;
    oPlain.SetEnabled(oEnabled);
    xCPosRotMetaAspect oColoured;
    oColoured.SetEnabled(oEnabled);
    oColoured.SetNormalColor(xColors::Green);
    oColoured.SetSelectedColor(xColors::Blue);
    oColoured.SetHighlightedColor(xColors::Red);

    struct xSCase
    {
        bool m_bHighlighted, m_bSelected, m_bEnabled;
        xCColor m_oPlain, m_oColoured;
    } const aCases[] = {
        {false, false, true, cInfo, xColors::Green},
        {false, false, false, xColors::Disable, xColors::Disable},
        {false, true, false, cInfo, xColors::Blue},
        {true, false, false, cInfo, xColors::Red},
        {true, true, true, cInfo, xColors::Red},
    };
    for (xSCase const& rCase : aCases)
    {
        xCDebugDrawInfo oInfo;
        oInfo.m_bHighlighted = rCase.m_bHighlighted;
        oInfo.m_bSelected = rCase.m_bSelected;
        oInfo.m_oColor = cInfo;
        oArm.m_bEnabled = rCase.m_bEnabled;
        EXPECT_TRUE(oPlain.GetDrawColor(oArmSubject, oInfo) == rCase.m_oPlain);
        EXPECT_TRUE(oColoured.GetDrawColor(oArmSubject, oInfo) == rCase.m_oColoured);
        // Visibility does not follow the enabled flag: a disabled handle is still shown, just in
        // another colour.
        EXPECT_TRUE(oPlain.IsVisible(oArmSubject));
    }
    // Enabled by default.
    EXPECT_TRUE(xCPosRotMetaAspect().GetDrawColor(oArmSubject, xCDebugDrawInfo()) == xColors::White);
}

// The cosine axis is the normalised direction and the sine axis is up x forward, for example Y x X
// = -Z in the third case. A zero direction falls back to +Z. The angle is split evenly, so 1
// radian runs from -0.5 to 0.5.
TEST_F(xEditMetaAspectTest, AngleArcIsCentredOnTheDirection)
{
    struct xSCase
    {
        xCVec3 m_v3Direction;
        xCVec3 m_v3Forward, m_v3Side;
    } const aCases[] = {
        {xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 1.0f), xCVec3(1.0f, 0.0f, 0.0f)},
        {xCVec3(0.0f, 0.0f, 2.0f), xCVec3(0.0f, 0.0f, 1.0f), xCVec3(1.0f, 0.0f, 0.0f)},
        {xCVec3(3.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, -1.0f)},
        // Vertical: the up axis gives no side, +X stands in.
        {xCVec3(0.0f, -2.0f, 0.0f), xCVec3(0.0f, -1.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f)},
    };
    xCAngleMetaAspect oAngle;
    EXPECT_EQ(std::string(oAngle.GetName().Sz()), "Angle");
    EXPECT_EQ(oAngle.GetAdaptersCount(xCVariant()), 2u);
    oAngle.SetAngle(xCTMetaSubjectGetter<float>(1.0f));
    oAngle.SetRadius(xCTMetaSubjectGetter<float>(2.0f));
    oAngle.SetCenter(xCTMetaSubjectGetter<xCVec3>(xCVec3(5.0f, 0.0f, 0.0f)));
    EXPECT_EQ(std::string(oAngle.GetName().Sz()), "Angle");
    // An empty subject is enough, because every input of the arc is a constant here.
    xCSubject const oNone;
    for (xSCase const& rCase : aCases)
    {
        oAngle.SetDirection(xCTMetaSubjectGetter<xCVec3>(rCase.m_v3Direction));
        xCOArc3 oArc;
        oAngle._ComputeArc(oNone, oArc);
        EXPECT_TRUE(Near(oArc.m_v3CosAxis, rCase.m_v3Forward));
        EXPECT_TRUE(Near(oArc.m_v3SinAxis, rCase.m_v3Side));
        EXPECT_FLOAT_EQ(oArc.m_fStartAngle, -0.5f);
        EXPECT_FLOAT_EQ(oArc.m_fEndAngle, 0.5f);
        EXPECT_FLOAT_EQ(oArc.m_fRadius, 2.0f);
        EXPECT_EQ(oArc.m_v3Center, xCVec3(5.0f, 0.0f, 0.0f));
        // The middle of the arc lies along the direction.
        EXPECT_TRUE(Near(oArc._ComputePoint(0.0f), xCVec3(5.0f, 0.0f, 0.0f) + rCase.m_v3Forward * 2.0f, 1e-6f));
    }
}

// Taking the angle from a field gives the aspect that field's name, where a constant angle keeps
// "Angle". The field is then read for the arc and written through _SetAngle.
TEST_F(xEditMetaAspectTest, AngleFromAFieldRenamesTheAspectAndIsWrittenBack)
{
    xCAspectTestArm oArm;
    oArm.m_fAngle = 0.25f;
    xCAngleMetaAspect oAngle;
    xCTMetaSubjectGetter<float> oGetter;
    oGetter.m_pField = xCAspectTestArm::ms_pAngle;
    oAngle.SetAngle(oGetter);
    EXPECT_EQ(std::string(oAngle.GetName().Sz()), "m_fAngle");
    EXPECT_TRUE(oAngle.IsExpressionOfField(*xCAspectTestArm::ms_pAngle));
    EXPECT_FALSE(oAngle.IsExpressionOfField(*xCAspectTestArm::ms_pEnabled));

    xCOArc3 oArc;
    oAngle._ComputeArc(SubjectOf(oArm, &oAngle), oArc);
    // Half of the stored 0.25 lies on each side of the direction.
    EXPECT_FLOAT_EQ(oArc.m_fEndAngle, 0.125f);
    oAngle._SetAngle(&oArm, 1.5f);
    EXPECT_FLOAT_EQ(oArm.m_fAngle, 1.5f);
    // Without a field, or an object, nothing is written.
    oAngle._SetAngle(nullptr, 2.0f);
    xCAngleMetaAspect()._SetAngle(&oArm, 2.0f);
    EXPECT_FLOAT_EQ(oArm.m_fAngle, 1.5f);
}

TEST_F(xEditMetaAspectTest, RadiusIsReadWrittenAndPickedAlongZ)
{
    xCAspectTestAgent oAgent;
    oAgent.m_fSpeed = 3.0f;
    xCRadiusMetaAspect oRadius;
    EXPECT_TRUE(oRadius.GetName().IsEmpty());
    // Made before the radius and centre are configured and reused afterwards, which works because
    // the aspect evaluates its sources on each call.
    xCSubject const oSubject = SubjectOf(oAgent, &oRadius);
    // No field: a radius of 0 at the centre.
    EXPECT_EQ(oRadius._GetPickPosition(oSubject), xCVec3(0.0f, 0.0f, 0.0f));
    // With no radius field there is nowhere to store the 9, so the speed must stay 3.
    oRadius._SetRadius(&oAgent, 9.0f);
    EXPECT_EQ(oAgent.m_fSpeed, 3.0f);

    oRadius.SetRadiusField(xCAspectTestAgent::ms_pOther);
    xCTMetaSubjectGetter<xCVec3> oCenter;
    oCenter.m_pField = xCTRegisterClass<xCAspectTestAgent>::MetaClass()->FindField(0x0C4E0211, false);
    oRadius.SetCenter(oCenter);
    oAgent.m_v3Target = xCVec3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(oRadius.IsExpressionOfField(*xCAspectTestAgent::ms_pOther));
    // The centre only places the radius, so its field is not one the aspect expresses.
    EXPECT_FALSE(oRadius.IsExpressionOfField(*oCenter.m_pField));
    EXPECT_FLOAT_EQ(oRadius._GetRadius(&oAgent), 3.0f);
    // The pick point is the centre shifted by the radius along Z: 3 + 3 = 6, with x and y
    // unchanged.
    EXPECT_EQ(oRadius._GetPickPosition(oSubject), xCVec3(1.0f, 2.0f, 6.0f));
    oRadius._SetRadius(&oAgent, 4.0f);
    EXPECT_EQ(oAgent.m_fSpeed, 4.0f);
    EXPECT_EQ(oRadius._GetRadius(nullptr), 0.0f);
}

TEST_F(xEditMetaAspectTest, GettersAndSettersOfEveryKind)
{
    xCAspectTestArm oArm;
    oArm.m_bEnabled = false;
    oArm.m_qRotation = c_qQuarterAboutY;
    // The adapter index 2 has no effect on the fields; it is checked at the end, when a setter
    // function reads it back from its subject.
    xCSubject const oArmSubject = SubjectOf(oArm, xCAspectTestArm::ms_pHandle, 2);
    xCMetaClass const* pArm = xCTRegisterClass<xCAspectTestArm>::MetaClass();

    xCTMetaSubjectGetter<bool> oEnabled(true);
    oEnabled.m_pField = xCAspectTestArm::ms_pEnabled;
    // The constant is true and the field false, so this result can only come from the field.
    EXPECT_FALSE(oEnabled.Evaluate(oArmSubject));
    xCTMetaSubjectGetter<xCQuaternion> oRotation;
    oRotation.m_pField = pArm->FindField(0x0C4E0222, false);
    EXPECT_EQ(oRotation.Evaluate(oArmSubject), c_qQuarterAboutY);
    // A field of another type, or a subject without an object, leaves the constant.
    xCTMetaSubjectGetter<xCVec3> oWrong(xCVec3(8.0f, 8.0f, 8.0f));
    // The angle is a float and the getter wants a vector, so the types do not match and the field
    // is passed over.
    oWrong.m_pField = xCAspectTestArm::ms_pAngle;
    EXPECT_EQ(oWrong.Evaluate(oArmSubject), xCVec3(8.0f, 8.0f, 8.0f));
    EXPECT_EQ(oRotation.Evaluate(xCSubject()), xCQuaternion::Identity);

    xCTMetaSubjectSetter<xCQuaternion> oSetRotation;
    oSetRotation.m_pField = oRotation.m_pField;
    oSetRotation.SetValue(oArmSubject, c_qQuarterAboutX);
    EXPECT_EQ(oArm.m_qRotation, c_qQuarterAboutX);
    // A subject without an object gives the setter nothing to write to; the call must simply
    // return.
    oSetRotation.SetValue(xCSubject(), xCQuaternion::Identity);
    // The lambda must capture nothing to convert to a function pointer, so it reports through
    // statics.
    static xCQuaternion s_qSeen;
    static xUInt32 s_uIndex;
    oSetRotation.m_pfSet = [](xCSubject const& subject, xCQuaternion value) {
        s_qSeen = value;
        s_uIndex = subject.GetAdapterIndex();
    };
    oSetRotation.SetValue(oArmSubject, c_qQuarterAboutY);
    EXPECT_EQ(s_qSeen, c_qQuarterAboutY);
    EXPECT_EQ(s_uIndex, 2u);
    // Once a function is set it replaces the field write: the value reached the function, and the
    // rotation still holds the earlier turn about X.
    EXPECT_EQ(oArm.m_qRotation, c_qQuarterAboutX);
}
