// Resource references: texts, file paths, serialised form, the reference
// cache and the unique resource id.
#include "Common/Basis/Resources/xResourceRef.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileFunctions.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cstdio>

// Turns a resource reference, held as an archive name plus a path inside that archive, into its
// other forms and back: a printable text, a file on disk, a serialised record and a line of a
// cache file. Set, SetFromFilePath and Serialize fill a reference and keep its empty flag in step
// with the two names, and the archive manager is asked where files lie. The list class stores
// references paired with a meta class, and writes them to and reads them from a text cache. The
// unique id pairs a reference with a generated id and serialises both behind a version word.
char const g_DefaultArchiveId[] = ">DEFARCHIVE";
char const g_DefaultResourceId[] = ">DEFRSC";
char const g_DynamicArchiveId[] = ">DYN";
char const g_AutoSaveArchiveId[] = "_Autosave";
char const g_ThumbsArchiveId[] = "_Thumbs";

xREGISTER_CLASS(xCResourceRef);
xREGISTER_CLASS(xCResourceUniqueId);

xCResourceRef const xCResourceRef::Empty(nullptr);

void xCResourceRef::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Resource"_xs);
}
// A dynamic reference is recognised by its archive name alone, so its path stays empty.
xCResourceRef const c_rrDynamicResourceRef(xCTStr<char>(g_DynamicArchiveId), xCTStr<char>(), nullptr);
xCResourceRef const c_rrDefaultResourceRef(xCTStr<char>(g_DefaultArchiveId), xCTStr<char>(g_DefaultResourceId), nullptr);

xCResourceRef::xCResourceRef(xIMetaClass const* resourceClass) : m_pResourceClass(resourceClass), m_bEmpty(true) {}

xCResourceRef::xCResourceRef(xCResourceRef const& other)
    : m_sArchive(other.m_sArchive), m_sPath(other.m_sPath), m_pResourceClass(other.m_pResourceClass),
      m_bEmpty(other.m_bEmpty)
{
}

xCResourceRef::xCResourceRef(xCTStr<char> const& archive, xCTStr<char> const& path, xIMetaClass const* resourceClass)
    : m_sArchive(archive), m_sPath(path), m_pResourceClass(resourceClass), m_bEmpty(ComputeEmptyFlag(archive, path))
{
}

// The caller decides the empty flag here; it is not worked out from the names. Copying and
// assignment carry the flag over unchanged, so the choice survives in copies.
xCResourceRef::xCResourceRef(xCTStr<char> const& archive, xCTStr<char> const& path, xIMetaClass const& resourceClass,
                             bool empty)
    : m_sArchive(archive), m_sPath(path), m_pResourceClass(&resourceClass), m_bEmpty(empty)
{
}

xCResourceRef& xCResourceRef::operator=(xCResourceRef const& other)
{
    m_sArchive = other.m_sArchive;
    m_sPath = other.m_sPath;
    m_pResourceClass = other.m_pResourceClass;
    m_bEmpty = other.m_bEmpty;
    return *this;
}

// The result is the empty flag, not success: true means the reference is now empty.
// SetFromFilePath answers the other way round, with true for a reference that was filled.
bool xCResourceRef::Set(xCTStr<char> const& archive, xCTStr<char> const& path)
{
    m_sArchive = archive;
    m_sPath = path;
    _ComputeEmptyFlag();
    return m_bEmpty;
}

bool xCResourceRef::Set(xCTStr<char> const& archive, xCTStr<char> const& path, xIMetaClass const* resourceClass)
{
    m_pResourceClass = resourceClass;
    return Set(archive, path);
}

// The resource class is kept, so a cleared reference still knows which class it is for.
void xCResourceRef::Clear()
{
    m_sArchive = xCTStr<char>();
    m_sPath = xCTStr<char>();
    m_bEmpty = true;
}

// The resource class takes no part: two references to the same archive and path are equal even
// when their classes differ.
bool xCResourceRef::operator==(xCResourceRef const& other) const
{
    return m_bEmpty == other.m_bEmpty && m_sArchive.Equals(other.m_sArchive) && m_sPath.Equals(other.m_sPath);
}

bool xCResourceRef::IsDefault() const
{
    return m_sArchive.Equals(g_DefaultArchiveId);
}

bool xCResourceRef::IsResourceRefDynamic(xCTStr<char> const& archive, xCTStr<char> const&)
{
    return archive.Equals(g_DynamicArchiveId);
}

