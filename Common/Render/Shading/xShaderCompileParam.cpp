// The variant key's define list and display text.
#include "Common/Render/Shading/xShaderCompileParam.h"

#include "Common/Kernel/Diagnostics/xLog.h"

#include <cstring>

// Turns a variant key into the list of define texts a shader is compiled with, and into a short
// readable label. The key's flags are looked up in a table, its small fields index tables of
// ready-made texts, and the results are appended to a fixed-size, null-terminated list. Only
// pointers to constant texts are stored, so nothing is allocated or freed for the list.
xCShaderCompileParam const xCShaderCompileParam::Default;

namespace
{
struct xSFlagDefine
{
    // Tested with a plain AND, so each row holds a single bit. A key bit without a row, such as
    // eSpare8, changes the program uid but not the defines.
    xUInt64 m_u64Flag;
    char const* m_szText;
};

// In the order the list gives them.
constexpr xSFlagDefine c_aFlagDefines[] = {
    {xCShaderCompileParam::eSkinning, "-DSH_SKINNING"},
    {xCShaderCompileParam::eSpecular0, "-DSH_SPECULAR0"},
    {xCShaderCompileParam::eSpecular1, "-DSH_SPECULAR1"},
    {xCShaderCompileParam::eSpecular2, "-DSH_SPECULAR2"},
    {xCShaderCompileParam::eSpecular3, "-DSH_SPECULAR3"},
    {xCShaderCompileParam::eNormalMap, "-DSH_NORMALMAP"},
    {xCShaderCompileParam::eLinearFog, "-DSH_LINEAR_FOG"},
    {xCShaderCompileParam::eAdditiveFog, "-DSH_ADDITIVE_FOG"},
    {xCShaderCompileParam::eOffsetMap, "-DSH_OFFSETMAP"},
    {xCShaderCompileParam::eCustomizeOutColor, "-DSH_CUSTOMIZEOUTCLR"},
    {xCShaderCompileParam::eParticle, "-DSH_PARTICLE"},
    {xCShaderCompileParam::eNoVxTransform, "-DSH_NOVXTRANSFORM"},
    {xCShaderCompileParam::eTransDiscard, "-DSH_TRANSDISCARD"},
    {xCShaderCompileParam::eFixedPipelineInputs, "-DSH_FIXED_PIPELINE_INPUTS"},
    {xCShaderCompileParam::eUserFlag1, "-DSH_USERFLAG1"},
    {xCShaderCompileParam::eUserFlag2, "-DSH_USERFLAG2"},
    {xCShaderCompileParam::eUserFlag3, "-DSH_USERFLAG3"},
    {xCShaderCompileParam::eUserFlag4, "-DSH_USERFLAG4"},
};

// Indexed by light, then by the state of its shadow bit.
constexpr char const* c_aszShadows[4][2] = {
    {"-DSH_SHADOW0=0", "-DSH_SHADOW0=1"},
    {"-DSH_SHADOW1=0", "-DSH_SHADOW1=1"},
    {"-DSH_SHADOW2=0", "-DSH_SHADOW2=1"},
    {"-DSH_SHADOW3=0", "-DSH_SHADOW3=1"},
};
// Sized from the highest value with a text, so the field's value is the index.
constexpr char const* c_aszShadowQualities[xCShaderCompileParam::c_uMaxShadowQuality + 1] = {
    "-DSH_SHADOWQUALITY=0", "-DSH_SHADOWQUALITY=1", "-DSH_SHADOWQUALITY=2", "-DSH_SHADOWQUALITY=3"};
constexpr char const* c_aszLights[xCShaderCompileParam::c_uMaxLights + 1] = {
    "-DSH_LIGHTS=0", "-DSH_LIGHTS=1", "-DSH_LIGHTS=2", "-DSH_LIGHTS=3",
    "-DSH_LIGHTS=4", "-DSH_LIGHTS=5", "-DSH_LIGHTS=6", "-DSH_LIGHTS=7"};
constexpr char const* c_aszLightTypes[4][xCShaderCompileParam::c_uMaxLightType + 1] = {
    {"-DSH_LIGHT0=0", "-DSH_LIGHT0=1", "-DSH_LIGHT0=2", "-DSH_LIGHT0=3", "-DSH_LIGHT0=4", "-DSH_LIGHT0=5"},
    {"-DSH_LIGHT1=0", "-DSH_LIGHT1=1", "-DSH_LIGHT1=2", "-DSH_LIGHT1=3", "-DSH_LIGHT1=4", "-DSH_LIGHT1=5"},
    {"-DSH_LIGHT2=0", "-DSH_LIGHT2=1", "-DSH_LIGHT2=2", "-DSH_LIGHT2=3", "-DSH_LIGHT2=4", "-DSH_LIGHT2=5"},
    {"-DSH_LIGHT3=0", "-DSH_LIGHT3=1", "-DSH_LIGHT3=2", "-DSH_LIGHT3=3", "-DSH_LIGHT3=4", "-DSH_LIGHT3=5"},
};

// A field written past its texts (a light kind of 6 or 7, a shadow quality
// above 3) takes the last text rather than reading past the table.
template <unsigned N>
char const* _FieldText(char const* const (&texts)[N], unsigned value)
{
    // For a light kind N is 6, so a stored 7 gives texts[5], the text ending in "=5".
    return texts[value < N ? value : N - 1];
}
} // namespace

