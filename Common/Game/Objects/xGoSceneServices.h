// What a game object asks of the scene that holds it: the scene's object
// look-ups, its streamed levels, its state stores and its step time. The
// scene installs its answers at start-up; until then (and for an object in
// no scene) every look-up finds nothing and the step time is zero.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameLevel;
class xCGameObject;
class xCGameScene;
class xCMonoStateStoreGo;
class xIGoPtrOwnerContextLister;

class xIGoSceneServices
{
public:
    virtual ~xIGoSceneServices() = default;

    // The first object of the scene with that name ("scene" context).
    virtual xCGameObject* ResolveSceneGo(xCGameScene const& scene, xCTStr<char> const& name) const = 0;
    // Every object of the scene.
    virtual xCTBuffer<xCGameObject* const> GetSceneGameObjects(xCGameScene const& scene) const = 0;
    // The first object of that name of the streamed level whose short name is the context.
    virtual xCGameObject* ResolveOtherCtxGo(xCGameScene const& scene, xCTStr<char> const& name,
                                            xCTStr<char> const& context) const = 0;
    virtual xCTBuffer<xCGameObject* const> GetOtherCtxGameObjects(xCGameScene const& scene,
                                                                  xCTStr<char> const& context) const = 0;
    // The short name of every streamed level whose short name is not empty.
    virtual void GetAvaliableContexts(xCGameScene const& scene, xIGoPtrOwnerContextLister& lister) const = 0;
    // The name under which the scene's streamer knows the level; false when it does not.
    virtual bool GetLevelName(xCGameScene const& scene, xCGameLevel const& level, xCTString<char>& name) const = 0;
    // The scene's single-state stores.
    virtual xCTBuffer<xCMonoStateStoreGo* const> GetMonoStateStores(xCGameScene const& scene) const = 0;
    // The delta of the scene's current step, in seconds.
    virtual float GetStepDelta(xCGameScene const& scene) const = 0;

    // The installed services, null when none is.
    static xIGoSceneServices const* Get() { return ms_pInstalled; }
    // Null uninstalls.
    static void Install(xIGoSceneServices const* services) { ms_pInstalled = services; }

private:
    inline static xIGoSceneServices const* ms_pInstalled = nullptr;
};
