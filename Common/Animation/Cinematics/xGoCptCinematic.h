// The cinematic component: owns one cinematic, sets its context from the
// object that carries it, starts it at game start when asked, can refuse a
// second play, and keeps or restores its play state in saved games.
#pragma once

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xTransformedGoCpt.h"

class xCGameNamedEvent;
class xCRecSubject;

// The player's state with whether the cinematic has played since the game start.
struct xCCinematicGoCptPlayState : public xSCinematicPlayState
{
    bool m_bHasEverPlayed = false;
};

class xCGoCptCinematic : public xITransformedGoCpt
{
    xMETA_CLASS(xCGoCptCinematic, xITransformedGoCpt, 0x01671C44u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptCinematic() = default;
    xCGoCptCinematic(xCGoCptCinematic const&) = delete;
    ~xCGoCptCinematic() override;

    // Data of minors 5 and below has the plain component as parent.
    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // Context from the owner (when it has a level), then the blocs' data.
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    void GoTransformChanged(unsigned int mask, bool initial) override;
    // Moves the points of the point-animation blocs that are not in the context's frame.
    void OffsetEnginePos(xCVec3 offset) override;

    // Refused while playing, and once played with play-only-once.
    void PlayCinematic(bool loop, bool updateNow);
    void StopCinematic();
    // Lands on the time clamped to [0, duration] after one step of the scene's delta.
    void SetCinematicTime(float time);
    void StickCinematic();
    void UnstickCinematic();
    void PauseCinematic();
    bool IsPlayingCinematic() const { return m_oCinematic.m_oPlayer.IsPlaying(); }
    float GetCinematicCurrentTime() const { return m_oCinematic.m_oPlayer.GetCurTime(); }
    float GetCinematicDuration() const { return m_oCinematic.m_fDuration; }
    bool HasEverPlayed() const { return m_bHasEverPlayed; }
    bool IsInUpdateStep() const { return m_bInUpdateStep; }

    void SavePlayState(xCCinematicGoCptPlayState& state) const;
    void LoadPlayState(xCCinematicGoCptPlayState const& state);
    void OnGameNamedEvent(xCGameNamedEvent const& event);

    // The context set-up and data load of the registration, without the base's.
    void _LoadAndSetupCine();
    // The step's call: the player's update; a stopped player leaves the step.
    void _GameUpdate(xSTime const& time);

    xCCinematic m_oCinematic;
    bool m_bPlayAtGameStart = false;
    bool m_bPlayOnlyOnce = false;
    bool m_bLoop = false;
    bool m_bSavePlayState = false;

private:
    void _JoinUpdateStep();
    void _LeaveUpdateStep();
    void _SetContextTransform(bool initial);

    bool m_bHasEverPlayed = false;
    bool m_bInUpdateStep = false;
};

// The loop option is editable only with play-at-game-start.
bool _xCGoCptCinematic_Ui_GetLoopEnabled(xCRecSubject const& subject);
