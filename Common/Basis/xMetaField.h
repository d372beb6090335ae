// A field: a value member of a reflected class that can be read and written
// from outside (attributes and properties). Its class links it in a list of
// fields, newest first, through the link each field carries.
#pragma once

#include "Common/Basis/xMetaMember.h"
#include "Common/Kernel/xUnit.h"

class xIMetaAspect;

class xIMetaField : public xIMetaMember
{
public:
    // The first two flags go to the member; the third marks a data attribute.
    xIMetaField(bool first, bool second, bool attribute);

    bool IsAttribute() const { return HasItemFlags(xSMetaItemFlag::eFieldAttribute); }
    bool IsReadOnly() const { return HasItemFlags(xSMetaItemFlag::eFieldReadOnly); }
    void SetReadOnly(bool readOnly) { SetItemFlags(xSMetaItemFlag::eFieldReadOnly, readOnly); }

    // The unit the value is stored in, and the one it is shown in.
    void SetUnit(xCUnit const& unit) { m_oUnitConvert.Set(unit); }
    xCUnitConvert const& GetUnitConvert() const { return m_oUnitConvert; }

    // The default aspect of the owning class, recorded when it registers the field.
    xIMetaAspect const* GetDefaultAspect() const { return m_pDefaultAspect; }
    void _SetDefaultAspect(xIMetaAspect const* aspect) { m_pDefaultAspect = aspect; }

    // The next older field of the class, null after the oldest.
    xIMetaField const* GetNextField() const { return IsInFieldList() ? m_pNextField : nullptr; }
    bool IsInFieldList() const { return m_pNextField != _GetNotInListMarker(); }
    void _SetNextField(xIMetaField* next) { m_pNextField = next; }
    // The link of a field that is in no list (all bits set).
    static xIMetaField* _GetNotInListMarker() { return reinterpret_cast<xIMetaField*>(~xUIntPtr(0)); }

private:
    xIMetaField* m_pNextField;
    xIMetaAspect const* m_pDefaultAspect;
    xCUnitConvert m_oUnitConvert;
};

inline xIMetaField::xIMetaField(bool first, bool second, bool attribute)
    : xIMetaMember(first, second, 0), m_pNextField(_GetNotInListMarker()), m_pDefaultAspect(nullptr)
{
    SetItemFlags(xSMetaItemFlag::eFieldAttribute, attribute);
}
