// The game level: its objects in and out of the scene, renaming, change
// events, its stored form and the level file around it.
#include "Common/Game/Levels/xGameLevel.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameLevelSceneServices.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Levels/xGoGraph.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Streams/xBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <cstdio>

// Owns the objects of a level and moves them between memory, the scene and files. The load and
// save entry points open a serializer and meet in _ProcessSerializer, which walks the parts of the
// file and reaches Serialize for the level itself; OnPostLoad then links the objects back to the
// level. Objects added or removed singly also pass through the scene services when the level has a
// scene. Edits, renames, loads and clears are reported to the modification callbacks. What the
// level still holds is deleted by Clear, which the destructor calls too.
xREGISTER_CLASS(xCGameLevel);

namespace
{
// StaticConstructor states the same 6 to reflection. The two must stay equal, or a later load
// would choose its branches by a number that does not match the data.
constexpr unsigned c_uCurrentMinor = 6;
// Files of this format version and below hold the level alone.
constexpr unsigned c_uLastLevelOnlyFormat = 3;

// Each part of the level file is an object graph of its own: its class and
// object tables start empty, whatever the part before it held.
bool _ProcessFilePart(xISerializer& serializer, xISerializable& object, char const* name)
{
    // Done before each part when saving as well as when loading, so that writer and reader begin
    // every part from the same state.
    serializer.ClearPostLoads();
    serializer.GrabClassSaveInfos().Clear();
    serializer.RebuildBuildMetaClassInfoCache();
    return serializer.ProcessObjectAndPointers(object, name);
}

// The progress notification of a load; false when it asks to stop.
bool _MayLoad()
{
    // The answer 2 is the request to stop; any other lets the load go on.
    if (xPlatform::NotifyProcessUpdate(1.0f) != 2)
        return true;
    xLog(xSLogLevel::Warn, "xGameLevel", "level load stopped by the progress notification");
    return false;
}

// Splits a name into a base and its trailing run of decimal digits.
unsigned _TrailingDigits(xCTStr<char> const& name)
{
    // Walks back from the end: "Door12" stops at 4 of 6 and gives 2, "Door" gives 0 and "123"
    // gives 3.
    unsigned uStart = name.GetLength();
    while (uStart > 0 && name.Sz()[uStart - 1] >= '0' && name.Sz()[uStart - 1] <= '9')
        --uStart;
    return name.GetLength() - uStart;
}
} // namespace

void xCGameLevel::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Game level"_xs).Icon(xIcons::Level).Version(1, 6);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    auto& rFind = xMETA_METHOD(oClass, 0x00171124, Sc_FindGo, "Name"_xs);
    rFind.SetLabel("Find game object by name"_xs);
    rFind.SetHelp("Find game object which has given name. No game object can be found with empty name."_xs);
}

// The level has a graph from the start, so Clear and Serialize use the pointer without a test.
xCGameLevel::xCGameLevel() : m_pGoGraph(new xCGoGraph()) {}

xCGameLevel::~xCGameLevel()
{
    // Clear still empties the graph, so the graph is deleted after it. Clear also notifies: the
    // modification callbacks still listed must be callable when the level is destroyed.
    Clear();
    delete m_pGoGraph;
}

