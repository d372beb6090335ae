// The game save record: its stored form, its files and its application to the scene.
#include "Game/Saves/xKmGameSave.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xBinaryStream.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Saves/xGoStateBuffer.h"
#include "Common/Kernel/Files/xPlatformFiles.h"
#include "Game/Hero/xGoStateKmHero.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSettings.h"

// Gathers the progress of a running scene into one record, moves the record to and from streams
// and files, and puts it back on a scene. SetScene must come first, because the synchro and apply
// steps work through the bound scene and its streamer. SynchroCurrentSaveFromScene fills the
// record; ApplyToScene loads the stored level again and only then hands the values back. Both load
// methods end in Serialize, and a failed read is followed by Clear. The record owns the hero
// state, so a replaced one has to be destroyed.
xREGISTER_CLASS(xCKmGameSave);

namespace
{
constexpr xCTStr<char> c_sBinaryExt = ".xb"_xs;
} // namespace

void xCKmGameSave::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("KM game save"_xs).Icon(xIcons::UiSave);
}

xCKmGameSave::xCKmGameSave() = default;

// Clear destroys the owned hero state; the scene and the streamer are only borrowed.
xCKmGameSave::~xCKmGameSave() { Clear(); }

// The order of the fields is the stored form and is the same in both directions, so moving one
// makes existing saves unreadable.
bool xCKmGameSave::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(static_cast<xISerializable&>(m_oStateSave), "") ||
        !xSTSerialize<xCTVector<xCResourceRef>>::Serialize(serializer, m_voLevels, ""))
        return false;
    if (serializer.IsSaving())
    {
        // The serializer works on a pointer of the base type, hence the local. A null hero state
        // is written as well.
        xISerializable* pObject = m_pHeroState;
        if (!serializer.Serialize(pObject, ""))
            return false;
    }
    else
    {
        // The old state goes before the read. The member is later assigned directly, which would
        // leak a state still held there.
        SetHeroState(nullptr);
        xISerializable* pObject = nullptr;
        if (!serializer.Serialize(pObject, ""))
            return false;
        // The cast gives null for a stored null and for an object of another class alike; pObject
        // tells the two apart below. A stored null is accepted.
        xIGoState* const pState = dynamic_cast<xIGoState*>(pObject);
        // With a hero in the bound scene, the state must be of the hero's state class.
        if (pState && !_IsHeroStateKind(*pState))
        {
            xLog(xSLogLevel::Error, "xKmGameSave", "the hero state of a game save is not of the hero's state class");
            return false;
        }
        // Not kept, so the failed load frees it with what else it made.
        if (pObject && (!pState || !serializer.TakeLoadedObject(*pState)))
        {
            xLog(xSLogLevel::Error, "xKmGameSave", "the hero state of a game save is no object state of its own");
            return false;
        }
        // From here the record owns the state: either the serializer gave it up or it is null.
        m_pHeroState = pState;
    }
    return xSTSerialize<float>::Serialize(serializer, m_fPlayTime, "");
}

bool xCKmGameSave::LoadSavegameFromStream(xIReadBinaryStream& stream)
{
    Clear();
    // The stream may have been read before, so its position is set back to the record's first
    // byte.
    stream.SeekToBeginning();
    if (xISerializable::LoadContentFromBinaryStream(*this, stream))
        return true;
    // What a failed read left behind is no save.
    Clear();
    xLog(xSLogLevel::Error, "xKmGameSave", "a game save could not be read from its bytes");
    return false;
}

bool xCKmGameSave::LoadSavegameFromFile(xCTStr<char> const& path)
{
    Clear();
    bool const bBinary = path.EndsWithInsensitive(c_sBinaryExt);
    if (xISerializable::LoadContentFromFile(*this, path, bBinary))
        return true;
    Clear();
    xLog(xSLogLevel::Error, "xKmGameSave", "the game save %s could not be read", path.Sz());
    return false;
}

