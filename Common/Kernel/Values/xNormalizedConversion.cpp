// Normalised float conversions with single-precision factors.
#include "Common/Kernel/Values/xNormalizedConversion.h"

namespace
{
// Maps integers to floats by one multiplication, with an offset where an unsigned range becomes
// signed, then clamps what rounding or an uneven range pushes outside. The opposite direction
// scales up and truncates through one shared helper.
constexpr xFloat c_f2Over65535 = 2.0f / 65535.0f;
constexpr xFloat c_f1Over65535 = 1.0f / 65535.0f;
constexpr xFloat c_f2Over255 = 2.0f / 255.0f;
constexpr xFloat c_f1Over255 = 1.0f / 255.0f;

xFloat ClampSigned(xFloat v)
{
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

xFloat ClampUnsigned(xFloat v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Truncates scaled to 0 to max; checked before the conversion, which has no
// defined result out of range (NaN gives 0).
unsigned TruncateTo(xFloat scaled, unsigned max)
{
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= xFloat(max))
        return max;
    return unsigned(scaled);
}
} // namespace

xUInt16 xUnsignedNormalizedToUInt16(xFloat x)
{
    return xUInt16(TruncateTo(x * 65535.0f, 65535));
}

xUInt8 xUnsignedNormalizedToUInt8(xFloat x)
{
    return xUInt8(TruncateTo(x * 255.0f, 255));
}

xFloat xSignedNormalizedFromInt16(short v)
{
    // The shift makes both ends exact steps of the 65535: -32768 gives -1 and 32767 gives 1. Zero
    // falls between two steps and gives about 0.000015.
    return ClampSigned(xFloat(int(v) + 32768) * c_f2Over65535 - 1.0f);
}

xFloat xSignedNormalizedFromUInt16(unsigned short v)
{
    return ClampSigned(xFloat(v) * c_f2Over65535 - 1.0f);
}

xFloat xUnsignedNormalizedFromUInt16(unsigned short v)
{
    return ClampUnsigned(xFloat(v) * c_f1Over65535);
}

xFloat xSignedNormalizedFromUInt8(unsigned char v)
{
    return ClampSigned(xFloat(v) * c_f2Over255 - 1.0f);
}

xFloat xSignedNormalizedFromInt8(signed char v)
{
    // No offset here, so 0 stays exactly 0; 127 gives about 0.996, and -128 gives about -1.004,
    // which the clamp brings to -1.
    return ClampSigned(xFloat(v) * c_f2Over255);
}

xFloat xUnsignedNormalizedFromUInt8(unsigned char v)
{
    return ClampUnsigned(xFloat(v) * c_f1Over255);
}
