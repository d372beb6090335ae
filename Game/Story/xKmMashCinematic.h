// The button-mash sequence: a placed object that drives its own cinematic
// frame by frame. Presses of the activate action push the cinematic's target
// time forward; too long without progress cancels the sequence (and by
// default plays the cinematic back to its start); reaching the end succeeds
// and by default seals it. The sealed flag is part of the saved game.
#pragma once

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"

class xCKmHeroGo;

class xCKmMashCinematic : public xCGameObject
{
    xMETA_CLASS(xCKmMashCinematic, xCGameObject, xKmClassId("xCKmMashCinematic"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 5;
    static constexpr int c_iStepPriority = 0;

    xCKmMashCinematic();
    ~xCKmMashCinematic() override;

    // The object, the cinematic and the settings, then by minor the backward
    // flag, the cancel signal, the dummy and the increment signal.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    // A playing sequence ends at time 0, its blocs run out.
    void GameStop() override;
    void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const override {}
    // The empty box.
    void GetWorldOBox(xCOBox3& box) const override;
    xCAxisFreedom GetPosFreedom() const override;
    xCAxisFreedom GetRotFreedom() const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    // Script: starts unless sealed or playing; seals; unseals; the sealed flag.
    void Sc_Play();
    void Sc_Seal() { Seal(); }
    void Sc_Unseal() { Unseal(); }
    bool Sc_IsSealed() const { return m_bSealed; }

    // Walks the hero to the dummy first when there is one.
    void Play();
    void Seal() { m_bSealed = true; }
    void Unseal() { m_bSealed = false; }
    void _OnHeroPlacementDone() { _BeginPlay(); }
    // Needs a scene hero, an inventory and game settings.
    void _BeginPlay();
    void _GameUpdate(xSTime const& time);
    // The success ending, still in the schedule step.
    void _EndOfPlay();
    // Back to time 0 at once, the blocs run out.
    void _CancelPlay();

    bool IsSealed() const { return m_bSealed; }
    bool IsPlaying() const { return m_bPlaying; }
    bool IsForward() const { return m_bForward; }
    bool IsScheduled() const { return m_bScheduled; }
    float GetTargetTime() const { return m_fTargetTime; }
    float GetNoMashTimer() const { return m_fNoMashTimer; }
    unsigned GetMashCount() const { return m_uMashCount; }
    bool IsPromptShown() const { return m_bPromptShown; }
    // The presses per series; 0 in the data counts as 1.
    unsigned GetMashCountToAdvance() const { return m_uMashCountToAdvance > 0 ? m_uMashCountToAdvance : 1u; }

    bool m_bSealedOnStart = false;
    bool m_bAutoSealAfterSuccess = true;
    bool m_bDisableInputs = true;
    xCTGoPtrImpl<xCGameObject> m_pGotoDummy;
    float m_fTimeToBeginMash = 0.0f;
    float m_fTimeToEndMash = 0.0f;
    float m_fNoMashCancelDelay = 0.0f;
    float m_fMashIncrement = 0.5f;
    unsigned m_uMashCountToAdvance = 3;
    xCCinematic m_oCine;
    xCGameCallSignal m_oCineMashIncrement;
    bool m_bWaitFirstMashToCancel = true;
    bool m_bPlayBackwardsOnCancel = true;
    xCGameCallSignal m_oCancelSignal;

private:
    // A press this frame: a touch released over the prompt, else the activate action.
    bool _IsPressed() const;
    void _ShowPrompt(bool shown);
    void _BouncePrompt();
    void _SetMashLock(bool locked);
    void _LeaveStep();
    // Stop, restart at 0 (the blocs spanning 0 enter), stop again.
    void _ResetCinematic();
    // Not playing, prompt hidden, lock given back.
    void _EndPlaying();
    void _FireSignal(xCGameCallSignal& signal, xCGameObject const& sender);

    bool m_bSealed = false;
    bool m_bPlaying = false;
    bool m_bForward = false;
    bool m_bScheduled = false;
    bool m_bPromptShown = false;
    // The hero that holds this sequence's mash lock.
    xCKmHeroGo* m_pLockedHero = nullptr;
    bool m_bSignalsRegistered = false;
    float m_fTargetTime = 0.0f;
    float m_fNoMashTimer = 0.0f;
    unsigned m_uMashCount = 0;
};

class xCKmMashCinematicState : public xIGoState
{
    xMETA_CLASS(xCKmMashCinematicState, xIGoState, xKmClassId("xCKmMashCinematicState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    // The state base, then the sealed flag.
    bool Serialize(xISerializer& serializer) override;

    bool m_bSealed = false;
};