// The scene binding stays too, so a cleared record can be filled again without another SetScene.
void xCKmGameSave::Clear()
{
    SetHeroState(nullptr);
    m_oStateSave.Clear();
    m_voLevels.Clear();
}

void xCKmGameSave::SetHeroState(xIGoState* state)
{
    // Handing over the state already held must not destroy it, or the member would point to a
    // freed object.
    if (state == m_pHeroState)
        return;
    xDestroyOwnedObject(m_pHeroState);
    m_pHeroState = state;
}

void xCKmGameSave::GameCheck(xCGameReport& report) const { m_oStateSave.GameCheck(report); }

void xCKmGameSave::SetScene(xCKmGameScene& scene)
{
    // Later methods test only m_pScene before they use m_pStreamer, so the two must be set
    // together.
    m_pScene = &scene;
    m_pStreamer = &scene.GrabStreamer();
    m_oStateSave.SetScene(&scene);
}

void xCKmGameSave::SynchroCurrentSaveFromScene()
{
    if (!m_pScene)
    {
        xLogText(xSLogLevel::Error, "xKmGameSave", "a game save refreshed without a scene");
        return;
    }
    // Only the last master level is kept: of a preload level followed by a game level, the game
    // level remains. The preload level comes from the scene again when the save is applied.
    m_voLevels.Clear();
    xCTVector<xCResourceRef> const& rMasters = m_pStreamer->GetMasterLevels();
    if (!rMasters.IsEmpty())
        m_voLevels.AddCopy(rMasters[rMasters.GetCount() - 1]);
    // The entries are matched to the scene before their values are read. The default context takes
    // in the whole scene, not one level.
    m_oStateSave.SynchroEntriesWithScene();
    m_oStateSave.SynchroValuesFromScene(xCTStr<char>());
    m_fPlayTime = m_pScene->GetPlayTime();
    xCGameObject const* const pHero = _GetHeroObject();
    if (!pHero)
    {
        SetHeroState(nullptr);
        return;
    }
    // A state of another class than the hero's is replaced by a new one.
    m_pHeroState = xMatchGoState(*pHero, m_pHeroState);
    // When the match leaves no state, nothing is stored for the hero.
    if (m_pHeroState)
        pHero->SaveGoState(*m_pHeroState);
}

xCGameObject* xCKmGameSave::_GetHeroObject() const
{
    // The scene knows its hero by its scene interface; the hero is a game object too.
    return m_pScene ? dynamic_cast<xCGameObject*>(m_pScene->GetHero()) : nullptr;
}

// Serialize refuses a wrong state with this. ApplyToScene asks again, because the record may have
// been read before a scene with a hero was bound.
bool xCKmGameSave::_IsHeroStateKind(xIGoState const& state) const
{
    xCGameObject const* const pHero = _GetHeroObject();
    xIMetaType const* const pType = pHero ? pHero->GetGoStateType() : nullptr;
    xIMetaClass const* const pBase = xCTRegisterClass<xIGoState>::MetaClass();
    // Without a hero keeping a state, any object state will do.
    if (!pType || !pBase || !pType->IsKindOf(*pBase))
        return true;
    return state.GetMetaClass() && state.GetMetaClass()->IsKindOf(*pType);
}

void xCKmGameSave::ApplyCurrentSaveToLevel(xCGameLevel&, xCTStr<char> const& context)
{
    // The state save takes an empty context for the whole scene, so it is turned away here.
    if (!context.IsEmpty())
        m_oStateSave.ApplyToScene(context);
}

void xCKmGameSave::ApplyCurrentLevelToSave(xCGameLevel& level, xCTStr<char> const& context)
{
    // Returning early keeps the values already stored for this context when the level holds no
    // objects.
    if (level.GetGameObjects().IsEmpty() || context.IsEmpty())
        return;
    m_oStateSave.SynchroEntriesWithScene();
    m_oStateSave.SynchroValuesFromScene(context);
}

