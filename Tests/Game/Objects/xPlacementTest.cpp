// The placement bases: their identities, where each keeps its initial and
// current transform, the resets of the dynamic ones, immaterial objects, and
// the extent object's tests in its own frame.
#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xDynMatrixGo.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Common/Game/Objects/xExtentGo.h"
#include "Common/Game/Objects/xGameTransformable.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Editing/xPick3dAccess.h"
#include "Common/Math/Editing/xTransform3dAccess.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The placement bases can't be created through their own meta classes, as ClassIdentities checks,
// so each gets a bare concrete class with its own id. They add no behaviour, which means that
// whatever the tests see comes from the base.
class xCTestImmaterialGo : public xIImmaterialGo
{
    xMETA_CLASS(xCTestImmaterialGo, xIImmaterialGo, 0x0A700020u);
};
class xCTestPosRotGo : public xCPosRotGo
{
    xMETA_CLASS(xCTestPosRotGo, xCPosRotGo, 0x0A700021u);
};
class xCTestDynPosRotGo : public xCDynPosRotGo
{
    xMETA_CLASS(xCTestDynPosRotGo, xCDynPosRotGo, 0x0A700022u);
};
class xCTestDynMatrixGo : public xCDynMatrixGo
{
    xMETA_CLASS(xCTestDynMatrixGo, xCDynMatrixGo, 0x0A700023u);
};
class xCTestExtentGo : public xCExtentGo
{
    xMETA_CLASS(xCTestExtentGo, xCExtentGo, 0x0A700024u);
};
// Registration makes the classes known to reflection, which the round-trip test relies on to build
// copies of the right type.
xREGISTER_CLASS(xCTestImmaterialGo);
xREGISTER_CLASS(xCTestPosRotGo);
xREGISTER_CLASS(xCTestDynPosRotGo);
xREGISTER_CLASS(xCTestDynMatrixGo);
xREGISTER_CLASS(xCTestExtentGo);

namespace
{
// For results that went through sines and cosines, where exact equality would fail on rounding.
// The distance between the points must be under 0.00001.
bool Near(xCVec3 const& a, xCVec3 const& b) { return (a - b).GetNorm() < 1e-5f; }
// Wraps the address of v together with its class, the form the scripted position call takes. The
// vector must stay alive while the pointer is in use.
xCTypedPtr Target(xCVec3& v) { return xCTypedPtr(&v, xCTRegisterClass<xCVec3>::MetaClass()); }
} // namespace

// Ids and labels are checked as fixed values, so a change to either shows up here. The columns are
// optional in part: a null label ends the row after the id, and a default version means that the
// version is not checked.
TEST(xPlacementTest, ClassIdentities)
{
    xStartReflectionForTests();
    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        char const* m_szLabel;
        xCVersion m_oVersion;
    } const aClasses[] = {
        {xCTRegisterClass<xIImmaterialGo>::MetaClass(), 0x53BFEFu, "Immaterial game object", xCVersion()},
        {xCTRegisterClass<xCPosRotGo>::MetaClass(), 0x53BFEEu, "Static position-rotation", xCVersion(1, 1)},
        {xCTRegisterClass<xCDynPosRotGo>::MetaClass(), 0x7282683u, "Dynamic position-rotation", xCVersion()},
        {xCTRegisterClass<xCMatrixGo>::MetaClass(), 0x53BFF5u, "Matrix", xCVersion(1, 0)},
        {xCTRegisterClass<xCDynMatrixGo>::MetaClass(), 0x53BFF6u, "Dynamic matrix", xCVersion(1, 0)},
        {xCTRegisterClass<xCExtentGo>::MetaClass(), 0x53BFF4u, "Extent", xCVersion(1, 0)},
        // The editor's 3-D access aspects.
        {xCTRegisterClass<xIPick3dAccess>::MetaClass(), 0x1F70A2u, nullptr, xCVersion()},
        {xCTRegisterClass<xCFuncPick3dAccess>::MetaClass(), 0x1F70A3u, nullptr, xCVersion()},
        {xCTRegisterClass<xIDraw3dAccess>::MetaClass(), 0x2054EDu, nullptr, xCVersion()},
        {xCTRegisterClass<xCFuncDraw3dAccess>::MetaClass(), 0x2054EEu, nullptr, xCVersion()},
        {xCTRegisterClass<xITransform3dAccess>::MetaClass(), 0x1D2AF75u, nullptr, xCVersion()},
        {xCTRegisterClass<xIMove3dAccess>::MetaClass(), 0x1C5256u, nullptr, xCVersion()},
        {xCTRegisterClass<xCFieldMove3dAccess>::MetaClass(), 0x29A9AA0u, nullptr, xCVersion()},
        {xCTRegisterClass<xCFuncMove3dAccess>::MetaClass(), 0x3BFE61u, nullptr, xCVersion()},
        {xCTRegisterClass<xIRotate3dAccess>::MetaClass(), 0x1C5254u, nullptr, xCVersion()},
        {xCTRegisterClass<xIScale3dAccess>::MetaClass(), 0x1C5255u, nullptr, xCVersion()},
    };
    for (auto const& rRow : aClasses)
    {
        // Stops the test before a missing class is dereferenced, and prints the id in hex as the
        // table writes it.
        ASSERT_NE(rRow.m_pClass, nullptr) << std::hex << rRow.m_u32Id;
        EXPECT_EQ(rRow.m_pClass->GetId(), rRow.m_u32Id);
        if (!rRow.m_szLabel)
            continue;
        EXPECT_EQ(rRow.m_pClass->GetLabel(), xCTStr<char>(rRow.m_szLabel));
        if (rRow.m_oVersion != xCVersion())
        {
            EXPECT_EQ(rRow.m_pClass->GetVersion(), rRow.m_oVersion) << rRow.m_szLabel;
        }
        // Reached only by the labelled rows, that is the placement bases: none of them may be
        // created directly.
        EXPECT_EQ(rRow.m_pClass->CreateObject(), nullptr) << rRow.m_szLabel;
    }
    // The field is looked up by id and then checked by name, which ties the two together.
    xIMetaField const* const pExtent = xCTRegisterClass<xCExtentGo>::MetaClass()->FindField(0x53C012u, false);
    ASSERT_NE(pExtent, nullptr);
    EXPECT_EQ(pExtent->GetName(), "m_oExtent"_xs);
}

