// The animated geometry component's stored form: both forms keep the
// animation and the flag, and data under the old class name loads as it.
#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

// Stores a component and reads it back, once through both forms and once from text that carries a
// different class name. Reflection is started first in each test, and the loaded objects come back
// as raw pointers that the test has to destroy.
TEST(xGoCptGeometryAnimTest, StoredFormsKeepTheAnimationAndTheFlag)
{
    xStartReflectionForTests();
    xCGoCptGeometryAnim oSource;
    oSource.m_rrAnim = xCTResourceRef<xCAnimation>("Anims"_xs, "hero/walk.anim"_xs);
    oSource.m_bFlag = true;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSource);
    EXPECT_TRUE(oTrip.m_bText);
    EXPECT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        // The cast also checks the dynamic type of the copy; a null result ends the test before it
        // is read.
        auto const* const pLoaded = dynamic_cast<xCGoCptGeometryAnim const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->m_rrAnim, oSource.m_rrAnim);
        EXPECT_TRUE(pLoaded->m_bFlag);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST(xGoCptGeometryAnimTest, OldClassNameLoadsAsTheComponent)
{
    xStartReflectionForTests();
    xCGoCptGeometryAnim oSource;
    oSource.m_bFlag = true;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oSource, sText));
    std::string sOld = sText.Sz();
    std::string const sName = "xCGoCptGeometryAnim";
    // The search resumes at the place just replaced. This cannot loop for ever, because the
    // shorter name does not contain the one searched for.
    for (std::size_t uAt = sOld.find(sName); uAt != std::string::npos; uAt = sOld.find(sName, uAt))
        sOld.replace(uAt, sName.size(), "xCGoCptGeometryAnm");
    xISerializable* pLoaded = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTString<char>(sOld.c_str()), pLoaded));
    // The old name must yield the present class, not merely some object.
    auto const* const pComponent = dynamic_cast<xCGoCptGeometryAnim const*>(pLoaded);
    ASSERT_NE(pComponent, nullptr);
    EXPECT_TRUE(pComponent->m_bFlag);
    xTestDestroyObjects({pLoaded});
}
