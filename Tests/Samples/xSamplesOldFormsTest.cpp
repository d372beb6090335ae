// The sample and test objects' text forms at their older minors (the forms
// the class fuzz target starts from) load, and keep the defaults of what
// those minors lacked.
#include "Common/Samples/xAnimTesterGo.h"
#include "Common/Samples/xDetourFlagsFindTestGo.h"
#include "Common/Samples/xGeomtryIntersectTestGo.h"
#include "Tests/Support/xSamplesOldForms.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

// Each table entry's text is pasted into a new object, whose meta class id must match the entry's;
// two classes then have single fields compared before the object is destroyed. A failed assertion
// ends the whole loop at that entry, and the trace tells which class and minor it was.
TEST(xSamplesOldFormsTest, EveryOldFormLoads)
{
    std::vector<xSSamplesOldForm> const vForms = xMakeSamplesOldForms();
    // With an empty table the loop would check nothing and the test would still pass.
    ASSERT_FALSE(vForms.empty());
    for (xSSamplesOldForm const& rForm : vForms)
    {
        SCOPED_TRACE(rForm.m_sClass + " minor " + std::to_string(rForm.m_uMinor));
        ASSERT_FALSE(rForm.m_sText.empty()) << "the current form lacks a field the table names";
        xISerializable* pLoaded = nullptr;
        ASSERT_TRUE(xISerializable::PasteFromString(xCTString<char>(rForm.m_sText.c_str()), pLoaded));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->GetMetaClass()->GetId(), rForm.m_u32ClassId);
        if (rForm.m_sClass == "xCDetourFlagsFindTestGo" && rForm.m_uMinor == 0)
        {
            auto const* const pFlags = static_cast<xCDetourFlagsFindTestGo const*>(pLoaded);
            // A single stored radius of 2.5 becomes all three components.
            EXPECT_EQ(pFlags->m_v3HalfExtent, xCVec3(2.5f, 2.5f, 2.5f));
        }
        if (rForm.m_sClass == "xCAnimTesterGO")
        {
            auto const* const pTester = static_cast<xCAnimTesterGO const*>(pLoaded);
            EXPECT_STREQ(pTester->m_sBone1Name.Sz(), "weapon");
            EXPECT_FLOAT_EQ(pTester->m_fAnimSpeed, 1.0f);
        }
        xTestDestroyObjects({pLoaded});
    }
}
