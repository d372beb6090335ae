// The 2-D graph: registration, stored form, editing and code generation.
#include "Common/Render/Graphs/x2dGraph.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Graphs/x2dGraphOutput.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// Holds a graph of nodes joined plug to plug by connectors and turns it into shader text. The
// graph owns the nodes in m_vpNodes, while connectors only point at plugs, so edits drop the
// connectors before the nodes they lead to. Loading fills both lists in Serialize; OnPostLoad then
// repairs owner pointers and drops connectors to plugs outside the graph. Generate writes the
// nodes' own text and hands over to the base class, and GenerateInner writes the calls, ordered so
// that a result exists before it is used. The graph's own plugs serve as the inputs and outputs of
// that body.
xREGISTER_CLASS(xC2dGraph);

namespace
{
char const* const c_szTag = "x2dGraph";

// Only this exact type name counts; any other sampler type is passed on like a plain value.
bool IsTexture(xI2dGraphPlug const& plug) { return plug.GetTypeName() == "sampler2D"_xs; }

// "<type>(" for format 2, "(<type>)(" for format 1, nothing for format 0.
void OpenConversion(xCTString<char>& text, xUInt32 format, xCTStr<char> const& type)
{
    if (format == xC2dGraphOutput::c_uFormatHlsl)
        text.AddPrint("(%s)(", type.Sz());
    else if (format == xC2dGraphOutput::c_uFormatOther)
        text.AddPrint("%s(", type.Sz());
}

// Needs the same format as the matching OpenConversion, or the brackets no longer pair. Any format
// but c_uFormatNone closes one here, so a new format also needs a branch there.
void CloseConversion(xCTString<char>& text, xUInt32 format)
{
    if (format != xC2dGraphOutput::c_uFormatNone)
        text.AddChar(')');
}
} // namespace

void xC2dGraph::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }

xC2dGraph::~xC2dGraph() { ClearNodes(); }

