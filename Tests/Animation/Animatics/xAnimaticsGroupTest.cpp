// Animatics and their groups: the weighted choice (with draws put in place of
// the generator), the weights of old and copied groups, probability sets, the
// names, the stored forms with their old class names.
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Common/Math/Curves/xEventTrackKeyString.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Returned by every draw until a test changes it. It lives at file scope because the generator is
// replaced by a plain function pointer, which can carry no state.
long s_lDraw = 0;
// Counts the calls, so a test can tell a choice that drew from one that needed no draw.
int s_iDraws = 0;
long _xFixedDraw()
{
    ++s_iDraws;
    return s_lDraw;
}

// Puts _xFixedDraw in place of the generator for each test. The replacement is global, so TearDown
// passes null to keep later tests from drawing the fixed value.
class xCAnimaticsGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        xSetRandom48Function(&_xFixedDraw);
        s_iDraws = 0;
    }
    void TearDown() override { xSetRandom48Function(nullptr); }
};

// Continues searching behind the inserted text, so a replacement that contains the searched text
// is not replaced again. The searched text must not be empty.
std::string _xReplaceAll(std::string text, std::string const& from, std::string const& to)
{
    for (std::size_t u = text.find(from); u != std::string::npos; u = text.find(from, u + to.size()))
        text.replace(u, from.size(), to);
    return text;
}
} // namespace

// The choice scales the draw to x = (draw % 1000) / 1000 * sum, then subtracts weight after weight
// until x is no longer above 0. When the sum is unusable it takes draw % count instead, as in 7 %
// 3 = 1 or 5 % 2 = 1.
TEST_F(xCAnimaticsGroupTest, WeightedChoice)
{
    float const fNaN = std::numeric_limits<float>::quiet_NaN();
    float const fInf = std::numeric_limits<float>::infinity();
    struct
    {
        char const* m_szWhy;
        unsigned m_uAlternates;
        // May be shorter than the list of alternates. With {5} and a draw of 999, x = 4.995, and
        // subtracting 5 ends the walk at index 0.
        std::vector<float> m_vfWeights;
        long m_lDraw;
        int m_iChosen;
    } const aCases[] = {
        {"x = 1.5: 1 - 1 > 0, then 0.5 - 1 <= 0", 3, {1, 1, 1}, 500, 1},
        {"the last weight is never subtracted", 3, {0, 0, 5}, 500, 2},
        {"only the draw modulo 1000 counts", 3, {0, 0, 5}, 7500, 2},
        {"x starts at 0: leading weights of 0 are passed over, they never play", 3, {0, 0, 5}, 0, 2},
        {"a zero sum draws uniformly", 3, {0, 0, 0}, 7, 1},
        {"a sum of exactly 1e-7 counts as zero", 2, {1e-7f, 0}, 5, 1},
        {"an undefined sum draws uniformly", 2, {fNaN, 1}, 3, 1},
        {"an infinite sum draws uniformly", 2, {fInf, 1}, 2, 0},
        {"missing weights count as 0", 3, {5}, 999, 0},
        {"no weights at all: uniform", 3, {}, 4, 1},
    };
    for (auto const& rCase : aCases)
    {
        xCAnimaticsGroup oGroup;
        for (unsigned i = 0; i < rCase.m_uAlternates; ++i)
            oGroup.AddAlternate();
        // Replaces the whole list of current weights, whatever its length, and leaves the defaults
        // alone.
        oGroup.SetCurrentProbabilities(xCTBuffer<float const>(rCase.m_vfWeights.data(), unsigned(rCase.m_vfWeights.size())));
        s_lDraw = rCase.m_lDraw;
        s_iDraws = 0;
        EXPECT_EQ(oGroup.GetRandomAlternateIndex(), rCase.m_iChosen) << rCase.m_szWhy;
        // Checked before GetRandomAlternate below, which makes a draw of its own.
        EXPECT_EQ(s_iDraws, 1) << rCase.m_szWhy;
        // The draw is fixed, so a second choice must land on the same index and return that
        // alternate.
        EXPECT_EQ(oGroup.GetRandomAlternate(), oGroup.GetAlternate(unsigned(rCase.m_iChosen))) << rCase.m_szWhy;
    }

    xCAnimaticsGroup oOne;
    xCAlternateAnimatic* const pOnly = oOne.AddAlternate();
    // The loop's draws are still in the count.
    s_iDraws = 0;
    EXPECT_EQ(oOne.GetRandomAlternate(), pOnly);
    EXPECT_EQ(s_iDraws, 0) << "one alternate draws nothing";

    // With nothing to choose from, the pointer form gives null and the index form -1, again
    // without a draw.
    xCAnimaticsGroup oEmpty;
    EXPECT_EQ(oEmpty.GetRandomAlternate(), nullptr);
    EXPECT_EQ(oEmpty.GetRandomAlternateIndex(), -1);
    EXPECT_EQ(s_iDraws, 0);
}