void xCShaderCompileParam::BuildCompileParams(xCShaderCompileParamOut& out) const
{
    xUInt64 const u64Key = GetProgramUid();
    for (xSFlagDefine const& oDefine : c_aFlagDefines)
        if (u64Key & oDefine.m_u64Flag)
            out.Add(oDefine.m_szText);
    // Shadow flags are bits 0 to 3 in light order, so shifting by the light's index isolates its
    // bit. From here on a define is added even for a zero value, which gives every key at least
    // ten: four shadows, quality, lights and four light kinds.
    for (unsigned uLight = 0; uLight < 4; ++uLight)
        out.Add(c_aszShadows[uLight][(u64Key >> uLight) & 1]);
    out.Add(_FieldText(c_aszShadowQualities, GetShadowQuality()));
    out.Add(_FieldText(c_aszLights, GetLights()));
    for (unsigned uLight = 0; uLight < 4; ++uLight)
        out.Add(_FieldText(c_aszLightTypes[uLight], GetLightType(uLight)));
}

void xCShaderCompileParam::BuildParamsDebugString(xCTString<char>& out) const
{
    out.Assign(xCTStr<char>());
    // Goes through the same list the compiler gets, so label and defines cannot drift apart. Key
    // 0xB1 (skinning, shadow 0, quality 3) gives "/SKINNING/SHADOW0=1/SHADOWQUALITY=3"; the
    // replaced prefix doubles as the separator.
    xCShaderCompileParamOut oDefines;
    BuildCompileParams(oDefines);
    for (char const* const* ppszText = oDefines.GetTexts(); *ppszText; ++ppszText)
        if (!std::strstr(*ppszText, "=0"))
            out.AddStr(xCTStr<char>(*ppszText));
    out.Replace("-DSH_"_xs, "/"_xs);
}

void xCShaderCompileParamOut::Add(char const* text)
{
    // The last slot is reserved for the null: with 31 slots, the 30th text still fits and the 31st
    // is dropped.
    if (m_u32Count + 1 >= c_uCapacity)
    {
        xLog(xSLogLevel::Error, "xShaderCompileParam", "Add: the define list is full; \"%s\" is dropped",
             text ? text : "");
        return;
    }
    m_apszTexts[m_u32Count++] = text;
    // Ending the list again after each text lets GetTexts be walked at any moment.
    m_apszTexts[m_u32Count] = nullptr;
}
