// The node of an editable 2-D graph: its input and output plugs (owned), a
// place and size in the graph, a display name, and the generation hooks
// through which a node writes its code.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec2.h"

class xC2dGraphOutput;
class xCResourceRef;
class xI2dGraphPlug;

class xI2dGraphNode : public xISerializable
{
    xMETA_CLASS(xI2dGraphNode, xISerializable, 0x0000179E);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xI2dGraphNode() = default;
    // A node owns its plugs: copies go through CloneObject, which copies them.
    xI2dGraphNode(xI2dGraphNode const&) = delete;
    xI2dGraphNode& operator=(xI2dGraphNode const&) = delete;
    // Destroys the plugs.
    ~xI2dGraphNode() override;

    // The plugs (owned), place, size and name; minor 0 kept one more text.
    bool Serialize(xISerializer& serializer) override;

    virtual void PreGenerate(xC2dGraphOutput&) const {}
    virtual void PostGenerate(xC2dGraphOutput&) const {}
    virtual void Generate(xC2dGraphOutput&) const {}
    virtual void GenerateInner(xC2dGraphOutput& output) const = 0;
    virtual int GetDrawLayer() const { return 0; }
    virtual xCColor GetDrawColor() const { return xColors::White; }
    virtual void BuildResourceDependencies(xCTVector<xCResourceRef>&) const {}
    virtual void OnPlugOrderModified() {}

    // Append the plug, which the node owns from now on, as an input (output)
    // named name; it is returned.
    xI2dGraphPlug& _AddInPlug(xI2dGraphPlug& plug, xCTStr<char> const& name);
    xI2dGraphPlug& _AddPlugOut(xI2dGraphPlug& plug, xCTStr<char> const& name);
    // Takes the plug out of its list without destroying it; connectors to it stay.
    void _RemovePlug(xI2dGraphPlug& plug);
    void RemoveAllPlugs();
    // Swap with the neighbour in the plug's own list; false when there is none.
    bool MovePlugUp(xI2dGraphPlug& plug);
    bool MovePlugDown(xI2dGraphPlug& plug);

    // The first output plug, or null.
    xI2dGraphPlug* GetSingleOutPlug() const { return m_vpOutPlugs.IsEmpty() ? nullptr : m_vpOutPlugs[0]; }
    xI2dGraphPlug* FindInPlugByName(xCTStr<char> const& name) const;
    xI2dGraphPlug* FindOutPlugByName(xCTStr<char> const& name) const;

    // The plugs of a graph file (its inputs, then its outputs) or of a node
    // file's header replace this node's; false when the file does not load.
    bool LoadPlugsFromFile(xCTStr<char> const& path);
    // Appends a node file's body, its "{plug}" names made bare; nothing when
    // the file does not open.
    void GenerateFromFile(xCTStr<char> const& path, xC2dGraphOutput& output) const;
    void PreGenerateFromFile(xCTStr<char> const&, xC2dGraphOutput&) const {}

    // In display order; owned.
    xCTVector<xI2dGraphPlug*> m_vpInPlugs;
    xCTVector<xI2dGraphPlug*> m_vpOutPlugs;
    // Top-left corner in graph coordinates.
    xCVec2 m_v2Pos{0.0f, 0.0f};
    xCVec2 m_v2Size{160.0f, 100.0f};
    // The display name, also the stem of the node's identifier in generated code.
    xCTString<char> m_sName;
    // Neither is stored nor read.
    bool m_bFlag = false;
    xCTResourcePtr<xIResource> m_pHandle;

private:
    xI2dGraphPlug& _AddPlug(xCTVector<xI2dGraphPlug*>& list, xUInt32 direction, xI2dGraphPlug& plug,
                            xCTStr<char> const& name);
    bool _MovePlug(xI2dGraphPlug& plug, int step);
};

// Destroys a graph object through its meta class; null is skipped.
void _xDestroyGraphObject(xISerializable* object);
