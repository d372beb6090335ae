// Reading the modified parameters of a set as floats.
#include "Tests/Support/xRecordedParams.h"

#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <typeinfo>

namespace xRenderTest
{
namespace
{
// Flattens the modified parameters of a shader parameter set into uploads of an id, a name and a
// list of floats. xReadModifiedParams tries one parameter type after another; the _xTry functions
// test the type and pass the value to the matching _xAppend overload. Results are added behind
// what the caller's list already holds. xFindUpload looks one up again by id in a recorded call.
void _xAppend(float value, std::vector<float>& out)
{
    out.push_back(value);
}

void _xAppend(int value, std::vector<float>& out)
{
    out.push_back(float(value));
}

void _xAppend(xCVec2 const& value, std::vector<float>& out)
{
    out.insert(out.end(), {value.m_fX, value.m_fY});
}

void _xAppend(xCVec3 const& value, std::vector<float>& out)
{
    out.insert(out.end(), {value.m_fX, value.m_fY, value.m_fZ});
}

void _xAppend(xCVec4 const& value, std::vector<float>& out)
{
    out.insert(out.end(), {value.m_fX, value.m_fY, value.m_fZ, value.m_fW});
}

void _xAppend(xCMatrix4 const& value, std::vector<float>& out)
{
    // Rows follow each other, so with four columns the element [1][2] is float 6 of the matrix.
    for (auto const& rRow : value.m_aafM)
        out.insert(out.end(), std::begin(rRow), std::end(rRow));
}

template <class T>
void _xAppend(xCTResourcePtr<T> const& value, std::vector<float>& out)
{
    // Tells only whether a texture is set, not which one.
    out.push_back(value.IsNull() ? 0.0f : 1.0f);
}

template <class TParam>
bool _xTryValue(xIShaderParam const& param, std::vector<float>& out)
{
    // Compares the exact type, so a class derived from TParam does not match and the order of the
    // attempts does not matter.
    if (typeid(param) != typeid(TParam))
        return false;
    _xAppend(static_cast<TParam const&>(param).GetValue(), out);
    return true;
}

template <class TParam>
bool _xTryArray(xIShaderParam const& param, std::vector<float>& out)
{
    if (typeid(param) != typeid(TParam))
        return false;
    auto const& rArray = static_cast<TParam const&>(param);
    // Stops at the set count; elements beyond it give no floats.
    for (unsigned i = 0; i < rArray.GetSetCount(); ++i)
        _xAppend(rArray.GetValue(i), out);
    return true;
}
} // namespace

void xReadModifiedParams(xCShaderParamSet const& set, std::vector<xSParamUpload>& out)
{
    for (xIShaderParam const* pParam : set.UiGetParams())
    {
        // Unmodified parameters leave no entry, so positions in the output need not match those in
        // the set.
        if (!pParam->IsModified())
            continue;
        xSParamUpload oUpload;
        oUpload.m_u32Id = pParam->GetId();
        oUpload.m_sName = pParam->GetGfxId().GetName().Sz();
        // The || chain ends at the first type that matches. A parameter of another type is still
        // recorded, with its id and name but no values.
        std::vector<float>& rValues = oUpload.m_afValues;
        (void)(_xTryValue<xCFloatShaderParam>(*pParam, rValues) || _xTryValue<xCIntShaderParam>(*pParam, rValues) ||
               _xTryValue<xCVec2ShaderParam>(*pParam, rValues) || _xTryValue<xCVec3ShaderParam>(*pParam, rValues) ||
               _xTryValue<xCVec4ShaderParam>(*pParam, rValues) || _xTryValue<xCMatrix4ShaderParam>(*pParam, rValues) ||
               _xTryValue<xCTextureShaderParam>(*pParam, rValues) ||
               _xTryValue<xCCubeMapTextureShaderParam>(*pParam, rValues) ||
               _xTryArray<xCFloatArrayShaderParam>(*pParam, rValues) ||
               _xTryArray<xCIntArrayShaderParam>(*pParam, rValues) ||
               _xTryArray<xCVec2ArrayShaderParam>(*pParam, rValues) ||
               _xTryArray<xCVec3ArrayShaderParam>(*pParam, rValues) ||
               _xTryArray<xCVec4ArrayShaderParam>(*pParam, rValues) ||
               _xTryArray<xCMatrix4ArrayShaderParam>(*pParam, rValues) ||
               _xTryArray<xCTextureArrayShaderParam>(*pParam, rValues));
        out.push_back(std::move(oUpload));
    }
}

xSParamUpload const* xFindUpload(xSRenderCall const& call, xUInt32 id)
{
    // The result points into the call and holds only while the call's parameter list is unchanged.
    for (xSParamUpload const& rUpload : call.m_aParams)
        if (rUpload.m_u32Id == id)
            return &rUpload;
    return nullptr;
}
} // namespace xRenderTest
