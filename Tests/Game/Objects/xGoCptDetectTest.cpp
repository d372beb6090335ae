// The detect component: strict containment in its placed volume, the target
// seen only between start and stop, the level checks, the world box and the
// stored form.
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGoCptDetect.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Game/Objects/xGameObjectTestSupport.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class xCDetectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // The target has to be in the level for "level:target" to resolve. Setting the name does
        // not look it up yet; GameStart does that.
        m_oLevel.AddGameObject(m_oTarget);
        m_oLevel.AddGameObject(m_oOwner);
        m_oOwner.AddExistingComponent(m_oDetect, "detect"_xs);
        m_oDetect.SetTargetPtrName("level:target"_xs);
        // Reference entries reach the report, as where the checks run.
        xSetGoPtrReportFunction([](xCGameReport& report, unsigned level, xCTStr<char> const& text, unsigned int id,
                                   xIGameAtom const* source)
                                { report.AddEntry(xSGameReportLevel::EType(level), text, id, source); });
    }
    void TearDown() override
    {
        // The report function is global, so it is taken off again before the next test.
        xSetGoPtrReportFunction(nullptr);
        // The members die in reverse order of declaration, which makes the level the last to go.
        // The objects are taken out first so that it does not outlive entries it still lists.
        m_oLevel.RemoveGameObject(m_oOwner);
        m_oLevel.RemoveGameObject(m_oTarget);
    }
    std::vector<std::string> PreStartTexts()
    {
        xCGameReport oReport;
        m_oDetect.GameCheck(xSGameCheck::ePreStart, oReport);
        std::vector<std::string> vTexts;
        // The texts are copied into strings because the report is local and ends with this call.
        for (xCGameReportEntry const* pEntry : oReport.GetEntries())
            vTexts.emplace_back(pEntry->GetText().Sz());
        return vTexts;
    }
    static bool Contains(std::vector<std::string> const& texts, char const* part)
    {
        // Looks for a part of the text in any entry, so further entries beside the wanted one do
        // no harm. An empty list gives false.
        for (std::string const& rText : texts)
            if (rText.find(part) != std::string::npos)
                return true;
        return false;
    }

    xCGameLevel m_oLevel;
    xCPlacedTestGo m_oTarget{"target"};
    xCPlacedTestGo m_oOwner{"owner"};
    xCGoCptDetect m_oDetect;
};
} // namespace

TEST_F(xCDetectTest, TheTargetIsSeenStrictlyInsideThePlacedBoxBetweenStartAndStop)
{
    // This point lies inside the default box, so the false result can only come from the target
    // not being resolved yet.
    m_oTarget.SetPos(xCVec3(0.5f, 0.25f, 0.5f));
    EXPECT_FALSE(m_oDetect.Detect()) << "nothing is resolved before start";
    m_oDetect.GameStart();

    xCMatrix4 m4Moved = xCMatrix4::Identity;
    m4Moved.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    struct
    {
        xCMatrix4 m_m4Transform;
        xCVec3 m_vTarget;
        bool m_bIn;
    } const aCases[] = {
        {xCMatrix4::Identity, xCVec3(0.5f, 0.25f, 0.5f), true},
        {xCMatrix4::Identity, xCVec3(2.0f, 0.0f, 0.0f), false},
        {xCMatrix4::Identity, xCVec3(1.0f, 0.0f, 0.0f), false}, // on a face
        {xCMatrix4::Identity, xCVec3(0.0f, 0.6f, 0.0f), false}, // above the half height
        {m4Moved, xCVec3(10.0f, 0.0f, 0.0f), true},
        {m4Moved, xCVec3(0.0f, 0.0f, 0.0f), false},
    };
    for (auto const& rCase : aCases)
    {
        // Both transform and target change after start, so Detect has to work from their present
        // values. The unscaled box reaches 1 along x and z and 0.5 along y: a height of 0.25 is
        // inside, 0.6 is outside, and x = 1 on the face does not count. With the box moved by 10,
        // the point (10, 0, 0) is its centre.
        m_oDetect.m_m4Transform = rCase.m_m4Transform;
        m_oTarget.SetPos(rCase.m_vTarget);
        EXPECT_EQ(m_oDetect.Detect(), rCase.m_bIn) << rCase.m_vTarget.m_fX << ", " << rCase.m_vTarget.m_fY;
    }

    m_oDetect.GameStop();
    // The last case left the box moved by 10, so the target stands at its centre and only the stop
    // explains the false result.
    m_oTarget.SetPos(xCVec3(10.0f, 0.0f, 0.0f));
    EXPECT_FALSE(m_oDetect.Detect()) << "the target is let go at stop";
}

