// The animated mesh controller bloc: takes control of an animated mesh for
// the bloc's span and poses it with one animation at the bloc's own time,
// optionally placing it on a start object first and putting it back after.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCAnimatedMeshGo;

class xCAnimatedMeshGoControllerCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCAnimatedMeshGoControllerCineBloc, xIDurationCineBloc, 0x019D4CEAu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAnimatedMeshGoControllerCineBloc();
    xCAnimatedMeshGoControllerCineBloc(xCAnimatedMeshGoControllerCineBloc const& other);
    ~xCAnimatedMeshGoControllerCineBloc() override;

    // The fields by the stored minor (0 to 4).
    bool Serialize(xISerializer& serializer) override;
    // The target's name, " : ", the animation's file name.
    void BuildShortName(xCTString<char>& name) const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float time) const override;
    // Requests the animation; unloading releases it.
    void LoadData() override;
    // A changed target is taken over without releasing the old one.
    void OnPostGameRegister() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    // Poses the mesh while this bloc is still its controller.
    void Update(xSTime const& time) override;

    xCResourceRef const& UiGetAnimRef() const { return m_rrAnimation; }
    // Takes the reference as an animation's and requests it when it is not empty.
    void UiSetAnimRef(xCResourceRef const& reference);

    xCAnimatedMeshGo* GetControlledMesh() const { return m_pControlledMesh; }
    xCTResourcePtr<xCAnimation> const& GetLoadedAnim() const { return m_pAnim; }

    xCTGoPtrImpl<xCAnimatedMeshGo> m_pTarget;
    xCTGoPtrImpl<xCGameObject> m_pStartTransform;
    xCTResourceRef<xCAnimation> m_rrAnimation;
    float m_fStartTime = 0.0f;
    float m_fAnimSpeed = 1.0f;
    bool m_bLoop = true;
    bool m_bApplyStartRotation = false;
    bool m_bRestoreTransform = true;

private:
    void _ActivateControl(xCAnimatedMeshGo& mesh);
    void _DeactivateControl();

    xCTResourcePtr<xCAnimation> m_pAnim;
    xCAnimatedMeshGo* m_pControlledMesh = nullptr;
    xCVec3 m_v3SavedPos = xCVec3(0.0f, 0.0f, 0.0f);
    xCQuaternion m_qSavedRot;
};
