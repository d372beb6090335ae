// The game scene's levels and objects: adding and removing levels, loading
// level files, objects one by one, and the life-cycle walks over buffers of
// objects.
#include "Common/Game/Scene/xGameScene.h"

#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Streams/xBinaryStream.h"

#include <limits>

namespace
{
// Brings levels and single objects into the running scene and takes them out again. The LoadLevel
// overloads differ only in how they open a reader; all end in _LoadLevel, which reads the level
// and passes it to AddLevel. Adding lists the objects, registers them and, in a started scene,
// starts them; removing goes the opposite way. Both the level and the one-object paths share the
// buffer walks, which keep the list of updatable objects in step with what is started.
xCTBuffer<xCGameObject* const> _OneObject(xCGameObject* const& object)
{
    return xCTBuffer<xCGameObject* const>(&object, 1);
}

// The length is tested first, since a shorter text would put the start of the tail before the text
// itself. For "map.xt" and ".xt" the tail starts at 6 - 3 = 3.
bool _EndsWith(xCTStr<char> const& text, xCTStr<char> const& end)
{
    return text.GetLength() >= end.GetLength() &&
           xCTStr<char>(text.Sz() + text.GetLength() - end.GetLength()).Equals(end);
}

// Ends the progress notification on every way out.
class xCProgressBracket
{
public:
    xCProgressBracket() { xPlatform::NotifyProcessBegin(std::numeric_limits<float>::lowest()); }
    ~xCProgressBracket() { xPlatform::NotifyProcessEnd(); }
    // A copy would send a second end notification for a single begin.
    xCProgressBracket(xCProgressBracket const&) = delete;
    xCProgressBracket& operator=(xCProgressBracket const&) = delete;
};
} // namespace

// Levels.

void xCGameScene::AddLevel(xCGameLevel& level, bool postRegister)
{
    // Above zero while the level is being listed and registered. It is a count rather than a flag,
    // so a level change made inside another one does not bring it back to zero too early.
    ++m_iLevelChangeDepth;
    level._SetScene(this);
    m_oLevels.AddFirst(level);
    xCTBuffer<xCGameObject* const> const oObjects = _LevelObjects(level);
    for (xCGameObject* pObject : oObjects)
        _AddGameObject(*pObject);
    if (m_pGame)
        level._SetGame(*m_pGame);
    // By now every object of the level has its scene and is in m_vpGameObjects, so a _GameRegister
    // can already reach the others.
    _GameRegisterGoBuffer(oObjects);
    --m_iLevelChangeDepth;
    // This walks every level, not just the new one, so objects of earlier levels get the call
    // again. A caller adding several levels can pass false and call _PostRegisterAllGo once at the
    // end.
    if (postRegister)
        _PostRegisterAllGo();
    if (m_bStarted)
        _GameStartGoBuffer(oObjects);
    m_oSceneGraph.ForceUpdateAllNodes();
}

void xCGameScene::RemoveLevel(xCGameLevel& level)
{
    // A level that is not in this scene's list is ignored, so a second removal does nothing.
    if (level.GetList() != &m_oLevels)
        return;
    ++m_iLevelChangeDepth;
    // The level leaves the list first, so a walk over the levels made by a stopping object no
    // longer meets it.
    m_oLevels.Remove(level);
    xCTBuffer<xCGameObject* const> const oObjects = _LevelObjects(level);
    if (m_bStarted)
        _GameStopGoBuffer(oObjects);
    _GameUnregisterGoBuffer(oObjects);
    for (xCGameObject* pObject : oObjects)
        _RemoveGameObject(*pObject);
    level._SetScene(nullptr);
    m_oSceneGraph.ForceUpdateAllNodes();
    --m_iLevelChangeDepth;
}

bool xCGameScene::_xFileIsBinary(xCTStr<char> const& path)
{
    // Binary is the default: "a.xb" and "a" are binary, "a.xt" is text.
    return _EndsWith(path, ".xb"_xs) || !_EndsWith(path, ".xt"_xs);
}

bool xCGameScene::LoadLevel(xIGame& game, xCGameLevel& level, xCTStr<char> const& path, bool postRegister,
                            xCGameLevelIdentifier* identifier, xCGameLevelLinks* links)
{
    xCProgressBracket const oProgress;
    if (!_xFileIsBinary(path))
    {
        xCTextLoader oReader;
        if (!oReader.Open(path))
            return false;
        return _LoadLevel(game, &level, oReader, postRegister, identifier, links);
    }
    xCBinaryLoader oReader;
    if (!oReader.Open(path))
        return false;
    return _LoadLevel(game, &level, oReader, postRegister, identifier, links);
}

bool xCGameScene::LoadLevel(xIGame& game, xCGameLevel& level, xIReadBinaryStream& stream, bool postRegister,
                            xCGameLevelIdentifier* identifier, xCGameLevelLinks* links)
{
    xCProgressBracket const oProgress;
    // Rewound so that a stream that was already read can be loaded again.
    stream.SeekToBeginning();
    xCBinaryLoader oReader;
    if (!oReader.Open(stream))
        return false;
    return _LoadLevel(game, &level, oReader, postRegister, identifier, links);
}

bool xCGameScene::LoadLevel(xIGame& game, xCGameLevel& level, xCTResourcePtr<xCGameStream> const& stream,
                            bool postRegister, xCGameLevelIdentifier* identifier, xCGameLevelLinks* links)
{
    xCProgressBracket const oProgress;
    xCGameStream* const pStream = stream.Get();
    // Fails before the level is touched; this method does not wait for a stream that is still
    // loading.
    if (!pStream || !pStream->IsLoaded())
        return false;
    xCMemoryBinaryStream& rData = pStream->GrabBinaryData();
    rData.SeekToBeginning();
    xCBinaryLoader oReader;
    if (!oReader.Open(rData))
        return false;
    return _LoadLevel(game, &level, oReader, postRegister, identifier, links);
}

