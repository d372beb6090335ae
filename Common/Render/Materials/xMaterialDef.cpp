// The material definition: registration, stored form, the correspondence
// with its material both ways, the parameter list built from the shader and
// saving the material.
#include "Common/Render/Materials/xMaterialDef.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Editing/xUiEditorControl.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderParamSet.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

// Keeps an editable description of one material and the material itself in step. A change made
// through a setter or reported by the parameter list lands in the definition first and is then
// pushed whole into the displayed material, which is created on first request. The other way, a
// material handed in overwrites the definition's fields, and the parameter list is rebuilt from
// the source graph of its shader or, failing that, from the shader's default variant. A rebuild
// reads the material's values before it writes the list back, so they win over the graph's
// defaults. The definition's stored form goes by minor version.
xREGISTER_CLASS(xCMaterialDef);

namespace
{
char const* const c_szTag = "xMaterialDef";

// Compares the dynamic class, so a plug of a class derived from T does not match. The callers rely
// on this test before a static_cast reads the plug's value.
template <class T>
bool IsExactly(xI2dGraphPlug const& plug)
{
    return typeid(plug) == typeid(T);
}

// A plug of another class as a float parameter: its value's first word
// stands for a float only in float plugs; a bool gives 1 or 0.
float PlugAsFloat(xI2dGraphPlug const& plug)
{
    if (IsExactly<xC2dGraphPlugFloat>(plug))
        return static_cast<xC2dGraphPlugFloat const&>(plug).m_tDefaultValue;
    if (IsExactly<xC2dGraphPlugBool>(plug))
        return static_cast<xC2dGraphPlugBool const&>(plug).m_tDefaultValue ? 1.0f : 0.0f;
    // The plug still gets its parameter; the warning tells that its own value was not carried
    // over.
    xLog(xSLogLevel::Warn, c_szTag, "Plug \"%s\" of type %s becomes a float parameter of value 0",
         plug.m_sName.Sz(), plug.GetTypeName().Sz());
    return 0.0f;
}

// A parameter of the class holding the plug's value.
template <class TParam, class TPlug>
xCMaterialDefParam* NewWithValueOf(xI2dGraphPlug const& plug)
{
    // The cast is unchecked, so the caller must have tested the plug's exact class first. SetValue
    // notifies nobody, which suits a parameter that has no owner yet.
    TParam* const pParam = new TParam();
    pParam->SetValue(static_cast<TPlug const&>(plug).m_tDefaultValue);
    return pParam;
}

// Picks the parameter class by the plug's exact class and returns a new object that the caller
// must hand to a list. Whatever matches no test ends as a float parameter, so there is a result
// for every plug: a bool plug set to true gives a float parameter of 1.
xCMaterialDefParam* NewParamOfPlug(xI2dGraphPlug const& plug)
{
    if (IsExactly<xC2dGraphPlugColor>(plug))
        return NewWithValueOf<xCMaterialDefParamColor, xC2dGraphPlugColor>(plug);
    if (IsExactly<xC2dGraphPlugFloat2>(plug))
        return NewWithValueOf<xCMaterialDefParamFloat2, xC2dGraphPlugFloat2>(plug);
    if (IsExactly<xC2dGraphPlugFloat3>(plug))
        return NewWithValueOf<xCMaterialDefParamFloat3, xC2dGraphPlugFloat3>(plug);
    if (IsExactly<xC2dGraphPlugMatrix4>(plug))
        return NewWithValueOf<xCMaterialDefParamMatrix4, xC2dGraphPlugMatrix4>(plug);
    // No value is taken from a texture plug: the parameter starts without a resource and can get
    // one later from the material's parameter set.
    if (IsExactly<xCShaderGraphPlugTexture>(plug))
        return new xCMaterialDefParamTexture();
    if (IsExactly<xCShaderGraphPlugCubeMapTexture>(plug))
        return new xCMaterialDefParamCubeMapTexture();
    xCMaterialDefParamFloat* const pParam = new xCMaterialDefParamFloat();
    pParam->SetValue(PlugAsFloat(plug));
    return pParam;
}

// 0 and 1 both give 1, 5 stays 5 and 40 gives 16, so the grid has no zero side.
xUInt32 ClampGridComponent(xUInt32 value) { return value < 2 ? 1u : std::min(value, 16u); }
} // namespace

