// The binary format reader, with the reader of the per-object class records
// of format versions below 10.
#include "Common/Basis/Serialization/xBinaryLoader.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfoLoaderHarvester.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Kernel/Streams/xBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace
{
// Both values are tested before a reference is taken as an index into the object table.
constexpr xUInt32 c_u32NullReference = 0xFFFFFFFFu;
constexpr xUInt32 c_u32MainReference = 0xFFFFFFFEu;
// Minor versions of format 1.x at which the layout changes: files below 10 have no class table,
// below 5 no class ids in their records, below 3 no header flags, and below 2 they are refused.
constexpr xUInt16 c_u16FirstClassTableVersion = 10;
constexpr xUInt16 c_u16FirstClassIdVersion = 5;
constexpr xUInt16 c_u16FirstFlagsVersion = 3;
constexpr xUInt16 c_u16OldestVersion = 2;
// Long texts are read in pieces, so that a damaged length never allocates
// more than the stream really holds.
constexpr xUInt32 c_u32ReadPiece = 1u << 20;
// The fewest bytes one object takes: its table entry and an empty record.
constexpr xUInt32 c_u32MinObjectBytes = 16;
// Records nested in records, each a level of the C++ stack: a damaged file
// must not exhaust it.
constexpr unsigned c_uMaxRecordDepth = 256;

// Puts the value together byte by byte, lowest first, so the result depends on neither the
// machine's byte order nor the buffer's alignment: 0C 00 00 00 gives 12.
xUInt32 _LoadU32(xUInt8 const* bytes)
{
    return xUInt32(bytes[0]) | (xUInt32(bytes[1]) << 8) | (xUInt32(bytes[2]) << 16) | (xUInt32(bytes[3]) << 24);
}

// UTF-16 units to characters: a high and a low surrogate join into one
// code point; a lone surrogate stays as it is.
void _DecodeUtf16(xUInt16 const* units, unsigned count, xCTVector<wchar_t>& chars)
{
    chars.Clear();
    // Sized for the longest result, one character per unit; each joined pair leaves one place
    // unused, which the last SetLength cuts off.
    chars.SetLength(count, false);
    unsigned uOut = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        xUInt32 u32Code = units[i];
        if (u32Code >= 0xD800u && u32Code <= 0xDBFFu && i + 1 < count && units[i + 1] >= 0xDC00u &&
            units[i + 1] <= 0xDFFFu)
        {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra increment steps over the low half.
            u32Code = 0x10000u + ((u32Code - 0xD800u) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        }
        chars[uOut++] = wchar_t(u32Code);
    }
    chars.SetLength(uOut, false);
}

xIMetaClass const* _GetSerializableClass()
{
    return xCTRegisterClass<xISerializable>::MetaClass();
}
} // namespace

// The class records that files before version 10 keep in front of each
// object: name, id (from version 5), major and minor, per class of the chain.
class xCBinaryLoaderHarvester : public xIClassInfoHarvester
{
public:
    xCBinaryLoaderHarvester(xCBinaryLoader& loader, xISerializable& object) : m_rLoader(loader), m_rObject(object) {}

    // Called once per class of the object's own chain, and reads the matching record from the file
    // as it goes. Answering false ends the walk and fails the object's record.
    bool OnNewClass(xCTStr<char> const& name, xUInt32 id, xUInt32 major, xUInt32 minor) override
    {
        // A skipped class reads nothing, so the next record in the file is matched against a class
        // further along the chain.
        if (m_iSkipCount > 0)
        {
            --m_iSkipCount;
            return true;
        }
        // After a class mismatch that the hook accepted, the remaining classes pass without
        // reading, as no more class records are expected in front of the fields.
        if (m_bStop)
            return true;

        bool const bHasId = m_rLoader.GetFileVersion().GetMinor() >= c_u16FirstClassIdVersion;
        unsigned uRecordedId = 0;
        unsigned uMajor = 0;
        unsigned uMinor = 0;
        // The reads follow the file's field order, and the id is read only where the version has
        // one; reading it from an older file would swallow the major version.
        if (!m_rLoader.Serialize(m_sLastName, nullptr) || (bHasId && !m_rLoader.Serialize(uRecordedId, nullptr)) ||
            !m_rLoader.Serialize(uMajor, nullptr) || !m_rLoader.Serialize(uMinor, nullptr))
            return false;

        xSClassInfo oRecorded(uMajor, uMinor);
        bool bSameClass = true;
        // Without an id the name is the only sign that the recorded chain differs from the present
        // one, so the object's hook decides whether loading may go on.
        if (!bHasId && !m_sLastName.Equals(name))
        {
            // If the recorded class still exists, its version is filed under its own id, not under
            // that of the class now being visited.
            if (xIMetaClass const* pFound = xCMetaClassLister::GrabInstance().FindMetaClassByName(m_sLastName.Sz()))
                m_rLoader.AddLoadedClassInfo(pFound->GetId(), m_sLastName, oRecorded);
            xCTString<char> sRecordedName(m_sLastName);
            xCSerializationChangeInfo oChange(m_rLoader, sRecordedName, name, oRecorded, m_iSkipCount);
            oChange.m_u32CurrentId = id;
            if (!m_rObject.OnLoadingChangedClassHierarchy(oChange))
                return false;
            // Compared only after the hook has run. Names that still differ mean this record
            // belongs to another class, which ends the reading of class records.
            bSameClass = sRecordedName.Equals(name);
            m_bStop = !bSameClass;
        }
        // The major version must match exactly, while the recorded minor may be older: a class at
        // 2.3 accepts a record of 2.1 but refuses 2.4 and 3.0.
        if (oRecorded.GetMajorVersion() != major || oRecorded.GetMinorVersion() > minor)
            return false;
        if (bHasId)
            m_rLoader.AddLoadedClassInfo(uRecordedId, name, oRecorded);
        else if (bSameClass)
            m_rLoader.AddLoadedClassInfo(id, name, oRecorded);
        return true;
    }

private:
    xCBinaryLoader& m_rLoader;
    xISerializable& m_rObject;
    bool m_bStop = false;
    int m_iSkipCount = 0;
    xCTString<char> m_sLastName;
};

