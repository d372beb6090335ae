// A locator: a named point of a geometry, a matrix relative to the geometry,
// optionally bound to a bone of its skeleton.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xMatrix4.h"

class xCMetaClass;
class xISerializer;

class xCLocator
{
    xMETA_CLASS(xCLocator, xCNullClass, 0x000016B7u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The matrix, the name, then the bone name; false at the first failure.
    bool Serialize(xISerializer& serializer, char const* name);

    xCMatrix4 m_m4Matrix;
    xCTString<char> m_sName;
    // Empty when the locator is not bound to a bone.
    xCTString<char> m_sBoneName;
};
