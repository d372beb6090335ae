// Placeable plain-sound objects: the basic 3-D sound, playing its component's
// description at its own position, and the basic music.
#pragma once

#include "Common/Audio/Game/xGoCptSound.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

// Puts a sound or a piece of music into the level as a game object that holds its audio component
// by value, along with a position and rotation of its own. For the sound, the play calls of level
// scripts meet in _Play and differ only in the loop count they pass. The object also keeps one 2-D
// and one 3-D instance, which callers can fetch and test for activity. The music object has no
// instances of its own and hands play and stop straight to its component.
class xCBasicSoundGo : public xCGameObject
{
    xMETA_CLASS(xCBasicSoundGo, xCGameObject, 0x0299A087);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicSoundGo();
    ~xCBasicSoundGo() override;
    xCBasicSoundGo(xCBasicSoundGo const&) = delete;
    xCBasicSoundGo& operator=(xCBasicSoundGo const&) = delete;

    // The object, the component; from minor 1 position and rotation; from
    // minor 2 the two play-on-start flags.
    bool Serialize(xISerializer& serializer) override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCVec3 GetInitialPos() const override { return m_v3Pos; }
    void SetInitialPos(xCVec3 const& position) override;
    xCQuaternion GetInitialRot() const override { return m_qRot; }
    void SetInitialRot(xCQuaternion const& rotation) override;
    xCVec3 GetPos() const override { return m_v3Pos; }
    // Only stores the position; this setter passes nothing on to an instance that is already
    // playing.
    void SetPos(xCVec3 const& position) override { m_v3Pos = position; }
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetRot(xCQuaternion const& rotation) override { m_qRot = rotation; }

    void Sc_Play() { _Play(0u); }
    // Passes the largest unsigned value as the loop count, where Sc_Play passes 0.
    void Sc_PlayLoop() { _Play(0xFFFFFFFFu); }
    void Sc_Stop();
    // Negative durations store 0.
    void Sc_SetGaspDuration(float Duration);
    // Reads the duration from the sound inside the component; this object keeps no copy that could
    // differ.
    float Sc_GetGaspDuration() const { return m_oSoundCpt.m_oSound.m_fGaspDuration; }

    xCGoCptSound& GetSoundCpt() { return m_oSoundCpt; }
    xCSoundInstance& Get2dInstance() { return m_o2dInstance; }
    xC3dSoundInstance& Get3dInstance() { return m_o3dInstance; }
    // Needs both a channel and a sound, so an instance with just one of them counts as not
    // playing.
    static bool IsInstancePlaying(xCSoundInstance const& instance)
    {
        return instance.GetChannel() != nullptr && instance.GetSound() != nullptr;
    }

    bool m_bPlayOnStart = false;
    bool m_bPlayOnStartLoops = false;

private:
    void _Play(unsigned loops);

    // Declared before the two instances, so it is built before them and destroyed after them.
    xCGoCptSound m_oSoundCpt;
    xCVec3 m_v3Pos = xCVec3::Null;
    xCQuaternion m_qRot = xCQuaternion::Identity;
    xCSoundInstance m_o2dInstance;
    xC3dSoundInstance m_o3dInstance;
};

class xCBasicMusicGo : public xCGameObject
{
    xMETA_CLASS(xCBasicMusicGo, xCGameObject, 0x0299A320);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBasicMusicGo();
    ~xCBasicMusicGo() override;
    xCBasicMusicGo(xCBasicMusicGo const&) = delete;
    xCBasicMusicGo& operator=(xCBasicMusicGo const&) = delete;

    // The object, the component, the flag; from minor 1 position and rotation.
    bool Serialize(xISerializer& serializer) override;
    void GameStart() override;
    void GameStop() override;

    // Only the initial position and rotation are overridden for music; GetPos and GetRot stay as
    // inherited.
    xCVec3 GetInitialPos() const override { return m_v3Pos; }
    void SetInitialPos(xCVec3 const& position) override;
    xCQuaternion GetInitialRot() const override { return m_qRot; }
    void SetInitialRot(xCQuaternion const& rotation) override;

    void Sc_Play() { m_oMusicCpt.Play(); }
    void Sc_Stop() { m_oMusicCpt.Stop(); }

    xCGoCptMusic& GetMusicCpt() { return m_oMusicCpt; }

    bool m_bPlayOnStart = true;

private:
    xCGoCptMusic m_oMusicCpt;
    xCVec3 m_v3Pos = xCVec3::Null;
    xCQuaternion m_qRot = xCQuaternion::Identity;
};
