// Cooked names, cooking settings, cooking information, cookers and importers.
#include "Common/Basis/Resources/xResourceCooking.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileFunctions.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Turns archive entries into cooked file names and back, and decides which extension a class is
// cooked to. The forward path joins root, cooking folder, archive folder and resource id, then
// adds the class and the extension. ImportEntriesFromCookingDir walks the cooked tree and undoes
// that naming to create entries. Settings are gathered from files beside the source and in its
// parent folders, and the first match found in them wins. Importers are found through the meta
// classes and live for a single visit. The root directory global is read throughout, so it must be
// set before names are built.
xREGISTER_CLASS(xIResourceImporter);

xCCookingPlatform const xCCookingPlatform::PfmEditor("Editor"_xs);

xCTStr<char> _xGetResourceClassShortName(xIMetaClass const& resourceClass)
{
    xCTStr<char> const sName = resourceClass.GetName();
    // Drops the two-character prefix, so "xCTexture" becomes "Texture". A name of two characters
    // or fewer has nothing behind the prefix and gives an empty result.
    if (sName.GetLength() <= 2)
        return xCTStr<char>();
    return sName + 2u;
}

void _xComputeCookedBaseFileName(xCTStr<char> const& root, xCTStr<char> const& archiveFolderName, xCTStr<char> const& resourceId,
                                 xCTStr<char> const& cookingFolder, xCTString<char>& name)
{
    // Root "R/", cooking folder "Cook", archive folder "Maps/" and id "Town/Props/a#1.tga" give
    // "R/Cook/Maps/Town/Props!a_1.tga". No separator is added after the root or the archive
    // folder, so both must bring their own.
    name = root;
    name.AddStr(cookingFolder);
    name.AddChar('/');
    name.AddStr(archiveFolderName);
    int const iSlash = resourceId.FindFirstIndex('/');
    if (iSlash < 0)
        name.AddStr(resourceId);
    else
    {
        // The first folder of the id stays a real folder and the deeper ones are folded into the
        // file name with '!'. This keeps the cooked tree shallow, and _xComputeBaseFileName turns
        // the '!' back.
        name.AddStr(xCTStr<char>(resourceId.Sz(), unsigned(iSlash) + 1));
        xCTString<char> sRest(resourceId + unsigned(iSlash + 1));
        sRest.Replace('/', '!');
        name.AddStr(sRest);
    }
    // Works on the whole path, root included. It is not undone by _xComputeBaseFileName, so an id
    // with '#' comes back with '_'.
    name.Replace('#', '_');
}

void _xAddResourceTypeCookName(xIMetaClass const& resourceClass, xCTStr<char> const& extension, xCTString<char>& name)
{
    // "a.tga" cooked for "xCTexture" with ".gen" becomes "a.tga.Texture.gen". The class in the
    // name keeps the results apart when one source is cooked for several classes. The extension
    // must start with its own dot.
    name.AddChar('.');
    name.AddStr(_xGetResourceClassShortName(resourceClass));
    name.AddStr(extension);
}

void _xComputeBaseFileName(xCTString<char>& name)
{
    // Only a name with the default cooked extension loses its class part. Another name keeps its
    // ending and just has its '!' turned back into '/'.
    if (name.EndsWith(c_sGenCookExtension))
    {
        name._CutTo(name.GetLength() - c_sGenCookExtension.GetLength());
        // FindLast gives the tail from the last dot, and the index comes from the two lengths. In
        // "a.tga.Texture" the length 13 less the 8 of ".Texture" is 5, so the cut leaves "a.tga".
        int const iDot = name.Str().FindLast('.').IsEmpty() ? -1 : int(name.GetLength() - name.Str().FindLast('.').GetLength());
        if (iDot >= 0)
            name._CutTo(unsigned(iDot));
    }
    name.Replace('!', '/');
}

void _xResolveCookedPattern(xCTStr<char> const& pattern, xIMetaClass const& resourceClass, xCTString<char>& name)
{
    // The stored pattern leaves the class open, so a single entry can name a cooked file for each
    // class that asks.
    name.Assign(xCTStr<char>());
    pattern.Replace(c_sResourceTypePlaceholder, _xGetResourceClassShortName(resourceClass), name);
}