bool xCGameScene::_LoadLevel(xIGame& game, xCGameLevel* level, xISerializer& reader, bool postRegister,
                             xCGameLevelIdentifier* identifier, xCGameLevelLinks* links)
{
    // The level may be null: the reader is still processed with the identifier and links, and only
    // the adding is skipped.
    bool const bLoaded = xCGameLevel::_ProcessSerializer(reader, level, identifier, links);
    if (bLoaded && level)
    {
        // AddLevel sets a game only when the scene has one, so the caller's game is given to the
        // level here.
        level->_SetGame(game);
        AddLevel(*level, postRegister);
    }
    return bLoaded;
}

void xCGameScene::UnloadLevel(xIGame&, xCGameLevel& level)
{
    // Removal comes first because it needs the level's objects to stop and unregister them.
    RemoveLevel(level);
    level.Clear();
}

// Objects one by one.

void xCGameScene::AddGameObject(xCGameObject& object)
{
    _AddGameObject(object);
    // An object without a level, or whose level is in no scene, is listed and may be started, but
    // it is not registered here.
    if (object.GetLevel() && object.GetLevel()->GetScene())
        object._GameRegister();
    if (m_bStarted)
    {
        // The one-object buffer refers to this local pointer, so the variable has to live until
        // the walk is over.
        xCGameObject* const pObject = &object;
        _GameStartGoBuffer(_OneObject(pObject));
    }
}

void xCGameScene::RemoveGameObject(xCGameObject& object)
{
    if (m_bStarted)
    {
        xCGameObject* const pObject = &object;
        _GameStopGoBuffer(_OneObject(pObject));
        // Reinitialised after the stop and before unregistering, while the object still belongs to
        // the scene.
        _GameReinitGoBuffer(_OneObject(pObject));
    }
    if (object.GetLevel() && object.GetLevel()->GetScene())
        object._GameUnregister();
    _RemoveGameObject(object);
}

void xCGameScene::_AddGameObject(xCGameObject& object)
{
    object._SetScene(this);
    m_vpGameObjects.AddCopy(&object);
}

void xCGameScene::_RemoveGameObject(xCGameObject& object)
{
    // Messages still waiting for the object are dropped, so a later Dispatch does not deliver to
    // one that has left.
    m_oMessenger.RemoveAllMessagesTo(object);
    xCGameObject* const pObject = &object;
    // Find gives xCt::uMax for an object that is not listed, so one already taken out by
    // _GameStopGoBuffer is passed over.
    if (object.IsStarted() && object.IsGameUpdatable())
        if (unsigned const uIndex = m_vpUpdatableObjects.Find(pObject); uIndex != xCt::uMax)
            m_vpUpdatableObjects.Remove(uIndex);
    if (unsigned const uIndex = m_vpGameObjects.Find(pObject); uIndex != xCt::uMax)
        m_vpGameObjects.Remove(uIndex);
    object._SetScene(nullptr);
}

// Object buffers.

void xCGameScene::_GameRegisterGoBuffer(xCTBuffer<xCGameObject* const> const& buffer)
{
    // Prefab objects hold sub-levels that the others may point into.
    for (xCGameObject* pObject : buffer)
        if (pObject->GetClassId() == c_u32PrefabClassId)
            pObject->_GameRegister();
    // The two tests are opposites, so each object is registered once: a buffer A, P, B with P a
    // prefab is registered as P, A, B.
    for (xCGameObject* pObject : buffer)
        if (pObject->GetClassId() != c_u32PrefabClassId)
            pObject->_GameRegister();
}

void xCGameScene::_GameUnregisterGoBuffer(xCTBuffer<xCGameObject* const> const& buffer)
{
    for (xCGameObject* pObject : buffer)
        pObject->_GameUnregister();
}

void xCGameScene::_GameStartGoBuffer(xCTBuffer<xCGameObject* const> const& buffer)
{
    for (xCGameObject* pObject : buffer)
        pObject->_GameStart();
    // Asked after every _GameStart of the buffer, so the answer may depend on what the start did.
    for (xCGameObject* pObject : buffer)
        if (pObject->IsGameUpdatable())
            m_vpUpdatableObjects.AddCopy(pObject);
}

void xCGameScene::_GameStopGoBuffer(xCTBuffer<xCGameObject* const> const& buffer)
{
    // All objects leave the updatable list before any is stopped. IsGameUpdatable is not asked, as
    // its answer may have changed since the start, and an object left in the list would still be
    // updated.
    for (xCGameObject* pObject : buffer)
        for (unsigned i = m_vpUpdatableObjects.GetCount(); i-- > 0;)
            if (m_vpUpdatableObjects[i] == pObject)
            {
                m_vpUpdatableObjects.Remove(i);
                break;
            }
    for (xCGameObject* pObject : buffer)
        pObject->_GameStop();
}

void xCGameScene::_GameReinitGoBuffer(xCTBuffer<xCGameObject* const> const& buffer) const
{
    for (xCGameObject* pObject : buffer)
        pObject->GameReinit();
}

void xCGameScene::_PostRegisterGoList(xCTVector<xCGameObject*> const& objects)
{
    for (xCGameObject* pObject : objects)
        if (pObject->IsRegistered())
            pObject->_PostGameRegister();
}

void xCGameScene::_PostRegisterAllGo()
{
    for (xCGameLevel& rLevel : m_oLevels)
        _PostRegisterGoList(rLevel.GetGameObjects());
}
