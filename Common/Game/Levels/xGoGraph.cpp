// The game-object graph: registration and node look-up.
#include "Common/Game/Levels/xGoGraph.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGoGraphNodeObject.h"

// Maps a game object to its graph node by scanning the node list and comparing addresses, and uses
// that look-up to drop the node when the object goes.
xREGISTER_CLASS(xCGoGraph);

xCGoGraph::xCGoGraph() { m_sName = "GoGraph"_xs; }

xCGoGraphNodeObject* xCGoGraph::FindNodeFromGo(xCGameObject const& object) const
{
    for (xI2dGraphNode* pNode : GetNodes())
    {
        // Nodes of other classes cast to null and are skipped.
        xCGoGraphNodeObject* const pObjectNode = dynamic_cast<xCGoGraphNodeObject*>(pNode);
        if (pObjectNode && pObjectNode->GetObject() == &object)
            return pObjectNode;
    }
    return nullptr;
}

void xCGoGraph::OnGoDeleting(xCGameObject const& object)
{
    if (xCGoGraphNodeObject* const pNode = FindNodeFromGo(object))
        RemoveNode(*pNode);
}
