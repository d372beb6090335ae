// Whole files: reading a file into a string or a byte vector over every back
// end of the file layer, writing a device file in one piece, and replacing a
// marked section of a text file. Every writer replaces its target through
// xCAtomicFileWriter, so a failed write leaves the old file as it was.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

// Text files read whole are sources, lists and settings: a larger one is
// damaged (an archive entry that inflates without end) and is refused.
inline constexpr unsigned c_uMaxTextFileSize = 16u << 20;

// The file as text, opened for text reading: a zero byte inside ends the
// text. The string changes only on success; a file of more than
// c_uMaxTextFileSize bytes fails, logged with its name.
bool xGetTextFileContentS(xCTStr<char> const& path, xCTString<char>& content);
bool xGetTextFileContent(xCTStr<char> const& path, xCTString<char>& content);
// The file's bytes, the vector sized exactly; an empty file is a success that
// leaves the vector untouched, a failed read leaves it empty without storage.
// A zip entry or package asset succeeds as soon as any byte arrives.
bool xGetBinaryFileContent(xCTStr<char> const& path, xCTVector<xUInt8>& content);

// The target holds exactly the block afterwards. An empty block still leaves
// an empty file but answers false.
bool xWriteBinaryFile(xCTStr<char> const& path, void const* data, unsigned size);
bool xWriteTextFile(xCTStr<char> const& path, xCTStr<char> const& text);
// The wide text in UTF-8, without a byte-order mark; false when nothing was
// written (an empty text, or one holding a character UTF-8 cannot encode).
bool xWriteUtf8TextFile(xCTStr<char> const& path, xCTStr<wchar_t> const& text);

// Puts begin + content + end in place of the text from the first begin
// marker to the end of the first end marker after it; without a begin marker,
// before the first anchor (when given and found), else at the end. A begin
// marker without an end marker after it is replaced alone. An unchanged text
// is not written (true). A read-only file is made writable first only when
// forced, else the result is false.
bool xInsertTextFileSection(xCTStr<char> const& path, xCTStr<char> const& begin, xCTStr<char> const& end,
                            xCTStr<char> const& content, xCTStr<char> const& anchor, bool force);
