// The code-output record: formats and node identifiers.
#include "Common/Render/Graphs/x2dGraphOutput.h"

#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Render/Graphs/x2dGraphNode.h"

// Gives each node an identifier for generated code, the same one however often GetUid is asked. A
// record with a parent copies the parent's format and input filter once, at construction, but
// passes every identifier request up to the root, so that all records of one chain share a single
// numbering.
xC2dGraphOutput::xC2dGraphOutput(xC2dGraphOutput* parent) : m_pParent(parent)
{
    if (!parent)
        return;
    m_uFormat = parent->m_uFormat;
    m_bConnectedInputsOnly = parent->m_bConnectedInputsOnly;
}

void xC2dGraphOutput::SetFormat(xCTStr<char> const& format)
{
    m_sFormat = format;
    m_uFormat = format == ".hlsl.px"_xs ? c_uFormatHlsl : c_uFormatOther;
}

xCTStr<char> xC2dGraphOutput::GetUid(xI2dGraphNode const& node)
{
    if (m_pParent)
        return m_pParent->GetUid(node);
    auto* pPair = m_oUids.Find(&node);
    if (!pPair)
        pPair = m_oUids._Add(&node);
    if (pPair->m_tValue.IsEmpty())
    {
        xCTString<char> sStem;
        for (unsigned i = 0; i < node.m_sName.GetLength(); ++i)
        {
            char const c = node.m_sName[i];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                sStem.AddChar(c);
        }
        // The count already includes the entry just added: a first node named "My Tex 2" becomes
        // "Node1MyTex2". The number keeps nodes apart whose stems are equal or empty.
        xStringBlindFormat(pPair->m_tValue, "Node{0}{1}", m_oUids.GetCount(), sStem);
    }
    return pPair->m_tValue;
}
