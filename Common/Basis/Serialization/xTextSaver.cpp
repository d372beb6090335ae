// The text format writer.
#include "Common/Basis/Serialization/xTextSaver.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// A null name is printed as empty text, giving a line that starts at its tag or "=". Names should
// not contain "=", since the reader takes its value from after the first one.
char const* NameOf(char const* name)
{
    return name ? name : "";
}

// A text with a line feed, a carriage return or a backslash is rewritten:
// backslashes doubled, line feeds as \n, carriage returns as \x0D, so the
// text stays on one line and reads back whole (a bare carriage return would
// end the line). Any other text goes out unchanged.
bool NeedsEscape(char const* text, unsigned length)
{
    for (unsigned u = 0; u < length; ++u)
        if (text[u] == '\\' || text[u] == '\n' || text[u] == '\r')
            return true;
    return false;
}

// Replaces the content of out, so text must not point into it. Doubling the backslash keeps a
// typed backslash and n apart from a real line feed: the four characters a, backslash, n, line
// feed become the six characters a\\n\n.
void Escape(char const* text, unsigned length, xCTString<char>& out)
{
    out = "";
    for (unsigned u = 0; u < length; ++u)
    {
        char const ch = text[u];
        if (ch == '\\')
            out.AddStr("\\\\"_xs);
        else if (ch == '\n')
            out.AddStr("\\n"_xs);
        else if (ch == '\r')
            out.AddStr("\\x0D"_xs);
        else
            out.AddChar(ch);
    }
}
} // namespace

xCTextSaver::xCTextSaver()
{
    SetUseLoadInfo(false);
}

xCTextSaver::~xCTextSaver()
{
    Close();
}

bool xCTextSaver::Open(xIWriteTextStream& stream)
{
    m_pStream = &stream;
    // The header goes out at once. If that fails the stream is forgotten, so later writes are
    // refused by their null test.
    if (WriteHeader())
        return true;
    m_pStream = nullptr;
    return false;
}

bool xCTextSaver::Open(xCTStr<char> const& path)
{
    Close();
    // The cast picks the stream overload, which writes the header. On any failure the file is
    // closed again and no stream stays set.
    if (m_oFile.OpenAsWriteCreate(path) && Open(static_cast<xIWriteTextStream&>(m_oFile)))
        return true;
    m_oFile.Close();
    m_pStream = nullptr;
    return false;
}

void xCTextSaver::Close()
{
    // Closes just the saver's own file; a stream passed in by the caller is left open and merely
    // forgotten.
    if (m_oFile.IsOpen())
        m_oFile.Close();
    m_pStream = nullptr;
}

bool xCTextSaver::WriteHeader()
{
    return m_pStream && m_pStream->PrintF("//XPROJECT xCTextSaver\n") &&
           m_pStream->PrintF("//V%d.%d\n", int(c_uMajorVersion), int(c_uMinorVersion)) && WriteHeaderFlags();
}

bool xCTextSaver::WriteHeaderFlags()
{
    if (!m_pStream)
        return false;
    // The number after FLAGS is how many FLAG lines follow: none, or one for cooked data.
    if (!IsCooked())
        return m_pStream->PrintF("//FLAGS=0\n");
    return m_pStream->PrintF("//FLAGS=1\n") && m_pStream->PrintF("//FLAG:%s=1\n", c_sCookedFlagName);
}

// The position in the class table, which is the number the "=C" lines carry; -1 when the class was
// not gathered, which callers treat as a failed save.
int xCTextSaver::_FindClassIndex(xISerializable const& object) const
{
    unsigned uPosition = 0;
    if (!FindMetaClassSaveInfoFromId(object.GetClassId(), &uPosition))
        return -1;
    return int(uPosition);
}

