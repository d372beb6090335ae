// Data that other subsystems attach to a meta item under a 32-bit id (editor
// icons, editor categories, owned adapters). The item owns its entries.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xIMetaItemUserData
{
public:
    explicit xIMetaItemUserData(xUInt32 id) : m_u32Id(id) {}
    xIMetaItemUserData(xIMetaItemUserData const& other) : m_u32Id(other.m_u32Id) {}
    xIMetaItemUserData& operator=(xIMetaItemUserData const&) = delete;
    virtual ~xIMetaItemUserData() {}

    // Called by the item's Clear before the entry is destroyed.
    virtual void Clear() {}

    xUInt32 GetId() const { return m_u32Id; }

private:
    xUInt32 m_u32Id;
};

// An entry holding a value of T.
template <class T>
class xCTMetaItemUserData : public xIMetaItemUserData
{
public:
    xCTMetaItemUserData(xUInt32 id, T const& value) : xIMetaItemUserData(id), m_tValue(value) {}

    T const& Get() const { return m_tValue; }
    T& Grab() { return m_tValue; }

private:
    T m_tValue;
};

// An entry owning an object of T, deleted with the entry.
template <class T>
class xCTOwnPointerMetaItemUserData : public xIMetaItemUserData
{
public:
    xCTOwnPointerMetaItemUserData(xUInt32 id, T* object) : xIMetaItemUserData(id), m_pObject(object) {}
    xCTOwnPointerMetaItemUserData(xCTOwnPointerMetaItemUserData const&) = delete;
    ~xCTOwnPointerMetaItemUserData() override { delete m_pObject; }

    T* Get() const { return m_pObject; }

private:
    T* m_pObject;
};
