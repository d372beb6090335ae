// The projected texture decal: a box-shaped projector that lays a texture
// on the static meshes below it (a stain, a poster). It collects the
// triangles that accept decals, touch the box and face back against the
// projection, maps the texture from their place in the rectangle, lifts them
// along their normals and draws them as one dynamic mesh; a flat result
// becomes a single quad. Built at registration and on moves, never per frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Shading/xMaterialOverride.h"

#include <memory>

class xCManualMesh;
class xCMaterial;
class xCTexture;

// The saved visibility of a decal.
class xCDecalGoState : public xIGoState
{
    xMETA_CLASS(xCDecalGoState, xIGoState, 0x077188B3u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bVisible = true;
};

// One mesh that may receive the decal, as the build reads it.
struct xSDecalReceiver
{
    // World matrix with scale, and the same without scale (for normals).
    xCMatrix4 m_m4World;
    xCMatrix4 m_m4Rotation;
    xSTriangleMesh const* m_pMesh = nullptr;
    // The mesh's own box.
    xCBox3 m_oBox;
};

class xCDecalGo : public xCGameObject
{
    xMETA_CLASS(xCDecalGo, xCGameObject, 0x007FB450u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCDecalGo();
    // A decal owns its drawing: copying one (the meta class's copy) is a
    // fatal stop.
    xCDecalGo(xCDecalGo const&);
    xCDecalGo& operator=(xCDecalGo const&) = delete;
    ~xCDecalGo() override;

    // The game object's part, then the decal's fields by minor (1 to 13).
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType type, xCGameReport& report) const override;
    void BuildShortName(xCTString<char>& name) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    void SetVisible(bool visible) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    xCVec3 GetInitialPos() const override { return m_v3InitialPos; }
    void SetInitialPos(xCVec3 const& position) override;
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }
    void SetInitialRot(xCQuaternion const& rotation) override;

    void Sc_SetDecalVisible(bool visible) { SetVisible(visible); }
    void Sc_ToggleDecalVisibility() { SetVisible(!IsVisible()); }
    void Sc_ShowDecal() { SetVisible(true); }
    void Sc_HideDecal() { SetVisible(false); }
    bool Sc_IsDecalVisible() { return IsVisible(); }

    // Rebuilds the drawn mesh (or takes the stored one once per registration)
    // and shows the node when it has triangles.
    void BuildMeshAndUpdate3dNode();
    // Collects from the scene or the decal's level; true when it ran.
    bool _BuildTriangleMesh(xSTriangleMesh& mesh, bool requestGeometry);
    // The same over the given receivers (the build's candidates).
    bool _BuildTriangleMeshFrom(xCTBuffer<xSDecalReceiver const> const& receivers, xSTriangleMesh& mesh) const;
    // The facing limit of the summed normals: -3 (1 - sin tolerance).
    static float ComputeFacingThreshold(float angleTolerance);

    // The frame the decal projects from: the world matrix when registered,
    // else the initial rotation and position.
    xCMatrix4 ComputeFrame() const;
    xSTriangleMesh const* GetDrawnMesh() const;
    // The drawn mesh and its node while registered.
    xCManualMesh const* GetDrawn() const { return m_pDrawn.get(); }
    xSTriangleMesh const& GetStoredMesh() const { return m_oStoredMesh; }
    bool HasStoredMesh() const { return m_bStoredMesh; }
    unsigned GetBuildCount() const { return m_uBuildCount; }
    bool IsNodeVisible() const;

    xCVec3 m_v3InitialPos = xCVec3(0.0f, 0.0f, 0.0f);
    xCQuaternion m_qInitialRot;
    float m_fDecalSize = 1.0f;
    float m_fHeightRatio = 1.0f;
    float m_fDepth = 1.0f;
    float m_fAngleTolerance = 0.0872665f;
    float m_fOffset = 0.05f;
    xCColor m_cDecalColor = xCColor(1.0f, 1.0f, 1.0f, 1.0f);
    bool m_bUseVertexColors = false;
    bool m_bWholeScene = false;
    bool m_bBakeMesh = true;
    bool m_bForceQuad = false;
    xCVec2 m_v2UvSize = xCVec2(1.0f, 1.0f);
    xCVec2 m_v2UvCenter = xCVec2(0.5f, 0.5f);
    bool m_bCastsShadow = false;
    bool m_bReceivesShadow = true;
    bool m_bSelfIllum = false;
    xCTString<char> m_sRenderPass;
    xCTResourceRef<xCTexture> m_rrTexture;
    xCTResourceRef<xCMaterial> m_rrMaterial;

private:
    bool _SerializeStoredMesh(xISerializer& serializer);
    void _UpdateWorldMatrix();
    void _CheckValues();

    xCMatrix4 m_m4World;
    std::unique_ptr<xCManualMesh> m_pDrawn;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTResourcePtr<xCTexture> m_pTexture;
    xCMaterialOverride m_oOverride;
    xSTriangleMesh m_oStoredMesh;
    bool m_bStoredMesh = false;
    unsigned m_uBuildCount = 0;
    bool m_bGameRegistered = false;
};
