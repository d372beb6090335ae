// The post-effect graph: registration, its plugs and its entry point.
#include "Common/Render/Graphs/xPostFxGraph.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"
#include "Common/Render/Graphs/xShaderGraphSlots.h"

// Turns a node graph into a complete pixel shader. The constructor lays down five fixed inputs and
// one colour output; Generate lets the base class write the graph's code, then appends a main that
// calls it. The constructor and the check before generation share one name table, so each built-in
// plug must keep both its place and its name. Inputs after the fifth become uniforms of main.
xREGISTER_CLASS(xCPostFxGraph);

char const* const xCPostFxGraph::c_aszBuiltInNames[c_uBuiltInCount] = {
    c_szSlotInTexture, c_szSlotInZBuff, c_szSlotInBlurTexture, c_szSlotInUVs, c_szSlotInPixSize};

xCPostFxGraph::xCPostFxGraph()
{
    m_sName = "PostFx"_xs;
    // Plugs are appended, so these calls must run in table order: index i here is the place
    // _HasBuiltInInputs compares with entry i.
    _AddInPlug(*new xCShaderGraphPlugTexture(), xCTStr<char>(c_aszBuiltInNames[0]));
    _AddInPlug(*new xCShaderGraphPlugTexture(), xCTStr<char>(c_aszBuiltInNames[1]));
    _AddInPlug(*new xCShaderGraphPlugTexture(), xCTStr<char>(c_aszBuiltInNames[2]));
    _AddInPlug(*new xC2dGraphPlugFloat2(), xCTStr<char>(c_aszBuiltInNames[3]));
    xC2dGraphPlugFloat2& rPixSize = static_cast<xC2dGraphPlugFloat2&>(
        _AddInPlug(*new xC2dGraphPlugFloat2(), xCTStr<char>(c_aszBuiltInNames[4])));
    rPixSize.m_tDefaultValue = xCVec2::UnitAll;
    _AddPlugOut(*new xC2dGraphPlugColor(), xCTStr<char>(c_szSlotOutClr));
}

bool xCPostFxGraph::_HasBuiltInInputs() const
{
    // The count test comes first because the loop indexes the plugs without a bound of its own.
    if (m_vpInPlugs.GetCount() < c_uBuiltInCount)
        return false;
    for (unsigned i = 0; i < c_uBuiltInCount; ++i)
        if (!m_vpInPlugs[i]->m_sName.Equals(c_aszBuiltInNames[i]))
            return false;
    return true;
}

void xCPostFxGraph::Generate(xC2dGraphOutput& output) const
{
    if (!_HasBuiltInInputs())
    {
        // The entry point hands the built-in values over by position.
        xLog(xSLogLevel::Error, "xPostFxGraph", "Generate: \"%s\" does not start with its five built-in inputs; nothing is written",
             m_sName.Sz());
        return;
    }
    // The graph's function has to stand before main in the text, since main calls it.
    xC2dGraph::Generate(output);
    xCTString<char> sEntry("\n\nvoid main(\n\t\tfloat4 inTexCoord:TEXCOORD0\n\t\t, out float4 outColor:COLOR\n\t\t, uniform "
                           "sampler2D xBackBuffer\n\t\t, uniform sampler2D xGlowBuffer\n\t\t, uniform sampler2D "
                           "xZBuffer\n\t\t, uniform float2 xPixelSize\n");
    // A sixth input "amount" of type float adds the line ", uniform float amount" to main's
    // parameters.
    for (unsigned i = c_uBuiltInCount; i < m_vpInPlugs.GetCount(); ++i)
        sEntry.AddPrint("\t, uniform %s %s\n", m_vpInPlugs[i]->GetTypeName().Sz(), m_vpInPlugs[i]->m_sName.Sz());
    sEntry.AddStr("\t)\n{\n"_xs);
    sEntry.AddPrint("float2 inUVs = inTexCoord.xy;\nfloat2 inPixSize = xPixelSize;\nsampler2D inTexture = "
                    "xBackBuffer;\nsampler2D inBlurTexture = xGlowBuffer;\nsampler2D inZBuff = xZBuffer;\n%s(",
                    output.GetUid(*this).Sz());
    // Passes every input by name, built-in ones included, in plug order; outColor comes last.
    for (unsigned i = 0; i < m_vpInPlugs.GetCount(); ++i)
    {
        if (i)
            sEntry.AddStr(", "_xs);
        sEntry.AddStr(m_vpInPlugs[i]->m_sName);
    }
    sEntry.AddStr(", outColor);\n}\n"_xs);
    output.m_sText.AddStr(sEntry);
}
