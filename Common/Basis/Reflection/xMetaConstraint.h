// Constraints of a field's value (minimum, maximum, clamp), applied in order
// to a copy of the value being written.
#pragma once

#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Supplies rules that adjust a value before it is stored: a constraint edits in place the data a
// variant points to, and its answer tells the caller whether the next one may run. The minimum,
// maximum and clamp templates read that data as their own T without testing the variant, so the
// caller must already have ruled out an empty value and a different type. All three answer true,
// so none of them ends a chain.
class xIMetaConstraint
{
public:
    virtual ~xIMetaConstraint() {}
    virtual void Clear() {}
    virtual bool CanApply(xCVariant const& value) const = 0;
    // Changes the value the variant points to; false stops the chain.
    virtual bool Apply(xCVariant const& value) const = 0;
    virtual void AppendText(xCTString<char>& out) const = 0;
};

// "Below" and "above" are T's own comparisons (for vectors: every component).
template <class T>
class xCTMinMetaConstraint : public xIMetaConstraint
{
public:
    explicit xCTMinMetaConstraint(T const& minimum) : m_oMin(minimum) {}

    bool CanApply(xCVariant const&) const override { return true; }
    bool Apply(xCVariant const& value) const override
    {
        T& oValue = *value.GetPtr<T>();
        // Only a strictly smaller value is replaced: with a minimum of 3, 2 becomes 3 while 3 and
        // 8 stay. A floating-point NaN compares false and stays NaN.
        if (oValue < m_oMin)
            oValue = m_oMin;
        return true;
    }
    void AppendText(xCTString<char>& out) const override { xStringBlindFormat(out, "minimum {0}", m_oMin); }

    T const& GetMin() const { return m_oMin; }

private:
    T m_oMin;
};

template <class T>
class xCTMaxMetaConstraint : public xIMetaConstraint
{
public:
    explicit xCTMaxMetaConstraint(T const& maximum) : m_oMax(maximum) {}

    bool CanApply(xCVariant const&) const override { return true; }
    bool Apply(xCVariant const& value) const override
    {
        T& oValue = *value.GetPtr<T>();
        // The operands are swapped so that T needs no operator but less-than.
        if (m_oMax < oValue)
            oValue = m_oMax;
        return true;
    }
    void AppendText(xCTString<char>& out) const override { xStringBlindFormat(out, "maximum {0}", m_oMax); }

    T const& GetMax() const { return m_oMax; }

private:
    T m_oMax;
};

template <class T>
class xCTClampMetaConstraint : public xIMetaConstraint
{
public:
    xCTClampMetaConstraint(T const& minimum, T const& maximum) : m_oMin(minimum), m_oMax(maximum) {}

    bool CanApply(xCVariant const&) const override { return true; }
    bool Apply(xCVariant const& value) const override
    {
        T& oValue = *value.GetPtr<T>();
        // The negated tests send a NaN to the minimum. The lower bound is tested first and wins
        // when the bounds are reversed: with 10 and 5, a value of 7 becomes 10.
        if (!(m_oMin < oValue))
            oValue = m_oMin;
        else if (!(oValue < m_oMax))
            oValue = m_oMax;
        return true;
    }
    void AppendText(xCTString<char>& out) const override { xStringBlindFormat(out, "clamp to range [{0}..{1}]", m_oMin, m_oMax); }

private:
    T m_oMin;
    T m_oMax;
};
