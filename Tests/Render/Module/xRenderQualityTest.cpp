// The render-quality labels: their start-up function and their text form.
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Render/Module/xRenderQuality.h"

#include <gtest/gtest.h>

TEST(xRenderQualityTest, StartUpAppendsTheFiveLabelsAndShutDownFreesThem)
{
    xCGlobalFunction const* pFound = nullptr;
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

    EXPECT_EQ(xRenderQuality::RegisterNewQuality("Cinema"_xs), 5u);
    xCTString<char> sText;
    xStringBlindFormat(sText, "{0}|{1}", xRenderQuality::eGood, xRenderQuality::EType(5));
    EXPECT_STREQ(sText.Sz(), "Good(2)|Cinema(5)");
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}", xRenderQuality::eUltra);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"Ultra(4)");

    _xInitTermRenderQualitySettings(false);
    EXPECT_EQ(xRenderQuality::GetCount(), 0u);
}
