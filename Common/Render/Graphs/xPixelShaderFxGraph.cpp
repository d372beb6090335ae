// The pixel shader graph: registration, editing of its standard plugs,
// stored form, loading, and the filling of a shader template.
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Serialization/xTextLoader.h"
#include "Common/Basis/Serialization/xTextSaver.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xShaderGraphSlots.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParam.h"
#include "Common/Render/Shading/xShaderParamSet.h"

// Lets a shader graph be edited, stored as text and turned into shader source by filling a
// template. Editor commands add standard plugs through one helper that refuses a name already in
// use, and the outputs are then put back into canonical order. Stored data carries a minor version
// that decides which fields are read. Generation picks the template by the outermost output's
// format, has the base class write the graph's code into a child output, and derives the defines,
// declarations and call arguments from the plug lists. These replace the template's markers, and
// the result is appended to the caller's text.
xREGISTER_CLASS(xCPixelShaderFxGraph);

namespace
{
char const* const c_szTag = "xPixelShaderFxGraph";
char const* const c_szObjectName = "ShaderGraph";

bool IsTexture(xI2dGraphPlug const& plug) { return plug.GetTypeName() == "sampler2D"_xs; }
} // namespace

void xCPixelShaderFxGraph::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Serialize reads this minor version back from the recorded class information, so it must be
    // the same constant that Serialize uses when saving.
    oClass.Label("Shader graph"_xs).Version(1, c_uCurrentMinor);
    oClass.Category("Shader graph output parameters"_xs);
    xMETA_METHOD(oClass, 212627321, UiAddDiffuseColorOutput).SetLabel("Add diffuse color Output"_xs);
    xMETA_METHOD(oClass, 212627322, UiAddNormalColorOutput).SetLabel("Add normal color Output"_xs);
    xMETA_METHOD(oClass, 212627323, UiAddEmissiveColorOutput).SetLabel("Add emissive color Output"_xs);
    xMETA_METHOD(oClass, 212627324, UiAddSpecColorOutput).SetLabel("Add specular color Output"_xs);
    xMETA_METHOD(oClass, 158421166, UiAddSpecExponentOutput).SetLabel("Add Spec Exponent Output"_xs);
    xMETA_METHOD(oClass, 125842167, UiAddAlphaOutput).SetLabel("Add Alpha Output"_xs);
    xMETA_METHOD(oClass, 218036286, UiAddMrt2Output).SetLabel("Add MRT2 Output"_xs);
    xMETA_METHOD(oClass, 218036287, UiAddMrt3Output).SetLabel("Add MRT3 Output"_xs);
    xMETA_METHOD(oClass, 218036288, UiAddMrt4Output).SetLabel("Add MRT4 Output"_xs);
    oClass.Category("Shader graph input parameters"_xs);
    xMETA_METHOD(oClass, 158221167, UiAddGlobalMatInput).SetLabel("Add global material inputs"_xs);
    xMETA_METHOD(oClass, 158421168, UiAddLocalPosInput).SetLabel("Add local pos input [-1..1]"_xs);
    xMETA_METHOD(oClass, 158421169, UiAddUvInput).SetLabel("Add UV input"_xs);
    xMETA_METHOD(oClass, 1584211709, UiAddUv2Input).SetLabel("Add UV2 input"_xs);
    xMETA_METHOD(oClass, 222528114, UiBlind0Input).SetLabel("Add Blind0 input"_xs);
    xMETA_METHOD(oClass, 158421170, UiAddWorldPosInput).SetLabel("Add world pos input"_xs);
    xMETA_METHOD(oClass, 158421171, UiAddNormalInput).SetLabel("Add normal input"_xs);
    xMETA_METHOD(oClass, 158421172, UiAddTangentInput).SetLabel("Add tangent input"_xs);
    xMETA_METHOD(oClass, 158421173, UiAddVxColorInput).SetLabel("Add vertex color input"_xs);
    oClass.Category("PostFX graph input parameters"_xs);
    xMETA_METHOD(oClass, 158421174, UiAddScreenSizeInput).SetLabel("Add screen size"_xs);
    xMETA_METHOD(oClass, 158421175, UiAddInvViewProjInput).SetLabel("Add inv view proj"_xs);
    xMETA_METHOD(oClass, 158480175, UiAddViewProjInput).SetLabel("Add view proj"_xs);
    oClass.Category(xCTStr<char>());
}

