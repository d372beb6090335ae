// The concrete shader parameters: registration, the value forms and the
// colour views of four-float vectors.
#include "Common/Render/Shading/xShaderParamTypes.h"

#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Render/Resources/xCubeMapTexture.h"
#include "Common/Render/Resources/xTexture.h"

// Gives the concrete shader parameters their reflection data, their stored and printed value
// forms, and their colour conversions. The value forms are chosen by the type of the value:
// matrices use their own serialization, textures print a name, and the rest go through the general
// helpers. Each static constructor links its class to a graph plug class where one is assigned,
// and some also expose the value as an attribute. Colour setters and getters convert at the
// boundary, so a four-float parameter holds vectors only.
xREGISTER_CLASS(xCFloatShaderParam);
xREGISTER_CLASS(xCIntShaderParam);
xREGISTER_CLASS(xCVec2ShaderParam);
xREGISTER_CLASS(xCVec3ShaderParam);
xREGISTER_CLASS(xCVec4ShaderParam);
xREGISTER_CLASS(xCMatrix4ShaderParam);
xREGISTER_CLASS(xCTextureShaderParam);
xREGISTER_CLASS(xCCubeMapTextureShaderParam);
xREGISTER_CLASS(xCFloatArrayShaderParam);
xREGISTER_CLASS(xCIntArrayShaderParam);
xREGISTER_CLASS(xCVec2ArrayShaderParam);
xREGISTER_CLASS(xCVec3ArrayShaderParam);
xREGISTER_CLASS(xCVec4ArrayShaderParam);
xREGISTER_CLASS(xCMatrix4ArrayShaderParam);
xREGISTER_CLASS(xCTextureArrayShaderParam);

// ---------------------------------------------------------------------------
// Value forms.

template <class T>
bool xSTShaderParamValue<T>::Serialize(xISerializer& serializer, T& value)
{
    return xSTSerialize<T>::Serialize(serializer, value, "");
}

template <class T>
void xSTShaderParamValue<T>::Format(T const& value, xCTString<char>& out)
{
    xSTStringFormat<T, char>::Format(value, out, xCTTextTypeFormatParam<char>::GetEmpty());
}

// The matrix form is a full specialization, so its members are ordinary functions: they take no
// template header, and the matrix needs no line among the explicit instantiations below.
bool xSTShaderParamValue<xCMatrix4>::Serialize(xISerializer& serializer, xCMatrix4& value)
{
    return value.Serialize(serializer, "");
}

void xSTShaderParamValue<xCMatrix4>::Format(xCMatrix4 const& value, xCTString<char>& out)
{
    xSTStringFormat<xCMatrix4, char>::Format(value, out, xCTTextTypeFormatParam<char>::GetEmpty());
}

template <class T>
bool xSTShaderParamValue<xCTResourcePtr<T>>::Serialize(xISerializer& serializer, xCTResourcePtr<T>& value)
{
    return xSTSerialize<xCTResourcePtr<T>>::Serialize(serializer, value, "");
}

template <class T>
void xSTShaderParamValue<xCTResourcePtr<T>>::Format(xCTResourcePtr<T> const& value, xCTString<char>& out)
{
    // A null handle must be caught here, because the name is read through the pointer below.
    if (value.IsNull())
    {
        out.AddStr("<NULL>"_xs);
        return;
    }
    // The name is built in a local string and then appended, so text already in the output is kept
    // whatever BuildShortName does to its argument.
    xCTString<char> sName;
    value->BuildShortName(sName);
    out.AddStr(sName);
}

// The header only declares these members and their bodies are in this file, so other files link
// against the instantiations listed here. A parameter over a new value type needs its own line, or
// its Serialize and Format stay unresolved.
template struct xSTShaderParamValue<float>;
template struct xSTShaderParamValue<int>;
template struct xSTShaderParamValue<xCVec2>;
template struct xSTShaderParamValue<xCVec3>;
template struct xSTShaderParamValue<xCVec4>;
template struct xSTShaderParamValue<xCTResourcePtr<xCTexture>>;
template struct xSTShaderParamValue<xCTResourcePtr<xCCubeMapTexture>>;

// ---------------------------------------------------------------------------
// Registration.

