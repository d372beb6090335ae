// Enumeration meta classes, their values and their common super class.
#include "Common/Basis/Values/xEnumMetaClass.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

#include <cstring>

// Registers the common super type and implements the enumeration classes that refer to it. An
// enumeration keeps a list of heap-allocated value records and moves integers in and out of
// objects using the width set by SetObjectSizeAndAlign, so that call must come before objects are
// read, written or constructed. The super class is looked up on demand, not stored, and the
// default aspect comes from it.
xREGISTER_CLASS(xIEnumSuperType);

// ---------------------------------------------------------------------------
// xIEnumSuperType

xIMetaClass const* xIEnumSuperType::GetMetaClass() const
{
    return xCTRegisterClass<xIEnumSuperType>::MetaClass();
}

void xIEnumSuperType::StaticConstructor(xCMetaClass& meta)
{
    meta.SetLabel("Enum super type"_xs);
}

// ---------------------------------------------------------------------------
// xCEnumMetaClass

xCEnumMetaClass::xCEnumMetaClass(xUInt32 id) : xIMetaClass(id, true, false, false, false), m_oSizeAlign{0, 0}
{
}

xCEnumMetaClass::~xCEnumMetaClass()
{
    _DeleteValues(false);
}

void xCEnumMetaClass::Clear()
{
    xIMetaClass::Clear();
    _DeleteValues(true);
}

void xCEnumMetaClass::_DeleteValues(bool clearFirst)
{
    for (xCMetaEnumValue* pValue : m_vpValues)
    {
        if (clearFirst)
        {
            pValue->Clear();
            if (pValue->HasItemFlags(xSMetaItemFlag::eNotOwned))
                continue;
        }
        delete pValue;
    }
    // The list also forgets the records skipped above, which were cleared but not deleted.
    m_vpValues.Clear();
}

xCMetaEnumValue& xCEnumMetaClass::AddEnumValue(xUInt32 id, int value, xCTStr<char> const& name)
{
    xCMetaEnumValue* const pValue = new xCMetaEnumValue(id, value);
    pValue->SetName(name);
    // The list holds pointers, so the returned reference stays valid while more values are added,
    // until the record is deleted.
    m_vpValues.AddCopy(pValue);
    return *pValue;
}

xCMetaEnumValue& xCEnumMetaClass::AddEnumValue(xUInt32 id, int value, xCTStr<char> const& name, xCTStr<char> const& label)
{
    xCMetaEnumValue& rValue = AddEnumValue(id, value, name);
    rValue.SetLabel(label);
    return rValue;
}

xCMetaEnumValue const* xCEnumMetaClass::FindEnumValue(int value) const
{
    // Records are searched in the order they were added and duplicates are not refused: if two
    // records hold 3, the first one added is found.
    for (xCMetaEnumValue const* pValue : m_vpValues)
        if (pValue->GetValue() == value)
            return pValue;
    return nullptr;
}

int xCEnumMetaClass::GetInt(void const* object) const
{
    // The signed types extend the sign: a single byte 0xFF reads as -1, and a stored 200 reads as
    // -56. Any size other than 2 or 4, including the initial 0, reads one byte.
    switch (m_oSizeAlign.m_uSize)
    {
    case 2:
    {
        xInt16 i16Value;
        std::memcpy(&i16Value, object, sizeof(i16Value));
        return i16Value;
    }
    case 4:
    {
        xInt32 i32Value;
        std::memcpy(&i32Value, object, sizeof(i32Value));
        return i32Value;
    }
    default:
        return *static_cast<xInt8 const*>(object);
    }
}

void xCEnumMetaClass::SetInt(void* object, int value) const
{
    switch (m_oSizeAlign.m_uSize)
    {
    case 2:
    {
        // Higher bits are dropped: 70000 is stored as 4464, which is 70000 - 65536.
        xInt16 const i16Value = xInt16(value);
        std::memcpy(object, &i16Value, sizeof(i16Value));
        break;
    }
    case 4:
    {
        xInt32 const i32Value = value;
        std::memcpy(object, &i32Value, sizeof(i32Value));
        break;
    }
    default:
        *static_cast<xInt8*>(object) = xInt8(value);
        break;
    }
}

void xCEnumMetaClass::SetObjectSizeAndAlign(xUInt32 size, xUInt32 align)
{
    m_oSizeAlign.m_uSize = size;
    m_oSizeAlign.m_uAlignment = align;
}

void xCEnumMetaClass::DefaultConstructObject(void* object) const
{
    if (object)
        SetInt(object, 0);
}

void xCEnumMetaClass::CopyConstructObject(void* object, void const* source) const
{
    // Only the target may be null; the source is read without a check and must hold an enumeration
    // of the same width.
    if (object)
        SetInt(object, GetInt(source));
}

xIMetaClass* xCEnumMetaClass::GetSuperClass() const
{
    xCMetaClass* const pSuper = xCTRegisterClass<xIEnumSuperType>::MetaClass();
    // Null until the super type is built, so callers such as GetDefaultAspect must cope with an
    // enumeration that has no super class yet.
    return _xIsMetaClassBuilt(pSuper) ? pSuper : nullptr;
}

xIMetaAspect const* xCEnumMetaClass::GetDefaultAspect() const
{
    xIMetaClass const* const pSuper = GetSuperClass();
    return pSuper ? pSuper->GetDefaultAspect() : nullptr;
}
