// Path texts: name parts, tests, edits, character classes, simplification and
// temporary files.
#include "Common/Kernel/Files/xFilePath.h"

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Application/xDevice.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
// Paths longer than this are not given to mkstemp.
constexpr unsigned c_uMaxTemporaryPath = 4084;

int FindLastIndex(xCTStr<char> const& text, char ch, unsigned from = 0)
{
    for (unsigned i = text.GetLength(); i-- > from;)
        if (text[i] == ch)
            return int(i);
    return -1;
}

int FindFirstIndex(xCTStr<char> const& text, char ch, unsigned from)
{
    for (unsigned i = from; i < text.GetLength(); ++i)
        if (text[i] == ch)
            return int(i);
    return -1;
}

unsigned FileNameStart(xCTStr<char> const& path)
{
    return unsigned(FindLastIndex(path, '/') + 1);
}

// The view from an index to the end, keeping the argument's const flag.
xCTStr<char> Tail(xCTStr<char> const& text, int index)
{
    return index < 0 ? xCTStr<char>() : text + unsigned(index);
}

xCTString<char> Head(xCTStr<char> const& text, unsigned length)
{
    xCTString<char> sOut;
    sOut.AddStr(xCTStr<char>(text.Sz(), nullptr, length, false, true));
    return sOut;
}

bool StartsWith(xCTStr<char> const& text, xCTStr<char> const& head)
{
    return text.GetLength() >= head.GetLength() && std::memcmp(text.Sz(), head.Sz(), head.GetLength()) == 0;
}

char ToLowerAscii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
}

bool EqualsNoCaseAscii(char const* a, char const* b, unsigned length)
{
    for (unsigned i = 0; i < length; ++i)
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    return true;
}

xFilePath::xSCharSet::EType ClassOfPrintable(unsigned codePoint)
{
    switch (codePoint)
    {
    case '"':
    case '%':
    case '*':
    case '<':
    case '>':
    case '?':
    case '|':
        return xFilePath::xSCharSet::eForbidden;
    case '@':
        return xFilePath::xSCharSet::eUnsafe;
    default:
        return xFilePath::xSCharSet::eAllowed;
    }
}

// Narrow characters are bytes: their code point is the unsigned value.
unsigned CodePoint(char ch)
{
    return static_cast<unsigned char>(ch);
}
unsigned CodePoint(wchar_t ch)
{
    return static_cast<unsigned>(ch);
}

template <class T>
xFilePath::xSCharSet::EType CheckCharSetOf(xCTStr<T> const& text)
{
    xFilePath::xSCharSet::EType eWorst = xFilePath::xSCharSet::eAllowed;
    for (unsigned i = 0; i < text.GetLength() && eWorst != xFilePath::xSCharSet::eForbidden; ++i)
    {
        xFilePath::xSCharSet::EType const eClass = xFilePath::CheckCharSet(CodePoint(text[i]));
        if (eClass > eWorst)
            eWorst = eClass;
    }
    return eWorst;
}

template <class T>
int FirstIndexOfClass(xCTStr<T> const& text, xFilePath::xSCharSet::EType wanted)
{
    for (unsigned i = 0; i < text.GetLength(); ++i)
        if (xFilePath::CheckCharSet(CodePoint(text[i])) == wanted)
            return int(i);
    return -1;
}

bool IsSafeCodePoint(unsigned codePoint)
{
    if (codePoint < 32 || codePoint > 126)
        return false;
    switch (codePoint)
    {
    case '"':
    case '*':
    case ':':
    case '<':
    case '>':
    case '?':
    case '|':
        return false;
    default:
        return true;
    }
}

template <class T>
bool IsSafeCharsetOf(xCTStr<T> const& text)
{
    for (unsigned i = 0; i < text.GetLength(); ++i)
        if (!IsSafeCodePoint(CodePoint(text[i])))
            return false;
    return true;
}

// Replaces every doubled character by a single one until none is left.
void CollapseDoubled(xCTString<char>& path, char ch)
{
    char const acDouble[3] = {ch, ch, 0};
    char const acSingle[2] = {ch, 0};
    xCTStr<char> const sDouble(acDouble, nullptr, 2, false, true);
    xCTStr<char> const sSingle(acSingle, nullptr, 1, false, true);
    while (path.FindFirstIndex(sDouble) >= 0)
        path.Replace(sDouble, sSingle);
}

bool IsDot(xCTStr<char> const& part)
{
    return part.GetLength() == 1 && part[0] == '.';
}

bool IsDotDot(xCTStr<char> const& part)
{
    return part.GetLength() == 2 && part[0] == '.' && part[1] == '.';
}