// ---------------------------------------------------------------------------
// Editing.

xI2dGraphPlug* xCPixelShaderFxGraph::_Ui_AddPlug(bool input, xCTStr<char> const& name, xI2dGraphPlug* (*create)())
{
    // Inputs and outputs are checked separately, so one name may stand in both lists.
    if (input ? FindInPlugByName(name) : FindOutPlugByName(name))
    {
        xCTString<char> sMessage;
        sMessage.Print("Can't add input '%s' because it already exists.", xCTString<char>(name).Sz());
        xLog(xSLogLevel::Warn, c_szTag, "%s", sMessage.Sz());
        xPlatform::MessageBoxOk(sMessage.Sz(), "Error adding input to pixel shader graph");
        return nullptr;
    }
    // The plug is created only after the name check, so a refused name leaves no object to free.
    // The template callers cast the result to T without a check, which holds because their create
    // function makes exactly a T.
    xI2dGraphPlug& rPlug = *create();
    return input ? &_AddInPlug(rPlug, name) : &_AddPlugOut(rPlug, name);
}

// Works by swapping in place. Slots below uSlot already hold their final plug, and a canonical
// name the graph lacks uses up no slot. With canonical names A, B and the list X, B, A, the plug A
// swaps with X to give A, B, X; B is then already in slot 1. A swap can change the order of the
// other outputs among themselves.
void xCPixelShaderFxGraph::_FixOutputOrder()
{
    unsigned uSlot = 0;
    for (char const* szName : c_aszPixelShaderGraphOutputs)
    {
        if (uSlot >= m_vpOutPlugs.GetCount())
            break;
        xI2dGraphPlug* const pPlug = FindOutPlugByName(xCTStr<char>(szName));
        if (!pPlug)
            continue;
        unsigned const uAt = m_vpOutPlugs.Find(pPlug);
        if (uAt != uSlot)
        {
            m_vpOutPlugs[uAt] = m_vpOutPlugs[uSlot];
            m_vpOutPlugs[uSlot] = pPlug;
        }
        ++uSlot;
    }
}

void xCPixelShaderFxGraph::_AddColorOutput(char const* name)
{
    // Null means the name was taken; the existing output then keeps its own default value.
    if (xC2dGraphPlugColor* const pPlug = _Ui_AddOutput<xC2dGraphPlugColor>(xCTStr<char>(name)))
        pPlug->m_tDefaultValue = xColors::Red;
    _FixOutputOrder();
}

void xCPixelShaderFxGraph::_AddFloatOutput(char const* name)
{
    if (xC2dGraphPlugFloat* const pPlug = _Ui_AddOutput<xC2dGraphPlugFloat>(xCTStr<char>(name)))
        pPlug->m_tDefaultValue = 1.0f;
    _FixOutputOrder();
}

void xCPixelShaderFxGraph::UiAddDiffuseColorOutput() { _AddColorOutput(c_szSlotOutDiffuse); }
void xCPixelShaderFxGraph::UiAddNormalColorOutput() { _AddColorOutput(c_szSlotOutNormal); }
void xCPixelShaderFxGraph::UiAddEmissiveColorOutput() { _AddColorOutput(c_szSlotOutEmissive); }
void xCPixelShaderFxGraph::UiAddSpecColorOutput() { _AddColorOutput(c_szSlotOutSpec); }
void xCPixelShaderFxGraph::UiAddSpecExponentOutput() { _AddFloatOutput(c_szSlotSpecExponent); }
void xCPixelShaderFxGraph::UiAddAlphaOutput() { _AddFloatOutput(c_szSlotOutAlpha); }
void xCPixelShaderFxGraph::UiAddMrt2Output() { _AddColorOutput(c_szSlotOutMrt2); }
void xCPixelShaderFxGraph::UiAddMrt3Output() { _AddColorOutput(c_szSlotOutMrt3); }
void xCPixelShaderFxGraph::UiAddMrt4Output() { _AddColorOutput(c_szSlotOutMrt4); }

