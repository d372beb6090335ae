// The global feed list and the two description receivers.
#include "Common/Kernel/Application/xInfoFeed.h"

#include "Common/Kernel/Strings/xStringFormat.h"

#include <new>

namespace
{
xCTStr<char> _Literal(char const* text)
{
    return xCTStr<char>(text, true, true);
}

template <class T>
void _AddFormatted(xIInfoFeedParam& param, xCTStr<char> const& name, T value)
{
    xCTString<char> sValue;
    xSTStringFormat<T, char>::Format(value, sValue, xCTTextTypeFormatParam<char>::GetEmpty());
    param.AddProperty(name, sValue);
}
} // namespace

xIInfoFeed::~xIInfoFeed()
{
    // Every occurrence: a feed registered twice must leave no pointer behind.
    while (IsRegistered())
        Unregister();
}

xCTVector<xIInfoFeed const*>& xIInfoFeed::GetAllFeeds()
{
    alignas(xCTVector<xIInfoFeed const*>) static unsigned char s_aucStorage[sizeof(xCTVector<xIInfoFeed const*>)];
    static xCTVector<xIInfoFeed const*>* const s_pFeeds = ::new (s_aucStorage) xCTVector<xIInfoFeed const*>();
    return *s_pFeeds;
}

void xIInfoFeed::Register()
{
    xCTVector<xIInfoFeed const*>& rFeeds = GetAllFeeds();
    unsigned uIndex = 0;
    while (uIndex < rFeeds.GetCount() && rFeeds[uIndex]->m_iOrder > m_iOrder)
        ++uIndex;
    rFeeds.InsertCopy(uIndex, this);
}

void xIInfoFeed::Unregister()
{
    xCTVector<xIInfoFeed const*>& rFeeds = GetAllFeeds();
    unsigned const uIndex = rFeeds.Find(this);
    if (uIndex != xCt::uMax)
        rFeeds.Remove(uIndex);
}

bool xIInfoFeed::IsRegistered() const
{
    return GetAllFeeds().Find(this) != xCt::uMax;
}

void xIInfoFeedParam::AddBooleanProperty(xCTStr<char> const& name, bool value)
{
    AddProperty(name, _Literal(value ? "true" : "false"));
}

void xIInfoFeedParam::AddIntegerProperty(xCTStr<char> const& name, xUInt value)
{
    _AddFormatted(*this, name, value);
}

void xIInfoFeedParam::AddIntegerProperty(xCTStr<char> const& name, xInt value)
{
    _AddFormatted(*this, name, value);
}

void xIInfoFeedParam::AddFloatProperty(xCTStr<char> const& name, xFloat value)
{
    _AddFormatted(*this, name, value);
}

void xCBasicInfoFeed::AppendFeed(xIInfoFeedParam& param) const
{
    param.AddProperty(_Literal("Value"), m_sValue);
}

void xCBasicInfoFeedParam::AddFile(xCTStr<char> const& name, xCTStr<char> const& path, bool)
{
    m_aFiles.AddCopy(xCTPair<xCTString<char>, xCTString<char>>(name, path));
}

void xCBasicInfoFeedParam::AddProperty(xCTStr<char> const& name, xCTStr<char> const& value)
{
    m_aProperties.AddCopy(xCTPair<xCTString<char>, xCTString<char>>(name, value));
}

void xCStringInfoFeedParam::AddFile(xCTStr<char> const& name, xCTStr<char> const& path, bool)
{
    m_rTarget.AddStr(_Literal(" * "));
    m_rTarget.AddStr(name);
    m_rTarget.AddStr(_Literal(" : '"));
    m_rTarget.AddStr(path);
    m_rTarget.AddStr(_Literal("'\n"));
}

void xCStringInfoFeedParam::AddProperty(xCTStr<char> const& name, xCTStr<char> const& value)
{
    m_rTarget.AddStr(_Literal(" * "));
    m_rTarget.AddStr(name);
    m_rTarget.AddStr(_Literal(" : "));
    m_rTarget.AddStr(value);
    m_rTarget.AddChar('\n');
}

void xCStringInfoFeedParam::AppendAllFeeds(xCTString<char>& out, xCTStr<char> const& header,
                                           xCTStr<char> const& footer)
{
    xCTVector<xIInfoFeed const*> const& rFeeds = xIInfoFeed::GetAllFeeds();
    xCStringInfoFeedParam oParam(out);
    // By index, as a feed's description may change the list.
    for (unsigned i = 0; i < rFeeds.GetCount(); ++i)
    {
        xIInfoFeed const& rFeed = *rFeeds[i];
        out.AddStr(header.IsEmpty() ? _Literal("\n==== ") : header);
        out.AddStr(_Literal(" ("));
        xSTStringFormat<xInt32, char>::Format(rFeed.GetOrder(), out, xCTTextTypeFormatParam<char>::GetEmpty());
        out.AddStr(_Literal(") "));
        out.AddStr(rFeed.GetFeedName());
        out.AddStr(footer.IsEmpty() ? _Literal(" ====\n") : footer);
        rFeed.AppendFeed(oParam);
    }
}
