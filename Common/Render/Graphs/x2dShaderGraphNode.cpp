// The shader graph node: registration, the function a node writes, and the
// loading of data that predates the class.
#include "Common/Render/Graphs/x2dShaderGraphNode.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Render/Graphs/x2dGraph.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"

// Wraps a node's body in the text of one shader function and lets old data load under the present
// class hierarchy. The function's parameters come from the plug lists, inputs before outputs, and
// the body from GenerateInner, which derived classes supply. All text is appended to the caller's
// output, so functions follow one another in the order the nodes are generated.
xREGISTER_CLASS(xI2dShaderGraphNode);

void xI2dShaderGraphNode::Generate(xC2dGraphOutput& output) const
{
    xCTString<char>& rText = output.m_sText;
    rText.AddStr("void "_xs);
    rText.AddStr(output.GetUid(*this));
    rText.AddChar('(');
    bool bFirst = true;
    auto Separate = [&] {
        if (!bFirst)
            rText.AddStr(", "_xs);
        bFirst = false;
    };
    for (xI2dGraphPlug const* pPlug : m_vpInPlugs)
    {
        // An input is left out only when the flag is set and a graph is known. Outputs are written
        // whether connected or not, so the signature ends "out float c)" even if nothing reads c.
        if (output.m_bConnectedInputsOnly && output.m_pGraph && !output.m_pGraph->IsPlugConnected(*pPlug))
            continue;
        Separate();
        if (pPlug->GetTypeName() == "sampler2D"_xs)
            rText.AddPrint("X_PARAM_TEX_DECLARE(%s)", pPlug->m_sName.Sz());
        else
            rText.AddPrint("in %s %s", pPlug->GetTypeName().Sz(), pPlug->m_sName.Sz());
    }
    for (xI2dGraphPlug const* pPlug : m_vpOutPlugs)
    {
        Separate();
        rText.AddPrint("out %s %s", pPlug->GetTypeName().Sz(), pPlug->m_sName.Sz());
    }
    rText.AddStr(")\n{\n"_xs);
    GenerateInner(output);
    output.m_sText.AddStr("}\n"_xs);
}

bool xI2dShaderGraphNode::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xI2dGraphNode::OnLoadingChangedClassHierarchy(info))
        return true;
    // Only this exact pair is handled here, after the base class has had its turn; other changes
    // are reported as not handled.
    if (!(info.m_rsRecordedName == "xI2dGraphNode"_xs && info.m_rsCurrentName == "xI2dShaderGraphNode"_xs))
        return false;
    xIMetaClass const* const pOwn = xCTRegisterClass<xI2dShaderGraphNode>::MetaClass();
    xCVersion const oVersion = pOwn ? pOwn->GetVersion() : xCVersion();
    return info.HandleNewIntermediateClass("xI2dGraphNode"_xs, "xI2dShaderGraphNode"_xs, oVersion.GetMajor(),
                                           oVersion.GetMinor());
}