// Where new temporary folders go: the external data folder, or the system's
// temporary folder while the activity has reported none.
xCTString<char> TemporaryRoot()
{
    xCTString<char> sRoot = xAndroid::GetExternalDataPath();
    if (!sRoot.IsEmpty())
        return sRoot;
    char const* const szTmp = std::getenv("TMPDIR");
    sRoot = szTmp && szTmp[0] ? szTmp : "/tmp";
    return sRoot;
}
} // namespace

namespace xFilePath
{
xCTStr<char> GetFileName(xCTStr<char> const& path)
{
    return path + FileNameStart(path);
}

xCTString<char> GetFileNameWithoutAllExtensions(xCTStr<char> const& path)
{
    return RemoveAllExtensions(GetFileName(path));
}

xCTString<char> RemoveAllExtensions(xCTStr<char> const& path)
{
    int const iDot = FindFirstIndex(path, '.', FileNameStart(path));
    if (iDot < 0)
        return xCTString<char>(path);
    return Head(path, unsigned(iDot));
}

xCTStr<char> GetAllExtensions(xCTStr<char> const& path)
{
    return Tail(path, FindFirstIndex(path, '.', FileNameStart(path)));
}

xCTStr<char> GetLastExtension(xCTStr<char> const& path)
{
    return Tail(path, FindLastIndex(path, '.'));
}

xCTString<char> GetDirectory(xCTStr<char> const& path)
{
    unsigned const uLength = path.GetLength();
    if (uLength < 2)
        return xCTString<char>();
    int const iSlash = FindLastIndex(xCTStr<char>(path.Sz(), nullptr, uLength - 1, false, true), '/');
    if (iSlash < 0)
        return xCTString<char>();
    return Head(path, unsigned(iSlash) + 1);
}

xCTString<char> GetLastDirectory(xCTStr<char> const& path)
{
    if (path.GetLength() < 2)
        return xCTString<char>();
    int const iLast = FindLastIndex(path, '/', 1);
    if (iLast < 0)
        return xCTString<char>();
    int const iPrevious = FindLastIndex(xCTStr<char>(path.Sz(), nullptr, unsigned(iLast), false, true), '/');
    unsigned const uStart = unsigned(iPrevious + 1);
    xCTString<char> sOut;
    sOut.AddStr(xCTStr<char>(path.Sz() + uStart, nullptr, unsigned(iLast) + 1 - uStart, false, true));
    return sOut;
}

bool IsRelative(xCTStr<char> const& path)
{
    return path == "."_xs || path == ".."_xs || StartsWith(path, "./"_xs) || StartsWith(path, "../"_xs);
}

bool IsAbsolute(xCTStr<char> const& path)
{
    return path.GetFirst() == '/' || FindFirstIndex(path, ':', 0) >= 0;
}

bool LeavesRoot(xCTStr<char> const& path)
{
    if (IsAbsolute(path) || path.GetFirst() == '\\')
        return true;
    int iDepth = 0;
    unsigned uStart = 0;
    unsigned const uLength = path.GetLength();
    for (unsigned u = 0; u <= uLength; ++u)
    {
        if (u < uLength && path[u] != '/' && path[u] != '\\')
            continue;
        unsigned const uSegment = u - uStart;
        if (uSegment == 2 && path[uStart] == '.' && path[uStart + 1] == '.')
        {
            if (--iDepth < 0)
                return true;
        }
        else if (uSegment > 0 && !(uSegment == 1 && path[uStart] == '.'))
            ++iDepth;
        uStart = u + 1;
    }
    return false;
}

bool IsDirectorySyntax(xCTStr<char> const& path)
{
    return path.EndsWith('/');
}

bool TestFileExtensionList(xCTStr<char> const& path, xCTStr<char> const& list, char separator)
{
    unsigned uStart = 0;
    while (uStart <= list.GetLength())
    {
        int const iEnd = FindFirstIndex(list, separator, uStart);
        unsigned const uEnd = iEnd < 0 ? list.GetLength() : unsigned(iEnd);
        char const* pItem = list.Sz() + uStart;
        unsigned uItem = uEnd - uStart;
        if (uItem != 0 && uItem < path.GetLength())
        {
            if (pItem[0] == '*')
            {
                ++pItem;
                --uItem;
            }
            if (EqualsNoCaseAscii(path.Sz() + path.GetLength() - uItem, pItem, uItem))
                return true;
        }
        uStart = uEnd + 1;
    }
    return false;
}

void RectifySeparators(xCTString<char>& path, char from, char to)
{
    path.Replace(from, to);
}

void AddEndingSeparatorIfNone(xCTString<char>& path)
{
    if (!path.EndsWith('/'))
        path.AddChar('/');
}

void ClearQuotes(xCTString<char>& text)
{
    if (text.GetFirst() != '"')
        return;
    if (text.GetLength() == 1)
    {
        text = xCTStr<char>();
        return;
    }
    text.RemoveRange(text.GetLength() - 1, 1);
    text.Remove(0);
}

xSCharSet::EType CheckCharSet(unsigned int codePoint)
{
    if (codePoint < 32 || codePoint > 126)
        return xSCharSet::eForbidden;
    return ClassOfPrintable(codePoint);
}

xSCharSet::EType CheckCharSet(xCTStr<char> const& text)
{
    return CheckCharSetOf(text);
}

xSCharSet::EType CheckCharSet(xCTStr<wchar_t> const& text)
{
    return CheckCharSetOf(text);
}

xSCharSet::EType CheckCharSetAndLog(xCTStr<char> const& text)
{
    return CheckCharSetOf(text);
}

int GetFirstForbiddenCharacterIndex(xCTStr<char> const& text)
{
    return FirstIndexOfClass(text, xSCharSet::eForbidden);
}

int GetFirstForbiddenCharacterIndex(xCTStr<wchar_t> const& text)
{
    return FirstIndexOfClass(text, xSCharSet::eForbidden);
}

int GetFirstUnsafeCharacterIndex(xCTStr<char> const& text)
{
    return FirstIndexOfClass(text, xSCharSet::eUnsafe);
}

int GetFirstUnsafeCharacterIndex(xCTStr<wchar_t> const& text)
{
    return FirstIndexOfClass(text, xSCharSet::eUnsafe);
}

bool IsSafeCharset(wchar_t ch)
{
    return IsSafeCodePoint(CodePoint(ch));
}

bool IsSafeCharset(xCTStr<char> const& text)
{
    return IsSafeCharsetOf(text);
}

bool IsSafeCharset(xCTStr<wchar_t> const& text)
{
    return IsSafeCharsetOf(text);
}

void CheckPath(xCTStr<char> const&)
{
}

void SimplifyPath(xCTString<char>& path, bool backslashes)
{
    CollapseDoubled(path, '/');
    if (!backslashes)
    {
        _xFilePath_SimplifyPath(path, '/');
        return;
    }
    CollapseDoubled(path, '\\');
    _xFilePath_SimplifyPath(path, '/');
    _xFilePath_SimplifyPath(path, '\\');
}

xCTString<char> GetTemporaryDirectory()
{
    xCTString<char> sPath = TemporaryRoot();
    sPath.AddStr("/tmp_XXXXXX"_xs);
    if (!mkdtemp(sPath.UnConstBuffer()))
        return xCTString<char>();
    return sPath;
}

xCTString<char> GetTemporaryFileName(xCTStr<char> const& folder, xCTStr<char> const& extension)
{
    xCTString<char> sPath = folder.IsEmpty() ? GetTemporaryDirectory() : xCTString<char>(folder);
    if (sPath.IsEmpty())
        return sPath;
    sPath.AddStr("/tmp_XXXXXX"_xs);
    sPath.AddStr(extension);
    if (sPath.GetLength() > c_uMaxTemporaryPath)
        return xCTString<char>();
    int const iFile = mkstemps(sPath.UnConstBuffer(), int(extension.GetLength()));
    if (iFile < 0)
        return xCTString<char>();
    close(iFile);
    return sPath;
}
} // namespace xFilePath

