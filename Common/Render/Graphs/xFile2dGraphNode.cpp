// File nodes: registration, sub-graphs for one generation pass, resource
// dependencies, the stored form and the plug synchronisation after loading.
#include "Common/Render/Graphs/xFile2dGraphNode.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Render/Graphs/xPixelShaderFxGraph.h"
#include "Common/Render/Graphs/x2dGraphPlug.h"
#include "Common/Render/Graphs/xShaderGraph.h"
#include "Common/Render/Graphs/xShaderNodeFile.h"

// Gives a graph node the plugs and code of a file, which is either a node file read directly or a
// graph file loaded as a temporary sub-graph. The identifier is the stored value; the file name
// and the graph flag are derived from it and must be resolved again whenever it changes. For a
// graph file a generation pass must run PreGenerate, Generate and PostGenerate in that order,
// since the first loads the sub-graph, the second reads it and the last frees it. After loading,
// the node's own plugs are compared by name with those the file now has.
xREGISTER_CLASS(xIFile2dGraphNode);
xREGISTER_CLASS(xCFile2dGraphNode);

void xIFile2dGraphNode::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_GETTER_PROPERTY(oClass, 102515928, Ui_GetFileId).SetLabel("File Identifier"_xs);
}

xIFile2dGraphNode::xIFile2dGraphNode(xCTStr<char> const& id)
{
    m_sFileId = id;
    m_sName = id;
    // Must come before the plugs are loaded, because it sets the file name they are read from.
    _ResolveFileIdToFileName();
    if (!id.IsEmpty())
        LoadPlugsFromFile(m_sFileName);
}

xIFile2dGraphNode::~xIFile2dGraphNode() { _ReleaseSubGraph(); }

void xIFile2dGraphNode::_ResolveFileIdToFileName()
{
    m_sFileName = xCShaderGraph::GetResolvedFilePath(m_sFileId);
    m_bIsGraphFile = xCShaderGraph::IsGraphFilePath(m_sFileName);
}

// Const because the generation methods are; the pointer is mutable. Resetting it to null makes a
// second release harmless and tells GenerateInner that there is no sub-graph.
void xIFile2dGraphNode::_ReleaseSubGraph() const
{
    delete m_pSubGraph;
    m_pSubGraph = nullptr;
}

void xIFile2dGraphNode::PreGenerate(xC2dGraphOutput& output) const
{
    if (!m_bIsGraphFile)
        return;
    // Drops a sub-graph left by an earlier pass that did not reach PostGenerate, which the
    // assignment below would otherwise leak.
    _ReleaseSubGraph();
    // Held while the sub-graph's own file nodes load theirs.
    xCShaderGraphFileScope const oScope(m_sFileName);
    // When the scope is not entered the sub-graph stays null, so GenerateInner adds nothing and
    // this node's function is written with an empty body.
    if (!oScope.IsEntered())
        return;
    m_pSubGraph = xCShaderGraph::LoadGraphFile(m_sFileName);
    if (!m_pSubGraph)
        return;
    xCTVector<xI2dGraphNode*> const& rNodes = m_pSubGraph->GetNodes();
    // Each step finishes for all nodes before the next begins: nested file nodes put their
    // sub-graphs' functions into the output here, ahead of the functions of this sub-graph's
    // nodes.
    for (xI2dGraphNode const* pNode : rNodes)
        pNode->PreGenerate(output);
    for (xI2dGraphNode const* pNode : rNodes)
        pNode->Generate(output);
    // Frees the sub-graphs of nested file nodes, which their Generate has just used. This node's
    // own stays until its PostGenerate, because GenerateInner still reads it.
    for (xI2dGraphNode const* pNode : rNodes)
        pNode->PostGenerate(output);
}

void xIFile2dGraphNode::GenerateInner(xC2dGraphOutput& output) const
{
    if (!m_bIsGraphFile)
        GenerateFromFile(m_sFileName, output);
    else if (m_pSubGraph)
        m_pSubGraph->GenerateInner(output);
}

void xIFile2dGraphNode::PostGenerate(xC2dGraphOutput&) const
{
    if (m_bIsGraphFile)
        _ReleaseSubGraph();
}

