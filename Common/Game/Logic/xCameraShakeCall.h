// The game call that shakes the scene's camera: its noise modifier joins the
// camera context's root modifier at the first run and stays until the call
// unregisters.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraModifier.h"
#include "Common/Game/Logic/xGameCall.h"

class xCCameraSceneContext;

class xCCameraShakeCall : public xIGameCall
{
    xMETA_CLASS(xCCameraShakeCall, xIGameCall, 0x07D5CB51);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCameraShakeCall() = default;
    xCCameraShakeCall(xCCameraShakeCall const&) = delete;
    xCCameraShakeCall& operator=(xCCameraShakeCall const&) = delete;
    // Takes the modifier out of a context it is still in.
    ~xCCameraShakeCall() override;

    // The game call part, the float (one more dropped before version 1.2),
    // then the noise modifier's vectors.
    bool Serialize(xISerializer& serializer) override;
    // Adds the modifier once; nothing without a camera context.
    void Call() override;
    // Finds the scene's camera context.
    void OnGameRegister() override;
    // Removes the modifier and forgets the context.
    void OnGameUnregister() override;

    xCCameraSceneContext* GetContext() const { return m_pContext; }

    xCNoiseCameraModifier m_oNoise;
    float m_fValue = 1.0f;

private:
    bool _IsShaking() const;

    xCCameraSceneContext* m_pContext = nullptr;
};
