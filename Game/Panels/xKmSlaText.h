// The licence text as the viewer reads it: the file of the menu language,
// its bytes decoded from UTF-8 with tabs widened, and the wrap to a label's
// width. Kept apart from the viewer so the decode can be fed any bytes.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCFont;
class xCUiDrawer;
class xCUILabel;

// Larger files are refused as missing: the licence is a few hundred KiB at most.
inline constexpr xUInt32 c_uKmLicenceMaxBytes = 1u << 20;
// What stands for each byte sequence that is not UTF-8.
inline constexpr wchar_t c_wcKmLicenceReplacement = 0xFFFD;
// A tab becomes four of these, so it keeps its width and never breaks a line.
inline constexpr wchar_t c_wcKmNoBreakSpace = 0x00A0;

// "FR", "DE", "ES", "IT" for menu languages 1 to 4, "EN" for any other.
xCTStr<char> xKmLicenceLanguageCode(xSLanguage::EType language);
// root + "Textes/SLA/SLA_X1_" + the code + ".txt".
void xKmBuildLicenceFileName(xCTStr<char> const& root, xSLanguage::EType language, xCTString<char>& out);

// Appends the bytes' text to out, up to the first zero byte. Every maximal
// invalid subsequence gives one replacement character and counts one error;
// every tab gives four no-break spaces. Answers the error count.
unsigned xKmDecodeLicenceText(xUInt8 const* bytes, xUInt32 size, xCTString<wchar_t>& out);

// The text broken to the width at the scale (the font's own wrapping), and
// the height it takes, truncated to whole pixels.
xInt32 xKmWrapLicenceText(xCFont const& font, xCTStr<wchar_t> const& text, xInt32 width, float scale,
                          xCTString<wchar_t>& wrapped);

// Where each line of a wrapped text starts, and the one past its end: what
// the viewer's paint needs to draw only the lines in view.
void xKmComputeLicenceLineStarts(xCTStr<wchar_t> const& wrapped, xCTVector<xUInt32>& starts);
// Draws the label's wide text, its lines laid out from the label's top at
// the font's line height and the label's zoom, but only those the drawer's
// clip rectangle meets: a long text costs what its view shows.
void xKmDrawLicenceVisibleLines(xCUiDrawer& drawer, xCUILabel const& label, xCTVector<xUInt32> const& starts);
