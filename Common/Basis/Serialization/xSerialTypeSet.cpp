// Serial classes and type sets.
#include "Common/Basis/Serialization/xSerialTypeSet.h"

// Links fields into classes and types into a set, keeping each item's owner pointer in step with
// the container that holds it. A class only unlinks its fields when it dies, whereas the set
// deletes its types, so a type that must outlive its set has to be taken out with _RemoveType
// first.
xCSerialClass::~xCSerialClass()
{
    while (xCSerialField* const pField = m_oFields.GetFirst())
        RemoveField(*pField);
}

void xCSerialClass::AddField(xCSerialField& field)
{
    m_oFields.AddFirst(field);
    field._SetOwner(this);
}

void xCSerialClass::RemoveField(xCSerialField& field)
{
    m_oFields.Remove(field);
    field._SetOwner(nullptr);
}

void xCSerialTypeSet::_AddType(xISerialType& type)
{
    type._SetOwner(this);
    m_vpTypes.AddCopy(&type);
}

void xCSerialTypeSet::_RemoveType(xISerialType& type)
{
    unsigned const uIndex = m_vpTypes.Find(&type);
    if (uIndex == xCt::uMax)
        return;
    m_vpTypes.Remove(uIndex);
    type._SetOwner(nullptr);
}

xISerialType* xCSerialTypeSet::FindType(xUInt32 id) const
{
    // Ids are not checked when types are added; among duplicates the first in the vector is found.
    for (xISerialType* pType : m_vpTypes)
        if (pType->GetId() == id)
            return pType;
    return nullptr;
}

void xCSerialTypeSet::Clear()
{
    for (xISerialType* pType : m_vpTypes)
    {
        pType->_SetOwner(nullptr);
        delete pType;
    }
    m_vpTypes.Clear();
}