// Pairs each pointer with its table position, then sorts by pointer so lookups can use a binary
// search. The position has to be stored because sorting moves the entries: a table A, B, C where C
// has the lowest pointer becomes (C,2), (A,0), (B,1), and B is still written as 1. It must be
// rebuilt whenever the object table changes.
void xCTextSaver::_BuildObjectIndex()
{
    xCTVector<xISerializable*> const& vpObjects = GetObjectTable();
    m_voObjectIndex.Clear();
    m_voObjectIndex.SetLength(vpObjects.GetCount(), true);
    for (unsigned u = 0; u < vpObjects.GetCount(); ++u)
    {
        m_voObjectIndex[u].m_tKey = vpObjects[u];
        m_voObjectIndex[u].m_tValue = u;
    }
    std::sort(m_voObjectIndex.begin(), m_voObjectIndex.end(),
              [](auto const& a, auto const& b) { return a.m_tKey < b.m_tKey; });
}

int xCTextSaver::_FindObjectIndex(xISerializable const* object) const
{
    auto const* const pEnd = m_voObjectIndex.end();
    auto const* const pFound =
        std::lower_bound(m_voObjectIndex.begin(), pEnd, object,
                         [](auto const& entry, xISerializable const* key) { return entry.m_tKey < key; });
    // The search gives the first entry not below the key, which may be another object or the end,
    // so equality is tested as well.
    if (pFound != pEnd && pFound->m_tKey == object)
        return int(pFound->m_tValue);
    // Outside a body the index is empty: search the table itself.
    return FindInObjectTable(object);
}

// Writes the class table, the object table, the bodies of the pointed objects and last the main
// object. Listing the objects with their classes before any body lets a body refer to an object
// whose own body comes later.
bool xCTextSaver::ProcessObjectAndPointers(xISerializable& object, char const* name)
{
    if (!m_pStream || !xISerializer::ProcessObjectAndPointers(object, name))
        return false;
    _BuildObjectIndex();

    xCTVector<xCMetaClassSaveInfo> const& voClasses = GetClassSaveInfos();
    m_pStream->PrintF("*Classes=%d\n", int(voClasses.GetCount()));
    // The table lines are not checked: a stream that fails them fails the object lines.
    for (unsigned u = 0; u < voClasses.GetCount(); ++u)
    {
        xCMetaClassSaveInfo const& rInfo = voClasses[u];
        // The parent is given by class id, not by table position: "*Class1=Foo[7](1.2)<[3]" is
        // entry 1, id 7, version 1.2, with the parent whose id is 3. Object lines use the position
        // instead, so this class appears there as C1.
        if (rInfo.m_uParentId == xCMetaClassSaveInfo::c_uNoParent)
            m_pStream->PrintF("*Class%d=%s[%i](%d.%d)\n", int(u), rInfo.m_sName.Sz(), int(rInfo.m_uId),
                              int(rInfo.m_uVersionMaj), int(rInfo.m_uVersionMin));
        else
            m_pStream->PrintF("*Class%d=%s[%i](%d.%d)<[%i]\n", int(u), rInfo.m_sName.Sz(), int(rInfo.m_uId),
                              int(rInfo.m_uVersionMaj), int(rInfo.m_uVersionMin), int(rInfo.m_uParentId));
    }

    xCTVector<xISerializable*> const& vpObjects = GetObjectTable();
    m_pStream->PrintF("*Objects=%d\n", int(vpObjects.GetCount()));
    for (unsigned u = 0; u < vpObjects.GetCount(); ++u)
    {
        int const iClass = _FindClassIndex(*vpObjects[u]);
        if (iClass < 0 || !m_pStream->PrintF("*SingleObject%d=C%d\n", int(u), iClass))
            return false;
    }

    // Twelve letters, at most ten digits and the terminator need 23 characters, so 32 is enough.
    char acName[32];
    for (unsigned u = 0; u < vpObjects.GetCount(); ++u)
    {
        std::snprintf(acName, sizeof(acName), "SingleObject%u", u);
        if (!SerializeObject(*vpObjects[u], acName, false))
            return false;
    }
    return SerializeObject(object, name, false);
}

