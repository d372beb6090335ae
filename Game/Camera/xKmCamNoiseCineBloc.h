// The camera-noise bloc: while it plays on a cinematic's time line it adds
// the sanity-driven camera noise to whatever camera the scene shows, eased in
// at its start and out at its end. It does so as a child of the scene camera
// context's root modifier for as long as it is entered.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraModifier.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Camera/xKmCameraSettingsGo.h"

class xCCameraSceneContext;

class xCKmCamNoiseCineBloc : public xICineBloc, public xCCameraModifier
{
    xMETA_CLASS(xCKmCamNoiseCineBloc, xICineBloc, xKmClassId("xCKmCamNoiseCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmCamNoiseCineBloc();
    // The bloc's time-line place, the modifier's transition and the tunables;
    // the copy joins no chain and finds its context when its data loads.
    xCKmCamNoiseCineBloc(xCKmCamNoiseCineBloc const& other);
    xCKmCamNoiseCineBloc& operator=(xCKmCamNoiseCineBloc const&) = delete;
    ~xCKmCamNoiseCineBloc() override;

    bool Serialize(xISerializer& serializer) override;
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    float GetDuration() const override { return m_fDuration; }
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    // Finds the camera context of the cinematic's scene and resolves the settings.
    void LoadData() override;
    void UnloadData() override;
    // Restarts the noise and joins the root modifier.
    void Entering(xSTime const& time) override;
    // Leaves the root modifier.
    void Exiting(xSTime const& time) override;
    void Update(xSTime const& time) override;
    // One frame of the settings' noise at the eased intensity times the weight.
    void Apply(xSTime const& time, xCCamera& camera, float weight) override;

    // The eased intensity at a time from the bloc's start.
    float GetIntensityAt(float time) const;
    float GetCurrentIntensity() const { return m_fCurrentIntensity; }
    xCCameraSceneContext* GetCameraContext() const { return m_pContext; }

    float m_fDuration = 5.0f;
    float m_fMaxIntensity = 1.0f;
    float m_fEaseInOut = 0.0f;
    xCTGoPtr<xCKmCameraSettingsGo> m_pSettings;

private:
    xCCameraSceneContext* m_pContext = nullptr;
    xCKmCameraSettingsGo::xRuntimeData m_oNoise;
    float m_fCurrentIntensity = 1.0f;
    bool m_bInChain = false;
};
