// The runtime pool: ownership of the runtimes and the walk over them.
#include "Common/Game/Framework/xRsRuntimePool.h"

#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Owns a list of runtimes and pairs each change with a hook: RuntimeAdd runs before a runtime
// enters the list, RuntimeRemove after it has left and before it is deleted. At this point the
// derived part is already gone, so this Clear reaches the base's empty hook.
xCRsRuntimePool::~xCRsRuntimePool()
{
    Clear();
}

void xCRsRuntimePool::Add(xIRsRuntime& runtime)
{
    RuntimeAdd(runtime);
    m_vpRuntimes.AddCopy(&runtime);
}

void xCRsRuntimePool::RemoveAndDelete(xIRsRuntime& runtime)
{
    unsigned const uIndex = m_vpRuntimes.Find(&runtime);
    if (uIndex == xCt::uMax)
    {
        xLog(xSLogLevel::Error, "xRsRuntimePool", "RemoveAndDelete: the runtime is not in the pool");
        return;
    }
    m_vpRuntimes.Remove(uIndex);
    RuntimeRemove(runtime);
    delete &runtime;
}

void xCRsRuntimePool::Clear()
{
    // Emptied first, so that no hook walks a destroyed runtime.
    xCTVector<xIRsRuntime*> vpRuntimes(static_cast<xCTVector<xIRsRuntime*>&&>(m_vpRuntimes));
    m_vpRuntimes.Clear();
    for (xIRsRuntime* pRuntime : vpRuntimes)
    {
        RuntimeRemove(*pRuntime);
        delete pRuntime;
    }
}

bool xCRsRuntimePool::TraverseRuntimes(xIRsRuntimeTraverser& traverser)
{
    // Walks the live list, so a traverser must not add or remove runtimes.
    for (xIRsRuntime* pRuntime : m_vpRuntimes)
        if (!traverser.Traverse(*pRuntime))
            return false;
    return true;
}
