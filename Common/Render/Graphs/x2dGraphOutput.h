// The code-output record of one generation pass over a graph: the format,
// the text written so far and the identifiers given to the nodes.
#pragma once

#include "Common/Kernel/Containers/xMap.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xC2dGraph;
class xI2dGraphNode;
class xI2dGraphPlug;

class xC2dGraphOutput
{
public:
    static constexpr xUInt32 c_uFormatNone = 0;
    static constexpr xUInt32 c_uFormatHlsl = 1;
    static constexpr xUInt32 c_uFormatOther = 2;

    xC2dGraphOutput() = default;
    // Takes the parent's format and input filter, and asks it for identifiers.
    explicit xC2dGraphOutput(xC2dGraphOutput* parent);
    xC2dGraphOutput(xC2dGraphOutput const&) = delete;
    xC2dGraphOutput& operator=(xC2dGraphOutput const&) = delete;

    // ".hlsl.px" selects casts, any other name constructor calls.
    void SetFormat(xCTStr<char> const& format);
    // "Node<n><letters and digits of the name>", numbered from 1 in asking
    // order and stable for the pass.
    xCTStr<char> GetUid(xI2dGraphNode const& node);

    // The graph writing its own function, null otherwise.
    xC2dGraph const* m_pGraph = nullptr;
    xUInt32 m_uFormat = c_uFormatNone;
    // The graph's signature lists only the inputs a connector uses.
    bool m_bConnectedInputsOnly = false;
    xCTString<char> m_sFormat;
    xC2dGraphOutput* m_pParent = nullptr;
    xCTString<char> m_sText;
    xCTMap<xI2dGraphNode const*, xCTString<char>> m_oUids;
    // Texture inputs that were called with their default, which no shader
    // compiles: a tool refuses the text when any is listed.
    xCTVector<xI2dGraphPlug const*> m_vpUnconnectedTextures;
};