// One pass handles every minor version, in the order of the file: objects, graph (from 2), blocs
// (1 and 2 only), extra objects (from 4), resource references (5 only). Version 5 data, for
// instance, gives objects, graph, extra objects and a list that is dropped. On failure, objects
// already taken stay in the level's lists until its next clear.
bool xCGameLevel::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    unsigned const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer))
        return false;
    if (!bSaving)
    {
        // A level read twice does not keep the objects of the first read.
        m_pGoGraph->ClearNodes();
        _DeleteContent();
    }

    bool bRead = xSTSerialize<xCTVector<xCGameObject*>>::Serialize(serializer, m_vpGameObjects, nullptr);
    if (!bSaving)
    {
        // Stands left of the && so that it runs after a failed read too; the other way round, the
        // short circuit would skip it for a partly read list.
        bRead = xTakeLoadedObjects(serializer, m_vpGameObjects) && bRead;
        // A damaged list may name no object: the level keeps none of those.
        xRemoveNullObjects(m_vpGameObjects);
    }
    if (!bRead)
        return false;

    // Saving comes through here as well, since uMinor is then 6.
    if (uMinor >= 2 && !_SerializeGoGraph(serializer))
        return false;

    // In minor 1 the blocs follow the objects directly; in minor 2 the graph slot lies between
    // them.
    if (!bSaving && (uMinor == 1 || uMinor == 2))
    {
        // Legacy blocs: read and dropped.
        xCTVector<xISerializable*> vpBlocs;
        serializer.AddDebugNameAndType("m_vpBlocs"_xs, "xCTVector<xCBloc*>"_xs);
        bRead = xSTSerialize<xCTVector<xISerializable*>>::Serialize(serializer, vpBlocs, "m_vpBlocs");
        bRead = xTakeLoadedObjects(serializer, vpBlocs) && bRead;
        // The reader still walks its objects: they go with the level's next clear.
        for (xISerializable* pBloc : vpBlocs)
            if (pBloc)
                m_vpDroppedObjects.AddCopy(pBloc);
        if (!bRead)
            return false;
    }

    if (uMinor >= 4)
    {
        bRead = xSTSerialize<xCTVector<xISerializable*>>::Serialize(serializer, m_vpExtraObjects, nullptr);
        if (!bSaving)
        {
            bRead = xTakeLoadedObjects(serializer, m_vpExtraObjects) && bRead;
            xRemoveNullObjects(m_vpExtraObjects);
        }
        if (!bRead)
            return false;
    }

    if (!bSaving && uMinor == 5)
    {
        // Read only to keep the reader in step with the data; the list goes out of scope unused.
        xCTVector<xCResourceRef> voDropped;
        if (!xSTSerialize<xCTVector<xCResourceRef>>::Serialize(serializer, voDropped, nullptr))
            return false;
    }
    return true;
}

void xCGameLevel::OnPostLoad(xISerializerPostLoad& serializer)
{
    xISerializable::OnPostLoad(serializer);
    // Serialize has removed null entries, so the loop needs no test. Only the level is linked
    // here; the game comes through _SetGame.
    for (xCGameObject* pObject : m_vpGameObjects)
        pObject->_SetLevel(this);
    _NotifyChange(xSGameLevelChange::ePostLoad);
}

// The level owns the object from here on. It must have been made with new and must not be in the
// level yet, because _DeleteContent deletes once for each list entry.
void xCGameLevel::AddGameObject(xCGameObject& object)
{
    // Both links are set before the scene services receive the object, so they are in place when
    // it enters the scene.
    object._SetGame(m_pGame);
    object._SetLevel(this);
    m_vpGameObjects.AddCopy(&object);
    if (m_pScene)
        if (xIGameLevelSceneServices const* pServices = xIGameLevelSceneServices::Get())
            pServices->AddGameObject(*m_pScene, object);
    _NotifyChange(xSGameLevelChange::eObjectAdded);
}

// Gives the object back to the caller, who must delete it or add it elsewhere. The callbacks run
// once it is out of the list.
void xCGameLevel::RemoveGameObject(xCGameObject& object)
{
    _RemoveGameObject(object);
    _NotifyChange(xSGameLevelChange::eObjectsRemoved);
}

void xCGameLevel::RemoveGameObjects(xCTVector<xCGameObject*> const& objects)
{
    // The list may be the level's own: it is walked on a copy.
    xCTVector<xCGameObject*> const vpObjects(objects);
    for (xCGameObject* pObject : vpObjects)
        if (pObject)
            _RemoveGameObject(*pObject);
    // One event for the whole batch, sent even when the batch was empty.
    _NotifyChange(xSGameLevelChange::eObjectsRemoved);
}

void xCGameLevel::_RemoveGameObject(xCGameObject& object)
{
    // The scene lets go first, while the object still knows its level and its game.
    if (m_pScene)
        if (xIGameLevelSceneServices const* pServices = xIGameLevelSceneServices::Get())
            pServices->RemoveGameObject(*m_pScene, object);
    object._SetLevel(nullptr);
    object._SetGame(nullptr);
    // An object that is not in the list has still lost its scene, level and game by now; only the
    // removal is skipped.
    unsigned const uIndex = m_vpGameObjects.Find(&object);
    if (uIndex != xCt::uMax)
        m_vpGameObjects.Remove(uIndex);
}

void xCGameLevel::RemoveGameObjectsExcludedFromPrefab()
{
    for (unsigned u = 0; u < m_vpGameObjects.GetCount();)
    {
        xCGameObject* const pObject = m_vpGameObjects[u];
        if (!pObject->IsExcludedFromPrefab())
        {
            ++u;
            continue;
        }
        RemoveGameObject(*pObject);
        delete pObject;
        // RemoveGameObject runs callbacks that may change the list, so the index is not trusted
        // afterwards and the scan starts again. With one excluded object between two kept ones,
        // the second scan passes both and ends.
        u = 0;
    }
}