void _xBuildCookedFileName(xCArchiveEntry const& entry, xIMetaClass const& resourceClass, xCTStr<char> const& extension,
                           xCTStr<char> const& folder, xCTString<char>& name)
{
    xCTStr<char> const sPattern = entry.GetCookedName();
    // The stored name is used only if it contains the extension asked for. A request for another
    // variant of the same entry falls through to the computed name.
    if (!sPattern.IsEmpty() && sPattern.FindFirstIndex(extension) >= 0)
    {
        _xResolveCookedPattern(sPattern, resourceClass, name);
        return;
    }
    // An entry may have no archive, such as the private one of an unresolved resource. Its name is
    // then built without an archive folder.
    xCTStr<char> const sFolderName = entry.GetArchive() ? xCTStr<char>(entry.GetArchive()->GetFolderName()) : xCTStr<char>();
    _xComputeCookedBaseFileName(g_sArchiveManagerResourceRootDirectory, sFolderName, entry.GetResourceId(), folder, name);
    _xAddResourceTypeCookName(resourceClass, extension, name);
}

void _xBuildCookedFileNameUsingCache(xCArchiveEntry const& entry, xIMetaClass const& resourceClass, xCTString<char>& name)
{
    // Does not fall back to a computed name. An empty result tells LoadResource that the entry has
    // no cooked file.
    if (entry.GetCookedName().IsEmpty())
    {
        name.Assign(xCTStr<char>());
        return;
    }
    _xResolveCookedPattern(entry.GetCookedName(), resourceClass, name);
}

void xCArchiveEntry::BuildCookedFileName(xIMetaClass const& resourceClass, xCTStr<char> const& extension,
                                         xCTStr<char> const& folder, xCTString<char>& name) const
{
    _xBuildCookedFileName(*this, resourceClass, extension, folder, name);
}

void xCArchiveEntry::BuildCookedFileNameUsingCache(xIMetaClass const& resourceClass, xCTString<char>& name) const
{
    _xBuildCookedFileNameUsingCache(*this, resourceClass, name);
}

void xCArchive::_ComputeCookedBaseFileName(xCTStr<char> const& resourceId, xCTStr<char> const&, xCTStr<char> const& folder,
                                           xCTString<char>& name) const
{
    _xComputeCookedBaseFileName(g_sArchiveManagerResourceRootDirectory, m_sFolderName, resourceId, folder, name);
}

void xCArchive::_ComputeCookedBaseFileName(xCArchiveEntry const& entry, xCTStr<char> const& unused,
                                           xCTStr<char> const& folder, xCTString<char>& name) const
{
    _ComputeCookedBaseFileName(xCTStr<char>(entry.GetResourceId()), unused, folder, name);
}

void xCArchive::_ComputeBaseFileName(xCTString<char>& name) const { _xComputeBaseFileName(name); }

void xCArchive::AddResourceTypeCookName(xIMetaClass const& resourceClass, xCTStr<char> const& extension,
                                        xCTString<char>& name)
{
    _xAddResourceTypeCookName(resourceClass, extension, name);
}

// Keeps pointers to the entry and the settings, so both must outlive this object.
xCResourceCookingInfo::xCResourceCookingInfo(xIMetaClass const& resourceClass, xCArchiveEntry const& entry, xCTStr<char> const& extension,
                                             xCTStr<char> const& folder, xCConfigFileSet& configuration)
    : m_pEntry(&entry), m_pConfiguration(&configuration), m_pExtraResources(nullptr)
{
    // Without a cooking folder the cooked path and the temporary folder stay empty, and only the
    // source side can be used.
    if (folder.IsEmpty())
        return;
    m_sCookingFolder = folder;
    _xBuildCookedFileName(entry, resourceClass, extension, folder, m_sCookedFilePath);
    m_sTmpFolder = g_sArchiveManagerResourceRootDirectory;
    m_sTmpFolder.AddStr("_Temp/"_xs);
    m_sTmpFolder.AddStr(folder);
    m_sTmpFolder.AddChar('/');
}

xCTStr<char> xCResourceCookingInfo::GetSourceFilePath() const { return m_pEntry->GetFilePath(); }

xCTString<char> xCResourceCookingInfo::GetTmpFileFromEntry(xCTStr<char> const& suffix) const
{
    // The folder is created on demand, when the first temporary name is asked for, and an existing
    // one is accepted.
    xCreateDirectory(m_sTmpFolder, xSDirectoryCreate::eIfMissing, true);
    xCTString<char> sName;
    if (m_pEntry->GetArchive())
        sName.AddStr(m_pEntry->GetArchive()->GetId());
    sName.AddChar('_');
    sName.AddStr(m_pEntry->GetResourceId());
    sName.AddStr(suffix);
    // Slashes become '_' so that the file lies directly in the temporary folder and needs no
    // further folders.
    sName.Replace('/', '_');
    xCTString<char> sPath(m_sTmpFolder);
    sPath.AddStr(sName);
    sPath.AddStr(suffix);
    return sPath;
}