// Reads from the in-memory body while one is open, otherwise from the stream. A body read that
// does not fit fails without moving the position.
bool xCBinaryLoader::_Read(void* buffer, unsigned size)
{
    if (m_pu8Body)
    {
        // Comparing with the bytes left avoids a sum that could wrap: at position 96 of 100, a
        // read of 8 fails because 4 < 8. At the very end even a read of zero bytes fails, so
        // callers with an empty text or block do not come here.
        if (m_u32BodyPosition >= m_u32BodySize || m_u32BodySize - m_u32BodyPosition < size)
            return false;
        std::memcpy(buffer, m_pu8Body + m_u32BodyPosition, size);
        m_u32BodyPosition += size;
        return true;
    }
    if (!m_pStream || !m_pStream->Read(buffer, size))
        return false;
    // Only stream reads are counted; _GetRemaining needs the count for the loader's own file,
    // which has no body in memory.
    m_u64Consumed += size;
    return true;
}

bool xCBinaryLoader::_ReadU32FromStream(xUInt32& value)
{
    xUInt8 au8Bytes[4];
    if (!_Read(au8Bytes, 4))
        return false;
    value = _LoadU32(au8Bytes);
    return true;
}

xCBinaryLoader::xCBinaryLoader() : m_oFileVersion(1, 12) {}

xCBinaryLoader::~xCBinaryLoader()
{
    Close();
}

bool xCBinaryLoader::Open(xIReadBinaryStream& stream)
{
    // The stream is borrowed, not owned: it must stay alive until Close or until another Open
    // replaces it.
    m_pStream = &stream;
    // Null for other kinds of stream; _BeginBody then leaves all reading to the stream itself.
    m_pMemoryStream = dynamic_cast<xCMemoryBinaryStream*>(&stream);
    m_sError = xCTStr<char>();
    if (ReadHeader())
        return true;
    // Logged while the pointer is still set, because the message takes its source name from the
    // stream.
    _LogFailure();
    m_pStream = nullptr;
    m_pMemoryStream = nullptr;
    return false;
}

bool xCBinaryLoader::Open(xCTStr<char> const& path)
{
    Close();
    m_sPath = path;
    if (!m_oFile.OpenAsRead(path))
        return false;
    xUInt32 const u32Size = m_oFile.GetFileSize();
    // A size of uMax counts as unknown and is widened to u64Max, which makes _GetRemaining report
    // no bound for this file.
    m_u64StreamSize = u32Size == xCt::uMax ? xCt::u64Max : u32Size;
    // Must be zero before the header is read, since the header's bytes count as consumed too.
    m_u64Consumed = 0;
    if (Open(static_cast<xIReadBinaryStream&>(m_oFile)))
        return true;
    m_oFile.Close();
    return false;
}

// Closes only the loader's own file; a stream passed in by a caller is merely forgotten. Calling
// it again has no further effect.
void xCBinaryLoader::Close()
{
    if (m_oFile.IsOpen())
        m_oFile.Close();
    m_pStream = nullptr;
    m_pMemoryStream = nullptr;
    m_u64StreamSize = xCt::u64Max;
    m_u64Consumed = 0;
}

xCTStr<char> xCBinaryLoader::GetDebugDataSourceName() const
{
    if (!m_pStream)
        return "<Null Binary Stream>"_xs;
    xCTStr<char> const sName = m_pStream->GetDebugDataSourceName();
    // The loader's own file falls back to the path it was opened with when the stream gives no
    // name; another stream's empty name is returned as it is.
    return sName.IsEmpty() && m_pStream == &m_oFile ? xCTStr<char>(m_sPath) : sName;
}