bool xCResourceRef::IsVisibleForUser() const
{
    return xCArchive::IsVisibleForUser(m_sArchive);
}

// Appends to the text without resetting it, so a caller can build a longer message. Archive "Ui"
// with path "a/b.tga" adds "[Ui/a/b.tga]".
void xCResourceRef::Format(xCTString<char>& out) const
{
    out._AddChar('[');
    out._AddStr(m_sArchive);
    out._AddChar('/');
    out._AddStr(m_sPath);
    out._AddChar(']');
}

void xCResourceRef::Format(xCTString<wchar_t>& out) const
{
    out._AddChar(L'[');
    out._AddStr(m_sArchive);
    out._AddChar(L'/');
    out._AddStr(m_sPath);
    out._AddChar(L']');
}

// The untyped pointer must point to an xCResourceRef; nothing here can check it.
void xCResourceRef::Append(xCTString<char>& out, void const* reference)
{
    static_cast<xCResourceRef const*>(reference)->Format(out);
}

xCTStr<char> xCResourceRef::GetFileName() const
{
    xCTStr<char> const oLast = m_sPath.FindLast('/');
    if (oLast.IsEmpty())
        return xCTStr<char>();
    return oLast + 1u;
}

// Tries three sources in turn. An archive that isn't found gives root + archive + "/" + path; a
// known entry gives the manager's own path for it; otherwise the path is put behind the archive's
// main directory, or stands alone when there is none. No separator is added after the root or the
// main directory, so both must bring their own. The bool is ignored.
void xCResourceRef::GetFilePath(xCTString<char>& out, bool) const
{
    xCArchiveManager* const pManager = xCArchiveManager::GetInstance();
    xCArchive* const pArchive = pManager ? pManager->FindArchive(m_sArchive, true) : nullptr;
    if (!pArchive)
    {
        out = g_sArchiveManagerResourceRootDirectory;
        out._AddStr(m_sArchive);
        out._AddChar('/');
        out._AddStr(m_sPath);
        return;
    }
    if (xCArchiveEntry const* const pEntry = pArchive->FindEntry(m_sPath))
    {
        xCArchiveManager::GetEntryFilePath(*pEntry, out);
        return;
    }
    if (!pArchive->GetMainDirectory().IsEmpty())
    {
        out = pArchive->GetMainDirectory();
        out._AddStr(m_sPath);
    }
    else
        out = m_sPath;
}

bool xCResourceRef::IsUnsafePath(xCTStr<char> const& path)
{
    if (path.GetFirst() == '/' || path.GetFirst() == '\\')
        return true;
    if (path.FindFirstIndex(':') >= 0)
        return true;
    // A ".." anywhere, as the file layer does not tell segments apart from names.
    return path.FindFirstIndex(xCTStr<char>("..")) >= 0;
}

// Reduces the file path to "archive/path" and splits it at the first slash. The resource root is
// tried first, then a "CommonResources" folder anywhere in the path; other absolute paths are
// looked up in the archive manager, and a plain relative path is split as it stands. The resource
// class is left alone.
bool xCResourceRef::SetFromFilePath(xCTStr<char> const& filePath)
{
    if (filePath.IsEmpty())
    {
        Clear();
        return false;
    }
    xCTStr<char> oRest = filePath;
    xCTStr<char> const oRoot = g_sArchiveManagerResourceRootDirectory;
    int const iCommon = filePath.FindFirstIndex(xCTStr<char>("CommonResources"));
    // The length test comes first so that the prefix view can't reach past the end of a shorter
    // path.
    if (!oRoot.IsEmpty() && filePath.GetLength() >= oRoot.GetLength() &&
        xCTStr<char>(filePath.Sz(), oRoot.GetLength()).Equals(oRoot))
        oRest = filePath + oRoot.GetLength();
    else if (iCommon >= 0)
    {
        // 15 is the length of "CommonResources" and 1 the separator after it. In
        // "D:/x/CommonResources/Ui/a/b.tga" the folder starts at 5, so 21 characters are skipped
        // and "Ui/a/b.tga" remains, giving archive "Ui" and path "a/b.tga".
        unsigned const uSkip = unsigned(iCommon) + 15u + 1u;
        oRest = uSkip >= filePath.GetLength() ? xCTStr<char>() : filePath + uSkip;
    }
    else if (filePath.FindFirstIndex(':') >= 0 || filePath.FindFirstIndex(xCTStr<char>("\\\\")) >= 0)
    {
        if (xCArchiveManager* const pManager = xCArchiveManager::GetInstance())
        {
            if (xCArchiveEntry* const pEntry = pManager->FindArchiveEntryFromFilePath(filePath))
            {
                m_sArchive = pEntry->GetArchive()->GetId();
                m_sPath = pEntry->GetResourceId();
                m_bEmpty = false;
                return true;
            }
        }
        Clear();
        return false;
    }

    int const iSlash = oRest.FindFirstIndex('/');
    if (iSlash < 0)
        return false;
    xCTStr<char> oArchive(oRest.Sz(), unsigned(iSlash));
    // A leading "@" is not part of the archive name: "@Ui/a.tga" gives archive "Ui".
    if (oArchive.GetFirst() == '@')
        oArchive = oArchive + 1u;
    xCTStr<char> const oPath = oRest + unsigned(iSlash + 1);
    if (oPath.FindFirstIndex(xCTStr<char>("..")) >= 0)
    {
        Clear();
        return false;
    }
    xCTString<char> const sArchive(oArchive);
    m_sArchive = sArchive;
    m_sPath = oPath;
    m_bEmpty = false;
    return true;
}

