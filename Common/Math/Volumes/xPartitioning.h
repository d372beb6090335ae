// Spatial partitioning: objects filed by their bounding box as agents, and
// traversers that report the agents of chosen types overlapping a query.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

class xCBox3;
class xCDebugDrawInfo;
class xCFrustum;
class xCImRenderer;
class xCMatrix4;
class xCVec3;
class xIPartitioningTraverser;

// One filed object. The partitioning creates and destroys it; its client
// keeps its box up to date and activates it while the object takes part.
class xIPartitioningAgent
{
public:
    virtual ~xIPartitioningAgent() = default;
    virtual void UpdateBoundingAlignedBox(xCBox3 const& box) = 0;
    // The axis-aligned bounds of the box transformed by m.
    virtual void UpdateBoundingBox(xCBox3 const& box, xCMatrix4 const& m) = 0;
    // The cube centre ± radius.
    virtual void UpdateBoundingSphere(xCVec3 const& centre, xFloat radius) = 0;
    virtual void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const = 0;
    // Only active agents are found by traversals.
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

    void* GetOwner() const { return m_pOwner; }
    void SetOwner(void* owner) { m_pOwner = owner; }
    xUInt32 GetType() const { return m_uType; }
    xCColor const& GetDebugColor() const { return m_oDebugColor; }
    void SetDebugColor(xCColor const& color) { m_oDebugColor = color; }

protected:
    explicit xIPartitioningAgent(xUInt32 type) : m_uType(type) {}
    xIPartitioningAgent(xIPartitioningAgent const&) = delete;
    xIPartitioningAgent& operator=(xIPartitioningAgent const&) = delete;

private:
    // The client's object; the partitioning never reads it.
    void* m_pOwner = nullptr;
    xUInt32 m_uType;
    xCColor m_oDebugColor = xColors::White;
};

// Walks the agents near a query and calls back for each one reported.
class xIPartitioningTraverser
{
public:
    using xFCallback = void (*)(xIPartitioningTraverser&, xIPartitioningAgent&);

    virtual ~xIPartitioningTraverser() = default;
    // The active agents of the filtered types, other than agent, whose box
    // overlaps agent's box.
    virtual void TraverseAgentNearbies(xFCallback callback, xIPartitioningAgent const& agent, void* userData) = 0;
    // Not offered by the quad-trees: they report nothing.
    virtual void TraverseFrustumNearbies(xFCallback callback, xCFrustum const& frustum, void* userData);
    virtual void TraverseSphereNearbies(xFCallback callback, xCVec3 const& centre, xFloat radius, void* userData);

    // The agent types to visit, in visiting order; empty means every type in
    // increasing order.
    xCTVector<xUInt32>& GrabTypeFilter() { return m_vuTypeFilter; }
    xCTVector<xUInt32> const& GetTypeFilter() const { return m_vuTypeFilter; }
    // Those of the traversal in progress.
    void* GetUserData() const { return m_pUserData; }
    xFCallback GetCallback() const { return m_pCallback; }

protected:
    xIPartitioningTraverser() = default;
    xIPartitioningTraverser(xIPartitioningTraverser const&) = delete;
    xIPartitioningTraverser& operator=(xIPartitioningTraverser const&) = delete;

    xCTVector<xUInt32> m_vuTypeFilter;
    void* m_pUserData = nullptr;
    xFCallback m_pCallback = nullptr;
};

class xIPartitioning
{
public:
    virtual ~xIPartitioning() = default;
    // Agents created and not destroyed.
    virtual unsigned GetAgentCount() const = 0;
    // An inactive agent of the type, which must be below the partitioning's
    // type count. With a placed source agent it takes that agent's box and
    // place; without one it waits unplaced for its first box.
    virtual xIPartitioningAgent* CreateAgent(unsigned int type, xIPartitioningAgent* source) = 0;
    virtual void DestroyAgent(xIPartitioningAgent& agent) = 0;
    virtual xIPartitioningTraverser* CreateTraverser() = 0;
    virtual void DestroyTraverser(xIPartitioningTraverser& traverser) = 0;
    // Reshapes the partitioning; never during a traversal.
    virtual void Update() = 0;
    virtual void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const = 0;

protected:
    xIPartitioning() = default;
    xIPartitioning(xIPartitioning const&) = delete;
    xIPartitioning& operator=(xIPartitioning const&) = delete;
};
