// A serialisable holder of one sanity-driven vector, which is a value the
// hero's settings embed rather than a class of its own: the hero target and
// the seed writer load it through this.
#pragma once

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Game/World/xKmSanityVec3.h"

class xCKmSanityVecFuzzHolder : public xISerializable
{
    xMETA_CLASS(xCKmSanityVecFuzzHolder, xISerializable, 0x7E5700F2);

public:
    bool Serialize(xISerializer& serializer) override
    {
        return xISerializable::Serialize(serializer) && m_oVec.Serialize(serializer, "Vec");
    }
    xCKmSanityVec3 m_oVec;
};

// Registered for the hero target and the seed writer alike.
xREGISTER_CLASS(xCKmSanityVecFuzzHolder);
