// The labels of the level-check kinds.
#include "Common/Game/Framework/xGameCheck.h"

// Looks the label up by the kind's number, so the table must keep the enum's order; as unsigned,
// -1 fails the range test just as 3 does.
xCTStr<char> const& xSGameCheck::GetLabel(EType kind)
{
    static xCTStr<char> const s_asLabels[c_uCount] = {xCTStr<char>("Pre-start", true, true),
                                                      xCTStr<char>("Post-start", true, true),
                                                      xCTStr<char>("Save game", true, true)};
    static xCTStr<char> const s_sNone;
    return unsigned(kind) < c_uCount ? s_asLabels[kind] : s_sNone;
}