void xCMaterialDef::StaticConstructor(xCMetaClass& meta)
{
    // A new stored field needs a higher minor version here and a From test with that number at the
    // end of Serialize.
    xCMetaClassBuilder(meta).Label("Material"_xs).Icon(xIcons::Material).Version(1, 12);
}

xCMaterialDef::xCMaterialDef() : m_u2UvGridSize(1, 1)
{
    // From here on a change reported by the list arrives in NotifyParamListChange, which pushes
    // the definition into the material.
    m_oParamList.SetOwner(this);
}

xCMaterialDef::~xCMaterialDef() { m_pDisplayedMaterial.Release(); }

// Reads or writes the fields in one fixed sequence and stops at the first failure, leaving the
// fields already read with their new values. The method itself does not push into the displayed
// material; Ui_SetToMaterial does that on request.
bool xCMaterialDef::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    if (!xISerializable::Serialize(serializer) || !m_oTextureRef.Serialize(serializer, "") ||
        !serializer.Serialize(static_cast<xISerializable&>(m_oParamList), ""))
        return false;
    // The version of the loaded data is asked for only when loading; a save takes the current
    // layout.
    unsigned const uMinor = bSaving ? 12u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!bSaving && uMinor <= 2)
    {
        // Data up to minor version 2 holds a string at this place. It is read and thrown away so
        // that the next read starts at the right field.
        xCTString<char> sDropped;
        if (!serializer.Serialize(sDropped, ""))
            return false;
    }
    // True for every field on saving, and on loading for the fields the data is new enough to
    // hold. With minor version 4, the reads go as far as the two shadow settings, and
    // m_bUsesTbnInput and all after it are skipped.
    auto From = [&](unsigned minor) { return bSaving || uMinor >= minor; };
    return (!From(2) || serializer.Serialize(m_bShowAllParams, "")) &&
           (!From(3) || m_oShaderRef.Serialize(serializer, "")) &&
           (!From(4) || (m_oCastsShadows.Serialize(serializer, "") && m_oReceivesShadows.Serialize(serializer, ""))) &&
           (!From(5) || serializer.Serialize(m_bUsesTbnInput, "")) &&
           (!From(6) || serializer.Serialize(m_bDoubleSided, "")) &&
           (!From(7) || serializer.Serialize(m_sForceRenderPassName, "")) &&
           (!From(8) || serializer.Serialize(m_bSelfIllum, "")) &&
           (!From(9) || (serializer.Serialize(m_iTexCoord1Mode, "") && serializer.Serialize(m_iTexCoord2Mode, ""))) &&
           (!From(10) || serializer.Serialize(m_bUsesVertexColor, "")) &&
           (!From(11) || serializer.Serialize(m_bWireframe, "")) &&
           (!From(12) || serializer.Serialize(m_bFogAllowed, ""));
}

void xCMaterialDef::NotifyParamListChange() { UpdateMaterialFromDefinition(); }

// Copies all settings and then the parameter values, whichever one changed. Without a displayed
// material it does nothing and does not create one; GetDisplayedMaterial calls it, so creating one
// here would recurse.
void xCMaterialDef::UpdateMaterialFromDefinition() const
{
    xCMaterial* const pMaterial = m_pDisplayedMaterial.Get();
    if (!pMaterial)
        return;
    xCMaterial& rMaterial = *pMaterial;
    // The whole push sits between Lock and Unlock; a return added in between would have to unlock
    // as well.
    rMaterial.Lock();
    rMaterial.SetShaderRef(m_oShaderRef);
    rMaterial.UiSetSpecIntensityMul(m_fSpecIntensityMul);
    rMaterial.UiSetSpecExponentMul(m_fSpecExponentMul);
    rMaterial.SetUvGridSize(m_u2UvGridSize);
    // The modes are kept as plain integers in the definition and become enumeration values only
    // here.
    rMaterial.SetAlphaMode(xCMaterial::AlphaMode::Type(m_iAlphaMode));
    rMaterial.SetTexCoordMode(xCMaterial::TexCoordMode::Type(m_iTexCoord1Mode), 0);
    rMaterial.SetTexCoordMode(xCMaterial::TexCoordMode::Type(m_iTexCoord2Mode), 1);
    rMaterial.SetCastsShadows(m_oCastsShadows);
    rMaterial.SetReceivesShadow(m_oReceivesShadows);
    rMaterial.m_bUsesTbnInput = m_bUsesTbnInput;
    rMaterial.m_bUsesVertexColor = m_bUsesVertexColor;
    rMaterial.SetFaceCulling(m_bDoubleSided ? xSFaceCulling::eNone : xSFaceCulling::eBack);
    rMaterial.m_bSelfIlluminated = m_bSelfIllum;
    rMaterial.m_bWireframe = m_bWireframe;
    rMaterial.m_bFogAllowed = m_bFogAllowed;
    rMaterial.SetForceRenderPassName(m_sForceRenderPassName);
    m_oParamList.UpdateToParamSet(rMaterial.GrabParams());
    rMaterial.Unlock();
}

