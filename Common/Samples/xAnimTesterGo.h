// A placed animation tester: a skinned geometry of its own that plays one
// chosen animation through a private blend node, may hold it at a time,
// twists two named bones about their local Z axis and draws skeleton
// diagnostics. Its schedule step advances the animation; nothing adds the
// step to a scheduler, so the pose moves only while some scheduler holds it.
#pragma once

#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"

class xCMesh;
class xCSkeleton;

class xCAnimTesterGO : public xCGameObject, public xIScheduleStep
{
    xMETA_CLASS(xCAnimTesterGO, xCGameObject, 0x051709D0u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 7;
    static constexpr unsigned c_uBoneCount = 2;

    xCAnimTesterGO();
    xCAnimTesterGO(xCAnimTesterGO const&) = delete;
    xCAnimTesterGO& operator=(xCAnimTesterGO const&) = delete;
    ~xCAnimTesterGO() override;

    // Items of a later minor than the file's keep their defaults.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    // Applies the transform, then loads and starts the animation.
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override { xCGameObject::GameStart(); }
    void GameStop() override { xCGameObject::GameStop(); }
    void SetVisible(bool visible) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    xCVec3 GetInitialPos() const override { return m_v3InitialPos; }
    void SetInitialPos(xCVec3 const& pos) override;
    xCQuaternion GetInitialRot() const override { return m_qInitialRot; }
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_v3Pos; }
    void SetPos(xCVec3 const& pos) override;
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetRot(xCQuaternion const& rot) override;
    xCVec3 GetInitialScale() const { return m_oGeometry.GetScale(); }
    void SetInitialScale(xCVec3 const& scale);
    // Runs UpdateAnim with the game's step time, whatever the argument.
    void StepRun(xSTime const& time) override;

    void ApplySettingsToAnim();
    void UpdateAnim(xSTime const& time);
    void UiSetAnim(xCResourceRef const& reference);
    xCTBuffer<xCTResourcePtr<xCMesh> const> UiGetMeshes() const;
    void Ui_ExportAnimCurves();

    // The held time: 0 at or below 0, the duration from it on.
    static float ComputeHeldTime(float time, float duration);
    // The local rotation b of the bone named, when found, becomes b·t with t
    // the angle about local Z; an angle of 0 or an empty name does nothing.
    // boneId keeps the index found (-1 when the skeleton lacks the name).
    static void TwistBone(xCLocalAnimPose& pose, xCSkeleton const& skeleton, xCTStr<char> const& name, float angle,
                          xInt32& boneId);
    // Eight lines a track: its name, the times, then position x, y, z and
    // the Euler angles x, y, z of its keys, each cell ending with ";".
    static void BuildAnimCurvesText(xCAnimation const& animation, xCTString<char>& out);

    xCGoCptGeometry& GrabGeometry() { return m_oGeometry; }
    xCAnimBlendNode const& GetBlendNode() const { return m_oBlendNode; }
    xCTResourcePtr<xCAnimation> const& GetAnim() const { return m_pAnim; }
    xCLocalAnimPose const& GetLocalPose() const { return m_oLocalPose; }
    xInt32 GetBoneId(unsigned i) const { return m_aiBoneIds[i]; }

    float m_fBone1Angle = 0.0f;
    float m_fBone2Angle = 0.0f;
    xCTString<char> m_sBone1Name{"weapon"};
    xCTString<char> m_sBone2Name{"gatling"};
    bool m_bDrawSkeleton = true;
    bool m_bDrawBindPose = true;
    bool m_bDrawPoseBox = false;
    bool m_bDrawGraphicBox = false;
    bool m_bDrawGrownPoseBox = false;
    bool m_bDrawSkeletonAtTime = false;
    bool m_bDrawAnimOnion = false;
    bool m_bDrawPoseMatrices = false;
    xCTResourceRef<xCAnimation> m_rrAnim;
    float m_fAnimSpeed = 1.0f;
    float m_fAnimTime = 0.0f;
    bool m_bUseAnimTime = false;

private:
    // The game's current step time; zero outside a game.
    xSTime _GetGameStepTime() const;

    xCGoCptGeometry m_oGeometry;
    xCAnimBlendNode m_oBlendNode;
    xCLocalAnimPose m_oLocalPose;
    xCWorldAnimPose m_oWorldPose;
    xInt32 m_aiBoneIds[c_uBoneCount] = {-1, -1};
    xCTResourcePtr<xCAnimation> m_pAnim;
    xCVec3 m_v3InitialPos = xCVec3::Null;
    xCQuaternion m_qInitialRot = xCQuaternion::Identity;
    xCVec3 m_v3Pos = xCVec3::Null;
    xCQuaternion m_qRot = xCQuaternion::Identity;
};
