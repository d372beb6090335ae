// Value sources and sinks of the editing aspects: a value read from a
// function, a field of the subject's object or a constant, and written
// through a function or a field.
#pragma once

#include "Common/Basis/xMetaField.h"
#include "Common/Basis/xSubject.h"
#include "Common/Basis/xVariant.h"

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
        if (m_pField)
        {
            xCVariant oValue;
            m_pField->_GetValue(subject.GetSubjectValue().GetData(), oValue, 0xFFFFFFFFu, 0);
            // A field that answers nothing (or no T) falls back on the constant.
            if (T const* pValue = m_pField->_IsValueOfFieldType(oValue) ? oValue.GetPtr<T>() : nullptr)
                return *pValue;
        }
        return m_oConstant;
    }

    xTFunction m_pfGet;
    xIMetaField const* m_pField;
    T m_oConstant;
};

template <class T>
class xCTMetaSubjectSetter
{
public:
    using xTFunction = void (*)(xCSubject const& subject, T const& value);

    xCTMetaSubjectSetter() : m_pfSet(nullptr), m_pField(nullptr) {}

    // Through the function, else through the field; ignored without either.
    void SetValue(xCSubject const& subject, T const& value) const
    {
        if (m_pfSet)
        {
            m_pfSet(subject, value);
            return;
        }
        if (!m_pField)
            return;
        xCVariant oValue;
        oValue.ConstructCopy(value);
        m_pField->SetValue(subject.GetSubjectValue().GetData(), oValue, 0xFFFFFFFFu, subject.GetAdapterIndex());
    }

    xTFunction m_pfSet;
    xIMetaField const* m_pField;
};
