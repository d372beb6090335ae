// The fifteen concrete shader parameters: single floats, integers, vectors,
// matrices, textures and cube maps, and arrays of all but cube maps. For the
// reflection each derives directly from xIShaderParam.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Values/xVec4.h"
#include "Common/Render/Shading/xShaderParam.h"

class xCTexture;
class xCCubeMapTexture;

// Floats, integers, vectors: zero; stored and shown by their own forms.
template <class T>
struct xSTShaderParamValue
{
    static void Zero(T& value) { value = T(); }
    static bool Serialize(xISerializer& serializer, T& value);
    static void Format(T const& value, xCTString<char>& out);
};
template <>
struct xSTShaderParamValue<xCMatrix4>
{
    static void Zero(xCMatrix4& value) { value = xCMatrix4::Identity; }
    static bool Serialize(xISerializer& serializer, xCMatrix4& value);
    static void Format(xCMatrix4 const& value, xCTString<char>& out);
};
// Textures: released to null; stored as resource references, shown by short
// name or "<NULL>".
template <class T>
struct xSTShaderParamValue<xCTResourcePtr<T>>
{
    static void Zero(xCTResourcePtr<T>& value) { value.Release(); }
    static bool Serialize(xISerializer& serializer, xCTResourcePtr<T>& value);
    static void Format(xCTResourcePtr<T> const& value, xCTString<char>& out);
};

// Declares a concrete class over its template, with its identity.
#define _xSHADER_PARAM_CLASS(xClass, xTemplate, u32ClassId)                                                            \
    class xClass : public xTemplate                                                                                    \
    {                                                                                                                  \
        xMETA_CLASS(xClass, xIShaderParam, u32ClassId);                                                               \
                                                                                                                       \
    public:                                                                                                            \
        using xTBase = xTemplate;                                                                                      \
        using xTBase::xTBase;                                                                                          \
        static void StaticConstructor(xCMetaClass& meta);                                                              \
    }

_xSHADER_PARAM_CLASS(xCFloatShaderParam, xCTShaderParam<float>, 0x000016BB);
_xSHADER_PARAM_CLASS(xCIntShaderParam, xCTShaderParam<int>, 0x000016BC);
_xSHADER_PARAM_CLASS(xCVec2ShaderParam, xCTShaderParam<xCVec2>, 0x026465D7);
_xSHADER_PARAM_CLASS(xCVec3ShaderParam, xCTShaderParam<xCVec3>, 0x000016BD);
_xSHADER_PARAM_CLASS(xCMatrix4ShaderParam, xCTShaderParam<xCMatrix4>, 0x0263B91B);
_xSHADER_PARAM_CLASS(xCTextureShaderParam, xCTShaderParam<xCTResourcePtr<xCTexture>>, 0x026349D7);
_xSHADER_PARAM_CLASS(xCCubeMapTextureShaderParam, xCTShaderParam<xCTResourcePtr<xCCubeMapTexture>>, 0x0CB8FDF0);
_xSHADER_PARAM_CLASS(xCFloatArrayShaderParam, xCTShaderParamArray<float>, 0x027EF805);
_xSHADER_PARAM_CLASS(xCIntArrayShaderParam, xCTShaderParamArray<int>, 0x027EFA6F);
_xSHADER_PARAM_CLASS(xCVec2ArrayShaderParam, xCTShaderParamArray<xCVec2>, 0x027EFA91);
_xSHADER_PARAM_CLASS(xCVec3ArrayShaderParam, xCTShaderParamArray<xCVec3>, 0x027EFAA8);
_xSHADER_PARAM_CLASS(xCMatrix4ArrayShaderParam, xCTShaderParamArray<xCMatrix4>, 0x027EFAFB);
_xSHADER_PARAM_CLASS(xCTextureArrayShaderParam, xCTShaderParamArray<xCTResourcePtr<xCTexture>>, 0x027EFB2B);
#undef _xSHADER_PARAM_CLASS

// A vector of four floats, also set and read as a colour (red, green, blue,
// alpha as x, y, z, w).
class xCVec4ShaderParam : public xCTShaderParam<xCVec4>
{
    xMETA_CLASS(xCVec4ShaderParam, xIShaderParam, 0x0263BBD3);

public:
    static void StaticConstructor(xCMetaClass& meta);

    void SetValueColor(xCColor const& color);
    xCColor GetValueColor() const;
};

class xCVec4ArrayShaderParam : public xCTShaderParamArray<xCVec4>
{
    xMETA_CLASS(xCVec4ArrayShaderParam, xIShaderParam, 0x027EFADE);

public:
    using xCTShaderParamArray<xCVec4>::xCTShaderParamArray;
    static void StaticConstructor(xCMetaClass& meta);

    // Element index = the colour; the set count grows to cover it.
    void SetValueColor(unsigned int index, xCColor const& color);
    // The leading elements = the colours; the set count = their number (at
    // most the array's size).
    void SetValueColor(xCTBuffer<xCColor const> const& colors);
    xCColor GetValueColor(unsigned int index) const;
};

xCVec4 xColorToVec4(xCColor const& color);
xCColor xVec4ToColor(xCVec4 const& value);
