// Resource references: an archive name and the path of one entry inside it,
// the way game data names every texture, mesh, level or text it uses.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Values/xUniqueId.h"
#include "Common/Kernel/Containers/xVector.h"

class xCMetaClass;
class xIMetaClass;
class xISerializer;
template <class T>
class xCTRegisterClass;

// Reserved archive and entry names.
extern char const g_DefaultArchiveId[];  // ">DEFARCHIVE"
extern char const g_DefaultResourceId[]; // ">DEFRSC"
extern char const g_DynamicArchiveId[];  // ">DYN"
extern char const g_AutoSaveArchiveId[]; // "_Autosave"
extern char const g_ThumbsArchiveId[];   // "_Thumbs"

class xCResourceRef
{
    xMETA_CLASS(xCResourceRef, xCNullClass, 6744155u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xCResourceRef(xIMetaClass const* resourceClass = nullptr);
    xCResourceRef(xCResourceRef const& other);
    xCResourceRef(xCTStr<char> const& archive, xCTStr<char> const& path, xIMetaClass const* resourceClass);
    xCResourceRef(xCTStr<char> const& archive, xCTStr<char> const& path, xIMetaClass const& resourceClass, bool empty);
    xCResourceRef& operator=(xCResourceRef const& other);

    static bool ComputeEmptyFlag(xCTStr<char> const& archive, xCTStr<char> const& path)
    {
        return archive.IsEmpty() && path.IsEmpty();
    }
    void _ComputeEmptyFlag() { m_bEmpty = ComputeEmptyFlag(m_sArchive, m_sPath); }

    // Both answer the new empty flag.
    bool Set(xCTStr<char> const& archive, xCTStr<char> const& path);
    bool Set(xCTStr<char> const& archive, xCTStr<char> const& path, xIMetaClass const* resourceClass);
    // Empties both texts; the class stays.
    void Clear();

    // Case-sensitive on both texts; the class plays no part.
    bool operator==(xCResourceRef const& other) const;
    bool operator!=(xCResourceRef const& other) const { return !(*this == other); }

    bool IsEmpty() const { return m_bEmpty; }
    bool IsDefault() const;
    bool IsDynamic() const { return IsResourceRefDynamic(m_sArchive, m_sPath); }
    static bool IsResourceRefDynamic(xCTStr<char> const& archive, xCTStr<char> const& path);
    bool IsVisibleForUser() const;

    xCTString<char> const& GetArchiveName() const { return m_sArchive; }
    xCTString<char> const& GetPath() const { return m_sPath; }
    xIMetaClass const* GetResourceClass() const { return m_pResourceClass; }
    void SetResourceClass(xIMetaClass const* resourceClass) { m_pResourceClass = resourceClass; }

    // Append "[archive/path]".
    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;
    static void Append(xCTString<char>& out, void const* reference);

    // The text after the last "/" of the path; empty when it has none.
    xCTStr<char> GetFileName() const;
    // The file on disk that the reference names (the flag has no effect).
    void GetFilePath(xCTString<char>& out, bool flag = false) const;
    // The reference named by a file path below the resource root, below a
    // "CommonResources" folder, or an absolute path matching a known entry.
    // Paths that climb with ".." are refused.
    bool SetFromFilePath(xCTStr<char> const& filePath);

    // Two unnamed strings, archive then path, with backslash separators.
    // A loaded reference that names a path outside its archive (a ".."
    // segment, a rooted or drive path) is refused and left empty.
    bool Serialize(xISerializer& serializer, char const* name);

    void EditInNewProcess() const;
    void SelfCheck() const
    {
        m_sArchive.SelfCheck();
        m_sPath.SelfCheck();
    }

    // True when an archive path names something outside its archive.
    static bool IsUnsafePath(xCTStr<char> const& path);

    static xCResourceRef const Empty;

protected:
    xCTString<char> m_sArchive;
    xCTString<char> m_sPath;
    xIMetaClass const* m_pResourceClass;
    bool m_bEmpty;
};

extern xCResourceRef const c_rrDynamicResourceRef;
extern xCResourceRef const c_rrDefaultResourceRef;

template <class TChar>
struct xSTStringFormat<xCResourceRef, TChar>
{
    static void Format(xCResourceRef const& value, xCTString<TChar>& out, xITypeFormatParam&) { value.Format(out); }
};

// A reference whose class is the resource class T.
template <class T>
class xCTResourceRef : public xCResourceRef
{
public:
    xCTResourceRef() : xCResourceRef(nullptr) {}
    xCTResourceRef(xCResourceRef const& other) : xCResourceRef(other) {}
    xCTResourceRef(xCTStr<char> const& archive, xCTStr<char> const& path) : xCResourceRef(archive, path, nullptr) {}
    xCTResourceRef& operator=(xCResourceRef const& other)
    {
        xCResourceRef::operator=(other);
        return *this;
    }
};

// Defined with the typed references' meta class (xResourceRefMetaClass.h),
// which a unit reflecting an xCTResourceRef<T> includes.
template <class T>
class xCTRegisterClass<xCTResourceRef<T>>;

// A reference with the class it is loaded as.
class xCResourceRefClass : public xCResourceRef
{
public:
    xCResourceRefClass() : xCResourceRef(nullptr), m_pClass(nullptr) {}
    xCResourceRefClass(xCResourceRef const& reference, xIMetaClass const* resourceClass)
        : xCResourceRef(reference), m_pClass(resourceClass)
    {
    }

    xIMetaClass const* GetClass() const { return m_pClass; }

    xIMetaClass const* m_pClass;
};

class xCResourceRefClassList : public xCTVector<xCResourceRefClass>
{
public:
    // The element with the same texts, empty flag and class, else a new copy.
    xCResourceRefClass& Add(xCResourceRefClass const& element);
    void Merge(xCResourceRefClassList const& other);
    // One "archive|path|class" line per non-empty reference.
    bool SaveToCache(xCTStr<char> const& file) const;
    bool ReadFromCache(xCTStr<char> const& file);
};

// A reference with a unique id, as level links carry it.
class xCResourceUniqueId
{
    xMETA_CLASS(xCResourceUniqueId, xCNullClass, 105465753u);

public:
    // Both fields, read-only for editing.
    static void StaticConstructor(xCMetaClass& meta);

    bool SetNull();
    void SetupNew(xCResourceRef const& reference);
    // Version word 1, the reference, the unique id; a loaded version word
    // other than 1 fails (logged).
    bool Serialize(xISerializer& serializer, char const* name);
    // "(Empty)" or "archive/path".
    void BuildLabel(xCTString<char>& out) const;

    xCResourceRef m_oRef;
    xCUniqueId m_oId;
};
