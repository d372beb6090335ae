// The 2-D graph: registration and node ownership.
#include "Common/Render/Graphs/x2dGraph.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"

xREGISTER_CLASS(xC2dGraph);

namespace
{
void _xDestroyNode(xI2dGraphNode* node)
{
    if (!node)
        return;
    if (xIMetaClass* const pClass = node->GetMetaClass())
        pClass->DestroyObject(node);
}
} // namespace

void xC2dGraph::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }

xC2dGraph::~xC2dGraph() { ClearNodes(); }

void xC2dGraph::BuildResourceDependencies(xCTVector<xCResourceRef>& references) const
{
    for (xI2dGraphNode const* pNode : m_vpNodes)
        pNode->BuildResourceDependencies(references);
}

void xC2dGraph::AddNode(xI2dGraphNode& node, xCTStr<char> const& name)
{
    m_vpNodes.AddCopy(&node);
    ++m_u32NodeCounter;
    if (!name.IsEmpty())
        node.m_sName = name;
}

void xC2dGraph::RemoveNode(xI2dGraphNode& node)
{
    unsigned const uIndex = m_vpNodes.Find(&node);
    if (uIndex == xCt::uMax)
    {
        // Not ours to destroy.
        xLog(xSLogLevel::Error, "x2dGraph", "RemoveNode: the node is not in the graph; nothing is removed");
        return;
    }
    m_vpNodes.Remove(uIndex);
    _xDestroyNode(&node);
}

void xC2dGraph::ClearNodes()
{
    xCTVector<xI2dGraphNode*> vpNodes;
    vpNodes.TransferFrom(m_vpNodes);
    for (xI2dGraphNode* pNode : vpNodes)
        _xDestroyNode(pNode);
}
