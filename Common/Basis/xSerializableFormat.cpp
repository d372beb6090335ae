// The text form of a serialisable pointer.
#include "Common/Basis/xSerializableFormat.h"

#include "Common/Basis/xSerializable.h"

// Writes a pointer as the short name of its object, or as "Null"; the wide form builds the narrow
// text first and appends it, so both read the same.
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
