// The camera noise bloc: a Perlin shake of the view under the camera
// context's root modifier, its intensity eased in and out over the bloc.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraModifier.h"

class xCCameraSceneContext;

class xCCineBlocCamNoise : public xICineBloc
{
    xMETA_CLASS(xCCineBlocCamNoise, xICineBloc, 0x069C062Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocCamNoise() = default;
    xCCineBlocCamNoise(xCCineBlocCamNoise const& other);

    // Duration, the four modifier vectors, ease, intensity; no versions.
    bool Serialize(xISerializer& serializer) override;
    bool CanSetDuration() const override { return true; }
    float GetDuration() const override { return m_fDuration; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    // The scene's camera context; without one the bloc stays inert.
    void LoadData() override;
    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    // The eased intensity at a bloc time.
    float GetIntensityAt(float time) const;

    xCCameraSceneContext* GetCameraContext() const { return m_pCameraContext; }

    float m_fDuration = 5.0f;
    float m_fMaxIntensity = 1.0f;
    float m_fEaseInOut = 0.0f;
    xCNoiseCameraModifier m_oCamModifier;

private:
    xCCameraSceneContext* m_pCameraContext = nullptr;
};
