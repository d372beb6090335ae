// Render identifiers: a name and the 32-bit checksum under which shader
// parameters and the uniforms of shader variants are matched.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xISerializer;

class xCGfxId
{
public:
    xCGfxId() = default;
    template <unsigned N>
    xCGfxId(char const (&name)[N])
    {
        SetName(xCTStr<char>(name, N - 1));
    }
    explicit xCGfxId(xCTStr<char> const& name) { SetName(name); }

    // Stores the name and its identifier.
    void SetName(xCTStr<char> const& name);
    // Identifier 0, empty name.
    void Clear();
    // The identifier of a name: the checksum builder's value after the name;
    // 0 for the empty name.
    static xUInt32 BuildId(xCTStr<char> const& name);

    // A 0 word, the name, the identifier. Reading keeps the identifier stored,
    // whatever the stored name gives.
    bool Serialize(xISerializer& serializer, char const* fieldName);

    xUInt32 GetId() const { return m_u32Id; }
    xCTString<char> const& GetName() const { return m_sName; }

    // The same key when the numbers are equal; the name is for display.
    bool operator==(xCGfxId const& other) const { return m_u32Id == other.m_u32Id; }

private:
    xUInt32 m_u32Id = 0;
    xCTString<char> m_sName;
};

// "<empty GfxId>" for the identifier 0, else "name(id)".
template <class TChar>
struct xSTStringFormat<xCGfxId, TChar>
{
    static void Format(xCGfxId const& id, xCTString<TChar>& out, xITypeFormatParam& param);
};
extern template struct xSTStringFormat<xCGfxId, char>;
extern template struct xSTStringFormat<xCGfxId, wchar_t>;
