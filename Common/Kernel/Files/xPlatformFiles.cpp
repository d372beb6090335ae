// Editor, external programs and file chooser on this platform.
#include "Common/Kernel/Files/xPlatformFiles.h"

#include "Common/Kernel/Threads/xAsyncProcessArg.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Application/xPlatformServices.h"

namespace xPlatform
{
// Writes a text to a temporary file and hands its name to xdg-open, while the other two services
// ignore their arguments and answer false or an empty path. The starter gets only the file name,
// so the whole text must be written first; an empty name or a failed write returns before any
// start.
bool OpenTextEditor(xCTStr<char> const& text)
{
    xCTString<char> const sFile = xFilePath::GetTemporaryFileName(xCTStr<char>(), ".txt"_xs);
    if (sFile.IsEmpty() || !xCAtomicFileWriter::WriteWholeFile(sFile, text.Sz(), text.GetLength()))
        return false;
    void* pProcess = nullptr;
    return StartAsynchronousProcess(xCAsyncProcessArg("xdg-open"_xs, sFile, false), pProcess);
}

bool ExecuteProcess(xCTStr<char> const&, xCTStr<char> const&)
{
    return false;
}

xCTString<char> FileChooserDialog(xCTStr<char> const&, xCTStr<char> const&, xCTStr<char> const&, bool)
{
    return xCTString<char>();
}
} // namespace xPlatform
