// The game scene's answers to what game objects ask of their scene (object
// look-ups by name, streamed levels' contexts and names, state stores, the
// step time), to what levels and the streamer ask of it (objects and levels
// in and out, post-registration, its game and streamer), and the short names
// of streamed levels that object references show. Installed while at least
// one scene exists; the services installed before the first scene come back
// when the last one goes.
#pragma once

#include "Common/Game/Levels/xGameLevelSceneServices.h"
#include "Common/Game/Objects/xGoSceneServices.h"

class xCGameSceneServices : public xIGoSceneServices
{
public:
    xCGameObject* ResolveSceneGo(xCGameScene const& scene, xCTStr<char> const& name) const override;
    xCTBuffer<xCGameObject* const> GetSceneGameObjects(xCGameScene const& scene) const override;
    xCGameObject* ResolveOtherCtxGo(xCGameScene const& scene, xCTStr<char> const& name,
                                    xCTStr<char> const& context) const override;
    xCTBuffer<xCGameObject* const> GetOtherCtxGameObjects(xCGameScene const& scene,
                                                          xCTStr<char> const& context) const override;
    void GetAvaliableContexts(xCGameScene const& scene, xIGoPtrOwnerContextLister& lister) const override;
    bool GetLevelName(xCGameScene const& scene, xCGameLevel const& level, xCTString<char>& name) const override;
    xCTBuffer<xCMonoStateStoreGo* const> GetMonoStateStores(xCGameScene const& scene) const override;
    float GetStepDelta(xCGameScene const& scene) const override;

    // A scene's construction and destruction.
    static void _AddScene();
    static void _RemoveScene();
};

class xCGameSceneLevelServices : public xIGameLevelSceneServices
{
public:
    void AddGameObject(xCGameScene& scene, xCGameObject& object) const override;
    void RemoveGameObject(xCGameScene& scene, xCGameObject& object) const override;
    void AddLevel(xCGameScene& scene, xCGameLevel& level, bool postRegister) const override;
    void RemoveLevel(xCGameScene& scene, xCGameLevel& level) const override;
    void PostRegisterAllGo(xCGameScene& scene) const override;
    xIGame* GetGame(xCGameScene const& scene) const override;
    xCGameStreamer* GetStreamer(xCGameScene const& scene) const override;
};
