// The game signal: the ordered game calls that an object, a component or a
// call fires when its event happens. Firing runs nothing: it schedules one
// occurrence per enabled call in the scene's call schedule, due at the
// scene's game time plus the call's delay.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializableCall.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Kernel/Containers/xNodeList.h"

class xCGameCallSignalInfo;
class xCGameObject;
class xCGameScene;
class xCVec3;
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
    // Destroys the own calls, then holds a copy of each of the other's, in order.
    xCGameCallSignal& operator=(xCGameCallSignal const& other);

    // The base form, then a second version word and, when it is set, one
    // ignored bool.
    bool Serialize(xISerializer& serializer, char const* name) override;
    void AddedCall(xISerializableCall0& call, bool flag) override;
    // A registered call leaves its pending occurrences, then unregisters.
    void RemovingCall(xISerializableCall0& call) override;

    // Fires: schedules every enabled call, last to first, so the calls of one
    // firing that fall due together run in list order. A signal that is not
    // registered has no scene: its firing is ignored.
    void Call(xCGameCallSignalInfo const& info);
    // The same information with the event at the position.
    void Call(xCGameCallSignalInfo const& info, xCVec3 const& position);
    void Call(xCGameObject const& sender, xCVec3 const& position);
    using xCSerializableCallSignal0::Call;

    void OnGameRegister(xCGameScene& scene);
    void OnPostGameRegister();
    // Drops each call's pending occurrences before it unregisters.
    void OnGameUnregister();
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source);

    // The owner as a game atom, or null when it is none.
    xIGameAtom const* TryGetGoPtrOwnerAsGameAtom() const;
    // The largest delay of the enabled calls; 0 without one.
    float GetMaxCallDelay() const;
    // "empty", "1 call" or "<n> calls".
    void BuildShortName(xCTString<char>& name) const;

    bool IsGameRegistered() const { return m_bRegistered; }
    xIGoPtrOwner* GetOwner() const { return m_pOwner; }
    void SetOwner(xIGoPtrOwner* owner) { m_pOwner = owner; }
    xCGameScene* GetScene() const { return m_pScene; }
    xCGameCallSignalInfo const* GetCurrentSignalInfo() const { return m_pCurrentInfo; }
    xCTNodeList<xIGameCall, 0u> const& GetGameCalls() const { return m_oGameCalls; }
    unsigned GetGameCallCount() const { return m_oGameCalls.GetCount(); }

    // For xIGameCall joining, leaving and running.
    void _LinkGameCall(xIGameCall& call) { m_oGameCalls.AddLast(call); }
    void _UnlinkGameCall(xIGameCall& call);
    void _SetCurrentSignalInfo(xCGameCallSignalInfo const* info) { m_pCurrentInfo = info; }

private:
    xCGameCallSignalInfo const* m_pCurrentInfo = nullptr;
    xIGoPtrOwner* m_pOwner = nullptr;
    xCGameScene* m_pScene = nullptr;
    xCTNodeList<xIGameCall, 0u> m_oGameCalls;
    bool m_bRegistered = false;
};
