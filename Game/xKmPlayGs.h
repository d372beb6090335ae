// The state in which the game is played: it owns the game scene, loads it on
// entering, starts it from a save and steps it once a frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/xKmClassTable.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/xKmGameScene.h"

class xCKmGame;

// The level the scene keeps preloaded while playing.
inline constexpr xCTStr<char> c_sKmGamePreloadDescPath = "Final/Game_PreloadDef.level.xt"_xs;

class xCKmPlayGs : public xIGameState
{
    xMETA_CLASS(xCKmPlayGs, xIGameState, xKmClassId("xCKmPlayGs"));

public:
    // The save to start from (the full path; empty means the progress
    // save) and whether it was named.
    explicit xCKmPlayGs(xCTStr<char> const& savePath = xCTStr<char>(), bool debugSave = false);

    // Gives the scene the game and loads it; asks to leave when the engine quits.
    void OnEnter(xSTime const& time) override;
    // Stops the scene and gives the game's scene graph back.
    void OnExit(xSTime const& time) override;
    // One scene step a frame while focused and running.
    void PreUpdate(xSTime const& time) override;

    // The scene graph to the game; false when the engine is quitting.
    bool _LoadScene();
    // Starts the scene, preloads its description and reads the save into it.
    void _StartScene();

    xCKmGameScene& GrabScene() { return m_oScene; }
    xCTString<char> const& GetSavePath() const { return m_sSavePath; }
    float GetEnterTime() const { return m_fEnterTime; }

private:
    xCKmGame* _GetKmGame() const;

    xCTString<char> m_sSavePath;
    xCKmGameScene m_oScene;
    bool m_bDebugSave = false;
    float m_fEnterTime = 0.0f;
};
