// The state that runs one level: while it is on the stack its level is a
// master level of the game scene's streamer.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameState.h"

class xCGameScene;
class xCGoGraph;
class xCStreamedGameLevel;

class xCRunLevelGs : public xIGameState
{
    xMETA_CLASS(xCRunLevelGs, xIGameState, 0x000002E4);

public:
    // With an empty editor graph of the level's objects.
    xCRunLevelGs();
    xCRunLevelGs(xCRunLevelGs const&) = delete;
    xCRunLevelGs& operator=(xCRunLevelGs const&) = delete;
    ~xCRunLevelGs() override;

    // Adds the key actions, then the level as a master level of the scene.
    void OnEnter(xSTime const& time) override;
    // Removes the master level, forgets the streamed level, removes the key
    // actions.
    void OnExit(xSTime const& time) override;

    void SetGameScene(xCGameScene* scene) { m_pGameScene = scene; }
    xCGameScene* GetGameScene() const { return m_pGameScene; }
    void SetLevel(xCResourceRef const& level) { m_oLevel = level; }
    xCResourceRef const& GetLevel() const { return m_oLevel; }
    // The streamer's record of the level while it is a master level.
    xCStreamedGameLevel* GetStreamedLevel() const { return m_pStreamedLevel; }
    xCGoGraph* GetGoGraph() const { return m_pGoGraph; }

private:
    // The calls on the scene's streamer; whether the level was added.
    bool _AddMasterLevel();
    void _RemoveMasterLevel();

    xCGameScene* m_pGameScene = nullptr;
    xCStreamedGameLevel* m_pStreamedLevel = nullptr;
    xCResourceRef m_oLevel;
    xCGoGraph* m_pGoGraph = nullptr;
};
