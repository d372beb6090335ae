// The game scene's services to the rest of the game: the spawn, the level
// callbacks that keep the current save in step with the streamer, the
// highlights, the journal key's journal, the auto-save countdown and the
// debug dumps.
#include "Game/Scene/xKmGameScene.h"

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Application/xInfoFeed.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmHighlightManager.h"
#include "Game/Settings/xKmSku.h"

namespace
{
// Ids compared against GetClassId. Two are computed from a class name at compile time, the other
// four are given as numbers.
constexpr xUInt32 c_u32SpawnPointClass = xKmClassId("xCKmSpawnPointGo");
constexpr xUInt32 c_u32PickupClass = 126376612u;
constexpr xUInt32 c_u32SaveClass = 5438u;
constexpr xUInt32 c_u32DoorClass = 5631u;
constexpr xUInt32 c_u32ActionZoneClass = 47138399u;
constexpr xUInt32 c_u32SoundCategoryClass = xKmClassId("xCKmFModEventCategoryGo");

// Returns the first active spawn point in list order, or null when the list has none. The class id
// is tested first, so the dynamic cast runs only on objects of that class.
xCGameObject* FindActiveSpawnPoint(xCTVector<xCGameObject*> const& objects)
{
    for (xCGameObject* pObject : objects)
        if (pObject && pObject->GetClassId() == c_u32SpawnPointClass)
            if (xIKmSceneSpawnPoint const* const pSpawn = dynamic_cast<xIKmSceneSpawnPoint const*>(pObject))
                if (pSpawn->IsSpawnActive())
                    return pObject;
    return nullptr;
}
// An empty dump is still a written file.
bool WriteDump(xCTStr<char> const& path, xCTString<char> const& text)
{
    // With an empty text, a false result from the write still counts as success if the file is
    // there. With any text to write, false stays a failure.
    return xWriteTextFile(path, text) || (text.IsEmpty() && xFile::GetFileExists(path.Sz()));
}
} // namespace

void xCKmGameScene::TeleportHeroToSpawnPoint()
{
    if (!m_pHero)
        return;
    xCGameObject* pSpawn = nullptr;
    xCGameStreamer const& rStreamer = GetStreamer();
    // The master level's own spawn point is preferred only when there is exactly one master level.
    // With none, several, or no active spawn point in it, the scene's objects are searched
    // instead.
    if (rStreamer.GetMasterLevels().GetCount() == 1)
        if (xCStreamedGameLevel const* const pMaster = rStreamer.FindLevel(rStreamer.GetMasterLevels()[0]))
            pSpawn = FindActiveSpawnPoint(pMaster->m_oLevel.GetGameObjects());
    if (!pSpawn)
        pSpawn = FindActiveSpawnPoint(GetGameObjects());
    // With no active spawn point anywhere the hero stays where it is. The target is the spawn
    // point's initial placement, not its current one.
    if (pSpawn)
        m_pHero->Teleport(pSpawn->GetInitialPos(), pSpawn->GetInitialRot());
}

void xCKmGameScene::_OnMasterLevelChanging(xCResourceRef const&)
{
    // The function pointer may be unset, so it is tested along with the low-memory check before
    // the call.
    if (xKmSku::IsLowMemory() && ms_pfFlushResources)
        ms_pfFlushResources(false);
}

void xCKmGameScene::_OnLevelLoaded(xCStreamedGameLevel& level)
{
    xCTString<char> const& rShortId = level.m_oIdentifier.GetLevelShortId();
    // While m_bCurrentlyLoading is set, LoadCurrentSave or LoadFileSave applies the whole save
    // itself, so a level arriving meanwhile is not given its state here.
    if (level.m_oKeyRef.IsEmpty() || m_bCurrentlyLoading || rShortId.IsEmpty())
        return;
    m_oCurrentSave.GrabStateSave().ApplyToScene(rShortId);
}

void xCKmGameScene::_OnLevelUnloading(xCStreamedGameLevel& level)
{
    // Slides are notified for every unloading level, even one whose state is not recorded below.
    _ClearSlidesOnLevelUnloading(level.m_oLevel);
    xCTString<char> const& rShortId = level.m_oIdentifier.GetLevelShortId();
    // The state is read back while the level's objects still exist. A level without objects is
    // skipped, so that nothing is recorded from it, and so is one that unloads during a save's
    // loading.
    if (!level.m_oKeyRef.IsEmpty() && !m_bCurrentlyLoading && !level.m_oLevel.GetGameObjects().IsEmpty() &&
        !rShortId.IsEmpty())
    {
        xCStateSave& rState = m_oCurrentSave.GrabStateSave();
        rState.SynchroEntriesWithScene();
        rState.SynchroValuesFromScene(rShortId);
    }
    // Outside the condition above on purpose: highlight entries hold plain object pointers and
    // must be dropped before the objects go, whatever happens to the save.
    if (m_pHighlightManager)
        m_pHighlightManager->OnLevelUnloading(level.m_oLevel);
}

bool xCKmGameScene::DumpAllFeeds(xCTStr<char> const& path) const
{
    xCTString<char> sText;
    xCStringInfoFeedParam::AppendAllFeeds(sText, ""_xs, ""_xs);
    return WriteDump(path, sText);
}

bool xCKmGameScene::DumpAllSoundCategories(xCTStr<char> const& path) const
{
    xCTString<char> sText;
    // Writes one name per line. With no matching object the text stays empty, a case WriteDump
    // accepts.
    for (xCGameObject const* pObject : GetGameObjects())
        if (pObject && pObject->GetClassId() == c_u32SoundCategoryClass)
        {
            sText.AddStr(pObject->GetGoName());
            sText.AddChar('\n');
        }
    return WriteDump(path, sText);
}

namespace
{
bool HighlightsOn(xIGame* game)
{
    // A null game or one of another type counts as highlights off.
    xCKmGame const* const pGame = dynamic_cast<xCKmGame const*>(game);
    return pGame && pGame->GetOptions().m_bHighlights;
}
} // namespace

void xCKmGameScene::HighlightObject(xCGameObject& object, xSKmHighlightParams const& params)
{
    if (m_pHighlightManager && HighlightsOn(GetGame()))
        m_pHighlightManager->HighlightObject(object, params);
}

void xCKmGameScene::HighlightAll(xSKmHighlightParams const& params)
{
    // Tested here as well as in HighlightObject, because action zones are highlighted below
    // without passing through it.
    if (!HighlightsOn(GetGame()))
        return;
    for (xCGameObject* pObject : GetGameObjects())
    {
        if (!pObject)
            continue;
        xUInt32 const uClass = pObject->GetClassId();
        // These classes share the manager's timed tint and the caller's parameters. An action zone
        // runs its own highlight instead and does not receive the parameters.
        if (uClass == c_u32PickupClass || uClass == c_u32SaveClass || uClass == c_u32DoorClass)
            HighlightObject(*pObject, params);
        else if (uClass == c_u32ActionZoneClass)
            if (xIKmSceneHighlightable* const pZone = dynamic_cast<xIKmSceneHighlightable*>(pObject))
                pZone->ForceHighlight();
    }
}

void xCKmGameScene::ShowMainJournal()
{
    if (!m_pGameSettings)
        return;
    // A journal that is already open is left as it is.
    if (xIKmSceneJournal* const pJournal = m_pGameSettings->GetMainJournal())
        if (!pJournal->IsJournalOpen())
            pJournal->ShowJournal(true);
}