xCGameObject* xCGameLevel::FindGameObjectByType(unsigned int classId) const
{
    // The first match in list order, by exact id: an object of a derived class with an id of its
    // own is passed over.
    for (xCGameObject* pObject : m_vpGameObjects)
        if (pObject->GetClassId() == classId)
            return pObject;
    return nullptr;
}

xCGameObject* xCGameLevel::FindGameObjectByName(xCTStr<char> const& name) const
{
    if (name.IsEmpty())
        return nullptr;
    // AddGameObject does not compare names, so two objects may share one: the first in the list is
    // found.
    for (xCGameObject* pObject : m_vpGameObjects)
        if (pObject->GetGoName().Equals(name))
            return pObject;
    return nullptr;
}

xCGameObject* xCGameLevel::Sc_FindGo(char const* name) const
{
    return name ? FindGameObjectByName(xCTStr<char>(name)) : nullptr;
}

// The level owns the object from here on and deletes it with its content. Unlike game objects,
// extra objects cause no change event.
void xCGameLevel::AddExtraObject(xISerializable& object) { m_vpExtraObjects.AddCopy(&object); }

void xCGameLevel::RemoveExtraObject(xISerializable& object)
{
    // Ownership returns to the caller; an object that is not listed is ignored.
    unsigned const uIndex = m_vpExtraObjects.Find(&object);
    if (uIndex != xCt::uMax)
        m_vpExtraObjects.Remove(uIndex);
}

xISerializable* xCGameLevel::FindExtraObjectByMetaClass(xIMetaClass const& metaClass) const
{
    for (xISerializable* pObject : m_vpExtraObjects)
    {
        xIMetaClass const* const pClass = pObject->GetMetaClass();
        // The class itself counts as well as those derived from it; an object without a class is
        // skipped.
        if (pClass && (pClass == &metaClass || pClass->IsChildOfClass(metaClass)))
            return pObject;
    }
    return nullptr;
}

// False only when another object has the name and makeUnique is off; the object then keeps its old
// name. Asking for the name it already has succeeds without an event.
bool xCGameLevel::DoGameObjectNameChange(xCGameObject& object, xCTStr<char> const& name, bool makeUnique)
{
    if (object.GetGoName().Equals(name))
        return true;
    // An empty name never clashes: any number of objects may go unnamed.
    if (name.IsEmpty() || !FindGameObjectByName(name))
    {
        object.SetGoName(name);
        _NotifyChange(xSGameLevelChange::eObjectRenamed);
        return true;
    }
    if (!makeUnique)
        return false;

    // Counting goes on from the number that ends the taken name: "Door_09" splits into "Door_" and
    // 9, two digits wide, and the first candidate is "Door_10".
    unsigned const uDigits = _TrailingDigits(name);
    xCTStr<char> const sBase(name.Sz(), name.GetLength() - uDigits);
    // Wrapping arithmetic: every step still gives a new number, so the walk ends.
    xUInt64 u64Number = 0;
    for (unsigned u = sBase.GetLength(); u < name.GetLength(); ++u)
        u64Number = u64Number * 10u + xUInt64(name.Sz()[u] - '0');
    // A separator is added only to a name with no number and no underscore at its end: "Door" and
    // "Door_" both lead to "Door_1", while "Door7" leads to "Door8".
    bool const bSeparator = uDigits == 0 && !sBase.IsEmpty() && sBase.Sz()[sBase.GetLength() - 1] != '_';

    xCTString<char> sCandidate;
    do
    {
        ++u64Number;
        // The largest 64-bit number has 20 digits, so it fits with its terminator.
        char acNumber[32];
        std::snprintf(acNumber, sizeof(acNumber), "%llu", static_cast<unsigned long long>(u64Number));
        xCTStr<char> const sNumber(acNumber);
        sCandidate = sBase;
        if (bSeparator)
            sCandidate.AddChar('_');
        // Keeps the width of the old number: after "Door007" comes 8, one digit against three, so
        // two zeros make "Door008". A longer number simply grows, as from "Door99" to "Door100".
        for (unsigned u = sNumber.GetLength(); u < uDigits; ++u)
            sCandidate.AddChar('0');
        sCandidate.AddStr(sNumber);
    } while (FindGameObjectByName(sCandidate));

    object.SetGoName(sCandidate);
    _NotifyChange(xSGameLevelChange::eObjectRenamed);
    return true;
}

