// Value sources and sinks of the editing aspects: a value read from a
// function, a field of the subject's object or a constant, and written
// through a function or a field. Used with bool, float, xCVec3 and
// xCQuaternion (getters) and xCVec3 and xCQuaternion (setters).
#pragma once

#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Values/xVariant.h"

#include <type_traits>

class xCVec3;

template <class T>
class xCTMetaSubjectGetter
{
public:
    using xTFunction = T (*)(xCSubject const& subject);

    xCTMetaSubjectGetter() : m_pfGet(nullptr), m_pField(nullptr), m_oConstant() {}
    explicit xCTMetaSubjectGetter(T const& constant) : m_pfGet(nullptr), m_pField(nullptr), m_oConstant(constant) {}

    // The function's result, else the field's value, else the constant.
    T Evaluate(xCSubject const& subject) const
    {
        if (m_pfGet)
            return m_pfGet(subject);
        // A field that answers no T leaves the constant.
        T oValue = m_oConstant;
        if (m_pField)
            ReadField(*m_pField, subject.GetSubjectValue().GetData(), oValue);
        return oValue;
    }

    // The field's value of the object; false, value untouched, without an
    // object or when the field answers nothing or something that is not a T.
    static bool ReadField(xIMetaField const& field, void* object, T& value)
    {
        if (!object)
            return false;
        xCVariant oValue;
        field._GetValue(object, oValue, 0xFFFFFFFFu, 0);
        if (!_HoldsValue(oValue))
            return false;
        value = *oValue.GetPtr<T>();
        return true;
    }

    xTFunction m_pfGet;
    xIMetaField const* m_pField;
    T m_oConstant;

private:
    static bool _HoldsValue(xCVariant const& value)
    {
        xIMetaType const* const pType = xTGetMetaClassOf<T>();
        if (value.IsEmpty() || !pType)
            return false;
        return value.GetType() == pType || value.GetType()->IsKindOf(*pType);
    }
};

template <class T>
class xCTMetaSubjectSetter
{
public:
    // Vectors go by reference, everything else by value.
    using xTArgument = std::conditional_t<std::is_same_v<T, xCVec3>, T const&, T>;
    using xTFunction = void (*)(xCSubject const& subject, xTArgument value);

    xCTMetaSubjectSetter() : m_pfSet(nullptr), m_pField(nullptr) {}

    // Through the function, else through the field of the subject's object;
    // ignored without either, or without an object for the field.
    void SetValue(xCSubject const& subject, T const& value) const
    {
        if (m_pfSet)
        {
            m_pfSet(subject, value);
            return;
        }
        if (!m_pField || subject.GetSubjectValue().IsEmpty())
            return;
        xCVariant oValue;
        oValue.ConstructCopy(value);
        m_pField->SetValue(subject.GetSubjectValue().GetData(), oValue, 0xFFFFFFFFu, subject.GetAdapterIndex());
    }

    xTFunction m_pfSet;
    xIMetaField const* m_pField;
};
