// The aligned 3-D vector's text form: the 3-D vector's, without the fourth lane.
#include "Common/Math/Values/xVec3f.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"

void xCVec3f::Format(xCTString<char>& out) const
{
    GetVec3().Format(out);
}

template <class TChar>
void xSTStringFormat<xCVec3f, TChar>::Format(xCVec3f const& v, xCTString<TChar>& out, xITypeFormatParam& param)
{
    xSTStringFormat<xCVec3, TChar>::Format(v.GetVec3(), out, param);
}

template struct xSTStringFormat<xCVec3f, char>;
template struct xSTStringFormat<xCVec3f, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

static_assert(!std::is_polymorphic_v<xCVec3f> && std::is_standard_layout_v<xCVec3f>);
static_assert(sizeof(xCVec3f) == 16);

xREGISTER_CLASS(xCVec3f);

void xCVec3f::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_PROPERTY(oClass, 0x00641528, _GetX, _SetX).SetLabel("X"_xs);
    xMETA_PROPERTY(oClass, 0x00641529, _GetY, _SetY).SetLabel("Y"_xs);
    xMETA_PROPERTY(oClass, 0x0064152A, _GetZ, _SetZ).SetLabel("Z"_xs);
}
