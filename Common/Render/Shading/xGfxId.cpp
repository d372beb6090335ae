// Render identifiers: the checksum of a name, the stored form and the text form.
#include "Common/Render/Shading/xGfxId.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xChecksum.h"

// Ties a name to the checksum that serves as its key. SetName keeps the two in step through
// BuildId, while Serialize restores both as stored without computing the checksum again.
void xCGfxId::SetName(xCTStr<char> const& name)
{
    m_sName = name;
    m_u32Id = BuildId(name);
}

void xCGfxId::Clear()
{
    m_u32Id = 0;
    m_sName = c_sEmptyA;
}

xUInt32 xCGfxId::BuildId(xCTStr<char> const& name)
{
    xCChecksumBuilder oBuilder;
    oBuilder.Clear();
    oBuilder.AddString(name);
    return oBuilder.GetValue();
}

bool xCGfxId::Serialize(xISerializer& serializer, char const*)
{
    unsigned int uUnused = 0;
    unsigned int uId = m_u32Id;
    // The name is read straight into the member but the identifier goes through a local, so a
    // failed read of the identifier keeps the old number.
    if (!serializer.Serialize(uUnused, "") || !serializer.Serialize(m_sName, "") || !serializer.Serialize(uId, ""))
        return false;
    m_u32Id = uId;
    return true;
}

template <class TChar>
void xSTStringFormat<xCGfxId, TChar>::Format(xCGfxId const& id, xCTString<TChar>& out, xITypeFormatParam&)
{
    if (id.GetId() == 0)
    {
        out._AddStr(xCTStr<char>("<empty GfxId>"));
        return;
    }
    // The name "u_color" with identifier 17 gives "u_color(17)".
    out._AddStr(id.GetName());
    out.AddChar(TChar('('));
    _xStringFormatDecimal<TChar>(id.GetId(), false, out);
    out.AddChar(TChar(')'));
}

template struct xSTStringFormat<xCGfxId, char>;
template struct xSTStringFormat<xCGfxId, wchar_t>;