bool xCResourceCookingInfo::CopySourceToCooking() const { return CopySourceToCooking(GetSourceFilePath(), m_sCookedFilePath); }

bool xCResourceCookingInfo::CopySourceToCooking(xCTStr<char> const& source, xCTStr<char> const& cooked) const
{
    if (!xFile::GetFileExists(xCTString<char>(source).Sz()))
        return false;
    xCTString<char> const sCooked(cooked);
    // A read-only target would make the copy fail, so its flag is cleared first. If that does not
    // work, the old cooked file is left as it is.
    if (xFile::GetFileExists(sCooked.Sz()) && xFileIsReadOnly(sCooked) && !xSetFileReadOnly(sCooked, false))
        return false;
    return xCopyFile(source, sCooked);
}

void xCResourceCookingInfo::AddExtraResourceToCook(xCResourceRef const& reference, xIMetaClass const& resourceClass)
{
    // Extra resources are collected only when a list has been attached. Otherwise the request is
    // dropped without a message.
    if (!m_pExtraResources)
        return;
    m_pExtraResources->AddCopy(xCResourceRefClass(reference, &resourceClass));
}

void xCResourceCookingInfo::ConfigureConfigFileSet(xCTStr<char> const& source, xCConfigFileSet& set, xCCookingPlatform const* platform)
{
    // The platform's files go in before the general ones. ReadString takes the first match, so a
    // platform setting overrides the general one as long as the set keeps the order of adding.
    if (platform)
        _ConfigureConfigFileSet(source, set, platform->m_sName);
    _ConfigureConfigFileSet(source, set, xCTStr<char>());
}

void xCResourceCookingInfo::_ConfigureConfigFileSet(xCTStr<char> const& source, xCConfigFileSet& set, xCTStr<char> const& platform)
{
    xCTString<char> sFile(source);
    if (!platform.IsEmpty())
    {
        sFile.AddChar('_');
        sFile.AddStr(platform);
    }
    // For "R/Maps/a.tga" and platform "Editor" the files are "R/Maps/a.tga_Editor.ini",
    // "R/Maps/xImportEditor.ini" and "R/xImportEditor.ini", running from the most specific to the
    // most general.
    sFile.AddStr(".ini"_xs);
    set.AddCfgFile(sFile);

    xCTStr<char> const sRoot = g_sArchiveManagerResourceRootDirectory;
    xCTString<char> sFolder = xFilePath::GetDirectory(source);
    while (!sFolder.IsEmpty())
    {
        xCTString<char> sSettings(sFolder);
        sSettings.AddStr("xImport"_xs);
        sSettings.AddStr(platform);
        sSettings.AddStr(".ini"_xs);
        set.AddCfgFile(sSettings);
        // Tested after the folder's file is added, so the root's own settings still count. A
        // source outside the root ends the loop when no parent folder is left.
        if (sFolder == sRoot)
            break;
        // Takes off the closing slash so that GetDirectory moves up to the parent. With the slash
        // left on, it would give the same folder and the loop would not end.
        sFolder._CutTo(sFolder.GetLength() - 1);
        if (sFolder.EndsWith("CommonResources"_xs))
            break;
        sFolder = xFilePath::GetDirectory(sFolder);
    }
}

bool xCResourceCookingInfo::ReadString(xCConfigFileSet const& set, xCTBuffer<xCTStr<char> const> const& sections, char const* key,
                                       xCTString<char>& value)
{
    // Files are the outer loop and sections the inner one. A general section in an earlier file
    // therefore beats a specific section in a later file.
    for (xCConfigFile const& oFile : set.GetFiles())
        for (unsigned i = 0; i < sections.GetCount(); ++i)
            if (oFile.ReadString(xCTString<char>(sections[i]).Sz(), key, value))
                return true;
    return false;
}

