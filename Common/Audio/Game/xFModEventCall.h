// The game calls of the event system: play an event (one instance at a time,
// the previous fading out, or overlapping instances that clean up after
// themselves) and switch the global reverb; the level check of an event
// reference.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventCategory.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xNodeList.h"

class xCGameReport;
class xIGameAtom;

class xCFModEventCall : public xIGameCall
{
    xMETA_CLASS(xCFModEventCall, xIGameCall, 0x2025);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // One overlapping instance, allocated by the call.
    class _xCInstance : public xCTNodeListNode<_xCInstance>
    {
    public:
        xCFModEventXdInstance m_oInstance;
    };

    xCFModEventCall();
    // Stops and frees what it still holds.
    ~xCFModEventCall() override;
    xCFModEventCall(xCFModEventCall const&) = delete;
    xCFModEventCall& operator=(xCFModEventCall const&) = delete;

    // The call, the event; from minor 1 the play position and the 3-D flag;
    // from minor 2 the stop-previous flag.
    bool Serialize(xISerializer& serializer) override;
    void Call() override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    // Stops every instance at once; the overlapping records are freed.
    void OnGameUnregister() override;

    xCVec3 _Get3dPos() const;
    void _InstanceFinished(xCFModEventInstance& instance, bool stolen);

    xCTNodeList<_xCInstance> const& GetInstances() const { return m_oInstances; }
    xCFModEvent2dInstance const& Get2dInstance() const { return m_o2dInstance; }
    xCFModEvent3dInstance const& Get3dInstance() const { return m_o3dInstance; }

    xCFModDataDrivenEvent m_oEvent;
    xCTGoPtr<xCGameObject> m_pPlayPosGoPtr;
    bool m_b3d = true;
    bool m_bStopPreviousInstance = true;

private:
    void _FreeInstances();

    xCFModEvent2dInstance m_o2dInstance;
    xCFModEvent3dInstance m_o3dInstance;
    xCTNodeList<_xCInstance> m_oInstances;
};

class xCFModEventGlobalReverbCall : public xIGameCall
{
    xMETA_CLASS(xCFModEventGlobalReverbCall, xIGameCall, 0x1F4A);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void Call() override { m_oPreset.ApplyToGlobal(); }

    xCFModEventReverbPreset m_oPreset;
};

// Pre-start only: a project that does not load, or an event not in it, adds one warning.
void _xGameCheckFModEvent(unsigned kind, xCGameReport& report, xCFModEvent const& event, xIGameAtom const& source,
                          unsigned id);
// Pulls the unit of the event game objects into a program; does nothing.
int _xForceLoadFModGame();