bool xCBinaryLoader::ReadHeader()
{
    xUInt32 u32Word = 0;
    if (!_ReadU32(u32Word))
        return _Fail("cannot read the format version");
    // Data without a header has the begin mark where the version word would be. It is tested
    // before the range check so that such data gets its own message.
    if (u32Word == ms_uBeginBlock)
    {
        m_oFileVersion = xCVersion(1, 1);
        m_pStream->SeekToBeginning();
        m_u64Consumed = 0;
        return _Fail("header-less format 1.1 is not supported");
    }
    // The minor version has 16 bits, so a larger word must be refused before the cast: 0x1000C
    // would otherwise pass as version 12.
    if (u32Word > 0xFFFFu)
        return _Fail("format version word out of range");
    m_oFileVersion = xCVersion(1, xUInt16(u32Word));
    if (u32Word < c_u16OldestVersion)
        return _Fail("format version too old");
    if (u32Word >= c_u16FirstFlagsVersion)
        return ReadHeaderFlags();
    return true;
}

bool xCBinaryLoader::ReadHeaderFlags()
{
    xUInt32 u32Count = 0;
    if (!_ReadU32(u32Count))
        return _Fail("cannot read the flag count");
    xCTString<char> sName;
    xCTString<char> sValue;
    // Nothing is allocated from the count, so a damaged one merely runs until the first failed
    // read.
    for (xUInt32 i = 0; i < u32Count; ++i)
    {
        if (!Serialize(sName, nullptr) || !Serialize(sValue, nullptr))
            return _Fail("cannot read a header flag");
        ProcessFlag(sName, sValue);
    }
    return true;
}

// Consumes the four bytes whether or not they match, and sets no error text; each caller names the
// mark it missed.
bool xCBinaryLoader::ReadCheckBlock(xUInt32 mark)
{
    xUInt32 u32Word = 0;
    return _ReadU32(u32Word) && u32Word == mark;
}

// Loads in the order of the file: class table (from version 10), object table, one record per
// table object, and the main object last. Every table object is created before the first record is
// read, so a pointer can refer to an object whose fields come later.
bool xCBinaryLoader::ProcessObjectAndPointers(xISerializable& object, char const* name)
{
    m_sError = xCTStr<char>();
    if (!m_pStream)
        return _Fail("no stream");
    // Set before any record is read, because pointers in the table objects may refer to the main
    // object.
    SetMainObject(&object);

    _BeginBody();
    bool bDone = (m_oFileVersion.GetMinor() < c_u16FirstClassTableVersion || _ReadClassTable()) && _ReadObjectTable();
    for (unsigned i = 0; bDone && i < GetObjectTable().GetCount(); ++i)
    {
        // Pointers read from here on are noted as coming from object i; _DestroyOrphans later uses
        // these links to find what can be reached.
        m_oPointers.SetSource(i);
        _SetLoadingOwner(GetObjectTable()[i]);
        bDone = _ReadRecord(*GetObjectTable()[i], m_voCreated[i].m_tValue);
    }
    m_oPointers.SetSource(xCLoadedObjectGraph::c_u32Main);
    _SetLoadingOwner(&object);
    if (bDone)
        bDone = Serialize(object, name);
    // Runs on success and failure alike, so the stream's position is moved and no later read goes
    // to the body.
    _EndBody();
    if (!bDone)
    {
        _LogFailure();
        // No post-load is called for a failed load; the objects it created are released instead.
        _ReleaseFailedObjects();
        return false;
    }

    // Orphans go after the post-loads: one may own objects it took, which its
    // destruction frees while the table still lists them.
    CallPostLoads();
    _DestroyOrphans();
    ClearPostLoads();
    ProcessObjectsToDelete();
    // Clearing these lists frees no object: they hold plain pointers, and the objects that survive
    // stay with those that took or reached them.
    m_voCreated.Clear();
    m_oPointers.Reset(0);
    ForgetTakenObjects();
    return true;
}

bool xCBinaryLoader::_ReadClassTable()
{
    xUInt32 u32Count = 0;
    if (!ReadCheckBlock(ms_uBeginBlock))
        return _Fail("missing begin mark of the class table");
    if (!_ReadU32(u32Count))
        return _Fail("cannot read the class count");
    // Checked before the loop, so a damaged count cannot make the list grow past the limit.
    if (u32Count > c_u32MaxClassCount)
        return _Fail("too many classes");

    xCTVector<xCMetaClassSaveInfo>& rvoClasses = GrabClassSaveInfos();
    for (xUInt32 i = 0; i < u32Count; ++i)
    {
        xCMetaClassSaveInfo oClass;
        xUInt32 u32Major = 0;
        xUInt32 u32Minor = 0;
        if (!Serialize(oClass.m_sName, nullptr) || !_ReadU32(oClass.m_uId) || !_ReadU32(u32Major) ||
            !_ReadU32(u32Minor) || !_ReadU32(oClass.m_uParentId))
            return _Fail("cannot read a class entry");
        // Versions are stored as 32-bit words but kept in 16 bits; a larger value would be cut to
        // a different version.
        if (u32Major > 0xFFFFu || u32Minor > 0xFFFFu)
            return _Fail("class version out of range");
        oClass.m_uVersionMaj = xUInt16(u32Major);
        oClass.m_uVersionMin = xUInt16(u32Minor);
        rvoClasses.AddCopy(oClass);
    }
    if (!ReadCheckBlock(ms_uEndBlock))
        return _Fail("missing end mark of the class table");
    // Waits until every entry has been added, since it works from the complete list.
    RebuildBuildMetaClassInfoCache();
    // Once the table supplies the versions, the records need no load-info levels of their own. An
    // empty table leaves the setting as it was.
    if (!rvoClasses.IsEmpty())
        SetUseLoadInfo(false);
    return true;
}

