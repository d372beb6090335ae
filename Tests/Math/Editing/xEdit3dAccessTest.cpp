// The 3-D editing access interfaces: default answers, picking from the
// subject's box, the adapter that refuses picking, and selection bounds.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Editing/xMetaSubjectGetter.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Editing/xPick3dAccess.h"
#include "Common/Math/Editing/xTransform3dAccess.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
// Answers a fixed box and leaves the transform as given.
class xCFixedPick : public xIPick3dAccess
{
public:
    explicit xCFixedPick(xCBox3 const& box) : m_b3Box(box) {}
    using xIPick3dAccess::GetBoundingBox;
    // Declaring this overload hides the base's others of the same name, which is why the
    // using-declaration above brings them back.
    void GetBoundingBox(xCSubject const&, xCOBox3& box) const override { box.m_b3Box = m_b3Box; }
    xCBox3 m_b3Box;
};

class xCNullMove : public xIMove3dAccess
{
public:
    void Move(xCSubject const&, xCVec3 const&) const override {}
};

class xCNullRotate : public xIRotate3dAccess
{
public:
    void Rotate(xCSubject const&, xCVec3 const&, xCVec3 const&, float) const override {}
};

class xCNullScale : public xIScale3dAccess
{
public:
    void Scale(xCSubject const&, xCVec3 const&) const override {}
};

// A reflected object with a position field, moved through that field.
class xCEditTestMarker
{
    xMETA_CLASS(xCEditTestMarker, xCNullClass, 0x0C4E0001);

public:
    // The id given to the field here is the one GetPositionField searches for, so the two must
    // change together.
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        xMETA_ATTRIBUTE(oClass, 0x0C4E0101, m_v3Position);
    }
    xCVec3 m_v3Position;
};

class xCMarkerMove : public xCFieldMove3dAccess
{
public:
    // The field is looked up by id in the registered class. The result is null when that class is
    // not an xCMetaClass, and callers have to allow for it.
    xIMetaField const* GetPositionField() const override
    {
        auto const* pClass = dynamic_cast<xCMetaClass const*>(xCTRegisterClass<xCEditTestMarker>::MetaClass());
        return pClass ? pClass->FindField(0x0C4E0101, false) : nullptr;
    }
};

// RecordMove and RecordPosition both write here, and nothing resets it between tests, so a test
// should read it only after its own call has written it.
xCVec3 g_v3Moved;
void RecordMove(xCSubject const&, xCVec3 const& displacement) { g_v3Moved = displacement; }

class xCNullDelete : public xIDeleteAccess
{
public:
    void Delete(xCSubject const&) const override {}
};

class xCNullDuplicate : public xIDuplicateAccess
{
public:
    // Returning the same subject makes no copy; it is enough to make the class concrete so that
    // CanDuplicate's default can be asked.
    xCSubject Duplicate(xCSubject const& subject) const override { return subject; }
};

// Draws one sphere of radius 2 in the info's colour.
void DrawMark(xCSubject const&, xCImRenderer const& renderer, xCDebugDrawInfo const& info)
{
    renderer.DrawSphere(xCMatrix4::Identity, 2.0f, xCImDrawOpt(info.m_oColor));
}

} // namespace

xREGISTER_CLASS(xCEditTestMarker);

namespace
{
class xEdit3dAccessTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, because the tests look up registered classes
    // and fields. Each test gets its own m_oSubject, default constructed, for calls whose answer
    // does not depend on a real object.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    xCSubject m_oSubject;
};
} // namespace

