// Registration and members of the field test classes.
#include "Tests/Basis/Reflection/xFieldTestClasses.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Queues the test classes for registration and describes their fields to the reflection system.
// Each StaticConstructor wraps the given meta class in a builder and adds fields under the ids of
// the header.
xREGISTER_CLASS(xCTestBody);
xREGISTER_CLASS(xCTestFrame);
xREGISTER_CLASS(xCTestPoint);
// Keep the stream ahead of xISerializable, because the registration test depends on this order.
// xIApiObject and xIResource are not queued here, yet that test expects to find them registered
// between the two.
xREGISTER_CLASS(xTestStream::xCGameStream);
xREGISTER_CLASS(xTestStream::xISerializable);

void xCTestPoint::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, c_u32FieldPointX, m_fX).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, c_u32FieldPointY, m_fY);
}

void xCTestFrame::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_PROPERTY(oClass, c_u32FieldFrameOrigin, GetOrigin, SetOrigin);
}

void xCTestBody::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Body"_xs);
    xMETA_ATTRIBUTE(oClass, c_u32FieldBodyHealth, m_fHealth).Clamp(0.0f, 1.0f);
    xIMetaField& oRatio = xMETA_ATTRIBUTE(oClass, c_u32FieldBodyRatio, m_fRatio);
    oRatio.SetMin(5.0f);
    oRatio.SetMax(3.0f);
    xMETA_ATTRIBUTE(oClass, c_u32FieldBodySlots, m_aiSlots);
    xMETA_ATTRIBUTE(oClass, c_u32FieldBodyCount, m_uCount).SetMax(100u);
    // The unit is set on the whole point, whose m_fX already carries metres of its own.
    xMETA_ATTRIBUTE(oClass, c_u32FieldBodyPoint, m_oPoint).SetUnit(xCUnit::S);
    xMETA_PROPERTY(oClass, c_u32FieldBodyPosition, GetPosition, SetPosition).SetLabel("Position"_xs);
    // Has a getter and no setter, so the weight can be read but not written.
    xMETA_GETTER_PROPERTY(oClass, c_u32FieldBodyWeight, GetWeight);
    // GetFrame returns a copy, so changing it leaves the body untouched until SetFrame stores it
    // again.
    xMETA_PROPERTY(oClass, c_u32FieldBodyFrame, GetFrame, SetFrame).SetLabel("Frame"_xs);
}

namespace xTestStream
{
void xISerializable::StaticConstructor(xCMetaClass&) {}

void xIResource::StaticConstructor(xCMetaClass&) {}

void xCGameStream::StaticConstructor(xCMetaClass&) {}
} // namespace xTestStream
