// Render targets: their colour and depth textures, sizing from a view with
// and without rounding up, and installation through the render module.
#include "Common/Render/Resources/xRenderTarget.h"

#include "Common/Render/Pipeline/xGfxView.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
using xRenderTest::xCRecordingRenderModule;

// Fixture with one dynamic target and a module that records the calls. The module is a member, so
// it exists before SetUp requests the target and sees that first install.
class xRenderTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_pTarget = xCRenderTarget::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        // A fatal failure in SetUp skips the test body, so the tests may use m_pTarget without
        // asking again.
        ASSERT_FALSE(m_pTarget.IsNull());
    }
    void TearDown() override
    {
        // Targets hold their textures: they go first.
        m_pTarget.Release();
        // Pending resources are flushed before the library is cleared, for targets first and for
        // textures after them.
        g_oRenderTargetLibrary.FlushPendingResources();
        g_oRenderTargetLibrary.Clear();
        g_oTextureLibrary.FlushPendingResources();
        g_oTextureLibrary.Clear();
    }

    // Declared before the target, so it is destroyed after it.
    xCRecordingRenderModule m_oModule;
    xCTResourcePtr<xCRenderTarget> m_pTarget;
};
} // namespace

TEST_F(xRenderTargetTest, CreatedTexturesAreRenderTargetTexturesOfTheTargetsSize)
{
    // This install comes from the request in SetUp, before the target has a size or a texture.
    EXPECT_EQ(m_oModule.Count("InstallRenderTarget"), 1u);
    // Create sets the size but makes no texture. It has to come before CreateColor and
    // CreateDepth, whose textures take over the target's size.
    m_pTarget->Create(xCUInt2(64, 32));
    EXPECT_TRUE(m_pTarget->GetNeedsCreation());
    m_pTarget->CreateColor(xSTexturePixelFormat::eRGBA16F, 0);
    m_pTarget->CreateDepth(xSTexturePixelFormat::eDepth, true);
    EXPECT_TRUE(m_pTarget->GetColorCreated());
    EXPECT_TRUE(m_pTarget->GetDepthCreated());
    EXPECT_EQ(m_pTarget->GetColorCount(), 1u);

    xCTexture const* const pColor = m_pTarget->GetColor(0).Get();
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->GetKind(), xCTexture::eKindRtColor);
    // Colour textures of a target make no mips unless that is asked for, and they clamp at the
    // edge.
    EXPECT_FALSE(pColor->GetRtFlagGenerateMips());
    EXPECT_EQ(pColor->GetPixelFormat(), xSTexturePixelFormat::eRGBA16F);
    EXPECT_EQ(pColor->GetUvClampMode(), xSTextureUvClampMode::eClampToEdge);
    EXPECT_EQ(pColor->GetDimensions(), xCUInt2(64, 32));
    EXPECT_EQ(pColor->GetRequest(), xCRscRequest::Default);

    xCTexture const* const pDepth = m_pTarget->GetDepth().Get();
    ASSERT_NE(pDepth, nullptr);
    // The depth texture can also be reached through GetColor with a special index, though it does
    // not add to the colour count.
    EXPECT_EQ(m_pTarget->GetColor(xCRenderTarget::c_uDepthIndex).Get(), pDepth);
    EXPECT_EQ(pDepth->GetKind(), xCTexture::eKindRtDepth);
    // The second argument of CreateDepth adds 0x400 to the request. With false, as in the next
    // test, the request stays the default one.
    EXPECT_EQ(pDepth->GetRequest().GetFlags(), xCRscRequest::Default.GetFlags() | 0x400u);
    // Both were uploaded once they had their size.
    EXPECT_EQ(m_oModule.Count("InstallTexture"), 2u);
    // 64 × 32 × 8 bytes of colour and 64 × 32 × 4 of depth.
    EXPECT_EQ(m_pTarget->GetVideoMemorySize(), 64u * 32u * 12u);
}

