// An object pointer together with the class of the object.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xCMetaClass;

class xCTypedPtr
{
    xMETA_CLASS(xCTypedPtr, xCNullClass, 17);

public:
    xCTypedPtr() : m_pObject(nullptr), m_pClass(nullptr) {}
    xCTypedPtr(void* object, xIMetaClass const* metaClass) : m_pObject(object), m_pClass(metaClass) {}

    // Adds item flag 4 to the class.
    static void StaticConstructor(xCMetaClass& meta);

    bool operator==(xCTypedPtr const& other) const { return m_pObject == other.m_pObject && m_pClass == other.m_pClass; }

    void* m_pObject;
    xIMetaClass const* m_pClass;
};