TEST_F(xEdit3dAccessTest, InterfaceDefaults)
{
    xCNullMove const oMove;
    xCNullRotate const oRotate;
    xCNullScale const oScale;
    for (unsigned u = 0; u < 3; ++u)
    {
        EXPECT_TRUE(oMove.GetFreedom(m_oSubject).IsFree(u));
        EXPECT_TRUE(oRotate.GetFreedom(m_oSubject).IsFree(u));
        EXPECT_TRUE(oScale.GetFreedom(m_oSubject).IsFree(u));
    }
    EXPECT_FALSE(oScale.CanScaleWithPivot(m_oSubject));

    // The quaternion starts away from identity, so the check passes only if GetOrientation really
    // writes its result.
    xCQuaternion q(1.0f, 2.0f, 3.0f, 4.0f);
    oRotate.GetOrientation(m_oSubject, q);
    EXPECT_TRUE(q == xCQuaternion::Identity);
    xCVec3 a, b;
    oRotate.GetBestStandardAxis(m_oSubject, a, b);
    EXPECT_EQ(a, xCVec3::UnitX);
    EXPECT_EQ(b, xCVec3::UnitY);

    xCFixedPick const oPick(xCBox3::Inverted);
    EXPECT_TRUE(oPick.IsAccessibleForUser(m_oSubject));
    EXPECT_FALSE(oPick.IsRectSelectable());

    // The function-backed move does nothing without a function.
    xCFuncMove3dAccess oFunc;
    // The same call is made without and then with a function. The first has only to return; the
    // second must hand the displacement on unchanged.
    oFunc.Move(m_oSubject, xCVec3(1.0f, 2.0f, 3.0f));
    oFunc.SetFunction(&RecordMove);
    oFunc.Move(m_oSubject, xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(g_v3Moved, xCVec3(1.0f, 2.0f, 3.0f));
}

TEST_F(xEdit3dAccessTest, DeleteDuplicateAndDrawDefaults)
{
    xCNullDelete const oDelete;
    xCNullDuplicate const oDuplicate;
    EXPECT_TRUE(oDelete.CanDelete(m_oSubject));
    EXPECT_TRUE(oDuplicate.CanDuplicate(m_oSubject));
    // An unregistered implementation answers its interface's class, which
    // derives from the common base.
    EXPECT_EQ(oDelete.GetClassId(), 0x002F4FAFu);
    EXPECT_EQ(oDuplicate.GetClassId(), 0x002F48B4u);
    EXPECT_EQ(xCFixedPick(xCBox3()).GetClassId(), 0x001F70A2u);
    EXPECT_EQ(xCNullMove().GetClassId(), 0x001C5256u);
    EXPECT_EQ(xCTRegisterClass<xIDraw3dAccess>::MetaClass()->GetSuperClass(), xCTRegisterClass<xIAccess>::MetaClass());

    // The function-backed draw draws nothing without a function.
    xRenderTest::xCRecordingImRenderer oRenderer;
    // The colour is set in the info and read back from the recorded sphere, which shows that the
    // info reaches the function.
    xCDebugDrawInfo oInfo;
    oInfo.m_oColor = xCColor(0, 1, 0, 1);
    xCFuncDraw3dAccess oFunc;
    xIDraw3dAccess const& rDraw = oFunc;
    rDraw.Draw(m_oSubject, oRenderer, oInfo);
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
    oFunc.SetFunction(&DrawMark);
    rDraw.Draw(m_oSubject, oRenderer, oInfo);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawSphere");
    EXPECT_EQ(oRenderer.m_aCalls[0].m_oColor, xCColor(0, 1, 0, 1));
}

TEST_F(xEdit3dAccessTest, ScaleWithPivotWithoutOverrideStops)
{
    xCNullScale const oScale;
    // EXPECT_DEATH runs the call in a child process, so the test itself goes on, and it also
    // requires the method's name in the error output. An implementation that supports a pivot has
    // to override both this method and CanScaleWithPivot, whose default is false.
    EXPECT_DEATH(oScale.ScaleWithPivot(m_oSubject, xCVec3(), xCVec3(1.0f, 1.0f, 1.0f)), "ScaleWithPivot");
}

TEST_F(xEdit3dAccessTest, RayAndFrustumAnswersFollowTheBox)
{
    xCFrustum oFrustum;
    oFrustum.ComputePlanesFromMatrix(xCMatrix4::Identity);
    xCVec3 const v3Start(0.0f, 0.0f, -10.0f), v3End(0.0f, 0.0f, 10.0f);
    // The ray runs along Z through the origin. The first box surrounds it and the second stands
    // off to the side at x and y from 5 to 6. A zero box and an inverted one both count as having
    // no box, which is a different answer from a miss.
    struct xSCase
    {
        xCBox3 m_b3Box;
        int m_iRay;
    } const aCases[] = {
        {xCBox3(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)), xIPick3dAccess::c_iHit},
        {xCBox3(xCVec3(5.0f, 5.0f, -1.0f), xCVec3(6.0f, 6.0f, 1.0f)), xIPick3dAccess::c_iMiss},
        {xCBox3(), xIPick3dAccess::c_iNoBox},
        {xCBox3::Inverted, xIPick3dAccess::c_iNoBox},
    };
    for (auto const& rCase : aCases)
    {
        xCFixedPick const oPick(rCase.m_b3Box);
        float t = -1.0f;
        EXPECT_EQ(oPick.IntersectsRay(m_oSubject, v3Start, v3End, t), rCase.m_iRay);
        if (rCase.m_iRay == xIPick3dAccess::c_iHit)
        {
            // t is the fraction of the way from start to end: the ray enters at z = -1, 9 of its
            // 20 units along, and 9 / 20 = 0.45. It is checked only on a hit.
            EXPECT_NEAR(t, 0.45f, 1e-5f);
        }
    }
    // The inverted box is no box for the frustum either; the zero box is a point.
    EXPECT_EQ(xCFixedPick(xCBox3::Inverted).IntersectsFrustum(m_oSubject, oFrustum), xIPick3dAccess::c_iNoBox);
    // The two queries differ here: the zero box is no box for the ray, yet the frustum test treats
    // it as a point at the origin and gives a real answer.
    EXPECT_NE(xCFixedPick(xCBox3()).IntersectsFrustum(m_oSubject, oFrustum), xIPick3dAccess::c_iNoBox);
}

