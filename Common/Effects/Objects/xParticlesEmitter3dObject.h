// The particle emitter 3-D object: a holder that owns a runtime particle
// effect and runs it in an update step of its scene graph's scheduler,
// sleeping while a pre-warmed effect goes unseen, and lets the effect's
// renderers draw the tank.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effect/x3dParticleEffect.h"
#include "Common/Effects/Objects/xPartHolder3dObject.h"

class xCGameScene;
class xCParticleTankSprite;
struct xSTime;

class xCParticlesEmitter3dObject : public xCPartHolder3dObject
{
    xMETA_CLASS(xCParticlesEmitter3dObject, xCPartHolder3dObject, 0x05A18EAF);

public:
    static constexpr int c_iUpdatePriority = -19200;
    static constexpr xUInt32 c_u32UpdateStepId = 0x05A18EAF;
    // More views than this without being drawn make a pre-warmed effect sleep.
    static constexpr xUInt32 c_u32SleepViews = 5;

    static void StaticConstructor(xCMetaClass& meta);

    xCParticlesEmitter3dObject();
    ~xCParticlesEmitter3dObject() override;

    void AttachedToNode(xI3dGraphNode& node) override;
    void DetachingFromNode() override;
    // Takes the setting's margin, then joins the step when that was pending.
    void AttachedToGraph(xCSceneGraph& graph) override;
    void DetachingFromGraph() override;

    virtual void StartEmit(xSTime const& time);
    virtual void ManualEmit(xSTime const& time);
    // The living particles go on to the end of their lives, unless immediate.
    virtual void StopAutoEmit(bool immediate);
    virtual void AutoEmit(xSTime const& time);
    virtual void Emit(xSTime const& time);
    virtual void UpdateTank(xSTime const& time);

    void SetAllowAutoEmit(bool allow);
    bool GetAllowAutoEmit() const { return m_bAllowAutoEmit; }
    // The active renderers insert; one that did marks the object as seen.
    void InsertToPipeline2(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node) override;
    bool RegisterUpdate();
    bool UnregisterUpdate(bool);
    void WakeUp();
    bool IsSleeping() const;
    bool IsRegistered() const { return m_bRegistered; }
    bool IsRegisterPending() const { return m_bRegisterPending; }
    bool GetUseLocalTransform() const { return m_bUseLocalTransform; }

    // The step's call: auto emission and the tank update unless asleep.
    void _UpdateNodeCallback(xSTime const& time);

    xC3dParticleEffect& GrabEffect() { return m_oEffect; }
    xC3dParticleEffect const& GetEffect() const { return m_oEffect; }

    xC3dParticleEffect m_oEffect;
    xCParticleTankSprite const* m_pParentParticle = nullptr;
    xCGameScene* m_pScene = nullptr;
    bool m_bUseLocalTransform = false;
    bool m_bAllowAutoEmit = false;
    bool m_bRegisterPending = false;
    bool m_bRegistered = false;
    xUInt32 m_uLastDrawnFrame = 0;

private:
    void _JoinUpdate();
    void _LeaveUpdate();
    // The tank's bounds when they differ from the object's.
    void _TakeTankBoundsIfChanged();
};
