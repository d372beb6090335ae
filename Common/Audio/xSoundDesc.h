// A serialised description of a plain sound to play: which sound, volume,
// pitch range, distances, fades, 2-D or 3-D, looping, and the shortest time
// between two plays. Components, game calls, cinematic blocs and visual
// effects embed it; it loads its sound while its owner is registered.
#pragma once

#include "Common/Audio/xSound.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xVec3.h"

// Draws the pitch of every description's plays.
extern xCRandom g_oSoundDescRandom;

class xCSoundDesc : public xISerializable
{
    xMETA_CLASS(xCSoundDesc, xISerializable, 0x090E7B29);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSoundDesc() = default;
    // Copies the reference and the settings, sharing the loaded sound.
    xCSoundDesc(xCSoundDesc const& other);
    xCSoundDesc& operator=(xCSoundDesc const& other);

    // Reference, the six floats, the fade, the two flags (no version tests).
    bool Serialize(xISerializer& serializer) override;
    // The file name with " (2D)" or " (3D)"; the base's with no reference.
    void BuildShortName(xCTString<char>& name) const override;

    void GameRegister();
    void GameUnregister() { _UnloadRef(); }
    void _LoadRef();
    void _UnloadRef();

    // With a loaded sound, a change reloads it with the new request.
    void Set2d(bool on);
    void SetCanLoop(bool on);
    bool Get2d() const { return m_b2d; }
    bool GetCanLoop() const { return m_bCanLoop; }

    // Nothing without a sound or inside the gasp duration; a given instance
    // is stopped and reused, else a temporary one plays untracked.
    void Play2d(float now, unsigned loops, xCSoundInstance* instance) const;
    void Play3d(xCVec3 const& position, float now, unsigned loops, xC3dSoundInstance* instance) const;
    // True when a play at now passes the gasp test.
    bool _PassesGasp(float now) const;

    xCTResourcePtr<xCSound> const& GetSound() const { return m_hSound; }
    float GetLastPlayTime() const { return m_fLastPlayTime; }
    void ResetLastPlayTime() { m_fLastPlayTime = 0.0f; }

    xCTResourceRef<xCSound> m_rrSound;
    float m_fGaspDuration = 0.25f;
    float m_fVolume = 0.5f;
    float m_fMinDistance = 25.0f;
    float m_fMaxDistance = 100.0f;
    float m_fPitch = 1.0f;
    float m_fPitchVariation = 0.0f;
    xCSoundFade m_oFade;
    bool m_b2d = false;
    bool m_bCanLoop = false;

private:
    xCTResourcePtr<xCSound> m_hSound;
    mutable float m_fLastPlayTime = 0.0f;
};
