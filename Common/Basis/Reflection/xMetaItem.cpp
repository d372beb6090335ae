// The root of meta items: names, labels, ids, user data and text forms.
#include "Common/Basis/Reflection/xMetaItem.h"

#include "Common/Basis/Reflection/xMetaItemUserData.h"

// Keeps the names, labels and user data of reflected items and turns identifiers into readable
// text. User data entries arrive as raw pointers, belong to the item from then on and are deleted
// on removal, in Clear or at destruction. GetCleanName and BuildDummyLabel work on text alone,
// while _xFormatMetaItem writes an item by walking a format code one character at a time. The icon
// API pointer and the counter for dynamic ids are shared by all items.
xIIconMetaItemUserDataApi* g_pIconMetaItemUserDataApi = nullptr;
xUInt32 xIMetaItem::ms_u32NextDynamicId = 0xFFFFFFFFu;

namespace
{
// Tested once each, in this order, by GetCleanName.
constexpr xCTStr<char> c_asCleanNamePrefixes[] = {"Ui"_xs, "UI"_xs, "Sc"_xs, "SC"_xs};
constexpr xCTStr<char> c_sDefaultFormatCode = "l(i)"_xs;

bool StartsWith(xCTStr<char> const& text, xCTStr<char> const& prefix)
{
    // The length test keeps the loop below from reading past the end of a shorter text.
    if (text.GetLength() < prefix.GetLength())
        return false;
    for (unsigned i = 0; i < prefix.GetLength(); ++i)
        if (text[i] != prefix[i])
            return false;
    return true;
}

xCTStr<char> SkipUnderscores(xCTStr<char> const& text)
{
    unsigned uSkip = 0;
    while (uSkip < text.GetLength() && text[uSkip] == '_')
        ++uSkip;
    // A text made only of underscores ends up empty.
    return text + uSkip;
}

// Labels are made of ASCII identifiers: no locale takes part.
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

xIMetaItem::xIMetaItem(bool first, bool second, xUInt32 id)
    : m_u32Id(id), m_u32ItemFlags((first ? xUInt32(xSMetaItemFlag::eFirst) : 0u) | (second ? xUInt32(xSMetaItemFlag::eSecond) : 0u))
{
}

xIMetaItem::~xIMetaItem()
{
    // At destruction the entries are deleted without a call to their Clear; only the item's own
    // Clear asks for that.
    _DestroyUserData(false);
}

void xIMetaItem::Clear()
{
    // Through the setters, so that kinds which follow their names (classes) see the change.
    SetName(xCTStr<char>());
    SetLabel(xCTStr<char>());
    _DestroyUserData(true);
}

void xIMetaItem::SetName(xCTStr<char> const& name)
{
    m_sName = name;
}

void xIMetaItem::SetLabel(xCTStr<char> const& label)
{
    m_sLabel = label;
}

xIMetaItemUserData& xIMetaItem::AddUserData(xIMetaItemUserData& data)
{
    // The pointer is stored, not a copy of the entry, so it must come from new. Ids are not
    // checked for duplicates: FindUserData keeps answering the older entry until that one is
    // removed.
    m_vpUserData.AddCopy(&data);
    return data;
}

xIMetaItemUserData* xIMetaItem::FindUserData(xUInt32 id) const
{
    for (xIMetaItemUserData* pData : m_vpUserData)
        if (pData->GetId() == id)
            return pData;
    return nullptr;
}

void xIMetaItem::RemoveUserDataValue(xUInt32 id)
{
    for (unsigned i = 0; i < m_vpUserData.GetCount(); ++i)
    {
        if (m_vpUserData[i]->GetId() != id)
            continue;
        delete m_vpUserData[i];
        m_vpUserData.Remove(i);
        // Leaving at once means the index is not used after the removal has shifted the entries. A
        // later entry with the same id stays and is the next one found.
        return;
    }
}

void xIMetaItem::SetIconApi(xIIconMetaItemUserDataApi* api)
{
    g_pIconMetaItemUserDataApi = api;
}

xUInt32 xIMetaItem::GetNewDynamicId()
{
    return ms_u32NextDynamicId--;
}

xCTStr<char> xIMetaItem::GetCleanName(xCTStr<char> const& text)
{
    xCTStr<char> sClean = SkipUnderscores(text);
    // Each prefix is tested against what the earlier ones left, so order counts: UiSc_Foo loses
    // Ui, then Sc, and ends as Foo, but ScUi_Foo loses only Sc and ends as Ui_Foo.
    for (xCTStr<char> const& sPrefix : c_asCleanNamePrefixes)
        if (StartsWith(sClean, sPrefix))
            sClean = sClean + sPrefix.GetLength();
    return SkipUnderscores(sClean);
}

void xIMetaItem::BuildDummyLabel(xCTStr<char> const& text, xCTString<char>& label)
{
    // The label is appended to, never emptied first; an empty text leaves it as it was.
    if (text.IsEmpty())
        return;
    char const cFirst = text[0];
    // The first character gets no space before it, and a leading digit or underscore is kept as it
    // is.
    label._AddChar(IsLower(cFirst) ? char(cFirst - 'a' + 'A') : cFirst);
    for (unsigned i = 1; i < text.GetLength(); ++i)
    {
        char const c = text[i];
        if (IsDigit(c))
        {
            // Digits are separated one by one: HP25 gives "H p 2 5".
            label._AddChar(' ');
            label._AddChar(c);
        }
        else if (IsUpper(c))
        {
            // The space is added even after an underscore, which has already become one, so m_Foo
            // gives "M  foo" with two spaces.
            label._AddChar(' ');
            label._AddChar(char(c - 'A' + 'a'));
        }
        else if (c == '_')
            label._AddChar(' ');
        else
            label._AddChar(c);
    }
}

void xIMetaItem::_DestroyUserData(bool clearFirst)
{
    for (xIMetaItemUserData* pData : m_vpUserData)
    {
        if (clearFirst)
            pData->Clear();
        delete pData;
    }
    m_vpUserData.Clear();
}

template <class TChar>
void _xFormatMetaItem(xIMetaItem const& item, xCTString<TChar>& out, xITypeFormatParam& param)
{
    xCTStr<TChar> const& sGiven = _xGetFormatCode<TChar>(param);
    // The default code is char text while TChar may be wchar_t, so its characters are converted
    // one at a time instead of the text being swapped in. With the default code, an item labelled
    // Speed with id 12 prints as Speed(12).
    for (unsigned i = 0; i < (sGiven.IsEmpty() ? c_sDefaultFormatCode.GetLength() : sGiven.GetLength()); ++i)
    {
        TChar const c = sGiven.IsEmpty() ? TChar(c_sDefaultFormatCode[i]) : sGiven[i];
        if (c == TChar('i'))
            _xStringFormatDecimal(item.GetId(), false, out);
        else if (c == TChar('l'))
            out._AddStr(item.GetLabel());
        else if (c == TChar('n'))
            out._AddStr(item.GetName());
        else if (c == TChar('x'))
            out.AddHexadecimal(static_cast<void const*>(&item));
        else
            out._AddChar(c);
    }
}

// The template's body is visible only in this unit, so each character type in use needs its
// instantiation here; without it, callers elsewhere would not link.
template void _xFormatMetaItem<char>(xIMetaItem const&, xCTString<char>&, xITypeFormatParam&);
template void _xFormatMetaItem<wchar_t>(xIMetaItem const&, xCTString<wchar_t>&, xITypeFormatParam&);
