// The text form of a serialisable pointer for the "{0}" formatter: "Null",
// or the object's short name (by default its class label).
#pragma once

#include "Common/Kernel/Strings/xStringFormat.h"

class xISerializable;

void _xFormatSerializablePointer(xISerializable const* object, xCTString<char>& out);
void _xFormatSerializablePointer(xISerializable const* object, xCTString<wchar_t>& out);

template <class TChar>
struct xSTStringFormat<xISerializable const*, TChar>
{
    static void Format(xISerializable const* const& object, xCTString<TChar>& out, xITypeFormatParam&)
    {
        _xFormatSerializablePointer(object, out);
    }
};

template <class TChar>
struct xSTStringFormat<xISerializable*, TChar>
{
    static void Format(xISerializable* const& object, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        xISerializable const* const pObject = object;
        xSTStringFormat<xISerializable const*, TChar>::Format(pObject, out, param);
    }
};
