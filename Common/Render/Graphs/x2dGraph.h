// The editable 2-D graph: a node that owns nodes and the connectors between
// their plugs. Its own input plugs are the graph's inputs, its output plugs
// its results, so a graph can stand as one node of another. It draws below
// every other node and writes its nodes' code and its own function.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Graphs/x2dGraphConnector.h"
#include "Common/Render/Graphs/x2dShaderGraphNode.h"

#include <climits>

class xC2dGraph : public xI2dShaderGraphNode
{
    xMETA_CLASS(xC2dGraph, xI2dShaderGraphNode, 0x000016A8);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xC2dGraph() = default;
    // A graph owns its nodes: copies go through CloneObject.
    xC2dGraph(xC2dGraph const&) = delete;
    xC2dGraph& operator=(xC2dGraph const&) = delete;
    // Destroys the nodes and connectors.
    ~xC2dGraph() override;

    // The node fields, the node counter from minor 1 on, the nodes (owned)
    // and the connectors.
    bool Serialize(xISerializer& serializer) override;
    // Damaged data: drops the connectors whose ends are not plugs of the
    // graph or of its nodes (logged), points each plug at the node holding
    // it, and frees what such references reached that no owner took.
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    // Every node's function, then the graph's own; nothing, logged, when the
    // nodes the outputs depend on form a cycle.
    void Generate(xC2dGraphOutput& output) const override;
    // The graph body: the nodes' calls in dependency order, then the outputs.
    void GenerateInner(xC2dGraphOutput& output) const override;
    int GetDrawLayer() const override { return INT_MIN; }
    // Each node's dependencies, in node order.
    void BuildResourceDependencies(xCTVector<xCResourceRef>& references) const override;

    // Appends the node, which the graph owns from now on; a non-empty name
    // becomes its display name.
    void AddNode(xI2dGraphNode& node, xCTStr<char> const& name);
    // Removes the node's connectors, in list order, then destroys the node; a
    // node of no graph or of another one is left alone (logged).
    void RemoveNode(xI2dGraphNode& node);
    // Destroys every node and connector; the node counter keeps its value.
    void ClearNodes();
    // Empties the node list without destroying the nodes (the caller takes
    // them) and destroys every connector.
    void UnrefAllNodesAndClearConnectors();

    // Appended unchecked: the editor decides what a second source means.
    xC2dGraphConnector* AddConnector(xI2dGraphPlug const& source, xI2dGraphPlug const& destination);
    // Removes that connector (one of this graph's); false when it is not one.
    bool RemoveConnector(xC2dGraphConnector const& connector);
    // The first connector joining exactly these plugs, or null.
    xC2dGraphConnector const* FindConnector(xI2dGraphPlug const& source, xI2dGraphPlug const& destination) const;
    // The first connector whose destination is the plug, or null.
    xC2dGraphConnector const* FindSourceConnectorOfPlug(xI2dGraphPlug const& plug) const;
    xI2dGraphPlug* FindSourceOfPlug(xI2dGraphPlug const& plug) const;
    bool IsPlugConnected(xI2dGraphPlug const& plug) const;
    // Frames the nodes with a margin of 50; (100, 100) sized (250, 150) when empty.
    void AutoComputePosAndSize();

    xCTVector<xI2dGraphNode*> const& GetNodes() const { return m_vpNodes; }
    xCTVector<xC2dGraphConnector> const& GetConnectors() const { return m_voConnectors; }
    xUInt32 GetNodeCounter() const { return m_uNodeCounter; }

private:
    void _RemoveConnectorsOf(xI2dGraphNode const& node);

    // Counts every node ever added.
    xUInt32 m_uNodeCounter = 0;
    xCTVector<xI2dGraphNode*> m_vpNodes;
    xCTVector<xC2dGraphConnector> m_voConnectors;
};
