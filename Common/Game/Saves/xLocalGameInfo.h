// The list of user profiles kept on the device, in its stored form.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xUserProfile.h"
#include "Common/Kernel/Containers/xVector.h"

class xCLocalGameInfo : public xISerializable
{
    xMETA_CLASS(xCLocalGameInfo, xISerializable, 0x00001699u);

public:
    xCLocalGameInfo() = default;

    // The profiles as a vector of embedded objects.
    bool Serialize(xISerializer& serializer) override;

    xCTVector<xCUserProfile> const& GetProfiles() const { return m_voProfiles; }
    unsigned GetProfilesCount() const { return m_voProfiles.GetCount(); }

protected:
    xCTVector<xCUserProfile> m_voProfiles;
};
