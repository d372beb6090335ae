// The geometry component: shows one geometry resource for the game object
// that owns it. While registered it owns one scene-graph node and one
// drawable on it; it always holds its configuration: the geometry, a scale,
// eight material references and overrides with per-slot shader parameters,
// shadow and self-illumination flags, a forced pass name and a sliding-UV
// speed.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Values/xVec4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"

class xCAnimGraphic3dObject;
class xCBasic3dGraphNode;
class xCFrustum;
class xCGameScene;
class xCGfxId;
class xCGraphic3dObject;
class xCOBox3;
class xCRenderPass;
class xCRscEvent;
class xCSceneGraph;
class xCTexture;
class xCVec2ShaderParam;
class xI3dGraphNode;

using xTGeometryMaterials = xCTResourceRef<xCMaterial>[8];

// Eight material references: a count, then the references; a stored count
// above eight reads and drops the surplus.
template <>
struct xSTSerialize<xTGeometryMaterials>
{
    static bool Serialize(xISerializer& serializer, xTGeometryMaterials& value, char const* name);
};

class xCGoCptGeometry : public xCGoComponent
{
    xMETA_CLASS(xCGoCptGeometry, xCGoComponent, 0x003AF12Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uSlots = 8;
    static constexpr int c_iUvStepPriority = 20;

    using xTScaleChangedCallback = xCTCall1<xCGoCptGeometry&>;

    xCGoCptGeometry();
    // The configuration; the overrides of the copy start empty, and the
    // owner's callback and external materials are not the copy's.
    xCGoCptGeometry(xCGoCptGeometry const& other);
    ~xCGoCptGeometry() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    // Scale.
    void SetScale(xCVec3 const& scale) { _SetScale(scale); }
    void _SetScale(xCVec3 const& scale);
    xCVec3 const& GetScale() const { return m_v3Scale; }
    void SetUniformScale(float scale) { _SetScale(xCVec3(scale, scale, scale)); }
    float GetUniformScale() const { return m_v3Scale.m_fX; }
    void SetContrainedToUniformScale(bool constrained);
    void SetRestrictedToUniformScale(bool restricted);

    // The node's local transform; nothing without a node.
    void SetTranslation(xCVec3 const& translation);
    void SetRotation(xCQuaternion const& rotation);
    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }
    void SetCastsShadow(bool casts);
    void SetReceivesShadow(bool receives);
    void SetSelfIllum(bool selfIllum);
    void SetFollowGoTransform(bool follow);
    void __RegisterGoTransformChangedCallbacks(bool add);

    // Up to eight references supplied by the owner (null removes them).
    void SetExternalMaterialOverrides(xCTResourceRef<xCMaterial>* materials, unsigned count);
    xCTResourceRef<xCMaterial> const* GetExternalMaterialOverrides() const { return m_pExternalMaterials; }
    xCTResourceRef<xCMaterial> const& GetMatOverride(unsigned slot) const { return m_aMaterials[slot]; }
    xCTResourceRef<xCMaterial>& GrabMatOverride(unsigned slot) { return m_aMaterials[slot]; }
    xCMaterialOverride const& GetMaterialOverride(unsigned slot) const { return m_aMatOverrides[slot]; }

    // A pixel parameter of the slot's override, created when absent.
    bool OverrideShaderParam(unsigned slot, xCGfxId const& id, int value);
    bool OverrideShaderParam(unsigned slot, xCGfxId const& id, float value);
    bool OverrideShaderParam(unsigned slot, xCGfxId const& id, xCVec2 const& value);
    bool OverrideShaderParam(unsigned slot, xCGfxId const& id, xCVec3 const& value);
    bool OverrideShaderParam(unsigned slot, xCGfxId const& id, xCVec4 const& value);
    bool OverrideShaderParam(unsigned slot, xCGfxId const& id, xCColor const& value);
    bool OverrideShaderParam(unsigned slot, xCGfxId const& id, xCTResourcePtr<xCTexture> const& value);