// The group keeps its weights in lists beside its alternates, joined by index. Adding, cloning and
// removing must therefore change all of them at the same place, which the checks follow step by
// step.
TEST_F(xCAnimaticsGroupTest, AlternatesAndTheirWeights)
{
    xCAnimaticsGroup oGroup;
    oGroup.m_sName = "Walk";
    xCAlternateAnimatic* const pA = oGroup.AddAlternate();
    xCAlternateAnimatic* const pB = oGroup.AddAlternate();
    pA->m_rrAnimation.Set("Hero"_xs, "anims/walk.xanm"_xs);
    // The alternate's own field, separate from the group's lists. Copying keeps this one and
    // resets those.
    pA->m_fProbability = 2.0f;
    oGroup.SetDefaultProbability(0, 2.0f);
    oGroup.SetDefaultProbability(1, 3.0f);
    // Writes through the alternate into its group's list: the 3 set for index 1 becomes 4.
    pB->_Ui_SetDefaultProbability(4.0f);
    EXPECT_EQ(pB->_Ui_GetDefaultProbability(), 4.0f);
    EXPECT_EQ(pA->m_pGroup, &oGroup);

    // The clone goes in right behind its source, at index 1, and pushes pB from 1 to 2. The
    // pointers pA and pB stay good while their indices move.
    xCAlternateAnimatic* const pClone = oGroup.CloneAlternate(0);
    ASSERT_EQ(oGroup.GetAlternateCount(), 3u);
    EXPECT_EQ(oGroup.GetAlternate(1), pClone);
    EXPECT_EQ(pClone->m_rrAnimation, pA->m_rrAnimation);
    EXPECT_EQ(oGroup.m_vfDefaultProbabilities[1], 2.0f) << "the clone takes its source's weights";
    EXPECT_EQ(oGroup.GetAlternateIndex(*pB), 2);
    // An index past the end gives null and adds nothing.
    EXPECT_EQ(oGroup.CloneAlternate(7), nullptr);

    // Removes the clone together with its weight, so pB returns to index 1 and its 4 with it.
    // pClone must not be used from here on.
    oGroup.RemoveAlternate(1);
    EXPECT_EQ(oGroup.GetAlternateCount(), 2u);
    EXPECT_EQ(oGroup.m_vfDefaultProbabilities.GetCount(), 2u);
    EXPECT_EQ(oGroup.m_vfDefaultProbabilities[1], 4.0f);
    EXPECT_EQ(oGroup.FindAnimaticFromAnimation(pA->m_rrAnimation), pA);
    // Found by the identity of the cinematic object inside the alternate, not by comparing
    // contents.
    EXPECT_EQ(oGroup.FindAnimaticFromCinematic(pB->m_oCinematic), pB);
    EXPECT_TRUE(oGroup.ContainsCinematic(pB->m_oCinematic));

    // Copies start from weight 1 and an empty event track.
    pA->m_oEventTrack.AddKey(*new xCEventTrackKeyString());
    xCAnimaticsGroup oCopy;
    // The source's default weights are 2 and 4 at this point, so the 1s below show that the lists
    // were not copied. The animation reference and the alternate's own m_fProbability do come
    // across.
    oCopy.CopyAlternates(oGroup, xCRscRequest::Default);
    ASSERT_EQ(oCopy.GetAlternateCount(), 2u);
    EXPECT_EQ(oCopy.m_vfDefaultProbabilities[0], 1.0f);
    EXPECT_EQ(oCopy.m_vfDefaultProbabilities[1], 1.0f);
    EXPECT_EQ(oCopy.m_vfCurrentProbabilities[1], 1.0f);
    EXPECT_EQ(oCopy.GetAlternate(0)->m_oEventTrack.GetKeysCount(), 0u);
    EXPECT_EQ(oCopy.GetAlternate(0)->m_fProbability, 2.0f);
    EXPECT_EQ(oCopy.GetAlternate(0)->m_rrAnimation, pA->m_rrAnimation);
    // Each copy points to the group it now belongs to, not to the one it came from.
    EXPECT_EQ(oCopy.GetAlternate(0)->m_pGroup, &oCopy);

    xCTString<char> sName;
    // The name joins the group's name and the file part of the path, so "anims/walk.xanm" gives
    // "walk.xanm".
    pA->BuildShortName(sName);
    EXPECT_EQ(sName, "Walk(walk.xanm)"_xs);
    xCTString<char> sStack;
    pA->ContextStackAppend(sStack);
    EXPECT_EQ(sStack, "Walk:walk.xanm"_xs);
    // An alternate outside a group has no group name to put in front, and only the part in
    // brackets remains. The call also replaces the text sName still held.
    xCAlternateAnimatic oLoose;
    oLoose.m_rrAnimation.Set("Hero"_xs, "anims/run.xanm"_xs);
    oLoose.BuildShortName(sName);
    EXPECT_EQ(sName, "(run.xanm)"_xs);
}

