// The localisation test object.
#include "Common/Samples/xLocalTestGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Samples/xSamples.h"

// Ties a localised sentence to the life of a placed object. The sentence is registered and
// unregistered together with the object, and DebugDraw shows its text while an index is set.
void xCLocalTestGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Localization test"_xs).Version(1, c_uMinor);
    xSamplesSetTestCategory(meta);
    xMETA_ATTRIBUTE(oClass, 0x051709D2u, m_oSentence);
}

bool xCLocalTestGo::Serialize(xISerializer& serializer)
{
    xUInt16 const m = xSamplesMinor(serializer, c_u32MetaClassId, c_uMinor);
    if (!xCGameObject::Serialize(serializer) || !m_oSentence.Serialize(serializer, "m_oSentence"))
        return false;
    bool bDropped = false;
    // Reading the old bool, though its value is unused, leaves the stream at the right place for
    // whatever follows.
    return m >= 1 || serializer.Serialize(bDropped, nullptr);
}

void xCLocalTestGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    m_oSentence.OnGameRegister(xCRscRequest::Default);
}

void xCLocalTestGo::OnGameUnregister()
{
    // Reverse order of registration: the sentence goes before the base.
    m_oSentence.OnGameUnregister();
    xCPosRotGo::OnGameUnregister();
}

void xCLocalTestGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    if (m_oSentence.GetIndex() == xCLocalSentence::c_uInvalidIndex)
        return;
    // The text sits one unit up: an object at (2, 0, 3) gets it at (2, 1, 3).
    renderer.DrawFacing3dText(m_oSentence.GetSentence(), xCTResourcePtr<xCFont>(), GetPos() + xCVec3(0.0f, 1.0f, 0.0f),
                              1.0f, xColors::White);
}
