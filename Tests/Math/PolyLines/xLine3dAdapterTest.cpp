// The poly-line's editor adapters: which aspect offers what, the boxes and
// refusals of picking, moves, deletes and duplicates of points and segments,
// drawing, and the indexed point property.
#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Editing/xPick3dAccess.h"
#include "Common/Math/PolyLines/xThickLine3d.h"
#include "Common/Math/Editing/xTransform3dAccess.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Math/Editing/xEditAdapterTestUtils.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace xEditTest;

// The subject refers to the caller's line and does not copy it, so adapters edit that very line,
// and it must outlive the subject. A null aspect stands for the whole line; with the points or
// segments aspect the index picks the part.
xCSubject MakeSubject(xCLine3d& line, xIMetaAspect const* aspect, xUInt index)
{
    return xCSubject(xCVariant(xCTypedPtr(&line, line.GetMetaClass())), aspect, index);
}

// Returns a copy, so a result can be compared after the line has been edited again.
std::vector<xCVec3> PointsOf(xCLine3d const& line)
{
    return std::vector<xCVec3>(line.GetPoints().begin(), line.GetPoints().end());
}

// Shared ground for the adapter tests: a known line to edit, and the two aspects that turn a line
// into single points or single segments. The tests pair these with MakeSubject and ask the subject
// for the adapter that they exercise.
class xLine3dAdapterTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite and not before each test.
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    // Four points, three segments.
    template <class TLine = xCLine3d>
    static TLine MakeSquare()
    {
        // The corners of a 2 by 2 square in the plane y = 0. The line is open: segment i joins
        // points i and i + 1, and nothing joins the last point to the first.
        TLine oLine;
        for (xCVec3 const& p : {xCVec3(0, 0, 0), xCVec3(2, 0, 0), xCVec3(2, 0, 2), xCVec3(0, 0, 2)})
            oLine.AddPoint(p);
        return oLine;
    }

    xIMetaAspect const* Points() const { return xCLine3d::GetPointsAspect(); }
    xIMetaAspect const* Segments() const { return xCLine3d::GetSegmentsAspect(); }
};
} // namespace

TEST_F(xLine3dAdapterTest, EachAspectOffersItsAdapters)
{
    // The names are read through these pointers next, so a missing aspect has to end the test
    // here.
    ASSERT_NE(Points(), nullptr);
    ASSERT_NE(Segments(), nullptr);
    EXPECT_STREQ(Points()->GetName().Sz(), "Points");
    EXPECT_STREQ(Segments()->GetName().Sz(), "Segments");
    // The class's default aspect is still the basic one.
    xIMetaAspect const* pDefault = xCTRegisterClass<xCLine3d>::MetaClass()->GetDefaultAspect();
    EXPECT_NE(pDefault, Points());
    EXPECT_NE(pDefault, Segments());

    xCLine3d oLine = MakeSquare();
    xCThickLine3d oThick = MakeSquare<xCThickLine3d>();
    // The thick line goes through the same checks by way of its base class, which shows that a
    // derived line is offered the same adapters.
    for (xCLine3d* pLine : {&oLine, static_cast<xCLine3d*>(&oThick)})
    {
        SCOPED_TRACE(pLine->GetMetaClass()->GetName().Sz());
        // The whole line: pick, draw, move; it cannot be deleted or copied here.
        xCSubject const oWhole = MakeSubject(*pLine, nullptr, 0);
        EXPECT_NE(FindApi<xIPick3dAccess>(oWhole), nullptr);
        EXPECT_NE(FindApi<xIDraw3dAccess>(oWhole), nullptr);
        EXPECT_NE(FindApi<xIMove3dAccess>(oWhole), nullptr);
        EXPECT_EQ(FindApi<xIDeleteAccess>(oWhole), nullptr);
        EXPECT_EQ(FindApi<xIDuplicateAccess>(oWhole), nullptr);
        for (xIMetaAspect const* pAspect : {Points(), Segments()})
        {
            xCSubject const oPart = MakeSubject(*pLine, pAspect, 0);
            EXPECT_NE(FindApi<xIPick3dAccess>(oPart), nullptr);
            EXPECT_NE(FindApi<xIDraw3dAccess>(oPart), nullptr);
            EXPECT_NE(FindApi<xIMove3dAccess>(oPart), nullptr);
            EXPECT_NE(FindApi<xIDeleteAccess>(oPart), nullptr);
            EXPECT_NE(FindApi<xIDuplicateAccess>(oPart), nullptr);
            // A part must not be served by the whole line's adapter, which would pick the entire
            // line. The pointers are compared because both have the same interface.
            EXPECT_NE(FindApi<xIPick3dAccess>(oPart), FindApi<xIPick3dAccess>(oWhole));
        }
        EXPECT_NE(FindApi<xIPick3dAccess>(MakeSubject(*pLine, Points(), 0)),
                  FindApi<xIPick3dAccess>(MakeSubject(*pLine, Segments(), 0)));
    }
}

