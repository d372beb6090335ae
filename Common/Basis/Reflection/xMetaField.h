// A field: a value member of a reflected class that can be read and written
// from outside (attributes and properties). Its class links it in a list of
// fields, newest first, through the link each field carries. A write goes
// through SetValue, which applies the field's constraints to a copy first.
#pragma once

#include "Common/Basis/Reflection/xMetaConstraint.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Containers/xVector.h"

class xCRecSubject;
class xIMetaAdapter;
class xIMetaAspect;

class xIMetaField : public xIMetaMember
{
public:
    // The first two flags go to the member; the third marks a data attribute.
    xIMetaField(bool first, bool second, bool attribute);
    ~xIMetaField() override;

    // Empties the member part and drops the constraints.
    void Clear() override;

    bool IsAttribute() const { return HasItemFlags(xSMetaItemFlag::eFieldAttribute); }
    bool IsReadOnly() const { return HasItemFlags(xSMetaItemFlag::eFieldReadOnly); }
    void SetReadOnly(bool readOnly) { SetItemFlags(xSMetaItemFlag::eFieldReadOnly, readOnly); }

    // Whether the field has elements (a fixed-size array); their count.
    virtual bool _IsIndexed() const { return false; }
    virtual xUInt32 _GetIndexMax(void const*) const { return xCt::uMax; }
    // Reads the field of the object into value (index 0xFFFFFFFF or 0 for a
    // field without elements); empty here.
    virtual void _GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32 adapterIndex) const;
    // Writes value into the field of the object; false, writing nothing, when
    // the value is empty or not of the field's value type. False here.
    virtual bool _SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const;
    virtual bool _CanSetValue() const { return true; }

    // Whether the value holds data of the field's value type (or a kind of it).
    bool _IsValueOfFieldType(xCVariant const& value) const
    {
        if (value.IsEmpty() || !m_pValueType)
            return false;
        // The same type is the common case and needs no walk of the class tree.
        return value.GetType() == m_pValueType || value.GetType()->IsKindOf(*m_pValueType);
    }

    // Writes through the constraints: they change an owned copy, never the
    // caller's value, and never prevent the write. False as _SetValue.
    bool SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const
    {
        // Inline: the write of a field without constraints is a hot path of level data.
        if (m_vpConstraints.IsEmpty())
            return _SetValue(object, value, index, adapterIndex);
        return _SetConstrainedValue(object, value, index, adapterIndex);
    }
    // Applies every constraint to the value itself; false at the first that
    // stops.
    bool ApplyConstraints(xCVariant const& value) const;
    // Whether every subject's parent holds this field equal to value (true
    // for an empty selection).
    bool AreAllValuesEqualTo(xCTBuffer<xCRecSubject const> const& subjects, xCVariant const& value) const;

    // The unit the value is stored in, and the one it is shown in.
    void SetUnit(xCUnit const& unit) { m_oUnitConvert.Set(unit); }
    void SetUnit(xCUnit const& compute, xCUnit const& display) { m_oUnitConvert.Set(compute, display); }
    xCUnitConvert const& GetUnitConvert() const { return m_oUnitConvert; }

    // Constraints, applied in the order they were added; the field owns them.
    template <class T>
    xCTMinMetaConstraint<T>& SetMin(T const& minimum)
    {
        return _AddConstraint(*new xCTMinMetaConstraint<T>(minimum));
    }
    template <class T>
    xCTMaxMetaConstraint<T>& SetMax(T const& maximum)
    {
        return _AddConstraint(*new xCTMaxMetaConstraint<T>(maximum));
    }
    template <class T>
    xCTClampMetaConstraint<T>& Clamp(T const& minimum, T const& maximum)
    {
        return _AddConstraint(*new xCTClampMetaConstraint<T>(minimum, maximum));
    }
    xCTVector<xIMetaConstraint*> const& GetConstraints() const { return m_vpConstraints; }

    // Attaches an adapter (owned by the field from now on), keyed by its API's
    // class id; a null aspect means the value type's default aspect.
    void AddAdapter(xIMetaAdapter& adapter, xIMetaAspect* aspect);
    // The adapter of the first entry with the API id, when it was attached
    // under a default aspect, or under the given one.
    xIMetaAdapter* FindAdapter(xUInt32 apiId) const;
    xIMetaAdapter* FindAdapter(xUInt32 apiId, xIMetaAspect const& aspect) const;
    void* FindAdaptedApi(xUInt32 apiId) const;
    void* FindAdaptedApi(xUInt32 apiId, xIMetaAspect const& aspect) const;

    // The default aspect of the owning class, recorded when it registers the
    // field.
    xIMetaAspect const* GetDefaultAspect() const { return m_pDefaultAspect; }
    void _SetDefaultAspect(xIMetaAspect const* aspect) { m_pDefaultAspect = aspect; }

    // The next older field of the class, null after the oldest.
    xIMetaField const* GetNextField() const { return IsInFieldList() ? m_pNextField : nullptr; }
    bool IsInFieldList() const { return m_pNextField != _GetNotInListMarker(); }
    void _SetNextField(xIMetaField* next) { m_pNextField = next; }
    // The link of a field that is in no list (all bits set).
    static xIMetaField* _GetNotInListMarker() { return reinterpret_cast<xIMetaField*>(~xUIntPtr(0)); }

private:
    template <class TConstraint>
    TConstraint& _AddConstraint(TConstraint& constraint)
    {
        m_vpConstraints.AddCopy(&constraint);
        return constraint;
    }
    void _DeleteConstraints();
    xIMetaAdapter* _FindAdapterEntry(xUInt32 apiId) const;
    // SetValue through the constraints, on an owned copy.
    bool _SetConstrainedValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const;

    xIMetaField* m_pNextField;
    xIMetaAspect const* m_pDefaultAspect;
    xCUnitConvert m_oUnitConvert;
    xCTVector<xIMetaConstraint*> m_vpConstraints;
};

// A field prints as a meta item.
template <class TChar>
struct xSTStringFormat<xIMetaField, TChar>
{
    static void Format(xIMetaField const& field, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        _xFormatMetaItem(field, out, param);
    }
};
