// The game signal: the ordered game calls that an object, a component or a
// call fires when its event happens.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializableCall.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Kernel/Containers/xNodeList.h"

class xCGameCallSignalInfo;
class xCGameScene;
class xIGoPtrOwner;

class xCGameCallSignal : public xCSerializableCallSignal0
{
    xMETA_CLASS(xCGameCallSignal, xCSerializableCallSignal0, 0x00002012);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGameCallSignal() = default;
    explicit xCGameCallSignal(xIGoPtrOwner& owner) : m_pOwner(&owner) {}
    // Destroys every call.
    ~xCGameCallSignal() override;

    // The base form, then a second version word and, when it is set, one
    // ignored bool.
    bool Serialize(xISerializer& serializer, char const* name) override;
    void AddedCall(xISerializableCall0& call, bool flag) override;
    void RemovingCall(xISerializableCall0& call) override;

    void OnGameRegister(xCGameScene& scene);
    void OnPostGameRegister();
    void OnGameUnregister();
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source);

    bool IsGameRegistered() const { return m_bRegistered; }
    xIGoPtrOwner* GetOwner() const { return m_pOwner; }
    xCGameScene* GetScene() const { return m_pScene; }
    xCGameCallSignalInfo const* GetCurrentSignalInfo() const { return m_pCurrentInfo; }
    xCTNodeList<xIGameCall, 0u> const& GetGameCalls() const { return m_oGameCalls; }
    unsigned GetGameCallCount() const { return m_oGameCalls.GetCount(); }

    // For xIGameCall joining and leaving.
    void _LinkGameCall(xIGameCall& call) { m_oGameCalls.AddLast(call); }
    void _UnlinkGameCall(xIGameCall& call);

private:
    xCGameCallSignalInfo const* m_pCurrentInfo = nullptr;
    xIGoPtrOwner* m_pOwner = nullptr;
    xCGameScene* m_pScene = nullptr;
    xCTNodeList<xIGameCall, 0u> m_oGameCalls;
    bool m_bRegistered = false;
};