namespace
{
// The graph plug classes of the parameters that have one.
constexpr xUInt32 c_u32PlugColorId = 0x000016A0;
constexpr xUInt32 c_u32PlugTextureId = 0x000016A2;
constexpr xUInt32 c_u32PlugFloatId = 0x000016A3;
constexpr xUInt32 c_u32PlugFloat2Id = 0x000016A4;
constexpr xUInt32 c_u32PlugFloat3Id = 0x000016A5;
constexpr xUInt32 c_u32PlugMatrix4Id = 0x0C8ED7B8;
constexpr xUInt32 c_u32PlugCubeMapTextureId = 0x0CB8FCD3;

// Static constructors run once every class is built, so the plug class is
// found by its id; a plug class that is not registered is left out.
void SetPlugType(xCMetaClass& meta, xUInt32 plugClassId)
{
    if (xIMetaClass const* const pPlug = xCMetaClassLister::GrabInstance().FindMetaClass(plugClassId))
        xIShaderParam::Set2dGraphPlugType(meta, *pPlug);
}
} // namespace

void xCFloatShaderParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The reflection sees xIShaderParam as the direct parent and knows nothing of the template
    // between, so the inherited m_tValue is declared in the concrete class, under an attribute id
    // of its own.
    xMETA_ATTRIBUTE(oClass, 0x0264AE52, m_tValue).SetLabel("Value"_xs);
    SetPlugType(meta, c_u32PlugFloatId);
}

void xCIntShaderParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The integer is the one single-value kind that gets no plug type.
    xMETA_ATTRIBUTE(oClass, 0x0264AE96, m_tValue).SetLabel("Value"_xs);
}

void xCVec2ShaderParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x0264AE94, m_tValue).SetLabel("Value"_xs);
    SetPlugType(meta, c_u32PlugFloat2Id);
}

void xCVec3ShaderParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x0264AE92, m_tValue).SetLabel("Value"_xs);
    SetPlugType(meta, c_u32PlugFloat3Id);
}

// A four-float vector uses the colour plug, and unlike the shorter vectors it declares no value
// attribute here.
void xCVec4ShaderParam::StaticConstructor(xCMetaClass& meta) { SetPlugType(meta, c_u32PlugColorId); }

void xCMatrix4ShaderParam::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x027EFB0F, m_tValue).SetLabel("Value"_xs);
    SetPlugType(meta, c_u32PlugMatrix4Id);
}

void xCTextureShaderParam::StaticConstructor(xCMetaClass& meta) { SetPlugType(meta, c_u32PlugTextureId); }
void xCCubeMapTextureShaderParam::StaticConstructor(xCMetaClass& meta) { SetPlugType(meta, c_u32PlugCubeMapTextureId); }
// Arrays have no plug and no reflected value.
void xCFloatArrayShaderParam::StaticConstructor(xCMetaClass&) {}
void xCIntArrayShaderParam::StaticConstructor(xCMetaClass&) {}
void xCVec2ArrayShaderParam::StaticConstructor(xCMetaClass&) {}
void xCVec3ArrayShaderParam::StaticConstructor(xCMetaClass&) {}
void xCVec4ArrayShaderParam::StaticConstructor(xCMetaClass&) {}
void xCMatrix4ArrayShaderParam::StaticConstructor(xCMetaClass&) {}
void xCTextureArrayShaderParam::StaticConstructor(xCMetaClass&) {}

// ---------------------------------------------------------------------------
// Colours.

xCVec4 xColorToVec4(xCColor const& color) { return xCVec4(color.m_fR, color.m_fG, color.m_fB, color.m_fA); }
// Undoes xColorToVec4 component by component: a colour of red 1, green 0.5, blue 0, alpha 1
// becomes (1, 0.5, 0, 1) and comes back in the same order. The two functions must change together.
xCColor xVec4ToColor(xCVec4 const& value) { return xCColor(value.m_fX, value.m_fY, value.m_fZ, value.m_fW); }

// Goes through SetValue rather than writing m_tValue, so a colour is treated like any other new
// value.
void xCVec4ShaderParam::SetValueColor(xCColor const& color) { SetValue(xColorToVec4(color)); }
xCColor xCVec4ShaderParam::GetValueColor() const { return xVec4ToColor(m_tValue); }

void xCVec4ArrayShaderParam::SetValueColor(unsigned int index, xCColor const& color)
{
    SetValue(index, xColorToVec4(color));
}

void xCVec4ArrayShaderParam::SetValueColor(xCTBuffer<xCColor const> const& colors)
{
    // The conversion runs per element while the values are stored, so no temporary array of
    // vectors is needed.
    SetValuesWith(colors, [](xCColor const& color) { return xColorToVec4(color); });
}

// The index goes to GetValue as it is; no range check is made here.
xCColor xCVec4ArrayShaderParam::GetValueColor(unsigned int index) const { return xVec4ToColor(GetValue(index)); }
