// The sanity-driven vector: its class, its stored form and its computation.
#include "Game/World/xKmSanityVec3.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Game/Settings/xKmSku.h"

#include <algorithm>

xREGISTER_CLASS(xCKmSanityVec3);

void xCKmSanityVec3::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 5251, m_v3Base);
    xMETA_ATTRIBUTE(oClass, 5252, m_oInfluence);
    xMETA_ATTRIBUTE(oClass, 5253, m_fInfluenceMagnitude).SetUnit(xCUnit::Ratio);
}

xCKmSanityVec3::xCKmSanityVec3() : xCKmSanityVec3(xCVec3(1.0f, 1.0f, 1.0f), 1.0f) {}

xCKmSanityVec3::xCKmSanityVec3(xCVec3 const& base, float magnitude)
    : m_v3Base(base), m_fInfluenceMagnitude(magnitude)
{
    // Both ends of the ramp are set here, so every constructor leaves a usable curve and Compute
    // never evaluates an empty one.
    m_oInfluence.SetOrInsertAt(0.0f, 1.0f);
    m_oInfluence.SetOrInsertAt(1.0f, 0.0f);
}

bool xCKmSanityVec3::Serialize(xISerializer& serializer, char const*)
{
    // This order is the stored layout, so a new field has to go last; the chain stops at the first
    // failure and leaves the later members as they were.
    return m_v3Base.Serialize(serializer, "") && serializer.Serialize(m_fInfluenceMagnitude, "") &&
           m_oInfluence.Serialize(serializer, "");
}

xCVec3 xCKmSanityVec3::Compute(float sanityRatio) const
{
    float fWeight = m_oInfluence.EvalAt(sanityRatio);
    if (xKmSku::IsTablet() || xKmSku::IsSwitch())
        fWeight *= std::clamp(1.0f - sanityRatio, 0.0f, 1.0f);
    float const fScale = fWeight * m_fInfluenceMagnitude;
    return xCVec3(m_v3Base.m_fX * fScale, m_v3Base.m_fY * fScale, m_v3Base.m_fZ * fScale);
}
