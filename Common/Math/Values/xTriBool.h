// A boolean that may also defer to a default: per-instance overrides of shared
// settings, and answers not known yet.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMathTextForm.h"

class xCMetaClass;
class xISerializer;

class xCTriBool
{
    xMETA_CLASS(xCTriBool, xCNullClass, 0x05B17385);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    enum EType : xUInt
    {
        False = 0,
        True = 1,
        Default = 2
    };

    xCTriBool() : m_eValue(Default) {}
    xCTriBool(EType value) : m_eValue(value) {}
    xCTriBool(xBool value) : m_eValue(value ? True : False) {}

    EType GetValue() const { return m_eValue; }
    void SetValue(EType value) { m_eValue = value; }

    // The state's answer, or d when the state is Default.
    xBool GetOrDefault(xBool d) const;
    // False gives false, True gives a, Default gives a and b.
    xBool ApplyAnd(xBool a, xBool b) const;
    // False gives a, True gives true, Default gives a or b.
    xBool ApplyOr(xBool a, xBool b) const;
    xBool IsValidValue() const { return xUInt(m_eValue) < 3u; }

    // The editor's radio group: each setter selects its state whatever it is given.
    xBool UiGetIsDefault() const { return m_eValue == Default; }
    void UiSetIsDefault(xBool) { m_eValue = Default; }
    xBool UiGetIsTrue() const { return m_eValue == True; }
    void UiSetIsTrue(xBool) { m_eValue = True; }
    xBool UiGetIsFalse() const { return m_eValue == False; }
    void UiSetIsFalse(xBool) { m_eValue = False; }

    // The state as one unsigned 32-bit value under the caller's name; a
    // value read is kept as it is, valid or not.
    bool Serialize(xISerializer& serializer, char const* name);

    xBool operator==(xCTriBool const& other) const { return m_eValue == other.m_eValue; }

private:
    EType m_eValue;
};

static_assert(sizeof(xCTriBool) == 4, "one 32-bit value");

// "[False]", "[True]", "[Default]", or "[n]" for any other stored value.
template <class TChar>
struct xSTStringFormat<xCTriBool, TChar>
{
    static void Format(xCTriBool const& value, xCTString<TChar>& out, xITypeFormatParam& param);
};
