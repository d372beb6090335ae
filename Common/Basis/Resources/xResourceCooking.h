// Cooking: the names of the cooked variants of resources (files below the
// "_Cooking/" folder of the resource root), the cooking settings of a source
// file, the cooking information a resource loads with, and the cooker and
// importer interfaces that the editor's tools implement.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xConfigFileSet.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaClass;
class xIResource;
class xCArchiveEntry;
class xCGlobalCookingInfos;

inline constexpr xCTStr<char> c_sGenCookExtension = ".gen"_xs;
inline constexpr xCTStr<char> c_sCookingFolder = "_Cooking"_xs;
inline constexpr xCTStr<char> c_sResourceTypePlaceholder = "[RSCTYPE]"_xs;
inline constexpr xCTStr<char> c_sFbxFileExt = ".fbx"_xs;

// The class name without its first two characters ("Texture" for xCTexture);
// empty for names of two characters or fewer.
xCTStr<char> _xGetResourceClassShortName(xIMetaClass const& resourceClass);
// root + cooking folder + "/" + the archive's folder name (ending with "/") +
// the id, with the id's first directory kept and deeper "/" turned into "!";
// every "#" becomes "_".
void _xComputeCookedBaseFileName(xCTStr<char> const& root, xCTStr<char> const& archiveFolderName, xCTStr<char> const& resourceId,
                                 xCTStr<char> const& cookingFolder, xCTString<char>& name);
// Appends "." + the class short name + the extension.
void _xAddResourceTypeCookName(xIMetaClass const& resourceClass, xCTStr<char> const& extension, xCTString<char>& name);
// The inverse of the cooked name, in place: a name ending with ".gen" loses
// ".gen" and its last extension; then "!" reads as "/".
void _xComputeBaseFileName(xCTString<char>& name);
// A cache pattern with "[RSCTYPE]" replaced by the class short name.
void _xResolveCookedPattern(xCTStr<char> const& pattern, xIMetaClass const& resourceClass, xCTString<char>& name);

// The cooked file of an entry: its cache pattern when that holds the
// extension, else the cooked base name + "." + class short name + extension.
void _xBuildCookedFileName(xCArchiveEntry const& entry, xIMetaClass const& resourceClass, xCTStr<char> const& extension,
                           xCTStr<char> const& folder, xCTString<char>& name);
// The entry's cache pattern resolved; empty when the entry has none.
void _xBuildCookedFileNameUsingCache(xCArchiveEntry const& entry, xIMetaClass const& resourceClass, xCTString<char>& name);

class xCCookingPlatform
{
public:
    explicit xCCookingPlatform(xCTStr<char> const& name) : m_sName(name) {}

    static xCCookingPlatform const PfmEditor;

    xCTString<char> m_sName;
};

class xCResourceCookingInfo
{
public:
    xCResourceCookingInfo(xIMetaClass const& resourceClass, xCArchiveEntry const& entry, xCTStr<char> const& extension,
                          xCTStr<char> const& folder, xCConfigFileSet& configuration);

    xCTStr<char> GetSourceFilePath() const;
    xCTString<char> const& GetCookedFilePath() const { return m_sCookedFilePath; }
    xCTString<char> const& GetTmpFolder() const { return m_sTmpFolder; }
    // Creates the temporary folder and names a file in it after the entry.
    xCTString<char> GetTmpFileFromEntry(xCTStr<char> const& suffix) const;
    bool CopySourceToCooking() const;
    bool CopySourceToCooking(xCTStr<char> const& source, xCTStr<char> const& cooked) const;
    void AddExtraResourceToCook(xCResourceRef const& reference, xIMetaClass const& resourceClass);

    // The settings files of a source, for the platform (when given) and then for none.
    static void ConfigureConfigFileSet(xCTStr<char> const& source, xCConfigFileSet& set, xCCookingPlatform const* platform);
    static void _ConfigureConfigFileSet(xCTStr<char> const& source, xCConfigFileSet& set, xCTStr<char> const& platform);
    // The value of key in the first of sections (in order) of the first file that has it.
    static bool ReadString(xCConfigFileSet const& set, xCTBuffer<xCTStr<char> const> const& sections, char const* key,
                           xCTString<char>& value);

    xCArchiveEntry const* m_pEntry;
    xCTString<char> m_sCookedFilePath;
    xCTString<char> m_sCookingFolder;
    xCTString<char> m_sTmpFolder;
    xCConfigFileSet* m_pConfiguration;
    xCTVector<xCResourceRefClass>* m_pExtraResources;
};

class xCCookingVariant
{
public:
    xCTString<char> m_sExtension;
};

class xIResourceCooker
{
public:
    xIResourceCooker() : m_pResourceClass(nullptr) {}
    virtual ~xIResourceCooker() {}

    virtual xIMetaClass const* GetResourceClass() { return m_pResourceClass; }
    virtual bool GetVariantForPlatform(xCCookingPlatform const& platform, xCResourceRef const& reference, xCConfigFileSet const& set,
                                       xCCookingVariant& variant);
    virtual bool PatchVariant(xCResourceCookingInfo&, xCCookingVariant&) { return true; }
    virtual bool IsVariantValid(xCCookingVariant const& variant) { return variant.m_sExtension == c_sGenCookExtension; }
    // Both files exist and the cooked one is not older than the source.
    virtual bool IsCookUpToDate(xCCookingVariant const& variant, xCResourceCookingInfo& info);
    virtual bool Cook(xCCookingVariant const& variant, xCResourceCookingInfo& info) = 0;
    virtual void OnNotifyPreCook(xCGlobalCookingInfos const&) {}
    virtual void OnNotifyPostCook(xCGlobalCookingInfos const&) {}
    virtual bool CanBeThreaded() const { return false; }

protected:
    xIMetaClass const* m_pResourceClass;
};

class xCCopyResourceCooker : public xIResourceCooker
{
public:
    bool Cook(xCCookingVariant const&, xCResourceCookingInfo& info) override { return info.CopySourceToCooking(); }
};

class xCNullResourceCooker : public xIResourceCooker
{
public:
    bool IsCookUpToDate(xCCookingVariant const&, xCResourceCookingInfo&) override { return true; }
    bool Cook(xCCookingVariant const&, xCResourceCookingInfo&) override { return true; }
};

class xCResourceImportParams
{
public:
    xUInt32 m_u32Flags = 1;
    xCResourceRef m_oReference;
};

// The base of classes that turn a foreign source file into a resource.
class xIResourceImporter : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIResourceImporter, xISerializable, 31877127);

public:
    virtual bool CanImport(xCResourceImportParams const& params, xIMetaClass const& resourceClass) = 0;
    virtual bool Import(xCResourceImportParams const& params, xIMetaClass const& resourceClass, xIResource& resource) = 0;
    virtual void GetImportedExtensions(xIMetaClass const& resourceClass, xCTString<char>& extensions) = 0;

    // The ";"-separated extensions that every concrete importer takes for the class.
    static void RegisterClassExtensions(xIMetaClass const& resourceClass, xCTString<char>& extensions);
    // Serialised objects (".xanm", ".xgeo") load directly; others go to the first importer that takes them.
    static bool _TryImport(xCResourceImportParams const& params, xIMetaClass const& resourceClass, xIResource& resource);
};
