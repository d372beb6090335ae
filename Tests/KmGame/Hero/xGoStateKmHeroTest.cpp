// The hero's saved state: the members each stored minor holds, the two
// string arrays (at most sixteen kept), and both stored forms of a record.
#include "Game/Hero/xGoStateKmHero.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
class xCGoStateKmHeroTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    // The values differ from the defaults, so a member that is not stored or not read shows up.
    // The rotation has unit length: 0.36 + 0.64 = 1.
    static xCGoStateKmHero Filled()
    {
        xCGoStateKmHero oState;
        oState.m_v3Pos = xCVec3(1.0f, 2.0f, 3.0f);
        oState.m_qRot = xCQuaternion(0.0f, 0.6f, 0.0f, 0.8f);
        oState.m_uAvailableMatchesCount = 5;
        oState.m_uTotalMatchesUsed = 9;
        oState.m_fSanity = 4.5f;
        oState.m_fMatchTimeLeft = 1.0f;
        // One entry inside the first array and the last slot of the second, index 15 of 16; the
        // other slots stay empty.
        oState.m_asAnimProbaLvlId[3] = "Lvl3"_xs;
        oState.m_asAnimProbaGoName[15] = "Proba15"_xs;
        oState.m_uMatchContiguousFails = 2;
        oState.m_fHandLightCurIntensity = 0.7f;
        oState.m_uMaxMatchesAllowed = 12;
        oState.m_bAllowRunAnims = true;
        oState.m_bAllowGhostAttackAnims = true;
        // False, unlike the two flags above, because this one is true by default.
        oState.m_bAllowUseMatches = false;
        return oState;
    }
};
} // namespace

TEST_F(xCGoStateKmHeroTest, BothStoredFormsKeepEveryMember)
{
    xCGoStateKmHero const oSaved = Filled();
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    // The text and the binary copy go through the same checks, so neither form can lose a member
    // unnoticed.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* const p = dynamic_cast<xCGoStateKmHero const*>(pCopy);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_v3Pos, oSaved.m_v3Pos);
        // 0.6 has no exact float form, so this exact comparison also shows that the text keeps
        // enough digits.
        EXPECT_EQ(p->m_qRot.m_fY, 0.6f);
        EXPECT_EQ(p->m_uAvailableMatchesCount, 5u);
        EXPECT_EQ(p->m_uTotalMatchesUsed, 9u);
        EXPECT_EQ(p->m_fSanity, 4.5f);
        EXPECT_EQ(p->m_fMatchTimeLeft, 1.0f);
        EXPECT_STREQ(p->m_asAnimProbaLvlId[3].Sz(), "Lvl3");
        EXPECT_STREQ(p->m_asAnimProbaGoName[15].Sz(), "Proba15");
        EXPECT_EQ(p->m_uMatchContiguousFails, 2u);
        EXPECT_EQ(p->m_fHandLightCurIntensity, 0.7f);
        EXPECT_EQ(p->m_uMaxMatchesAllowed, 12u);
        EXPECT_TRUE(p->m_bAllowRunAnims);
        EXPECT_TRUE(p->m_bAllowGhostAttackAnims);
        EXPECT_FALSE(p->m_bAllowUseMatches);
    }
    // The round trip leaves both copies to the caller.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xCGoStateKmHeroTest, EachStoredMinorReadsOnlyTheMembersItHolds)
{
    xCGoStateKmHero const oSaved = Filled();
    xCTestRecordSerializer oSaver(true);
    // Serialize is one non-const method for loading and saving, so the const state needs the cast
    // even though it is only written out here.
    ASSERT_TRUE(const_cast<xCGoStateKmHero&>(oSaved).Serialize(oSaver));
    // Each flag says whether the minor holds that member or group. A false flag means that the
    // loaded state must still have its default.
    struct xSCase
    {
        xUInt32 m_u32Minor;
        bool m_bUsed, m_bSanity, m_bTime, m_bProbas, m_bFails, m_bIntensity, m_bMax, m_bRun, m_bMatches;
    } const aCases[] = {
        {0, false, false, false, false, false, false, false, false, false},
        {2, true, false, false, false, false, false, false, false, false},
        {3, true, true, false, false, false, false, false, false, false},
        {5, true, true, true, true, false, false, false, false, false},
        {8, true, true, true, true, true, true, true, false, false},
        {10, true, true, true, true, true, true, true, true, true},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_u32Minor);
        // Members are added at the end, so a stream of an older minor is a
        // prefix of today's: the loader replays today's tokens.
        xCTestRecordSerializer oLoader(false);
        // Sets the minor that decides how far Serialize reads, and comes before the tokens are
        // added.
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oSaved, xCGoStateKmHero::c_u32MetaClassId, c.m_u32Minor));
        for (xCTestRecordSerializer::xSToken const& rToken : oSaver.GetTokens())
            oLoader.Add(rToken);
        xCGoStateKmHero oLoaded;
        // For an older minor the later tokens stay unread, so this test does not ask for the end
        // of the data.
        ASSERT_TRUE(oLoaded.Serialize(oLoader));
        EXPECT_EQ(oLoaded.m_uAvailableMatchesCount, 5u);
        EXPECT_EQ(oLoaded.m_uTotalMatchesUsed, c.m_bUsed ? 9u : 0u);
        // Minor 2 leaves the default of 12, which is not zero; from minor 3 on the saved 4.5
        // replaces it.
        EXPECT_EQ(oLoaded.m_fSanity, c.m_bSanity ? 4.5f : 12.0f);
        EXPECT_EQ(oLoaded.m_fMatchTimeLeft, c.m_bTime ? 1.0f : 0.0f);
        EXPECT_EQ(oLoaded.m_asAnimProbaGoName[15].IsEmpty(), !c.m_bProbas);
        EXPECT_EQ(oLoaded.m_uMatchContiguousFails, c.m_bFails ? 2u : 0u);
        EXPECT_EQ(oLoaded.m_fHandLightCurIntensity, c.m_bIntensity ? 0.7f : 0.0f);
        EXPECT_EQ(oLoaded.m_uMaxMatchesAllowed, c.m_bMax ? 12u : 0u);
        EXPECT_EQ(oLoaded.m_bAllowRunAnims, c.m_bRun);
        // The test is reversed because the saved value is false and the default true: minor 8
        // leaves true, minor 10 loads false.
        EXPECT_EQ(oLoaded.m_bAllowUseMatches, !c.m_bMatches);
    }
}

