// The FMOD event sub-effect of a visual effect: a data-driven event, and the
// runtime that starts one instance of it where the effect is attached, in
// the event's own mode, moves it with the effect and stops it with the effect.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Vfx/xVisualEffect.h"

class xCFModEventVisualEffectSetting : public xIVisualEffectSetting
{
    xMETA_CLASS(xCFModEventVisualEffectSetting, xIVisualEffectSetting, 0x0D1AC5E4);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventVisualEffectSetting() = default;
    // Terminates the event when initialised.
    ~xCFModEventVisualEffectSetting() override;

    // The base part, then the event; a read event is initialised at once.
    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    // The event's distance circles at the matrix's translation.
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    // The matrix, and on each axis a half-extent of the event's largest
    // radius about the box's own centre.
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const override;

    xCFModDataDrivenEvent m_oEvent;
};

class xCFModEventVisualEffect : public xIVisualEffect
{
    xMETA_CLASS(xCFModEventVisualEffect, xIVisualEffect, 0x0D1AC5E3);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventVisualEffect() = default;
    xCFModEventVisualEffect(xCFModEventVisualEffect const&) = delete;
    xCFModEventVisualEffect& operator=(xCFModEventVisualEffect const&) = delete;

    // A settings change is heard from the next start.
    void OnSettingsChanged() override {}
    void Attach(xI3dGraphNode& node) override { m_pNode = &node; }
    // Forgets the node and stops the event at once.
    void Detach() override;
    // A 3-D instance moves to the matrix's translation.
    void SetTransform(xCMatrix4 const& matrix) override;
    // A new instance at the node's world position; nothing when not attached.
    void Start(xSTime const& time) override;
    void Stop(bool immediate) override { m_oInstance.TryStop(immediate); }
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    bool TraverseRuntimes(xIRsRuntimeTraverser&) override { return false; }

    xCFModEventXdInstance const& GetInstance() const { return m_oInstance; }
    xI3dGraphNode* GetNode() const { return m_pNode; }

private:
    xI3dGraphNode* m_pNode = nullptr;
    xCFModEventXdInstance m_oInstance;
};