TEST_F(xEdit3dAccessTest, NoPickAdapterRefusesPicking)
{
    xCNoPick3dAdapter const oAdapter;
    xCFrustum const oFrustum;
    float t = 0.0f;
    EXPECT_EQ(oAdapter.IntersectsRay(m_oSubject, xCVec3(), xCVec3(1.0f, 0.0f, 0.0f), t), xIPick3dAccess::c_iNoBox);
    EXPECT_EQ(oAdapter.IntersectsFrustum(m_oSubject, oFrustum), xIPick3dAccess::c_iNoBox);
    xCMatrix4 m4Moved = xCMatrix4::Identity;
    m4Moved.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    // The box goes in with a moved transform and zero extents, so the checks can tell what the
    // adapter writes, the extents, from what it leaves, the transform.
    xCOBox3 oBox(m4Moved, xCBox3());
    oAdapter.GetBoundingBox(m_oSubject, oBox);
    // The inverted box has its minimum at the largest float and its maximum at the smallest, so
    // growing it by any ordinary point replaces both.
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCVec3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    // The adapter reports the interface's class as its API, not a class of its own.
    EXPECT_EQ(oAdapter.GetApiMetaClass(), xCTRegisterClass<xIPick3dAccess>::MetaClass());
}

TEST_F(xEdit3dAccessTest, EmptySelectionHasTheInvertedBox)
{
    xCMatrix4 m4Moved = xCMatrix4::Identity;
    m4Moved.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    xCOBox3 oBox(m4Moved, xCBox3());
    // The static form works on a list of subjects. With none, it resets the transform to identity
    // as well, unlike the adapter, which keeps the caller's.
    xIPick3dAccess::GetBoundingBox(xCTBuffer<xCSubject const>(), oBox);
    EXPECT_TRUE(oBox == xCOBox3(xCMatrix4::Identity, xCBox3::Inverted));
}

TEST_F(xEdit3dAccessTest, FieldMoveAddsTheDisplacementToTheField)
{
    xCMarkerMove const oMove;
    ASSERT_NE(oMove.GetPositionField(), nullptr);
    xCEditTestMarker oMarker;
    oMarker.m_v3Position = xCVec3(2.0f, 3.0f, 4.0f);
    xCVariant oValue;
    // The variant refers to oMarker itself rather than to a copy, which is why the move shows up
    // in the local object. oMarker must therefore outlive oValue and the subject.
    oValue.Construct(&oMarker, *xCTRegisterClass<xCEditTestMarker>::MetaClass(), false);
    xCSubject const oSubject(oValue, nullptr, 0);
    // The displacement is added to the field, not stored in it: x goes from 2 to 3, and y and z
    // stay as they were.
    oMove.Move(oSubject, xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(oMarker.m_v3Position, xCVec3(3.0f, 3.0f, 4.0f));
}

xCVec3 FixedPosition(xCSubject const&) { return xCVec3(7.0f, 8.0f, 9.0f); }
void RecordPosition(xCSubject const&, xCVec3 const& value) { g_v3Moved = value; }

TEST_F(xEdit3dAccessTest, SubjectGettersAndSettersTakeFunctionThenFieldThenConstant)
{
    xCEditTestMarker oMarker;
    oMarker.m_v3Position = xCVec3(2.0f, 3.0f, 4.0f);
    xCVariant oValue;
    oValue.Construct(&oMarker, *xCTRegisterClass<xCEditTestMarker>::MetaClass(), false);
    xCSubject const oSubject(oValue, nullptr, 0);

    // Sources are added one at a time and none is removed, so each new answer shows that the later
    // source outranks the earlier: the constant gives 1, the field 2, 3, 4, and the function 7, 8,
    // 9.
    xCTMetaSubjectGetter<xCVec3> oGet(xCVec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(oGet.Evaluate(oSubject), xCVec3(1.0f, 1.0f, 1.0f));
    oGet.m_pField = xCMarkerMove().GetPositionField();
    EXPECT_EQ(oGet.Evaluate(oSubject), xCVec3(2.0f, 3.0f, 4.0f));
    oGet.m_pfGet = &FixedPosition;
    EXPECT_EQ(oGet.Evaluate(oSubject), xCVec3(7.0f, 8.0f, 9.0f));

    xCTMetaSubjectSetter<xCVec3> oSet;
    // A setter with neither field nor function has nowhere to write, so the call must leave the
    // marker alone.
    oSet.SetValue(oSubject, xCVec3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(oMarker.m_v3Position, xCVec3(2.0f, 3.0f, 4.0f));
    oSet.m_pField = oGet.m_pField;
    oSet.SetValue(oSubject, xCVec3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(oMarker.m_v3Position, xCVec3(5.0f, 5.0f, 5.0f));
    // With both set, only the function is called. The field keeps its 5s while g_v3Moved receives
    // the 6s, so the value is not written twice.
    oSet.m_pfSet = &RecordPosition;
    oSet.SetValue(oSubject, xCVec3(6.0f, 6.0f, 6.0f));
    EXPECT_EQ(oMarker.m_v3Position, xCVec3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(g_v3Moved, xCVec3(6.0f, 6.0f, 6.0f));
}
