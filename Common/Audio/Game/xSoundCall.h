// The game call that plays a sound description: 2-D, or 3-D at the position
// of the firing; endless when the description may loop.
#pragma once

#include "Common/Audio/xSoundDesc.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"

class xCSoundCall : public xIGameCall
{
    xMETA_CLASS(xCSoundCall, xIGameCall, 0x0C54D0EC);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSoundCall() = default;
    xCSoundCall(xCSoundCall const&) = delete;
    xCSoundCall& operator=(xCSoundCall const&) = delete;

    // The call, then the description as an embedded object.
    bool Serialize(xISerializer& serializer) override;
    void Call() override;
    void OnGameRegister() override;
    // Stops both instances, resets the last play time, releases the sound.
    void OnGameUnregister() override;
    void BuildShortName(xCTString<char>& name) const override;

    xCSoundDesc m_oSound;
    xC3dSoundInstance m_o3dInstance;
    xCSoundInstance m_o2dInstance;
};
