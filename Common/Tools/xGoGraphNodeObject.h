// A node of the game-object graph: it stands for one game object of a level.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dGraphNode.h"

class xCGameObject;

class xCGoGraphNodeObject : public xI2dGraphNode
{
    xMETA_CLASS(xCGoGraphNodeObject, xI2dGraphNode, 0x00001693);

public:
    xCGoGraphNodeObject() = default;

    void GenerateInner(xC2dGraphOutput&) const override {}

    xCGameObject* GetObject() const { return m_pObject; }

private:
    // Not owned.
    xCGameObject* m_pObject = nullptr;
};
