// The poly-line test object.
#include "Common/Samples/xLine3dTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Samples/xSamples.h"

// Gives a placed object an editable poly-line that is a circle from construction on, so a new
// object has a shape before any data is loaded; saving and loading handle the base part first.
void xCLine3dTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("3D line test"_xs).Version(1, 0);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x0E41DA33u, m_oWorldLine);
}

xCLine3dTestGo::xCLine3dTestGo() { m_oWorldLine.SetAsCircle(1.0f, 10, xCMatrix4::Identity, false); }

bool xCLine3dTestGo::Serialize(xISerializer& serializer)
{
    return xCPosRotGo::Serialize(serializer) && m_oWorldLine.Serialize(serializer);
}
