// A float range (minimum, maximum): random picks inside it and a clamped
// mapping of a value into 0..1.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xInterval.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClass;
class xISerializer;

class xCFloatInterval : public xCTInterval<xFloat>
{
    xMETA_CLASS(xCFloatInterval, xCNullClass, 0x04DE8660);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    xCFloatInterval() : xCTInterval<xFloat>(0.0f, 0.0f) {}
    xCFloatInterval(xFloat min, xFloat max) : xCTInterval<xFloat>(min, max) {}

    // min, max, unnamed; the name is not used.
    bool Serialize(xISerializer& serializer, char const* name);
    // min + (max - min) k / 1000 with k = xRandom48() % 1000: max itself is
    // never returned unless the range is empty.
    xFloat GetRandom() const;
    // (v - min) / (max - min) clamped to 0..1; an empty range gives 0, 1 or NaN.
    xFloat CalcClampedLerp(xFloat v) const;
};
