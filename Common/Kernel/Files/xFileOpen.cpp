// The open-mode labels, the two mode tables and the descriptor's text form.
#include "Common/Kernel/Files/xFileOpen.h"

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

namespace
{
constexpr unsigned c_uTableSize = xCFileOpen::c_uModesCount;

// Indexed by target * 6 + rights * 2 + position; "" cannot be opened.
constexpr char const* c_aszTextModes[c_uTableSize] = {
    "",    "",    "wt", "at", "wt+", "wt+", // New
    "rt",  "",    "wtx", "at", "rt+", "",  // Existing
    "",    "",    "wt", "at", "wt+", "at+", // Any
};
constexpr char const* c_aszBinaryModes[c_uTableSize] = {
    "",    "",    "wb", "ab", "wb+", "wb+", // New
    "rb",  "",    "wbx", "ab", "rb+", "",  // Existing
    "",    "",    "wb", "ab", "wb+", "ab+", // Any
};

char const* _ModeOf(char const* const (&table)[c_uTableSize], xSFileOpenTarget::EType target,
                    xSFileOpenRights::EType rights, xSFileOpenPosition::EType position)
{
    if (target >= xSFileOpenTarget::c_uCount || rights >= xSFileOpenRights::c_uCount ||
        position >= xSFileOpenPosition::c_uCount)
        return "";
    return table[target * 6u + rights * 2u + position];
}

xCTStr<char> _LabelOf(xCTStr<char> const* labels, unsigned count, unsigned value)
{
    return value < count ? labels[value] : xCTStr<char>();
}

constexpr xCTStr<char> c_asTargetLabels[] = {{"New", true, true}, {"Existing", true, true}, {"Any", true, true}};
constexpr xCTStr<char> c_asRightsLabels[] = {{"Read", true, true}, {"Write", true, true}, {"Both", true, true}};
constexpr xCTStr<char> c_asPositionLabels[] = {{"Begin", true, true}, {"End", true, true}};
constexpr xCTStr<char> c_asCreateModeLabels[] = {{"Always", true, true}, {"New", true, true}};
} // namespace

xCTStr<char> xSFileOpenTarget::GetLabel(EType target)
{
    return _LabelOf(c_asTargetLabels, 3, target);
}

xCTStr<char> xSFileOpenRights::GetLabel(EType rights)
{
    return _LabelOf(c_asRightsLabels, 3, rights);
}

xCTStr<char> xSFileOpenPosition::GetLabel(EType position)
{
    return _LabelOf(c_asPositionLabels, 2, position);
}

xCTStr<char> xSFileCreateMode::GetLabel(EType mode)
{
    return _LabelOf(c_asCreateModeLabels, 2, mode);
}

char const* xCFileOpen::TextFileMode(xSFileOpenTarget::EType target, xSFileOpenRights::EType rights,
                                     xSFileOpenPosition::EType position)
{
    return _ModeOf(c_aszTextModes, target, rights, position);
}

char const* xCFileOpen::BinaryFileMode(xSFileOpenTarget::EType target, xSFileOpenRights::EType rights,
                                       xSFileOpenPosition::EType position)
{
    return _ModeOf(c_aszBinaryModes, target, rights, position);
}

char const* xCFileOpen::FileMode(xSFileOpenTarget::EType target, xSFileOpenRights::EType rights,
                                 xSFileOpenPosition::EType position, bool binary)
{
    return binary ? BinaryFileMode(target, rights, position) : TextFileMode(target, rights, position);
}

template <class TChar>
void xSTStringFormat<xCFileOpen, TChar>::Format(xCFileOpen const& value, xCTString<TChar>& out, xITypeFormatParam&)
{
    out._AddChar(TChar('['));
    out._AddStr(xSFileOpenTarget::GetLabel(value.m_eTarget));
    out._AddChar(TChar('|'));
    out._AddStr(xSFileOpenRights::GetLabel(value.m_eRights));
    out._AddChar(TChar('|'));
    out._AddStr(xSFileOpenPosition::GetLabel(value.m_ePosition));
    out._AddChar(TChar(']'));
}

template struct xSTStringFormat<xCFileOpen, char>;
template struct xSTStringFormat<xCFileOpen, wchar_t>;
