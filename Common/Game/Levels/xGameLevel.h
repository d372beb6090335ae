// A game level: the unit of content that is saved, loaded and put into the
// game scene. It owns its game objects, kept in file order, which is also the
// order of their registration, start and update, and a list of extra
// serialisable objects. The node links the level into its scene's list of
// levels. The level file holds, around the level, its identifier and its
// links to other levels (_ProcessSerializer).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameLevel;
class xCGameLevelIdentifier;
class xCGameLevelLinks;
class xCGameObject;
class xCGoGraph;
class xCGameScene;
class xCGameStream;
class xCMetaClass;
class xCStreamedGameLevel;
class xIGame;
class xIMetaClass;
class xIReadBinaryStream;
class xIWriteBinaryStream;

struct xSGameLevelChange
{
    enum EType
    {
        ePostLoad = 0,
        eClear = 1,
        eObjectAdded = 4,
        eObjectsRemoved = 5,
        eObjectRenamed = 6
    };
};

// What the modification callbacks of a level receive.
class xCLevelModifEvent
{
public:
    xCLevelModifEvent(xCGameLevel const& level, xSGameLevelChange::EType type) : m_pLevel(&level), m_eType(type) {}

    xCGameLevel const* m_pLevel;
    xSGameLevelChange::EType m_eType;
};

class xCGameLevel : public xISerializable, public xCTNodeListNode<xCGameLevel, 0u>
{
    xMETA_CLASS(xCGameLevel, xISerializable, 0x00001690u);

public:
    using xTModifCall = xCTCall1<xCLevelModifEvent const&>;
    using xTMasterCall = xCTCall1<bool>;

    static void StaticConstructor(xCMetaClass& meta);

    // With an empty editor graph of its objects.
    xCGameLevel();
    xCGameLevel(xCGameLevel const&) = delete;
    xCGameLevel& operator=(xCGameLevel const&) = delete;
    // Clears the level and deletes its object graph.
    ~xCGameLevel() override;