// A set holds its own weights for a group's alternates and reaches the group's current weights
// only through Apply. The inner block ends the set's life while the group lives on.
TEST_F(xCAnimaticsGroupTest, ProbabilitySets)
{
    xCAnimaticsGroup oGroup;
    oGroup.AddAlternate();
    oGroup.AddAlternate();
    oGroup.SetDefaultProbability(1, 3.0f);
    {
        xCAnimaticsGroupProbabilities oSet;
        oSet.Initialize(oGroup);
        ASSERT_EQ(oSet.m_vfValues.GetCount(), 2u);
        // An alternate starts with weight 1, so the weights are 1 and 3 and the shares 1 / 4 and 3
        // / 4.
        EXPECT_EQ(oSet.GetValueProbability(0), 0.25f);
        EXPECT_EQ(oSet.GetValueProbability(1), 0.75f);
        oSet.m_vfValues[0] = 0.0f;
        oSet.m_vfValues[1] = 0.0f;
        // With a sum of 0 each share is 1 / count, in line with the uniform draw the group makes
        // in that case.
        EXPECT_EQ(oSet.GetValueProbability(0), 0.5f);
        EXPECT_EQ(oSet.GetValueProbability(1), 0.5f);
        // Applied values of another length: the choice reads what is there.
        oSet.m_vfValues.AddCopy(9.0f);
        oSet.Apply();
        // The group takes all three values although it has two alternates; the lengths aren't
        // matched up.
        EXPECT_EQ(oGroup.m_vfCurrentProbabilities.GetCount(), 3u);
        EXPECT_EQ(oGroup.m_vpProbabilities.GetCount(), 1u);
        // Unlinks both sides: the group drops the set from its list, and the set forgets its
        // group. Done before the set goes out of scope.
        oSet.Detach();
        EXPECT_EQ(oGroup.m_vpProbabilities.GetCount(), 0u);
        EXPECT_EQ(oSet.m_pGroup, nullptr);
    }
    xCAnimaticsGroupProbabilities const oNone;
    // A set without a group has no sum to divide by and answers infinity, so callers have to
    // expect a value outside 0 to 1.
    EXPECT_TRUE(std::isinf(oNone.GetValueProbability(0)));
    // Overwrites the three applied values with the defaults, 1 and 3.
    oGroup.ResetProbabilitiesToDefault();
    EXPECT_EQ(oGroup.m_vfCurrentProbabilities[1], 3.0f);
}

