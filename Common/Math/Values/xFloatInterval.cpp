// The float range's random pick and clamped mapping.
#include "Common/Math/Values/xFloatInterval.h"

#include "Common/Kernel/Values/xRandom48.h"

xFloat xCFloatInterval::GetRandom() const
{
    xFloat const fK = xFloat(xRandom48() % 1000);
    return m_tMin + (m_tMax - m_tMin) * (fK / 1000.0f);
}

xFloat xCFloatInterval::CalcClampedLerp(xFloat v) const
{
    xFloat const fT = (v - m_tMin) / (m_tMax - m_tMin);
    if (fT <= 0.0f)
        return 0.0f;
    if (fT >= 1.0f)
        return 1.0f;
    return fT;
}

// ---------------------------------------------------------------------------
// Reflection: the class id only; it is stored through its Serialize.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCFloatInterval);

void xCFloatInterval::StaticConstructor(xCMetaClass&)
{
}
