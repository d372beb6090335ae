// The text form of a serialisable pointer.
#include "Common/Basis/Serialization/xSerializableFormat.h"

#include "Common/Basis/Serialization/xSerializable.h"

// Appends to the output instead of replacing it; the wide overload builds the narrow text first
// and appends that, so both character widths give the same wording.
void _xFormatSerializablePointer(xISerializable const* object, xCTString<char>& out)
{
    if (!object)
    {
        out.AddStr("Null");
        return;
    }
    xCTString<char> sName;
    object->BuildShortName(sName);
    out.AddStr(sName);
}

void _xFormatSerializablePointer(xISerializable const* object, xCTString<wchar_t>& out)
{
    xCTString<char> sNarrow;
    _xFormatSerializablePointer(object, sNarrow);
    out._AddStr(sNarrow);
}