TEST_F(xCAnimaticsGroupTest, StoredFormsRoundTrip)
{
    xCAnimaticsGroup oGroup;
    oGroup.m_sName = "Idle";
    oGroup.m_fBlendInDuration = 0.4f;
    xCAlternateAnimatic* const pA = oGroup.AddAlternate();
    pA->m_rrAnimation.Set("Hero"_xs, "idle.xanm"_xs);
    pA->m_fPlaySpeed = 1.5f;
    pA->m_bRevertAnimation = true;
    pA->m_oCinematic.m_fDuration = 3.0f;
    // The field gets 7 and the group's list 5 for the same alternate, so a reader that mixed the
    // two up would be caught.
    oGroup.AddAlternate()->m_fProbability = 7.0f;
    oGroup.SetDefaultProbability(0, 2.0f);
    oGroup.SetDefaultProbability(1, 5.0f);

    xSTestRoundTrip const oTrip = xTestRoundTrip(oGroup);
    // Both forms must have succeeded before the objects read back are used below.
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const pRead = dynamic_cast<xCAnimaticsGroup const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_sName, "Idle"_xs);
        EXPECT_EQ(pRead->m_fBlendInDuration, 0.4f);
        ASSERT_EQ(pRead->GetAlternateCount(), 2u);
        xCAlternateAnimatic const& rA = *pRead->GetAlternate(0);
        // The link to the group has to be set anew on reading; it points to the group just read,
        // not to oGroup.
        EXPECT_EQ(rA.m_pGroup, pRead);
        EXPECT_EQ(rA.m_rrAnimation.GetPath(), "idle.xanm"_xs);
        EXPECT_EQ(rA.m_fPlaySpeed, 1.5f);
        EXPECT_TRUE(rA.m_bRevertAnimation);
        EXPECT_EQ(rA.m_oCinematic.m_fDuration, 3.0f);
        EXPECT_EQ(pRead->GetAlternate(1)->m_fProbability, 7.0f);
        EXPECT_EQ(pRead->m_vfDefaultProbabilities[1], 5.0f);
        // The current weights follow the defaults after a read, so a loaded group can be drawn
        // from at once.
        EXPECT_EQ(pRead->m_vfCurrentProbabilities[1], 5.0f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xCAnimaticsGroupTest, OldDataTakesItsWeightsFromTheAlternates)
{
    xCAnimaticsGroup oGroup;
    // Only the alternates' fields are set. The group's own list stays at 1 and 1, so 2 and 3 after
    // loading can only come from the fields.
    oGroup.AddAlternate()->m_fProbability = 2.0f;
    oGroup.AddAlternate()->m_fProbability = 3.0f;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oGroup, sText));
    // Version 1.0 had no weight list of its own.
    std::string sOld = sText.Sz();
    std::size_t const uClass = sOld.find("xCAnimaticsGroup[");
    ASSERT_NE(uClass, std::string::npos) << sOld;
    // Searched from the group's header onwards, so that the version replaced is the group's and
    // not that of a class written before it.
    std::size_t const uVersion = sOld.find("(1.2)", uClass);
    ASSERT_NE(uVersion, std::string::npos) << sOld;
    sOld.replace(uVersion, 5, "(1.0)");
    // The weight list follows the blend-in up to the end of the group's block.
    std::size_t const uBlend = sOld.find("m_fBlendInDuration=");
    ASSERT_NE(uBlend, std::string::npos) << sOld;
    // The first character after the line of the blend-in, which is where the weight list begins.
    std::size_t const uList = sOld.find('\n', uBlend) + 1;
    std::size_t const uListEnd = sOld.find("}\n", uList);
    ASSERT_NE(uListEnd, std::string::npos) << sOld;
    // Cuts up to but not including the closing brace, so the block stays well formed.
    sOld.erase(uList, uListEnd - uList);
    xISerializable* pLoaded = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sOld.c_str()), pLoaded)) << sOld;
    auto const* const pRead = dynamic_cast<xCAnimaticsGroup const*>(pLoaded);
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->m_vfDefaultProbabilities.GetCount(), 2u);
    EXPECT_EQ(pRead->m_vfDefaultProbabilities[0], 2.0f);
    EXPECT_EQ(pRead->m_vfDefaultProbabilities[1], 3.0f);
    EXPECT_EQ(pRead->m_vfCurrentProbabilities[1], 3.0f);
    // The paste created a new object, and the test has to destroy it.
    xTestDestroyObjects({pLoaded});
}