bool xCResourceRef::Serialize(xISerializer& serializer, char const*)
{
    if (serializer.IsSaving())
    {
        // The stored form uses backslashes. Copies are converted, so saving doesn't alter the
        // reference itself.
        xCTString<char> sArchive(m_sArchive);
        xCTString<char> sPath(m_sPath);
        sArchive.Replace('/', '\\');
        sPath.Replace('/', '\\');
        return xSTSerialize<xCTString<char>>::Serialize(serializer, sArchive, "") &&
               xSTSerialize<xCTString<char>>::Serialize(serializer, sPath, "");
    }
    if (!xSTSerialize<xCTString<char>>::Serialize(serializer, m_sArchive, "") ||
        !xSTSerialize<xCTString<char>>::Serialize(serializer, m_sPath, ""))
        return false;
    _ComputeEmptyFlag();
    // Slashes are restored before the checks below, which look for "/" in the archive name: a
    // stored "a\b" becomes "a/b" and is rejected.
    m_sPath.Replace('\\', '/');
    m_sArchive.Replace('\\', '/');
    // Saves and profiles are player-writable: a reference must stay inside its archive.
    if (IsUnsafePath(m_sPath) || IsUnsafePath(m_sArchive) || m_sArchive.FindFirstIndex('/') >= 0)
    {
        xLog(xSLogLevel::Error, "xResourceRef", "Resource reference [%s/%s] leaves the resource folder; it is ignored",
             m_sArchive.Sz(), m_sPath.Sz());
        // Cleared only after logging, as the message needs the names. The result stays true
        // because the record was read in full, so the caller can go on with the data that follows.
        Clear();
    }
    return true;
}

void xCResourceRef::EditInNewProcess() const
{
    xCTString<char> sExecutable;
    xPlatform::GetExecutableFileName(sExecutable);
    xCTString<char> sFile;
    GetFilePath(sFile);
    // The quotes keep a file path with spaces together as one argument.
    xCTString<char> sArgument("-ed=\"");
    sArgument._AddStr(sFile);
    sArgument._AddChar('"');
    xPlatform::StartAsynchronousProcess(sExecutable, sArgument.Sz());
}

// Unlike operator==, the class counts here: the same file under two classes makes two elements. A
// duplicate returns the element already in the list.
xCResourceRefClass& xCResourceRefClassList::Add(xCResourceRefClass const& element)
{
    for (xCResourceRefClass& oElement : *this)
        if (oElement.IsEmpty() == element.IsEmpty() && oElement.GetArchiveName().Equals(element.GetArchiveName()) &&
            oElement.GetPath().Equals(element.GetPath()) && oElement.m_pClass == element.m_pClass)
            return oElement;
    return AddCopy(element);
}

void xCResourceRefClassList::Merge(xCResourceRefClassList const& other)
{
    for (xCResourceRefClass const& oElement : other)
        Add(oElement);
}

