// The 4-D float vector's text form.
#include "Common/Math/Values/xVec4.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Guards the size and plain layout of the four-float vector, which its in-place view as a colour
// depends on, then supplies its text form and its reflection data. The formatter's body is
// compiled here for both character widths, and the static constructor describes the four
// components to the meta class.
static_assert(sizeof(xCVec4) == sizeof(xCColor), "a colour is seen in place as a four-float vector");

template <class TChar>
void xSTStringFormat<xCVec4, TChar>::Format(xCVec4 const& v, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}|{2}|{3}]", L"[{0}|{1}|{2}|{3}]"), v.m_fX, v.m_fY, v.m_fZ,
                       v.m_fW);
}

template struct xSTStringFormat<xCVec4, char>;
template struct xSTStringFormat<xCVec4, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

static_assert(!std::is_polymorphic_v<xCVec4> && std::is_standard_layout_v<xCVec4>);
static_assert(sizeof(xCVec4) == 16);

xREGISTER_CLASS(xCVec4);

void xCVec4::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Vec4"_xs);
    // The data members are registered directly, each with its own id, where the 3-D vector
    // registers getter and setter methods instead.
    xMETA_ATTRIBUTE(oClass, 0x027EFC52, m_fX).SetLabel("X"_xs);
    xMETA_ATTRIBUTE(oClass, 0x027EFC53, m_fY).SetLabel("Y"_xs);
    xMETA_ATTRIBUTE(oClass, 0x027EFC54, m_fZ).SetLabel("Z"_xs);
    xMETA_ATTRIBUTE(oClass, 0x027EFC55, m_fW).SetLabel("W"_xs);
}
