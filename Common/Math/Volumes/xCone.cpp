// The cone's reflected description: apex, direction, height and half angle.
#include "Common/Math/Volumes/xCone.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <type_traits>

static_assert(!std::is_polymorphic_v<xCCone> && sizeof(xCCone) == 32);

xREGISTER_CLASS(xCCone);

void xCCone::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Cone"_xs);
    xMETA_ATTRIBUTE(oClass, 0x000003A4, m_v3Apex).SetLabel("Apex"_xs);
    xMETA_PROPERTY(oClass, 0x000003A5, Ui_GetAt, Ui_SetAt).SetLabel("At"_xs);
    auto& rHeight = xMETA_ATTRIBUTE(oClass, 0x000003A6, m_fHeight);
    rHeight.SetLabel("Height"_xs);
    rHeight.SetMin(0.0f);
    // The editor keeps the side off the base plane: pi/2 - 0.1 at most.
    auto& rHalfAngle = xMETA_ATTRIBUTE(oClass, 0x000003A7, m_fHalfAngle);
    rHalfAngle.SetLabel("Half angle"_xs);
    rHalfAngle.Clamp(0.0f, 1.4707963f);
}
