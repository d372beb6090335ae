// The float ramp test object.
#include "Common/Samples/xFloatRampTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Samples/xSamples.h"

// Exposes one float ramp to the editor along two routes, as a direct field and through its getter
// and setter, with both working on the same m_oRamp that is seeded on construction and stored by
// Serialize.
void xCFloatRampTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Float ramp test"_xs).Version(1, 0);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x000003BEu, m_oRamp).SetLabel("Attribute"_xs);
    xMETA_PROPERTY(oClass, 0x000003BFu, GetRamp, SetRamp).SetLabel("Property"_xs);
}

xCFloatRampTestGo::xCFloatRampTestGo()
{
    m_oRamp.SetOrInsertAt(0.0f, 0.2f);
    m_oRamp.SetOrInsertAt(1.0f, 0.9f);
}

bool xCFloatRampTestGo::Serialize(xISerializer& serializer)
{
    // A failure in the base part stops here and leaves the ramp untouched.
    return xCGameObject::Serialize(serializer) && m_oRamp.Serialize(serializer, "m_oRamp");
}