// Writes the name and class line, then the fields between braces. The object's own Serialize calls
// back into the overloads below, so embedded objects nest by recursion. The class is looked up
// first, so an unknown one fails before anything is written.
bool xCTextSaver::SerializeObject(xISerializable& object, char const* name, bool)
{
    int const iClass = _FindClassIndex(object);
    if (!m_pStream || iClass < 0)
        return false;
    WriteIndent();
    if (!m_pStream->PrintF("%s=C%i\n", NameOf(name), iClass))
        return false;
    WriteIndent();
    if (!m_pStream->PrintF("{\n") || !object.Serialize(*this))
        return false;
    WriteIndent();
    return m_pStream->PrintF("}\n");
}

bool xCTextSaver::Serialize(xISerializable& object, char const* name)
{
    return SerializeObject(object, name, false);
}

void xCTextSaver::AddDebug(char const* text)
{
    if (!m_pStream || !text || !text[0])
        return;
    xCTString<char> sComment;
    for (char const* p = text; *p; ++p)
    {
        sComment.AddChar(*p);
        // What follows a line feed would otherwise stand as a data line and shift the positional
        // fields after it. "a", line feed, "b" is written as "// a" and then "//b".
        if (*p == '\n')
            sComment.AddStr("//"_xs);
    }
    m_pStream->PrintF("// %s\n", sComment.Sz());
}

void xCTextSaver::WriteIndent()
{
    // The stream is tested here because several callers indent before making their own null test.
    for (xInt32 i = 0; m_pStream && i < m_i32Indent; ++i)
        m_pStream->PrintF("\t");
}

// A pointer is written as a reference, never as the object's content: NULL, MAIN for the main
// object, or "&4" for entry 4 of the object table. A pointer found in neither place fails the
// save.
bool xCTextSaver::Serialize(xISerializable*& pointer, char const* name)
{
    if (!m_pStream)
        return false;
    WriteIndent();
    if (!pointer)
        return m_pStream->PrintF("%s=NULL\n", NameOf(name));
    if (pointer == GetMainObject())
    {
        m_pStream->PrintF("%s=MAIN\n", NameOf(name));
        return true;
    }
    int const iIndex = _FindObjectIndex(pointer);
    if (iIndex < 0)
        return false;
    m_pStream->PrintF("%s=&%d\n", NameOf(name), iIndex);
    return true;
}

bool xCTextSaver::Serialize(int& value, char const* name)
{
    WriteIndent();
    return m_pStream && m_pStream->PrintF("i|%s=%d\n", NameOf(name), value);
}

bool xCTextSaver::Serialize(unsigned int& value, char const* name)
{
    WriteIndent();
    return m_pStream && m_pStream->PrintF("u|%s=%u\n", NameOf(name), value);
}

bool xCTextSaver::Serialize(long long& value, char const* name)
{
    WriteIndent();
    // Shares its tag with int, so the line does not tell the width; the reading code must ask for
    // the same type.
    return m_pStream && m_pStream->PrintF("i|%s=%lld\n", NameOf(name), value);
}

bool xCTextSaver::Serialize(unsigned long long& value, char const* name)
{
    WriteIndent();
    return m_pStream && m_pStream->PrintF("u|%s=%llu\n", NameOf(name), value);
}

bool xCTextSaver::Serialize(float& value, char const* name)
{
    WriteIndent();
    // Nine significant digits are enough to restore any finite float exactly; 0.1f is written as
    // 0.100000001.
    return m_pStream && m_pStream->PrintF("f|%s=%.9g\n", NameOf(name), double(value));
}

bool xCTextSaver::Serialize(bool& value, char const* name)
{
    WriteIndent();
    return m_pStream && m_pStream->PrintF("b|%s=%s\n", NameOf(name), value ? "1" : "0");
}

bool xCTextSaver::Serialize(unsigned char& value, char const* name)
{
    WriteIndent();
    // Written as a number, not a character, so a value of 10 cannot break the line.
    return m_pStream && m_pStream->PrintF("uc|%s=%d\n", NameOf(name), int(value));
}

