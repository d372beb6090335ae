// The serialised forms of the math value types: components written in memory
// order, mostly without names, so that an owner identifies the layout by its
// own class version.
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Values/xCylindrical.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xSpherical.h"
#include "Common/Math/Values/xTriBool.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xUIntRect.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Values/xVec3f.h"
#include "Common/Math/Values/xVec4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xSphere.h"

namespace
{
// Each component through the serializer, unnamed; stops at the first failure.
template <class... T>
bool _SerializeUnnamed(xISerializer& serializer, T&... components)
{
    // The fold over && runs from left to right and stops at the first false, so the order of the
    // arguments is the stored order. If the second of three components fails, the first has been
    // handled and the third is never touched.
    return (serializer.Serialize(components, nullptr) && ...);
}
} // namespace

bool xCVec2::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_fX, m_fY);
}

bool xCVec3::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_fX, m_fY, m_fZ);
}

// Six floats, the minimum corner before the maximum. If the second corner fails, the first keeps
// what was already read into it.
bool xCBox3::Serialize(xISerializer& serializer, char const*)
{
    return m_v3Min.Serialize(serializer, nullptr) && m_v3Max.Serialize(serializer, nullptr);
}

// The squared radius is stored next to the radius instead of being recomputed on reading, so the
// sphere takes five floats and both radius fields come straight from the data.
bool xCSphere::Serialize(xISerializer& serializer, char const*)
{
    return m_v3Center.Serialize(serializer, nullptr) && _SerializeUnnamed(serializer, m_fRadius, m_fSquareRadius);
}

bool xCCylinder::Serialize(xISerializer& serializer, char const*)
{
    return m_v3Center.Serialize(serializer, nullptr) && _SerializeUnnamed(serializer, m_fRadius, m_fTop, m_fBottom);
}

// Eight floats in a fixed order: three for the apex, three for m_v3At, then the height and the
// half angle.
bool xCCone::Serialize(xISerializer& serializer, char const*)
{
    return m_v3Apex.Serialize(serializer, nullptr) && m_v3At.Serialize(serializer, nullptr) &&
           _SerializeUnnamed(serializer, m_fHeight, m_fHalfAngle);
}

// The transform's 16 values come first, then the box's six, 22 in all. A failure inside the
// transform means the box is not attempted.
bool xCOBox3::Serialize(xISerializer& serializer, char const*)
{
    return m_m4Transform.Serialize(serializer, nullptr) && m_b3Box.Serialize(serializer, nullptr);
}

// Unlike xCVec3, this type passes a name with each component, so the two make different serializer
// calls although both hold three floats.
bool xCVec3f::Serialize(xISerializer& serializer, char const*)
{
    return serializer.Serialize(m_fX, "m_fX") && serializer.Serialize(m_fY, "m_fY") &&
           serializer.Serialize(m_fZ, "m_fZ");
}

bool xCVec4::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_fX, m_fY, m_fZ, m_fW);
}

bool xCInt2::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_iX, m_iY);
}

bool xCUInt2::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_uX, m_uY);
}

bool xCQuaternion::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_fX, m_fY, m_fZ, m_fW);
}

bool xCMatrix4::Serialize(xISerializer& serializer, char const*)
{
    // Both loops bind by reference, so that a reading serializer writes into the matrix itself and
    // not into a copy. The values run along row 0 first, then row 1, and so on.
    for (auto& rRow : m_aafM)
        for (xFloat& rValue : rRow)
            if (!serializer.Serialize(rValue, "value[]"))
                return false;
    return true;
}

bool xCSpherical::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_fLongitude, m_fLatitude, m_fRadius);
}

bool xCCylindrical::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_fLongitude, m_fHeight, m_fRadius);
}

bool xCFloatInterval::Serialize(xISerializer& serializer, char const*)
{
    return _SerializeUnnamed(serializer, m_tMin, m_tMax);
}

bool xCTriBool::Serialize(xISerializer& serializer, char const* name)
{
    // The enum travels through a 32-bit local, which fixes the width passed to the serializer
    // whatever the enum's own type. The caller's name is passed on here, where the other types in
    // these definitions drop it.
    xUInt32 uValue = static_cast<xUInt32>(m_eValue);
    if (!serializer.Serialize(uValue, name))
        return false;
    // Reached only on success, so a failed call leaves the earlier state in place.
    m_eValue = static_cast<EType>(uValue);
    return true;
}

bool xCIntRect::Serialize(xISerializer& serializer, char const*)
{
    // The tag's outcome plays no part in the return value. The two names below go no further than
    // xCInt2::Serialize, which ignores its name, so the four integers reach the serializer
    // unnamed.
    serializer.AddDebug("typeof(xCIntRect)");
    return m_i2TopLeft.Serialize(serializer, "TopLeft") && m_i2Size.Serialize(serializer, "Size");
}

bool xCUIntRect::Serialize(xISerializer& serializer, char const*)
{
    serializer.AddDebug("typeof(xCUIntRect)");
    // Stored as signed pairs: the bit patterns go through xCInt2.
    xCInt2 oTopLeft(m_u2TopLeft);
    // Both locals start from the current members, so the same code serves writing as well as
    // reading.
    xCInt2 oSize(m_u2Size);
    bool const bOk = oTopLeft.Serialize(serializer, "TopLeft") && oSize.Serialize(serializer, "Size");
    // Whatever was read before a failure is kept, as with the other types.
    m_u2TopLeft = xCUInt2(oTopLeft);
    m_u2Size = xCUInt2(oSize);
    // The result is held in bOk so that the copy back into the members happens first, on failure
    // too.
    return bOk;
}

bool xCFloatRect::Serialize(xISerializer& serializer, char const*)
{
    serializer.AddDebug("typeof(xCFloatRect)");
    return m_v2TopLeft.Serialize(serializer, "TopLeft") && m_v2Size.Serialize(serializer, "Size");
}
