// A property: a field read and written through a getter and a setter. Class
// static constructors register it under the two accessor names joined by "/".
// Reading gives an owned copy of the getter's result; xCTMetaProperty is the
// typed form over member functions.
#pragma once

#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Strings/xString.h"

#include <type_traits>

class xIMetaProperty : public xIMetaField
{
public:
    xIMetaProperty() : xIMetaField(true, true, false) {}

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eProperty; }
    void Clear() override;

    virtual bool HasGetter() const = 0;
    virtual bool HasSetter() const = 0;

    // Names the property after its setter (else its getter) and labels it
    // with the words both share once their prefixes are removed.
    void GuessPropertyNameAndLabel(xCTStr<char> const& getter, xCTStr<char> const& setter);

    xCTString<char> const& GetGuessedLabel() const { return m_sLabel; }

private:
    xCTString<char> m_sLabel;
};

// The class's getter and setter; a getter-only property names
// &xCNullClass::NullSetter as its setter.
template <class TClass, class TGetter, class TSetter>
class xCTMetaProperty : public xIMetaProperty
{
    template <class TResult, class TOwner>
    static TResult _ResultOf(TResult (TOwner::*)() const);

public:
    using xTValue = std::remove_cvref_t<decltype(_ResultOf(TGetter()))>;
    static constexpr bool c_bHasSetter = !std::is_same_v<TSetter, void (xCNullClass::*)(xCNullClass const&)>;

    xCTMetaProperty(TGetter getter, TSetter setter) : m_pGetter(getter), m_pSetter(setter)
    {
        SetValueType(xTGetMetaClassOf<xTValue>());
    }

    void _GetValue(void* object, xCVariant& value, xUInt32, xUInt32) const override
    {
        value.ConstructCopy<xTValue>((static_cast<TClass const*>(object)->*m_pGetter)());
    }
    bool _SetValue(void* object, xCVariant const& value, xUInt32, xUInt32) const override
    {
        if constexpr (c_bHasSetter)
        {
            if (!_IsValueOfFieldType(value))
                return false;
            (static_cast<TClass*>(object)->*m_pSetter)(*value.GetPtr<xTValue const>());
            return true;
        }
        else
            return false;
    }
    bool _CanSetValue() const override { return c_bHasSetter; }
    bool HasGetter() const override { return true; }
    bool HasSetter() const override { return c_bHasSetter; }

private:
    TGetter m_pGetter;
    TSetter m_pSetter;
};

// What a plain-function accessor of a property is told about the access.
struct xSMetaPropertyCall
{
    xUInt32 m_u32MemberId;
    xUInt32 m_u32Index;
    xUInt32 m_u32AdapterIndex;
};

// A property over two plain functions taking the object; either may be null
// (no getter reads an empty value, no setter refuses writes).
template <class TClass, class T>
class xCTFunctionsMetaProperty : public xIMetaProperty
{
public:
    using xTGetter = T (*)(xSMetaPropertyCall const& call, TClass const& object);
    using xTSetter = void (*)(xSMetaPropertyCall const& call, TClass& object, T const& value);

    xCTFunctionsMetaProperty(xTGetter getter, xTSetter setter) : m_pfGetter(getter), m_pfSetter(setter)
    {
        SetValueType(xTGetMetaClassOf<T>());
    }

    void _GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32 adapterIndex) const override
    {
        if (!m_pfGetter)
            return;
        xSMetaPropertyCall const oCall = {GetId(), index, adapterIndex};
        value.ConstructCopy<T>(m_pfGetter(oCall, *static_cast<TClass const*>(object)));
    }
    bool _SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const override
    {
        if (!m_pfSetter || !_IsValueOfFieldType(value))
            return false;
        xSMetaPropertyCall const oCall = {GetId(), index, adapterIndex};
        m_pfSetter(oCall, *static_cast<TClass*>(object), *value.GetPtr<T const>());
        return true;
    }
    bool _CanSetValue() const override { return m_pfSetter != nullptr; }
    bool HasGetter() const override { return m_pfGetter != nullptr; }
    bool HasSetter() const override { return m_pfSetter != nullptr; }

private:
    xTGetter m_pfGetter;
    xTSetter m_pfSetter;
};
