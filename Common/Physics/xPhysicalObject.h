// The base of every object the sphere physics moves or tests: its surface,
// collision callback, engine, owner, enabled flag and partitioning agent.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Physics/xSurface.h"

class xCCollisionInfo;
class xCDebugDrawInfo;
class xCSerializationChangeInfo;
class xCImRenderer;
class xCPhysicEngine;
class xIPartitioningAgent;

class xIPhysicalObject : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIPhysicalObject, xISerializable, 0x0000170D);

public:
    using xTCollisionCall = xCTCall1<xCCollisionInfo const&>;

    static void StaticConstructor(xCMetaClass& meta);

    xIPhysicalObject() = default;
    explicit xIPhysicalObject(xInt32 agentKind) : m_iAgentKind(agentKind) {}
    // A copy belongs to no engine and has no agent.
    xIPhysicalObject(xIPhysicalObject const& other);
    xIPhysicalObject& operator=(xIPhysicalObject const&) = delete;

    // With the data switch: surface, enabled flag, debug colour and user
    // value; with the state switch: enabled flag and agent kind.
    bool Serialize(xISerializer& serializer) override;
    // Files whose chain names the former root "xIApiObject" 1.0 read it as
    // xISerializable.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;

    virtual void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const {}
    // Surface, collision callback, owner, enabled flag, debug colour and user
    // value; engine, agent and agent kind stay.
    virtual void CopyFrom(xIPhysicalObject const& other);
    virtual void UpdatePartitioningAgent() {}
    // Calls the collision callback, when one is bound.
    virtual void Collide(xCCollisionInfo& info);
    // A changed value (de)activates the agent and is stored.
    virtual void SetEnabled(bool enabled);

    bool HasCollisionCall() const { return !m_oCollisionCall.IsEmpty(); }

    bool IsEnabled() const { return m_bEnabled; }
    xCPhysicEngine* GetEngine() const { return m_pEngine; }
    void SetEngine(xCPhysicEngine* engine) { m_pEngine = engine; }
    xIPartitioningAgent* GetAgent() const { return m_pAgent; }
    void SetAgent(xIPartitioningAgent* agent) { m_pAgent = agent; }
    xInt32 GetAgentKind() const { return m_iAgentKind; }

    xCSurface m_oSurface;
    xTCollisionCall m_oCollisionCall;
    // Objects with equal owners never collide.
    void* m_pOwner = nullptr;
    xUInt32 m_u32UserValue = 0;
    xCColor m_cDebugColor = xColors::White;

protected:
    xCPhysicEngine* m_pEngine = nullptr;
    bool m_bEnabled = true;
    xInt32 m_iAgentKind = 8;
    xIPartitioningAgent* m_pAgent = nullptr;
};