TEST_F(xCDetectTest, AnUnknownTargetIsNeverSeenAndIsReported)
{
    for (char const* szName : {"level:nobody", ""})
    {
        // The name is set before each start because the target is looked up there. The stop at the
        // end of the round lets the next name begin afresh.
        m_oDetect.SetTargetPtrName(xCTStr<char>(szName));
        m_oDetect.GameStart();
        EXPECT_FALSE(m_oDetect.Detect()) << szName;
        EXPECT_TRUE(Contains(PreStartTexts(), "Detector has unknown target")) << szName;
        m_oDetect.GameStop();
    }
}

TEST_F(xCDetectTest, ThePreStartCheckJudgesTheTransformAndOtherChecksNothing)
{
    EXPECT_TRUE(PreStartTexts().empty()) << "a known target and the identity";

    // The three rows stay perpendicular but have length 2, so the matrix is orthogonal without
    // being orthonormal.
    m_oDetect.m_m4Transform.SetRow(0, xCVec3(2.0f, 0.0f, 0.0f));
    m_oDetect.m_m4Transform.SetRow(1, xCVec3(0.0f, 2.0f, 0.0f));
    m_oDetect.m_m4Transform.SetRow(2, xCVec3(0.0f, 0.0f, 2.0f));
    std::vector<std::string> const vTexts = PreStartTexts();
    // Stops the test here if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(vTexts.size(), 1u);
    EXPECT_EQ(vTexts[0], "Transform is not orthonormal");

    // Now both the transform and the target would be reported before start, so an empty report
    // shows that the other kinds of check skip them.
    m_oDetect.SetTargetPtrName("level:nobody"_xs);
    for (xSGameCheck::EType eKind : {xSGameCheck::ePostStart, xSGameCheck::eSaveGame})
    {
        xCGameReport oReport;
        m_oDetect.GameCheck(eKind, oReport);
        EXPECT_TRUE(oReport.GetEntries().IsEmpty());
    }
}

TEST_F(xCDetectTest, TheWorldBoxIsTheTransformAroundTheScaledExtent)
{
    m_oDetect.Scale(xCVec3(2.0f, 2.0f, 2.0f));
    m_oDetect.m_m4Transform.SetTranslation(xCVec3(0.0f, 3.0f, 0.0f));
    xCOBox3 oBox;
    m_oDetect.GetWorldOBox(oBox);
    EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(0.0f, 3.0f, 0.0f));
    // The box is given in local space: the extent of 1, 0.5 and 1 doubles to 2, 1 and 2, while the
    // shift of 3 along y stays in the matrix and does not move these corners.
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCVec3(-2.0f, -1.0f, -2.0f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(2.0f, 1.0f, 2.0f));
}

TEST_F(xCDetectTest, TheStoredFormKeepsTargetExtentAndTransform)
{
    // Only x is scaled, which tells the stored extent from the default one. The box then reaches 3
    // along x and still 1 along z, so x = 2.5 must be inside and z = 1.5 outside in both copies.
    m_oDetect.Scale(xCVec3(3.0f, 1.0f, 1.0f));
    m_oDetect.m_m4Transform.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    xSTestRoundTrip const oCopies = xTestRoundTrip(m_oDetect);
    // Both copies are dereferenced below, so the test ends here if either form failed.
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto const& rCopy = static_cast<xCGoCptDetect const&>(*pCopy);
        EXPECT_EQ(std::string(rCopy.m_pTarget.GetTargetName().Sz()), "level:target");
        EXPECT_EQ(rCopy.m_m4Transform.GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(rCopy.m_oExtent.ContainsPoint(xCVec3(2.5f, 0.0f, 0.0f)));
        EXPECT_FALSE(rCopy.m_oExtent.ContainsPoint(xCVec3(0.0f, 0.0f, 1.5f)));
    }
    // The round trip leaves its two copies to the caller, so they are destroyed here after the
    // last check.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}