TEST_F(xLine3dAdapterTest, OneSubjectPerPointAndPerSegment)
{
    struct xSCase
    {
        unsigned uPoints;
        unsigned uSegments;
    };
    // There is one segment fewer than there are points, except that an empty line has none: in
    // unsigned numbers, 0 - 1 would wrap to a huge count.
    for (xSCase const& c : {xSCase{0, 0}, xSCase{1, 0}, xSCase{2, 1}, xSCase{5, 4}})
    {
        SCOPED_TRACE(c.uPoints);
        xCThickLine3d oLine;
        for (unsigned i = 0; i < c.uPoints; ++i)
            oLine.AddPoint(xCVec3(xFloat(i), 0.0f, 0.0f));
        xCVariant const oValue(xCTypedPtr(&oLine, oLine.GetMetaClass()));
        xCTVector<xCSubject> vPoints, vSegments;
        Points()->GetAdapters(oValue, vPoints);
        Segments()->GetAdapters(oValue, vSegments);
        ASSERT_EQ(vPoints.GetCount(), c.uPoints);
        EXPECT_EQ(vSegments.GetCount(), c.uSegments);
        // The counting functions and the lists of subjects must agree, since both describe the
        // same valid indices.
        EXPECT_EQ(xCLine3d::PointsCount(oValue), c.uPoints);
        EXPECT_EQ(xCLine3d::SegmentsCount(oValue), c.uSegments);
        for (unsigned i = 0; i < vPoints.GetCount(); ++i)
        {
            EXPECT_EQ(vPoints[i].GetAdapterIndex(), i);
            // Each subject refers to the one line and differs from the others just by its index.
            EXPECT_EQ(vPoints[i].GetSubjectValue().GetData(), &oLine);
        }
    }
}

TEST_F(xLine3dAdapterTest, PickBoxesOfPointsAndSegments)
{
    xCLine3d oLine = MakeSquare();
    struct xSCase
    {
        xIMetaAspect const* pAspect;
        xUInt uIndex;
        xCBox3 oBox;
    };
    // The whole line's box has no margin. A point's box reaches 0.2 to each side, so (2, 0, 2)
    // gives 1.8 to 2.2 in x and z. A segment's box is its two ends grown by 0.1: segment 1 spans z
    // from 0 to 2 and gives -0.1 to 2.1.
    xSCase const aCases[] = {
        {nullptr, 0, xCBox3(xCVec3(0, 0, 0), xCVec3(2, 0, 2))},
        {Points(), 2, xCBox3(xCVec3(1.8f, -0.2f, 1.8f), xCVec3(2.2f, 0.2f, 2.2f))},
        {Segments(), 1, xCBox3(xCVec3(1.9f, -0.1f, -0.1f), xCVec3(2.1f, 0.1f, 2.1f))},
        {Segments(), 2, xCBox3(xCVec3(-0.1f, -0.1f, 1.9f), xCVec3(2.1f, 0.1f, 2.1f))},
        // Past the last point or segment: nothing to pick.
        {Points(), 4, xCBox3::Inverted},
        {Segments(), 3, xCBox3::Inverted},
        {Segments(), 0xFFFFFFFFu, xCBox3::Inverted},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.uIndex);
        xCSubject const oSubject = MakeSubject(oLine, c.pAspect, c.uIndex);
        xCMatrix4 m4Placed;
        // The translation is set before the call so that a change to it by the adapter would show
        // afterwards.
        m4Placed.SetTranslation(xCVec3(5, 6, 7));
        xCOBox3 oBox(m4Placed, xCBox3());
        FindApi<xIPick3dAccess>(oSubject)->GetBoundingBox(oSubject, oBox);
        EXPECT_TRUE(NearBox(oBox.m_b3Box, c.oBox));
        // The transform is the caller's.
        EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(5, 6, 7));
    }
}