// Takes the settings from the displayed material, then rebuilds the parameter list for its shader.
// It also writes to the material, since the rebuild pushes the new list into its parameter set.
// Without a material the definition stays as it is.
void xCMaterialDef::UpdateDefinitionFromMaterial()
{
    xCMaterial* const pMaterial = m_pDisplayedMaterial.Get();
    if (!pMaterial)
        return;
    xCMaterial& rMaterial = *pMaterial;
    xCResourceRef const& rShader = rMaterial.GetShaderRef();
    m_oShaderRef.Set(rShader.GetArchiveName(), rShader.GetPath());
    m_fSpecExponentMul = rMaterial.GetSpecExponentMul();
    m_fSpecIntensityMul = rMaterial.GetSpecIntensityMul();
    m_u2UvGridSize = rMaterial.GetUvGridSize();
    m_iAlphaMode = int(rMaterial.GetAlphaMode());
    m_iTexCoord1Mode = int(rMaterial.GetTexCoordMode(0));
    m_iTexCoord2Mode = int(rMaterial.GetTexCoordMode(1));
    m_oCastsShadows = rMaterial.GetCastsShadows();
    m_oReceivesShadows = rMaterial.GetReceivesShadow();
    m_bUsesTbnInput = rMaterial.m_bUsesTbnInput;
    m_bUsesVertexColor = rMaterial.m_bUsesVertexColor;
    // Only eNone counts as double-sided. Every other culling mode reads as false, and the next
    // push turns that into eBack.
    m_bDoubleSided = rMaterial.GetFaceCulling() == xSFaceCulling::eNone;
    m_bSelfIllum = rMaterial.m_bSelfIlluminated;
    m_bWireframe = rMaterial.m_bWireframe;
    m_bFogAllowed = rMaterial.m_bFogAllowed;
    m_sForceRenderPassName = rMaterial.GetForceRenderPassName();
    // The handle is known to be filled here, so this call creates no material.
    _RebuildFromShaderOf(*GetDisplayedMaterial());
    _NotifyChangeListener();
    // The values are read once more after the listener has run, so the list ends with what the
    // material's set holds by then.
    m_oParamList.UpdateValuesFromParamSet(rMaterial.GetParams());
}

// The handle is filled before the push, because UpdateMaterialFromDefinition works on that same
// member. The result is a reference to the member, so it follows later changes such as the release
// in Ui_SetShaderRef; a caller that needs this very material must copy the handle.
xCTResourcePtr<xCMaterial>& xCMaterialDef::GetDisplayedMaterial()
{
    if (m_pDisplayedMaterial.IsNull())
    {
        m_pDisplayedMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
        UpdateMaterialFromDefinition();
    }
    return m_pDisplayedMaterial;
}

// Here the material wins and the definition is overwritten, the reverse of a material created by
// GetDisplayedMaterial. An empty handle leaves the fields alone, and the next GetDisplayedMaterial
// makes a new material from them.
void xCMaterialDef::SetDisplayedMaterial(xCTResourcePtr<xCMaterial> const& material)
{
    m_pDisplayedMaterial = material;
    UpdateDefinitionFromMaterial();
}

// Leaves the list untouched when the material has no shader.
void xCMaterialDef::_RebuildFromShaderOf(xCMaterial& material)
{
    xCShader* const pShader = material.GetShader();
    if (!pShader)
        return;
    BuildCompleteShaderParamList(*pShader);
    // The new list holds the graph's defaults at this point. Pulling before pushing keeps the
    // values the material already has; the other order would replace them with defaults.
    m_oParamList.UpdateValuesFromParamSet(material.GetParams());
    m_oParamList.UpdateToParamSet(material.GrabParams());
}

