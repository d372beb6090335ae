// The render cache of a scene graph: the lights of the graph by kind and its
// attached 3-D objects sorted into five renderable lists by class and one
// list of those not renderable at the moment, so that a view collects what
// it draws without walking the tree. Every list is intrusive, newest first.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Scene/x3dObject.h"

class xC3dLightBase;
class xIDrawPrimitiveHandler;

class xCSceneGraphRenderCache
{
public:
    using xCObjectList = xCTNodeList<xI3dObject, 1u>;
    using xCLightList = xCTNodeList<xC3dLightBase>;

    static constexpr unsigned c_uRenderableListCount = 5;
    // The class ids that have lists of their own.
    static constexpr xUInt32 c_u32AnimGraphic3dObjectId = 0x1600u;
    static constexpr xUInt32 c_u32Graphic3dObjectId = 0x16ABu;
    static constexpr xUInt32 c_u32ParticlesEmitter3dObjectId = 0x5A18EAFu;
    static constexpr xUInt32 c_u32ParticlesEmitterLegacy3dObjectId = 0x16B4u;
    static constexpr xUInt32 c_u32PartHolder3dObjectId = 0x780088u;

    xCSceneGraphRenderCache() = default;
    xCSceneGraphRenderCache(xCSceneGraphRenderCache const&) = delete;
    xCSceneGraphRenderCache& operator=(xCSceneGraphRenderCache const&) = delete;

    // 1 animated objects, 2 graphic objects, 3 particle emitters, 4 legacy
    // emitters and particle holders, 0 any other class (the trails).
    unsigned GetRenderableListIndex(xUInt32 classId) const;
    xCObjectList& GrabRenderableList(xUInt32 classId) { return m_aoRenderable[GetRenderableListIndex(classId)]; }
    xCObjectList const& GetRenderableList(xUInt32 classId) const
    {
        return m_aoRenderable[GetRenderableListIndex(classId)];
    }
    xCObjectList const& GetRenderableListAt(unsigned index) const { return m_aoRenderable[index]; }
    xCObjectList const& GetNonRenderableList() const { return m_oNonRenderable; }

    xCLightList& GrabOmniLights() { return m_oOmniLights; }
    xCLightList& GrabSpotLights() { return m_oSpotLights; }
    xCLightList& GrabDirectionalLights() { return m_oDirectionalLights; }
    xCLightList const& GetOmniLights() const { return m_oOmniLights; }
    xCLightList const& GetSpotLights() const { return m_oSpotLights; }
    xCLightList const& GetDirectionalLights() const { return m_oDirectionalLights; }

    // Files the object first in the list its renderable flag chooses.
    void AddObject(xI3dObject& object);
    // Unlinks the object from the list it is in, if any.
    void RemoveObject(xI3dObject& object);
    // The class list when the object is renderable, else the non-renderable list.
    xCObjectList& _GrabObjectList(xI3dObject& object);
    // Moves the object first in its class list, or in the non-renderable list.
    void ObjectTurnsRenderable(xI3dObject& object);
    void ObjectTurnsNonRenderable(xI3dObject& object);

    // Every renderable object inserts its draw primitives into the handler,
    // lists 0 to 4 each from its newest object. Graphic and animated
    // objects insert themselves; the others through xIPipelineDrawable:
    // InsertToPipeline2 for list 3 (emitter objects), InsertToPipeline else.
    void InsertRenderableObjectsToPipeline(xIDrawPrimitiveHandler& handler) const;

    // Calls visit(object) for every renderable object: lists 0 to 4, each
    // from its newest object.
    template <class F>
    void ForEachRenderableObject(F&& visit) const
    {
        for (xCObjectList const& rList : m_aoRenderable)
            for (xI3dObject const& rObject : rList)
                visit(rObject);
    }

private:
    void _MoveTo(xI3dObject& object, xCObjectList& list);

    xCLightList m_oOmniLights;
    xCLightList m_oSpotLights;
    xCLightList m_oDirectionalLights;
    xCObjectList m_aoRenderable[c_uRenderableListCount];
    xCObjectList m_oNonRenderable;
};
