// Render layers keep their target sized to the view: by a callback, else by
// their size ratio, else not at all; a layer without target skips it.
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
// Stub whose Render draws nothing. Size has the signature that xTSizeCall binds, and the counter
// shows whether and how often it was asked.
class xCPlainLayer : public xIRenderLayer
{
public:
    void Render(xCRenderPipeline&, xCGfxView const&) override {}
    // Writes a quarter of the view's width and a fixed height.
    void Size(xCUInt2 const& view, xCUInt2& target)
    {
        ++m_uSizeCalls;
        // For the fixture's 1280 x 720 view this gives 1280 / 4 = 320 by 7, while a ratio of 0.5
        // would give 640 x 360, so the target's size alone tells which rule was used.
        target = xCUInt2(view.m_uX / 4, 7);
    }
    unsigned m_uSizeCalls = 0;
};

class xRenderLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oView.SetSize(xCUInt2(1280, 720));
    }
    void TearDown() override
    {
        // The layer goes first, so no layer still holds a target when the libraries are flushed
        // and cleared.
        m_pLayer.reset();
        g_oRenderTargetLibrary.FlushPendingResources();
        g_oRenderTargetLibrary.Clear();
        g_oTextureLibrary.FlushPendingResources();
        g_oTextureLibrary.Clear();
    }
    // Needs a layer that already has a target, because the reference is followed unchecked.
    xCUInt2 TargetSize() const { return m_pLayer->GetRenderTarget().Get()->GetSize(); }

    // Declared first, so it is built before the view, pipeline and layer and destroyed after them.
    xRenderTest::xCRecordingRenderModule m_oModule;
    xCGfxView m_oView;
    xCRenderPipeline m_oPipeline;
    std::unique_ptr<xCPlainLayer> m_pLayer = std::make_unique<xCPlainLayer>();
};
} // namespace

TEST_F(xRenderLayerTest, ARatioFollowsTheViewAndNoRatioKeepsTheSize)
{
    m_pLayer->SetSizeRatio(0.5f);
    m_pLayer->CreateColorAndDepthRt(m_oView, xSTexturePixelFormat::eRGBA8, 1);
    ASSERT_FALSE(m_pLayer->GetRenderTarget().IsNull());
    // The ratio counts at creation already: 1280 x 720 times 0.5, before any Update.
    EXPECT_EQ(TargetSize(), xCUInt2(640, 360));
    EXPECT_FALSE(m_pLayer->GetRenderTarget().Get()->GetDepth().IsNull());
    m_oView.SetSize(xCUInt2(800, 600));
    m_pLayer->Update(m_oPipeline, m_oView);
    EXPECT_EQ(TargetSize(), xCUInt2(400, 300));

    // Ratio 0 and no callback: the size it was made with stays.
    m_pLayer->SetSizeRatio(0.0f);
    m_pLayer->CreateColorOnlyRt(xCUInt2(100, 50), xSTexturePixelFormat::eRGBA8, 1);
    EXPECT_TRUE(m_pLayer->GetRenderTarget().Get()->GetDepth().IsNull());
    m_oView.SetSize(xCUInt2(1024, 768));
    m_pLayer->Update(m_oPipeline, m_oView);
    EXPECT_EQ(TargetSize(), xCUInt2(100, 50));
}

TEST_F(xRenderLayerTest, TheCallbackWinsAndALayerWithoutTargetSkipsTheUpdate)
{
    m_pLayer->SetSizeRatio(0.5f);
    m_pLayer->SetSizeCall(xIRenderLayer::xTSizeCall(m_pLayer.get(), &xCPlainLayer::Size));
    // Ratio and callback are both set, but there is no target to size, so the callback is not
    // asked.
    m_pLayer->Update(m_oPipeline, m_oView);
    EXPECT_EQ(m_pLayer->m_uSizeCalls, 0u);

    m_pLayer->CreateColorOnlyRt(m_oView, xSTexturePixelFormat::eRGBA8, 1);
    m_pLayer->Update(m_oPipeline, m_oView);
    // Creation and update together ask the callback just once.
    EXPECT_EQ(m_pLayer->m_uSizeCalls, 1u);
    EXPECT_EQ(TargetSize(), xCUInt2(320, 7));
}
