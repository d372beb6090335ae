// The navigation context of a scene: owns the scene's navigation world and
// rebuilds the tiles invalidated during a frame once, after the scene's
// objects have updated.
#pragma once

#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Navigation/Detour/xDetourWorld.h"

class xCDetourSceneContext : public xIGameSceneContext
{
    xMETA_CLASS(xCDetourSceneContext, xIGameSceneContext, 0x015FA33Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    ~xCDetourSceneContext() override;
    void PreGameStart() override {}
    void PostGameStart() override {}
    void PreGameUpdate(xSTime const&) override {}
    void PostGameUpdate(xSTime const& time) override;
    void PreGameStop() override {}

    xCDetourWorld& GetWorld() { return m_oWorld; }

    xCDetourWorld m_oWorld;
};
