// The game camera: a placed camera object whose view trembles with the
// hero's sanity (the shared camera-noise settings, evaluated at the scene's
// camera-feedback ratio), with signals for when the camera staging makes it
// the staged camera or takes that away, and the flag tap-to-move reads.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Camera/xKmCameraSettingsGo.h"

class xCGameScene;

class xCKmCameraGo : public xCCameraGameObject
{
    xMETA_CLASS(xCKmCameraGo, xCCameraGameObject, xKmClassId("xCKmCameraGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 3;

    xCKmCameraGo();
    ~xCKmCameraGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    // The engine's placement, then one frame of the settings' noise.
    void ApplyToCamera(xCCamera& camera) override;
    // A real change fires the staging signal of the new state.
    void SetCameraStageActive(bool active) override;

    // Whether the camera object the scene's camera context shows is a game
    // camera whose bottom-touch flag is set (tap-to-move's rule).
    static bool AsksScreenBottomTouch(xCGameScene const* scene);
    // The ratio the noise is evaluated at: the scene's camera feedback while it runs, else 1.
    float GetNoiseSanityRatio() const;
    xCKmCameraSettingsGo::xRuntimeData const& GetNoiseData() const { return m_oNoise; }

    xCTGoPtr<xCKmCameraSettingsGo> m_pSettings;
    xCGameCallSignal m_oStagingActiveSignal;
    xCGameCallSignal m_oStagingInactiveSignal;
    bool m_bScreenBottomTouch = true;

private:
    xCKmCameraSettingsGo::xRuntimeData m_oNoise;
};
