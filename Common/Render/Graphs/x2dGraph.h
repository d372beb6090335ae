// The editable 2-D graph: a node that owns nodes. It draws below every other
// node. Connectors and the graph's own code generation are not built yet.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Graphs/x2dShaderGraphNode.h"

#include <climits>

class xC2dGraph : public xI2dShaderGraphNode
{
    xMETA_CLASS(xC2dGraph, xI2dShaderGraphNode, 0x000016A8);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xC2dGraph() = default;
    // A graph owns its nodes: it is not copied.
    xC2dGraph(xC2dGraph const&) = delete;
    xC2dGraph& operator=(xC2dGraph const&) = delete;
    // Destroys the nodes.
    ~xC2dGraph() override;

    void GenerateInner(xC2dGraphOutput&) const override {}
    int GetDrawLayer() const override { return INT_MIN; }
    // Each node's dependencies, in node order.
    void BuildResourceDependencies(xCTVector<xCResourceRef>& references) const override;

    // Appends the node, which the graph owns from now on; a non-empty name
    // becomes its display name.
    void AddNode(xI2dGraphNode& node, xCTStr<char> const& name);
    // Destroys the node; a node of no graph or of another one is left alone
    // (logged).
    void RemoveNode(xI2dGraphNode& node);
    // Destroys every node; the node counter keeps its value.
    void ClearNodes();

    xCTVector<xI2dGraphNode*> const& GetNodes() const { return m_vpNodes; }
    xUInt32 GetNodeCounter() const { return m_u32NodeCounter; }

private:
    // Counts every node ever added.
    xUInt32 m_u32NodeCounter = 0;
    xCTVector<xI2dGraphNode*> m_vpNodes;
};
