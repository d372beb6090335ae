// The fx object's sound sub-effect: a sound component with a delay and a
// display name. Its unit installs the fx object's sound hooks, so fx objects
// made in a program with the audio game objects play their sounds.
#pragma once

#include "Common/Audio/Game/xGoCptSound.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xString.h"

class xCGoComponent;

class xCGoCptSoundDelay : public xCGoCptSound
{
    xMETA_CLASS(xCGoCptSoundDelay, xCGoCptSound, 0x05C462FF);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoCptSoundDelay() = default;
    // The settings; the copy's instance is idle.
    xCGoCptSoundDelay(xCGoCptSoundDelay const& other);
    xCGoCptSoundDelay& operator=(xCGoCptSoundDelay const&) = delete;

    // The component, the delay, from minor 1 the name.
    bool Serialize(xISerializer& serializer) override;
    // The name when set, else the class label.
    void BuildShortName(xCTString<char>& name) const override;
    // The description once in 3-D at the position, untracked.
    void PlayAt(xCVec3 const& pos) const { Play3d(pos, 0, nullptr); }
    // Stops the component's 3-D instance when it holds a voice.
    void StopImmediate();

    xC3dSoundInstance& Grab3dInstance() { return m_o3dInstance; }

    float m_fDelay = 0.0f;
    xCTString<char> m_sUiName;

private:
    xC3dSoundInstance m_o3dInstance;
};

// The fx object's hooks, as installed at load (for tests that replaced them).
void xInstallFxSoundHooks();