void xCGameLevel::RemoveModifCallback(xTModifCall const& call)
{
    // At most one equal entry goes per call; an unknown callback changes nothing.
    unsigned const uIndex = m_voModifCalls.Find(call);
    if (uIndex != xCt::uMax)
        m_voModifCalls.Remove(uIndex);
}

void xCGameLevel::RemoveMasterCallback(xTMasterCall const& call)
{
    unsigned const uIndex = m_voMasterCalls.Find(call);
    if (uIndex != xCt::uMax)
        m_voMasterCalls.Remove(uIndex);
}

void xCGameLevel::_NotifyChange(xSGameLevelChange::EType type) const
{
    xCLevelModifEvent const oEvent(*this, type);
    // The count is read again at each turn, so the walk follows a list whose length a callback
    // changes.
    for (unsigned u = 0; u < m_voModifCalls.GetCount(); ++u)
        m_voModifCalls[u](oEvent);
}

void xCGameLevel::SetMaster(bool master)
{
    // Stored before the callbacks run, so they can already read it from the level. They are told
    // at every call, even when the value stays the same.
    m_bMaster = master;
    for (unsigned u = 0; u < m_voMasterCalls.GetCount(); ++u)
        m_voMasterCalls[u](master);
}

void xCGameLevel::_SetGame(xIGame& game)
{
    m_pGame = &game;
    // Reaches the objects already in the list; later ones get the game in AddGameObject.
    for (xCGameObject* pObject : m_vpGameObjects)
        pObject->_SetGame(&game);
}

// A level without a parent object counts as visible.
bool xCGameLevel::IsVisibleFromParentGo() const { return !m_pParentGo || m_pParentGo->IsVisible(); }

void xCGameLevel::_DeleteContent()
{
    // Objects may look at their level while they go: the list empties first.
    xCTVector<xCGameObject*> vpObjects;
    vpObjects.TransferFrom(m_vpGameObjects);
    for (xCGameObject* pObject : vpObjects)
        delete pObject;
    xCTVector<xISerializable*> vpExtras;
    vpExtras.TransferFrom(m_vpExtraObjects);
    for (xISerializable* pObject : vpExtras)
        delete pObject;
    _DeleteDroppedObjects();
}

// To be called once no reader needs the objects any more: the load functions do so after closing
// their loader.
void xCGameLevel::_DeleteDroppedObjects()
{
    for (xISerializable* pObject : m_vpDroppedObjects)
        delete pObject;
    m_vpDroppedObjects.Clear();
}

// The level stays usable: its graph is emptied rather than deleted, and its scene, game and
// callbacks are kept.
void xCGameLevel::Clear()
{
    _DeleteContent();
    m_pGoGraph->ClearNodes();
    _NotifyChange(xSGameLevelChange::eClear);
}

bool xCGameLevel::_SerializeGoGraph(xISerializer& serializer)
{
    // The editor's graph is not saved: the slot is written empty. Files that
    // hold one give the level their graph.
    xISerializable* pGraph = nullptr;
    // Saving writes the null pointer; loading fills it when the data holds a graph.
    if (!serializer.Serialize(pGraph, nullptr))
        return false;
    if (serializer.IsSaving() || !pGraph)
        return true;
    // The level must be granted ownership before it may keep or delete the graph. On refusal the
    // object is left alone, since another owner holds it.
    if (!serializer.TakeLoadedObject(*pGraph))
    {
        xLog(xSLogLevel::Error, "xGameLevel", "the level's object graph is owned elsewhere: dropped");
        return false;
    }
    xCGoGraph* const pGoGraph = dynamic_cast<xCGoGraph*>(pGraph);
    if (!pGoGraph)
    {
        xIMetaClass const* const pClass = pGraph->GetMetaClass();
        xLog(xSLogLevel::Error, "xGameLevel", "the level's object graph slot holds a %s: the level is refused",
             pClass ? pClass->GetName().Sz() : "object of no class");
        // The level has taken this object but cannot use it, so it is destroyed here. The level's
        // present graph stays.
        _xDestroyGraphObject(pGraph);
        return false;
    }
    // The old graph goes only once the new one is known to be of the right class, so m_pGoGraph is
    // never left null.
    delete m_pGoGraph;
    m_pGoGraph = pGoGraph;
    return true;
}

