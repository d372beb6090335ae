// The game call: an action that level data puts into a game signal, run by
// the scene's call schedule after the call's delay. Its object references
// resolve through the owner of its signal.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializableCall.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xNodeList.h"

class xCGameCallSignal;
class xCGameCallSignalInfo;
class xCGameReport;
class xIGameAtom;

class xIGameCall : public xISerializableCall0, public xCTNodeListNode<xIGameCall, 0u>, public xIGoPtrOwnerRelay
{
    xMETA_CLASS(xIGameCall, xISerializableCall0, 0x0000202B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIGameCall() = default;
    // A copy belongs to no signal.
    xIGameCall(xIGameCall const& other);
    ~xIGameCall() override;

    // The enabled flag, then the delay (absent from data of version 1.0).
    bool Serialize(xISerializer& serializer) override;
    // Joins the call list of a game signal; any other signal is ignored.
    void AddedToSignal(xCSerializableCallSignal0 const& signal) override;
    void RemovingFromSignal(xCSerializableCallSignal0 const& signal) override;

    virtual void GameCheck(xSGameCheck::EType, xCGameReport&, xIGameAtom const*) {}
    virtual void OnGameRegister() {}
    virtual void OnGameUnregister() {}
    virtual void OnPostGameRegister() {}

    // The owner of the owning signal; none without one.
    xIGoPtrOwner* GetActualOwner() const override;

    // The information of the firing being run; only valid inside Call().
    xCGameCallSignalInfo const& GetSignalInfo() const;
    // Runs the call now with the information as its firing's; the call must
    // belong to a game signal.
    void _Call(xCGameCallSignalInfo const& info);

    xCGameCallSignal* GetOwningSignal() const { return m_pSignal; }

    float m_fDelay = 0.0f;

private:
    xCGameCallSignal* m_pSignal = nullptr;
};
