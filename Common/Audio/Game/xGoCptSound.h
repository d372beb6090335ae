// Game-object components of plain sound: one holding a sound description,
// one holding a music reference with its volume.
#pragma once

#include "Common/Audio/xSound.h"
#include "Common/Audio/xSoundDesc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoComponent.h"

class xCGoCptSound : public xCGoComponent
{
    xMETA_CLASS(xCGoCptSound, xCGoComponent, 0x003AA0B2);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The component; from minor 9 the description embedded, before it the
    // description's values one by one.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    // The description's plays at the scene's accumulated time.
    void Play2d(unsigned loops, xCSoundInstance* instance) const;
    void Play3d(xCVec3 const& position, unsigned loops, xC3dSoundInstance* instance) const;
    float GetNow() const;

    xCSoundDesc m_oSound;

private:
    bool _SerializeOld(xISerializer& serializer, unsigned minor);
};

class xCGoCptMusic : public xCGoComponent
{
    xMETA_CLASS(xCGoCptMusic, xCGoComponent, 0x02159448);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptMusic();

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    xCResourceRef const& UIGetMusicRef() const { return m_rrMusic; }
    void UISetMusicRef(xCResourceRef const& reference);

    void Play() const;
    void Stop() const;
    // Stays true after a stream ended, until Stop.
    bool IsPlaying() const;

    xCTResourcePtr<xCMusic> const& GetMusic() const { return m_hMusic; }

    xCTResourceRef<xCMusic> m_rrMusic;
    float m_fVolumeMultiplier = 0.5f;

private:
    xCTResourcePtr<xCMusic> m_hMusic;
};
