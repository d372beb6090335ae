// Shared pieces of the scene-graph tests: an object whose class id a test
// chooses and whose destruction is counted, and a node that records its
// graph hooks.
#pragma once

#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"

#include <string>
#include <vector>

class xCTestObject : public xI3dObject
{
public:
    explicit xCTestObject(xUInt32 classId = 0x16ABu, xCBox3 const& bounds = c_oUnitBox, int* destroyed = nullptr)
        : m_u32ClassId(classId), m_pDestroyed(destroyed)
    {
        SetLocalBounds(bounds);
    }
    ~xCTestObject() override
    {
        if (m_pDestroyed)
            ++*m_pDestroyed;
    }
    xUInt32 GetClassId() const override { return m_u32ClassId; }

    static constexpr xCBox3 c_oUnitBox{xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)};

private:
    xUInt32 m_u32ClassId;
    int* m_pDestroyed;
};

class xCRecordingNode : public xCBasic3dGraphNode
{
public:
    xCRecordingNode(std::string name, std::vector<std::string>& log) : m_sName(std::move(name)), m_pLog(&log) {}
    ~xCRecordingNode() override { DetachFromParent(); }
    void AddedToGraph() override { m_pLog->push_back("+" + m_sName); }
    void RemovingFromGraph() override { m_pLog->push_back("-" + m_sName); }

private:
    std::string m_sName;
    std::vector<std::string>* m_pLog;
};

// Where the object is filed: "renderable <list>", "hidden" or "none".
inline std::string xFindObjectList(xCSceneGraph const& graph, xI3dObject const& object)
{
    xCSceneGraphRenderCache const& rCache = graph.GetRenderCache();
    for (unsigned i = 0; i < xCSceneGraphRenderCache::c_uRenderableListCount; ++i)
        for (xI3dObject const& rObject : rCache.GetRenderableListAt(i))
            if (&rObject == &object)
                return "renderable " + std::to_string(i);
    for (xI3dObject const& rObject : rCache.GetNonRenderableList())
        if (&rObject == &object)
            return "hidden";
    return "none";
}