TEST_F(xCGoStateKmHeroTest, AStoredArrayOfMoreThanSixteenStringsKeepsSixteenAndReadsOnPastTheRest)
{
    xCTestRecordSerializer oRecord(false);
    xCGoStateKmHero oShape;
    // Minor 5 holds the two arrays but none of the members added later, so the data can end right
    // after the second array.
    ASSERT_TRUE(xTestLoadAsMinor(oRecord, oShape, xCGoStateKmHero::c_u32MetaClassId, 5));
    // Base, pose (3 + 4 floats), available, used, sanity, time.
    for (int i = 0; i < 7; ++i)
        oRecord.AddFloat(float(i));
    oRecord.AddUInt(1);
    oRecord.AddUInt(2);
    oRecord.AddFloat(3.0f);
    oRecord.AddFloat(0.0f);
    // The stored length is two more than the sixteen slots.
    oRecord.AddUInt(18);
    for (int i = 0; i < 18; ++i)
        oRecord.AddString(("L" + std::to_string(i)).c_str());
    // If the loader stopped after sixteen strings, it would find "L16" here in place of this
    // length.
    oRecord.AddUInt(16);
    for (int i = 0; i < 16; ++i)
        oRecord.AddString(("G" + std::to_string(i)).c_str());
    xCGoStateKmHero oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oRecord)) << oRecord.GetReadCount();
    // The two surplus strings must be read as well, or tokens would be left over.
    EXPECT_TRUE(oRecord.IsAtEnd());
    EXPECT_STREQ(oLoaded.m_asAnimProbaLvlId[15].Sz(), "L15");
    // The first and last entries of the second array show that reading was still in step after L16
    // and L17 were dropped.
    EXPECT_STREQ(oLoaded.m_asAnimProbaGoName[0].Sz(), "G0");
    EXPECT_STREQ(oLoaded.m_asAnimProbaGoName[15].Sz(), "G15");
}