TEST_F(xLine3dAdapterTest, HiddenOrUnpickableLinesRefusePicking)
{
    xCLine3d oLine = MakeSquare();
    // Each round clears one flag and sets the other: first hidden but pickable, then visible but
    // not pickable. Either one alone must be enough to refuse.
    for (bool bHide : {true, false})
    {
        oLine.SetVisible(!bHide);
        oLine.m_bPickable = bHide;
        for (xIMetaAspect const* pAspect : {static_cast<xIMetaAspect const*>(nullptr), Points(), Segments()})
        {
            xCSubject const oSubject = MakeSubject(oLine, pAspect, 1);
            xIPick3dAccess const* pPick = FindApi<xIPick3dAccess>(oSubject);
            xCOBox3 oBox;
            pPick->GetBoundingBox(oSubject, oBox);
            EXPECT_EQ(oBox.m_b3Box, xCBox3::Inverted);
            xFloat t = 0.0f;
            // The ray passes straight through point 1 at (2, 0, 0), which lies on the line and on
            // segment 1 as well, so only the flags can be the reason for the miss.
            EXPECT_EQ(pPick->IntersectsRay(oSubject, xCVec3(2, 5, 0), xCVec3(2, -5, 0), t), xIPick3dAccess::c_iNoBox);
        }
    }
    // Visible and pickable again: the ray through point 1 hits it.
    oLine.SetVisible(true);
    oLine.m_bPickable = true;
    xCSubject const oPoint = MakeSubject(oLine, Points(), 1);
    xFloat t = 0.0f;
    EXPECT_EQ(FindApi<xIPick3dAccess>(oPoint)->IntersectsRay(oPoint, xCVec3(2, 5, 0), xCVec3(2, -5, 0), t),
              xIPick3dAccess::c_iHit);
}

TEST_F(xLine3dAdapterTest, MovesReachThePoints)
{
    xCLine3d oLine = MakeSquare();
    xCVec3 const d(1, 2, 3);
    // The steps below build on one another, since each move starts from where the previous one
    // left the line.
    auto Move = [&](xIMetaAspect const* aspect, xUInt index) {
        xCSubject const oSubject = MakeSubject(oLine, aspect, index);
        FindApi<xIMove3dAccess>(oSubject)->Move(oSubject, d);
    };
    using xTPoints = std::vector<xCVec3>;
    Move(nullptr, 0);
    EXPECT_EQ(PointsOf(oLine), (xTPoints{xCVec3(1, 2, 3), xCVec3(3, 2, 3), xCVec3(3, 2, 5), xCVec3(1, 2, 5)}));
    // Point 3 stood at (1, 2, 5) after the first move, so it goes to (2, 4, 8).
    Move(Points(), 3);
    EXPECT_EQ(oLine.GetPoint(3), xCVec3(2, 4, 8));
    // Moving a segment moves its two end points and no others: points 0 and 1 shift by (1, 2, 3),
    // while 2 and 3 stay.
    Move(Segments(), 0);
    xTPoints const vMoved{xCVec3(2, 4, 6), xCVec3(4, 4, 6), xCVec3(3, 2, 5), xCVec3(2, 4, 8)};
    EXPECT_EQ(PointsOf(oLine), vMoved);
    // Past the end nothing moves.
    Move(Points(), 4);
    Move(Segments(), 3);
    EXPECT_EQ(PointsOf(oLine), vMoved);
}

TEST_F(xLine3dAdapterTest, DeletingPointsAndSegments)
{
    xCVec3 const p0(0, 0, 0), p1(2, 0, 0), p2(2, 0, 2), p3(0, 0, 2);
    xCThickLine3d oLine = MakeSquare<xCThickLine3d>();
    // CanDelete is true even for an index past the end. It is Delete that checks the index and
    // leaves the line alone.
    auto Delete = [&](xIMetaAspect const* aspect, xUInt index) {
        xCSubject const oSubject = MakeSubject(oLine, aspect, index);
        xIDeleteAccess const* pDelete = FindApi<xIDeleteAccess>(oSubject);
        EXPECT_TRUE(pDelete->CanDelete(oSubject));
        pDelete->Delete(oSubject);
    };
    // With four points and three segments, 4 and 3 are the first indices past the end.
    Delete(Points(), 4);
    Delete(Segments(), 3);
    EXPECT_EQ(PointsOf(oLine), (std::vector<xCVec3>{p0, p1, p2, p3}));
    // A segment takes both its end points with it.
    Delete(Segments(), 1);
    EXPECT_EQ(PointsOf(oLine), (std::vector<xCVec3>{p0, p3}));
    Delete(Points(), 0);
    EXPECT_EQ(PointsOf(oLine), (std::vector<xCVec3>{p3}));
    // The widths run parallel to the points, so each deletion has to remove an entry from both
    // lists.
    EXPECT_EQ(oLine.m_vfWidths.GetCount(), 1u);
}