    void ApplyOverrideToMaterial();
    void HandleGeometryLoad();
    void OnGeometryStatusChanged(xCRscEvent& event);

    // The set scene graph, else the game scene's.
    xCSceneGraph* GetSceneGraph() const;
    void SetSceneGraph(xCSceneGraph* graph) { m_pSceneGraph = graph; }
    void Reparent(xI3dGraphNode* parent);

    xCBox3 GetGeometryBox() const;
    xCBox3 GetWorldBox() const;
    void GetWorldOBox(xCOBox3& box) const;
    bool IsEmpty() const { return !m_pNode && m_pGeometry.IsNull(); }
    bool IsNotEmpty() const { return !IsEmpty(); }
    bool IntersectsFunctionsAvailable() const { return !m_pGeometry.IsNull() && m_pNode; }
    bool IntersectsFrustum(xCFrustum const& frustum) const;
    // The nearest hit over every mesh.
    bool IntersectsRay(xCVec3 const& start, xCVec3 const& end, float& fraction) const;

    // The per-frame sliding-UV step.
    void _UpdateSlidingUvs(xSTime const& time);
    void _GoInitTransformChanged(unsigned int mask);
    void _GoCurTransformChanged(unsigned int mask);

    xCBasic3dGraphNode* GetNode() const { return m_pNode; }
    xCGraphic3dObject* GetGraphicObject() const { return m_pGraphicObject; }
    xCTResourcePtr<xCGeometry> const& GetGeometry() const { return m_pGeometry; }
    xCVec2ShaderParam* GetUvSlideParam() const { return m_pUvSlideParam; }
    bool IsUvSlideRegistered() const { return m_bUvSlideRegistered; }
    bool IsAnimated() const { return m_bAnimated; }
    // The drawable when it is the animated kind, else null.
    xCAnimGraphic3dObject* GetAnimObject() const;
    xCRenderPass* GetRenderPass() const { return m_pRenderPass; }
    void SetGeometryRef(xCResourceRef const& geometry);

    xCTResourceRef<xCGeometry> m_rrGeometry;
    xCVec3 m_v3Scale{1.0f, 1.0f, 1.0f};
    bool m_bConstrainedToUniformScale = true;
    bool m_bRestrictedToUniformScale = false;
    bool m_bCastsShadow = true;
    bool m_bReceivesShadow = true;
    bool m_bSelfIllum = false;
    bool m_bReservedFlag = true;
    xCTString<char> m_sRenderPassName;
    xCVec2 m_v2UvSlideSpeed;
    xTGeometryMaterials m_aMaterials;
    xTScaleChangedCallback m_oScaleChangedCallback;

private:
    template <class TParam, class TValue>
    bool _OverrideParam(unsigned slot, xCGfxId const& id, TValue const& value);
    void _CopyFlagsToNode();
    void _PointDrawableAt(unsigned slot);
    void _DestroyRuntime();
    void _ReleaseMaterialHandles();

    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCMaterial> m_apMaterials[c_uSlots];
    xCSceneGraph* m_pSceneGraph = nullptr;
    xCRenderPass* m_pRenderPass = nullptr;
    xCMaterialOverride m_aMatOverrides[c_uSlots];
    xCGraphic3dObject* m_pGraphicObject = nullptr;
    xCBasic3dGraphNode* m_pNode = nullptr;
    xCTResourceRef<xCMaterial>* m_pExternalMaterials = nullptr;
    unsigned m_uExternalMaterialCount = 0;
    bool m_bVisible = true;
    bool m_bAnimated = false;
    bool m_bFollowGoTransform = false;
    bool m_bUvSlideRegistered = false;
    xCVec2ShaderParam* m_pUvSlideParam = nullptr;
};

// Kept for owners that call it: the node is placed by the component itself.
void xCptGeometryUpdateSceneGraph(xCGameScene& scene, xCBasic3dGraphNode* node);
