// The string key's reflection and stored form.
#include "Common/Math/Curves/xEventTrackKeyString.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Extends the timed key with an event name, which is reflected, stored after the key's own content
// and shown in the short name where the class label would stand.
xREGISTER_CLASS(xCEventTrackKeyString);

void xCEventTrackKeyString::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("String key"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0681A028, m_sEventName);
}

bool xCEventTrackKeyString::Serialize(xISerializer& serializer)
{
    // The order is the stored format; && leaves the name untouched when the base part fails.
    return xIEventTrackKey::Serialize(serializer) && serializer.Serialize(m_sEventName, nullptr);
}

void xCEventTrackKeyString::BuildShortName(xCTString<char>& name) const
{
    _BuildShortName(name, m_sEventName);
}
