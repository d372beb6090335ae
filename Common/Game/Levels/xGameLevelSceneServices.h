// What levels and the level streamer ask of the game scene that holds them:
// putting objects and levels into it and taking them out, post-registering
// its objects, its game and its streamer. The scene installs its answers;
// until then a level or a streamer with a scene pointer changes no scene.
#pragma once

class xCGameLevel;
class xCGameObject;
class xCGameScene;
class xCGameStreamer;
class xIGame;

class xIGameLevelSceneServices
{
public:
    virtual ~xIGameLevelSceneServices() = default;

    // xCGameScene::AddGameObject: registration and, when started, start.
    virtual void AddGameObject(xCGameScene& scene, xCGameObject& object) const = 0;
    // xCGameScene::RemoveGameObject: stop and reinitialise when started,
    // unregister, then out of the scene's lists.
    virtual void RemoveGameObject(xCGameScene& scene, xCGameObject& object) const = 0;
    virtual void AddLevel(xCGameScene& scene, xCGameLevel& level, bool postRegister) const = 0;
    virtual void RemoveLevel(xCGameScene& scene, xCGameLevel& level) const = 0;
    // xCGameScene::_PostRegisterAllGo.
    virtual void PostRegisterAllGo(xCGameScene& scene) const = 0;
    // The scene's game; null before it has one.
    virtual xIGame* GetGame(xCGameScene const& scene) const = 0;
    virtual xCGameStreamer* GetStreamer(xCGameScene const& scene) const = 0;

    // The installed services, null when none is.
    static xIGameLevelSceneServices const* Get() { return ms_pInstalled; }
    // Null uninstalls.
    static void Install(xIGameLevelSceneServices const* services) { ms_pInstalled = services; }

private:
    inline static xIGameLevelSceneServices const* ms_pInstalled = nullptr;
};