bool xC2dGraph::Serialize(xISerializer& serializer)
{
    if (!xI2dGraphNode::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Data of minor version 0 holds no counter: nothing is read for it and m_uNodeCounter keeps
    // its value. Saving always writes it.
    if ((bSaving || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() != 0) &&
        !serializer.Serialize(m_uNodeCounter, "m_uNodeCounter"))
        return false;
    if (bSaving)
        return xSTSerialize<xCTVector<xI2dGraphNode*>>::Serialize(serializer, m_vpNodes, "m_vpNodes") &&
               xSTSerialize<xCTVector<xC2dGraphConnector>>::Serialize(serializer, m_voConnectors, "m_voConnectors");
    // The nodes held so far are destroyed before the read, since the loaded list takes the place
    // of the only pointers that own them.
    ClearNodes();
    bool const bRead = xSTSerialize<xCTVector<xI2dGraphNode*>>::Serialize(serializer, m_vpNodes, "m_vpNodes");
    // Later loops dereference the entries without a test, so nulls have to go here.
    xRemoveNullObjects(m_vpNodes);
    // Runs even when the read failed, so that nodes which did arrive still get the graph as their
    // owner; bRead is only tested afterwards.
    bool const bTaken = xTakeLoadedObjects(serializer, m_vpNodes);
    return bRead && bTaken &&
           xSTSerialize<xCTVector<xC2dGraphConnector>>::Serialize(serializer, m_voConnectors, "m_voConnectors");
}

// Works in two steps: first collect the plugs that the graph and its nodes hold, correcting their
// owner pointers, then test both ends of the connectors against that set. Generation relies on the
// result, as it finds a source node through m_pNode.
void xC2dGraph::OnPostLoad(xISerializerPostLoad& postLoad)
{
    xI2dShaderGraphNode::OnPostLoad(postLoad);
    xISerializer& rSerializer = static_cast<xISerializer&>(postLoad);
    // Nothing else would ever free an object read that no owner took.
    auto FreeIfUntaken = [&](xISerializable* object) {
        // TakeLoadedObject has to succeed before the object is queued, so one that already has an
        // owner is left alone. The graph itself is excluded because a damaged plug may name it.
        if (object && object != this && rSerializer.TakeLoadedObject(*object))
            rSerializer.AddObjectToDeleteAfterPostLoad(*object);
    };
    std::unordered_set<xI2dGraphPlug const*> oOwned;
    auto Own = [&](xI2dGraphNode& node) {
        for (xCTVector<xI2dGraphPlug*>* pList : {&node.m_vpInPlugs, &node.m_vpOutPlugs})
            for (xI2dGraphPlug* pPlug : *pList)
            {
                oOwned.insert(pPlug);
                // A damaged owner reference names the node that holds the plug.
                if (pPlug->m_pNode != &node)
                {
                    FreeIfUntaken(pPlug->m_pNode);
                    pPlug->m_pNode = &node;
                }
            }
    };
    // The graph's own plugs count as well, because connectors also run from its inputs and to its
    // outputs.
    Own(*this);
    for (xI2dGraphNode* pNode : m_vpNodes)
        Own(*pNode);
    // Runs from the end so that Remove(i) does not shift connectors still to be tested.
    for (unsigned i = m_voConnectors.GetCount(); i-- > 0;)
    {
        xC2dGraphConnector const& rConnector = m_voConnectors[i];
        bool const bSource = oOwned.count(rConnector.m_pSource) != 0;
        bool const bDestination = oOwned.count(rConnector.m_pDestination) != 0;
        if (bSource && bDestination)
            continue;
        xLog(xSLogLevel::Error, c_szTag, "A connector of \"%s\" joins a plug that no node of the graph has; it is dropped",
             m_sName.Sz());
        // An end that is owned is replaced by null and skipped, so only the stray end is
        // considered for freeing.
        for (xI2dGraphPlug* pPlug : {bSource ? nullptr : rConnector.m_pSource, bDestination ? nullptr : rConnector.m_pDestination})
            if (pPlug && !oOwned.count(pPlug))
            {
                // Freed with its node when one holds it; an orphan node goes too.
                xI2dGraphNode* const pNode = pPlug->m_pNode;
                // Decides who frees the plug: a node that lists it among its plugs takes it along,
                // whereas a plug that merely points at a node has to be queued separately.
                bool const bHeld = pNode && (pNode->m_vpInPlugs.Find(pPlug) != xCt::uMax ||
                                             pNode->m_vpOutPlugs.Find(pPlug) != xCt::uMax);
                FreeIfUntaken(pNode);
                if (!bHeld)
                    FreeIfUntaken(pPlug);
            }
        m_voConnectors.Remove(i);
    }
}

void xC2dGraph::BuildResourceDependencies(xCTVector<xCResourceRef>& references) const
{
    for (xI2dGraphNode const* pNode : m_vpNodes)
        pNode->BuildResourceDependencies(references);
}

// ---------------------------------------------------------------------------
// Editing.

void xC2dGraph::AddNode(xI2dGraphNode& node, xCTStr<char> const& name)
{
    // The graph owns the node from here on and will destroy it in RemoveNode or ClearNodes. The
    // counter only goes up, so it counts additions and not the nodes now present. An empty name
    // leaves the node's name as it was.
    m_vpNodes.AddCopy(&node);
    ++m_uNodeCounter;
    if (!name.IsEmpty())
        node.m_sName = name;
}

void xC2dGraph::_RemoveConnectorsOf(xI2dGraphNode const& node)
{
    for (unsigned i = 0; i < m_voConnectors.GetCount();)
    {
        xC2dGraphConnector const& rConnector = m_voConnectors[i];
        bool const bSource = rConnector.m_pSource && rConnector.m_pSource->m_pNode == &node;
        bool const bDestination = rConnector.m_pDestination && rConnector.m_pDestination->m_pNode == &node;
        // After a removal the next connector moves into slot i, so the index advances only when
        // nothing was removed.
        if (bSource || bDestination)
            m_voConnectors.Remove(i);
        else
            ++i;
    }
}

void xC2dGraph::RemoveNode(xI2dGraphNode& node)
{
    unsigned const uIndex = m_vpNodes.Find(&node);
    if (uIndex == xCt::uMax)
    {
        // Not ours to destroy.
        xLog(xSLogLevel::Error, c_szTag, "RemoveNode: the node is not in the graph; nothing is removed");
        return;
    }
    // Has to come before the node is destroyed: the search reads m_pNode through the plugs, and
    // connectors left behind would point at plugs that are gone.
    _RemoveConnectorsOf(node);
    m_vpNodes.Remove(uIndex);
    _xDestroyGraphObject(&node);
}

// Matches by address, not by ends, so the argument must be an element of this graph's list, such
// as one returned by FindConnector. A copy with equal ends gives false. After a true result the
// reference no longer names the removed connector.
bool xC2dGraph::RemoveConnector(xC2dGraphConnector const& connector)
{
    for (unsigned u = 0; u < m_voConnectors.GetCount(); ++u)
        if (&m_voConnectors[u] == &connector)
        {
            m_voConnectors.Remove(u);
            return true;
        }
    return false;
}

void xC2dGraph::ClearNodes()
{
    m_voConnectors.Clear();
    xCTVector<xI2dGraphNode*> vpNodes;
    // The list is moved out first, so m_vpNodes no longer offers nodes that are being destroyed.
    vpNodes.TransferFrom(m_vpNodes);
    for (xI2dGraphNode* pNode : vpNodes)
        _xDestroyGraphObject(pNode);
}

// Lets go of the nodes without destroying them; the caller must have another owner for them.
// ClearNodes is the variant that destroys.
void xC2dGraph::UnrefAllNodesAndClearConnectors()
{
    m_voConnectors.Clear();
    m_vpNodes.Clear();
}

// Neither looks for an existing connector nor checks that the plugs belong to the graph. When
// several lead to one destination, the first in the list is the one that lookups and generation
// use. The returned pointer leads into m_voConnectors, so use it before the list changes.
xC2dGraphConnector* xC2dGraph::AddConnector(xI2dGraphPlug const& source, xI2dGraphPlug const& destination)
{
    return &m_voConnectors.AddCopy(
        xC2dGraphConnector(const_cast<xI2dGraphPlug*>(&source), const_cast<xI2dGraphPlug*>(&destination)));
}

xC2dGraphConnector const* xC2dGraph::FindConnector(xI2dGraphPlug const& source, xI2dGraphPlug const& destination) const
{
    for (xC2dGraphConnector const& rConnector : m_voConnectors)
        if (rConnector.m_pSource == &source && rConnector.m_pDestination == &destination)
            return &rConnector;
    return nullptr;
}

xC2dGraphConnector const* xC2dGraph::FindSourceConnectorOfPlug(xI2dGraphPlug const& plug) const
{
    for (xC2dGraphConnector const& rConnector : m_voConnectors)
        if (rConnector.m_pDestination == &plug)
            return &rConnector;
    return nullptr;
}

// Null means either that no connector ends at the plug or that the first one has no source.
xI2dGraphPlug* xC2dGraph::FindSourceOfPlug(xI2dGraphPlug const& plug) const
{
    xC2dGraphConnector const* const pConnector = FindSourceConnectorOfPlug(plug);
    return pConnector ? pConnector->m_pSource : nullptr;
}

bool xC2dGraph::IsPlugConnected(xI2dGraphPlug const& plug) const
{
    for (xC2dGraphConnector const& rConnector : m_voConnectors)
        if (rConnector.Uses(plug))
            return true;
    return false;
}

// Takes the box around the nodes and adds a margin of 50 on each side. One node at (10, 20) of
// size (100, 50) gives position (-40, -30) and size (200, 150). An empty graph gets a fixed place
// and size.
void xC2dGraph::AutoComputePosAndSize()
{
    if (m_vpNodes.IsEmpty())
    {
        m_v2Pos = xCVec2(100.0f, 100.0f);
        m_v2Size = xCVec2(250.0f, 150.0f);
        return;
    }
    xI2dGraphNode const& rFirst = *m_vpNodes[0];
    float fMinX = rFirst.m_v2Pos.m_fX, fMinY = rFirst.m_v2Pos.m_fY;
    float fMaxX = fMinX + rFirst.m_v2Size.m_fX, fMaxY = fMinY + rFirst.m_v2Size.m_fY;
    for (xI2dGraphNode const* pNode : m_vpNodes)
    {
        fMinX = std::min(fMinX, pNode->m_v2Pos.m_fX);
        fMinY = std::min(fMinY, pNode->m_v2Pos.m_fY);
        fMaxX = std::max(fMaxX, pNode->m_v2Pos.m_fX + pNode->m_v2Size.m_fX);
        fMaxY = std::max(fMaxY, pNode->m_v2Pos.m_fY + pNode->m_v2Size.m_fY);
    }
    m_v2Pos = xCVec2(fMinX - 50.0f, fMinY - 50.0f);
    m_v2Size = xCVec2(fMaxX - fMinX + 100.0f, fMaxY - fMinY + 100.0f);
}

// ---------------------------------------------------------------------------
// Generation.

namespace
{
// The source of each destination plug through its first connector.
using xTSources = std::unordered_map<xI2dGraphPlug const*, xI2dGraphPlug const*>;

// emplace keeps the entry already there, so the first connector wins, as in
// FindSourceConnectorOfPlug. The map spares generation a walk through the connectors for each
// plug.
xTSources GetSources(xCTVector<xC2dGraphConnector> const& connectors)
{
    xTSources oSources;
    oSources.reserve(connectors.GetCount());
    for (xC2dGraphConnector const& rConnector : connectors)
        if (rConnector.m_pDestination)
            oSources.emplace(rConnector.m_pDestination, rConnector.m_pSource);
    return oSources;
}

xI2dGraphPlug const* FindSource(xTSources const& sources, xI2dGraphPlug const& plug)
{
    // A connector without a source is stored as null, and so reads the same as an unconnected
    // plug.
    auto const it = sources.find(&plug);
    return it == sources.end() ? nullptr : it->second;
}

// What a source plug is called in the graph body: a graph input by its
// name, a node's result as "<uid>_<plug>".
xCTString<char> ResultName(xC2dGraph const& graph, xC2dGraphOutput& output, xI2dGraphPlug const& source)
{
    // A plug without an owner is also called by its bare name, just like a graph input.
    if (source.m_pNode == &graph || !source.m_pNode)
        return source.m_sName;
    xCTString<char> sName;
    sName.Print("%s_%s", output.GetUid(*source.m_pNode).Sz(), source.m_sName.Sz());
    return sName;
}

// The node whose result feeds the plug, when it is a node of the graph.
xI2dGraphNode const* FindSourceNode(xC2dGraph const& graph, xTSources const& sources, xI2dGraphPlug const& plug)
{
    xI2dGraphPlug const* const pSource = FindSource(sources, plug);
    xI2dGraphNode const* const pNode = pSource ? pSource->m_pNode : nullptr;
    // Null covers three cases: nothing connected, a plug without an owner, and an input of the
    // graph itself. None of them needs a call to be placed earlier.
    return pNode == &graph ? nullptr : pNode;
}

// Depth-first over the sources of the nodes' inputs that the outputs reach:
// true, logged with the nodes of the loop, when one leads back to itself.
bool HasCycle(xC2dGraph const& graph, xTSources const& sources)
{
    // 1 on the walk, 2 done.
    std::unordered_map<xI2dGraphNode const*, int> oMarks;
    // The nodes from the starting output down to the current one, kept only so that a loop can be
    // named in the log.
    xCTVector<xI2dGraphNode const*> vpWalk;
    auto Visit = [&](auto& visit, xI2dGraphNode const& node) -> bool {
        int& rMark = oMarks[&node];
        // A finished node is known to lead to no loop, so one shared by many inputs is walked only
        // once.
        if (rMark == 2)
            return false;
        if (rMark == 1)
        {
            xCTString<char> sNodes;
            // Starts at the first meeting with the node, leaving out those that merely lead to the
            // loop. With A fed by B, B by C and C by B, the walk is A, B, C and the log names B
            // and C.
            for (unsigned i = vpWalk.Find(&node); i < vpWalk.GetCount(); ++i)
                sNodes.AddPrint(" \"%s\"", vpWalk[i]->m_sName.Sz());
            xLog(xSLogLevel::Error, c_szTag, "Generate: the nodes%s form a cycle; nothing is written", sNodes.Sz());
            return true;
        }
        rMark = 1;
        vpWalk.AddCopy(&node);
        for (xI2dGraphPlug const* pPlug : node.m_vpInPlugs)
            if (xI2dGraphNode const* const pSource = FindSourceNode(graph, sources, *pPlug))
                if (visit(visit, *pSource))
                    return true;
        vpWalk.RemoveLast();
        oMarks[&node] = 2;
        return false;
    };
    // Only nodes reached from the outputs are walked. A loop among others goes unreported, and
    // OrderNodes never meets it either.
    for (xI2dGraphPlug const* pPlug : graph.m_vpOutPlugs)
        if (xI2dGraphNode const* const pSource = FindSourceNode(graph, sources, *pPlug))
            if (Visit(Visit, *pSource))
                return true;
    return false;
}

// The nodes the outputs depend on, each before the nodes using its results,
// by the passes that fix the order of the calls. Needs an acyclic graph.
void OrderNodes(xC2dGraph const& graph, xTSources const& sources, xCTVector<xI2dGraphNode const*>& order)
{
    // Each listed node's place, so that finding one does not walk the list.
    std::unordered_map<xI2dGraphNode const*, long> oPlaces;
    auto Replace = [&](unsigned from, unsigned to) {
        // Must follow each change of the list, over all the slots that shifted, or PlaceOf returns
        // stale places.
        for (unsigned k = from; k <= to && k < order.GetCount(); ++k)
            oPlaces[order[k]] = long(k);
    };
    auto PlaceOf = [&](xI2dGraphNode const* node) {
        auto const it = oPlaces.find(node);
        return it == oPlaces.end() ? -1L : it->second;
    };
    for (xI2dGraphPlug const* pPlug : graph.m_vpOutPlugs)
        // A graph input wired straight to an output needs no node.
        if (xI2dGraphNode const* const pSource = FindSourceNode(graph, sources, *pPlug))
            if (PlaceOf(pSource) < 0)
            {
                order.AddCopy(pSource);
                Replace(order.GetCount() - 1, order.GetCount() - 1);
            }
    // Repeats until a pass adds nothing. A node put in at the front lies behind the index, so its
    // own inputs are first looked at in the next pass.
    for (bool bAdded = true; bAdded;)
    {
        bAdded = false;
        for (long i = 0; i < long(order.GetCount()); ++i)
        {
            xI2dGraphNode const* const pNode = order[unsigned(i)];
            for (xI2dGraphPlug const* pPlug : pNode->m_vpInPlugs)
            {
                xI2dGraphNode const* const pSourceNode = FindSourceNode(graph, sources, *pPlug);
                if (!pSourceNode)
                    continue;
                long const lAt = PlaceOf(pSourceNode);
                if (lAt < 0)
                {
                    order.InsertCopy(0, pSourceNode);
                    Replace(0, order.GetCount() - 1);
                    // The insertion pushed the current node one slot up, and the index follows it.
                    // From [A] with inputs B and C the list becomes [B, A], then [C, B, A], with i
                    // going from 0 to 2.
                    ++i;
                    bAdded = true;
                }
                else if (lAt > i)
                {
                    // Just before the current node, and examined next.
                    unsigned const uTo = unsigned(std::max(i, 0L));
                    order.Remove(unsigned(lAt));
                    order.InsertCopy(uTo, pSourceNode);
                    Replace(uTo, unsigned(lAt));
                    // Steps back so that the loop's increment lands on the moved node. With [A, C,
                    // B] and A needing B, i is 0 and lAt is 2: the list becomes [B, A, C], i
                    // becomes -1, and B is examined at 0.
                    i = std::max(i - 1, -1L);
                }
            }
        }
    }
}
} // namespace

void xC2dGraph::Generate(xC2dGraphOutput& output) const
{
    // Tested before anything is written, so a cyclic graph leaves the output untouched.
    if (HasCycle(*this, GetSources(m_voConnectors)))
        return;
    // The three stages each run over all the nodes before the next begins, so PreGenerate has been
    // called on the last node before the first one writes text.
    for (xI2dGraphNode const* pNode : m_vpNodes)
        pNode->PreGenerate(output);
    xCTVector<xCTString<char>> vsWritten;
    for (xI2dGraphNode const* pNode : m_vpNodes)
    {
        xCTString<char> sUid = output.GetUid(*pNode);
        // Nodes that share a uid share one piece of text, so it is written for the first of them
        // only. This covers nodes no output depends on too, unlike the calls in GenerateInner.
        if (vsWritten.Find(sUid) != xCt::uMax)
            continue;
        vsWritten.AddCopy(sUid);
        pNode->Generate(output);
        output.m_sText.AddChar('\n');
    }
    for (xI2dGraphNode const* pNode : m_vpNodes)
        pNode->PostGenerate(output);
    // Set only after the nodes are written: this method ends by putting it back to null, so a
    // graph nested among the nodes would otherwise wipe it.
    output.m_pGraph = this;
    xI2dShaderGraphNode::Generate(output);
    output.m_pGraph = nullptr;
}

// Writes one call per node the outputs depend on, then the assignments to the outputs. A node with
// uid N, a float input fed by graph input x and a float output r gives "float N_r;" and "N(x,
// N_r);".
void xC2dGraph::GenerateInner(xC2dGraphOutput& output) const
{
    xTSources const oSources = GetSources(m_voConnectors);
    // OrderNodes needs an acyclic graph, and this method can be entered without Generate, so the
    // test is made here too.
    if (HasCycle(*this, oSources))
        return;
    xCTVector<xI2dGraphNode const*> vpOrder;
    OrderNodes(*this, oSources, vpOrder);
    xUInt32 const uFormat = output.m_uFormat;
    xCTString<char> sBody;
    for (xI2dGraphNode const* pNode : vpOrder)
    {
        xCTString<char> const sUid = output.GetUid(*pNode);
        // Results are passed as trailing arguments, so their variables must be declared ahead of
        // the call.
        for (xI2dGraphPlug const* pOut : pNode->m_vpOutPlugs)
            sBody.AddPrint("%s %s_%s;\n", pOut->GetTypeName().Sz(), sUid.Sz(), pOut->m_sName.Sz());
        sBody.AddStr(sUid);
        sBody.AddChar('(');
        bool bFirst = true;
        // Shared by the input and output loops, so the comma is right even for a node without
        // inputs.
        auto Separate = [&] {
            if (!bFirst)
                sBody.AddStr(", "_xs);
            bFirst = false;
        };
        for (xI2dGraphPlug const* pIn : pNode->m_vpInPlugs)
        {
            Separate();
            xI2dGraphPlug const* const pSource = FindSource(oSources, *pIn);
            if (!pSource)
            {
                // Recorded for the user of the output; the call still receives the plug's default
                // text as its argument.
                if (IsTexture(*pIn))
                    output.m_vpUnconnectedTextures.AddCopy(pIn);
                OpenConversion(sBody, uFormat, pIn->GetTypeName());
                sBody.AddStr(pIn->GetDefaultValueAsString());
                CloseConversion(sBody, uFormat);
                continue;
            }
            xCTString<char> const sArgument = ResultName(*this, output, *pSource);
            // Comes before the type comparison, so a texture argument is never wrapped in a
            // conversion.
            if (IsTexture(*pIn))
                sBody.AddPrint("X_PARAM_TEX(%s)", sArgument.Sz());
            else if (pIn->GetTypeName() != pSource->GetTypeName())
            {
                OpenConversion(sBody, uFormat, pIn->GetTypeName());
                sBody.AddStr(sArgument);
                CloseConversion(sBody, uFormat);
            }
            else
                sBody.AddStr(sArgument);
        }
        for (xI2dGraphPlug const* pOut : pNode->m_vpOutPlugs)
        {
            Separate();
            sBody.AddPrint("%s_%s", sUid.Sz(), pOut->m_sName.Sz());
        }
        sBody.AddStr(");\n\n"_xs);
    }
    for (xI2dGraphPlug const* pOut : m_vpOutPlugs)
    {
        xI2dGraphPlug const* const pSource = FindSource(oSources, *pOut);
        if (!pSource)
        {
            // The default is written as it stands, without the conversion that an unconnected node
            // input gets.
            sBody.AddPrint("%s = %s;\n", pOut->m_sName.Sz(), pOut->GetDefaultValueAsString().Sz());
            continue;
        }
        xCTString<char> const sSource = ResultName(*this, output, *pSource);
        sBody.AddPrint("%s = ", pOut->m_sName.Sz());
        // Converts even when both types agree, unlike the arguments above: for HLSL a float4
        // output gets "(float4)(N_r)".
        OpenConversion(sBody, uFormat, pOut->GetTypeName());
        sBody.AddStr(sSource);
        CloseConversion(sBody, uFormat);
        sBody.AddStr(";\n"_xs);
    }
    // The body is collected apart and added in one piece at the end.
    output.m_sText.AddStr(sBody);
}