TEST_F(xRenderTargetTest, DepthOnlyTargetHasNoColourAndLinksReplaceTheirSlot)
{
    m_pTarget->Create(xCUInt2(16, 16));
    m_pTarget->CreateDepth(xSTexturePixelFormat::eDepth, false);
    EXPECT_EQ(m_pTarget->GetColorCount(), 0u);
    EXPECT_FALSE(m_pTarget->GetColorCreated());
    EXPECT_EQ(m_pTarget->GetDepth()->GetRequest(), xCRscRequest::Default);

    xCTResourcePtr<xCTexture> pLinked = xCTexture::RequestEmpty(xCUInt2(16, 16), xCRscRequest::Default);
    // The colour slot was empty; linking puts the foreign texture itself there, not a copy, and
    // the slot then counts as a colour.
    m_pTarget->LinkColor(*pLinked, 0);
    EXPECT_EQ(m_pTarget->GetColor(0).Get(), pLinked.Get());
    EXPECT_EQ(m_pTarget->GetColorCount(), 1u);
    // Depth already had a texture of the target's own, which the link replaces.
    m_pTarget->LinkDepth(pLinked);
    EXPECT_EQ(m_pTarget->GetDepth().Get(), pLinked.Get());

    xCLogCapture oLog;
    // The indices 4 and 7 lie outside the colour slots. Both calls leave the target as it was and
    // write one log line.
    m_pTarget->CreateColor(xSTexturePixelFormat::eRGBA8, 4);
    m_pTarget->LinkColor(pLinked, 7);
    EXPECT_TRUE(m_pTarget->GetColor(4).IsNull());
    EXPECT_EQ(oLog.GetLines().size(), 2u);

    m_pTarget->ModifyColorClampMode(xSTextureUvClampMode::eDefault, 0);
    EXPECT_EQ(pLinked->GetUvClampMode(), xSTextureUvClampMode::eDefault);
}

TEST_F(xRenderTargetTest, ViewSizeIsScaledWithOrWithoutRoundingUp)
{
    xCGfxView oView;
    oView.SetSize(xCUInt2(1281, 721));
    // Half of 1281 × 721 is 640.5 × 360.5. Rounding up gives 641 × 361, cutting gives 640 × 360.
    EXPECT_TRUE(m_pTarget->UpdateSizeIfNeeded(oView, 0.5f, true));
    EXPECT_EQ(m_pTarget->GetSize(), xCUInt2(641, 361));
    EXPECT_TRUE(m_pTarget->UpdateSizeIfNeeded(oView, 0.5f, false));
    EXPECT_EQ(m_pTarget->GetSize(), xCUInt2(640, 360));
    // A quarter rounds up by 3.
    EXPECT_TRUE(m_pTarget->UpdateSizeIfNeeded(oView, 0.25f, true));
    // (1281 + 3) / 4 = 321 and (721 + 3) / 4 = 181, in whole numbers.
    EXPECT_EQ(m_pTarget->GetSize(), xCUInt2(321, 181));

    xCLogCapture oLog;
    // A scale of zero would give an empty target. It is refused and the previous size stays.
    EXPECT_FALSE(m_pTarget->UpdateSizeIfNeeded(oView, 0.0f, true));
    EXPECT_EQ(m_pTarget->GetSize(), xCUInt2(321, 181));
}

TEST_F(xRenderTargetTest, ResizingTouchesTheTexturesOnlyForANewSize)
{
    m_pTarget->Create(xCUInt2(8, 8));
    m_pTarget->CreateColor(xSTexturePixelFormat::eRGBA8, 0, &xCTexture::RqUi);
    xCTexture* const pColor = m_pTarget->GetColor(0).Get();
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->GetRequest(), xCTexture::RqUi);
    // The pixels serve as a marker: they survive a call that leaves the texture alone and
    // disappear when it gets a new size.
    pColor->AllocatePixels();
    // Cleared by hand, so that the checks below show whether the resize itself raises it again.
    m_pTarget->SetNeedsCreation(false);
    m_oModule.ClearCalls();

    // The same size returns false and calls nothing, so this can run once per frame without
    // uploads.
    EXPECT_FALSE(m_pTarget->UpdateSizeIfNeeded(xCUInt2(8, 8)));
    EXPECT_TRUE(m_oModule.m_aCalls.empty());
    EXPECT_NE(pColor->GetPixels(), nullptr);
    EXPECT_FALSE(m_pTarget->GetNeedsCreation());

    // A new size reaches the texture too, which loses its pixels because they no longer fit.
    EXPECT_TRUE(m_pTarget->UpdateSizeIfNeeded(xCUInt2(4, 2)));
    EXPECT_TRUE(m_pTarget->GetNeedsCreation());
    EXPECT_EQ(pColor->GetDimensions(), xCUInt2(4, 2));
    EXPECT_EQ(pColor->GetPixels(), nullptr);
    // The texture, then the installed target, are uploaded again.
    EXPECT_EQ(m_oModule.GetNames(), (std::vector<std::string>{"InstallTexture", "InstallRenderTarget"}));
}
