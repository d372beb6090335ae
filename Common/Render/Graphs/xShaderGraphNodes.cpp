// The built-in shader graph nodes: registration, their plugs from the table
// and the body each writes.
#include "Common/Render/Graphs/xShaderGraphNodes.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlugTypes.h"

#include <string_view>

namespace
{
char const* const c_szTag = "xShaderGraphNodes";

// The plug of a table type name; null (logged) for a name the table does not use.
xI2dGraphPlug* NewPlug(std::string_view type)
{
    if (type == "float")
        return new xC2dGraphPlugFloat();
    if (type == "float2")
        return new xC2dGraphPlugFloat2();
    if (type == "float3")
        return new xC2dGraphPlugFloat3();
    if (type == "float4")
        return new xC2dGraphPlugColor();
    if (type == "sampler2D")
        return new xCShaderGraphPlugTexture();
    xLog(xSLogLevel::Error, c_szTag, "no plug class for the type \"%.*s\"", int(type.size()), type.data());
    return nullptr;
}

// Calls f(name, type) for each "name:type" of a comma-separated list.
template <class TFunction>
void ForEachPlug(char const* list, TFunction f)
{
    std::string_view sRest(list);
    while (!sRest.empty())
    {
        std::size_t const uEnd = sRest.find(',');
        std::string_view const sItem = sRest.substr(0, uEnd);
        std::size_t const uColon = sItem.find(':');
        f(sItem.substr(0, uColon), uColon == std::string_view::npos ? std::string_view() : sItem.substr(uColon + 1));
        sRest = uEnd == std::string_view::npos ? std::string_view() : sRest.substr(uEnd + 1);
    }
}

// The place of a constructed plug name among the shapes' plugs of one
// direction (the base's first), or -1.
int FindConstructedPlug(xSShaderGraphNodeShape const* const* shapes, bool input, std::string_view name)
{
    int iIndex = 0, iFound = -1;
    for (; *shapes; ++shapes)
        ForEachPlug(input ? (*shapes)->m_szInputs : (*shapes)->m_szOutputs, [&](std::string_view plug, std::string_view) {
            if (iFound < 0 && plug == name)
                iFound = iIndex;
            ++iIndex;
        });
    return iFound;
}

// The current name of the plug that the argument names: the plug at the
// constructed place, which a loaded node may have renamed; the argument
// itself when the node no longer has that plug.
xCTString<char> ArgumentName(xI2dGraphNode const& node, xSShaderGraphNodeShape const* const* shapes,
                             std::string_view argument)
{
    for (bool bInput : {true, false})
    {
        int const iAt = FindConstructedPlug(shapes, bInput, argument);
        xCTVector<xI2dGraphPlug*> const& rPlugs = bInput ? node.m_vpInPlugs : node.m_vpOutPlugs;
        if (iAt >= 0 && unsigned(iAt) < rPlugs.GetCount())
            return rPlugs[unsigned(iAt)]->m_sName;
    }
    return xCTString<char>(xCTStr<char>(argument.data(), unsigned(argument.size())));
}

// The format with each "%s" replaced by the next argument's plug name.
void WriteBody(xI2dGraphNode const& node, xSShaderGraphNodeShape const& base, xSShaderGraphNodeRow const& row,
               xC2dGraphOutput& output)
{
    xSShaderGraphNodeShape const* const apShapes[] = {&base, &row.m_oShape, nullptr};
    std::string_view sFormat(row.m_szFormat);
    std::string_view sArguments(row.m_szArguments);
    xCTString<char>& rText = output.m_sText;
    for (std::size_t uAt = sFormat.find("%s"); uAt != std::string_view::npos; uAt = sFormat.find("%s"))
    {
        rText.AddStr(xCTStr<char>(sFormat.data(), unsigned(uAt)));
        std::size_t const uEnd = sArguments.find(',');
        rText.AddStr(ArgumentName(node, apShapes, sArguments.substr(0, uEnd)));
        sArguments = uEnd == std::string_view::npos ? std::string_view() : sArguments.substr(uEnd + 1);
        sFormat = sFormat.substr(uAt + 2);
    }
    rText.AddStr(xCTStr<char>(sFormat.data(), unsigned(sFormat.size())));
}

// The base of the nodes made on the shader node itself.
constexpr xSShaderGraphNodeShape c_oNoShape = {"", ""};
template <class TBase>
constexpr xSShaderGraphNodeShape const& BaseShape()
{
    if constexpr (requires { TBase::c_oShape; })
        return TBase::c_oShape;
    else
        return c_oNoShape;
}
} // namespace

void _xAddShaderGraphNodePlugs(xI2dGraphNode& node, xSShaderGraphNodeShape const& shape)
{
    for (bool bInput : {true, false})
        ForEachPlug(bInput ? shape.m_szInputs : shape.m_szOutputs, [&](std::string_view name, std::string_view type) {
            xI2dGraphPlug* const pPlug = NewPlug(type);
            if (!pPlug)
                return;
            xCTStr<char> const sName(name.data(), unsigned(name.size()));
            if (bInput)
                node._AddInPlug(*pPlug, sName);
            else
                node._AddPlugOut(*pPlug, sName);
        });
}

// One registration stub per class (xREGISTER_CLASS names its stub by line).
#define _xSHADER_GRAPH_NODE_REGISTER(xClass)                                                                           \
    [[maybe_unused]] static bool const s_bRegistered##xClass = xCTRegisterClass<xClass>::_RegisterOnce()
#define _xSHADER_GRAPH_NODE_BASE_REGISTER(xClass, u32Id, szInputs, szOutputs) _xSHADER_GRAPH_NODE_REGISTER(xClass);
xSHADER_GRAPH_NODE_BASES(_xSHADER_GRAPH_NODE_BASE_REGISTER)
#undef _xSHADER_GRAPH_NODE_BASE_REGISTER

#define _xSHADER_GRAPH_NODE_DEFINE(xClass, u32Id, xBase, szInputs, szOutputs, szFormat, szArguments)                   \
    _xSHADER_GRAPH_NODE_REGISTER(xClass);                                                                              \
    xSShaderGraphNodeRow const xClass::c_oRow = {#xClass, {szInputs, szOutputs}, szFormat, szArguments};               \
    xClass::xClass() { _xAddShaderGraphNodePlugs(*this, c_oRow.m_oShape); }                                            \
    void xClass::Generate(xC2dGraphOutput& output) const                                                               \
    {                                                                                                                  \
        if (c_oRow.m_szFormat[0])                                                                                      \
            xI2dShaderGraphNode::Generate(output);                                                                     \
        else                                                                                                           \
            /* A macro instead of a function: the graph body's call expands to the product. */                        \
            output.m_sText.AddPrint("#define %s(c1, c2, r) r = c1 * c2;\n", output.GetUid(*this).Sz());              \
    }                                                                                                                  \
    void xClass::GenerateInner(xC2dGraphOutput& output) const                                                          \
    {                                                                                                                  \
        if (c_oRow.m_szFormat[0])                                                                                      \
            WriteBody(*this, BaseShape<xBase>(), c_oRow, output);                                                      \
    }
xSHADER_GRAPH_NODE_TABLE(_xSHADER_GRAPH_NODE_DEFINE)
#undef _xSHADER_GRAPH_NODE_DEFINE
#undef _xSHADER_GRAPH_NODE_REGISTER
