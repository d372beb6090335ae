// The sender information of one signal firing: the game and scene of the
// sender, the sending object (none for a firing on nobody's behalf) and
// where the event happened. Calls read it while they run.
#pragma once

#include "Common/Math/Values/xVec3.h"

class xCGameLevel;
class xCGameObject;
class xCGameScene;
class xIGame;

class xCGameCallSignalInfo
{
public:
    // Nobody's: no game, scene or sender, the origin.
    xCGameCallSignalInfo() = default;
    // The object's game, scene, itself and its current position.
    explicit xCGameCallSignalInfo(xCGameObject const& sender);
    xCGameCallSignalInfo(xCGameObject const& sender, xCVec3 const& position);
    // On nobody's behalf in a game and scene (either may be null).
    xCGameCallSignalInfo(xIGame* game, xCGameScene* scene, xCVec3 const& position)
        : m_pGame(game), m_pScene(scene), m_v3Position(position)
    {
    }

    xIGame* GetGame() const { return m_pGame; }
    xCGameScene* GetScene() const { return m_pScene; }
    xCGameObject* GetSender() const { return m_pSender; }
    // The sender's level; null without a sender.
    xCGameLevel* GetSenderLevel() const;
    xCVec3 const& GetPosition() const { return m_v3Position; }
    void SetPosition(xCVec3 const& position) { m_v3Position = position; }

private:
    xIGame* m_pGame = nullptr;
    xCGameScene* m_pScene = nullptr;
    xCGameObject* m_pSender = nullptr;
    xCVec3 m_v3Position = xCVec3::Null;
};
