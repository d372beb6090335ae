// The game call that fires one of its entries' signals at random, each
// entry with a relative probability.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Kernel/Containers/xVector.h"

class xCRandomGameCall;

// One choice: a signal and its relative probability. Its signal's look-ups
// go to the owner of the signal that holds the random call.
class xCRandomGameCallEntry : public xISerializable, private xIGoPtrOwnerRelay
{
    xMETA_CLASS(xCRandomGameCallEntry, xISerializable, 0x00001F64);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCRandomGameCallEntry();
    xCRandomGameCallEntry(xCRandomGameCallEntry const&) = delete;
    xCRandomGameCallEntry& operator=(xCRandomGameCallEntry const&) = delete;

    // The base part, the signal, the probability.
    bool Serialize(xISerializer& serializer) override;
    // "Signal <index> (<share>%)", or the class label outside a random call.
    void BuildShortName(xCTString<char>& name) const override;
    xIGoPtrOwner* GetActualOwner() const override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source);
    // The probability over the call's sum; 1 / count when the sum is about 0.
    float ComputeAbsoluteProbability() const;

    xCRandomGameCall* GetRandomCall() const { return m_pRandomCall; }
    void _SetRandomCall(xCRandomGameCall* call) { m_pRandomCall = call; }

    float m_fProbability = 1.0f;
    xCGameCallSignal m_oSignal;

private:
    xCRandomGameCall* m_pRandomCall = nullptr;
};

class xCRandomGameCall : public xIGameCall
{
    xMETA_CLASS(xCRandomGameCall, xIGameCall, 0x00001F63);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Below this sum every probability counts as 0.
    static constexpr float c_fMinSum = 1e-7f;

    xCRandomGameCall() = default;
    xCRandomGameCall(xCRandomGameCall const&) = delete;
    xCRandomGameCall& operator=(xCRandomGameCall const&) = delete;
    ~xCRandomGameCall() override;

    bool Serialize(xISerializer& serializer) override;
    // Draws one entry (none drawn for a single one) and fires its signal.
    void Call() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void OnPostGameRegister() override;

    // The index a draw r chooses among the entries; -1 without entries.
    int ChooseEntry(long draw) const;

    xCRandomGameCallEntry& AddEntry();
    void AddEntry(xCRandomGameCallEntry& entry);
    bool CloneEntry(unsigned index);
    void RemoveEntry(unsigned index);
    xCRandomGameCallEntry* GetEntry(unsigned index) const;
    bool FindEntry(xCRandomGameCallEntry const& entry, unsigned& index) const;
    float ComputeRelativeProbabilitiesSum() const;
    void Clear();
    xCTVector<xCRandomGameCallEntry*> const& GetEntries() const { return m_vpEntries; }

private:
    // The scene of the call's own signal while it is registered.
    xCGameScene* _GetRegisteredScene() const;

    xCTVector<xCRandomGameCallEntry*> m_vpEntries;
};