void _xFilePath_SimplifyPath(xCTString<char>& path, char separator)
{
    // The parts are views into the path, which changes only once they are joined.
    xCTStr<char> const sSource = path;
    xCTVector<xCTStr<char>> vParts;
    unsigned uStart = 0;
    for (unsigned i = 0; i <= sSource.GetLength(); ++i)
    {
        if (i < sSource.GetLength() && sSource[i] != separator)
            continue;
        vParts.AddCopy(xCTStr<char>(sSource.Sz() + uStart, nullptr, i - uStart, false, true));
        uStart = i + 1;
    }

    unsigned i = 0;
    while (i < vParts.GetCount())
    {
        xCTStr<char> const sPart = vParts[i];
        if (IsDot(sPart) && i > 0)
        {
            vParts.Remove(i);
            --i;
        }
        else if (IsDotDot(sPart) && i > 0 && !IsDot(vParts[i - 1]) && !IsDotDot(vParts[i - 1]))
        {
            vParts.Remove(i);
            vParts.Remove(i - 1);
            --i;
        }
        else
        {
            ++i;
        }
    }

    // The result is never longer than the path: one buffer serves.
    xCTString<char> sOut;
    if (!sSource.IsEmpty())
        sOut.Resize(sSource.GetLength());
    for (unsigned j = 0; j < vParts.GetCount(); ++j)
    {
        if (j > 0)
            sOut.AddChar(separator);
        sOut.AddStr(vParts[j]);
    }
    path = static_cast<xCTString<char>&&>(sOut);
}
