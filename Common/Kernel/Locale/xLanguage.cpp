// The language tables and their look-ups.
#include "Common/Kernel/Locale/xLanguage.h"

// Maps language numbers to symbols, labels and Steam names, and such texts back to numbers. The
// three tables are indexed by EType, so their order must follow the enum: a new language needs an
// entry at the same place in each. A look-up by number checks the range first, while a look-up by
// text walks a table from the start and returns the first match.
xCTStr<char> const xSLanguage::ms_asSymbols[eCount] = {
    "EN"_xs, "FR"_xs, "DE"_xs, "ES"_xs,   "IT"_xs,   "PT"_xs, "NL"_xs, "NO"_xs,    "SV"_xs, "FI"_xs,
    "PL"_xs, "CZ"_xs, "SK"_xs, "EL"_xs,   "RO"_xs,   "BG"_xs, "HU"_xs, "UK"_xs,    "RU"_xs, "JP"_xs,
    "ZH-S"_xs, "ZH-T"_xs, "KO"_xs, "PT-BR"_xs, "DA"_xs, "TH"_xs, "TR"_xs, "C0"_xs, "C1"_xs,
};

xCTStr<char> const xSLanguage::ms_asLabels[eCount] = {
    "English"_xs,    "French"_xs,    "German"_xs,    "Spanish"_xs,   "Italian"_xs,
    "Portuguese"_xs, "Dutch"_xs,     "Norwegian"_xs, "Swedish"_xs,   "Finnish"_xs,
    "Polish"_xs,     "Czech"_xs,     "Slovak"_xs,    "Greek"_xs,     "Romanian"_xs,
    "Bulgarian"_xs,  "Hungarian"_xs, "Ukrainian"_xs, "Russian"_xs,   "Japanese"_xs,
    "Simplified Chinese"_xs, "Traditional Chinese"_xs, "Korean"_xs, "Brazilian"_xs, "Danish"_xs,
    "Thai"_xs,       "Turkish"_xs,   "Custom0"_xs,   "Custom1"_xs,
};

xCTStr<char> const xSLanguage::ms_asSteamNames[eCount] = {
    "english"_xs,    "french"_xs,    "german"_xs,    "spanish"_xs,  "italian"_xs,
    "portuguese"_xs, "dutch"_xs,     "norwegian"_xs, "swedish"_xs,  "finnish"_xs,
    "polish"_xs,     "czech"_xs,     ""_xs,          "greek"_xs,    "romanian"_xs,
    "bulgarian"_xs,  "hungarian"_xs, "ukrainian"_xs, "russian"_xs,  "japanese"_xs,
    "schinese"_xs,   "tchinese"_xs,  "koreana"_xs,   "brazilian"_xs, "danish"_xs,
    "thai"_xs,       "turkish"_xs,   ""_xs,          ""_xs,
};

namespace
{
// Takes the table by reference to an array of eCount, so a table of another length does not
// compile.
xSLanguage::EType FindExact(xCTStr<char> const (&table)[xSLanguage::eCount], xCTStr<char> const& text)
{
    for (unsigned i = 0; i < xSLanguage::eCount; ++i)
        if (table[i] == text)
            return xSLanguage::EType(i);
    return xSLanguage::eNone;
}
} // namespace

// eNone equals eCount, so it fails the range test and gives the empty text.
xCTStr<char> const& xSLanguage::GetSymbol(unsigned int language)
{
    return language < eCount ? ms_asSymbols[language] : c_sEmptyA;
}

xCTStr<char> const& xSLanguage::GetLabel(unsigned int language)
{
    return language < eCount ? ms_asLabels[language] : c_sEmptyA;
}

xSLanguage::EType xSLanguage::FindLanguageFromSymbol(char const* symbol)
{
    if (!symbol)
        return eNone;
    // The loop ignores case, so "pt-br" finds "PT-BR" at index 23, while "pt" finds only "PT" at
    // 5: the whole symbol must match.
    xCTSz<char> const szSymbol(symbol, nullptr);
    for (unsigned i = 0; i < eCount; ++i)
        if (szSymbol.EqualsInsensitive(ms_asSymbols[i].Sz()))
            return EType(i);
    return eNone;
}

// Unlike the symbol look-up this one is case-sensitive: "French" is found, "french" is not.
xSLanguage::EType xSLanguage::FindLanguageFromLabel(xCTStr<char> const& label)
{
    return FindExact(ms_asLabels, label);
}

xSLanguage::EType xSLanguage::FindLanguageFromSteamName(xCTStr<char> const& steamName)
{
    return FindExact(ms_asSteamNames, steamName);
}