void xCPixelShaderFxGraph::UiAddGlobalMatInput() { AddInputPlugsFromParamSet(xCMaterial::ms_oGlobalParams, xCTStr<char>()); }
void xCPixelShaderFxGraph::UiAddLocalPosInput() { _Ui_AddInput<xC2dGraphPlugFloat3>(xCTStr<char>(c_szSlotInLocalPos)); }
void xCPixelShaderFxGraph::UiAddUvInput() { _Ui_AddInput<xC2dGraphPlugFloat2>(xCTStr<char>(c_szSlotInUVs)); }
void xCPixelShaderFxGraph::UiAddUv2Input() { _Ui_AddInput<xC2dGraphPlugFloat2>(xCTStr<char>(c_szSlotInUV2s)); }
void xCPixelShaderFxGraph::UiBlind0Input() { _Ui_AddInput<xC2dGraphPlugColor>(xCTStr<char>(c_szSlotInBlind0)); }
void xCPixelShaderFxGraph::UiAddWorldPosInput() { _Ui_AddInput<xC2dGraphPlugFloat3>(xCTStr<char>(c_szSlotInWorldPos)); }
void xCPixelShaderFxGraph::UiAddNormalInput() { _Ui_AddInput<xC2dGraphPlugFloat3>(xCTStr<char>(c_szSlotInNormal3)); }
void xCPixelShaderFxGraph::UiAddTangentInput() { _Ui_AddInput<xC2dGraphPlugFloat3>(xCTStr<char>(c_szSlotInTangent3)); }
void xCPixelShaderFxGraph::UiAddVxColorInput() { _Ui_AddInput<xC2dGraphPlugColor>(xCTStr<char>(c_szSlotInColor)); }
void xCPixelShaderFxGraph::UiAddScreenSizeInput() { _Ui_AddInput<xC2dGraphPlugFloat2>(xCTStr<char>(c_szSlotScreenSize)); }
void xCPixelShaderFxGraph::UiAddInvViewProjInput()
{
    _Ui_AddInput<xC2dGraphPlugMatrix4>(xCTStr<char>(c_szSlotInvViewProj));
}
void xCPixelShaderFxGraph::UiAddViewProjInput() { _Ui_AddInput<xC2dGraphPlugMatrix4>(xCTStr<char>(c_szSlotViewProj)); }

void xCPixelShaderFxGraph::AddInputPlugsFromParamSet(xCShaderParamSet const& params, xCTStr<char> const& comment)
{
    for (xIShaderParam* pParam : params.UiGetParams())
    {
        if (!pParam)
            continue;
        xCTString<char> const& sName = pParam->GetGfxId().GetName();
        // An existing input of the parameter's name is kept with its class and connectors; only
        // its comment is replaced below.
        xI2dGraphPlug* pPlug = FindInPlugByName(sName);
        if (!pPlug)
        {
            xIMetaClass const* const pParamClass = pParam->GetMetaClass();
            // The parameter's class decides the plug's class. Each stage may give null, and all
            // such cases end in the one check of pPlug.
            xIMetaClass const* const pPlugClass = pParamClass ? xIShaderParam::Get2dGraphPlugType(*pParamClass) : nullptr;
            void* const pObject = pPlugClass ? pPlugClass->CreateObject() : nullptr;
            // CreateObject returns an untyped pointer, so it is first taken as xISerializable, and
            // the dynamic cast then finds out whether the object really is a plug.
            pPlug = pObject ? dynamic_cast<xI2dGraphPlug*>(static_cast<xISerializable*>(pObject)) : nullptr;
            if (!pPlug)
            {
                // A parameter kind without a plug (an integer, an array).
                _xDestroyGraphObject(static_cast<xISerializable*>(pObject));
                xLog(xSLogLevel::Warn, c_szTag, "AddInputPlugsFromParamSet: \"%s\" has no plug class; skipped",
                     sName.Sz());
                continue;
            }
            _AddInPlug(*pPlug, sName);
        }
        pPlug->m_sComment = comment;
    }
}

// ---------------------------------------------------------------------------
// Stored form and files.

