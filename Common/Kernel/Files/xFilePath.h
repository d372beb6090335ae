// Functions on path texts: name parts, path tests, in-place edits, the
// character classes of file names, simplification and temporary files. "/" is
// the only separator; "/AA/" and "/ZZ/" are ordinary leading folders here.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

namespace xFilePath
{
struct xSCharSet
{
    enum EType
    {
        eAllowed = 0,
        eUnsafe = 1,
        eForbidden = 2
    };
};

// Name parts. Views point into the argument and keep its const flag; the file
// name is the part after the last "/", or the whole text without one.
xCTStr<char> GetFileName(xCTStr<char> const& path);
xCTString<char> GetFileNameWithoutAllExtensions(xCTStr<char> const& path);
// The path cut before the first "." of its file name.
xCTString<char> RemoveAllExtensions(xCTStr<char> const& path);
// From the first "." of the file name to the end, dot included.
xCTStr<char> GetAllExtensions(xCTStr<char> const& path);
// From the last "." of the whole path to the end: a dot in a folder name
// counts when the file name has none.
xCTStr<char> GetLastExtension(xCTStr<char> const& path);
// Up to and including the last "/" before the last character: a/b/ gives a/.
xCTString<char> GetDirectory(xCTStr<char> const& path);
// The innermost folder's name followed by "/": a/b/c.txt gives b/, /c nothing.
xCTString<char> GetLastDirectory(xCTStr<char> const& path);

// "." or "..", or a path starting with "./" or "../" (a plain name is not relative).
bool IsRelative(xCTStr<char> const& path);
// Starts with "/" or holds a ":".
bool IsAbsolute(xCTStr<char> const& path);
// Whether the path, taken relative to a root, names something outside it:
// absolute, or with more ".." segments than the folders before them ("/" and
// "\\" both separate).
bool LeavesRoot(xCTStr<char> const& path);
bool IsDirectorySyntax(xCTStr<char> const& path);
// Whether the path ends, ignoring ASCII case, with one of the list's items
// (separated by the separator, a leading "*" skipped); an item is tried only
// when it is shorter than the path, its "*" counted.
bool TestFileExtensionList(xCTStr<char> const& path, xCTStr<char> const& list, char separator);

// In place. A shared constant text gets storage of its own before it changes.
void RectifySeparators(xCTString<char>& path, char from, char to);
void AddEndingSeparatorIfNone(xCTString<char>& path);
// A text starting with a double quote loses its first and its last character.
void ClearQuotes(xCTString<char>& text);

// Character classes: in 32..126 the double quote, "%", "*", "<", ">", "?" and
// "|" are forbidden and "@" unsafe; everything outside 32..126 is forbidden.
// A text has the worst class of its characters.
xSCharSet::EType CheckCharSet(unsigned int codePoint);
xSCharSet::EType CheckCharSet(xCTStr<char> const& text);
xSCharSet::EType CheckCharSet(xCTStr<wchar_t> const& text);
xSCharSet::EType CheckCharSetAndLog(xCTStr<char> const& text);
int GetFirstForbiddenCharacterIndex(xCTStr<char> const& text);
int GetFirstForbiddenCharacterIndex(xCTStr<wchar_t> const& text);
// The index of the first "@", or -1.
int GetFirstUnsafeCharacterIndex(xCTStr<char> const& text);
int GetFirstUnsafeCharacterIndex(xCTStr<wchar_t> const& text);
// The safe set: 32..126 except the double quote, "*", ":", "<", ">", "?" and "|".
bool IsSafeCharset(wchar_t ch);
bool IsSafeCharset(xCTStr<char> const& text);
bool IsSafeCharset(xCTStr<wchar_t> const& text);
// Checks nothing on this platform.
void CheckPath(xCTStr<char> const& path);

// Replaces every "//" by "/" and folds "." and ".." parts; with backslashes,
// also every doubled backslash, and the path is folded for "\\" as well.
void SimplifyPath(xCTString<char>& path, bool backslashes);

// A new folder "tmp_XXXXXX" in the external data folder (the system's
// temporary folder while the activity has given none); empty on failure.
xCTString<char> GetTemporaryDirectory();
// A new empty file "tmp_XXXXXX" plus the extension in the folder, or in a new
// temporary folder when the folder is empty; empty on failure.
xCTString<char> GetTemporaryFileName(xCTStr<char> const& folder, xCTStr<char> const& extension = xCTStr<char>());
} // namespace xFilePath

// The folding step of SimplifyPath for one separator: a "." part after the
// first is dropped, a ".." part drops itself and the part before it unless
// that one is "." or "..".
void _xFilePath_SimplifyPath(xCTString<char>& path, char separator);