bool xCTextSaver::_WriteString(char const* text, unsigned length, char const* name)
{
    if (!m_pStream)
        return false;
    WriteIndent();
    // The length is passed as the precision, so an array without a terminator can be printed
    // directly.
    if (!NeedsEscape(text, length))
        return m_pStream->PrintF("s|%s=%.*s\n", NameOf(name), int(length), text);
    Escape(text, length, m_sScratch);
    return m_pStream->PrintF("s|%s=%s\n", NameOf(name), m_sScratch.Sz());
}

bool xCTextSaver::Serialize(xCTString<char>& value, char const* name)
{
    // Up to the first zero, as for a character array.
    return _WriteString(value.Sz(), unsigned(std::strlen(value.Sz())), name);
}

// One numeric line per character, so no escaping is needed and zeros inside the text are kept.
// "Hi" takes five lines: the name, ver=0, length=2, char=72 and char=105.
bool xCTextSaver::Serialize(xCTString<wchar_t>& value, char const* name)
{
    if (!m_pStream)
        return false;
    WriteIndent();
    if (!m_pStream->PrintF("xCStringW|%s\n", NameOf(name)))
        return false;
    WriteIndent();
    if (!m_pStream->PrintF("ver=%d\n", 0))
        return false;
    unsigned uLength = value.GetLength();
    if (!Serialize(uLength, "length"))
        return false;
    for (unsigned u = 0; u < uLength; ++u)
    {
        unsigned uCode = unsigned(value.Sz()[u]);
        if (!Serialize(uCode, "char"))
            return false;
    }
    return true;
}

bool xCTextSaver::Serialize(char* chars, unsigned count, char const* name)
{
    // An array that fills its capacity has no terminator: never read beyond it.
    return _WriteString(chars, unsigned(strnlen(chars, count)), name);
}

bool xCTextSaver::Serialize(wchar_t*, unsigned, char const*)
{
    return true;
}

bool xCTextSaver::Serialize(void* bytes, unsigned size, char const* name)
{
    if (!m_pStream)
        return false;
    xUInt8 const* const pBytes = static_cast<xUInt8 const*>(bytes);
    // Two letters per byte plus the end mark: 3 bytes need 7 characters.
    char* const pLetters = m_sScratch.Resize(size * 2 + 1);
    for (unsigned u = 0; u < size; ++u)
    {
        // The low half comes first, and both halves map to a to p: 0x2F gives "pc". A reader must
        // keep this order.
        pLetters[2 * u] = char('a' + (pBytes[u] & 0x0F));
        pLetters[2 * u + 1] = char('a' + (pBytes[u] >> 4));
    }
    // Lies outside a to p, so it marks the end clearly; empty data is written as a lone z.
    pLetters[2 * size] = 'z';
    m_sScratch._SetLength(size * 2 + 1);
    WriteIndent();
    return m_pStream->PrintF("%s(bin)=%s\n", NameOf(name), m_sScratch.Sz());
}

xIMetaClass* xCGameObjectVectorSerializable::GetMetaClass() const
{
    return xCTRegisterClass<xISerializable>::MetaClass();
}

xUInt32 xCGameObjectVectorSerializable::GetClassId() const
{
    // Saving looks classes up by this id, so the wrapper is written under the class entry of
    // xISerializable.
    return xISerializable::c_u32MetaClassId;
}

bool xCGameObjectVectorSerializable::Serialize(xISerializer& serializer)
{
    return xSTSerialize<xCTVector<xISerializable*>>::Serialize(serializer, m_vpObjects, "");
}

bool xISerializable::SaveContentToTextStream(xISerializable& object, xIWriteTextStream& stream)
{
    xCTextSaver oSaver;
    // Open must come first, as processing is refused without a stream. The local saver's
    // destructor leaves the caller's stream open.
    return oSaver.Open(stream) && oSaver.ProcessObjectAndPointers(object, "Object");
}
