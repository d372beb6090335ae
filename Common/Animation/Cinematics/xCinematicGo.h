// The placed cinematic: a game object whose one content is a cinematic
// component, with script methods that start, stop, pause and query it, and
// its saved state.
#pragma once

#include "Common/Animation/Cinematics/xGoCptCinematic.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xGameObject.h"

class xCCinematicGoState : public xIGoState
{
    xMETA_CLASS(xCCinematicGoState, xIGoState, 0x077197D5u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Whether it played; from minor 1 the play state.
    bool Serialize(xISerializer& serializer) override;

    xCCinematicGoCptPlayState m_oState;
};

class xCCinematicGo : public xCGameObject
{
    xMETA_CLASS(xCCinematicGo, xCGameObject, 0x019D9234u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCinematicGo();
    ~xCCinematicGo() override;

    // The object, then the component.
    bool Serialize(xISerializer& serializer) override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    // Empty: nothing to show or pick.
    void GetWorldOBox(xCOBox3& box) const override;
    void OnGameNamedEvent(xCGameNamedEvent const& event) override;
    xCAxisFreedom GetPosFreedom() const override { return xCAxisFreedom::None; }
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::None; }
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void PlayCinematic(bool updateNow) { m_oCinematicCpt.PlayCinematic(false, updateNow); }
    void PlayCinematicLoop(bool updateNow) { m_oCinematicCpt.PlayCinematic(true, updateNow); }
    void StopCinematic() { m_oCinematicCpt.StopCinematic(); }
    void SetCinematicTime(float time) { m_oCinematicCpt.SetCinematicTime(time); }
    bool IsPlayingCinematic() const { return m_oCinematicCpt.IsPlayingCinematic(); }

    void Sc_PlayCinematic() { PlayCinematic(true); }
    void Sc_PlayCinematicLoop() { PlayCinematicLoop(true); }
    void Sc_StopCinematic() { StopCinematic(); }
    bool Sc_IsPlayingCinematic() { return IsPlayingCinematic(); }
    bool Sc_HasEverPlayed() { return m_oCinematicCpt.HasEverPlayed(); }
    // -1 unless playing.
    float Sc_GetCinematicCurrentTime();
    void Sc_Stick() { m_oCinematicCpt.StickCinematic(); }
    void Sc_Unstick() { m_oCinematicCpt.UnstickCinematic(); }
    void Sc_Pause() { m_oCinematicCpt.PauseCinematic(); }

    xCGoCptCinematic& GetCinematicCpt() { return m_oCinematicCpt; }
    xCGoCptCinematic const& GetCinematicCpt() const { return m_oCinematicCpt; }

private:
    xCGoCptCinematic m_oCinematicCpt;
};

// Called from elsewhere so that this unit and its registrations are always linked.
void _xForceLoadCinematicGame();
