// The animation dictionary: its entries and animation-set reference are
// stored in both forms, and an entry's short name is its logical name.
#include "Common/Animation/Skeletal/xAnimDictionnary.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// Builds dictionaries from small hand-made entries, sends them through the stored forms or a value
// copy, and compares what arrives. MakeEntry marks each entry obsolete, so a false flag after
// loading shows that it was left out and not that it was never set.
xCAnimDictionnaryEntry MakeEntry(char const* name, char const* setName, char const* path)
{
    xCAnimDictionnaryEntry oEntry;
    oEntry.m_sName = xCTStr<char>(name);
    oEntry.m_sSetName = xCTStr<char>(setName);
    // An empty path leaves the reference unset, which the round trip expects to find still empty;
    // the pointer itself must not be null.
    if (*path)
        oEntry.m_rrAnim.Set("Hero"_xs, xCTStr<char>(path));
    oEntry.m_bObsolete = true;
    return oEntry;
}
} // namespace

TEST(xAnimDictionnaryTest, EntriesAndSetReferenceRoundTripInBothForms)
{
    xStartReflectionForTests();
    xCAnimDictionnary oDictionary;
    // The two entries complement each other: the first has a path and no set name, the second a
    // set name and no path.
    oDictionary.m_voEntries.AddCopy(MakeEntry("Walk", "", "Anims/Walk.xanm"));
    oDictionary.m_voEntries.AddCopy(MakeEntry("Run", "run_fast", ""));
    oDictionary.m_rrAnimSet.Set("Hero"_xs, "Anims/Hero.xset"_xs);

    xSTestRoundTrip const oCopies = xTestRoundTrip(oDictionary);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xCAnimDictionnary const* const pRead = dynamic_cast<xCAnimDictionnary const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        ASSERT_EQ(pRead->m_voEntries.GetCount(), 2u);
        EXPECT_EQ(pRead->m_voEntries[0].m_sName, "Walk"_xs);
        EXPECT_EQ(pRead->m_voEntries[0].m_rrAnim.GetPath(), "Anims/Walk.xanm"_xs);
        EXPECT_EQ(pRead->m_voEntries[1].m_sSetName, "run_fast"_xs);
        EXPECT_TRUE(pRead->m_voEntries[1].m_rrAnim.IsEmpty());
        // The obsolete flag is not stored.
        EXPECT_FALSE(pRead->m_voEntries[0].m_bObsolete);
        EXPECT_EQ(pRead->m_rrAnimSet.GetPath(), "Anims/Hero.xset"_xs);
        // Each copy is destroyed through its own meta class at the end of its pass, so pRead is
        // not valid beyond this point.
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
}

TEST(xAnimDictionnaryTest, LoadingReplacesTheEntries)
{
    xStartReflectionForTests();
    xCAnimDictionnary oSource;
    oSource.m_voEntries.AddCopy(MakeEntry("Idle", "", ""));
    xCAnimDictionnary oTarget;
    // Two old entries against one new tell the outcomes apart: replacing gives 1, appending would
    // give 3.
    oTarget.m_voEntries.AddCopy(MakeEntry("A", "", ""));
    oTarget.m_voEntries.AddCopy(MakeEntry("B", "", ""));
    ASSERT_TRUE(xISerializable::CopyValues(oTarget, oSource));
    ASSERT_EQ(oTarget.m_voEntries.GetCount(), 1u);
    EXPECT_EQ(oTarget.m_voEntries[0].m_sName, "Idle"_xs);
}

TEST(xAnimDictionnaryTest, EntryShortNameIsItsLogicalName)
{
    xCAnimDictionnaryEntry oEntry = MakeEntry("Jump", "jump", "");
    // The string starts filled to show that the name replaces the old content and is not appended
    // to it.
    xCTString<char> sName = "before"_xs;
    oEntry.BuildShortName(sName);
    EXPECT_EQ(sName, "Jump"_xs);
}