// Two cases: a group's text read into an existing object of another class, and an animatic whose
// stored class name is mapped to the present one.
TEST_F(xCAnimaticsGroupTest, OldClassNamesLoad)
{
    // A plain group of data before 1.2 reads into an external group.
    xCAnimaticsGroup oPlain;
    oPlain.m_sName = "Door";
    oPlain.AddAlternate()->m_rrAnimation.Set("Doors"_xs, "open.xanm"_xs);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyInstanceToString(oPlain, sText));
    std::string sOld = sText.Sz();
    // The inner search finds the group's header first, so the alternates' own versions are left as
    // they are.
    std::size_t const uVersion = sOld.find("(1.2)", sOld.find("xCAnimaticsGroup["));
    ASSERT_NE(uVersion, std::string::npos) << sOld;
    sOld.replace(uVersion, 5, "(1.1)");
    xCExternalAnimaticsGroup oExternal("Lent"_xs);
    oExternal.m_iId = -5;
    // Fills the object it is given instead of creating one, which is why nothing is destroyed for
    // this half.
    ASSERT_TRUE(xISerializable::PasteInstanceFromString(xCTStr<char>(sOld.c_str()), oExternal)) << sOld;
    EXPECT_EQ(oExternal.m_sName, "Door"_xs);
    ASSERT_EQ(oExternal.GetAlternateCount(), 1u);
    EXPECT_EQ(oExternal.GetAlternate(0)->m_rrAnimation.GetPath(), "open.xanm"_xs);
    EXPECT_EQ(oExternal.GetAlternate(0)->m_pGroup, &oExternal);
    // The list of current weights must match the one alternate read, or the first choice would
    // find no weight for it.
    EXPECT_EQ(oExternal.m_vfCurrentProbabilities.GetCount(), 1u) << "read under the group's recorded 1.1";

    // An animatic saved under its old name.
    xCAnimatic oAnimatic("Hero"_xs, "jump.xanm"_xs);
    oAnimatic.m_fPlaySpeed = 2.0f;
    ASSERT_TRUE(xISerializable::CopyToString(oAnimatic, sText));
    // The bracket is part of the searched text, so longer class names that begin the same way,
    // such as xCAnimaticsGroup, are left alone.
    std::string const sRenamed = _xReplaceAll(sText.Sz(), "xCAnimatic[", "xCAnimRefWithEvents[");
    xISerializable* pLoaded = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sRenamed.c_str()), pLoaded)) << sRenamed;
    auto const* const pRead = dynamic_cast<xCAnimatic const*>(pLoaded);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->m_rrAnimation.GetPath(), "jump.xanm"_xs);
    EXPECT_EQ(pRead->m_fPlaySpeed, 2.0f);
    xTestDestroyObjects({pLoaded});
}

TEST_F(xCAnimaticsGroupTest, PlaySpeedSetThroughReflectionKeepsItsMinimum)
{
    xCAnimatic oAnimatic;
    xIMetaClass const* const pClass = oAnimatic.GetMetaClass();
    ASSERT_NE(pClass, nullptr);
    // The field is looked up by its number, not by name; the last check shows that it is the play
    // speed.
    xIMetaField const* const pField = pClass->FindField(0x084936E8u, true);
    ASSERT_NE(pField, nullptr);
    xCVariant oValue;
    oValue.ConstructCopy(0.001f);
    // Setting 0.001 succeeds yet stores 0.01: the minimum is applied on this path too, and the
    // caller isn't told that the value was raised.
    ASSERT_TRUE(pField->SetValue(&oAnimatic, oValue, xCt::uMax, 0));
    EXPECT_EQ(oAnimatic.m_fPlaySpeed, 0.01f);
}
