// The game's placed mesh prop: a static mesh with a collision that follows
// its visibility, a highlight of eight replacement materials that the action
// zones switch, and the methods scripts call on it.
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Game/App/xKmClassTable.h"

// What a save keeps of a game mesh: the static mesh's state, the animation
// it played and its time, and the highlight.
class xCMatrix4;

class xCKmMeshGoState : public xCGoStateStaticMesh
{
    xMETA_CLASS(xCKmMeshGoState, xCGoStateStaticMesh, xKmClassId("xCKmMeshGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uCurrentMinor = 3;

    // The base, the animation and its time, then (minor 1 on) the highlight;
    // minor 2 alone carries the base's runtime transform after them.
    bool Serialize(xISerializer& serializer) override;

    xCTResourceRef<xCAnimation> m_rrAnim;
    float m_fAnimTime = 0.0f;
    bool m_bHilightActive = false;
};

class xCKmMeshGo : public xCStaticMeshGO
{
    xMETA_CLASS(xCKmMeshGo, xCStaticMeshGO, xKmClassId("xCKmMeshGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uCurrentMinor = 8;
    static constexpr unsigned c_uHilightCount = 8;

    xCKmMeshGo();
    ~xCKmMeshGo() override;

    // The static mesh's part, then the mesh's own fields by minor version.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;

    // Shows or hides the mesh; the collision goes with it when it follows
    // the visibility.
    void SetVisible(bool visible) override;
    void SetPos(xCVec3 const& pos) override;
    void SetRot(xCQuaternion const& rot) override;
    // The collision bone's world position when the animated mesh knows that
    // bone, else the mesh's own position.
    xCVec3 GetPos() const override;
    // The initial transform; while registered, the attached light and the collision follow.
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    // The skeleton's indices of the two bones, -1 while unresolved.
    int GetLightBoneIndex() const { return m_iLightBone; }
    int GetCollisionBoneIndex() const { return m_iCollisionBone; }

    // Applies (or removes) the highlight materials; nothing when unchanged.
    void SetHilightActive(bool active);
    bool IsHilightActive() const { return m_bHilightActive; }
    void SetColActive(bool active) { m_oCollision.SetActive(active); }
    bool IsColActive() const { return m_oCollision.IsActive(); }

    // Blends the animation in (no root motion, no end time) when the mesh is
    // animated; a speed not above 0 starts from the animation's end less the
    // start time. False when nothing plays.
    bool PlayAnim(xCResourceRef const& animation, float startTime, float blendTime, bool loop, float speed);
    // The animation held at that time (speed 0, no blend).
    bool SetAnimPose(xCResourceRef const& animation, float time, bool loop);
    // Freezes the pose shown now (speed 0).
    void StopAnim();
    // The game object's reset, then the animated object's animation cleared.
    void UiResetObjectToInitState() override;

    // The object that drives the mesh now (a bloc, a call), if any.
    void SetControllerActive(void const* controller, bool active);
    bool IsControllerActive(void const* controller) const { return controller && controller == m_pController; }

    void Sc_SetCollisionActive(bool active) { SetColActive(active); }
    bool Sc_IsCollisionActive() const { return IsColActive(); }
    void Sc_ActiveateCollision() { SetColActive(true); }
    void Sc_DeactiveateCollision() { SetColActive(false); }
    void Sc_ActivateHighlight() { SetHilightActive(true); }
    void Sc_DeactivateHighlight() { SetHilightActive(false); }
    void Sc_ToggleHighlight() { SetHilightActive(!m_bHilightActive); }

    xCGoCptStaticShapeList& GrabCollision() { return m_oCollision; }

    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    xCTString<char> m_sLightBoneName;
    xCTResourceRef<xCAnimation> m_rrMeshAnim;
    float m_fAnimPlaySpeed = 1.0f;
    xCVec3 m_v3LightBoneOffset{0.0f, 0.0f, 0.0f};
    xCTGoPtr<xCBaseLightGo> m_pAttachedLight;
    // Kept in the stored data only: never added to the object.
    xCGoCptGeometry m_oExtraGeometry;
    bool m_bCollisionFollowsVisibility = true;
    bool m_bPlayAnimOnStart = false;
    xCTString<char> m_sCollisionBoneName;
    xCTResourceRef<xCMaterial> m_aHilightMaterials[c_uHilightCount];
    bool m_bHilightOnStart = false;

private:
    void _ApplyHilight();
    void _ApplyCollisionTransform();
    void _ResolveBones();
    // The light to its bone, the collision to its bone or else to the initial transform.
    void _UpdateAttachedObjects();
    // The bone's matrix in the world, false without an animated mesh on a node or the bone.
    bool _GetBoneWorldMatrix(int bone, xCMatrix4& out) const;

    xCGoCptStaticShapeList m_oCollision;
    xCTResourcePtr<xCMaterial> m_ahHilightMaterials[c_uHilightCount];
    xCTResourcePtr<xCAnimation> m_hMeshAnim;
    bool m_bHilightActive = false;
    void const* m_pController = nullptr;
    int m_iLightBone = -1;
    int m_iCollisionBone = -1;
};
