// Views drawn off screen: the target they create, and how it follows the
// view's size.
#include "Common/Render/Pipeline/xGfxView.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using xRenderTest::xCRecordingRenderModule;

// These tests check the render target that a view creates for drawing off screen, through the
// install calls kept by a recording module. SetUp gives the view a size of 320 x 200, which
// CreateOffScreenRt then uses for the target and its textures. Later SetSize calls must pass a new
// size on to them. Targets and textures live in global libraries, so TearDown empties these to
// keep one test's resources out of the next.
class xGfxViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oView.SetSize(xCUInt2(320, 200));
    }
    void TearDown() override
    {
        // The view holds the target, the target its textures.
        m_pView.reset();
        // Targets are flushed before textures, since a texture can only be let go once the target
        // holding it is gone.
        g_oRenderTargetLibrary.FlushPendingResources();
        g_oRenderTargetLibrary.Clear();
        g_oTextureLibrary.FlushPendingResources();
        g_oTextureLibrary.Clear();
    }

    // The module is declared before the view, so it is built first and destroyed last.
    xCRecordingRenderModule m_oModule;
    std::unique_ptr<xCGfxView> m_pView = std::make_unique<xCGfxView>();
    // The reference is bound to the object made just above, so it must stay declared after
    // m_pView, and it dangles once TearDown has reset that pointer.
    xCGfxView& m_oView = *m_pView;
};
} // namespace

TEST_F(xGfxViewTest, ViewsAreGraphicsResourcesOfTheirLibrary)
{
    // Their library reinstalls them after a graphics-context loss.
    EXPECT_EQ(g_oGfxViewLibrary.GetHardwareContext(), EHardwareRessourceContext::eGraphics);
    EXPECT_FALSE(m_oView.HasOffScreenRt());
}

TEST_F(xGfxViewTest, OffScreenTargetHasTheViewsSizeWithOrWithoutDepth)
{
    // The case without depth runs second, so it also shows that the depth texture of the replaced
    // target is not carried over.
    for (bool bDepth : {true, false})
    {
        SCOPED_TRACE(bDepth ? "with depth" : "without depth");
        // Cleared in each round, so that the install count below covers one creation.
        m_oModule.ClearCalls();
        m_oView.CreateOffScreenRt(bDepth);
        ASSERT_TRUE(m_oView.HasOffScreenRt());
        xCRenderTarget const& oTarget = *m_oView.GetOffScreenRt();
        EXPECT_EQ(oTarget.GetSize(), xCUInt2(320, 200));
        EXPECT_FALSE(oTarget.IsLocked());

        xCTexture const* const pColor = oTarget.GetColor(0).Get();
        ASSERT_NE(pColor, nullptr);
        EXPECT_EQ(pColor->GetKind(), xCTexture::eKindRtColor);
        EXPECT_EQ(pColor->GetPixelFormat(), xSTexturePixelFormat::eRGBA8);
        EXPECT_EQ(pColor->GetDimensions(), xCUInt2(320, 200));
        EXPECT_EQ(pColor->GetRequest(), xCRscRequest::Default);

        xCTexture const* const pDepth = oTarget.GetDepth().Get();
        EXPECT_EQ(oTarget.GetDepthCreated(), bDepth);
        // The presence of a depth texture is compared with the flag, so null is the expected
        // result in the second round.
        ASSERT_EQ(pDepth != nullptr, bDepth);
        if (pDepth)
        {
            EXPECT_EQ(pDepth->GetKind(), xCTexture::eKindRtDepth);
            EXPECT_EQ(pDepth->GetPixelFormat(), xSTexturePixelFormat::eDepth);
            EXPECT_EQ(pDepth->GetDimensions(), xCUInt2(320, 200));
            EXPECT_EQ(pDepth->GetRequest(), xCRscRequest::Default);
        }
        // Installed when requested, then again once its textures were set up.
        EXPECT_EQ(m_oModule.Count("InstallRenderTarget"), 2u);
        EXPECT_EQ(m_oModule.GetNames().back(), "InstallRenderTarget");
    }
}

TEST_F(xGfxViewTest, NewOffScreenTargetReleasesThePreviousOne)
{
    m_oView.CreateOffScreenRt(true);
    // A raw pointer does not keep the first target alive, which would upset the count at the end.
    xCRenderTarget const* const pFirst = m_oView.GetOffScreenRt().Get();
    // This empties the pending list, so the last flush counts only the target that the second
    // creation released.
    g_oRenderTargetLibrary.FlushPendingResources();
    m_oView.CreateOffScreenRt(false);
    EXPECT_NE(m_oView.GetOffScreenRt().Get(), pFirst);
    // Nothing else held the first target.
    EXPECT_EQ(g_oRenderTargetLibrary.FlushPendingResources(), 1u);
}

TEST_F(xGfxViewTest, SetSizeResizesTheOffScreenTargetOnlyForANewSize)
{
    m_oView.CreateOffScreenRt(true);
    xCRenderTarget* const pTarget = m_oView.GetOffScreenRt().Get();
    ASSERT_NE(pTarget, nullptr);
    // The flag is lowered by hand, so finding it raised later can only be the work of SetSize.
    pTarget->SetNeedsCreation(false);
    m_oModule.ClearCalls();

    m_oView.SetSize(xCUInt2(320, 200));
    EXPECT_TRUE(m_oModule.m_aCalls.empty());
    EXPECT_FALSE(pTarget->GetNeedsCreation());

    // The target is resized in place: the checks below go through the pointer taken before the
    // change.
    m_oView.SetSize(xCUInt2(1024, 768));
    EXPECT_EQ(m_oView.GetSize(), xCUInt2(1024, 768));
    EXPECT_EQ(pTarget->GetSize(), xCUInt2(1024, 768));
    EXPECT_TRUE(pTarget->GetNeedsCreation());
    EXPECT_EQ(pTarget->GetColor(0)->GetDimensions(), xCUInt2(1024, 768));
    EXPECT_EQ(pTarget->GetDepth()->GetDimensions(), xCUInt2(1024, 768));
    // Both textures, then the target, are uploaded again.
    EXPECT_EQ(m_oModule.GetNames(), (std::vector<std::string>{"InstallTexture", "InstallTexture", "InstallRenderTarget"}));
}

TEST_F(xGfxViewTest, SetSizeWithoutOffScreenTargetOnlyStoresTheSize)
{
    m_oModule.ClearCalls();
    m_oView.SetSize(xCUInt2(64, 48));
    EXPECT_EQ(m_oView.GetSize(), xCUInt2(64, 48));
    EXPECT_FALSE(m_oView.HasOffScreenRt());
    EXPECT_TRUE(m_oModule.m_aCalls.empty());
}
