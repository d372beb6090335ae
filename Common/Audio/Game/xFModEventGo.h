// Level objects that place FMOD events: the basic event object with its
// saved state, the event component, the group preload object with its saved
// request count, and the code-driven sample object.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventGroup.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"

// Keeps what a level object is set up with apart from what it does at run time: the event or group
// member and the flags are public and serialised with the object, while instance handles, current
// position and request count are private. Run-time values pass through separate state objects,
// whose type GetGoStateType names and which SaveGoState fills and LoadGoState applies; the basic
// event object and the preload object each have one. The Sc_ methods are exposed through the class
// metadata and just forward to the ordinary ones.
class xCBasicFModEventGoState : public xIGoState
{
    xMETA_CLASS(xCBasicFModEventGoState, xIGoState, 0x08D98AC2);

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    xCVec3 m_v3CurrentPos = xCVec3::Null;
    bool m_bIsPlaying = false;
};

// Several instances of the event may play at once, since each successful start adds a handle. The
// object owns these handles, which is why copying is deleted below: two copies would free the same
// ones.
class xCBasicFModEventGo : public xCPosRotGo
{
    xMETA_CLASS(xCBasicFModEventGo, xCPosRotGo, 0x2260);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicFModEventGo();
    ~xCBasicFModEventGo() override;
    xCBasicFModEventGo(xCBasicFModEventGo const&) = delete;
    xCBasicFModEventGo& operator=(xCBasicFModEventGo const&) = delete;

    // The placed object, the event; from minor 1 play on start; from minor 2
    // save whether playing.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    void SetInitialPos(xCVec3 const& position) override;
    void SetPos(xCVec3 const& position) override;

    void Sc_Start() { StartNewInstance(); }
    void Sc_Stop() { StopAllInstances(false); }
    void Sc_StopImmediate() { StopAllInstances(true); }
    void StartNewInstance();
    // A handle leaves the list through the finished call, so GetInstances can still hold entries
    // on return.
    void StopAllInstances(bool immediate);
    void Notify3dInstanceFinished(xCFModEventInstance& instance, bool stolen);

    // The pointers are owned here and die when their instance finishes, so they are not to be
    // kept.
    xCTVector<xCFModEvent3dInstance*> const& GetInstances() const { return m_vpInstances; }
    xCVec3 const& GetCurrentPos() const { return m_v3CurrentPos; }

    xCFModDataDrivenEvent m_oEvent;
    bool m_bPlayOnStart = false;
    // Applied on load only: the state records whether something plays either way.
    bool m_bSaveWhetherPlaying = false;

private:
    void _FreeInstances();

    // The run-time position, set back to the placed one at registration, game start and game stop;
    // new instances start here.
    xCVec3 m_v3CurrentPos = xCVec3::Null;
    xCTVector<xCFModEvent3dInstance*> m_vpInstances;
};

// Plays its own event for an owning object. It has no current position: GameStart takes the
// owner's, and later moves are passed to UpdateAllInstances3d by the caller.
class xCFModEventGoCpt : public xCGoComponent
{
    xMETA_CLASS(xCFModEventGoCpt, xCGoComponent, 0x0722CE45);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventGoCpt() = default;
    ~xCFModEventGoCpt() override;
    xCFModEventGoCpt(xCFModEventGoCpt const&) = delete;
    xCFModEventGoCpt& operator=(xCFModEventGoCpt const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;

    // A handle that can have no event is freed at once.
    void StartNewInstance(xCVec3 const& position);
    void StopAllInstances(bool immediate);
    void Notify3dInstanceFinished(xCFModEventInstance& instance, bool stolen);
    void UpdateAllInstances3d(xCVec3 const& position);
    void UpdateAllInstances3d(xCVec3 const& position, xCVec3 const& velocity);

    xCTVector<xCFModEvent3dInstance*> const& GetInstances() const { return m_vpInstances; }

    xCFModDataDrivenEvent m_oEvent;
    bool m_bPlayOnStart = false;

private:
    xCTVector<xCFModEvent3dInstance*> m_vpInstances;
};

class xCFModEventPreloadGoState : public xIGoState
{
    xMETA_CLASS(xCFModEventPreloadGoState, xIGoState, 0x08E328B8);

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    // The number of open requests and not just a loaded flag, so that after a load the same number
    // of releases is still needed to unload.
    xUInt32 m_uLoadRequestsCount = 0;
};

class xCFModEventGroupsPreloadGo : public xIImmaterialGo
{
    xMETA_CLASS(xCFModEventGroupsPreloadGo, xIImmaterialGo, 0x229D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void Sc_RequestSyncLoadData() { _RequestSyncLoadData(); }
    void Sc_RequestSyncUnloadData() { _RequestSyncUnloadData(); }
    void _RequestSyncLoadData();
    void _RequestSyncUnloadData();
    // These two bypass the request count: data loaded here is not unloaded by GameStop unless a
    // request is open too.
    void _SyncLoadData() { m_oGroups.LoadData(); }
    void _SyncUnloadData() { m_oGroups.UnloadData(); }

    xUInt32 GetLoadRequestsCount() const { return m_uLoadRequests; }

    xCFModEventGroupsList m_oGroups;
    bool m_bLoadOnStart = false;

private:
    // Open load requests; the data is held on their behalf while this is above zero.
    xUInt32 m_uLoadRequests = 0;
};

class xCSampleFModCodeDrivenEventGo : public xCPosRotGo
{
    xMETA_CLASS(xCSampleFModCodeDrivenEventGo, xCPosRotGo, 0x2261);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSampleFModCodeDrivenEventGo();

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // Starts its instance at its position with "Foo" and "Bar" bound.
    void GameStart() override;
    void GameStop() override;
    void GameUpdate(xSTime const& time) override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    // sin(2 pi t) at the scene's accumulated time.
    float GetCurrentParamValue() const;

    xCFModEvent3dInstance const& GetInstance() const { return m_oInstance; }
    // Index 0 is "Foo" and 1 is "Bar"; there is no range check, so the index must be below 2.
    xCFModCodeDrivenEventParameterInstance const& GetParameter(unsigned index) const { return m_aoParameters[index]; }

    xCFModCodeDrivenEvent m_oEvent;

private:
    // Held by value: this object plays at most one instance, reused by each game start.
    xCFModEvent3dInstance m_oInstance;
    xCFModCodeDrivenEventParameterInstance m_aoParameters[2];
};