void xCMaterialDef::_NotifyChangeListener() const
{
    if (m_pChangeListener)
        m_pChangeListener->OnMaterialDefChanged();
}

// Fills the list with names, comments and default values only; bringing in the material's values
// is left to _RebuildFromShaderOf.
void xCMaterialDef::BuildCompleteShaderParamList(xCShader& shader)
{
    xCTString<char> const sPath = shader.GetArchiveEntry().GetFilePath();
    m_oParamList.CleanAllParams();
    xCPixelShaderFxGraph oGraph;
    // A source that does not load as a graph is no error: the parameters then come from the
    // variant, and a shader without one gives an empty set.
    if (!xISerializable::LoadContentFromFile(oGraph, sPath, false))
    {
        xCShaderParamSet oSet;
        if (xCShaderVariant* const pVariant = shader.GetVariant(xCShaderCompileParam()).Get())
            oSet.CloneAllParametersFrom(pVariant->UiGetParams());
        m_oParamList.UpdateFromParamSet(oSet, m_bShowAllParams);
        return;
    }
    for (xI2dGraphPlug const* pPlug : oGraph.m_vpInPlugs)
    {
        if (!m_bShowAllParams && !xIsShaderUserName(pPlug->m_sName))
            continue;
        // Two plugs of one name share one parameter, with the class and value of the first and the
        // comment of the last.
        if (xCMaterialDefParam* const pKnown = m_oParamList._FindParamDef(pPlug->m_sName))
        {
            pKnown->SetComment(pPlug->m_sComment);
            continue;
        }
        xCMaterialDefParam* const pParam = NewParamOfPlug(*pPlug);
        pParam->SetName(pPlug->m_sName);
        pParam->SetComment(pPlug->m_sComment);
        // The graph is local and its plugs go with it, so the parameter has to hold copies of all
        // it needs by now.
        m_oParamList.AddParam(*pParam);
    }
}

void xCMaterialDef::UpdateParamListFromShader()
{
    _RebuildFromShaderOf(*GetDisplayedMaterial());
    _NotifyChangeListener();
}

bool xCMaterialDef::Ui_ScanShaderParams()
{
    UpdateParamListFromShader();
    return true;
}

bool xCMaterialDef::Ui_SetToMaterial()
{
    UpdateMaterialFromDefinition();
    return true;
}

// Switches the shader by starting a fresh material instead of changing the old one. The old
// material is held until the end, because its parameter set is the source of the values to carry
// over.
void xCMaterialDef::Ui_SetShaderRef(xCResourceRef const& reference)
{
    if (!reference.IsEmpty())
        m_oShaderRef.Set(reference.GetArchiveName(), reference.GetPath());
    else
        m_oShaderRef.Set("shaders"_xs, "u_Diffuse.px.xt"_xs);
    xCTResourcePtr<xCMaterial> const pPrevious = m_pDisplayedMaterial;
    m_pDisplayedMaterial.Release();
    // The handle was just released, so this creates a material, which receives the new shader
    // reference before the list is rebuilt from it.
    _RebuildFromShaderOf(*GetDisplayedMaterial());
    _NotifyChangeListener();
    // The listener has already run when the former values come back, so during its call it sees
    // the list without them.
    if (pPrevious)
        m_oParamList.UpdateValuesFromParamSet(pPrevious->GetParams());
    // The former values are only in the list so far; this push brings them into the new material.
    UpdateMaterialFromDefinition();
    if (xCUiEditorControl* const pControl = xCUiEditorControl::GetInstance())
        pControl->RefreshPropGrid();
}

// Looks only in the variant for default compile parameters. An empty handle or a shader without
// that variant gives null.
xIShaderParam* xCMaterialDef::FindShaderParam(xCTResourcePtr<xCShader> const& shader, xCTStr<char> const& name)
{
    if (!shader)
        return nullptr;
    xCShaderVariant* const pVariant = shader->GetVariant(xCShaderCompileParam()).Get();
    return pVariant ? pVariant->UiGetParams()._FindParam(xCGfxId::BuildId(name)) : nullptr;
}

