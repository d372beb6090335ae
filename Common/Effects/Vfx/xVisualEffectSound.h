// The sound sub-effect of a visual effect: a plain sound description, and the
// runtime that plays it where the effect is, only while it has both a node
// and a scene (whose time the play uses).
#pragma once

#include "Common/Audio/xSoundDesc.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Vfx/xVisualEffect.h"

class xCVisualEffectSoundSetting : public xIVisualEffectSetting
{
    xMETA_CLASS(xCVisualEffectSoundSetting, xIVisualEffectSetting, 0x0C26E5F3);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCVisualEffectSoundSetting() = default;
    // Releases the description's sound.
    ~xCVisualEffectSoundSetting() override;

    // The base part, then the description.
    bool Serialize(xISerializer& serializer) override;
    // Loads the description's sound.
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    xIMetaClass* GetRuntimeClass() const override;
    // A sound has neither drawing nor box: the caller's box stays as it was.
    void DebugDrawAt(xCMatrix4 const&, xCImRenderer&, xCDebugDrawInfo const&) const override {}
    void ComputeWorldBoxAt(xCMatrix4 const&, xCOBox3&) const override {}

    xCSoundDesc m_oSoundDesc;
};

class xCVisualEffectSound : public xIVisualEffect
{
    xMETA_CLASS(xCVisualEffectSound, xIVisualEffect, 0x0C26E5F0);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCVisualEffectSound() = default;
    xCVisualEffectSound(xCVisualEffectSound const&) = delete;
    xCVisualEffectSound& operator=(xCVisualEffectSound const&) = delete;
    // The voice stops with the runtime.
    ~xCVisualEffectSound() override;

    // Keeps the node only: the sound is no scene-graph object.
    void Attach(xI3dGraphNode& node) override { m_pNode = &node; }
    void Detach() override;
    // A 3-D sound moves to the matrix's translation, read under the node.
    void SetTransform(xCMatrix4 const& matrix) override;
    // Plays at the scene's time, where the last transform puts it under the
    // node as the node is now; nothing without node and scene.
    void Start(xSTime const& time) override;
    void Stop(bool immediate) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    void SetContextScene(xCGameScene* scene) override { m_pScene = scene; }
    // Visits nothing and ends the walk.
    bool TraverseRuntimes(xIRsRuntimeTraverser&) override { return false; }

    xC3dSoundInstance const& GetInstance() const { return m_oInstance; }
    xI3dGraphNode* GetNode() const { return m_pNode; }
    xCGameScene* GetScene() const { return m_pScene; }

private:
    xCSoundDesc const* _GetDesc() const;

    xCGameScene* m_pScene = nullptr;
    xI3dGraphNode* m_pNode = nullptr;
    xC3dSoundInstance m_oInstance;
    // The last transform's translation, local to the node.
    xCVec3 m_v3LocalPos{0.0f, 0.0f, 0.0f};
};