xCStreamedGameLevel const* xCGameLevel::_FindSceneStreamRecord() const
{
    xIGameLevelSceneServices const* const pServices = xIGameLevelSceneServices::Get();
    // A scene, the services and a streamer are all needed. If one is missing the record is null,
    // which the callers turn into an empty name or an unchanged one.
    xCGameStreamer const* const pStreamer = m_pScene && pServices ? pServices->GetStreamer(*m_pScene) : nullptr;
    return pStreamer ? pStreamer->FindLevel(*this) : nullptr;
}

xCTString<char> xCGameLevel::FindNameFromSceneStreamer() const
{
    xCStreamedGameLevel const* const pRecord = _FindSceneStreamRecord();
    return pRecord ? xCTString<char>(xFilePath::GetFileName(pRecord->m_oStreamRef.GetPath())) : xCTString<char>();
}

void xCGameLevel::AppendNameFromSceneStreamer(xCTString<char>& name) const
{
    if (xCStreamedGameLevel const* const pRecord = _FindSceneStreamRecord())
        xCGameStreamerAppendLvl(name, &pRecord->m_oStreamRef);
}

bool xCGameLevel::LoadFromTextFile(xCTStr<char> const& path, xCGameLevelIdentifier* identifier,
                                   xCGameLevelLinks* links)
{
    if (!_MayLoad())
        return false;
    xCTextLoader oLoader;
    if (!oLoader.Open(path))
        return false;
    bool const bRead = _ProcessSerializer(oLoader, this, identifier, links);
    if (!bRead)
        xLog(xSLogLevel::Error, "xGameLevel", "cannot read the level file %s", path.Sz());
    // Closed before the dropped objects are deleted, because the loader may refer to them until
    // then. Both steps are taken after a failed read too.
    oLoader.Close();
    _DeleteDroppedObjects();
    return bRead;
}

bool xCGameLevel::LoadFromBinaryStream(xIReadBinaryStream& stream, xCGameLevelIdentifier* identifier,
                                       xCGameLevelLinks* links)
{
    if (!_MayLoad())
        return false;
    // The stream may stand anywhere after earlier use; loading starts from its first byte.
    stream.SeekToBeginning();
    xCBinaryLoader oLoader;
    if (!oLoader.Open(stream))
        return false;
    bool const bRead = _ProcessSerializer(oLoader, this, identifier, links);
    if (!bRead)
    {
        xCTStr<char> const sSource = oLoader.GetDebugDataSourceName();
        xLog(xSLogLevel::Error, "xGameLevel", "cannot read the binary level %s",
             sSource.IsEmpty() ? "<unnamed level data>" : sSource.Sz());
    }
    oLoader.Close();
    _DeleteDroppedObjects();
    return bRead;
}

bool xCGameLevel::LoadFromGameStream(xCTResourcePtr<xCGameStream> const& stream, xCGameLevelIdentifier* identifier,
                                     xCGameLevelLinks* links)
{
    if (!_MayLoad())
        return false;
    // Tested here because the overload that does the work uses the stream's data without asking
    // for its state.
    if (!stream || stream->GetResourceState() != xIResource::ELoadState::eLoaded)
    {
        xLog(xSLogLevel::Error, "xGameLevel", "the game stream is not loaded");
        return false;
    }
    return LoadFromGameStream(*stream, identifier, links);
}

bool xCGameLevel::LoadFromGameStream(xCGameStream& stream, xCGameLevelIdentifier* identifier, xCGameLevelLinks* links)
{
    // Binary data goes before a text path. A stream with neither counts as a successful load that
    // leaves the level as it is, unless the progress notification stops it.
    if (stream.HasBinaryData())
    {
        // The bytes came from the stream's cooked file: errors name the stream.
        stream.GrabBinaryData().SetDebugDataSourceName(stream.GetStreamId());
        return LoadFromBinaryStream(stream.GrabBinaryData(), identifier, links);
    }
    if (!stream.GetTextPath().IsEmpty())
        return LoadFromTextFile(stream.GetTextPath(), identifier, links);
    return _MayLoad();
}

// Both files are made in memory and replace the old one only once whole.
bool xCGameLevel::SaveToTextFile(xCTStr<char> const& path, bool cooked, xCGameLevelIdentifier* identifier,
                                 xCGameLevelLinks* links)
{
    xCMemoryTextStream oText;
    xCTextSaver oSaver;
    oSaver.SetCooked(cooked);
    if (!oSaver.Open(oText))
        return false;
    bool const bWritten = _ProcessSerializer(oSaver, this, identifier, links);
    // Closed before the content is taken, so the saver is done with the text by then.
    oSaver.Close();
    xCTString<char> const& sContent = oText.GetContent();
    // After a failed save the && keeps the writer from being called, and the file at the path
    // stays as it was.
    return bWritten && xCAtomicFileWriter::WriteWholeFile(path, sContent.Sz(), sContent.GetLength());
}

