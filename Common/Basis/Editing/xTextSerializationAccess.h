// Text serialisation accesses: the adapter interface through which a value
// known only by its meta type is written and read (the value of a variant,
// a reflected field), its forwarding forms for the native and string types,
// and the field-by-field form for reflected class values.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xIMetaType;

class xITextSerializationAccess
{
    xMETA_ABSTRACT_CLASS(xITextSerializationAccess, xCNullClass, 0x001C5257);

public:
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual ~xITextSerializationAccess() = default;
    // Writes or reads the subject's value.
    virtual bool Serialize(xISerializer& serializer, xCSubject const& subject, char const* name) const = 0;
};

// Registered only (one word, no operations); nothing implements or asks for it.
class xITreeSerializationAccess
{
    xMETA_CLASS(xITreeSerializationAccess, xCNullClass, 1856089);

public:
    xUInt32 m_u32Reserved = 0;
};

// Forwards to the serializer's operation for T on the subject's object.
template <class T>
class xCTProcessTextSerializationAccess : public xITextSerializationAccess
{
public:
    bool Serialize(xISerializer& serializer, xCSubject const& subject, char const* name) const override
    {
        T* pValue = subject.GetSubjectValue().template GetPtr<T>();
        return pValue && serializer.Serialize(*pValue, name);
    }
};

// A class value field by field, through reflection; the name is not used.
class xCMetaFieldsTextSerializationAccess : public xITextSerializationAccess
{
public:
    bool Serialize(xISerializer& serializer, xCSubject const& subject, char const* name) const override;
};

// The access of a type under its default aspect, super classes included; null when it has none.
xITextSerializationAccess const* xFindTextSerializationAccess(xIMetaType const& type);

// Start-up (priority 6000): attaches the accesses to the native types, the
// two string types and xCColor.
void _xCreateNativeTextSerializationAccesses(bool start);
