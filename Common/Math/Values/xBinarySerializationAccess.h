// The binary counterpart of the text serialisation access: registered so
// that its class id is known, implemented by nothing and asked for by nothing.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xIBinarySerializationAccess
{
    xMETA_ABSTRACT_CLASS(xIBinarySerializationAccess, xCNullClass, 0x001C5258);

public:
    virtual ~xIBinarySerializationAccess() = default;
};