bool xIResourceCooker::GetVariantForPlatform(xCCookingPlatform const& platform, xCResourceRef const& reference,
                                             xCConfigFileSet const& set, xCCookingVariant& variant)
{
    // Set first, so that each early return below leaves a usable extension in the variant.
    variant.m_sExtension = c_sGenCookExtension;
    xCTStr<char> const sClass = m_pResourceClass ? xCTStr<char>(m_pResourceClass->GetName()) : xCTStr<char>();
    xCTString<char> const sClassKey(sClass);
    xCTStr<char> const aSection[] = {platform.m_sName};
    xCTString<char> sValue;
    // The key here is the full class name with its prefix, unlike the short name used for the
    // "DefaultCooking" keys. A value from the resource's own settings takes precedence over the
    // shared platform file.
    if (xCResourceCookingInfo::ReadString(set, xCTBuffer<xCTStr<char> const>(aSection, 1), sClassKey.Sz(), sValue))
        variant.m_sExtension = sValue;
    else
    {
        xCTString<char> sPlatforms(g_sArchiveManagerResourceRootDirectory);
        sPlatforms.AddStr("xCookingPlatforms.ini"_xs);
        xCConfigFile oPlatforms;
        // Without the platform file the default extension is accepted, and IsVariantValid is not
        // asked.
        if (!oPlatforms.Open(sPlatforms))
            return true;
        xCTString<char> sGenKey(sClass);
        sGenKey.AddStr("_gen"_xs);
        xCTString<char> sList;
        if (oPlatforms.ReadString(platform.m_sName.Sz(), sGenKey.Sz(), sList))
        {
            // List items have the form "Maps\Town/a.tga", with a backslash after the archive only.
            // They are compared whole, so an item written with '/' in that place does not match.
            xCTString<char> sWanted(reference.GetArchiveName());
            sWanted.AddChar('\\');
            sWanted.AddStr(reference.GetPath());
            xCTVector<xCTString<char>> vItems;
            sList.Split(',', vItems, false);
            for (xCTString<char> const& sItem : vItems)
                if (sItem == sWanted)
                    return true;
        }
        if (oPlatforms.ReadString(platform.m_sName.Sz(), sClassKey.Sz(), sValue))
            variant.m_sExtension = sValue;
    }
    // A value without a dot cannot be a file extension, so a word such as "none" in the settings
    // turns the variant down.
    if (variant.m_sExtension.FindFirstIndex('.') < 0)
        return false;
    return IsVariantValid(variant);
}

bool xIResourceCooker::IsCookUpToDate(xCCookingVariant const&, xCResourceCookingInfo& info)
{
    xCTString<char> const sSource(info.GetSourceFilePath());
    // A missing source also answers false, even when a cooked file exists.
    if (!xFile::GetFileExists(sSource.Sz()) || !xFile::GetFileExists(info.GetCookedFilePath().Sz()))
        return false;
    // Equal times count as up to date. Only the two files are compared, so a change in the
    // settings alone does not lead to a new cook.
    return xGetFileLastModifTime(info.GetCookedFilePath()) >= xGetFileLastModifTime(sSource);
}

namespace
{
// Every concrete class derived from the importer base.
template <class F>
bool _ForEachImporter(F&& visit)
{
    xIMetaClass const* pBase = xCTRegisterClass<xIResourceImporter>::MetaClass();
    if (!pBase)
        return false;
    xCTVector<xIMetaClass const*> vClasses;
    xCMetaClassLister::GrabInstance().ComputeAllInheritedClasses(*pBase, vClasses);
    for (xIMetaClass const* pClass : vClasses)
    {
        // The lister may return the base itself, and abstract classes cannot be created, so both
        // are passed over.
        if (pClass == pBase || pClass->HasItemFlags(xSMetaItemFlag::eClassAbstract))
            continue;
        auto* pImporter = static_cast<xIResourceImporter*>(pClass->CreateObject());
        if (!pImporter)
            continue;
        // The importer is deleted right after the visit, so a visitor must not keep a pointer to
        // it. Returning true from the visitor ends the walk, and that is also the result of the
        // whole function.
        bool const bStop = visit(*pImporter);
        delete pImporter;
        if (bStop)
            return true;
    }
    return false;
}
} // namespace

void xIResourceImporter::RegisterClassExtensions(xIMetaClass const& resourceClass, xCTString<char>& extensions)
{
    // Replaces what the caller passed in. Importers that answer "tga" and "png" give "tga;png",
    // and those with no extension for this class add no empty item.
    extensions.Assign(xCTStr<char>());
    _ForEachImporter([&](xIResourceImporter& importer) {
        xCTString<char> sOne;
        importer.GetImportedExtensions(resourceClass, sOne);
        if (!sOne.IsEmpty())
        {
            if (!extensions.IsEmpty())
                extensions.AddChar(';');
            extensions.AddStr(sOne);
        }
        // False keeps the walk going, since each importer has to be asked.
        return false;
    });
}