TEST_F(xLine3dAdapterTest, DuplicatingAPointInsertsTheCopyBeforeIt)
{
    xCVec3 const p0(0, 0, 0), p1(2, 0, 0), p2(2, 0, 2), p3(0, 0, 2);
    xCThickLine3d oLine = MakeSquare<xCThickLine3d>();
    // A width that differs from the default marks the original point, so that it can be told from
    // its copy at the same position.
    oLine.m_vfWidths[2] = 5.0f;
    xCSubject const oSubject = MakeSubject(oLine, Points(), 2);
    xIDuplicateAccess const* pDuplicate = FindApi<xIDuplicateAccess>(oSubject);
    EXPECT_TRUE(pDuplicate->CanDuplicate(oSubject));
    xCSubject const oCopy = pDuplicate->Duplicate(oSubject);
    EXPECT_EQ(PointsOf(oLine), (std::vector<xCVec3>{p0, p1, p2, p2, p3}));
    // The copy takes the default width, not the copied point's.
    EXPECT_EQ(oLine.m_vfWidths[2], 1.0f);
    EXPECT_EQ(oLine.m_vfWidths[3], 5.0f);
    // The same line, referred to and not copied, under the same aspect.
    EXPECT_EQ(oCopy.GetSubjectValue().GetData(), &oLine);
    EXPECT_FALSE(oCopy.GetSubjectValue().IsOwned());
    EXPECT_EQ(oCopy.GetAspect(), Points());
    // The answer names the new point, so an editor that selects it goes on working with the copy.
    EXPECT_EQ(oCopy.GetAdapterIndex(), 2u);

    // Past the last point: nothing changes and the subject is empty.
    xCSubject const oPast = MakeSubject(oLine, Points(), 5);
    EXPECT_TRUE(pDuplicate->Duplicate(oPast).GetSubjectValue().IsEmpty());
    EXPECT_EQ(oLine.GetPointsCount(), 5u);
}

TEST_F(xLine3dAdapterTest, DuplicatingASegmentPutsTheCopyInsideIt)
{
    xCVec3 const p0(0, 0, 0), p1(2, 0, 0), p2(2, 0, 2), p3(0, 0, 2);
    xCLine3d oLine = MakeSquare();
    xCSubject const oSubject = MakeSubject(oLine, Segments(), 1);
    xIDuplicateAccess const* pDuplicate = FindApi<xIDuplicateAccess>(oSubject);
    xCSubject const oCopy = pDuplicate->Duplicate(oSubject);
    // Copies of both ends go in between them, so the points read p1, p1, p2, p2. The new segment
    // joins points 2 and 3 and has index 2; the ones on either side of it, 1 and 3, have zero
    // length.
    EXPECT_EQ(PointsOf(oLine), (std::vector<xCVec3>{p0, p1, p1, p2, p2, p3}));
    EXPECT_EQ(oCopy.GetSubjectValue().GetData(), &oLine);
    EXPECT_EQ(oCopy.GetAspect(), Segments());
    EXPECT_EQ(oCopy.GetAdapterIndex(), 2u);

    // Six points make five segments, 0 to 4, so 5 is past the end.
    xCSubject const oPast = MakeSubject(oLine, Segments(), 5);
    EXPECT_TRUE(pDuplicate->Duplicate(oPast).GetSubjectValue().IsEmpty());
    EXPECT_EQ(oLine.GetPointsCount(), 6u);
}

