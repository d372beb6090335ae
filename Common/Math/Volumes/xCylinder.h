// The vertical cylinder: its axis is the world Y axis through the centre,
// from centre.y + bottom to centre.y + top.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCImDrawOpt;
class xCImRenderer;
class xCMatrix4;
class xCMetaClass;
class xISerializer;

class xCCylinder
{
    xMETA_CLASS(xCCylinder, xCNullClass, 0x00000377);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCCylinder Null;
    // Empty, for growing bounds.
    static const xCCylinder Inverted;

    constexpr xCCylinder() = default;
    constexpr xCCylinder(xCVec3 const& centre, xFloat radius, xFloat top, xFloat bottom)
        : m_v3Center(centre), m_fRadius(radius), m_fTop(top), m_fBottom(bottom)
    {
    }

    // Boundaries included.
    xBool Contains(xCVec3 const& p) const;
    // The sphere lies wholly inside, touching included.
    xBool ContainsSphere(xCVec3 const& p, xFloat r) const;

    void ImDraw(xCMatrix4 const& m, xCImRenderer const& renderer, xCImDrawOpt const& opt) const;

    // Centre, radius, top, bottom, unnamed; false at the first failure.
    bool Serialize(xISerializer& serializer, char const* name);

    xCVec3 m_v3Center;
    xFloat m_fRadius = 0.0f;
    // Offsets from the centre's y.
    xFloat m_fTop = 0.0f;
    xFloat m_fBottom = 0.0f;
};

inline constexpr xCCylinder xCCylinder::Null{};
inline constexpr xCCylinder xCCylinder::Inverted{xCVec3::Null, -3.4028235e38f, -3.4028235e38f, 3.4028235e38f};
