// The camera root bloc: one camera modifier that the camera blocs of its
// cinematic hang under, fading the whole group in and out with its transition.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Cameras/xCameraModifier.h"

class xCCamRootCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCCamRootCineBloc, xIDurationCineBloc, 0x0ADA99DAu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCamRootCineBloc() : xIDurationCineBloc(1.0f) {}
    xCCamRootCineBloc(xCCamRootCineBloc const& other);

    // The duration bloc, the transition kind (signed) and its time.
    bool Serialize(xISerializer& serializer) override;
    // The parent is the camera scene context's root modifier; none without one.
    void LoadData() override;
    // Takes the root modifier out of a parent that still lists it.
    void UnloadData() override;
    // Starts the root modifier under the parent with the bloc's transition.
    void Entering(xSTime const& time) override;
    // Fades it out; the parent drops it once faded.
    void Exiting(xSTime const& time) override;

    xCCameraModifier& GrabRootModifier() { return m_oRootModifier; }
    xCCameraModifier* GetParentModifier() const { return m_pParentModifier; }

    int m_eTransition = 0;
    float m_fTransitionTime = 1.0f;

private:
    xCCameraModifier* m_pParentModifier = nullptr;
    xCCameraModifier m_oRootModifier;
};