TEST_F(xLine3dAdapterTest, DuplicatingInAnOwnedCopyAnswersASubjectThatOutlivesIt)
{
    // A subject that owns its copy of the line: the answer cannot refer to
    // that copy, which goes with the subject; it holds its own copy of the
    // edited line.
    xCVec3 const p0(0, 0, 0), p1(2, 0, 0), p2(2, 0, 2), p3(0, 0, 2);
    struct xSCase
    {
        xIMetaAspect const* pAspect;
        xUInt uIndex;
        std::vector<xCVec3> vPoints;
        xUInt uCopyIndex;
    };
    // The copied point takes the index of its original, 1, while the copied segment comes one
    // after its original, at 2.
    xSCase const aCases[] = {{Points(), 1, {p0, p1, p1, p2, p3}, 1}, {Segments(), 1, {p0, p1, p1, p2, p2, p3}, 2}};
    xCLine3d const oSource = MakeSquare();
    for (xSCase const& c : aCases)
    {
        // Declared outside the inner block so that it is still there when the variant and the
        // subject that own the line are gone.
        xCSubject oCopy;
        {
            xCVariant oOwned;
            // This constructs a copy inside the variant, so unlike the subjects from MakeSubject
            // this one does not refer to a line held by the test.
            oOwned.ConstructCopy(oSource);
            ASSERT_TRUE(oOwned.IsOwned());
            xCSubject const oSubject(oOwned, c.pAspect, c.uIndex);
            oCopy = FindApi<xIDuplicateAccess>(oSubject)->Duplicate(oSubject);
        }
        ASSERT_FALSE(oCopy.GetSubjectValue().IsEmpty());
        EXPECT_TRUE(oCopy.GetSubjectValue().IsOwned());
        // The data is read only after the original owner has gone, so the answer must hold the
        // edited points itself.
        EXPECT_EQ(PointsOf(*static_cast<xCLine3d const*>(oCopy.GetSubjectValue().GetData())), c.vPoints);
        EXPECT_EQ(oCopy.GetAspect(), c.pAspect);
        EXPECT_EQ(oCopy.GetAdapterIndex(), c.uCopyIndex);
    }
    // The edits went to the copies, so the source still has its four points.
    EXPECT_EQ(oSource.GetPointsCount(), 4u);
}

TEST_F(xLine3dAdapterTest, Drawing)
{
    using xRenderTest::xCRecordingImRenderer;
    xCLine3d oLine = MakeSquare();
    xCDebugDrawInfo oInfo;
    // The two colors differ so that a recorded call shows which of them it was drawn with; the
    // line and the circle take the one in the draw options.
    oInfo.m_oColor = xCColor(1, 0, 0, 1);
    oInfo.m_oDrawOpt.m_oColor = xCColor(0, 0, 1, 1);
    // Every call has a fresh recorder, so it returns just its own drawing. The draw info is
    // captured by reference, so flags set on it later take effect.
    auto Draw = [&](xIMetaAspect const* aspect, xUInt index) {
        xCRecordingImRenderer oRenderer;
        xCSubject const oSubject = MakeSubject(oLine, aspect, index);
        FindApi<xIDraw3dAccess>(oSubject)->Draw(oSubject, oRenderer, oInfo);
        return oRenderer.m_aCalls;
    };

    auto vCalls = Draw(nullptr, 0);
    // The whole line is a single call with all its points, 12 numbers for four points.
    ASSERT_EQ(vCalls.size(), 1u);
    EXPECT_EQ(vCalls[0].m_sName, "DrawLine3d");
    EXPECT_TRUE(NearValues(vCalls[0].m_afValues, {0, 0, 0, 2, 0, 0, 2, 0, 2, 0, 0, 2}));
    EXPECT_EQ(vCalls[0].m_oColor, xCColor(0, 0, 1, 1));

    vCalls = Draw(Points(), 1);
    ASSERT_EQ(vCalls.size(), 2u);
    EXPECT_EQ(vCalls[0].m_sName, "DrawAABox");
    // The drawn box reaches 0.1 to each side of the point (2, 0, 0), half as far as the box used
    // for picking.
    EXPECT_TRUE(NearValues(vCalls[0].m_afValues, {1.9f, -0.1f, -0.1f, 2.1f, 0.1f, 0.1f}));
    EXPECT_EQ(vCalls[1].m_sName, "DrawCircle");
    EXPECT_TRUE(NearValues(vCalls[1].m_afValues, {2, 0, 0, 0, 1, 0, 0.5f}));
    EXPECT_EQ(vCalls[1].m_oColor, xCColor(0, 0, 1, 1));

    // A segment shows only while highlighted or selected.
    EXPECT_TRUE(Draw(Segments(), 1).empty());
    // One flag is set at a time, to show that each is enough without the other.
    for (int iFlag = 0; iFlag < 2; ++iFlag)
    {
        oInfo.m_bHighlighted = iFlag == 0;
        oInfo.m_bSelected = iFlag == 1;
        vCalls = Draw(Segments(), 1);
        ASSERT_EQ(vCalls.size(), 1u);
        EXPECT_EQ(vCalls[0].m_sName, "DrawLine");
        // The first six numbers are the ends of segment 1, (2, 0, 0) and (2, 0, 2).
        EXPECT_TRUE(NearValues(vCalls[0].m_afValues, {2, 0, 0, 2, 0, 2, 3, 1, 0, 0, 1}));
    }
    // The selected flag is still set from the loop, so nothing is drawn here because there is no
    // segment 3.
    EXPECT_TRUE(Draw(Segments(), 3).empty());

    // A hidden line draws nothing at all.
    oLine.SetVisible(false);
    EXPECT_TRUE(Draw(nullptr, 0).empty());
    EXPECT_TRUE(Draw(Points(), 1).empty());
    EXPECT_TRUE(Draw(Segments(), 1).empty());
}

