// The render cache's lists.
#include "Common/Render/Scene/xSceneGraphRenderCache.h"

#include "Common/Render/Draw/xPipelineDrawable.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"

// Files the objects of a scene graph into lists and feeds the renderable ones to a draw handler.
// AddObject stores a list index, derived from the class id, on the object itself; later moves
// between the renderable and non-renderable lists read that stored index instead of the class id.
// AddObject therefore has to run before ObjectTurnsRenderable. Drawing walks the five renderable
// lists and leaves the non-renderable one alone.
unsigned xCSceneGraphRenderCache::GetRenderableListIndex(xUInt32 classId) const
{
    switch (classId)
    {
    case c_u32AnimGraphic3dObjectId:
        return 1;
    case c_u32Graphic3dObjectId:
        return 2;
    case c_u32ParticlesEmitter3dObjectId:
        return 3;
    case c_u32ParticlesEmitterLegacy3dObjectId:
    case c_u32PartHolder3dObjectId:
        return 4;
    default:
        return 0;
    }
}

void xCSceneGraphRenderCache::AddObject(xI3dObject& object)
{
    // The index is stored first because _GrabObjectList reads it. Objects not renderable now get
    // it too, ready for ObjectTurnsRenderable.
    object._SetRenderableListIndex(GetRenderableListIndex(object.GetClassId()));
    _GrabObjectList(object).AddFirst(object);
}

void xCSceneGraphRenderCache::RemoveObject(xI3dObject& object)
{
    // The link knows its own list, so removal still works when the renderable flag has already
    // changed.
    xI3dObject::xCCacheLink& rLink = object;
    if (_xCNodeListBase* const pList = rLink.GetList())
        pList->_Remove(rLink);
}

xCSceneGraphRenderCache::xCObjectList& xCSceneGraphRenderCache::_GrabObjectList(xI3dObject& object)
{
    return object.IsRenderable() ? m_aoRenderable[object._GetRenderableListIndex()] : m_oNonRenderable;
}

void xCSceneGraphRenderCache::ObjectTurnsRenderable(xI3dObject& object)
{
    _MoveTo(object, m_aoRenderable[object._GetRenderableListIndex()]);
}

void xCSceneGraphRenderCache::ObjectTurnsNonRenderable(xI3dObject& object)
{
    _MoveTo(object, m_oNonRenderable);
}

void xCSceneGraphRenderCache::_MoveTo(xI3dObject& object, xCObjectList& list)
{
    RemoveObject(object);
    list.AddFirst(object);
}

void xCSceneGraphRenderCache::InsertRenderableObjectsToPipeline(xIDrawPrimitiveHandler& handler) const
{
    for (unsigned uList = 0; uList < c_uRenderableListCount; ++uList)
        for (xI3dObject const& rObject : m_aoRenderable[uList])
        {
            // The node is dereferenced for every insertion below, so an object without one is
            // skipped.
            xI3dGraphNode* const pNode = rObject.GetNode();
            if (!pNode)
                continue;
            // Tested first, so a graphic object is inserted once even if it also implements
            // xIPipelineDrawable.
            if (auto const* const pGraphic = dynamic_cast<xCGraphic3dObject const*>(&rObject))
                pGraphic->InsertToPipeline(handler, *pNode);
            // The cache files objects it was given to change: drawing them
            // keeps their visibility bookkeeping.
            else if (auto* const pDrawable = dynamic_cast<xIPipelineDrawable*>(const_cast<xI3dObject*>(&rObject)))
            {
                if (uList == 3)
                    pDrawable->InsertToPipeline2(handler, *pNode);
                else
                    pDrawable->InsertToPipeline(handler, *pNode);
            }
        }
}
