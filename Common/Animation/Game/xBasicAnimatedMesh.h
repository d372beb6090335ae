// The basic animated mesh: a light animated mesh an owner object builds from
// shared settings and drives itself, without a game object or component. One
// geometry and one material, an animation dictionary (its "Static" entry is
// the rest animation) and a uniform scale. A skinned geometry shows through an
// animated 3-D object posed by the mesh's own blend node; the owner plays
// animations by handle and updates the local then the world pose each frame.
#pragma once

#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimDictionnary.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xMaterialOverride.h"

class xCAnimGraphic3dObject;
class xCBasic3dGraphNode;
class xCBasicAnimatedMesh;
class xCGameScene;
class xCGraphic3dObject;
class xCImRenderer;
class xI3dGraphNode;
struct xSTime;

class xCBasicAnimatedMeshSettings : public xISerializable
{
    xMETA_CLASS(xCBasicAnimatedMeshSettings, xISerializable, 0x0C3A8903u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xCTStr<char> c_sStaticEntry = "Static"_xs;

    // One dictionary entry, "Static".
    xCBasicAnimatedMeshSettings();
    xCBasicAnimatedMeshSettings(xCBasicAnimatedMeshSettings const& other) = default;
    ~xCBasicAnimatedMeshSettings() override = default;

    // The base, geometry, material, dictionary (embedded), scale.
    bool Serialize(xISerializer& serializer) override;

    // A new mesh on these settings; the caller owns it.
    virtual xCBasicAnimatedMesh* NewObject() const;
    // Geometry and material (unless empty), then the dictionary's animations.
    virtual void OnGameRegister();
    virtual void OnGameUnregister();

    // Unless an entry of that name exists.
    void AddAnimEntry(xCTStr<char> const& name);
    void RemoveAnimEntry(xCTStr<char> const& name);

    xCTResourcePtr<xCGeometry> const& GetGeometry() const { return m_pGeometry; }
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }

    xCTResourceRef<xCGeometry> m_rGeometryRef;
    xCTResourceRef<xCMaterial> m_rMaterialRef;
    xCAnimDictionnary m_oAnimDictionary;
    float m_fUniformScale = 1.0f;

    // The loaded resources, for code that builds its settings in memory.
    xCTResourcePtr<xCGeometry> m_pGeometry;
    xCTResourcePtr<xCMaterial> m_pMaterial;
};

class xCBasicAnimatedMesh
{
    xMETA_CLASS(xCBasicAnimatedMesh, xCNullClass, 0x0C3A8906u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicAnimatedMesh() = default;
    // The settings must outlive the mesh, their resources loaded before Init.
    explicit xCBasicAnimatedMesh(xCBasicAnimatedMeshSettings const& settings) : m_pSettings(&settings) {}
    xCBasicAnimatedMesh(xCBasicAnimatedMesh const&) = delete;
    xCBasicAnimatedMesh& operator=(xCBasicAnimatedMesh const&) = delete;
    virtual ~xCBasicAnimatedMesh();

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    // Builds the nodes, the drawable and the first pose.
    virtual void Init(xCGameScene& scene);
    // Hides, then destroys the drawable and the nodes.
    virtual void Destroy();

    // Under the root of the scene's graph, or under the node.
    void AttachToWorld();
    void Attach(xI3dGraphNode& parent);
    void Detach();

    // The blend node stepped; its output becomes the local pose.
    void UpdateLocalAnimPose(xSTime const& step);
    // The local pose over the skeleton, handed to the drawable as its manual pose.
    void UpdateWorldAnimPose(xSTime const& step);

    void SetVisible(bool visible);
    bool IsVisible() const;
    // The drawable draws through the mesh's override again.
    void SetDefaultMaterialOverride();

    // Nothing for an empty handle.
    void SetAnimation(xCTResourcePtr<xCAnimation> const& animation, bool loop);
    void BlendAnimation(xCTResourcePtr<xCAnimation> const& animation, float blendTime, bool loop, float speed);
    // Nothing without a "Static" animation.
    void SetStaticAnimation();
    void BlendStaticAnimation(float blendTime);
    void SetAnimSpeedMultiplier(float speed) { m_oBlendNode.SetAnimationSpeed(speed); }
    void SetAnimTime(float time) { m_oBlendNode.SetAnimationTime(time); }

    xCTResourcePtr<xCAnimation> const& GetCurAnimation() const { return m_oBlendNode.GetCurrentPlay().m_pAnimation; }
    bool IsCurAnimation(xCTResourcePtr<xCAnimation> const& animation) const { return GetCurAnimation() == animation; }
    bool IsCurAnimationStatic() const { return GetCurAnimation() == m_pStaticAnimation; }
    bool IsAnimationFinished(float dt) const;
    bool IsCurAnimationAndFinished(xCTResourcePtr<xCAnimation> const& animation, float dt) const;

    // The plays' names, times and the blend's progress, facing the camera at the root.
    void ImDrawAnimInfo(xCImRenderer const& renderer) const;
    // Takes the parameter out of the material override's parameters when it
    // is there, then destroys it.
    void _FreeShaderParam(xIShaderParam* param);

    bool IsAnimated() const { return m_bAnimated; }
    xCGraphic3dObject* GetGraphicObject() const { return m_pObject; }
    xCAnimGraphic3dObject* GetAnimObject() const;
    xCBasic3dGraphNode* GetRootNode() const { return m_pRootNode; }
    xCBasic3dGraphNode* GetMeshNode() const { return m_pMeshNode; }
    xCAnimBlendNode& GrabBlendNode() { return m_oBlendNode; }
    xCLocalAnimPose const& GetLocalPose() const { return m_oLocalPose; }
    xCWorldAnimPose const& GetWorldPose() const { return m_oWorldPose; }
    xCTResourcePtr<xCAnimation> const& GetStaticAnimation() const { return m_pStaticAnimation; }
    xCMaterialOverride& GrabMaterialOverride() { return m_oMaterialOverride; }

private:
    void _AttachUnder(xI3dGraphNode& parent);
    void _ComputeWorldPose();

    xCGameScene* m_pScene = nullptr;
    xCBasicAnimatedMeshSettings const* m_pSettings = nullptr;
    xCBasic3dGraphNode* m_pRootNode = nullptr;
    xCBasic3dGraphNode* m_pMeshNode = nullptr;
    bool m_bAnimated = false;
    xCGraphic3dObject* m_pObject = nullptr;
    xCMaterialOverride m_oMaterialOverride;
    xCAnimBlendNode m_oBlendNode;
    xCLocalAnimPose m_oLocalPose;
    xCWorldAnimPose m_oWorldPose;
    xCTResourcePtr<xCAnimation> m_pStaticAnimation;
};
