// The camera point animation bloc: a straight flight of the eye and the
// look-at point from a start pair to an end pair, with roll, easing, weight
// fades and optional near/far and fog overrides; the points may lie in the
// frame of the cinematic's context.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraModifier.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Math/Values/xVec3.h"

class xCCinematicContext;
class xCMatrix4;

class xCCamAnimPointsCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCCamAnimPointsCineBloc, xIDurationCineBloc, 0x07FAE6BBu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCamAnimPointsCineBloc() : xIDurationCineBloc(1.0f) {}
    xCCamAnimPointsCineBloc(xCCamAnimPointsCineBloc const& other);

    // The fields by the stored minor (0 to 6).
    bool Serialize(xISerializer& serializer) override;
    // Data of the old class name at version 1.1 is read as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The fade points of the weight.
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float time) const override;
    // The parent modifier and the cinematic's context.
    void LoadData() override;
    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    // The four points in world space.
    xCVec3 GetCamStartPos() const { return _ToWorld(m_v3StartPos); }
    xCVec3 GetCamStartTgt() const { return _ToWorld(m_v3StartTarget); }
    xCVec3 GetCamEndPos() const { return _ToWorld(m_v3EndPos); }
    xCVec3 GetCamEndTgt() const { return _ToWorld(m_v3EndTarget); }
    // The view camera's eye and look-at point as the start (end) pair.
    void UiSetStartPositionAndRotation();
    void UiSetEndPositionAndRotation();
    // Changes the frame of the points, keeping their world positions.
    void Ui_SetUseCinematicContextTrans(bool use);
    // The world offset of a moved level: added to all four points.
    void OffsetPoints(xCVec3 const& offset);

    xCCameraModifier* GetParentModifier() const { return m_pParentModifier; }
    xCPositionCameraModifier const& GetPosModifier() const { return m_oPosModifier; }
    xCNearFarCameraModifier const& GetNearFarModifier() const { return m_oNearFarModifier; }
    xCFogCameraModifier const& GetFogModifier() const { return m_oFogModifier; }

    xCVec3 m_v3StartPos{5.0f, 0.0f, 0.0f};
    xCVec3 m_v3StartTarget{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3EndPos{0.0f, 0.0f, 5.0f};
    xCVec3 m_v3EndTarget{0.0f, 0.0f, 0.0f};
    float m_fStartRoll = 0.0f;
    float m_fEndRoll = 0.0f;
    bool m_bUseCinematicContextTrans = false;
    float m_fFov = 70.0f;
    bool m_bEaseInOut = true;
    float m_fFadeIn = 0.0f;
    float m_fFadeOut = 0.0f;
    bool m_bOverrideNearFar = false;
    xCFloatInterval m_oNearFar{1.0f, 5000.0f};
    xCTriBool m_eFogEnable;
    xCFloatInterval m_oFogRange;
    xCColor m_cFogColor = xColors::White;

private:
    // The context's transform; identity without a cinematic.
    xCMatrix4 const& _GetContextTransform() const;
    xCVec3 _ToWorld(xCVec3 const& point) const;
    void _SetPairFromView(xCVec3& eye, xCVec3& target);

    xCCameraModifier* m_pParentModifier = nullptr;
    xCPositionCameraModifier m_oPosModifier;
    xCNearFarCameraModifier m_oNearFarModifier;
    xCFogCameraModifier m_oFogModifier;
    xCCinematicContext* m_pCinematicContext = nullptr;
};