bool xCBinaryLoader::_ReadObjectTable()
{
    bool const bHasClassTable = m_oFileVersion.GetMinor() >= c_u16FirstClassTableVersion;
    if (bHasClassTable && !ReadCheckBlock(ms_uBeginBlock))
        return _Fail("missing begin mark of the object table");
    xUInt32 u32Count = 0;
    if (!_ReadU32(u32Count))
        return _Fail("cannot read the object count");
    xUInt32 const u32Remaining = _GetRemaining();
    // With 160 bytes left, at most 160 / 16 = 10 objects are believable. A remaining size of uMax
    // means unknown, and the check is left out.
    if (u32Remaining != xCt::uMax && u32Count > u32Remaining / c_u32MinObjectBytes)
        return _Fail("object count larger than the data");

    xCTVector<xCMetaClassSaveInfo> const& rvoClasses = GetClassSaveInfos();
    xCTVector<xUInt32> vu32ClassIds;
    // A count the data bounds is reserved at once; any other grows as read.
    bool const bBounded = u32Remaining != xCt::uMax;
    if (bBounded)
        vu32ClassIds.SetLength(u32Count, true);
    xCTString<char> sName;
    for (xUInt32 i = 0; i < u32Count; ++i)
    {
        xUInt32 u32ClassId = 0;
        if (bHasClassTable)
        {
            // From version 10 an entry is an index into the class table; older files store the
            // class id itself, followed by a name that is read only to get past it.
            xUInt32 u32Index = 0;
            if (!_ReadU32(u32Index))
                return _Fail("cannot read the object table");
            if (u32Index >= rvoClasses.GetCount())
                return _Fail("class index out of range in the object table");
            u32ClassId = rvoClasses[u32Index].m_uId;
        }
        else if (!_ReadU32(u32ClassId) || !Serialize(sName, nullptr))
            return _Fail("cannot read the object table");
        if (bBounded)
            vu32ClassIds[i] = u32ClassId;
        else
            vu32ClassIds.AddCopy(u32ClassId);
    }
    if (bHasClassTable && !ReadCheckBlock(ms_uEndBlock))
        return _Fail("missing end mark of the object table");
    // Objects are created only after the whole table has been read, so a damaged table leaves none
    // to release.
    return _CreateTableObjects(vu32ClassIds);
}

bool xCBinaryLoader::_CreateTableObjects(xCTVector<xUInt32> const& classIds)
{
    xUInt32 const u32Count = classIds.GetCount();
    xCTVector<xISerializable*>& rvpObjects = GrabObjectTable();
    // The object table and the created list run in parallel: entry i of both is the same object,
    // and the pointer references in the file use the same index.
    rvpObjects.SetLength(u32Count, true);
    m_voCreated.SetLength(u32Count, true);
    m_oPointers.Reset(0);
    xIMetaClass const* const pSerializable = _GetSerializableClass();
    // Tables list runs of objects of one class: look each run's class up once.
    xIMetaClass const* pClass = nullptr;
    bool bSerializable = false;
    for (xUInt32 i = 0; i < u32Count; ++i)
    {
        // For the ids 7, 7, 7, 9 the class is looked up twice, at the first 7 and at the 9.
        if (i == 0 || classIds[i] != classIds[i - 1])
        {
            pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(classIds[i]);
            bSerializable =
                pClass && pSerializable && (pClass == pSerializable || pClass->IsChildOfClass(*pSerializable));
        }
        // Serialisable classes have xISerializable as their first base, so
        // the object and its xISerializable part share their address.
        void* const pBlock = bSerializable ? pClass->CreateObject() : nullptr;
        if (!pBlock)
        {
            // Both lists are cut to the objects that exist, so that _ReleaseFailedObjects meets no
            // empty entry.
            rvpObjects.SetLength(i, false);
            m_voCreated.SetLength(i, false);
            return _Fail(bSerializable ? "cannot create an object of a class of the object table"
                                       : "unknown or non-serialisable class in the object table");
        }
        rvpObjects[i] = static_cast<xISerializable*>(pBlock);
        m_voCreated[i] = xCTPair<void*, xIMetaClass const*>(pBlock, pClass);
    }
    m_oPointers.Reset(u32Count);
    return true;
}

