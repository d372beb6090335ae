// File nodes: graph nodes whose plugs and code come from a file named by a
// file identifier, either a node file (".shnode") or a graph file (a shader
// block ".sb.xt" or a whole source ".px.xt"), which then stands as a
// sub-graph whose inputs and outputs are the node's plugs.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dShaderGraphNode.h"

class xCPixelShaderFxGraph;

class xIFile2dGraphNode : public xI2dShaderGraphNode
{
    xMETA_ABSTRACT_CLASS(xIFile2dGraphNode, xI2dShaderGraphNode, 0x0526F56D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Named after the identifier; a non-empty one's file gives the plugs.
    explicit xIFile2dGraphNode(xCTStr<char> const& id);
    ~xIFile2dGraphNode() override;

    // A graph file's sub-graph, loaded for one pass: its nodes' functions go
    // into the same output, before this node's.
    void PreGenerate(xC2dGraphOutput& output) const override;
    void GenerateInner(xC2dGraphOutput& output) const override;
    void PostGenerate(xC2dGraphOutput& output) const override;
    // The file's reference, then for a graph file its nodes' dependencies.
    void BuildResourceDependencies(xCTVector<xCResourceRef>& references) const override;

    xCTString<char> Ui_GetFileId() const { return m_sFileId; }
    xCTString<char> const& GetFileName() const { return m_sFileName; }
    bool IsGraphFile() const { return m_bIsGraphFile; }

protected:
    void _ResolveFileIdToFileName();

    xCTString<char> m_sFileId;
    xCTString<char> m_sFileName;
    bool m_bIsGraphFile = false;
    // Owned while set.
    mutable xCPixelShaderFxGraph* m_pSubGraph = nullptr;

private:
    void _ReleaseSubGraph() const;
};

class xCFile2dGraphNode : public xIFile2dGraphNode
{
    xMETA_CLASS(xCFile2dGraphNode, xIFile2dGraphNode, 0x0526FC0B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFile2dGraphNode() : xIFile2dGraphNode(xCTStr<char>()) {}
    explicit xCFile2dGraphNode(xCTStr<char> const& id) : xIFile2dGraphNode(id) {}

    // The node fields, then the identifier; loading resolves it again.
    bool Serialize(xISerializer& serializer) override;
    // Brings the plugs in step with the file: new plugs are added, plugs the
    // file dropped are renamed "..._OBSOLETE_" and keep their connectors.
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    xCColor GetDrawColor() const override;

    // Nothing for the current identifier; otherwise the plugs of the new file.
    void SetNodeFileId(xCTStr<char> const& id);

    static constexpr char const* c_szObsoleteSuffix = "_OBSOLETE_";
};
