// The language tables: symbols, labels, Steam names and the look-ups by text.
#include "Common/Kernel/Locale/xLanguage.h"

#include <gtest/gtest.h>

// Checks the language tables against the look-ups that search them. The first test reads fixed
// entries, then turns every index below eCount into its symbol and its label and searches for
// both; a text used twice would lead one of its languages back to the wrong index. The second
// gives the look-ups literal text, to fix how they treat case, unknown text, empty text and null.
// Both tests only read the tables, so neither depends on the other.
TEST(xLanguageTest, TablesNameEveryLanguage)
{
    EXPECT_EQ(xSLanguage::GetSymbol(xSLanguage::eEnglish), "EN");
    EXPECT_EQ(xSLanguage::GetSymbol(xSLanguage::eTraditionalChinese), "ZH-T");
    EXPECT_EQ(xSLanguage::GetSymbol(xSLanguage::eCustom1), "C1");
    EXPECT_EQ(xSLanguage::GetLabel(xSLanguage::eBrazilian), "Brazilian");
    EXPECT_EQ(xSLanguage::GetLabel(xSLanguage::eSimplifiedChinese), "Simplified Chinese");
    EXPECT_EQ(xSLanguage::ms_asSteamNames[xSLanguage::eKorean], "koreana");
    // Every language has a distinct symbol that finds it back.
    for (unsigned i = 0; i < xSLanguage::eCount; ++i)
    {
        EXPECT_EQ(xSLanguage::FindLanguageFromSymbol(xSLanguage::GetSymbol(i).Sz()), xSLanguage::EType(i));
        EXPECT_EQ(xSLanguage::FindLanguageFromLabel(xSLanguage::GetLabel(i)), xSLanguage::EType(i));
    }
    // An index that is no language gives an empty text and no failure, for eNone as well as for
    // 1000.
    EXPECT_TRUE(xSLanguage::GetSymbol(xSLanguage::eNone).IsEmpty());
    EXPECT_TRUE(xSLanguage::GetLabel(1000).IsEmpty());
}

TEST(xLanguageTest, LookUps)
{
    // Symbols are found in lower case too: "zh-t" finds the language whose symbol is "ZH-T".
    struct
    {
        xSLanguage::EType m_eFound;
        xSLanguage::EType m_eExpected;
    } const aCases[] = {
        {xSLanguage::FindLanguageFromSymbol("pt-br"), xSLanguage::eBrazilian},
        {xSLanguage::FindLanguageFromSymbol("fr"), xSLanguage::eFrench},
        {xSLanguage::FindLanguageFromSymbol("zh-t"), xSLanguage::eTraditionalChinese},
        {xSLanguage::FindLanguageFromSymbol("ja"), xSLanguage::eNone},
        {xSLanguage::FindLanguageFromSymbol(""), xSLanguage::eNone},
        {xSLanguage::FindLanguageFromSymbol(nullptr), xSLanguage::eNone},
        // Labels and Steam names are exact.
        {xSLanguage::FindLanguageFromLabel("german"_xs), xSLanguage::eNone},
        {xSLanguage::FindLanguageFromLabel("German"_xs), xSLanguage::eGerman},
        {xSLanguage::FindLanguageFromSteamName("tchinese"_xs), xSLanguage::eTraditionalChinese},
        {xSLanguage::FindLanguageFromSteamName("Tchinese"_xs), xSLanguage::eNone},
        // Slovak has the first empty Steam name.
        {xSLanguage::FindLanguageFromSteamName(""_xs), xSLanguage::eSlovak},
    };
    for (unsigned i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i)
        EXPECT_EQ(aCases[i].m_eFound, aCases[i].m_eExpected) << "case " << i;
}
