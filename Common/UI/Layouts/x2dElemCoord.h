// A pair of fractions with its absolute flag: of the element's width and
// height, or of the root height when the flag is set.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"

class xCMetaClass;
class xISerializer;

class xC2dElemCoord
{
    xMETA_CLASS(xC2dElemCoord, xCNullClass, 12343333);

public:
    static void StaticConstructor(xCMetaClass& meta);

    void SetPosX(float x) { m_fX = x; }
    void SetPosY(float y) { m_fY = y; }
    // Pixels, rounded as layouts round.
    xCInt2 ComputeLocalCoord(xCIntRect const& root, xCIntRect const& parent) const;
    // Reserved flag, absolute flag, x, y; unnamed.
    bool Serialize(xISerializer& serializer, char const* name);
    bool operator==(xC2dElemCoord const&) const = default;

    bool m_bReserved = false;
    bool m_bAbsolute = false;
    float m_fX = 0.0f;
    float m_fY = 0.0f;
};
