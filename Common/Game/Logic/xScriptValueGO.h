// Script values: placed variables of level logic holding one boolean,
// integer or float. The initial value is level data; the current value is
// set from it at game start, changed by the Sc_ methods and kept through the
// object's state. None of them is updated per frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <type_traits>

class xISerializer;

class xIScriptValueGO : public xIImmaterialGo
{
    xMETA_ABSTRACT_CLASS(xIScriptValueGO, xIImmaterialGo, 0x02A15451u);

public:
    static void StaticConstructor(xCMetaClass& meta);
};

// The one registered class of the three value states: its name is the
// template's, so written by hand.
class xCScriptValueGOStateBase : public xIGoState
{
public:
    using xThisType = xCScriptValueGOStateBase;
    using xSuperType = xIGoState;
    static constexpr xUInt32 c_u32MetaClassId = 0x0E17E65Eu;
    static constexpr bool c_bMetaClassAbstract = true;
    static constexpr xCTStr<char> _GetMetaClassName() { return "xCTScriptValueGOState"_xs; }
};

// The current value only, unnamed after the base.
template <class T>
class xCTScriptValueGOState : public xCScriptValueGOStateBase
{
public:
    bool Serialize(xISerializer& serializer) override;

    T m_tCurrentValue{};
};

class xCBoolScriptValueGOState : public xCTScriptValueGOState<bool>
{
    xMETA_CLASS(xCBoolScriptValueGOState, xCScriptValueGOStateBase, 0x0E17EA54u);

public:
    static void StaticConstructor(xCMetaClass& meta);
};

class xCIntScriptValueGOState : public xCTScriptValueGOState<int>
{
    xMETA_CLASS(xCIntScriptValueGOState, xCScriptValueGOStateBase, 0x0E17F185u);

public:
    static void StaticConstructor(xCMetaClass& meta);
};

class xCFloatScriptValueGOState : public xCTScriptValueGOState<float>
{
    xMETA_CLASS(xCFloatScriptValueGOState, xCScriptValueGOStateBase, 0x0E17F1B8u);

public:
    static void StaticConstructor(xCMetaClass& meta);
};

// Integers wrap as 32-bit two's complement; the arithmetic is done unsigned,
// where wrapping is defined.
template <class T>
inline T xScriptValueAdd(T a, T b)
{
    if constexpr (std::is_same_v<T, int>)
        return int(xUInt32(a) + xUInt32(b));
    else
        return a + b;
}
template <class T>
inline T xScriptValueSub(T a, T b)
{
    if constexpr (std::is_same_v<T, int>)
        return int(xUInt32(a) - xUInt32(b));
    else
        return a - b;
}

// The initial and current value and what every value offers. No meta class
// of its own: the concrete classes are registered under xIScriptValueGO.
template <class T>
class xCTScriptValueGO : public xIScriptValueGO
{
public:
    // The game object's fields, then the initial value.
    bool Serialize(xISerializer& serializer) override;
    void GameStart() override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    T Sc_GetInitial() const { return m_tInitialValue; }
    T Sc_GetCurrent() const { return m_tCurrentValue; }
    void Sc_SetCurrent(T NewValue) { m_tCurrentValue = NewValue; }
    void Sc_Reset() { m_tCurrentValue = m_tInitialValue; }
    bool Sc_GetCurrentIsInitial() const { return m_tCurrentValue == m_tInitialValue; }

    T m_tInitialValue{};
    // Set from the initial value at game start; the default before.
    T m_tCurrentValue{};
};

template <class T>
class xCTScalarScriptValueGO : public xCTScriptValueGO<T>
{
public:
    void Sc_Increment(T Amount) { this->m_tCurrentValue = xScriptValueAdd(this->m_tCurrentValue, Amount); }
    void Sc_Decrement(T Amount) { this->m_tCurrentValue = xScriptValueSub(this->m_tCurrentValue, Amount); }
    void Sc_Negate() { this->m_tCurrentValue = xScriptValueSub(T(0), this->m_tCurrentValue); }
    bool Sc_GetCurrentIsLowerThanInitial() const { return this->m_tCurrentValue < this->m_tInitialValue; }
    bool Sc_GetCurrentIsLowerOrEqualThanInitial() const { return this->m_tCurrentValue <= this->m_tInitialValue; }
    bool Sc_GetCurrentIsHigherThanInitial() const { return this->m_tCurrentValue > this->m_tInitialValue; }
    bool Sc_GetCurrentIsHigherOrEqualThanInitial() const { return this->m_tCurrentValue >= this->m_tInitialValue; }
};

class xCBoolScriptValueGO : public xCTScriptValueGO<bool>
{
    xMETA_CLASS(xCBoolScriptValueGO, xIScriptValueGO, 0x0053BFF0u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIMetaType const* GetGoStateType() const override;

    void Sc_SetTrue() { m_tCurrentValue = true; }
    void Sc_SetFalse() { m_tCurrentValue = false; }
    void Sc_Toggle() { m_tCurrentValue = !m_tCurrentValue; }
};

// The steps by one are inverted (increment lowers, decrement raises) and
// stop at the bounds: level data was made against that behaviour.
class xCIntScriptValueGO : public xCTScalarScriptValueGO<int>
{
    xMETA_CLASS(xCIntScriptValueGO, xIScriptValueGO, 0x0053BFF1u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIMetaType const* GetGoStateType() const override;

    void Sc_IncrementByOne();
    void Sc_DecrementByOne();
};

// Inverted as the integer value's, without bounds.
class xCFloatScriptValueGO : public xCTScalarScriptValueGO<float>
{
    xMETA_CLASS(xCFloatScriptValueGO, xIScriptValueGO, 0x0053BFF2u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIMetaType const* GetGoStateType() const override;

    void Sc_IncrementByOne() { m_tCurrentValue -= 1.0f; }
    void Sc_DecrementByOne() { m_tCurrentValue += 1.0f; }
};
