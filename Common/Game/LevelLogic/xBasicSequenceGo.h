// The basic sequence: recognises short codes of the characters '1' to '4'
// entered one at a time by level scripts. While a sequence runs, entered
// characters accumulate and are judged against a list of expected codes,
// each with a signal of its own; a wrong code of full length or a time-out
// fails it. The time limit runs in a per-class step of the scene scheduler.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

struct xSTime;

// One expected code and the signal it fires; its signal's look-ups go
// through the sequence that holds it.
class xCBasicSequenceElement : public xISerializable, private xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCBasicSequenceElement, xISerializable, 0x1B19B1A7u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicSequenceElement();
    xCBasicSequenceElement(xCBasicSequenceElement const&) = delete;
    xCBasicSequenceElement& operator=(xCBasicSequenceElement const&) = delete;

    // The base part, the code, the signal.
    bool Serialize(xISerializer& serializer) override;
    // The code.
    void BuildShortName(xCTString<char>& name) const override;

    bool Matches(xCTStr<char> const& text) const { return m_sSequence.Equals(text); }
    void Trigger(xCGameObject const& sender);
    void OnGameRegister(xCGameScene& scene) { m_oSequenceValid.OnGameRegister(scene); }
    void OnPostGameRegister() { m_oSequenceValid.OnPostGameRegister(); }
    void OnGameUnregister();
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source);

    void SetRelayOwner(xIGoPtrOwner* owner) { SetActualOwner(owner); }
    xIGoPtrOwner* GetRelayOwner() const { return GetActualOwner(); }

    xCTString<char> m_sSequence;
    xCGameCallSignal m_oSequenceValid;
};

class xCBasicSequenceGo : public xIImmaterialGo
{
    xMETA_CLASS(xCBasicSequenceGo, xIImmaterialGo, 0x1B19B1A6u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicSequenceGo();
    // Deletes the elements.
    ~xCBasicSequenceGo() override;

    // Unnamed: the game-object part, the seven signals, the three flags,
    // the delay, the length and the elements.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;

    void AddElementToSequence(char element);
    // Fires started and restarts the time limit; the current code is kept.
    void StartSequence();
    // Fires failed; empties the code and stops.
    void AbortSequence();
    void CheckValidSequenceOrAbortNow();
    void RemoveLastElementFromSequence();
    bool IsSequenceStarted() const { return m_fRemainingTime > 0.0f; }
    // The step function: the time limit.
    void GameUpdateSignal(xSTime const& time);

    // Editor list operations; a new element's signal joins the scene only
    // while the sequence is registered.
    xCBasicSequenceElement& Ui_AddEntry();
    void Ui_RemoveIndexedEntry(unsigned index);
    bool Ui_CloneIndexedEntry(unsigned index);

    void Sc_AddElement1() { AddElementToSequence('1'); }
    void Sc_AddElement2() { AddElementToSequence('2'); }
    void Sc_AddElement3() { AddElementToSequence('3'); }
    void Sc_AddElement4() { AddElementToSequence('4'); }
    void Sc_StartSequence() { StartSequence(); }
    void Sc_AbortSequence() { AbortSequence(); }
    bool Sc_IsSequenceStarted() const { return IsSequenceStarted(); }

    xCTString<char> const& GetCurrentSequence() const { return m_sCurrentSequence; }
    float GetRemainingTime() const { return m_fRemainingTime; }
    xCTVector<xCBasicSequenceElement*> const& GetElements() const { return m_vElements; }

    xCGameCallSignal m_oSequenceStarted;
    xCGameCallSignal m_oAnySequenceValid;
    xCGameCallSignal m_oElement1Added;
    xCGameCallSignal m_oElement2Added;
    xCGameCallSignal m_oElement3Added;
    xCGameCallSignal m_oElement4Added;
    xCGameCallSignal m_oSequenceFailed;
    bool m_bStartOnFirstElement = true;
    bool m_bCheckOnEachElement = false;
    bool m_bRestartDelayOnElement = true;
    float m_fElementDelay = 1.0f;
    unsigned m_uSequenceLength = 4;

private:
    // The first element whose code is the current one fires; the sequence ends.
    bool _CheckSequence();
    // Fires failed, empties the code and stops.
    void _Fail();
    void _Fire(xCGameCallSignal& signal) const;
    void _AdoptElement(xCBasicSequenceElement& element);

    xCTVector<xCBasicSequenceElement*> m_vElements;
    xCTString<char> m_sCurrentSequence;
    float m_fRemainingTime = 0.0f;
    bool m_bInStep = false;
};