bool xIResourceImporter::_TryImport(xCResourceImportParams const& params, xIMetaClass const& resourceClass, xIResource& resource)
{
    xCTStr<char> const sPath = params.m_oReference.GetPath();
    // These three formats are read directly by the serializer, and no importer is asked about
    // them.
    if (sPath.EndsWith(".xanm"_xs) || sPath.EndsWith(".xgeo"_xs) || sPath.EndsWith(".xaset"_xs))
    {
        xCTString<char> sFile;
        params.m_oReference.GetFilePath(sFile, false);
        return xISerializable::LoadContentFromFile(resource, sFile, true);
    }
    bool bResult = false;
    bool const bTaken = _ForEachImporter([&](xIResourceImporter& importer) {
        // The first importer that accepts the request settles the result. If its Import fails, the
        // ones after it are not tried.
        if (!importer.CanImport(params, resourceClass))
            return false;
        bResult = importer.Import(params, resourceClass, resource);
        return true;
    });
    return bTaken && bResult;
}

namespace
{
// An id that a reference can name: not empty, no empty folder and no "..".
bool _IsUsableCookedResourceId(xCTStr<char> const& id)
{
    if (id.IsEmpty())
        return false;
    unsigned uStart = 0;
    // Runs one step past the last character so that the final part is checked too. The length test
    // comes first, which keeps id[i] within the text. "Town/" is refused because the part after
    // its slash is empty.
    for (unsigned i = 0; i <= id.GetLength(); ++i)
    {
        if (i < id.GetLength() && id[i] != '/')
            continue;
        xCTStr<char> const oPart(id.Sz() + uStart, i - uStart);
        if (oPart.IsEmpty() || oPart.Equals(".."_xs))
            return false;
        uStart = i + 1;
    }
    return true;
}
} // namespace

bool xCArchiveManager::ImportEntriesFromCookingDir()
{
    xCTString<char> sCooking(g_sArchiveManagerResourceRootDirectory);
    sCooking.AddStr(c_sCookingFolder);
    sCooking.AddChar('/');
    if (!xDirectoryExists(sCooking))
        return false;

    bool bAdded = false;
    xCDirectoryContent oFolders;
    xGetDirectorySubDirectories(sCooking, oFolders, "*"_xs, true);
    for (xSDirectoryContentEntry const& oFolder : oFolders)
    {
        xCTStr<char> const oName = oFolder.m_sName;
        // A leading '@' belongs to the folder name and not to the archive id: "@Maps" is looked up
        // as "Maps". The mark is handed on when the archive is created.
        bool const bAt = oName.GetFirst() == '@';
        xCTString<char> const sId(bAt ? oName + 1u : oName);
        xCArchive* pArchive = FindArchive(sId, false);
        if (!pArchive)
        {
            pArchive = &_CreateArchive(sId, bAt);
            // The main directory lies beside the cooking folder, under the root, and keeps the '@'
            // of the folder name.
            xCTString<char> sMain(g_sArchiveManagerResourceRootDirectory);
            sMain.AddStr(oName);
            sMain.AddChar('/');
            pArchive->_SetMainDirectory(sMain);
        }

        xCDirectoryContent oFiles;
        xGetDirectoryFilesRecursive(oFolder.m_sPath, oFiles, "*"_xs, true);
        for (xSDirectoryContentEntry const& oFile : oFiles)
        {
            // A path shorter than its folder cannot be cut at the folder's length, since the
            // offset would lie past its end.
            if (oFile.m_sPath.GetLength() < oFolder.m_sPath.GetLength())
                continue;
            // Below the archive folder, "Town/Props!a.tga.Texture.gen" becomes "Town/Props/a.tga".
            // Commas are then turned into slashes as well, so the check that follows sees the
            // final id.
            xCTString<char> sResourceId(oFile.m_sPath + oFolder.m_sPath.GetLength());
            _xComputeBaseFileName(sResourceId);
            sResourceId.Replace(',', '/');
            if (!_IsUsableCookedResourceId(sResourceId))
            {
                xCTString<char> sText;
                xStringBlindFormat(sText, "Cooking: \"{0}\" names no resource, skipped", oFile.m_sPath);
                xLogText(xSLogLevel::Error, "xResourceCooking", sText.Sz());
                continue;
            }
            // The id as it is added, so that a second import adds nothing.
            if (pArchive->FindEntry(sResourceId))
                continue;
            // A source cooked for two classes gives two files with the same id. The first one adds
            // the entry and the second finds it already there.
            pArchive->AddEntry(xCTStr<char>(), sResourceId);
            bAdded = true;
        }
    }
    // True only when at least one entry is new. A missing cooking folder and a tree whose entries
    // are all known both give false.
    return bAdded;
}
