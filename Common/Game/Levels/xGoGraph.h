// The game-object graph: the editor's node graph of the objects of a level,
// one node per object. Nothing in the game adds nodes; levels clear it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Graphs/x2dGraph.h"

class xCGameObject;
class xCGoGraphNodeObject;

class xCGoGraph : public xC2dGraph
{
    xMETA_CLASS(xCGoGraph, xC2dGraph, 0x00001692);

public:
    // Named "GoGraph".
    xCGoGraph();

    // The first node standing for the object, or null.
    xCGoGraphNodeObject* FindNodeFromGo(xCGameObject const& object) const;
    // Removes the object's first node; nothing when it has none.
    void OnGoDeleting(xCGameObject const& object);
    void Update() {}
};
