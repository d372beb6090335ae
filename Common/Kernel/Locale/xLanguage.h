// The languages the engine knows: their numbers, symbols, English labels and
// Steam names, and the look-ups from a text to a language.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

struct xSLanguage
{
    enum EType : unsigned int
    {
        eEnglish,
        eFrench,
        eGerman,
        eSpanish,
        eItalian,
        ePortuguese,
        eDutch,
        eNorwegian,
        eSwedish,
        eFinnish,
        ePolish,
        eCzech,
        eSlovak,
        eGreek,
        eRomanian,
        eBulgarian,
        eHungarian,
        eUkrainian,
        eRussian,
        eJapanese,
        eSimplifiedChinese,
        eTraditionalChinese,
        eKorean,
        eBrazilian,
        eDanish,
        eThai,
        eTurkish,
        eCustom0,
        eCustom1,
        eCount,
        // No language, or none found.
        eNone = eCount,
    };

    // The symbol ("EN") or English label ("English") of a language 0 to 28;
    // the empty text for any other value.
    static xCTStr<char> const& GetSymbol(unsigned int language);
    static xCTStr<char> const& GetLabel(unsigned int language);

    // The first language whose symbol equals the text ignoring case; eNone
    // when none does (or there is no text).
    static EType FindLanguageFromSymbol(char const* symbol);
    // The first language whose label or Steam name is exactly the text; eNone when none is.
    static EType FindLanguageFromLabel(xCTStr<char> const& label);
    static EType FindLanguageFromSteamName(xCTStr<char> const& steamName);

    static xCTStr<char> const ms_asSymbols[eCount];
    static xCTStr<char> const ms_asLabels[eCount];
    // Languages Steam does not name have the empty text.
    static xCTStr<char> const ms_asSteamNames[eCount];
};
