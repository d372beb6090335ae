// Value suppliers: where an editor widget takes the value it shows for a
// record subject (the field of the subject's parent, a getter function, a
// function filling an output, or a constant).
#pragma once

#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Values/xValueTypeMetaClasses.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Strings/xString.h"

class xIMetaField;

struct xSMetaValueSource
{
    enum EType
    {
        eNone = 0,
        eField = 1,
        eGetter = 2,
        eOutput = 3,
        eConstant = 4,
    };
};

class xIMetaValueSupplier
{
public:
    xIMetaValueSupplier() : m_eSource(xSMetaValueSource::eNone), m_pField(nullptr), m_uIndex(xCt::uMax), m_uAdapterIndex(0) {}
    virtual ~xIMetaValueSupplier() = default;

    // Reads the field, with the element and adapter index, from the subject's parent.
    void _SetField(xIMetaField const& field, xUInt32 index, xUInt32 adapterIndex);
    bool CanGetValue() const { return m_eSource != xSMetaValueSource::eNone; }

    xSMetaValueSource::EType GetSource() const { return m_eSource; }
    xIMetaField const* GetField() const { return m_pField; }
    xUInt32 GetIndex() const { return m_uIndex; }
    xUInt32 GetAdapterIndex() const { return m_uAdapterIndex; }

protected:
    // The field read from the subject's parent; empty without field or parent.
    void _ReadField(xCRecSubject const& subject, xCVariant& out) const;

    xSMetaValueSource::EType m_eSource;
    xIMetaField const* m_pField;
    xUInt32 m_uIndex;
    xUInt32 m_uAdapterIndex;
};

template <class T>
class xCTMetaValueSupplier : public xIMetaValueSupplier
{
public:
    using xTFirstValueCollector = T (*)(xCTBuffer<xCRecSubject const> const& selection);
    using xTGetter = T (*)(xCRecSubject const& subject);
    using xTOutput = void (*)(xCRecSubject const& subject, T& out);

    // start: what an output function starts from, and the value when nothing
    // can be read.
    explicit xCTMetaValueSupplier(T const& start = T())
        : m_pfFirstValue(nullptr), m_pfGetter(nullptr), m_pfOutput(nullptr), m_oConstant(start), m_oStart(start)
    {
    }

    void SetGetter(xTGetter getter)
    {
        m_pfGetter = getter;
        m_eSource = xSMetaValueSource::eGetter;
    }
    void SetOutput(xTOutput output)
    {
        m_pfOutput = output;
        m_eSource = xSMetaValueSource::eOutput;
    }
    void SetConstant(T const& constant)
    {
        m_oConstant = constant;
        m_eSource = xSMetaValueSource::eConstant;
    }
    void SetFirstValueCollector(xTFirstValueCollector collector) { m_pfFirstValue = collector; }

    // Requires CanGetValue; a field that reads no value of type T gives the
    // start value.
    T GetValue(xCRecSubject const& subject) const;
    // Through the collector when set, else the value of the first subject
    // (the start value for none).
    T GetFirstValue(xCTBuffer<xCRecSubject const> const& selection) const
    {
        if (m_pfFirstValue)
            return m_pfFirstValue(selection);
        return selection.GetCount() ? GetValue(selection[0]) : m_oStart;
    }

    T const& GetConstant() const { return m_oConstant; }

private:
    xTFirstValueCollector m_pfFirstValue;
    xTGetter m_pfGetter;
    xTOutput m_pfOutput;
    T m_oConstant;
    T m_oStart;
};

// Text; built from a text it supplies that text.
class xCStringMetaValueSupplier : public xCTMetaValueSupplier<xCTString<char>>
{
public:
    xCStringMetaValueSupplier() = default;
    explicit xCStringMetaValueSupplier(xCTStr<char> const& text) { SetConstant(xCTString<char>(text)); }
};

// A colour, white by default; built from a colour it supplies that colour.
class xCColorMetaValueSupplier : public xCTMetaValueSupplier<xCColor>
{
public:
    static constexpr xCColor c_oWhite = xCColor(1.0f, 1.0f, 1.0f, 1.0f);

    xCColorMetaValueSupplier() : xCTMetaValueSupplier<xCColor>(c_oWhite) {}
    explicit xCColorMetaValueSupplier(xCColor const& colour) : xCTMetaValueSupplier<xCColor>(c_oWhite) { SetConstant(colour); }
};

// Whether the source value equals the expected one (true by default).
class xCBoolMetaValueSupplier : public xCTMetaValueSupplier<bool>
{
public:
    explicit xCBoolMetaValueSupplier(bool expected = true) : m_bExpected(expected) {}

    bool GetValue(xCRecSubject const& subject) const { return xCTMetaValueSupplier<bool>::GetValue(subject) == m_bExpected; }
    // False at the first subject that gives false (true for none).
    bool AreAllTrue(xCTBuffer<xCRecSubject const> const& subjects) const;
    // False at the first subject that gives true (true for none).
    bool AreAllFalse(xCTBuffer<xCRecSubject const> const& subjects) const;

    bool GetExpected() const { return m_bExpected; }
    void SetExpected(bool expected) { m_bExpected = expected; }

private:
    bool m_bExpected;
};

// ---------------------------------------------------------------------------
// Implementation.

// Whether the variant holds a value of the type the supplier reads.
bool _xIsSuppliedType(xCVariant const& value, xIMetaType const* expected);

template <class T>
T xCTMetaValueSupplier<T>::GetValue(xCRecSubject const& subject) const
{
    switch (m_eSource)
    {
    case xSMetaValueSource::eGetter:
        return m_pfGetter(subject);
    case xSMetaValueSource::eOutput:
    {
        T oValue(m_oStart);
        m_pfOutput(subject, oValue);
        return oValue;
    }
    case xSMetaValueSource::eConstant:
        return m_oConstant;
    default:
    {
        xCVariant oRead;
        _ReadField(subject, oRead);
        if (!_xIsSuppliedType(oRead, xTGetMetaClassOf<T>()))
            return m_oStart;
        return *oRead.GetPtr<T const>();
    }
    }
}
