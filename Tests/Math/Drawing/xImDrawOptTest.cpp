// Drawing options hold a count on their texture through every copy, and the
// textured shapes hand the texture on.
#include "Common/Math/Drawing/xImDrawOpt.h"

#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

TEST(xImDrawOptTest, CopiesAndAssignmentsCountTheirTexture)
{
    xStartReflectionForTests();
    xCTResourcePtr<xCTexture> pTexture = xCTexture::RequestEmpty(xCUInt2(2, 2), xCRscRequest::Default);
    ASSERT_FALSE(pTexture.IsNull());
    // Later counts are relative to this one, since the texture may have other holders besides
    // pTexture.
    xUInt32 const u32Count = pTexture->GetRefCount();
    {
        xCImDrawOpt oOpt(xColors::Red);
        oOpt.SetTexture(pTexture);
        oOpt.m_bAdditive = true;
        xCImDrawOpt const& rSame = oOpt;
        // Self-assignment must neither lose the texture nor add a second count.
        oOpt = rSame;
        EXPECT_EQ(pTexture->GetRefCount(), u32Count + 1) << "assigned to itself";
        xCImDrawOpt const oCopy(oOpt);
        xCImDrawOpt const oRecoloured(oOpt, xColors::Blue);
        // Three options now hold the texture: oOpt, oCopy and oRecoloured.
        EXPECT_EQ(pTexture->GetRefCount(), u32Count + 3);
        EXPECT_EQ(oCopy.m_pTexture.Get(), pTexture.Get());
        EXPECT_EQ(oRecoloured.m_pTexture.Get(), pTexture.Get());
        EXPECT_TRUE(oRecoloured.m_bAdditive);
        EXPECT_EQ(oRecoloured.m_oColor, xColors::Blue);

        // Assigning the defaults gives up the texture, so only the two copies still count.
        oOpt = xCImDrawOpt::DefaultValues;
        EXPECT_TRUE(oOpt.m_pTexture.IsNull());
        EXPECT_FALSE(oOpt.m_bAdditive);
        EXPECT_EQ(pTexture->GetRefCount(), u32Count + 2);

        xRenderTest::xCRecordingImRenderer oRenderer;
        oRenderer.m_v3EyePos = xCVec3(0.0f, 0.0f, 10.0f);
        oRenderer.DrawIcon(pTexture, xCVec3::Null, 1.0f, xColors::White);
        oRenderer.Draw2dPicture(xCVec2(0.0f, 0.0f), xCVec2(1.0f, 1.0f), pTexture, xCImDrawOpt::DefaultValues);
        // Each call records one primitive. Draw2dPicture is given default options without a
        // texture, so the one found below must come from its own argument.
        ASSERT_EQ(oRenderer.m_aPrimitives.size(), 2u);
        for (xRenderTest::xSDrawCall const& rQuad : oRenderer.m_aPrimitives)
            EXPECT_EQ(rQuad.m_oOpt.m_pTexture.Get(), pTexture.Get()) << rQuad.m_sName;
    }
    // The options and the recorder with its stored calls are gone, so a count left over here would
    // mean a leak.
    EXPECT_EQ(pTexture->GetRefCount(), u32Count);
}