TEST(xPlacementTest, AnImmaterialObjectIsHiddenUnpickableUndrawnAndWithoutExtent)
{
    xStartReflectionForTests();
    xCTestImmaterialGo oObject;
    EXPECT_FALSE(oObject.IsVisible());
    EXPECT_FALSE(oObject.IsPickAllowed());
    EXPECT_FALSE(oObject.IsImRVisible());
    EXPECT_FALSE(oObject.GetVisibleInEditionVisible());
    xCOBox3 oBox;
    oObject.GetWorldOBox(oBox);
    for (unsigned i = 0; i < 3; ++i)
    {
        // Minimum above maximum on an axis means an empty box that holds no point. The minimum is
        // the largest float, so the box doesn't pass for a tiny one at the origin.
        EXPECT_GT(oBox.m_b3Box.m_v3Min[i], oBox.m_b3Box.m_v3Max[i]) << i;
        EXPECT_EQ(oBox.m_b3Box.m_v3Min[i], std::numeric_limits<float>::max()) << i;
        // No axis may be moved or turned, since the object has no placement to edit.
        EXPECT_FALSE(oObject.GetPosFreedom().IsFree(i));
        EXPECT_FALSE(oObject.GetRotFreedom().IsFree(i));
    }
}

TEST(xPlacementTest, AStaticObjectIgnoresPlayMovesAndADynamicOneComesBack)
{
    xStartReflectionForTests();
    xCTestPosRotGo oStatic;
    oStatic.SetInitPos(xCVec3(1.0f, 2.0f, 3.0f));
    xCVec3 v3Elsewhere(9.0f, 9.0f, 9.0f);
    // A static object has only its initial transform, so the forced position is dropped and
    // (1,2,3) stays.
    oStatic.Sc_ForcePosition(Target(v3Elsewhere));
    EXPECT_EQ(oStatic.GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    xCQuaternion qTurn;
    qTurn.SetFromEuler(xCVec3(0.0f, 1.5707964f, 0.0f));
    oStatic.SetInitRot(qTurn);
    // Local +Z goes to the turned forward axis, then the initial position is added. The comparison
    // is approximate because two different computations are set side by side.
    EXPECT_TRUE(Near(oStatic.TransformInitialPosition(xCVec3::UnitZ), xCVec3(1.0f, 2.0f, 3.0f) + qTurn.ComputeAt()));

    xCTestDynPosRotGo oDynamic;
    oDynamic.SetInitPos(xCVec3(1.0f, 0.0f, 0.0f));
    // Before the game starts, the current position follows the initial one.
    EXPECT_EQ(oDynamic.GetPos(), xCVec3(1.0f, 0.0f, 0.0f));
    // Registration comes before the start and the stop before unregistration; the moves in between
    // act on the current transform alone.
    oDynamic.OnGameRegister();
    oDynamic.GameStart();
    oDynamic.Sc_ForcePosition(Target(v3Elsewhere));
    oDynamic.SetCurRotAsEuler(xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(oDynamic.GetPos(), v3Elsewhere);
    EXPECT_EQ(oDynamic.GetInitialPos(), xCVec3(1.0f, 0.0f, 0.0f));
    oDynamic.GameStop();
    // The stop copies the initial placement back. The initial rotation was never set, so the
    // rotation returns to identity.
    EXPECT_EQ(oDynamic.GetPos(), xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oDynamic.GetRot(), xCQuaternion::Identity);
    oDynamic.OnGameUnregister();
}

TEST(xPlacementTest, ADynamicMatrixFollowsItsInitialPlacement)
{
    xStartReflectionForTests();
    xCTestDynMatrixGo oObject;
    oObject.SetInitPos(xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oObject.GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    // Moves only the current matrix away, so that the reset by SetInitRot below can be seen: the
    // position has to go from (5,5,5) back to (1,2,3).
    oObject.SetPos(xCVec3(5.0f, 5.0f, 5.0f));
    // The initial rotation resets the whole current matrix, position included.
    xCQuaternion qTurn;
    qTurn.SetFromEuler(xCVec3(0.4f, 0.0f, 0.2f));
    oObject.SetInitRot(qTurn);
    EXPECT_EQ(oObject.GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oObject.GetRot(), qTurn);
    EXPECT_TRUE(Near(oObject.GetInitialMatrix().GetAt(), qTurn.ComputeAt()));
    EXPECT_EQ(oObject.GetInitialMatrix().GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));

    oObject.OnGameRegister();
    oObject.GameStart();
    oObject.SetRot(xCQuaternion::Identity);
    oObject.SetPos(xCVec3::Null);
    // With the identity rotation the forward axis is plain +Z, so the turn has really left the
    // current matrix.
    EXPECT_TRUE(Near(oObject.GetCurrentMatrix().GetAt(), xCVec3::UnitZ));
    oObject.GameStop();
    EXPECT_EQ(oObject.GetPos(), xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(oObject.GetRot(), qTurn);
    // No reset on unregistration.
    oObject.SetPos(xCVec3::Null);
    // The stop above has already restored the placement. Moving the object once more shows that
    // unregistration leaves the current position alone.
    oObject.OnGameUnregister();
    EXPECT_EQ(oObject.GetPos(), xCVec3::Null);
}

TEST(xPlacementTest, AnExtentDecidesInItsOwnFrame)
{
    xStartReflectionForTests();
    xCTestExtentGo oZone;
    // These are half sizes: the box reaches 2 along its x and 1 along y and z, as the clamped
    // point and the box maximum below confirm.
    oZone.GrabExtent().SetBox(xCVec3(2.0f, 1.0f, 1.0f));
    oZone.SetInitPos(xCVec3(10.0f, 0.0f, 0.0f));
    xCQuaternion qQuarter;
    qQuarter.SetFromEuler(xCVec3(0.0f, 1.5707964f, 0.0f));
    oZone.SetInitRot(qQuarter);
    // The long axis now lies along the world's z (or -z).
    struct
    {
        // Each point is judged after being taken into the box's frame. (10,0,1.8) is 1.8 from the
        // centre along the long axis, within 2. (11.8,0,0) is just as far away but across the box,
        // where the limit is 1, so it is outside.
        xCVec3 m_v3Point;
        bool m_bInside;
    } const aPoints[] = {{xCVec3(10.0f, 0.0f, 1.8f), true},
                         {xCVec3(10.0f, 0.0f, -1.8f), true},
                         {xCVec3(11.8f, 0.0f, 0.0f), false},
                         {xCVec3(10.5f, 0.5f, 0.0f), true},
                         {xCVec3(10.0f, 1.5f, 0.0f), false}};
    for (auto const& rPoint : aPoints)
    {
        EXPECT_EQ(oZone.ContainsPoint(rPoint.m_v3Point), rPoint.m_bInside) << rPoint.m_v3Point.m_fX << ","
                                                                           << rPoint.m_v3Point.m_fZ;
        // For these points the penetration is all or nothing, 1 inside and 0 outside.
        EXPECT_EQ(oZone.ComputePenetration(rPoint.m_v3Point), rPoint.m_bInside ? 1.0f : 0.0f);
    }
    xCOBox3 oBox;
    oZone.GetWorldOBox(oBox);
    // The oriented box keeps its sizes in the local frame, so the maximum is not turned; the
    // placement takes effect only when a world point is tested.
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(2.0f, 1.0f, 1.0f));
    EXPECT_TRUE(oBox.ContainsPoint(xCVec3(10.0f, 0.0f, 1.8f)));
    xCVec3 v3Clamped;
    oZone.ClampPoint(v3Clamped, xCVec3(10.0f, 0.0f, 5.0f), 0.0f);
    // The point is 5 from the centre along the long axis and is brought back to the face at 2.
    EXPECT_TRUE(Near(v3Clamped, xCVec3(10.0f, 0.0f, 2.0f))) << v3Clamped.m_fX << "," << v3Clamped.m_fZ;
    oZone.Scale(xCVec3(2.0f, 2.0f, 2.0f));
    // The same point was outside before. Scaling by 2 raises the half height from 1 to 2, and 1.5
    // now fits.
    EXPECT_TRUE(oZone.ContainsPoint(xCVec3(10.0f, 1.5f, 0.0f)));
}

TEST(xPlacementTest, ATransformableTellsItsInitialCallbacks)
{
    // Stores only the initial position and leaves the rest to the base, so the test shows what the
    // base does by itself.
    struct xCStored : xIGameTransformable
    {
        void SetInitialPos(xCVec3 const& pos) override { m_v3Pos = pos; }
        xCVec3 GetInitialPos() const override { return m_v3Pos; }
        void Told(unsigned mask) { m_vMasks.push_back(mask); }
        xCVec3 m_v3Pos;
        std::vector<unsigned> m_vMasks;
    } oThing;
    // The callback holds the address of oThing, which therefore has to stay in place while
    // callbacks can fire.
    oThing.m_voInitTransformCallbacks.AddCopy(xCTCall1<unsigned int>(&oThing, &xCStored::Told));
    oThing.SetInitialPosition(xCVec3(1.0f, 1.0f, 1.0f));
    oThing.SetInitialRotation(xCQuaternion::Identity);
    oThing.OnCurrentTransformChanged(7u);
    // The position change reports 7, the three lowest bits, and the rotation change 56, the next
    // three. The call for the current transform also passes 7, yet nothing follows the 56, so it
    // did not reach the initial callbacks.
    EXPECT_EQ(oThing.m_vMasks, (std::vector<unsigned>{7u, 56u}));
    // Only the initial position is stored by this type, so GetPos has to fall back on it.
    EXPECT_EQ(oThing.GetPos(), xCVec3(1.0f, 1.0f, 1.0f));
}

TEST(xPlacementTest, PlacementsRoundTripThroughBothFormats)
{
    xStartReflectionForTests();
    xCQuaternion qTurn;
    qTurn.SetFromEuler(xCVec3(0.1f, 0.2f, 0.3f));
    xCTestExtentGo oZone;
    oZone.SetGoName("zone"_xs);
    oZone.GrabExtent().SetSphere(2.5f);
    oZone.SetInitPos(xCVec3(1.0f, 2.0f, 3.0f));
    oZone.SetInitRot(qTurn);
    xCTestDynPosRotGo oMover;
    oMover.SetInitPos(xCVec3(4.0f, 5.0f, 6.0f));
    oMover.SetInitRot(qTurn);
    xSTestRoundTrip const oZoneTrip = xTestRoundTrip(oZone);
    xSTestRoundTrip const oMoverTrip = xTestRoundTrip(oMover);
    // Both formats must have succeeded before the copies are looked at.
    ASSERT_TRUE(oZoneTrip.m_bText && oZoneTrip.m_bBinary);
    ASSERT_TRUE(oMoverTrip.m_bText && oMoverTrip.m_bBinary);
    for (xISerializable* pCopy : {oZoneTrip.m_pFromText, oZoneTrip.m_pFromBinary})
    {
        // The cast also checks that the copy was created as the concrete test class and not as
        // some other type.
        xCTestExtentGo const* const pZone = dynamic_cast<xCTestExtentGo const*>(pCopy);
        ASSERT_NE(pZone, nullptr);
        EXPECT_EQ(pZone->GetGoName(), "zone"_xs);
        EXPECT_EQ(pZone->GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(pZone->GetInitialRot(), qTurn);
        EXPECT_EQ(pZone->GetExtent().GetSphereRadius(), 2.5f);
        // The point is 2 above the centre (1,2,3), inside the radius of 2.5, so the loaded extent
        // and placement also work together.
        EXPECT_TRUE(pZone->ContainsPoint(xCVec3(1.0f, 4.0f, 3.0f)));
    }
    for (xISerializable* pCopy : {oMoverTrip.m_pFromText, oMoverTrip.m_pFromBinary})
    {
        xCTestDynPosRotGo const* const pMover = dynamic_cast<xCTestDynPosRotGo const*>(pCopy);
        ASSERT_NE(pMover, nullptr);
        EXPECT_EQ(pMover->GetInitialPos(), xCVec3(4.0f, 5.0f, 6.0f));
        EXPECT_EQ(pMover->GetInitialRot(), qTurn);
    }
    // The round trips leave the copies to the caller, so all four are destroyed here.
    xTestDestroyObjects({oZoneTrip.m_pFromText, oZoneTrip.m_pFromBinary, oMoverTrip.m_pFromText,
                         oMoverTrip.m_pFromBinary});
}
