// The kinds of level check that game atoms, calls and tests answer, with
// their labels and their text form for the "{0}" formatter.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xStringFormat.h"

struct xSGameCheck
{
    enum EType
    {
        ePreStart = 0,
        ePostStart = 1,
        eSaveGame = 2
    };
    static constexpr unsigned int c_uCount = 3;

    // "Pre-start", "Post-start", "Save game"; the empty text for any other value.
    static xCTStr<char> const& GetLabel(EType kind);
};

// Appends the kind's label (widened for wide text).
template <class TChar>
struct xSTStringFormat<xSGameCheck::EType, TChar>
{
    static void Format(xSGameCheck::EType const& kind, xCTString<TChar>& out, xITypeFormatParam&)
    {
        out._AddStr(xSGameCheck::GetLabel(kind));
    }
};