    // Reads the form of the minor version the file records for the level class.
    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo&) override { return false; }
    // Gives every object this level, then raises the post-load change.
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }

    // Objects. Added objects get the level's game and this level; in a scene
    // they are registered and, when the scene runs, started at once.
    void AddGameObject(xCGameObject& object);
    // Out of the scene and the level; the object is not deleted.
    void RemoveGameObject(xCGameObject& object);
    void RemoveGameObjects(xCTVector<xCGameObject*> const& objects);
    // RemoveGameObject without the change event.
    void _RemoveGameObject(xCGameObject& object);
    // Removes and deletes every object excluded from prefabs.
    void RemoveGameObjectsExcludedFromPrefab();
    xCTVector<xCGameObject*> const& GetGameObjects() const { return m_vpGameObjects; }

    xCGameObject* FindGameObjectByType(unsigned int classId) const;
    // The first object whose name equals the text; null for an empty text.
    xCGameObject* FindGameObjectByName(xCTStr<char> const& name) const;
    xCGameObject* Sc_FindGo(char const* name) const;

    // Extra objects: owned, not game objects.
    void AddExtraObject(xISerializable& object);
    // The first occurrence; the object is not deleted.
    void RemoveExtraObject(xISerializable& object);
    // The first extra object of the class or of a class derived from it.
    xISerializable* FindExtraObjectByMetaClass(xIMetaClass const& metaClass) const;
    xCTVector<xISerializable*> const& GetExtraObjects() const { return m_vpExtraObjects; }

    // Renames an object of the level. A name that another object holds is
    // refused (false, old name kept) unless makeUnique, which then numbers
    // it: Door gives Door_1, Lamp07 gives Lamp08. An empty name is always given.
    bool DoGameObjectNameChange(xCGameObject& object, xCTStr<char> const& name, bool makeUnique);

    // Change events.
    void AddModifCallback(xTModifCall const& call) { m_voModifCalls.AddCopy(call); }
    // The first equal callback.
    void RemoveModifCallback(xTModifCall const& call);
    void AddMasterCallback(xTMasterCall const& call) { m_voMasterCalls.AddCopy(call); }
    void RemoveMasterCallback(xTMasterCall const& call);
    void _NotifyChange(xSGameLevelChange::EType type) const;

    // Stores the flag and tells the master callbacks, changed or not.
    void SetMaster(bool master);
    bool IsMaster() const { return m_bMaster; }

    xIGame* GetGame() const { return m_pGame; }
    // The game of the level and of every object.
    void _SetGame(xIGame& game);
    xCGameScene* GetScene() const { return m_pScene; }
    // Set by the scene's AddLevel, cleared by its RemoveLevel.
    void _SetScene(xCGameScene* scene) { m_pScene = scene; }

    // The object that holds the level as a prefab instance; null for none.
    xCGameObject* GetParentGo() const { return m_pParentGo; }
    void SetParentGo(xCGameObject* parent) { m_pParentGo = parent; }
    // True without a parent object, else whether the parent object is visible.
    bool IsVisibleFromParentGo() const;

    // The editor's graph of the objects: always there, empty in the game.
    xCGoGraph* GetGoGraph() const { return m_pGoGraph; }

    // Deletes every object and extra object, then raises the clear change.
    // A level in a scene must leave it first.
    void Clear();

    // The file name under which the scene's streamer holds the level; empty
    // outside a scene or when the level is not streamed.
    xCTString<char> FindNameFromSceneStreamer() const;
    // That name without its level extension ".level.xt" (nine characters).
    void AppendNameFromSceneStreamer(xCTString<char>& name) const;

    // Loading: true on success. The identifier and the links may be null;
    // each load first advances the progress notification, and an answer of
    // 2 aborts it before anything is read.
    bool LoadFromTextFile(xCTStr<char> const& path, xCGameLevelIdentifier* identifier, xCGameLevelLinks* links);
    // Rewinds the stream first.
    bool LoadFromBinaryStream(xIReadBinaryStream& stream, xCGameLevelIdentifier* identifier, xCGameLevelLinks* links);
    // The stream must be loaded.
    bool LoadFromGameStream(xCTResourcePtr<xCGameStream> const& stream, xCGameLevelIdentifier* identifier,
                            xCGameLevelLinks* links);
    // Its binary data, else its text path; a stream with neither reads nothing.
    bool LoadFromGameStream(xCGameStream& stream, xCGameLevelIdentifier* identifier, xCGameLevelLinks* links);

    // Saving; cooked marks the file as cooked.
    bool SaveToTextFile(xCTStr<char> const& path, bool cooked, xCGameLevelIdentifier* identifier,
                        xCGameLevelLinks* links);
    bool SaveToBinaryFile(xCTStr<char> const& path, bool cooked, xCGameLevelIdentifier* identifier,
                          xCGameLevelLinks* links);
    bool SaveToBinaryStream(xIWriteBinaryStream& stream, bool cooked, xCGameLevelIdentifier* identifier,
                            xCGameLevelLinks* links);

    // The level file's top structure: a block version, whether it holds an
    // identifier, links and a level, then each one that it holds. Files of
    // format version 3 and below hold the level alone. Reading fails when the
    // file lacks a part that was asked for; it stops after the identifier
    // when neither links nor a level are asked for.
    static bool _ProcessSerializer(xISerializer& serializer, xCGameLevel* level, xCGameLevelIdentifier* identifier,
                                   xCGameLevelLinks* links);

private:
    // Deletes the objects and the extra objects; no event.
    void _DeleteContent();
    void _DeleteDroppedObjects();
    bool _SerializeGoGraph(xISerializer& serializer);
    // The scene streamer's record of the level; null outside a scene or when not streamed.
    xCStreamedGameLevel const* _FindSceneStreamRecord() const;

    xCGoGraph* m_pGoGraph = nullptr;
    xCTVector<xISerializable*> m_vpExtraObjects;
    // Legacy objects read with the level and dropped once the read is over.
    xCTVector<xISerializable*> m_vpDroppedObjects;
    xCTVector<xTModifCall> m_voModifCalls;
    xCTVector<xTMasterCall> m_voMasterCalls;
    xIGame* m_pGame = nullptr;
    xCGameObject* m_pParentGo = nullptr;
    xCGameScene* m_pScene = nullptr;
    bool m_bMaster = false;
    xCTVector<xCGameObject*> m_vpGameObjects;
};

// Whether a level file path names the binary form: every path but those
// ending in ".xt".
bool _xFileIsBinary(xCTStr<char> const& path);