void xIFile2dGraphNode::BuildResourceDependencies(xCTVector<xCResourceRef>& references) const
{
    unsigned uSize = 0;
    // A file that is missing, unreadable or of zero size adds no reference and is not searched
    // further.
    if (m_sFileName.IsEmpty() || !xFile::GetFileSize(m_sFileName.Sz(), uSize) || uSize == 0)
        return;
    xCTString<char> sPath = m_sFileName;
    xFilePath::SimplifyPath(sPath, false);
    xCResourceRef oReference;
    if (!oReference.SetFromFilePath(sPath))
        return;
    // Keeps a file used by several nodes from being listed twice. A graph file's contents are
    // still visited when its reference was already there.
    if (references.Find(oReference) == xCt::uMax)
        references.AddCopy(oReference);
    if (!m_bIsGraphFile)
        return;
    xCTString<char> sFile;
    oReference.GetFilePath(sFile, false);
    xCShaderGraphFileScope const oScope(sFile);
    if (!oScope.IsEntered())
        return;
    // A local graph rather than m_pSubGraph, so collecting dependencies does not disturb a
    // generation pass; it is deleted once its nodes have been asked.
    if (xCPixelShaderFxGraph* const pGraph = xCShaderGraph::LoadGraphFile(sFile))
    {
        pGraph->BuildResourceDependencies(references);
        delete pGraph;
    }
}

// ---------------------------------------------------------------------------

void xCFile2dGraphNode::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Graph File Node"_xs); }

bool xCFile2dGraphNode::Serialize(xISerializer& serializer)
{
    if (!xIFile2dGraphNode::Serialize(serializer) || !serializer.Serialize(m_sFileId, "m_sFileId"))
        return false;
    // The file name and graph flag are not stored, so a loaded node would otherwise keep those of
    // the empty identifier it was constructed with.
    if (!serializer.IsSaving())
        _ResolveFileIdToFileName();
    return true;
}

namespace
{
bool HasPlugNamed(xCTVector<xI2dGraphPlug*> const& plugs, xCTStr<char> const& name)
{
    for (xI2dGraphPlug const* pPlug : plugs)
        if (pPlug->m_sName == name)
            return true;
    return false;
}
} // namespace

void xCFile2dGraphNode::OnPostLoad(xISerializerPostLoad& serializer)
{
    xIFile2dGraphNode::OnPostLoad(serializer);
    // Loaded with a file read for its plugs: this node's own are not used.
    if (m_sFileId.IsEmpty() || xCShaderGraph::IsReadingPlugsOnly())
        return;
    // A scratch node that only holds the file's current plugs. If the file cannot be read, the
    // method returns with the node's own plugs, and so their connectors, untouched.
    xCFile2dGraphNode oFile;
    if (!oFile.LoadPlugsFromFile(m_sFileName))
        return;
    for (bool bInputs : {true, false})
    {
        xCTVector<xI2dGraphPlug*> const& rFile = bInputs ? oFile.m_vpInPlugs : oFile.m_vpOutPlugs;
        xCTVector<xI2dGraphPlug*>& rOwn = bInputs ? m_vpInPlugs : m_vpOutPlugs;
        for (xI2dGraphPlug const* pPlug : rFile)
        {
            if (HasPlugNamed(rOwn, pPlug->m_sName))
                continue;
            // The new plug is a separate object of the same class, since the file's plug goes away
            // with the scratch node.
            xIMetaClass* const pClass = pPlug->GetMetaClass();
            xISerializable* const pObject = pClass ? static_cast<xISerializable*>(pClass->CreateObject()) : nullptr;
            xI2dGraphPlug* const pNew = dynamic_cast<xI2dGraphPlug*>(pObject);
            if (!pNew)
            {
                _xDestroyGraphObject(pObject);
                continue;
            }
            if (bInputs)
                _AddInPlug(*pNew, pPlug->m_sName);
            else
                _AddPlugOut(*pNew, pPlug->m_sName);
        }
        // Plugs added just above carry names from the file and are passed over. The suffix is
        // added once: "Tint" becomes "Tint_OBSOLETE_", and on the next load the suffix is found
        // and the name stays.
        for (xI2dGraphPlug* pPlug : rOwn)
            if (!HasPlugNamed(rFile, pPlug->m_sName) && pPlug->m_sName.FindFirstIndex(xCTStr<char>(c_szObsoleteSuffix)) < 0)
                pPlug->m_sName.AddStr(xCTStr<char>(c_szObsoleteSuffix));
    }
}

xCColor xCFile2dGraphNode::GetDrawColor() const
{
    return m_bIsGraphFile ? xCColor(0.9f, 0.9f, 1.0f, 1.0f) : xColors::White;
}

void xCFile2dGraphNode::SetNodeFileId(xCTStr<char> const& id)
{
    // Setting the same identifier again must not reach RemoveAllPlugs, which would discard the
    // present plugs.
    if (id == m_sFileId)
        return;
    RemoveAllPlugs();
    m_sFileId = id;
    _ResolveFileIdToFileName();
    LoadPlugsFromFile(m_sFileName);
}
