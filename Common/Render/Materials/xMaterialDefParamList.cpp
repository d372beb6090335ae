// The material definition's parameter list: registration, stored form and
// the value exchange with shader parameter sets.
#include "Common/Render/Materials/xMaterialDefParamList.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Resources/xCubeMapTexture.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderUserUniforms.h"

#include <typeinfo>

// Holds a material definition's parameters and copies names and values between them and a shader
// parameter set. A table of kinds pairs each definition class with a shader class, and both
// directions walk it through ForEachKind, matching on exact type. The list owns its parameters as
// raw pointers; loading and rebuilding from a set both start by deleting the old ones. Change
// notices pass through the list to its own owner, if it has one.
xREGISTER_CLASS(xCMaterialDefParamList);

namespace
{
char const* const c_szTag = "xMaterialDefParamList";

// One definition class and the shader-parameter class it pairs with.
template <class TDef, class TShader, TShader* (xCShaderParamSet::*Add)(xCGfxId const&)>
struct xSKind
{
    using xTDef = TDef;
    using xTShader = TShader;
    static TShader* AddTo(xCShaderParamSet& set, xCTStr<char> const& name) { return (set.*Add)(xCGfxId(name)); }
    static void ToShader(TDef const& def, TShader& shader) { shader.SetValue(def.UiGetValue()); }
    static void FromShader(TShader const& shader, TDef& def) { def.SetValue(shader.GetValue()); }
};

// Hides the base ToShader so that a colour goes through SetValueColor; FromShader stays the
// base's. The choice is made by name at compile time, so callers must name the concrete kind, as
// xTKind::ToShader does.
struct xSColorKind : xSKind<xCMaterialDefParamColor, xCVec4ShaderParam, &xCShaderParamSet::AddParamVec4>
{
    static void ToShader(xCMaterialDefParamColor const& def, xCVec4ShaderParam& shader)
    {
        shader.SetValueColor(def.GetValue());
    }
};

template <class TDef, class TShader, TShader* (xCShaderParamSet::*Add)(xCGfxId const&)>
struct xSRefKind : xSKind<TDef, TShader, Add>
{
    static void ToShader(TDef const& def, TShader& shader) { shader.SetValue(def.GetValue()); }
};

// Calls visit with each kind, in the order the assigners and creators are
// tried, until one answers true.
template <class TVisit>
bool ForEachKind(TVisit&& visit)
{
    // The chain stops at the first true, so a visitor must answer true once the type is its own,
    // even if it then copies nothing. The kinds name different classes on both sides, so at most
    // one matches; a parameter of a class not listed here is passed over silently.
    return visit(xSKind<xCMaterialDefParamFloat, xCFloatShaderParam, &xCShaderParamSet::AddParamFloat>()) ||
           visit(xSKind<xCMaterialDefParamFloat2, xCVec2ShaderParam, &xCShaderParamSet::AddParamVec2>()) ||
           visit(xSKind<xCMaterialDefParamFloat3, xCVec3ShaderParam, &xCShaderParamSet::AddParamVec3>()) ||
           visit(xSKind<xCMaterialDefParamMatrix4, xCMatrix4ShaderParam, &xCShaderParamSet::AddParamMatrix4>()) ||
           visit(xSRefKind<xCMaterialDefParamTexture, xCTextureShaderParam, &xCShaderParamSet::AddParamTexture>()) ||
           visit(xSRefKind<xCMaterialDefParamCubeMapTexture, xCCubeMapTextureShaderParam,
                           &xCShaderParamSet::AddParamCubeMapTexture>()) ||
           visit(xSColorKind());
}

template <class T, class TObject>
bool IsExactly(TObject const& object)
{
    // Compares the dynamic type, so a derived class does not match as it would with dynamic_cast.
    // The static_casts in the visitors rely on this test.
    return typeid(object) == typeid(T);
}
} // namespace

bool xIsShaderUserName(xCTStr<char> const& name)
{
    unsigned const uLength = g_uShaderUserPrefix.GetLength();
    // The length is tested first so that the view never reaches past a shorter name. With the
    // prefix "u_", "u_tint" and "u_" pass, while "u" stops at the length.
    return name.GetLength() >= uLength && xCTStr<char>(name.Sz(), uLength) == g_uShaderUserPrefix;
}

void xCMaterialDefParamList::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Material param list"_xs).Icon(xIcons::Material);
}

xCMaterialDefParamList::~xCMaterialDefParamList() { CleanAllParams(); }

