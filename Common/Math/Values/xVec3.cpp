// The 3-D float vector's component queries, sign copies and text form.
#include "Common/Math/Values/xVec3.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"

#include <cmath>

// Picks components by magnitude, transfers signs, writes the 3-D vector as text and describes it
// for reflection. Both member formatters go through one shared helper, while the formatter
// template spells out the pattern for either character width. The assertions pin the plain 12-byte
// layout before the class is registered, and the static constructor then fills in the meta class.
xFloat xCVec3::GetAbsMax() const
{
    // The magnitudes only choose the index; the component is returned with its sign, so (-5, 3, 2)
    // gives -5.
    return (*this)[_GetMaxIndex(std::fabs(m_fX), std::fabs(m_fY), std::fabs(m_fZ))];
}

xFloat xCVec3::GetAbsMin() const
{
    return (*this)[_GetMinIndex(std::fabs(m_fX), std::fabs(m_fY), std::fabs(m_fZ))];
}

void xCVec3::SelfCopySign(xCVec3 const& s)
{
    CopySign(s, *this);
}

void xCVec3::CopySign(xCVec3 const& s, xCVec3 const& m)
{
    // All three results are computed before Set stores them, so this vector may itself be s or m;
    // SelfCopySign relies on that.
    Set(std::copysign(m.m_fX, s.m_fX), std::copysign(m.m_fY, s.m_fY), std::copysign(m.m_fZ, s.m_fZ));
}

void xCVec3::Format(xCTString<char>& out) const
{
    _xFormatMathValue(*this, out);
}

void xCVec3::Format(xCTString<wchar_t>& out) const
{
    _xFormatMathValue(*this, out);
}

template <class TChar>
void xSTStringFormat<xCVec3, TChar>::Format(xCVec3 const& v, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}|{2}]", L"[{0}|{1}|{2}]"), v.m_fX, v.m_fY, v.m_fZ);
}

// The template's body is visible only in this source file, so both character widths are
// instantiated here for callers that see just the declaration.
template struct xSTStringFormat<xCVec3, char>;
template struct xSTStringFormat<xCVec3, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Editing/xTextSerializationAccess.h"

static_assert(!std::is_polymorphic_v<xCVec3> && std::is_standard_layout_v<xCVec3>);
static_assert(sizeof(xCVec3) == 12);

xREGISTER_CLASS(xCVec3);

void xCVec3::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("3D vector"_xs);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 0x0164F597, GetX);
    xMETA_METHOD(oClass, 0x0164F5AA, GetY);
    xMETA_METHOD(oClass, 0x0164F5AC, GetZ);
    // The setters share their getter's id; a lookup by id finds the getter.
    xMETA_METHOD(oClass, 0x0164F597, SetX, "X");
    xMETA_METHOD(oClass, 0x0164F5AA, SetY, "Y");
    xMETA_METHOD(oClass, 0x0164F5AC, SetZ, "Z");
    // Registered without a setter, since the length is derived from the components.
    xMETA_METHOD(oClass, 0x0164F5AD, GetNorm);
    // Written to the text format through its meta fields.
    meta.AddMetaAdapter(*new xCTMetaAdapterImpl<xITextSerializationAccess, xCMetaFieldsTextSerializationAccess>(),
                        nullptr, 0, xCTStr<char>());
}
