// A runtime pool: the owned runtimes of one running instance, in the order
// of its group's settings. A derived pool attaches and detaches runtimes
// (to a scene graph, say) through the two hooks; it must Clear in its own
// destructor for its RuntimeRemove to be called.
#pragma once

#include "Common/Kernel/Containers/xVector.h"

class xIRsRuntime;

// Visits the runtimes of a pool; false stops the walk.
class xIRsRuntimeTraverser
{
public:
    virtual ~xIRsRuntimeTraverser() = default;
    virtual bool Traverse(xIRsRuntime& runtime) = 0;
};

class xCRsRuntimePool
{
public:
    xCRsRuntimePool() = default;
    xCRsRuntimePool(xCRsRuntimePool const&) = delete;
    xCRsRuntimePool& operator=(xCRsRuntimePool const&) = delete;
    virtual ~xCRsRuntimePool();
    virtual void RuntimeAdd(xIRsRuntime&) {}
    virtual void RuntimeRemove(xIRsRuntime&) {}

    // RuntimeAdd, then appends (the pool takes the runtime).
    void Add(xIRsRuntime& runtime);
    // The first occurrence: removed, RuntimeRemove, destroyed. Nothing for a
    // runtime the pool does not hold.
    void RemoveAndDelete(xIRsRuntime& runtime);
    // For every runtime in order: RuntimeRemove, then destruction.
    void Clear();
    // False when the traverser stopped the walk.
    bool TraverseRuntimes(xIRsRuntimeTraverser& traverser);

    xCTVector<xIRsRuntime*> const& GetRuntimes() const { return m_vpRuntimes; }

private:
    xCTVector<xIRsRuntime*> m_vpRuntimes;
};
