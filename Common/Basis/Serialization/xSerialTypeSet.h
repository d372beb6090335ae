// A small schema description of serial types: classes made of field
// records, gathered in an owning type set, and instances of them. Nothing in
// the program builds one.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xISerializer;
class xCSerialClass;
class xCSerialTypeSet;

struct xISerialItem
{
    explicit xISerialItem(xUInt32 id = 0) : m_u32Id(id) {}

    xUInt32 m_u32Id;
    xUInt32 m_u32Word = 0;
};

class xISerialType
{
public:
    explicit xISerialType(xUInt32 id = 0) : m_oItem(id) {}
    xISerialType(xISerialType const&) = delete;
    xISerialType& operator=(xISerialType const&) = delete;
    virtual ~xISerialType() = default;
    virtual bool Serialize(xISerializer&, char const*) { return true; }

    xUInt32 GetId() const { return m_oItem.m_u32Id; }
    xCSerialTypeSet* GetOwner() const { return m_pOwner; }
    void _SetOwner(xCSerialTypeSet* owner) { m_pOwner = owner; }

    xISerialItem m_oItem;
    xUInt32 m_u32Word = 0;

private:
    xCSerialTypeSet* m_pOwner = nullptr;
};

// A field of a serial class; the class links it but does not own it.
class xCSerialField : public xISerialItem, public xCTNodeListNode<xCSerialField>
{
public:
    explicit xCSerialField(xUInt32 id = 0) : xISerialItem(id) {}

    xCSerialClass* GetOwner() const { return m_pOwner; }
    void _SetOwner(xCSerialClass* owner) { m_pOwner = owner; }

private:
    xCSerialClass* m_pOwner = nullptr;
};

class xCSerialClass : public xISerialType
{
public:
    explicit xCSerialClass(xUInt32 id = 0) : xISerialType(id) {}
    // Unlinks the fields without destroying them.
    ~xCSerialClass() override;
    bool Serialize(xISerializer&, char const*) override { return true; }

    // Links the field at the front.
    void AddField(xCSerialField& field);
    void RemoveField(xCSerialField& field);
    xCTNodeList<xCSerialField> const& GetFieldList() const { return m_oFields; }

private:
    xCTNodeList<xCSerialField> m_oFields;
};

// Owns its types.
class xCSerialTypeSet
{
public:
    xCSerialTypeSet() = default;
    xCSerialTypeSet(xCSerialTypeSet const&) = delete;
    xCSerialTypeSet& operator=(xCSerialTypeSet const&) = delete;
    ~xCSerialTypeSet() { Clear(); }

    void _AddType(xISerialType& type);
    // Ownership passes back to the caller.
    void _RemoveType(xISerialType& type);
    xISerialType* FindType(xUInt32 id) const;
    void Clear();
    xCTVector<xISerialType*> const& GetTypes() const { return m_vpTypes; }

private:
    xCTVector<xISerialType*> m_vpTypes;
};

class xCSerialInstance
{
public:
    xCSerialInstance(xISerialType* type, void* data) : m_pType(type), m_pData(data) {}

    xISerialType* m_pType;
    void* m_pData;
};

class xCSerialInstanceSet
{
public:
    // The type set is not kept.
    explicit xCSerialInstanceSet(xCSerialTypeSet&) {}

    xCTVector<xCSerialInstance*> m_vpInstances;
};
