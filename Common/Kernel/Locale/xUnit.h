// Measurement units as linear functions of their quantity's base unit, and
// the pair of units (computed in, displayed in) that reflected values carry.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// A value v in the base unit is factor × v + offset in this unit. A base unit
// is its own base and names the unit its values are preferably shown in.
class xCUnit
{
public:
    // A base unit; a null label becomes the symbol.
    constexpr xCUnit(char const* symbol, char const* label)
        : m_szSymbol(symbol), m_szLabel(label ? label : symbol), m_pBase(this), m_pDisplay(this), m_fFactor(1.0f),
          m_fOffset(0.0f)
    {
    }
    constexpr xCUnit(char const* symbol, char const* label, xCUnit const& base, xFloat factor, xFloat offset)
        : m_szSymbol(symbol), m_szLabel(label ? label : symbol), m_pBase(&base), m_pDisplay(nullptr),
          m_fFactor(factor), m_fOffset(offset)
    {
    }
    xCUnit(xCUnit const&) = delete;
    xCUnit& operator=(xCUnit const&) = delete;

    char const* GetSymbol() const { return m_szSymbol; }
    char const* GetLabel() const { return m_szLabel; }
    xCUnit const& GetBase() const { return *m_pBase; }
    bool IsBase() const { return m_pBase == this; }
    // Of a base unit: its preferred display unit; null for the other units.
    xCUnit const* GetDisplay() const { return m_pDisplay; }
    xFloat GetFactor() const { return m_fFactor; }
    xFloat GetOffset() const { return m_fOffset; }

    xFloat FromBase(xFloat v) const { return m_fFactor * v + m_fOffset; }
    xFloat ToBase(xFloat v) const { return (v - m_fOffset) / m_fFactor; }
    // v given in unit from, in this unit.
    xFloat Convert(xCUnit const& from, xFloat v) const
    {
        return (v - from.m_fOffset) * m_fFactor / from.m_fFactor + m_fOffset;
    }
    // 0 the same unit, 1 another unit of the same base, 2 another quantity.
    unsigned Match(xCUnit const& other) const
    {
        if (&other == this)
            return 0;
        return other.m_pBase == m_pBase ? 1 : 2;
    }

    // Sets the preferred display unit of a base unit (start-up).
    void _SetDisplay(xCUnit const& display) const { m_pDisplay = &display; }

    static xCUnit const S, MS;
    static xCUnit const M, KM, CM;
    static xCUnit const M_S, KM_H;
    static xCUnit const M_S2, G, KM_HS;
    static xCUnit const Rad, Deg;
    static xCUnit const Rad_S, Deg_S, R_S, R_M;
    static xCUnit const Rad_S2, Deg_S2, R_S2, R_M2;
    static xCUnit const C, K;
    static xCUnit const _S, FPS, Hz;
    static xCUnit const Ratio, Percent;
    static xCUnit const Ratio_S, Percent_S;
    static xCUnit const Kg;
    static xCUnit const Pixels;
    static xCUnit const None;

private:
    char const* m_szSymbol;
    char const* m_szLabel;
    xCUnit const* m_pBase;
    // Changed at start-up on the constant units.
    mutable xCUnit const* m_pDisplay;
    xFloat m_fFactor;
    xFloat m_fOffset;
};

// The unit a value is computed in and the unit it is shown in; either may be unset (null).
class xCUnitConvert
{
public:
    constexpr xCUnitConvert() : m_pCompute(nullptr), m_pDisplay(nullptr) {}
    constexpr xCUnitConvert(xCUnitConvert const&) = default;
    xCUnitConvert& operator=(xCUnitConvert const&) = default;

    // The compute unit; the display unit becomes the one its base prefers when that is another unit.
    void Set(xCUnit const& unit);
    void Set(xCUnit const& compute, xCUnit const& display)
    {
        m_pCompute = &compute;
        m_pDisplay = &display;
    }

    xCUnit const* GetComputeUnit() const { return m_pCompute; }
    xCUnit const* GetDisplayUnit() const { return m_pDisplay; }

    // Unchanged unless both units are set and differ; units of different
    // quantities still convert by the formula (test CanConvert first).
    xFloat ComputeToDisplay(xFloat v) const;
    xFloat DisplayToCompute(xFloat v) const;
    // Both compute units set and of the same base.
    bool CanConvert(xCUnitConvert const& other) const;
    // 3 when either compute unit is unset, else as xCUnit::Match.
    unsigned Match(xCUnitConvert const& other) const;
    // Of the display unit, else of the compute unit, else null.
    char const* GetLabel() const;
    char const* GetSymbol() const;

    static xCUnitConvert const Null;

private:
    xCUnit const* m_pCompute;
    xCUnit const* m_pDisplay;
};

// Start-up (true): the preferred display units of the angle, rotation, speed
// and ratio quantities. Shut-down (false) does nothing.
void _xInitTermUnits(bool init);
