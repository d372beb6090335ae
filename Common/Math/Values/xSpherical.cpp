// Spherical coordinates: reduction, conversion from and to Cartesian
// coordinates, random directions.
#include "Common/Math/Values/xSpherical.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xVec3.h"

#include <algorithm>
#include <cmath>

namespace
{
// Converts between Cartesian vectors and a longitude, latitude and radius, and draws random
// directions. Set(xCVec3) takes the norm first, because the latitude needs it as divisor, while
// xCVec3::Set goes the other way with sines and cosines. Both RandomizeOnSphere overloads let one
// helper write the two angles and then set the radius themselves.
constexpr xFloat c_fPi = 3.14159265f;
constexpr xFloat c_fTwoPi = 6.28318531f;
constexpr xFloat c_fHalfPi = 1.5707964f;
constexpr xFloat c_fThreeHalfPi = 4.712389f;

// The heading of (x, z) in [0, 2π].
xFloat _Longitude(xFloat x, xFloat z)
{
    // Each branch hands atan a ratio that is not negative and adds the quadrant's offset: (1, -1)
    // gives π - π/4 = 3π/4, and (-1, 1) gives 2π - π/4 = 7π/4.
    if (z > 0.0f)
        return x > 0.0f ? std::atan(x / z) : c_fTwoPi - std::atan(-x / z);
    if (z < 0.0f)
        return x > 0.0f ? c_fPi - std::atan(-x / z) : std::atan(x / z) + c_fPi;
    // On the X axis x / z would divide by zero, so the headings are constants; a vertical vector
    // gets 0.
    if (x > 0.0f)
        return c_fHalfPi;
    return x < 0.0f ? c_fThreeHalfPi : 0.0f;
}

void _RandomizeDirection(xCSpherical& s, xCRandom& r)
{
    xFloat const u1 = r.GetUnit();
    xFloat const u2 = r.GetUnit();
    // Squaring t drops its sign, so the sign is multiplied back; u2 = 0.25 gives t = -0.5 and
    // latitude -π/4.
    xFloat const t = 2.0f * u2 - 1.0f;
    s.m_fLongitude = c_fTwoPi * u1;
    s.m_fLatitude = (t >= 0.0f ? 1.0f : -1.0f) * t * t * c_fPi;
}
} // namespace

// A longitude of 7 becomes about 0.717, one of -7 about -0.717.
xCSpherical::xCSpherical(xFloat longitude, xFloat latitude, xFloat radius)
    : m_fLongitude(std::fmod(longitude, c_fTwoPi)), m_fLatitude(std::clamp(latitude, -c_fHalfPi, c_fHalfPi)),
      m_fRadius(radius)
{
}

void xCSpherical::Set(xCVec3 const& v)
{
    m_fRadius = v.GetNorm();
    // Must precede the division by the radius below.
    if (m_fRadius < 1e-6f)
    {
        m_fLongitude = m_fLatitude = m_fRadius = 0.0f;
        return;
    }
    m_fLongitude = _Longitude(v.m_fX, v.m_fZ);
    m_fLatitude = xASin(v.m_fY / m_fRadius);
}

void xCSpherical::RandomizeOnSphere(xCRandom& r)
{
    _RandomizeDirection(*this, r);
    m_fRadius = 1.0f;
}

void xCSpherical::RandomizeOnSphere(xCRandom& r, xFloat maxRadius)
{
    _RandomizeDirection(*this, r);
    m_fRadius = r.GetUnit() * maxRadius;
}

void xCVec3::Set(xCSpherical const& s)
{
    // A latitude beyond ±π/2, which the random directions can hold, has a negative cosine and so
    // points to the opposite heading.
    Set(std::sin(s.m_fLongitude) * std::cos(s.m_fLatitude) * s.m_fRadius, std::sin(s.m_fLatitude) * s.m_fRadius,
        std::cos(s.m_fLongitude) * std::cos(s.m_fLatitude) * s.m_fRadius);
}

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Values/xMathUnit.h"

static_assert(!std::is_polymorphic_v<xCSpherical> && sizeof(xCSpherical) == 12);

xREGISTER_CLASS(xCSpherical);

void xCSpherical::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Spherical"_xs);
    // The angles are declared in radians, the unit std::sin and std::cos take above.
    _xDeclareMathField(xMETA_ATTRIBUTE(oClass, 0x001CBADE, m_fLongitude), "Longitude"_xs, xCUnit::Rad);
    _xDeclareMathField(xMETA_ATTRIBUTE(oClass, 0x001CBADF, m_fLatitude), "Latitude"_xs, xCUnit::Rad);
    _xDeclareMathField(xMETA_ATTRIBUTE(oClass, 0x001CBAE0, m_fRadius), "Radius"_xs, xCUnit::M);
}
