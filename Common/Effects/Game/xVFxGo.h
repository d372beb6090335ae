// The level's visual-effect objects: the settings object holds one scheduled
// visual effect's description and a pool of copies started from it; the
// instance places one copy in the world, on its own node or through a
// matrix, and plays it on start or on call.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Vfx/xScheduledVfx.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"

class xCVFxSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCVFxSettingsGo, xIImmaterialGo, 0x00529929);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCVFxSettingsGo() = default;
    xCVFxSettingsGo(xCVFxSettingsGo const&) = delete;
    xCVFxSettingsGo& operator=(xCVFxSettingsGo const&) = delete;
    // Frees what a registration left.
    ~xCVFxSettingsGo() override;

    // The game object, then the settings.
    bool Serialize(xISerializer& serializer) override;
    // The pool is set up on the scene-graph root; the blocs' data is loaded.
    void OnGameRegister() override;
    // Every copy is stopped and freed; the blocs' data is unloaded.
    void OnGameUnregister() override;

    xCScheduledVfx* StartNewFromPool(xCMatrix4 const& matrix, xSTime const& time, xIRsRuntimeTraverser* traverser,
                                     xI3dGraphNode* node)
    {
        return m_oPool.StartNew(matrix, time, traverser, node);
    }
    void StopAllInPool(bool immediate) { m_oPool.StopAll(immediate); }
    void SynchroniseVfx(xCScheduledVfx& vfx) const { m_oVfxSettings.SynchronizeRuntime(vfx); }
    // This object's scene and the level as context, synchronised, attached
    // to the scene-graph root.
    void SetupAttachSynchroniseVfx(xCScheduledVfx& vfx, xCGameLevel* level) const;
    // Editor default of a new object.
    void UiDefaultObjectSetup() override { m_oVfxSettings.CreateDefaultParticleSetup(); }

    xCScheduledVfxPool const& GetPool() const { return m_oPool; }

    xCScheduledVfxSettings m_oVfxSettings;

private:
    xCScheduledVfxPool m_oPool;
};

class xCVFxGo : public xCPosRotGo
{
    xMETA_CLASS(xCVFxGo, xCPosRotGo, 0x0052992A);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCVFxGo();
    xCVFxGo(xCVFxGo const&) = delete;
    xCVFxGo& operator=(xCVFxGo const&) = delete;
    ~xCVFxGo() override;

    // The placement, the settings pointer, then by minor the play-on-start
    // flag (1) and the own-node flag (2).
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    // Synchronises the effect with the settings, then plays on start.
    void GameStart() override;
    void GameStop() override;
    void OnGameUnregister() override;
    // To the time line's blocs.
    void OnGameNamedEvent(xCGameNamedEvent const& event) override;

    void Sc_Start() { StartFx(); }
    void Sc_Stop() { StopFx(false); }
    void Sc_StopImmediate() { StopFx(true); }
    void StartFx();
    void StopFx(bool immediate) { m_oVfx.Stop(immediate); }

    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    // The own node moves; without the own-node flag the pool gets the matrix too.
    void SetPos(xCVec3 const& pos) override;
    void SetRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_oNode.GetTranslation(); }
    xCQuaternion GetRot() const override { return m_oNode.GetRotation(); }
    void SetVisible(bool visible) override;
    // Both only with resolved settings, at the initial placement.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    // "VFXi-" and the settings' name; the object's name without settings.
    void BuildShortName(xCTString<char>& name) const override;

    xCScheduledVfx& GrabVfx() { return m_oVfx; }
    xCScheduledVfx const& GetVfx() const { return m_oVfx; }
    xCBasic3dGraphNode const& GetNode() const { return m_oNode; }
    bool GetOwnNode() const { return m_bOwnNode; }
    void SetOwnNode(bool own) { m_bOwnNode = own; }
    xCTGoPtrImpl<xCVFxSettingsGo>& GrabSettingsPtr() { return m_pSettings; }

    xCTGoPtrImpl<xCVFxSettingsGo> m_pSettings;
    bool m_bPlayOnStart = false;

private:
    xCMatrix4 _BuildMatrix() const;
    void _CopyInitialPlacement();
    void _TransformChanged();

    bool m_bOwnNode = true;
    xCBasic3dGraphNode m_oNode;
    xCScheduledVfx m_oVfx;
};
