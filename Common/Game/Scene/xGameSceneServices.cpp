// The scene services over the scene's objects, its streamer and its stores.
#include "Common/Game/Scene/xGameSceneServices.h"

#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Scene/xGameScene.h"

namespace
{
// The two service objects have no data members of their own here; each call names its scene. One
// instance of each therefore serves all live scenes.
xCGameSceneServices const g_oSceneServices;
xCGameSceneLevelServices const g_oLevelServices;
// Counts the scenes between _AddScene and _RemoveScene. The two calls must be paired, as only the
// steps from 0 to 1 and from 1 to 0 install and restore anything.
unsigned g_uLiveScenes = 0;
xIGoSceneServices const* g_pPreviousServices = nullptr;
xIGameLevelSceneServices const* g_pPreviousLevelServices = nullptr;

xCGameLevel* _FindStreamedLevel(xCGameScene const& scene, xCTStr<char> const& context)
{
    // The context is a level's short name. An unknown one gives null, which the callers turn into
    // "no object" or an empty buffer.
    xCStreamedGameLevel* const pStreamed = scene.GetStreamer().FindLevelFromShortName(context);
    return pStreamed ? &pStreamed->m_oLevel : nullptr;
}

// The short name of the object's level in its scene's streamer.
bool _LevelShortName(xCGameObject const& object, xCTString<char>& shortName)
{
    xCGameScene const* const pScene = object.GetScene();
    xCGameLevel* const pLevel = object.GetLevel();
    // The && chain ends at the first missing link, so an object without scene or level gives false
    // and shortName is not touched.
    return pScene && pLevel && pScene->GetStreamer().TryGetShortNameFromLevel(*pLevel, shortName);
}
} // namespace

xCGameObject* xCGameSceneServices::ResolveSceneGo(xCGameScene const& scene, xCTStr<char> const& name) const
{
    return scene._ResolveSceneGo(name);
}

xCTBuffer<xCGameObject* const> xCGameSceneServices::GetSceneGameObjects(xCGameScene const& scene) const
{
    return scene.GetGameObjectsForGoPtr();
}

// The search covers just the level named by the context. It doesn't fall back on the scene's own
// objects when the context is unknown or the name is not in that level.
xCGameObject* xCGameSceneServices::ResolveOtherCtxGo(xCGameScene const& scene, xCTStr<char> const& name,
                                                     xCTStr<char> const& context) const
{
    xCGameLevel const* const pLevel = _FindStreamedLevel(scene, context);
    return pLevel ? pLevel->FindGameObjectByName(name) : nullptr;
}

// An empty buffer stands for an unknown context as well as for a level without objects; the caller
// can't tell them apart.
xCTBuffer<xCGameObject* const> xCGameSceneServices::GetOtherCtxGameObjects(xCGameScene const& scene,
                                                                           xCTStr<char> const& context) const
{
    xCGameLevel const* const pLevel = _FindStreamedLevel(scene, context);
    if (!pLevel)
        return xCTBuffer<xCGameObject* const>();
    xCTVector<xCGameObject*> const& rObjects = pLevel->GetGameObjects();
    return xCTBuffer<xCGameObject* const>(rObjects.GetData(), rObjects.GetCount());
}

void xCGameSceneServices::GetAvaliableContexts(xCGameScene const& scene, xIGoPtrOwnerContextLister& lister) const
{
    // Levels without a short id are left out, as they would show up in the list as blank contexts.
    for (xCStreamedGameLevel const& rStreamed : scene.GetStreamer().GetLevels())
        if (!rStreamed.m_oIdentifier.GetLevelShortId().IsEmpty())
            lister.AddContext(rStreamed.m_oIdentifier.GetLevelShortId());
}

bool xCGameSceneServices::GetLevelName(xCGameScene const& scene, xCGameLevel const& level,
                                       xCTString<char>& name) const
{
    // The cast only meets the streamer's non-const parameter, as the interface passes the level as
    // const.
    return scene.GetStreamer().TryGetNameFromLevel(const_cast<xCGameLevel&>(level), name);
}

xCTBuffer<xCMonoStateStoreGo* const> xCGameSceneServices::GetMonoStateStores(xCGameScene const& scene) const
{
    return scene.GetMonoStateStoreBuffer();
}

float xCGameSceneServices::GetStepDelta(xCGameScene const& scene) const { return scene.GetGameTime().m_fDelta; }

void xCGameSceneServices::_AddScene()
{
    // The count goes up in any case, but only the scene that finds it at 0 continues. A second
    // scene raises it from 1 to 2 and returns.
    if (g_uLiveScenes++ != 0)
        return;
    // Each previous service is read before its replacement is installed. The other way round, the
    // saved pointer would be our own object and the earlier service would be lost.
    g_pPreviousServices = xIGoSceneServices::Get();
    xIGoSceneServices::Install(&g_oSceneServices);
    g_pPreviousLevelServices = xIGameLevelSceneServices::Get();
    xIGameLevelSceneServices::Install(&g_oLevelServices);
    xIGoPtr::_SetLevelShortNameFunction(&_LevelShortName);
}

void xCGameSceneServices::_RemoveScene()
{
    // The zero test comes first so that a surplus call can't wrap the unsigned count. With two
    // scenes, the first removal goes from 2 to 1 and returns, the second from 1 to 0 and restores.
    if (g_uLiveScenes == 0 || --g_uLiveScenes != 0)
        return;
    // Unlike the services, the short name function has no saved predecessor, so it is reset to
    // null.
    xIGoPtr::_SetLevelShortNameFunction(nullptr);
    // The earlier service comes back only if ours is still the installed one. A service installed
    // by someone else in the meantime is kept. The level services below follow the same rule.
    if (xIGoSceneServices::Get() == &g_oSceneServices)
        xIGoSceneServices::Install(g_pPreviousServices);
    g_pPreviousServices = nullptr;
    if (xIGameLevelSceneServices::Get() == &g_oLevelServices)
        xIGameLevelSceneServices::Install(g_pPreviousLevelServices);
    g_pPreviousLevelServices = nullptr;
}

void xCGameSceneLevelServices::AddGameObject(xCGameScene& scene, xCGameObject& object) const
{
    scene.AddGameObject(object);
}

void xCGameSceneLevelServices::RemoveGameObject(xCGameScene& scene, xCGameObject& object) const
{
    scene.RemoveGameObject(object);
}

void xCGameSceneLevelServices::AddLevel(xCGameScene& scene, xCGameLevel& level, bool postRegister) const
{
    scene.AddLevel(level, postRegister);
}

void xCGameSceneLevelServices::RemoveLevel(xCGameScene& scene, xCGameLevel& level) const { scene.RemoveLevel(level); }

void xCGameSceneLevelServices::PostRegisterAllGo(xCGameScene& scene) const { scene._PostRegisterAllGo(); }

xIGame* xCGameSceneLevelServices::GetGame(xCGameScene const& scene) const { return scene.GetGame(); }

xCGameStreamer* xCGameSceneLevelServices::GetStreamer(xCGameScene const& scene) const
{
    // Levels need a streamer they can change, but the interface hands over a const scene, hence
    // the cast. The address is taken from a reference, so the result is never null.
    return &const_cast<xCGameScene&>(scene).GrabStreamer();
}
