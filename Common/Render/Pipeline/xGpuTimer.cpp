// The GPU timer tree.
#include "Common/Render/Pipeline/xGpuTimer.h"

#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Render/Module/xRenderModule.h"

// Keeps named GPU timers in a tree and leaves the measuring to the render module. Results are
// fetched on demand and kept in the timer once its ready flag is set.
void _xRenderBuildInfos(bool) {}

namespace
{
xCGlobalFunction const s_oRenderBuildInfos(&_xRenderBuildInfos, xSGlobalFunctionPriority::eUtilities,
                                           "_xRenderBuildInfos");
} // namespace

xCGpuTimer xCGpuTimer::ms_oRoot("Root"_xs);

xCGpuTimer::xCGpuTimer(xCTStr<char> const& name, xCGpuTimer* parent) : m_sName(name), m_pParent(parent)
{
    if (m_pParent)
        m_pParent->m_oChildren.AddLast(*this);
}

xCGpuTimer::~xCGpuTimer()
{
    if (m_pParent && IsInList())
        m_pParent->m_oChildren.Remove(*this);
    // Children are detached, not deleted. Clearing their parent pointer keeps their own
    // destructors from reaching into this destroyed list.
    while (xCGpuTimer* const pChild = m_oChildren.GetFirst())
    {
        m_oChildren.Remove(*pChild);
        pChild->m_pParent = nullptr;
    }
}

void xCGpuTimer::Start()
{
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        pModule->StartGpuTimer(*this);
}

void xCGpuTimer::Stop()
{
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        pModule->StopGpuTimer(*this);
}

void xCGpuTimer::_FetchResult()
{
    if (m_bResultReady)
        return;
    // Without a module the stored result stays, 0 at first.
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        pModule->GetGpuTimerResults(*this);
}

float xCGpuTimer::GetResultMs()
{
    _FetchResult();
    return float(m_dResultMs);
}

float xCGpuTimer::GetResultRecMs()
{
    _FetchResult();
    // A measure of its own wins over the children: 4.0 is returned as it is, while 0 with children
    // of 1.5 and 2.0 gives 3.5.
    if (m_dResultMs != 0.0)
        return float(m_dResultMs);
    float fSum = 0.0f;
    for (xCGpuTimer& oChild : m_oChildren)
        fSum += oChild.GetResultRecMs();
    return fSum;
}