TEST_F(xLine3dAdapterTest, IndexedPointPropertyReadsAndWritesOnePoint)
{
    auto const* pClass = dynamic_cast<xCMetaClass const*>(xCTRegisterClass<xCLine3d>::MetaClass());
    ASSERT_NE(pClass, nullptr);
    // The property is registered under the names of its getter and setter, joined by a slash, and
    // that whole text is the lookup key.
    xIMetaProperty const* pPoint = pClass->FindPropertyByName("_xCLine3d_GetPtPos/_xCLine3d_SetPtPos", false);
    ASSERT_NE(pPoint, nullptr);
    EXPECT_TRUE(pPoint->_IsIndexed());
    EXPECT_TRUE(pPoint->HasGetter());
    EXPECT_TRUE(pPoint->HasSetter());

    xCThickLine3d oLine = MakeSquare<xCThickLine3d>();
    // The maximum is the number of points and not the last valid index: for 4, the valid indices
    // are 0 to 3.
    EXPECT_EQ(pPoint->_GetIndexMax(&oLine), 4u);
    xCVariant oValue;
    pPoint->_GetValue(&oLine, oValue, 2, 0);
    ASSERT_FALSE(oValue.IsEmpty());
    EXPECT_EQ(*oValue.GetPtr<xCVec3>(), xCVec3(2, 0, 2));

    xCVariant oNew;
    // The setter takes its value in a variant, which here holds its own copy of the vector.
    oNew.ConstructCopy(xCVec3(7, 8, 9));
    EXPECT_TRUE(pPoint->SetValue(&oLine, oNew, 1, 0));
    EXPECT_EQ(oLine.GetPoint(1), xCVec3(7, 8, 9));
    // Writing a point changes it in place, so the widths keep their count.
    EXPECT_EQ(oLine.m_vfWidths.GetCount(), 4u);

    // Past the last point (or no index at all): nothing read, nothing written.
    for (xUInt32 uIndex : {4u, 0xFFFFFFFFu})
    {
        xCVariant oPast;
        pPoint->_GetValue(&oLine, oPast, uIndex, 0);
        // Reading past the end leaves the variant empty, so a caller can tell a missing point from
        // one that lies at the origin.
        EXPECT_TRUE(oPast.IsEmpty());
        EXPECT_FALSE(pPoint->SetValue(&oLine, oNew, uIndex, 0));
    }
    // The accessor functions are called directly here, with 9 as the index. The getter has to
    // return some vector, so it gives zero where the property gives an empty variant. The setter
    // has no result to report, so it just leaves the line as it is.
    xSMetaPropertyCall const oPastCall = {0, 9, 0};
    EXPECT_EQ(_xCLine3d_GetPtPos(oPastCall, oLine), xCVec3(0, 0, 0));
    _xCLine3d_SetPtPos(oPastCall, oLine, xCVec3(1, 1, 1));
    EXPECT_EQ(oLine.GetPointsCount(), 4u);
}
