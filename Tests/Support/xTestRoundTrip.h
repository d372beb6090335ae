// Saves an object in the text form and in the binary form and loads each
// back as a new object, for tests of stored forms.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"

#include <initializer_list>

// The two copies, null where a form failed; the caller destroys them.
struct xSTestRoundTrip
{
    xISerializable* m_pFromText = nullptr;
    xISerializable* m_pFromBinary = nullptr;
    bool m_bText = false;
    bool m_bBinary = false;
};

inline xSTestRoundTrip xTestRoundTrip(xISerializable const& object)
{
    xSTestRoundTrip oResult;
    xCTString<char> sText;
    oResult.m_bText = xISerializable::CopyToString(object, sText) &&
                      xISerializable::PasteFromString(sText, oResult.m_pFromText);
    oResult.m_bBinary = xISerializable::CloneObject(object, oResult.m_pFromBinary);
    return oResult;
}

// Destroys each object through its meta class; nulls are skipped.
inline void xTestDestroyObjects(std::initializer_list<xISerializable*> objects)
{
    for (xISerializable* pObject : objects)
        if (pObject)
            pObject->GetMetaClass()->DestroyObject(pObject);
}