bool xCPixelShaderFxGraph::Serialize(xISerializer& serializer)
{
    if (!xC2dGraph::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the newest layout; loading follows the layout the data was written with.
    xUInt16 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Saving also changes the graph in memory: a graph loaded with version 2 reports 4 afterwards.
    if (bSaving)
        m_uGeneratorVersion = c_uCurrentMinor;
    else
    {
        // Reset first, because older data may hold neither field and values from an earlier load
        // would otherwise remain.
        m_uGeneratorVersion = 0;
        m_vuReserved.Clear();
    }
    // Data of minor 0 has no such field and leaves the version at 0; minors 1 to 3 have the
    // version but no reserved list; minor 4 has both. The order of the fields is part of the
    // stored form.
    if (uMinor >= 1 && !serializer.Serialize(m_uGeneratorVersion, "m_uGeneratorVersion"))
        return false;
    return uMinor < 4 || xSTSerialize<xCTVector<unsigned int>>::Serialize(serializer, m_vuReserved, "m_vuReserved");
}

bool xCPixelShaderFxGraph::LoadFromFile(xCTStr<char> const& path)
{
    // Done before the file is opened, so a failed open also leaves a graph without nodes rather
    // than the previous one.
    ClearNodes();
    xCTextLoader oLoader;
    if (!oLoader.Open(path))
        return false;
    if (oLoader.ProcessObjectAndPointers(*this, c_szObjectName))
        return true;
    // What a damaged file left half read goes.
    ClearNodes();
    return false;
}

bool xCPixelShaderFxGraph::SaveToFile(xCTStr<char> const& path)
{
    xCTextSaver oSaver;
    if (!oSaver.Open(path))
        return false;
    bool const bSaved = oSaver.ProcessObjectAndPointers(*this, c_szObjectName);
    oSaver.Close();
    return bSaved;
}

unsigned xCPixelShaderFxGraph::GetGeneratorVersion() const
{
    // Zero stands for data that recorded no version, and such a graph is generated as the current
    // minor, 4.
    return m_uGeneratorVersion != 0 ? m_uGeneratorVersion : c_uCurrentMinor;
}

bool xCPixelShaderFxGraph::_IsInputConnected(char const* name) const
{
    xI2dGraphPlug const* const pPlug = FindInPlugByName(xCTStr<char>(name));
    // An input the graph does not have counts as not connected.
    return pPlug && IsPlugConnected(*pPlug);
}

bool xCPixelShaderFxGraph::IsTangentInputConnected() const { return _IsInputConnected(c_szSlotInTangent3); }
bool xCPixelShaderFxGraph::IsBinormalInputConnected() const { return _IsInputConnected(c_szSlotInBinormal3); }
bool xCPixelShaderFxGraph::IsVertexColorInputConnected() const { return _IsInputConnected(c_szSlotInColor); }

// ---------------------------------------------------------------------------
// Generation.

namespace
{
// The names listed after the first built-in marker, each followed by a comma.
xCTString<char> BuiltInList(xCTString<char> const& text)
{
    xCTStr<char> const sMarker("//#BUILTIN_IN_PARAMS=");
    int const iAt = text.FindFirstIndex(sMarker);
    xCTString<char> sList;
    // Copies up to the end of the marker's line. The line "//#BUILTIN_IN_PARAMS=a,b" gives "a,b,",
    // and a text without the marker gives just ",".
    if (iAt >= 0)
        for (unsigned i = unsigned(iAt) + sMarker.GetLength(); i < text.GetLength(); ++i)
        {
            char const c = text[i];
            if (c == '\n' || c == '\r')
                break;
            sList.AddChar(c);
        }
    // IsBuiltIn looks for a comma after the name, so the last name needs one as well.
    if (sList.IsEmpty() || sList.GetLast() != ',')
        sList.AddChar(',');
    return sList;
}

bool IsBuiltIn(xCTString<char> const& list, xCTString<char> const& name)
{
    // Looks at the character after the first place the name occurs. In the list "uv2,pos," the
    // name "pos" is found at 4, and index 7 holds a comma, so it is built in; "uv" is found at 0,
    // but index 2 holds "2", so it is not. The test of iAt comes before the list is read, as a
    // name not found gives a negative index.
    int const iAt = list.FindFirstIndex(name);
    unsigned const uAfter = unsigned(iAt) + name.GetLength();
    return iAt >= 0 && !name.IsEmpty() && uAfter < list.GetLength() && list[uAfter] == ',';
}

// Lets the template's preprocessor code test which plugs exist, their types and whether they are
// connected. A connected float4 input Tint gives IN_PARAM_Tint, IN_PARAM_Tint_TYPE_float4 and
// IN_PARAM_CONNECTED_Tint; an unconnected one lacks the last.
void AddPlugDefines(xCTString<char>& defines, xC2dGraph const& graph, xCTVector<xI2dGraphPlug*> const& plugs,
                    char const* kind)
{
    for (xI2dGraphPlug const* pPlug : plugs)
    {
        char const* const szName = pPlug->m_sName.Sz();
        defines.AddPrint("#define %s_PARAM_%s\n", kind, szName);
        defines.AddPrint("#define %s_PARAM_%s_TYPE_%s\n", kind, szName, pPlug->GetTypeName().Sz());
        if (graph.IsPlugConnected(*pPlug))
            defines.AddPrint("#define %s_PARAM_CONNECTED_%s\n", kind, szName);
    }
}
} // namespace

void xCPixelShaderFxGraph::Generate(xC2dGraphOutput& output) const
{
    // The format is taken from the outermost output, so a graph generated into a child output uses
    // the same template family as its parent.
    xC2dGraphOutput const* pTop = &output;
    while (pTop->m_pParent)
        pTop = pTop->m_pParent;
    xCTString<char> sTemplatePath;
    xCTString<char> sTemplateName;
    // The format is appended directly, so it must bring its own separator: "_abc" gives
    // "_px_generate_template_abc".
    sTemplateName.Print("_px_generate_template%s", pTop->m_sFormat.Sz());
    // The format names a file of the archive, not a path out of it.
    bool const bFileName = sTemplateName.FindFirstIndex('/') < 0 && sTemplateName.FindFirstIndex('\\') < 0 &&
                           sTemplateName.FindFirstIndex(".."_xs) < 0;
    if (bFileName)
        xCResourceRef("shaders"_xs, sTemplateName, nullptr).GetFilePath(sTemplatePath);
    else
        xLog(xSLogLevel::Error, c_szTag, "Generate: the format \"%s\" is not a file name; no shader is written",
             pTop->m_sFormat.Sz());
    xCTString<char> sTemplate;
    // A refused format arrives here with an empty path, so it ends the same way as a template that
    // is absent or cannot be read: the output text is cleared.
    if (sTemplatePath.IsEmpty() || !xFile::GetFileExists(sTemplatePath.Sz()) || !xGetTextFileContent(sTemplatePath, sTemplate))
    {
        output.m_sText = xCTStr<char>();
        return;
    }

    // The graph's code is gathered apart from the caller's text, because it has to go into the
    // middle of the template. The parent link is what the format search above follows.
    xC2dGraphOutput oChild(&output);
    // The call arguments built below name every input plug, connected or not, so unconnected
    // inputs must not be dropped from the generated parameter lists.
    oChild.m_bConnectedInputsOnly = false;
    xC2dGraph::Generate(oChild);
    // The child output ends with this method, so the textures it noted are handed on to the
    // caller's list.
    for (xI2dGraphPlug const* pPlug : oChild.m_vpUnconnectedTextures)
        output.m_vpUnconnectedTextures.AddCopy(pPlug);
    if (oChild.m_sText.IsEmpty())
    {
        // The graph wrote nothing (a cycle, logged): a shader without its
        // function would not compile.
        xLog(xSLogLevel::Error, c_szTag, "Generate: \"%s\" wrote no code; no shader is written", m_sName.Sz());
        output.m_sText = xCTStr<char>();
        return;
    }

    xCTString<char> sDefines;
    // Code in the template can depend on the version the graph was saved with, so an older graph
    // can keep its behaviour.
    sDefines.Print("#define GENERATOR_VERSION %u\n", GetGeneratorVersion());
    AddPlugDefines(sDefines, *this, m_vpInPlugs, "IN");
    AddPlugDefines(sDefines, *this, m_vpOutPlugs, "OUT");

    xCTString<char> sText(sTemplate);
    // A template without the marker gets the defines in front of its whole text, where they still
    // precede any code that tests them.
    if (sText.Replace("[[PREPROC_DEFINES]]"_xs, sDefines) == 0)
    {
        sText = sDefines;
        sText.AddStr(sTemplate);
    }
    // Inserted before the built-in list is read and the other markers are filled, so those later
    // steps search the graph's code as well as the template.
    sText.Replace("[[GRAPH_SOURCE]]"_xs, oChild.m_sText);

    xCTString<char> const sBuiltIns = BuiltInList(sText);
    xCTString<char> sTexturesIn, sTexturesHlsl, sFakeSamplers, sUniformParams, sUniformVariables, sBuffer, sCall;
    for (xI2dGraphPlug const* pPlug : m_vpInPlugs)
    {
        char const* const szName = pPlug->m_sName.Sz();
        bool const bTexture = IsTexture(*pPlug);
        // The template itself supplies built-in inputs, so declaring them again would clash. They
        // skip the declarations only and are still passed in the call.
        if (!IsBuiltIn(sBuiltIns, pPlug->m_sName))
        {
            // A texture needs a texture and a sampler declaration in HLSL, while other inputs
            // become plain uniforms. The same input is prepared in several forms, and each goes to
            // its own marker.
            if (bTexture)
            {
                sTexturesIn.AddPrint("X_DECLARE_TEX( %s )\n", szName);
                sTexturesHlsl.AddPrint("Texture2D %s;\nSamplerState %s_sampler;\n", szName, szName);
                sFakeSamplers.AddPrint("float %s_sampler;\n", szName);
            }
            else
            {
                char const* const szType = pPlug->GetTypeName().Sz();
                // Each entry begins with a comma, so the list continues parameters the template
                // has already written and an empty list leaves nothing behind.
                sUniformParams.AddPrint("\t, uniform %s %s\n", szType, szName);
                sUniformVariables.AddPrint("CB_ENTRY %s %s;\n", szType, szName);
                sBuffer.AddPrint("\t%s %s;\n", szType, szName);
            }
        }
        // Arguments follow the order of the input plugs. Inputs a, a texture t and b give "a,
        // X_PARAM_TEX(t), b".
        if (!sCall.IsEmpty())
            sCall.AddStr(", "_xs);
        if (bTexture)
            sCall.AddPrint("X_PARAM_TEX(%s)", szName);
        else
            sCall.AddStr(pPlug->m_sName);
    }
    // Without entries the wrapper is left out, so a graph with only textures or built-in inputs
    // declares no empty buffer. Where X_HLSL is not defined, the entries stand as ordinary
    // declarations.
    if (!sBuffer.IsEmpty())
    {
        // The entries are copied because the opening lines overwrite sBuffer before they are added
        // back.
        xCTString<char> sEntries(sBuffer);
        sBuffer = "#ifdef X_HLSL\ncbuffer ConstantBuffer_ParamsIn {\n#endif\n"_xs;
        sBuffer.AddStr(sEntries);
        sBuffer.AddStr("#ifdef X_HLSL\n}\n#endif\n"_xs);
    }

    // An empty list is substituted too, which removes its marker from the text.
    sText.Replace("[[INIT_FAKE_SAMPLERS]]"_xs, sFakeSamplers);
    sText.Replace("[[UNIFORM_PARAMS_IN]]"_xs, sUniformParams);
    sText.Replace("[[UNIFORM_VARIABLES]]"_xs, sUniformVariables);
    sText.Replace("[[CBUFFER_PARAMS_IN]]"_xs, sBuffer);
    sText.Replace("[[TEXTURES_HLSL_IN]]"_xs, sTexturesHlsl);
    sText.Replace("[[TEXTURES_IN]]"_xs, sTexturesIn);
    sText.Replace("[[UNIFORM_PARAMS_CALL]]"_xs, sCall);
    sText.Replace("[[MAIN_VX_SHADER_FX_NAME]]"_xs, output.GetUid(*this));
    // Only a finished shader is appended, after whatever the caller's text already holds; the
    // early returns above clear that text instead.
    output.m_sText.AddStr(sText);
}
