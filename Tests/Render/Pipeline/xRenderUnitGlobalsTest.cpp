// The render units' load-time globals: the root GPU timer and the start-up
// functions that have nothing to do on this platform.
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Render/Effects/Vfx/xScheduledVfx.h"
#include "Common/Render/Pipeline/xGpuTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The priorities at which the function is registered.
std::vector<unsigned> PrioritiesOf(xCGlobalFunction::xTFunction function)
{
    std::vector<unsigned> vPriorities;
    if (xCGlobalFunction::xSList* const pList = xCGlobalFunction::GetGlobalList())
        for (xCGlobalFunction* p = pList->m_pFirst; p != xCGlobalFunction::GetEnd(); p = p->GetNext())
            if (p->GetFunction() == function)
                vPriorities.push_back(p->GetPriority());
    return vPriorities;
}
} // namespace

TEST(xRenderUnitGlobalsTest, TheRootTimerIsNamedAndStandsAlone)
{
    EXPECT_STREQ(xCGpuTimer::ms_oRoot.GetName().Sz(), "Root");
    EXPECT_EQ(xCGpuTimer::ms_oRoot.GetParent(), nullptr);
    EXPECT_TRUE(xCGpuTimer::ms_oRoot.GetChildren().IsEmpty());
    // A timer hung under it leaves it again when destroyed.
    {
        xCGpuTimer oFrame("Frame"_xs, &xCGpuTimer::ms_oRoot);
        EXPECT_EQ(xCGpuTimer::ms_oRoot.GetChildren().GetFirst(), &oFrame);
    }
    EXPECT_TRUE(xCGpuTimer::ms_oRoot.GetChildren().IsEmpty());
}

TEST(xRenderUnitGlobalsTest, EmptyStartUpFunctionsKeepTheirPriorities)
{
    EXPECT_EQ(PrioritiesOf(&_xRenderBuildInfos), std::vector<unsigned>{3000u});
    _xRenderBuildInfos(true);
    _xRenderBuildInfos(false);
    EXPECT_EQ(PrioritiesOf(&_xInitTermScheduledVfxSettingsCineBlocClasses), std::vector<unsigned>{4001u});
    // The tree views' getters are the placeholder, beside the icon interface.
    std::vector<unsigned> const vPlaceholders = PrioritiesOf(&xNullGlobalFunction);
    EXPECT_NE(std::find(vPlaceholders.begin(), vPlaceholders.end(), 7001u), vPlaceholders.end());
}