bool xCMaterialDef::SaveMaterialToDisk(xCResourceRef const& reference)
{
    // A reference from level data must not name a file outside its archive.
    xCTString<char> const& rArchive = reference.GetArchiveName();
    // The path may contain folders, but the archive must be a single name: "shaders/old" is
    // refused for its separator alone.
    if (reference.IsEmpty() || xCResourceRef::IsUnsafePath(reference.GetPath()) ||
        xCResourceRef::IsUnsafePath(rArchive) || rArchive.FindFirstIndex('/') >= 0 || rArchive.FindFirstIndex('\\') >= 0)
    {
        xLog(xSLogLevel::Error, c_szTag, "SaveMaterialToDisk: [%s/%s] is not a file of the resource tree; nothing is written",
             rArchive.Sz(), reference.GetPath().Sz());
        return false;
    }
    xCTString<char> sPath;
    reference.GetFilePath(sPath, false);
    // Creates the material from the definition if there is none, so a definition that was never
    // displayed can be saved too.
    xCMaterial& rMaterial = *GetDisplayedMaterial();
    // Written whole in memory first: a failed save keeps the old file.
    xCMemoryTextStream oText;
    xCTextSaver oSaver;
    if (!oSaver.Open(oText) || !oSaver.ProcessObjectAndPointers(rMaterial, "Material"))
        return false;
    oSaver.Close();
    xCTString<char> const& rContent = oText.GetContent();
    return xCAtomicFileWriter::WriteWholeFile(sPath, rContent.Sz(), rContent.GetLength());
}

// Each setter stores the value and pushes the whole definition. The change listener is not called,
// since the parameter list stays the same; with no displayed material only the field changes.
#define _xMATERIAL_DEF_SETTER(xMethod, xType, xMember)                                                                 \
    void xCMaterialDef::xMethod(xType value)                                                                           \
    {                                                                                                                  \
        xMember = value;                                                                                               \
        UpdateMaterialFromDefinition();                                                                                \
    }
_xMATERIAL_DEF_SETTER(Ui_SetUsesTbnInput, bool, m_bUsesTbnInput)
_xMATERIAL_DEF_SETTER(Ui_SetUsesVertexColor, bool, m_bUsesVertexColor)
_xMATERIAL_DEF_SETTER(Ui_SetDoubleSided, bool, m_bDoubleSided)
_xMATERIAL_DEF_SETTER(Ui_SetSelfIllum, bool, m_bSelfIllum)
_xMATERIAL_DEF_SETTER(Ui_SetWireframe, bool, m_bWireframe)
_xMATERIAL_DEF_SETTER(Ui_SetFogAllowed, bool, m_bFogAllowed)
_xMATERIAL_DEF_SETTER(Ui_SetSpecExponentMul, float, m_fSpecExponentMul)
_xMATERIAL_DEF_SETTER(Ui_SetSpecIntensityMul, float, m_fSpecIntensityMul)
_xMATERIAL_DEF_SETTER(Ui_SetAlphaMode, int, m_iAlphaMode)
_xMATERIAL_DEF_SETTER(Ui_SetTexCoord1Mode, int, m_iTexCoord1Mode)
_xMATERIAL_DEF_SETTER(Ui_SetTexCoord2Mode, int, m_iTexCoord2Mode)
_xMATERIAL_DEF_SETTER(Ui_SetCastsShadows, xCTriBool, m_oCastsShadows)
_xMATERIAL_DEF_SETTER(Ui_SetReceivesShadows, xCTriBool, m_oReceivesShadows)
_xMATERIAL_DEF_SETTER(Ui_SetForceRenderPassName, xCTString<char> const&, m_sForceRenderPassName)
#undef _xMATERIAL_DEF_SETTER

void xCMaterialDef::Ui_SetShowAllParams(bool value)
{
    // The flag decides which parameters a rebuild lists, so the list has to be rebuilt. That
    // happens only with a displayed material, whose settings are read back as well.
    m_bShowAllParams = value;
    UpdateDefinitionFromMaterial();
}

void xCMaterialDef::Ui_SetUvGridSize(xCUInt2 const& size)
{
    // The clamped size is what gets stored, so the definition and the material agree: (0, 40)
    // becomes (1, 16).
    m_u2UvGridSize = xCUInt2(ClampGridComponent(size.m_uX), ClampGridComponent(size.m_uY));
    UpdateMaterialFromDefinition();
}
