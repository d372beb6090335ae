// The game call that invokes an argument-less method of a game object.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGoDelegate.h"

class xCGoDelegateCall : public xIGameCall
{
    xMETA_CLASS(xCGoDelegateCall, xIGameCall, 0x0000202C);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoDelegateCall() = default;
    xCGoDelegateCall(xCGoDelegateCall const&) = delete;
    xCGoDelegateCall& operator=(xCGoDelegateCall const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    // A method that cannot be invoked does nothing.
    void Call() override;
    // The method reference's label, or the class label.
    void BuildShortName(xCTString<char>& name) const override;
    // The reference answers through the owner of the signal it joins.
    void AddedToSignal(xCSerializableCallSignal0 const& signal) override;
    void RemovingFromSignal(xCSerializableCallSignal0 const& signal) override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;
    void OnGameRegister() override { m_oDelegate.Resolve(); }
    void OnPostGameRegister() override
    {
        m_oDelegate.Unresolve();
        m_oDelegate.Resolve();
    }
    void OnGameUnregister() override { m_oDelegate.Unresolve(); }

    xCGoDelegate m_oDelegate;
};
