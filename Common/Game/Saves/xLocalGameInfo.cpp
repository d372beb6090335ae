// The profile list's stored form.
#include "Common/Game/Saves/xLocalGameInfo.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"

// Stores the profile list as the base part followed by the profiles, which are not reached when
// the base part fails.
xREGISTER_CLASS(xCLocalGameInfo);

bool xCLocalGameInfo::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) &&
           xSTSerialize<xCTVector<xCUserProfile>>::Serialize(serializer, m_voProfiles, "");
}
