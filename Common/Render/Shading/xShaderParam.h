// Shader parameters: one named, typed value (or fixed-size array of values)
// destined for a shader uniform, found by its render identifier. The base,
// and the two templates that fix the value type.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Shading/xGfxId.h"

class xCMetaClass;
class xIMetaClass;

class xIShaderParam : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIShaderParam, xISerializable, 0x001DA1DD);

public:
    // The key of the meta-class user data that holds a class's graph plug.
    static constexpr xUInt32 c_u32PlugTypeUserDataId = 0x86D0;

    static void StaticConstructor(xCMetaClass& meta);

    xIShaderParam() = default;
    xIShaderParam(xIShaderParam const&) = default;
    xIShaderParam& operator=(xIShaderParam const&) = delete;
    ~xIShaderParam() override = default;

    // The 1.1 form: a 0 word, the name, the id as stored; 1.0 data holds the
    // name alone and the id is built from it.
    bool Serialize(xISerializer& serializer) override;
    // Back to the zero value (identity for matrices, null for textures); sets
    // the modified flag.
    virtual void ZeroValue() = 0;
    // Appends a display text of the value.
    virtual void FormatValue(xCTString<char>& out) const = 0;

    xCGfxId const& GetGfxId() const { return m_oId; }
    xUInt32 GetId() const { return m_oId.GetId(); }
    void SetGfxId(xCGfxId const& id) { m_oId = id; }

    // Set by every value received; only owners clear it.
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

    // A disabled parameter is skipped when its set is applied to a shader.
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }

    // Words the back end keeps with the parameter (uniform location + 1,
    // program name + 1, two unused).
    xUInt32* GrabBackEndCache() { return m_au32BackEndCache; }
    xUInt32 const* GetBackEndCache() const { return m_au32BackEndCache; }

    // The graph plug class of a parameter class (meta-class user data); the
    // shader graph turns parameters into plugs of that class.
    static void Set2dGraphPlugType(xIMetaClass& paramClass, xIMetaClass const& plugClass);
    static xIMetaClass const* Get2dGraphPlugType(xIMetaClass const& paramClass);

protected:
    xUInt32 m_au32BackEndCache[4] = {0, 0, 0, 0};
    bool m_bModified = false;
    bool m_bEnabled = true;
    xCGfxId m_oId;
};

// What each value type does for a parameter: zero, store and display. The
// math and texture types specialise it (xShaderParamTypes.h).
template <class T>
struct xSTShaderParamValue;

// One value of T.
template <class T>
class xCTShaderParam : public xIShaderParam
{
public:
    xCTShaderParam() { xSTShaderParamValue<T>::Zero(m_tValue); }
    xCTShaderParam(xCTShaderParam const&) = default;

    bool Serialize(xISerializer& serializer) override
    {
        if (!xIShaderParam::Serialize(serializer) || !xSTShaderParamValue<T>::Serialize(serializer, m_tValue))
            return false;
        if (!serializer.IsSaving())
            m_bModified = true;
        return true;
    }
    void ZeroValue() override
    {
        xSTShaderParamValue<T>::Zero(m_tValue);
        m_bModified = true;
    }
    void FormatValue(xCTString<char>& out) const override { xSTShaderParamValue<T>::Format(m_tValue, out); }

    T const& GetValue() const { return m_tValue; }
    void SetValue(T const& value)
    {
        m_tValue = value;
        m_bModified = true;
    }

    T m_tValue{};
};

// A fixed-size array of T: the size is set at creation, the set count says
// how many leading elements hold values. Arrays are built at run time from a
// program's uniforms and store neither identifier nor elements.
template <class T>
class xCTShaderParamArray : public xIShaderParam
{
public:
    xCTShaderParamArray() = default;
    explicit xCTShaderParamArray(unsigned int size)
    {
        m_vtValues.SetLength(size, true);
        _ZeroElements();
    }
    xCTShaderParamArray(xCTShaderParamArray const&) = default;

    bool Serialize(xISerializer& serializer) override { return xISerializable::Serialize(serializer); }
    void ZeroValue() override
    {
        _ZeroElements();
        m_u32SetCount = 0;
        m_bModified = true;
    }
    // "[" the set elements, separated by ", ", "]".
    void FormatValue(xCTString<char>& out) const override
    {
        out.AddChar('[');
        for (xUInt32 i = 0; i < m_u32SetCount; ++i)
        {
            if (i)
                out.AddStr(", "_xs);
            xSTShaderParamValue<T>::Format(m_vtValues[i], out);
        }
        out.AddChar(']');
    }

    unsigned int GetSize() const { return m_vtValues.GetCount(); }
    xUInt32 GetSetCount() const { return m_u32SetCount; }
    T const& GetValue(unsigned int index) const { return m_vtValues[index]; }
    xCTVector<T> const& GetValues() const { return m_vtValues; }

    // Element index takes the value; the set count grows to cover it. An
    // index at or past the size changes nothing.
    void SetValue(unsigned int index, T const& value)
    {
        if (!_CheckIndex(index))
            return;
        m_vtValues[index] = value;
        m_bModified = true;
        if (m_u32SetCount < index + 1)
            m_u32SetCount = index + 1;
    }
    // The leading elements take the buffer's values, the set count becomes
    // their number; a buffer longer than the array fills it and no more.
    template <class TSource, class TConvert>
    void SetValuesWith(xCTBuffer<TSource> const& values, TConvert&& convert)
    {
        unsigned int uCount = values.GetCount();
        if (uCount > GetSize())
        {
            xASSERT_UINT_EQ(uCount, GetSize());
            uCount = GetSize();
        }
        for (unsigned int i = 0; i < uCount; ++i)
            m_vtValues[i] = convert(values[i]);
        m_u32SetCount = uCount;
        m_bModified = true;
    }
    void SetValues(xCTBuffer<T const> const& values)
    {
        SetValuesWith(values, [](T const& value) -> T const& { return value; });
    }

protected:
    bool _CheckIndex(unsigned int index) const
    {
        if (index < GetSize())
            return true;
        xASSERT_UINT_GT(GetSize(), index);
        return false;
    }
    void _ZeroElements()
    {
        for (T& rValue : m_vtValues)
            xSTShaderParamValue<T>::Zero(rValue);
    }

    xCTVector<T> m_vtValues;
    xUInt32 m_u32SetCount = 0;
};
