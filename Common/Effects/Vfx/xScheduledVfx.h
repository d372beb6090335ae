// Scheduled visual effects: a visual effect played along a cinematic time
// line whose control blocs start and stop its sub-effects and whose event
// blocs send named events. The settings are the saved description; a
// scheduled VFX is one playing copy with its own runtimes and time line,
// advanced by an update step of its node's scene graph; the pool keeps the
// copies started from one description and hands out the finished ones again.
#pragma once

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Effects/Vfx/xVisualEffect.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xMatrix4.h"

class xCGameLevel;
class xCScheduledVfx;
class xCScheduler;
class xIMetaClass;

class xCScheduledVfxSettings : public xISerializable
{
    xMETA_CLASS(xCScheduledVfxSettings, xISerializable, 0x0052992B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base, the sub-effects, the time line, then from minor 1 the loop flag.
    bool Serialize(xISerializer& serializer) override;

    // The copy's pool follows the sub-effects, then its time line is bound.
    void SynchronizeRuntime(xCScheduledVfx& vfx) const;
    // The copy gets a fresh copy of the time line whose blocs are bound to
    // its runtimes and to itself.
    void _HandleCinematicSync(xCScheduledVfx& vfx) const;
    // Load and unload the data of the time line's blocs.
    void GameRegister() { m_oCine.LoadBlocsData(); }
    void GameUnregister() { m_oCine.UnloadBlocsData(); }
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const
    {
        m_oSetting.DebugDrawAt(matrix, renderer, info);
    }
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const { m_oSetting.ComputeWorldBoxAt(matrix, box); }
    // A looping 1 s line whose one control bloc drives a default particle
    // sub-effect named "Particle1".
    void CreateDefaultParticleSetup();

    xCVisualEffectSettings m_oSetting;
    xCCinematic m_oCine;
    bool m_bLoop = false;
};

class xCScheduledVfx : public xIGameNamedEventReceiver
{
    xMETA_CLASS(xCScheduledVfx, xCNullClass, 0x03108492);

public:
    static constexpr int c_iUpdatePriority = -19100;
    static constexpr xUInt32 c_u32UpdateStepId = 0x03108492;

    using xTNamedEventCall = xCTCall1<xCGameNamedEvent const&>;
    using xTEndCall = xCTCall1<xCScheduledVfx&>;

    xCScheduledVfx();
    xCScheduledVfx(xCScheduledVfx const&) = delete;
    xCScheduledVfx& operator=(xCScheduledVfx const&) = delete;
    // Leaves its step.
    ~xCScheduledVfx() override;

    // To the named-event callback, when one is bound.
    void OnGameNamedEvent(xCGameNamedEvent const& event) override;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const { return c_u32MetaClassId; }

    // The time line restarts at 0 (the time is not used) and the copy joins
    // its step when its pool has a node. Sub-effects start only through blocs.
    void Start(xSTime const& time);
    // When playing: the time line stops, the copy leaves its step and the end
    // callbacks run once. Always: the pool's Stop.
    void Stop(bool immediate);
    void StartStop(bool start, xSTime const& time, bool immediate);
    bool IsStarted() const { return m_oCine.m_oPlayer.IsPlaying(); }
    void SetTransform(xCMatrix4 const& matrix);
    void Attach(xI3dGraphNode& node) { m_oPool.Attach(node); }
    // Stops at once, detaches the pool and unloads the blocs' data.
    void Detach();
    void SetContext(xCGameLevel* level, xCGameScene* scene);
    bool TraverseRuntimes(xIRsRuntimeTraverser& traverser) { return m_oPool.TraverseRuntimes(traverser); }
    xIRsRuntime* FindRuntimeByType(xIMetaClass const& type);
    bool ContainsBlocEvent(xCTStr<char> const& name) const;
    bool ContainsStickTimeBlocEvent(xCTStr<char> const& name) const;
    void SendNamedEvent(xCGameNamedEvent const& event) { m_oCine.m_oPlayer.SendNamedEvent(event); }
    // Drawn when selected or highlighted, or when playing with the run-time flag.
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const;

    // The step's call.
    void _UpdateCallback(xSTime const& time);
    void _RegUpdate();
    void _UnregUpdate(bool);

    xCVisualEffectRtPool& GrabPool() { return m_oPool; }
    xCVisualEffectRtPool const& GetPool() const { return m_oPool; }
    xCCinematic& GrabCinematic() { return m_oCine; }
    xCCinematic const& GetCinematic() const { return m_oCine; }
    xCMatrix4 const& GetTransform() const { return m_m4Transform; }
    bool IsRegistered() const { return m_bRegistered; }
    bool GetLoop() const { return m_bLoop; }
    void SetLoop(bool loop) { m_bLoop = loop; }
    xCGameLevel* GetContextLevel() const { return m_pLevel; }
    xCGameScene* GetContextScene() const { return m_pScene; }

    xUInt32 m_uTag = 0;
    xTNamedEventCall m_oNamedEventCall;
    xCTVector<xTEndCall> m_vEndCalls;

private:
    void _CallEndCalls();

    bool m_bRegistered = false;
    xCScheduler* m_pScheduler = nullptr;
    xCVisualEffectRtPool m_oPool;
    xCCinematic m_oCine;
    xCGameScene* m_pScene = nullptr;
    xCGameLevel* m_pLevel = nullptr;
    xCMatrix4 m_m4Transform;
    bool m_bLoop = false;
};

class xCScheduledVfxPool
{
    xMETA_CLASS(xCScheduledVfxPool, xCNullClass, 0x0310ABA3);

public:
    xCScheduledVfxPool() = default;
    xCScheduledVfxPool(xCScheduledVfxPool const&) = delete;
    xCScheduledVfxPool& operator=(xCScheduledVfxPool const&) = delete;
    // Frees the list only: the copies go with Teardown.
    virtual ~xCScheduledVfxPool() = default;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const { return c_u32MetaClassId; }

    void Setup(xCScheduledVfxSettings const& settings, xI3dGraphNode& defaultNode, xCGameLevel* level,
               xCGameScene* scene);
    // A copy that is not playing, else a new one; placed, walked by the
    // traverser when given, started, with tag 0. Null before Setup.
    xCScheduledVfx* StartNew(xCMatrix4 const& matrix, xSTime const& time, xIRsRuntimeTraverser* traverser,
                             xI3dGraphNode* node);
    void StopAll(bool immediate);
    void StopAndDetachByTag(unsigned tag, bool immediate);
    void StopAndFreeAll();
    void Teardown();
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const;

    xCTVector<xCScheduledVfx*> const& GetVfxs() const { return m_vpVfx; }
    xCScheduledVfxSettings const* GetSettings() const { return m_pSettings; }

private:
    xCScheduledVfxSettings const* m_pSettings = nullptr;
    xI3dGraphNode* m_pDefaultNode = nullptr;
    xCTVector<xCScheduledVfx*> m_vpVfx;
    xCGameLevel* m_pLevel = nullptr;
    xCGameScene* m_pScene = nullptr;
};

// Start-up and shut-down of the effects' cine-bloc classes (priority 4001).
void _xInitTermScheduledVfxSettingsCineBlocClasses(bool start);
