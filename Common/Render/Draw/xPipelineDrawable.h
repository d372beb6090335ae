// The drawing entry point of 3-D objects the render cache cannot name: the
// particle holders, emitter objects and trails of the effects layer derive
// from it beside xI3dObject, and the cache calls it for its lists 0, 3 and 4.
#pragma once

class xI3dGraphNode;
class xIDrawPrimitiveHandler;

class xIPipelineDrawable
{
public:
    virtual ~xIPipelineDrawable() = default;
    // Lists 0 (trails) and 4 (holders and legacy emitters).
    virtual void InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node) = 0;
    // List 3 (emitter objects): the renderers of the object's effect insert.
    virtual void InsertToPipeline2(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node)
    {
        InsertToPipeline(handler, node);
    }
};
