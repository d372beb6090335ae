// The 2-D float vector's conversions, ground-plane helpers and text form.
#include "Common/Math/Values/xVec2.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec3.h"

// Fills 2-D float vectors from integer pairs, from the x and z of a 3-D vector, or by mapping one
// range onto another. The ground-plane methods share one pairing, in which m_fY stands for the 3-D
// z, and the 3-D y is ignored.
xCVec2::xCVec2(xCInt2 const& v) : m_fX(xFloat(v.m_iX)), m_fY(xFloat(v.m_iY)) {}

xCVec2::xCVec2(xCUInt2 const& v) : m_fX(xFloat(v.m_uX)), m_fY(xFloat(v.m_uY)) {}

void xCVec2::SetFromXZ(xCVec3 const& v)
{
    m_fX = v.m_fX;
    m_fY = v.m_fZ;
}

xBool xCVec2::EqualsXZ(xCVec3 const& v) const
{
    // Without a tolerance, a NaN component makes the result false, while 0 and -0 compare equal.
    return m_fX == v.m_fX && m_fY == v.m_fZ;
}

void xCVec2::Rescale(xCVec2 const& v, xFloat inMin, xFloat inMax, xFloat outMin, xFloat outMax)
{
    xFloat const fInRange = inMax - inMin;
    // Both fractions are taken before either member is written, since SelfRescale passes this
    // object as v. From [0, 10] to [100, 200], 5 gives 0.5 and then 150, and 15 gives 1.5 and then
    // 250.
    xFloat const fTX = (v.m_fX - inMin) / fInRange;
    xFloat const fTY = (v.m_fY - inMin) / fInRange;
    m_fX = fTX * outMax + (1.0f - fTX) * outMin;
    m_fY = fTY * outMax + (1.0f - fTY) * outMin;
}

template <class TChar>
void xSTStringFormat<xCVec2, TChar>::Format(xCVec2 const& v, xCTString<TChar>& out, xITypeFormatParam&)
{
    // The separator is a bar here, where xCUInt2 uses a comma.
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}]", L"[{0}|{1}]"), v.m_fX, v.m_fY);
}

template struct xSTStringFormat<xCVec2, char>;
template struct xSTStringFormat<xCVec2, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

static_assert(!std::is_polymorphic_v<xCVec2> && std::is_standard_layout_v<xCVec2>);
// Two 4-byte floats; an added member stops the build here.
static_assert(sizeof(xCVec2) == 8);

xREGISTER_CLASS(xCVec2);

void xCVec2::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x0E41D3F0, m_fX).SetLabel("X"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41D3F1, m_fY).SetLabel("Y"_xs);
}
