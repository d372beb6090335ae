// Visual effects: an ordered list of sub-effects (particles, sounds, FMOD
// events) that play together at one place. Each sub-effect is a setting of
// the list and a runtime of the pool the owner keeps; the pool is the handle
// through which the owner attaches, moves, starts, stops and detaches them.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Game/Framework/xRsSettings.h"
#include "Common/Game/Framework/xRsTypedGroup.h"
#include "Common/Kernel/Strings/xString.h"

class xCDebugDrawInfo;
class xCGameScene;
class xCImRenderer;
class xCMatrix4;
class xCOBox3;
class xI3dGraphNode;
struct xSTime;

// The setting of one sub-effect: its name (which control blocs look for) and
// what it draws and covers at a place.
class xIVisualEffectSetting : public xIRsSettings
{
    xMETA_ABSTRACT_CLASS(xIVisualEffectSetting, xIRsSettings, 0x081D3E2A);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base part, then from minor 1 the name.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override { name = m_sName; }

    virtual void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const = 0;
    virtual void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const = 0;

    xCTString<char> const& GetName() const { return m_sName; }
    void SetName(xCTStr<char> const& name) { m_sName = name; }

protected:
    xCTString<char> m_sName;
};

// The runtime of one sub-effect. The base does nothing: it stands for a
// sub-effect that plays nothing. Every runtime accepts its calls in any
// order (a start before attach, a detach without attach, a stop of what
// never started) and holds node and scene as plain pointers.
class xIVisualEffect : public xIRsRuntime
{
    xMETA_CLASS(xIVisualEffect, xIRsRuntime, 0x081D3E85);

public:
    virtual void Attach(xI3dGraphNode&) {}
    virtual void Detach() {}
    virtual void SetTransform(xCMatrix4 const&) {}
    virtual void Start(xSTime const&) {}
    virtual void Stop(bool) {}
    virtual void DebugDraw(xCImRenderer&, xCDebugDrawInfo const&) const {}
    virtual void SetContextScene(xCGameScene*) {}
    // Hands this runtime to the traverser; its answer (true: go on).
    virtual bool TraverseRuntimes(xIRsRuntimeTraverser& traverser);
};

// The saved list of an effect's sub-effects.
class xCVisualEffectSettings : public xCTRsSettingsGroup<xIVisualEffectSetting>
{
    xMETA_CLASS(xCVisualEffectSettings, xIRsSettingsGroup, 0x081D3E4D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Every setting's, in list order.
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const;
    // One setting: its own box on the caller's. Otherwise the union of the
    // world boxes under the identity, each filled from the zero box; none
    // gives the empty box.
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const;

    xIVisualEffectSetting* GetSetting(unsigned index) const;
};

// The runtimes of one playing effect, in the order of its list. Each
// operation goes to every runtime in order; node and scene are kept so that
// a runtime joining later is attached and in the scene at once.
class xCVisualEffectRtPool : public xCTRsRuntimePool<xIVisualEffect>
{
public:
    ~xCVisualEffectRtPool() override { Clear(); }

    void Attach(xI3dGraphNode& node);
    void Detach();
    void SetTransform(xCMatrix4 const& matrix);
    void Start(xSTime const& time);
    void Stop(bool immediate);
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const;
    void SetContextScene(xCGameScene* scene);
    // False when a runtime stopped the walk.
    bool TraverseRuntimes(xIRsRuntimeTraverser& traverser);

    void RuntimeAdd(xIRsRuntime& runtime) override;
    void RuntimeRemove(xIRsRuntime& runtime) override;

    unsigned GetCount() const { return GetRuntimes().GetCount(); }
    // Null past the end.
    xIVisualEffect* GetRuntime(unsigned index) const;
    xI3dGraphNode* GetNode() const { return m_pNode; }
    xCGameScene* GetContextScene() const { return m_pScene; }

private:
    xI3dGraphNode* m_pNode = nullptr;
    xCGameScene* m_pScene = nullptr;
};
