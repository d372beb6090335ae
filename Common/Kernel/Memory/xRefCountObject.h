// The base of reference-counted objects: the count of the handles that hold it.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCRefCountObject
{
public:
    xCRefCountObject() : m_u32RefCount(0) {}
    ~xCRefCountObject() {}

    xUInt32 GetRefCount() const { return m_u32RefCount; }

protected:
    xUInt32 m_u32RefCount;
};