// Destroys the created objects that are neither reached through the pointers read nor taken by an
// owner.
void xCBinaryLoader::_DestroyOrphans()
{
    xCTVector<xISerializable*>& rvpObjects = GrabObjectTable();
    xCTVector<bool> vbReached;
    m_oPointers.ComputeReached(vbReached);
    // Going backwards keeps the indices still to be visited valid after a removal, and with them
    // their match with the reached flags.
    for (unsigned i = m_voCreated.GetCount(); i-- > 0;)
    {
        // A pointer that reached an object does not own it: only a taker does.
        if ((i < vbReached.GetCount() && vbReached[i]) || IsLoadedObjectTaken(*rvpObjects[i]))
            continue;
        // Taken off the post-load list before it is destroyed, so that list keeps no pointer to a
        // dead object.
        RemoveObjectFromPostLoad(*rvpObjects[i]);
        rvpObjects.Remove(i);
        // The block goes back through the class that created it, as the table knows the object
        // only by its base type.
        m_voCreated[i].m_tValue->DestroyObject(m_voCreated[i].m_tKey);
        m_voCreated.Remove(i);
    }
}

// Unlike _DestroyOrphans, this also destroys objects that pointers reached, so pointers read
// before the failure must not be followed unless their target was taken.
void xCBinaryLoader::_ReleaseFailedObjects()
{
    // A pointer that reached an object does not own it: only a taker does.
    xCTVector<xISerializable*> const& rvpObjects = GetObjectTable();
    for (unsigned i = 0; i < m_voCreated.GetCount(); ++i)
        if (!IsLoadedObjectTaken(*rvpObjects[i]))
            m_voCreated[i].m_tValue->DestroyObject(m_voCreated[i].m_tKey);
    m_voCreated.Clear();
    m_oPointers.Reset(0);
    ClearPostLoads();
    ForgetTakenObjects();
}

// The object's class is not known here, so _ReadRecord has the object walk its own chain. The main
// object and objects nested by value come this way.
bool xCBinaryLoader::Serialize(xISerializable& object, char const*)
{
    return _ReadRecord(object, nullptr);
}

namespace
{
// The class chain of an object from its own class up to its root, as
// xISerializable::HarvestClassInfo walks it.
bool _xHarvestClassChain(xIMetaClass const& metaClass, xIClassInfoHarvester& harvester)
{
    for (xIMetaClass const* pClass = &metaClass; pClass && !pClass->IsNullMetaClass(); pClass = pClass->GetSuperClass())
    {
        xCVersion const oVersion = pClass->GetVersion();
        // A refusal from the harvester ends the walk at once and becomes the answer.
        if (!harvester.OnNewClass(pClass->GetName(), pClass->GetId(), oVersion.GetMajor(), oVersion.GetMinor()))
            return false;
    }
    return true;
}
} // namespace

// The index must lie within the class table; _ReadRecord checks that before calling.
bool xCBinaryLoader::_CheckRecordClasses(xISerializable& object, xIMetaClass const* createdClass, xUInt32 classIndex)
{
    // With the versions in the class table (no load-info levels) the check
    // of a class chain that needed no hook gives the same answer every time.
    bool const bCacheable = createdClass && !GetUseLoadInfo();
    if (bCacheable && classIndex < m_vpCheckedClasses.GetCount() && m_vpCheckedClasses[classIndex] == createdClass)
        return true;
    xCClassInfoLoaderHarvester oHarvester(*this, object, GetClassSaveInfos()[classIndex].m_uId);
    // An object created from its meta class has that class: no need to look
    // it up again by the object's type.
    if (!(createdClass ? _xHarvestClassChain(*createdClass, oHarvester) : object.HarvestClassInfo(oHarvester)))
        return false;
    // A chain with changed classes is not remembered, because its hook has to run again for each
    // object.
    if (bCacheable && !oHarvester.HasChangedClasses())
    {
        if (m_vpCheckedClasses.GetCount() <= classIndex)
            m_vpCheckedClasses.SetLength(GetClassSaveInfos().GetCount(), true);
        // One class is remembered per table index; a different created class at the same index is
        // checked in full and replaces it.
        m_vpCheckedClasses[classIndex] = createdClass;
    }
    return true;
}

