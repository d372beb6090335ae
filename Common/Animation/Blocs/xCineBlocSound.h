// The sound bloc: a plain sound of the bloc's description, in 2-D or at the
// cinematic's position in 3-D, from the bloc's start to its end.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Audio/xSoundDesc.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xCCineBlocSound : public xICineBloc
{
    xMETA_CLASS(xCCineBlocSound, xICineBloc, 0x01391EF2u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocSound() = default;
    // The description (its sound shared) and idle instances: the copy plays
    // nothing until the time line enters it.
    xCCineBlocSound(xCCineBlocSound const& other);
    xCCineBlocSound& operator=(xCCineBlocSound const&) = delete;
    // A voice still playing stops with the bloc, so no loop outlives it.
    ~xCCineBlocSound() override;

    // Below minor 2 a lone sound reference, then the duration; from minor 2
    // the duration, then the description.
    bool Serialize(xISerializer& serializer) override;
    float GetDuration() const override { return m_fDuration; }
    // The description's short name.
    void BuildShortName(xCTString<char>& name) const override;
    // Loads the sound; it stays loaded until the bloc goes.
    void LoadData() override;
    // Plays in 2-D or at the context's translation, looping when the
    // description may loop; nothing without a scene.
    void Entering(xSTime const& time) override;
    // Stops what still plays and clears the repeat guard.
    void Exiting(xSTime const& time) override;

    xCSoundInstance const& Get2dInstance() const { return m_o2dInstance; }
    xC3dSoundInstance const& Get3dInstance() const { return m_o3dInstance; }

    float m_fDuration = 5.0f;
    xCSoundDesc m_oDesc;

private:
    void _StopInstances();

    xC3dSoundInstance m_o3dInstance;
    xCSoundInstance m_o2dInstance;
};
