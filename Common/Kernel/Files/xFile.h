// The file layer: one handle over three back ends chosen by the path alone.
// "/ZZ/name" is an entry of the master zip archive, "/AA/name" a package
// asset, anything else a device file opened with the standard I/O library.
// Package assets and zip entries are read-only.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstdio>

class xCFileOpen;
class xCZipAsset;
struct AAsset;

// A handle is a FILE* word whose two low bits tag the back end: bit 1 a
// master-zip entry, bit 0 a package asset, neither a standard I/O stream.
// Null means "not open".
FILE* _xSetZipAssetPtr(xCZipAsset* asset);
bool _xIsZipAssetPtr(FILE* handle);
xCZipAsset* _xGetZipAssetPtr(FILE* handle);
FILE* _xAndroidSetAssetPtr(AAsset* asset);
bool _xAndroidIsAssetPtr(FILE* handle);
AAsset* _xAndroidGetAssetPtr(FILE* handle);

namespace xFile
{
// Sets the handle to null, then opens by prefix. "/ZZ/" and "/AA/" paths
// ignore the descriptor and open read-only; a device file opens with the
// descriptor's mode string, and an empty one fails.
bool OpenFile(FILE*& handle, char const* path, xCFileOpen const& mode);
// Closes by tag; the caller sets its handle to null. False for a null handle
// or when the stream reported an error while closing.
bool CloseFile(FILE* const& handle);

// Reads size bytes; a size of 0 succeeds at once. A zip entry or a package
// asset succeeds with fewer bytes when fewer remain, and fails with the end
// flag set when none remain; a device file must deliver all of them (the end
// flag is set when nothing came at the end of the file).
bool ReadFile(FILE* const& handle, void* buffer, unsigned size, bool* atEnd = nullptr);
// Reads up to size bytes and reports how many; a size of 0 succeeds without
// touching the count.
bool ReadFileAvailable(FILE* const& handle, void* buffer, unsigned size, unsigned& count);
// Device files only; true when the whole block was written.
bool WriteFile(FILE* const& handle, void const* data, unsigned size);

bool GetFileSize(FILE* const& handle, unsigned& size);
bool GetFileSize(char const* path, unsigned& size);
bool GetFilePosition(FILE* const& handle, unsigned& position);
bool IsFileAtEnd(FILE* const& handle);
// From the beginning.
bool SeekFileToPosition(FILE* const& handle, unsigned offset);
bool SeekFileToBeginning(FILE* const& handle);

// Reads one line into the buffer, its "\n" kept and a zero after it. Fails
// when size - 1 bytes came without a newline, or when a read fails before
// the end; at the end the flag is set and a partial line succeeds.
bool ReadFileTextLine(FILE* const& handle, char* buffer, unsigned size, bool* atEnd = nullptr);

// A "/ZZ/" path exists when it names a file entry (not a folder).
bool GetFileExists(char const* path);
// The device file starts with the zip local-header signature "PK\3\4".
bool IsFileAZipFile(char const* path);
// Opens the file as the master archive; false when it does not exist. A file
// that is not a readable zip archive is logged and a fatal stop.
bool OpenMasterZipFile(char const* path);
// The first four characters are exactly "/ZZ/".
bool IsAssetInZip(char const* path);
// The name inside the archive: the path after its "/ZZ/" (the end of a path
// shorter than the prefix).
char const* GetZipAssetPath(char const* path);
// Empty for "/ZZ/" itself (or a shorter text); otherwise the text after the
// prefix, its const flag kept.
xCTStr<char> GetZipAssetPath(xCTStr<char> const& path);
} // namespace xFile
