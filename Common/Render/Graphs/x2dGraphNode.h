// The node of an editable 2-D graph: a place and size in the graph, a display
// name, and the generation hooks through which a node writes its code. The
// plug lists are not built yet.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec2.h"

class xC2dGraphOutput;
class xCResourceRef;

class xI2dGraphNode : public xISerializable
{
    xMETA_CLASS(xI2dGraphNode, xISerializable, 0x0000179E);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xI2dGraphNode() = default;
    xI2dGraphNode(xI2dGraphNode const&) = default;
    ~xI2dGraphNode() override = default;

    virtual void PreGenerate(xC2dGraphOutput&) const {}
    virtual void PostGenerate(xC2dGraphOutput&) const {}
    virtual void Generate(xC2dGraphOutput&) const {}
    virtual void GenerateInner(xC2dGraphOutput& output) const = 0;
    virtual int GetDrawLayer() const { return 0; }
    virtual xCColor GetDrawColor() const { return xColors::White; }
    virtual void BuildResourceDependencies(xCTVector<xCResourceRef>&) const {}
    virtual void OnPlugOrderModified() {}

    // Top-left corner in graph coordinates.
    xCVec2 m_v2Pos{0.0f, 0.0f};
    xCVec2 m_v2Size{160.0f, 100.0f};
    // The display name, also the stem of the node's identifier in generated code.
    xCTString<char> m_sName;
};
