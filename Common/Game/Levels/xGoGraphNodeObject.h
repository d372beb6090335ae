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
    // Shares the plugs and the object of the other node. The plugs stay the
    // other node's: this copy never destroys them.
    xCGoGraphNodeObject(xCGoGraphNodeObject const& other);
    xCGoGraphNodeObject& operator=(xCGoGraphNodeObject const&) = delete;
    ~xCGoGraphNodeObject() override;

    // The node part, then the object as a pointer into the saved object table.
    bool Serialize(xISerializer& serializer) override;
    void GenerateInner(xC2dGraphOutput&) const override {}

    // Named after the object's class, sized (100, 20 per input plug + 20).
    void SetObject(xCGameObject& object);
    xCGameObject* GetObject() const { return m_pObject; }
    bool SharesPlugs() const { return m_bSharedPlugs; }

private:
    // Not owned.
    xCGameObject* m_pObject = nullptr;
    bool m_bSharedPlugs = false;
};
