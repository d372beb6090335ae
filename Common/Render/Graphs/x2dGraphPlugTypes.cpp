// The typed plugs: registration, shader type names, default texts, colours.
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Supplies what sets one typed plug apart from another: its registration, shader type name, colour
// and the text of its default value. For the value plugs, type name and default text belong
// together, since the text is a literal or constructor call of the named type; change both at
// once. The value plugs also register m_tDefaultValue as an editable attribute, whereas the
// texture plugs have nothing to register but a label.
xREGISTER_CLASS(xC2dGraphPlugFloat);
xREGISTER_CLASS(xC2dGraphPlugFloat2);
xREGISTER_CLASS(xC2dGraphPlugFloat3);
xREGISTER_CLASS(xC2dGraphPlugColor);
xREGISTER_CLASS(xC2dGraphPlugMatrix4);
xREGISTER_CLASS(xC2dGraphPlugBool);
xREGISTER_CLASS(xCShaderGraphPlugTexture);
xREGISTER_CLASS(xCShaderGraphPlugCubeMapTexture);

namespace
{
// Every value is passed on as double, so the format may hold only floating-point conversions such
// as %f, one for each value. %f writes six decimals: 0.5 becomes "0.500000", and 0.0000001 becomes
// "0.000000".
xCTString<char> Printed(char const* format, auto... values)
{
    xCTString<char> sText;
    sText.Print(format, double(values)...);
    return sText;
}
} // namespace

// The label must be a string literal: the compiler joins it with the empty one after it, and the
// _xs suffix then applies to the whole text. The attribute is registered per class because the
// template that declares m_tDefaultValue has no meta class.
#define _x2dGRAPH_VALUE_PLUG(xClass, u32ValueId, szLabel)                                                             \
    void xClass::StaticConstructor(xCMetaClass& meta)                                                                  \
    {                                                                                                                  \
        xCMetaClassBuilder oClass(meta);                                                                               \
        oClass.Label(szLabel ""_xs);                                                                                   \
        xMETA_ATTRIBUTE(oClass, u32ValueId, m_tDefaultValue).SetLabel("Default value"_xs);                            \
    }

_x2dGRAPH_VALUE_PLUG(xC2dGraphPlugFloat, 85234634, "Float plug")
_x2dGRAPH_VALUE_PLUG(xC2dGraphPlugFloat2, 85234651, "Float2 plug")
_x2dGRAPH_VALUE_PLUG(xC2dGraphPlugFloat3, 239194128, "Float3 plug")
_x2dGRAPH_VALUE_PLUG(xC2dGraphPlugColor, 85234671, "Color plug")
_x2dGRAPH_VALUE_PLUG(xC2dGraphPlugMatrix4, 239194129, "Matrix4 plug")
_x2dGRAPH_VALUE_PLUG(xC2dGraphPlugBool, 85234715, "Bool plug")
#undef _x2dGRAPH_VALUE_PLUG

void xCShaderGraphPlugTexture::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Texture plug"_xs); }
// No attribute is added, as the plug derives directly from xI2dGraphPlug and so has no
// m_tDefaultValue.
void xCShaderGraphPlugCubeMapTexture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("CubeMapTexture plug"_xs);
}

xCTStr<char> xC2dGraphPlugFloat::GetTypeName() const { return "float"_xs; }
xCTStr<char> xC2dGraphPlugFloat2::GetTypeName() const { return "float2"_xs; }
xCTStr<char> xC2dGraphPlugFloat3::GetTypeName() const { return "float3"_xs; }
// A colour is a plain float4 to the shader, so this name alone does not tell that the plug holds a
// colour.
xCTStr<char> xC2dGraphPlugColor::GetTypeName() const { return "float4"_xs; }
xCTStr<char> xC2dGraphPlugMatrix4::GetTypeName() const { return "float4x4"_xs; }
xCTStr<char> xC2dGraphPlugBool::GetTypeName() const { return "bool"_xs; }
xCTStr<char> xCShaderGraphPlugTexture::GetTypeName() const { return "sampler2D"_xs; }
xCTStr<char> xCShaderGraphPlugCubeMapTexture::GetTypeName() const { return "samplerCube"_xs; }

// Colours do not identify a type: bool and cube map plugs are both orange. Code that has to tell
// types apart needs GetTypeName or the class.
xCColor xC2dGraphPlugFloat::GetColor() const { return xColors::DarkBlue; }
xCColor xC2dGraphPlugFloat2::GetColor() const { return xColors::DarkGreen; }
xCColor xC2dGraphPlugFloat3::GetColor() const { return xColors::DarkGray; }
xCColor xC2dGraphPlugColor::GetColor() const { return xColors::DarkRed; }
xCColor xC2dGraphPlugMatrix4::GetColor() const { return xColors::Cyan; }
xCColor xC2dGraphPlugBool::GetColor() const { return xColors::Orange; }
xCColor xCShaderGraphPlugTexture::GetColor() const { return xColors::Brown; }
xCColor xCShaderGraphPlugCubeMapTexture::GetColor() const { return xColors::Orange; }

xCTString<char> xC2dGraphPlugFloat::GetDefaultValueAsString() const { return Printed("%f", m_tDefaultValue); }

xCTString<char> xC2dGraphPlugFloat2::GetDefaultValueAsString() const
{
    // A default of (0.5, 2) gives "float2(0.500000, 2.000000)".
    return Printed("float2(%f, %f)", m_tDefaultValue.m_fX, m_tDefaultValue.m_fY);
}

xCTString<char> xC2dGraphPlugFloat3::GetDefaultValueAsString() const
{
    xCVec3 const& v = m_tDefaultValue;
    return Printed("float3(%f, %f, %f)", v.m_fX, v.m_fY, v.m_fZ);
}

xCTString<char> xC2dGraphPlugColor::GetDefaultValueAsString() const
{
    xCColor const& c = m_tDefaultValue;
    // The components go out in the order red, green, blue, alpha, which become x, y, z, w of the
    // float4.
    return Printed("float4(%f, %f, %f, %f)", c.m_fR, c.m_fG, c.m_fB, c.m_fA);
}

xCTString<char> xC2dGraphPlugMatrix4::GetDefaultValueAsString() const
{
    // The first index picks the inner float4 and the second its component, so the identity starts
    // with float4(1.000000, 0.000000, 0.000000, 0.000000). The sixteen values must stay in step
    // with the sixteen conversions in the format.
    float const(&m)[4][4] = m_tDefaultValue.m_aafM;
    return Printed("float4x4(float4(%f, %f, %f, %f), float4(%f, %f, %f, %f), float4(%f, %f, %f, %f), "
                   "float4(%f, %f, %f, %f))",
                   m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3], m[2][0], m[2][1], m[2][2],
                   m[2][3], m[3][0], m[3][1], m[3][2], m[3][3]);
}

xCTString<char> xC2dGraphPlugBool::GetDefaultValueAsString() const
{
    // Written as words, because Printed would turn the value into a number.
    return m_tDefaultValue ? xCTString<char>("true") : xCTString<char>("false");
}

// Both texture texts are constant, since these plugs store no value that could be printed.
xCTString<char> xCShaderGraphPlugTexture::GetDefaultValueAsString() const { return "sampler2D()"; }
xCTString<char> xCShaderGraphPlugCubeMapTexture::GetDefaultValueAsString() const { return "samplerCube()"; }
