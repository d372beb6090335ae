// The render quality: a setting for games and tools over a growable list of
// labels, "Fastest" to "Ultra" after start-up. No renderer code reads it.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"

struct xRenderQuality
{
    enum EType : xUInt32
    {
        eFastest = 0,
        eFast = 1,
        eGood = 2,
        eBeautiful = 3,
        eUltra = 4,
    };

    // Appends a label; its index.
    static xUInt32 RegisterNewQuality(xCTStr<char> const& label);
    // The empty text past the list.
    static xCTStr<char> GetLabel(xUInt32 index);
    static xUInt32 GetCount();
    static EType GetCurrent() { return m_eCurrentRenderQuality; }
    static void SetCurrent(EType quality) { m_eCurrentRenderQuality = quality; }

    // 3 at load.
    static EType m_eCurrentRenderQuality;
};

// The labels, empty until the start-up function of priority 3000 appends the five.
extern xCTVector<xCTString<char>> g_vRenderQualityStrings;

// True appends the five labels, false frees the list.
void _xInitTermRenderQualitySettings(bool start);

// The label immediately followed by the number in parentheses: "Good(2)".
template <class TChar>
struct xSTStringFormat<xRenderQuality::EType, TChar>
{
    static void Format(xRenderQuality::EType const& value, xCTString<TChar>& out, xITypeFormatParam&)
    {
        out._AddStr(xRenderQuality::GetLabel(value));
        out._AddChar(TChar('('));
        _xStringFormatDecimal(value, false, out);
        out._AddChar(TChar(')'));
    }
};
