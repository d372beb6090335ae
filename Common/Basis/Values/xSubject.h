// A subject: an object, or a value inside one, seen through an aspect (an
// editor view) and one of the aspect's adapters.
#pragma once

#include "Common/Basis/Values/xVariant.h"

class xIMetaAspect;
class xIMetaClass;

// Something an editor can select; no operations of its own.
class xISelected
{
public:
    virtual ~xISelected() {}
};

class xCSubject : public xISelected
{
public:
    xCSubject() : m_pAspect(nullptr), m_uAdapterIndex(0) {}
    xCSubject(xCSubject const& other) : xISelected(), m_pAspect(nullptr), m_uAdapterIndex(0) { Copy(other); }
    // A null aspect becomes the value type's default aspect (the value must then
    // be typed).
    xCSubject(xCVariant const& value, xIMetaAspect const* aspect, xUInt32 adapterIndex);
    xCSubject& operator=(xCSubject const& other)
    {
        Copy(other);
        return *this;
    }
    ~xCSubject() override {}

    // Value (deep when owned), aspect and adapter index.
    void Copy(xCSubject const& other);

    // Same data pointer, aspect and adapter index.
    bool operator==(xCSubject const& other) const;
    bool operator!=(xCSubject const& other) const { return !(*this == other); }

    // The API object that the value's type gives under this subject's aspect, or
    // null.
    virtual void* FindApi(xIMetaClass const& apiClass, bool searchSuper) const;

    xCVariant const& GetSubjectValue() const { return m_oValue; }
    xIMetaAspect const* GetAspect() const { return m_pAspect; }
    xUInt32 GetAdapterIndex() const { return m_uAdapterIndex; }

protected:
    xCVariant m_oValue;
    xIMetaAspect const* m_pAspect;
    xUInt32 m_uAdapterIndex;
};
