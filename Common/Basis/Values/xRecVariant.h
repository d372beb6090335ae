// A variant paired with the field that produced it; it is only read.
#pragma once

#include "Common/Basis/Values/xVariant.h"

class xIMetaField;

class xCRecVariant
{
public:
    xCRecVariant() : m_pField(nullptr) {}
    xCRecVariant(xCVariant const& value, xIMetaField const* field) : m_oValue(value), m_pField(field) {}

    // A copy of the held value (deep when owned).
    void GetValue(xCVariant& out) const { out = m_oValue; }
    void SetValue(xCVariant const&) {}
    // Whether the field could be written; nothing is ever written.
    bool CanSetValue() const;
    bool TrySetValue(xCVariant const&) const { return CanSetValue(); }
    // Forgets the held value without destroying it.
    void _Update() { m_oValue._Forget(); }

    xCVariant m_oValue;
    xIMetaField const* m_pField;
};
