// The render-quality labels (their start-up function and text form) and the
// render units' empty start-up functions.
#include "Common/Effects/Vfx/xScheduledVfx.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Render/Module/xRenderQuality.h"
#include "Common/Render/Pipeline/xGpuTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Looks up start-up functions in the global function list by their address and checks the
// priorities they are registered at. For the quality labels it also runs the function by hand,
// with true to add the labels and false to drop them, and in between registers a further label and
// checks the text form.
TEST(xRenderQualityTest, StartUpAppendsTheFiveLabelsAndShutDownFreesThem)
{
    xCGlobalFunction const* pFound = nullptr;
    // The list can be null, and its end is marked by GetEnd() and not by a null pointer.
    if (xCGlobalFunction::xSList* const pList = xCGlobalFunction::GetGlobalList())
        for (xCGlobalFunction* p = pList->m_pFirst; p != xCGlobalFunction::GetEnd(); p = p->GetNext())
            if (p->GetFunction() == &_xInitTermRenderQualitySettings)
                pFound = p;
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetPriority(), 3000u);

    EXPECT_EQ(xRenderQuality::GetCurrent(), xRenderQuality::eBeautiful);
    _xInitTermRenderQualitySettings(true);
    ASSERT_EQ(xRenderQuality::GetCount(), 5u);
    char const* const aszLabels[] = {"Fastest", "Fast", "Good", "Beautiful", "Ultra"};
    for (xUInt32 u = 0; u < 5; ++u)
        EXPECT_STREQ(xCTString<char>(xRenderQuality::GetLabel(u)).Sz(), aszLabels[u]);
    EXPECT_TRUE(xRenderQuality::GetLabel(5).IsEmpty());

    // Index 5 had no label a moment ago; the new one takes that next free index, which a cast to
    // EType can then name.
    EXPECT_EQ(xRenderQuality::RegisterNewQuality("Cinema"_xs), 5u);
    xCTString<char> sText;
    xStringBlindFormat(sText, "{0}|{1}", xRenderQuality::eGood, xRenderQuality::EType(5));
    EXPECT_STREQ(sText.Sz(), "Good(2)|Cinema(5)");
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}", xRenderQuality::eUltra);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"Ultra(4)");

    // Drops the label registered at run time too, so the count goes from 6 to 0.
    _xInitTermRenderQualitySettings(false);
    EXPECT_EQ(xRenderQuality::GetCount(), 0u);
}

namespace
{
// The priorities at which the function is registered.
std::vector<unsigned> PrioritiesOf(xCGlobalFunction::xTFunction function)
{
    // Gathers every match, so a function registered twice gives two entries, and an absent list
    // gives none.
    std::vector<unsigned> vPriorities;
    if (xCGlobalFunction::xSList* const pList = xCGlobalFunction::GetGlobalList())
        for (xCGlobalFunction* p = pList->m_pFirst; p != xCGlobalFunction::GetEnd(); p = p->GetNext())
            if (p->GetFunction() == function)
                vPriorities.push_back(p->GetPriority());
    return vPriorities;
}
} // namespace

// The render units' start-up functions that have nothing to do on this
// platform keep their priorities.
TEST(xRenderUnitGlobalsTest, EmptyStartUpFunctionsKeepTheirPriorities)
{
    EXPECT_EQ(PrioritiesOf(&_xRenderBuildInfos), std::vector<unsigned>{3000u});
    _xRenderBuildInfos(true);
    _xRenderBuildInfos(false);
    EXPECT_EQ(PrioritiesOf(&_xInitTermScheduledVfxSettingsCineBlocClasses), std::vector<unsigned>{4001u});
    // The tree views' getters are the placeholder, beside the icon interface.
    std::vector<unsigned> const vPlaceholders = PrioritiesOf(&xNullGlobalFunction);
    // The placeholder may be registered more than once, so 7001 only has to be among its
    // priorities.
    EXPECT_NE(std::find(vPlaceholders.begin(), vPlaceholders.end(), 7001u), vPlaceholders.end());
}