void xCKmGameSave::UiLoad()
{
    xCTString<char> sFolder(xCArchiveManager::GetInstance() ? xCTStr<char>(xCArchiveManager::GetInstance()->GetRootDirectory())
                                                            : xCTStr<char>());
    sFolder.AddStr(c_sKmEdSavesFolder);
    xCTString<char> sName = xPlatform::FileChooserDialog("Choose save name"_xs, "Savegames/*.xb"_xs, sFolder, true);
    if (sName.IsEmpty())
        return;
    // The ending decides how the file is read: "slot1" becomes "slot1.xt" and is read as text,
    // while "slot1.XB" stays and is read as binary.
    if (!sName.EndsWithInsensitive(c_sBinaryExt) && !sName.EndsWithInsensitive(".xt"_xs))
        sName.AddStr(".xt"_xs);
    // Only a record that read is applied: a failed read leaves the scene as it was.
    if (LoadSavegameFromFile(sName))
        ApplyToScene(false);
}

bool xCKmGameSave::ApplyToScene(bool resetPlayTime)
{
    if (!m_pScene)
    {
        xLogText(xSLogLevel::Error, "xKmGameSave", "a game save applied without a scene");
        return false;
    }
    if (!m_voLevels.IsEmpty())
        m_pScene->_CallAsyncMasterLevelChangingSignal(m_voLevels[0]);
    m_pStreamer->RemoveAllMasterLevels();
    xCTVector<xCResourceRef> voMasters;
    // The preload level goes in first so that the game level ends up last, where
    // SynchroCurrentSaveFromScene looks for it.
    if (!m_pScene->GetPreloadDesc().IsEmpty())
        voMasters.AddCopy(m_pScene->GetPreloadDesc());
    for (xCResourceRef const& rLevel : m_voLevels)
        voMasters.AddCopy(rLevel);
    if (!m_pStreamer->ReplaceMasterLevels(xCTBuffer<xCResourceRef const>(voMasters.GetData(), voMasters.GetCount())))
    {
        xLogText(xSLogLevel::Error, "xKmGameSave", "the levels of a game save could not be loaded: nothing applied");
        return false;
    }
    // The values wait until the levels are in, since the objects they belong to come with the
    // levels.
    m_oStateSave.ApplyToScene(xCTStr<char>());
    // The reset changes the record as well as the scene, so a later write without synchronizing
    // stores 0.
    if (resetPlayTime)
        m_fPlayTime = 0.0f;
    m_pScene->SetPlayTime(m_fPlayTime);
    if (xIPhysicWorld* const pWorld = m_pScene->GetPhysicWorld())
    {
        // One step runs before the hero's state is loaded, so it cannot move the hero away from
        // what that state restores.
        xSTime oStep;
        oStep.m_fDelta = c_fSettleStep;
        oStep.m_fTotal = c_fSettleStep;
        pWorld->Update(oStep);
    }
    // A record made without a hero leaves the new scene's hero as it starts.
    if (xCGameObject* const pHero = _GetHeroObject(); pHero && m_pHeroState && _IsHeroStateKind(*m_pHeroState))
        pHero->LoadGoState(*m_pHeroState);
    // Comes last because the steps above can all move nodes.
    m_pScene->GrabSceneGraph().ForceUpdateAllNodes();
    return true;
}

bool xCKmGameSave::WriteSaveGameToFile(xCTStr<char> const& path, bool synchronize)
{
    if (synchronize)
        SynchroCurrentSaveFromScene();
    return xISerializable::SaveContentToFile(*this, path, true);
}

int xCKmGameSave::GetHeroMatchesCount() const
{
    // A missing state and a state of another class both give null here, so both count as 0
    // matches.
    xCGoStateKmHero const* const pHero = dynamic_cast<xCGoStateKmHero const*>(m_pHeroState);
    return pHero ? int(pHero->m_uAvailableMatchesCount) : 0;
}
