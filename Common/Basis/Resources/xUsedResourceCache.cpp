// Reading the used-resource cache into the archive manager.
#include "Common/Basis/Resources/xUsedResourceCache.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Diagnostics/xLog.h"

namespace
{
// The next line of at most capacity - 1 characters, its line feed and a
// carriage return before it dropped; a longer line leaves the rest for the
// next call. False at the end of the text.
bool _ReadLine(xCTStr<char> const& text, unsigned& position, xCTStr<char>& line)
{
    if (position >= text.GetLength())
        return false;
    unsigned const uStart = position;
    unsigned uEnd = uStart;
    while (uEnd < text.GetLength() && text[uEnd] != '\n' && uEnd - uStart < xCUsedResourceCache::c_uLineCapacity - 1)
        ++uEnd;
    position = uEnd;
    if (position < text.GetLength() && text[position] == '\n')
        ++position;
    unsigned uLength = uEnd - uStart;
    if (uLength && text[uStart + uLength - 1] == '\r')
        --uLength;
    line = xCTStr<char>(text.Sz() + uStart, nullptr, uLength, false, true);
    return true;
}

// The stop names the line that found the fault.
[[noreturn]] void _Fail(xCTStr<char> const& file, char const* reason, xSCallPlace place = xSCallPlace::Here())
{
    xLog(xSLogLevel::Error, "xUsedResourceCache",
         "Used-resource cache \"%s\": %s. Prepare the cache, or turn it off with UseRscCache=0 in [Debug] or the "
         "switch -usenocache",
         file.Sz(), reason);
    xFATAL_STOP_AT(place);
}
} // namespace

bool xCUsedResourceCache::Read(xCArchiveManager& manager, xCTStr<char> const& file)
{
    xCTString<char> sText;
    if (!xGetTextFileContent(file, sText))
        _Fail(file, "the file cannot be opened");
    char const* szReason = nullptr;
    if (!ReadText(manager, sText, szReason))
        _Fail(file, szReason);
    return true;
}

bool xCUsedResourceCache::ReadText(xCArchiveManager& manager, xCTStr<char> const& text, char const*& reason)
{
    xCTString<char> const& sRoot = manager.GetRootDirectory();
    unsigned uPosition = 0;
    xCTStr<char> oArchive, oId, oCooked;
    while (_ReadLine(text, uPosition, oArchive) && !oArchive.IsEmpty())
    {
        if (!_ReadLine(text, uPosition, oId) || oId.IsEmpty())
        {
            reason = "the last record has no resource line";
            return false;
        }
        if (!_ReadLine(text, uPosition, oCooked) || oCooked.IsEmpty())
        {
            reason = "the last record has no cooked-name line";
            return false;
        }
        xCTString<char> sId(oId);
        sId.Replace('\\', '/');
        xCTString<char> sCooked(oCooked);
        sCooked.Replace('\\', '/');
        // The cache is a plain file beside the data: a record whose archive,
        // entry or cooked file would lie outside the resource root is dropped.
        xCTString<char> const sArchiveName(oArchive);
        if (xFilePath::LeavesRoot(sArchiveName) || sArchiveName.FindFirstIndex('/') >= 0 ||
            sArchiveName.FindFirstIndex('\\') >= 0 || xFilePath::LeavesRoot(sId) || xFilePath::LeavesRoot(sCooked))
        {
            xLog(xSLogLevel::Error, "xUsedResourceCache",
                 "Used-resource cache: the record %s, %s, %s leaves the resource root and is skipped",
                 sArchiveName.Sz(), sId.Sz(), sCooked.Sz());
            continue;
        }

        xCTString<char> const& sArchiveId = sArchiveName;
        xCArchive* pArchive = manager.FindArchive(sArchiveId, false);
        if (!pArchive)
        {
            bool const bAt = sCooked.GetFirst() == '@';
            pArchive = &manager._CreateArchive(sArchiveId, bAt);
            xCTString<char> sMain(sRoot);
            if (bAt)
                sMain._AddChar('@');
            sMain._AddStr(sArchiveId);
            sMain._AddChar('/');
            pArchive->_SetMainDirectory(sMain);
            pArchive->SetFlags(pArchive->GetWatchUpdates(), false);
            pArchive->_AddIncludeDirectory(sMain);
        }
        if (pArchive->FindEntry(sId))
            continue;
        xCTString<char> sPattern(sRoot);
        sPattern._AddStr(xCTStr<char>("_Cooking/"));
        sPattern._AddStr(sCooked);
        pArchive->AddEntry(xCTStr<char>(), sId).SetCookedName(sPattern);
    }
    return true;
}