// Writes one "archive|path|class" line per reference, such as "Ui|a/b.tga|xCTexture". Empty
// references are skipped, and a missing class leaves the third field blank.
bool xCResourceRefClassList::SaveToCache(xCTStr<char> const& file) const
{
    xCTString<char> const sFile(file);
    if (xFile::GetFileExists(sFile.Sz()))
    {
        // The read-only mark is lifted first, since it can block the deletion.
        xSetFileReadOnly(sFile, false);
        if (!xDeleteFile(sFile))
            return false;
    }
    std::FILE* const pFile = std::fopen(sFile.Sz(), "w");
    if (!pFile)
        return false;
    for (xCResourceRefClass const& oElement : *this)
        if (!oElement.IsEmpty())
            std::fprintf(pFile, "%s|%s|%s\n", oElement.GetArchiveName().Sz(), oElement.GetPath().Sz(),
                         oElement.m_pClass ? oElement.m_pClass->GetName().Sz() : "");
    std::fclose(pFile);
    return true;
}

bool xCResourceRefClassList::ReadFromCache(xCTStr<char> const& file)
{
    // The old content goes before the file is opened, so a file that can't be opened leaves an
    // empty list.
    Clear();
    xCTString<char> const sFile(file);
    std::FILE* const pFile = std::fopen(sFile.Sz(), "r");
    if (!pFile)
        return false;
    char acLine[1024];
    bool bOk = true;
    while (std::fgets(acLine, sizeof(acLine), pFile))
    {
        xCTStr<char> const oLine(acLine);
        int const iFirst = oLine.FindFirstIndex('|');
        if (iFirst < 0)
            break;
        xCTStr<char> const oAfter = oLine + unsigned(iFirst + 1);
        int const iSecond = oAfter.FindFirstIndex('|');
        if (iSecond < 0)
            break;
        xCTString<char> sClass(oAfter + unsigned(iSecond + 1));
        // fgets keeps the line end, which would otherwise become part of the class name and spoil
        // the lookup.
        while (!sClass.IsEmpty() && (sClass.GetLast() == '\n' || sClass.GetLast() == '\r'))
            sClass._CutTo(sClass.GetLength() - 1);
        xIMetaClass const* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClassByName(sClass.Sz(), true);
        xCResourceRef const oRef(xCTStr<char>(oLine.Sz(), unsigned(iFirst)), xCTStr<char>(oAfter.Sz(), unsigned(iSecond)),
                                 nullptr);
        // Appends without the duplicate search of Add, so repeated lines stay repeated.
        AddCopy(xCResourceRefClass(oRef, pClass));
    }
    // fgets returns null both at the end of the file and on a read error; only ferror tells them
    // apart, and it must be asked before the file is closed.
    if (std::ferror(pFile))
        bOk = false;
    std::fclose(pFile);
    return bOk;
}

void xCResourceUniqueId::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 105476172, m_oRef).SetReadOnly(true);
    xMETA_ATTRIBUTE(oClass, 105476182, m_oId).SetReadOnly(true);
}

bool xCResourceUniqueId::SetNull()
{
    m_oId.SetNull();
    m_oRef.Clear();
    return true;
}

// Generates an id on every call, so a second call for the same reference replaces the earlier id.
void xCResourceUniqueId::SetupNew(xCResourceRef const& reference)
{
    m_oId.Generate();
    m_oRef = reference;
}

bool xCResourceUniqueId::Serialize(xISerializer& serializer, char const*)
{
    // When saving, this 1 is written; when loading, the stored word overwrites it. A false return
    // at this stage leaves the reference and id untouched.
    unsigned uVersion = 1;
    if (!serializer.Serialize(uVersion, ""))
        return false;
    // Only version 1 exists: any other word is a damaged or foreign record.
    if (!serializer.IsSaving() && uVersion != 1)
    {
        xLog(xSLogLevel::Error, "xResourceRef", "unknown version %u of a resource unique id, not loaded", uVersion);
        return false;
    }
    // The reference comes before the id in the record. One that is rejected on loading ends up
    // empty but still reports true, so the id after it is read too.
    return m_oRef.Serialize(serializer, "") && xSTSerialize<xCUniqueId>::Serialize(serializer, m_oId, "");
}

// Replaces the text, where Format appends to it, and adds no brackets: "Ui/a/b.tga".
void xCResourceUniqueId::BuildLabel(xCTString<char>& out) const
{
    if (m_oRef.IsEmpty())
    {
        out = "(Empty)";
        return;
    }
    out = m_oRef.GetArchiveName();
    out._AddChar('/');
    out._AddStr(m_oRef.GetPath());
}
