// The physics scene context: the scene context that owns one physics world,
// publishes it as the scene's physics world while it is in the scene, and
// steps it after the scene's objects were updated each frame.
#pragma once

#include "Common/Game/Scene/xGameSceneContext.h"

class xIPhysicWorld;

class xIPhysicSceneContext : public xIGameSceneContext
{
    xMETA_ABSTRACT_CLASS(xIPhysicSceneContext, xIGameSceneContext, 0x015060FDu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // A context still in a scene leaves it, so that the scene keeps no world.
    ~xIPhysicSceneContext() override;
    // The world becomes the scene's physics world.
    void AddToScene(xIGameScene& scene) override;
    // The scene's physics world is cleared before the scene is forgotten.
    void RemoveFromScene(xIGameScene& scene) override;
    void PreGameStart() override;
    void PostGameUpdate(xSTime const& time) override;
    void PreGameStop() override;

    virtual xIPhysicWorld* GetWorld() = 0;
};