bool xCMaterialDefParamList::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (serializer.IsSaving())
        return xSTSerialize<xCTVector<xCMaterialDefParam*>>::Serialize(serializer, m_vpParams, "");
    CleanAllParams();
    bool const bRead = xSTSerialize<xCTVector<xCMaterialDefParam*>>::Serialize(serializer, m_vpParams, "");
    // Nulls must go before the loop below, which dereferences every entry. The owner is set even
    // after a failed read, so parameters that did arrive are linked to the list before the failure
    // is reported.
    xRemoveNullObjects(m_vpParams);
    bool const bTaken = xTakeLoadedObjects(serializer, m_vpParams);
    for (xCMaterialDefParam* pParam : m_vpParams)
        pParam->SetOwner(this);
    return bRead && bTaken;
}

void xCMaterialDefParamList::NotifyParamListChange()
{
    if (m_pOwner)
        m_pOwner->NotifyParamListChange();
}

void xCMaterialDefParamList::CleanAllParams()
{
    // The pointers move to a local vector first, so the member no longer holds them while the
    // destructors run.
    xCTVector<xCMaterialDefParam*> vpParams;
    vpParams.TransferFrom(m_vpParams);
    for (xCMaterialDefParam* pParam : vpParams)
        delete pParam;
}

xCMaterialDefParam* xCMaterialDefParamList::_FindParamDef(xCTStr<char> const& name) const
{
    for (xCMaterialDefParam* pParam : m_vpParams)
        if (pParam->GetName() == name)
            return pParam;
    return nullptr;
}

void xCMaterialDefParamList::AddParam(xCMaterialDefParam& param)
{
    // The parameter must come from new and not be in the list yet, since CleanAllParams deletes
    // each entry. Names are not checked: of two equal ones, _FindParamDef finds the first.
    m_vpParams.AddCopy(&param);
    param.SetOwner(this);
}

void xCMaterialDefParamList::UpdateToParamSet(xCShaderParamSet& set) const
{
    set.Clear();
    for (xCMaterialDefParam const* pParam : m_vpParams)
        ForEachKind([&](auto kind) {
            using xTKind = decltype(kind);
            using xTShader = typename xTKind::xTShader;
            if (!IsExactly<typename xTKind::xTDef>(*pParam))
                return false;
            xCTStr<char> const oName = pParam->GetName();
            xIShaderParam* const pFound = set._FindParam(xCGfxId::BuildId(oName));
            // A name already in the set is reused if its type fits, so the later of two equal
            // parameters wins: "u_k" as float 1, then as float 2, leaves one parameter holding 2.
            // With another type the cast gives null and the first value stays.
            xTShader* pShader = pFound ? dynamic_cast<xTShader*>(pFound) : xTKind::AddTo(set, oName);
            if (!pShader || !IsExactly<xTShader>(*pShader))
            {
                // Two parameters of one name and different types.
                xLog(xSLogLevel::Error, c_szTag, "\"%s\" is listed twice under two types; the second is skipped",
                     oName.Sz());
                return true;
            }
            pShader->SetModified(true);
            xTKind::ToShader(static_cast<typename xTKind::xTDef const&>(*pParam), *pShader);
            return true;
        });
}

void xCMaterialDefParamList::UpdateFromParamSet(xCShaderParamSet const& set, bool all)
{
    CleanAllParams();
    for (xIShaderParam const* pShader : set.UiGetParams())
    {
        xCTString<char> const& rName = pShader->GetGfxId().GetName();
        if (!all && !xIsShaderUserName(rName))
            continue;
        ForEachKind([&](auto kind) {
            using xTKind = decltype(kind);
            using xTDef = typename xTKind::xTDef;
            if (!IsExactly<typename xTKind::xTShader>(*pShader))
                return false;
            // The first shader parameter of a name creates the definition; true ends the search
            // through the kinds.
            if (_FindParamDef(rName))
                return true;
            xTDef* const pDef = new xTDef();
            // Listed at once, so the list owns it from here; the owner is set only after the name
            // and value.
            m_vpParams.AddCopy(pDef);
            pDef->SetName(rName);
            if (pShader->IsModified())
                xTKind::FromShader(static_cast<typename xTKind::xTShader const&>(*pShader), *pDef);
            pDef->SetOwner(this);
            return true;
        });
    }
    UpdateValuesFromParamSet(set);
}

void xCMaterialDefParamList::UpdateValuesFromParamSet(xCShaderParamSet const& set)
{
    for (xIShaderParam const* pShader : set.UiGetParams())
        ForEachKind([&](auto kind) {
            using xTKind = decltype(kind);
            using xTDef = typename xTKind::xTDef;
            if (!IsExactly<typename xTKind::xTShader>(*pShader))
                return false;
            xCMaterialDefParam* const pDef = _FindParamDef(pShader->GetGfxId().GetName());
            // A definition of the same name but another type keeps its value.
            if (pDef && IsExactly<xTDef>(*pDef))
                xTKind::FromShader(static_cast<typename xTKind::xTShader const&>(*pShader), static_cast<xTDef&>(*pDef));
            return true;
        });
}
