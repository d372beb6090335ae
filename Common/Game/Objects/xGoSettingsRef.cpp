// The legacy settings reference: its stored form.
#include "Common/Game/Objects/xGoSettingsRef.h"

#include "Common/Basis/Serialization/xSerializer.h"

bool xCGoSettingsRef::Serialize(xISerializer& serializer)
{
    if (serializer.IsSaving())
        return m_oRef.Serialize(serializer, nullptr);
    xCResourceRef oDropped;
    return oDropped.Serialize(serializer, nullptr);
}