// Reads one framed record: begin mark, class information, the object's fields, end mark. A null
// created class means that only the object itself can tell its class.
bool xCBinaryLoader::_ReadRecord(xISerializable& object, xIMetaClass const* createdClass)
{
    if (!ReadCheckBlock(ms_uBeginBlock))
        return _Fail("missing begin mark of an object record");
    // The load-info stack bounds the nesting only while it is in use.
    bool const bUseLoadInfo = GetUseLoadInfo();
    if (m_uRecordDepth >= c_uMaxRecordDepth || (bUseLoadInfo && !PushLoadInfo()))
        return _Fail("objects nested too deeply");
    ++m_uRecordDepth;

    bool bDone = false;
    if (m_oFileVersion.GetMinor() >= c_u16FirstClassTableVersion)
    {
        xUInt32 u32Index = 0;
        // The result of _Fail is not needed here, as bDone is already false; the call only records
        // the reason.
        if (!_ReadU32(u32Index))
            _Fail("cannot read the class index of an object record");
        else if (u32Index >= GetClassSaveInfos().GetCount())
            _Fail("class index out of range in an object record");
        else
        {
            // Most records repeat a class chain already checked.
            bool const bChecked = createdClass && u32Index < m_vpCheckedClasses.GetCount() &&
                                  m_vpCheckedClasses[u32Index] == createdClass && !bUseLoadInfo;
            bDone = bChecked || _CheckRecordClasses(object, createdClass, u32Index) ||
                    _Fail("recorded classes do not match the object's");
        }
    }
    else
    {
        // In older files the class records stand right here, so they must be read for every
        // object; no earlier check can replace that.
        xCBinaryLoaderHarvester oHarvester(*this, object);
        bDone = object.HarvestClassInfo(oHarvester) || _Fail("recorded classes do not match the object's");
    }
    // The object reads its fields by calling back into this loader, and nested objects come
    // through _ReadRecord again, one level deeper.
    bDone = bDone && (object.Serialize(*this) || _Fail("an object refused its fields"));
    if (bUseLoadInfo)
        PopLoadInfo();
    // The level is given back before a failure returns, so the depth is right again for whatever
    // is read next.
    --m_uRecordDepth;
    if (!bDone)
        return false;
    // Catches an object that read fewer or more bytes than were written for it, before the mistake
    // spreads into the next record.
    if (!ReadCheckBlock(ms_uEndBlock))
        return _Fail("missing end mark of an object record");
    // Comes after the fields, so a nested object is registered before the one that contains it.
    RegisterPostLoad(object);
    return true;
}

// Searches the table for the object's index, because the pointer graph works with indices. An
// object outside the table changes nothing.
void xCBinaryLoader::DropPointerRead(xISerializable const& object)
{
    xCTVector<xISerializable*> const& rTable = GetObjectTable();
    for (unsigned i = 0; i < rTable.GetCount(); ++i)
        if (rTable[i] == &object)
        {
            m_oPointers.DropPointer(i);
            return;
        }
}

bool xCBinaryLoader::Serialize(xISerializable*& pointer, char const*)
{
    xUInt32 u32Reference = 0;
    if (!_ReadU32(u32Reference))
        return _Fail("cannot read a pointer");
    if (u32Reference == c_u32NullReference)
        pointer = nullptr;
    else if (u32Reference == c_u32MainReference)
        pointer = GetMainObject();
    else if (u32Reference < GetObjectTable().GetCount())
    {
        // The target exists but its fields may not have been read yet, so during loading only its
        // address can be relied on. With three table objects, 0 to 2 are valid and 3 fails.
        pointer = GetObjectTable()[u32Reference];
        // Null and the main object are not recorded, as neither is an entry of the object table.
        m_oPointers.AddPointer(u32Reference);
    }
    else
        return _Fail("pointer out of range");
    return true;
}

bool xCBinaryLoader::Serialize(int& value, char const*)
{
    xUInt32 u32Value = 0;
    if (!_ReadU32(u32Value))
        return _Fail("cannot read a value");
    // The cast keeps the bits, so 0xFFFFFFFF becomes -1.
    value = int(u32Value);
    return true;
}

bool xCBinaryLoader::Serialize(unsigned int& value, char const*)
{
    return _ReadU32(value) || _Fail("cannot read a value");
}

bool xCBinaryLoader::Serialize(long long& value, char const*)
{
    unsigned long long u64Value = 0;
    if (!Serialize(u64Value, nullptr))
        return false;
    value = static_cast<long long>(u64Value);
    return true;
}

bool xCBinaryLoader::Serialize(unsigned long long& value, char const*)
{
    xUInt8 au8Bytes[8];
    if (!_Read(au8Bytes, 8))
        return _Fail("cannot read a value");
    // The low half comes first; the high half is widened before the shift, which would otherwise
    // exceed its 32 bits.
    value = _LoadU32(au8Bytes) | (static_cast<unsigned long long>(_LoadU32(au8Bytes + 4)) << 32);
    return true;
}

bool xCBinaryLoader::Serialize(float& value, char const*)
{
    xUInt32 u32Bits = 0;
    if (!_ReadU32(u32Bits))
        return _Fail("cannot read a value");
    // The bits are taken over unchanged rather than converted: 0x3F800000 becomes 1.0.
    value = std::bit_cast<float>(u32Bits);
    return true;
}

bool xCBinaryLoader::Serialize(bool& value, char const*)
{
    xUInt8 u8Value = 0;
    if (!_Read(&u8Value, 1))
        return _Fail("cannot read a value");
    // Any byte other than zero counts as true, so the bool never holds a raw value from the file.
    value = u8Value != 0;
    return true;
}

bool xCBinaryLoader::Serialize(unsigned char& value, char const*)
{
    return _Read(&value, 1) || _Fail("cannot read a value");
}