bool xCGameLevel::SaveToBinaryFile(xCTStr<char> const& path, bool cooked, xCGameLevelIdentifier* identifier,
                                   xCGameLevelLinks* links)
{
    xCMemoryBinaryStream oBinary;
    return SaveToBinaryStream(oBinary, cooked, identifier, links) &&
           xCAtomicFileWriter::WriteWholeFile(path, oBinary.GetContent().GetData(), oBinary.GetContent().GetCount());
}

bool xCGameLevel::SaveToBinaryStream(xIWriteBinaryStream& stream, bool cooked, xCGameLevelIdentifier* identifier,
                                     xCGameLevelLinks* links)
{
    xCBinarySaver oSaver;
    oSaver.SetCooked(cooked);
    if (!oSaver.Open(stream))
        return false;
    bool const bWritten = _ProcessSerializer(oSaver, this, identifier, links);
    oSaver.Close();
    return bWritten;
}

// From format minor 4 on, a file is a block version, three flags, then the flagged parts:
// identifier, links, level. A null argument clears the flag when saving, and when loading means
// that the caller does not want the part. Asking such a file for a part it lacks fails the load.
bool xCGameLevel::_ProcessSerializer(xISerializer& serializer, xCGameLevel* level, xCGameLevelIdentifier* identifier,
                                     xCGameLevelLinks* links)
{
    bool const bSaving = serializer.IsSaving();
    // These files have no flags to read. An identifier or links asked for stay as they were, and
    // the load can still succeed.
    if (!bSaving && serializer.GetFileVersion().GetMinor() <= c_uLastLevelOnlyFormat)
        return !level || _ProcessFilePart(serializer, *level, "*a_pLevel");

    xUInt32 u32BlockVersion = 1;
    // The flags start from the arguments: saving writes them so, loading replaces them with what
    // the file holds.
    bool bHasIdentifier = identifier != nullptr;
    bool bHasLinks = links != nullptr;
    bool bHasLevel = level != nullptr;
    if (!serializer.Serialize(u32BlockVersion, "BlockVersion") || !serializer.Serialize(bHasIdentifier, "HasLvlId") ||
        !serializer.Serialize(bHasLinks, "HasLinks") || !serializer.Serialize(bHasLevel, "HasLevel"))
        return false;

    if (bSaving)
        return (!identifier || _ProcessFilePart(serializer, *identifier, "*a_pLvlId")) &&
               (!links || _ProcessFilePart(serializer, *links, "*a_pLinks")) &&
               (!level || _ProcessFilePart(serializer, *level, "*a_pLevel"));

    if (bHasIdentifier)
    {
        // A part nobody asked for is still read, into a scratch object, to bring the reader to the
        // next one.
        xCGameLevelIdentifier oScratch;
        bool const bRead = identifier ? _ProcessFilePart(serializer, *identifier, "*a_pLvlId")
                                      : _ProcessFilePart(serializer, oScratch, "xDummyLvlId");
        if (!bRead)
            return false;
    }
    else if (identifier)
        return false;
    // A caller that wants the identifier alone is done: the rest of the file is left unread.
    if (!level && !links)
        return true;

    if (bHasLinks)
    {
        xCGameLevelLinks oScratch;
        bool const bRead = links ? _ProcessFilePart(serializer, *links, "*a_pLinks")
                                 : _ProcessFilePart(serializer, oScratch, "xDummyLinks");
        if (!bRead)
            return false;
    }
    else if (links)
        return false;

    if (!level)
        return true;
    return bHasLevel && _ProcessFilePart(serializer, *level, "*a_pLevel");
}

// Binary is the default answer: only a path that ends in ".xt", in lower case, is text. "a.xt"
// gives false; "a.XT" and the too short "a" give true.
bool _xFileIsBinary(xCTStr<char> const& path)
{
    unsigned const uLength = path.GetLength();
    return !(uLength >= 3 && path.Sz()[uLength - 3] == '.' && path.Sz()[uLength - 2] == 'x' &&
             path.Sz()[uLength - 1] == 't');
}
