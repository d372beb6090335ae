// The state in which the game is played: it owns the game scene, loads it on
// entering, starts it from a save and steps it once a frame. It pauses (pause
// keys, the iOS pause button, the application losing the focus), shows the
// game-over screen when the hero is dead, the end credits when the story has
// ended, and leaves on the pause menu's quit.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/App/xKmClassTable.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/Scene/xKmGameScene.h"

class xC2dElementEvent;
class xC2dWindowDescWindow;
class xCKmFModEventMixGo;
class xCKmGame;
class xCKmUiBgWindow;
class xCUIWindow;

// The level the scene keeps preloaded while playing.
inline constexpr xCTStr<char> c_sKmGamePreloadDescPath = "Final/Game_PreloadDef.level.xt"_xs;

class xCKmPlayGs : public xIGameState, public xCTSingleton<xCKmPlayGs>
{
    xMETA_CLASS(xCKmPlayGs, xIGameState, xKmClassId("xCKmPlayGs"));

public:
    static constexpr int c_iCookingFrames = 60;
    static constexpr float c_fCookingSeconds = 20.0f;
    static constexpr float c_fCursorIdleSeconds = 10.0f;
    static constexpr float c_fMarkerFade = 0.2f;
    static constexpr float c_fProfileSaveSeconds = 2.0f;

    // The save to start from (the full path; empty means the progress
    // save) and whether it was named.
    explicit xCKmPlayGs(xCTStr<char> const& savePath = xCTStr<char>(), bool debugSave = false);

    // Gives the scene the game, builds the game-over, marker and pause-button
    // layouts and loads the scene; asks to leave when the engine quits.
    void OnEnter(xSTime const& time) override;
    // Stops the scene (saving the profile after 2 s of play) and gives the game's scene graph back.
    void OnExit(xSTime const& time) override;
    // One scene step a frame while focused and running; pause, game over, end credits.
    void PreUpdate(xSTime const& time) override;
    void OnChildPushing(xSTime const& time) override;
    void OnChildPoping(xSTime const& time) override;

    // The scene graph to the game, the preload level, the shaders; false when the engine is quitting.
    bool _LoadScene();
    // Starts the scene, preloads its description, reads the save into it and
    // fades it in (a start straight into play, without the title page, shows it at once).
    void _StartScene(bool fadeIn = true);
    // Pushes the pause menu when the state has the focus, no save icon shows
    // and a living hero plays; true when it did.
    bool _TrySetPause();
    void _On2dButtonClick(xC2dElementEvent& event);

    xCKmGameScene& GrabScene() { return m_oScene; }
    xCTString<char> const& GetSavePath() const { return m_sSavePath; }
    float GetEnterTime() const { return m_fEnterTime; }
    xCKmUiBgWindow* GetGameOverBackground() const { return m_pGameOverBg; }
    xC2dWindowDescWindow* GetGameOverLayout() const { return m_pGameOverLayout; }
    xC2dWindowDescWindow* GetPauseButtonLayout() const { return m_pPauseButtonLayout; }
    xC2dWindowDescWindow* GetMarkerLayout() const { return m_pMarkerLayout; }
    xCUIWindow* GetMarker() const { return m_pMarker; }
    // The mix the game over applied, while the scene's settings still hold it.
    xCKmFModEventMixGo* GetGameOverMix() const;
    xCKmFModEventMixGo* GetCreditsMix() const { return m_pCreditsMix; }
    float GetCursorIdleTime() const { return m_fCursorIdleTime; }
    bool IsGameOverShown() const;

    // The cooking run's count of play updates and the time of its first, for the program run.
    static int ms_iCookingFrames;
    static float ms_fCookingStart;

private:
    xCKmGame* _GetKmGame() const;
    void _ShowGameOver();
    void _UpdateMarker();
    void _UpdateCursor(xSTime const& time);
    void _RemoveMix(xCKmFModEventMixGo*& mix);
    // Takes the game over's mix off when the scene's settings still hold it.
    void _RemoveGameOverMix();

    xCTString<char> m_sSavePath;
    xCKmGameScene m_oScene;
    xCKmUiBgWindow* m_pGameOverBg = nullptr;
    xC2dWindowDescWindow* m_pGameOverLayout = nullptr;
    xC2dWindowDescWindow* m_pPauseButtonLayout = nullptr;
    xC2dWindowDescWindow* m_pMarkerLayout = nullptr;
    xCUIWindow* m_pPlay = nullptr;
    xCUIWindow* m_pQuit = nullptr;
    xCUIWindow* m_pPauseIos = nullptr;
    xCUIWindow* m_pMarker = nullptr;
    // Only compared, never followed: its level may have gone with it.
    xCKmFModEventMixGo const* m_pGameOverMix = nullptr;
    xCKmFModEventMixGo* m_pCreditsMix = nullptr;
    bool m_bDebugSave = false;
    xCTString<char> m_sRememberedFocus;
    float m_fEnterTime = 0.0f;
    float m_fCursorIdleTime = 0.0f;
    bool m_bCursorVisible = false;
};

// Writes now every player file asked for: the saves manager's queue, and a
// progress save whose auto-save countdown still runs (written as the scene
// stands). The system may end a paused or stopped process without notice.
// True when a file was written or deleted.
bool xKmWriteQueuedPlayerFiles();