bool xCBinaryLoader::Serialize(xCTString<char>& value, char const*)
{
    xUInt32 u32Length = 0;
    if (!m_pu8Body)
        return _ReadLength(u32Length, 1) && _ReadStringFromStream(value, u32Length);
    // In memory the length is checked against the bytes left, so the text
    // is read straight into a buffer of its size.
    if (!_ReadU32(u32Length))
        return _Fail("cannot read a string length");
    if (u32Length > c_u32MaxStringLength)
        return _Fail("string length over the limit");
    // Comparing with the bytes left avoids adding the length to the position, a sum that could
    // wrap. The check also comes before Resize, so a damaged length allocates nothing.
    if (u32Length > m_u32BodySize - m_u32BodyPosition)
        return _Fail("string longer than the data");
    if (u32Length == 0)
    {
        value = xCTStr<char>();
        return true;
    }
    char* const pBuffer = value.Resize(u32Length);
    std::memcpy(pBuffer, m_pu8Body + m_u32BodyPosition, u32Length);
    m_u32BodyPosition += u32Length;
    // Set once the characters are in the buffer, which Resize had only made room for.
    value._SetLength(u32Length);
    return true;
}

// Expects a length already checked by _ReadLength, which still lets a false one through when the
// stream's size is unknown.
bool xCBinaryLoader::_ReadStringFromStream(xCTString<char>& value, xUInt32 length)
{
    if (length == 0)
    {
        value = xCTStr<char>();
        return true;
    }
    if (m_pStream->Eof())
        return _Fail("string past the end of the data");
    if (length <= c_u32ReadPiece)
    {
        char* const pBuffer = value.Resize(length);
        if (!_Read(pBuffer, length))
        {
            // The buffer may be partly filled by now, so the value is emptied rather than left
            // with half a text.
            value = xCTStr<char>();
            return _Fail("cannot read a string");
        }
        value._SetLength(length);
        return true;
    }
    // Collected in a string of its own, so the caller's value changes only when the whole text has
    // arrived. A length of 2.5 MiB is read as 1, 1 and 0.5 MiB.
    xCTString<char> sRead;
    xUInt32 u32Done = 0;
    while (u32Done < length)
    {
        xUInt32 const u32Piece = length - u32Done < c_u32ReadPiece ? length - u32Done : c_u32ReadPiece;
        char* const pBuffer = sRead.Resize(u32Done + u32Piece);
        if (!_Read(pBuffer + u32Done, u32Piece))
            return _Fail("cannot read a string");
        u32Done += u32Piece;
        // Counts the piece as content before the next Resize, which has to keep the bytes read so
        // far.
        sRead._SetLength(u32Done);
    }
    value = static_cast<xCTString<char>&&>(sRead);
    return true;
}

bool xCBinaryLoader::_ReadWideUnits(xUInt32 units, xCTVector<wchar_t>& chars)
{
    xCTVector<xUInt16> vu16Units;
    xCTVector<xUInt8> vu8Bytes;
    xUInt32 u32Done = 0;
    while (u32Done < units)
    {
        xUInt32 const u32Piece = units - u32Done < c_u32ReadPiece ? units - u32Done : c_u32ReadPiece;
        // Pieces are counted in units, so each one takes twice as many bytes.
        vu8Bytes.SetLength(u32Piece * 2, false);
        if (!_Read(vu8Bytes.GetData(), u32Piece * 2))
            return _Fail("cannot read a wide string");
        vu16Units.SetLength(u32Done + u32Piece, false);
        for (xUInt32 i = 0; i < u32Piece; ++i)
            vu16Units[u32Done + i] = xUInt16(vu8Bytes[2 * i] | (vu8Bytes[2 * i + 1] << 8));
        u32Done += u32Piece;
    }
    // Decoded only when all units are present, because a surrogate pair may be split between two
    // pieces.
    _DecodeUtf16(vu16Units.GetData(), units, chars);
    return true;
}

bool xCBinaryLoader::Serialize(xCTString<wchar_t>& value, char const*)
{
    xUInt32 u32Units = 0;
    xCTVector<wchar_t> vChars;
    // The stored length counts 16-bit units, hence the unit size of 2: a length of 10 needs 20
    // bytes.
    if (!_ReadLength(u32Units, 2) || !_ReadWideUnits(u32Units, vChars))
        return false;
    if (vChars.IsEmpty())
    {
        value = xCTStr<wchar_t>();
        return true;
    }
    wchar_t* const pBuffer = value.Resize(vChars.GetCount());
    for (unsigned i = 0; i < vChars.GetCount(); ++i)
        pBuffer[i] = vChars[i];
    value._SetLength(vChars.GetCount());
    return true;
}

bool xCBinaryLoader::Serialize(char* chars, unsigned count, char const*)
{
    xUInt32 u32Length = 0;
    if (!_ReadLength(u32Length, 1))
        return false;
    // The count includes the closing zero: a buffer of 8 takes at most 7 characters, and one of 0
    // refuses even an empty text.
    if (u32Length >= count)
        return _Fail("text longer than its buffer");
    if (u32Length != 0 && !_Read(chars, u32Length))
        return _Fail("cannot read a text");
    chars[u32Length] = 0;
    return true;
}

