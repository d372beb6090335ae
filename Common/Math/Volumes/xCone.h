// The cone: apex, unit direction along the axis, height and half angle; its
// base is the disc of radius height × tan(half angle) at apex + at × height.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCMetaClass;
class xISerializer;

class xCCone
{
    xMETA_CLASS(xCCone, xCNullClass, 0x000003A3);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCCone Null;

    constexpr xCCone() = default;
    constexpr xCCone(xCVec3 const& apex, xCVec3 const& at, xFloat height, xFloat halfAngle)
        : m_v3Apex(apex), m_v3At(at), m_fHeight(height), m_fHalfAngle(halfAngle)
    {
    }

    xCVec3 const& Ui_GetAt() const { return m_v3At; }
    // Normalised; a vector of squared length 3e-6 or less is ignored.
    void Ui_SetAt(xCVec3 const& v)
    {
        if (v.GetSquareNorm() > 3e-6f)
            m_v3At = v.GetNormalized();
    }

    // Apex, at, height, half angle, unnamed; false at the first failure.
    bool Serialize(xISerializer& serializer, char const* name);

    xCVec3 m_v3Apex;
    xCVec3 m_v3At;
    xFloat m_fHeight = 0.0f;
    // Radians between the axis and the side.
    xFloat m_fHalfAngle = 0.0f;
};

inline constexpr xCCone xCCone::Null{xCVec3::Null, xCVec3::UnitZ, 0.0f, 0.0f};
