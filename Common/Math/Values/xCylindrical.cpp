// Cylindrical coordinates to Cartesian ones.
#include "Common/Math/Values/xCylindrical.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Values/xVec3.h"

#include <cmath>

// Converts cylindrical coordinates to a Cartesian vector and registers the class with its labels
// and units. The longitude is in radians: longitude 0, height 2, radius 5 gives (0, 2, 5), and a
// quarter turn gives about (5, 2, 0).
void xCVec3::Set(xCCylindrical const& c)
{
    Set(std::sin(c.m_fLongitude) * c.m_fRadius, c.m_fHeight, std::cos(c.m_fLongitude) * c.m_fRadius);
}

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Values/xMathUnit.h"

// Three 4-byte floats: a virtual method or a further field stops the build here.
static_assert(!std::is_polymorphic_v<xCCylindrical> && sizeof(xCCylindrical) == 12);

xREGISTER_CLASS(xCCylindrical);

void xCCylindrical::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Cylindrical"_xs);
    _xDeclareMathField(xMETA_ATTRIBUTE(oClass, 0x001CBAE4, m_fLongitude), "Longitude"_xs, xCUnit::Rad);
    _xDeclareMathField(xMETA_ATTRIBUTE(oClass, 0x001CBAE5, m_fHeight), "Height"_xs, xCUnit::M);
    _xDeclareMathField(xMETA_ATTRIBUTE(oClass, 0x001CBAE6, m_fRadius), "Radius"_xs, xCUnit::M);
}
