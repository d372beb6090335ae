// The quad occluder: a flat rectangle in the XY plane of its matrix, placed
// where a large opaque surface hides what lies behind it. It is listed by the
// scene's occlusion context for as long as it is registered (active in
// edition) or only between game start and stop.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xMatrixGo.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Volumes/xBox3.h"

class xCOcclusionSceneContext;

class xCQuadOccluderGo : public xCMatrixGo
{
    xMETA_CLASS(xCQuadOccluderGo, xCMatrixGo, 0x0BE73868u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Half the thickness of the world box.
    static constexpr float c_fHalfThickness = 0.01f;
    // Half the thickness of the box the editor picks.
    static constexpr float c_fPickHalfThickness = 0.51f;

    xCQuadOccluderGo() = default;
    ~xCQuadOccluderGo() override;

    // After the matrix part: the half size, then (from minor 1) active in edition.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The same box with the default drawing options.
    void _ImDraw(xCImRenderer const& renderer) const;
    void GetWorldOBox(xCOBox3& box) const override;
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::Y; }
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;

    bool _UiGetActiveInEdition() const { return m_bActiveInEdition; }
    void _UiSetActiveInEdition(bool active);
    // False when the scene has no occlusion context.
    bool _RegisterToContext();
    void _UnregisterFromContext();
    // The context leaves its scene: the occluder is listed nowhere any more.
    void _ForgetContext() { m_pContext = nullptr; }
    void _ComputeWorldBounding();
    bool ComputeLocalBounding(xCBox3& box) const;

    xCBox3 const& GetWorldBounding() const { return m_b3World; }
    xCOcclusionSceneContext* GetContext() const { return m_pContext; }

    xCVec2 m_v2HalfSize = xCVec2(4.0f, 2.0f);

private:
    xCBox3 m_b3World;
    bool m_bActiveInEdition = true;
    xCOcclusionSceneContext* m_pContext = nullptr;
};