bool xCBinaryLoader::Serialize(wchar_t* chars, unsigned count, char const*)
{
    xUInt32 u32Units = 0;
    xCTVector<wchar_t> vChars;
    if (!_ReadLength(u32Units, 2))
        return false;
    // Units never decode into more characters than there are units.
    if (u32Units >= xUInt64(count) * 2)
        return _Fail("wide text longer than its buffer");
    if (!_ReadWideUnits(u32Units, vChars))
        return false;
    if (vChars.GetCount() >= count)
        return _Fail("wide text longer than its buffer");
    for (unsigned i = 0; i < vChars.GetCount(); ++i)
        chars[i] = vChars[i];
    chars[vChars.GetCount()] = 0;
    return true;
}

bool xCBinaryLoader::Serialize(void* bytes, unsigned size, char const*)
{
    xUInt32 u32Stored = 0;
    if (!_ReadU32(u32Stored))
        return _Fail("cannot read a block size");
    // A smaller block is accepted and fills only the front: 12 stored bytes leave the last 4 of a
    // 16-byte buffer as they were.
    if (u32Stored > size)
        return _Fail("byte block larger than its buffer");
    return u32Stored == 0 || _Read(bytes, u32Stored) || _Fail("cannot read a byte block");
}

// While a body is read from memory nothing else touches the stream: read
// its bytes in place and move its read position once at the end.
void xCBinaryLoader::_BeginBody()
{
    // With no memory stream, or one at its end, the body stays null and reads go through the
    // stream.
    if (!m_pMemoryStream || m_pMemoryStream->Eof())
        return;
    if (m_pMemoryStream->GetReadPosition() > m_pMemoryStream->GetContent().GetCount())
        return;
    // Points straight into the stream's content, which must therefore not change until _EndBody.
    m_pu8Body = m_pMemoryStream->GetContent().GetData();
    m_u32BodySize = m_pMemoryStream->GetContent().GetCount();
    m_u32BodyStart = m_u32BodyPosition = m_pMemoryStream->GetReadPosition();
}

void xCBinaryLoader::_EndBody()
{
    if (!m_pu8Body)
        return;
    m_pu8Body = nullptr;
    // Moves the stream by the distance consumed: a body begun at 40 and read up to 100 seeks
    // forward by 60.
    m_pMemoryStream->Seek(xInt64(m_u32BodyPosition) - xInt64(m_u32BodyStart));
}

bool xCBinaryLoader::_ReadLength(xUInt32& length, unsigned unitSize)
{
    if (!_ReadU32(length))
        return _Fail("cannot read a string length");
    if (length > c_u32MaxStringLength)
        return _Fail("string length over the limit");
    xUInt32 const u32Remaining = _GetRemaining();
    // The product is formed in 64 bits so that it cannot wrap. When the remaining size is unknown,
    // only the length limit applies.
    if (u32Remaining != xCt::uMax && xUInt64(length) * unitSize > u32Remaining)
        return _Fail("string longer than the data");
    return true;
}

// The answer uMax means that the size is unknown, and callers then skip their bounds.
xUInt32 xCBinaryLoader::_GetRemaining() const
{
    if (m_pu8Body)
        return m_u32BodySize - m_u32BodyPosition;
    if (m_pMemoryStream)
    {
        xUInt32 const u32Count = m_pMemoryStream->GetContent().GetCount();
        xUInt32 const u32Position = m_pMemoryStream->GetReadPosition();
        return u32Position < u32Count ? u32Count - u32Position : 0;
    }
    if (m_pStream == &m_oFile && m_u64StreamSize != xCt::u64Max)
    {
        xUInt64 const u64Left = m_u64Consumed < m_u64StreamSize ? m_u64StreamSize - m_u64Consumed : 0;
        // Capped one below uMax, so that a very large known remainder is not mistaken for an
        // unknown one.
        return u64Left < xCt::uMax ? xUInt32(u64Left) : xCt::uMax - 1;
    }
    return xCt::uMax;
}

// Keeps the first reason, which comes from the innermost failure: callers further out add theirs
// while returning, and those are ignored. The constant false lets it end a return or an || chain.
bool xCBinaryLoader::_Fail(char const* reason)
{
    if (m_sError.IsEmpty())
        m_sError = reason;
    return false;
}

void xCBinaryLoader::_LogFailure() const
{
    xCTStr<char> const sSource = GetDebugDataSourceName();
    // An empty reason is logged as "refused", and a source without a name gets a placeholder.
    xLog(xSLogLevel::Error, "xBinaryLoader", "cannot load %s: %s",
         sSource.IsEmpty() ? "<unnamed stream>" : sSource.Sz(), m_sError.IsEmpty() ? "refused" : m_sError.Sz());
}
