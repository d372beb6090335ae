// The colour ramp test object.
#include "Common/Samples/xColorRampTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Samples/xSamples.h"

// Exposes one ramp to the editor twice, as a raw attribute and through GetRamp and SetRamp, and
// stores it after the base data.
void xCColorRampTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Color ramp test"_xs).Version(1, 0);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x000003BBu, m_oRamp).SetLabel("Attribute"_xs);
    xMETA_PROPERTY(oClass, 0x000003BCu, GetRamp, SetRamp).SetLabel("Property"_xs);
}

xCColorRampTestGo::xCColorRampTestGo()
{
    // The two keys give a new object a visible gradient before a file or an edit replaces it.
    m_oRamp.SetOrInsertAt(0.0f, xColors::DarkBlue);
    m_oRamp.SetOrInsertAt(1.0f, xColors::Orange);
}

bool xCColorRampTestGo::Serialize(xISerializer& serializer)
{
    // Base data comes first in the stream; if it fails, the ramp is left untouched.
    return xCGameObject::Serialize(serializer) && m_oRamp.Serialize(serializer, "m_oRamp");
}
