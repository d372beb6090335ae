// The game input display: glyph rectangles, short labels where an atlas has
// no glyph, the two-key form, the atlas of the connected pad model, and the
// display's layout element.
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/UI/Layouts/xGameInputDef.h"
#include "Common/UI/Layouts/xUIGameInputDisplay.h"
#include "Common/UI/Layouts/xUIGameInputDisplayDesc.h"
#include "Tests/UI/Layouts/x2dLayoutFixtures.h"
#include "Tests/UI/xUITestDesktop.h"

namespace
{
// Checks what the input display draws by recording its quads and sorting them by texture: quads of
// the fixture's atlas are glyphs, the others are text. The fixture fills the shared definition
// list with one default atlas that knows a single key, and with three inputs that lead to a glyph,
// to the two-key form and to a text label. A made-up pad driver then shows how the list changes
// atlas and key combination when a pad arrives or is disabled. The last test stores the display's
// layout element in its older forms and builds a display from it.
class xCModelPadDriver : public xIInputPadDriver
{
public:
    // The model id has to be the same string that the test gives to MapPadModel, or the atlas
    // would not switch.
    xCModelPadDriver() : xIInputPadDriver(7) { m_sModelId = "PAD_X360"_xs; }
    // Reports success without touching the state, so the pad is present but presses nothing.
    bool UpdateState(xCInputPadState&) override { return true; }
};
xIInputPadDriver* _xModelPadCreator(xIInputPadDriver* const*, unsigned)
{
    return new xCModelPadDriver;
}
bool _xHasFocus()
{
    return true;
}

class xUIGameInputDisplayTest : public xCUITestDesktop
{
protected:
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_oRecorder.m_u2View = xCUInt2(200, 100);
        m_oAtlasTexture.SetDimensions(xCUInt2(64, 64));
        // Load state and installation are set by hand, since no file stands behind this texture.
        m_oAtlasTexture.SetResourceState(xIResource::ELoadState::eLoaded);
        m_oAtlasTexture.SetInstalled(true);
        xCGameInputDefList& rList = xCGameInputDefList::GrabSingle();
        m_pAtlas = rList.AddInputAtlas();
        m_pAtlas->GrabTexture() = xCTResourcePtr<xCTexture>(&m_oAtlasTexture);
        // The corners run round the quad from (0, 0), so index 2 is the corner opposite the first,
        // (0.5, 0.5), which the glyph test looks up.
        xC2dQuadUv oQuad{{xCVec2(0.0f, 0.0f), xCVec2(0.5f, 0.0f), xCVec2(0.5f, 0.5f), xCVec2(0.0f, 0.5f)}};
        m_pAtlas->SetKeyUv(xSInputKey::KEY_A, oQuad);
        rList.Initialize(m_pAtlas);
        // The first combination is the one used without a pad, the second the one used with a pad.
        // Within a combination either of the two places may hold no key.
        rList.AddInputDef("jump"_xs, xCGameInputCombo(xSInputKey::KEY_A, xCGameInputCombo::c_u32NoKey),
                          xCGameInputCombo(xSInputKey::KEY_PadButton0, xCGameInputCombo::c_u32NoKey));
        rList.AddInputDef("second"_xs, xCGameInputCombo(xCGameInputCombo::c_u32NoKey, xSInputKey::KEY_A),
                          xCGameInputCombo::None);
        rList.AddInputDef("label"_xs, xCGameInputCombo(xSInputKey::KEY_Space, xCGameInputCombo::c_u32NoKey),
                          xCGameInputCombo::None);
        m_pDisplay = new xCUIGameInputDisplay();
        m_pDesktop->AddChild(*m_pDisplay);
        // The expected rectangles in the drawing test are all worked out from this size of 100 ×
        // 60.
        m_pDisplay->SetSize(100, 60, true);
    }
    void TearDown() override
    {
        // The atlas points at a texture that is a member of the fixture, so it lets go of it
        // first. Terminate comes after that because m_pAtlas belongs to the list.
        m_pAtlas->GrabTexture().Release();
        xCGameInputDefList::GrabSingle().Terminate();
        xCUITestDesktop::TearDown();
    }
    void Draw()
    {
        // Emptied on each call, so the recorder holds the quads of the latest draw only.
        // References into the old lists do not survive a call.
        m_oRecorder.m_vQuadLists.clear();
        xCUiDrawer oDrawer(&m_oRecorder);
        // With both origins at zero the recorded coordinates are those of the display itself.
        oDrawer.m_i2Origin = oDrawer.m_i2ClientOrigin = xCInt2(0, 0);
        m_pDisplay->Draw(oDrawer);
    }
    std::vector<xCRecording2dModule::xSQuadList> Glyphs() const
    {
        std::vector<xCRecording2dModule::xSQuadList> v;
        for (auto const& rList : m_oRecorder.m_vQuadLists)
            if (rList.m_pTexture == &m_oAtlasTexture)
                v.push_back(rList);
        return v;
    }
    // Quads of the font's texture: drawn text.
    size_t TextQuads() const
    {
        size_t u = 0;
        // Whatever does not use the atlas texture counts as text, one quad for each character
        // drawn.
        for (auto const& rList : m_oRecorder.m_vQuadLists)
            if (rList.m_pTexture != &m_oAtlasTexture)
                u += rList.m_vQuads.size();
        return u;
    }

    xCTexture m_oAtlasTexture;
    xCGameInputAtlas* m_pAtlas = nullptr;
    xCUIGameInputDisplay* m_pDisplay = nullptr;
};

TEST_F(xUIGameInputDisplayTest, GlyphsAndLabelsOfTheCurrentCombination)
{
    // Nothing for an empty or unknown input.
    Draw();
    EXPECT_TRUE(m_oRecorder.m_vQuadLists.empty());
    m_pDisplay->SetInputId("unknown"_xs);
    Draw();
    EXPECT_TRUE(m_oRecorder.m_vQuadLists.empty());

    // One glyph at half scale in 100 × 60: 50 × 30 at (25, 15).
    m_pDisplay->SetInputId("jump"_xs);
    m_pDisplay->m_fGlyphScale = 0.5f;
    m_pDisplay->m_oGlyphColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
    // The window's alpha multiplies that of the glyph colour: 0.5 × 1.0 gives the 0.5 expected
    // below.
    m_pDisplay->_SetAlpha(0.5f);
    Draw();
    std::vector<xCRecording2dModule::xSQuadList> vGlyphs = Glyphs();
    ASSERT_EQ(vGlyphs.size(), 1u);
    EXPECT_EQ(vGlyphs[0].m_vQuads[0].m_v2Min, xCVec2(25, 15));
    EXPECT_EQ(vGlyphs[0].m_vQuads[0].m_v2Max, xCVec2(75, 45));
    EXPECT_EQ(vGlyphs[0].m_vQuads[0].m_av2Uv[2], xCVec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(vGlyphs[0].m_vQuads[0].m_oColor.m_fA, 0.5f);
    EXPECT_TRUE(vGlyphs[0].m_bBlend);
    EXPECT_EQ(TextQuads(), 0u);
    m_pDisplay->_SetAlpha(1.0f);

    // A key only in the second place: the first slot stays empty, "+" and the
    // second glyph at (100 / 3, 60 / 3), both 66 × 40.
    m_pDisplay->SetInputId("second"_xs);
    Draw();
    vGlyphs = Glyphs();
    ASSERT_EQ(vGlyphs.size(), 1u);
    EXPECT_EQ(vGlyphs[0].m_vQuads[0].m_v2Min, xCVec2(33, 20));
    EXPECT_EQ(vGlyphs[0].m_vQuads[0].m_v2Max, xCVec2(99, 60));
    // The single text quad is the "+"; the empty first place adds no label of its own.
    EXPECT_EQ(TextQuads(), 1u);

    // No glyph for the key: its short label, 0.75 of the height: a line of 10
    // at zoom 0.75 × 60 / 10 = 4.5 gives glyphs 36 wide.
    m_pDisplay->SetInputId("label"_xs);
    m_pDisplay->m_fGlyphScale = 1.0f;
    Draw();
    EXPECT_TRUE(Glyphs().empty());
    xCTStr<char> const sLabel = xSInputKey::GetShortLabel(xSInputKey::KEY_Space);
    ASSERT_EQ(TextQuads(), size_t(sLabel.GetLength()));
    // Taken again after the next draw, because that draw clears the list this refers to.
    xC2dUvRect const& rFirst = m_oRecorder.m_vQuadLists[0].m_vQuads[0];
    EXPECT_FLOAT_EQ(rFirst.m_v2Max.m_fX - rFirst.m_v2Min.m_fX, 36.0f);
    // A text zoom of its own.
    m_pDisplay->m_fTextZoom = 1.0f;
    Draw();
    xC2dUvRect const& rZoomed = m_oRecorder.m_vQuadLists[0].m_vQuads[0];
    EXPECT_FLOAT_EQ(rZoomed.m_v2Max.m_fX - rZoomed.m_v2Min.m_fX, 8.0f);
}

TEST_F(xUIGameInputDisplayTest, APadOfAMappedModelSwitchesTheAtlas)
{
    xCGameInputDefList& rList = xCGameInputDefList::GrabSingle();
    xCGameInputAtlas* const pPadAtlas = rList.AddInputAtlas();
    pPadAtlas->CopyAllUvFrom(*m_pAtlas);
    EXPECT_NE(pPadAtlas->GetKeyUv(xSInputKey::KEY_A), nullptr);
    // Only KEY_A has a rectangle in the source atlas, so the copy has none for KEY_B either. A key
    // number far out of range also gives null.
    EXPECT_EQ(pPadAtlas->GetKeyUv(xSInputKey::KEY_B), nullptr);
    EXPECT_EQ(pPadAtlas->GetKeyUv(5000), nullptr);
    // Mapping a model changes nothing yet: without a pad the default atlas and the first
    // combination stay current.
    rList.MapPadModel("PAD_X360"_xs, pPadAtlas);
    EXPECT_EQ(rList.GetCurrentAtlas(), m_pAtlas);
    EXPECT_EQ(rList.GetCurrentControllerKind(), 1);
    EXPECT_EQ(rList.FindInputDef("jump"_xs)->GetCurrentPlatformKey().m_au32Keys[0], unsigned(xSInputKey::KEY_A));

    xPlatform::SetHasFocusFunction(&_xHasFocus);
    g_oInputModule.InitializeModule();
    ASSERT_TRUE(xIInputPadDriver::RegisterPadCreator(&_xModelPadCreator));
    // This is where the registered creator gets to supply the pad, so registration has to come
    // before it.
    g_oInputModule.RefreshPadDriver();
    ASSERT_TRUE(xCInputModule::HasPad());
    EXPECT_EQ(rList.GetCurrentAtlas(), pPadAtlas);
    EXPECT_EQ(rList.GetCurrentControllerKind(), 0);
    // With a pad the pad's combination shows.
    EXPECT_EQ(rList.FindInputDef("jump"_xs)->GetCurrentPlatformKey().m_au32Keys[0],
              unsigned(xSInputKey::KEY_PadButton0));
    // The default atlas gave its texture back.
    EXPECT_TRUE(m_pAtlas->GetTexture().IsNull());
    // Disabling pads brings back the default atlas at once, although the driver is still
    // registered.
    g_oInputModule.SetPadsDisabledByExternal(true);
    EXPECT_EQ(rList.GetCurrentAtlas(), m_pAtlas);
    EXPECT_EQ(rList.GetCurrentControllerKind(), 1);
    g_oInputModule.SetPadsDisabledByExternal(false);
    g_oInputModule.TerminateModule();
    xIInputPadDriver::_UnregisterAllPadCreators();
    xPlatform::SetHasFocusFunction(nullptr);
    // Recomputed once the pad and its creator are gone, so the shared list does not go on choosing
    // for a pad that no longer exists.
    rList.RecomputeCurrentController();
}

TEST_F(xUIGameInputDisplayTest, TheElementStoresAndBuildsItsDisplay)
{
    xCUIGameInputDisplayDesc oDesc;
    oDesc.m_sInputId = "jump"_xs;
    oDesc.m_sTextStyleName = "hint"_xs;
    oDesc.m_fGlyphScale = 0.5f;
    oDesc.m_oColor = xCColor(0.0f, 1.0f, 0.0f, 1.0f);
    struct xSCase
    {
        xUInt16 m_uMinor;
        bool m_bStyle, m_bScale, m_bColour;
    };
    // Each minor version stores one more field: 0 has the input id alone, 1 adds the text style, 2
    // the glyph scale, 3 the colour. A field that the version lacks must load with its default
    // value.
    xSCase const aCases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
    for (xSCase const& c : aCases)
        for (bool bBinary : {false, true})
        {
            xCUIGameInputDisplayDesc* pLoaded = nullptr;
            {
                // The forced version lasts only for this inner block, so the checks after it run
                // with the normal version again.
                xCTestForcedMinor const oForced(xCTRegisterClass<xCUIGameInputDisplayDesc>::ms_pMetaClass, c.m_uMinor);
                pLoaded = xTestCopyThroughForm(oDesc, bBinary);
            }
            ASSERT_NE(pLoaded, nullptr) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_sInputId, "jump"_xs);
            EXPECT_EQ(pLoaded->m_sTextStyleName, c.m_bStyle ? "hint"_xs : xCTStr<char>()) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_fGlyphScale, c.m_bScale ? 0.5f : 1.0f) << c.m_uMinor;
            // Red alone tells the two apart: the stored green has 0 there, the default colour has
            // 1.
            EXPECT_EQ(pLoaded->m_oColor.m_fR, c.m_bColour ? 0.0f : 1.0f) << c.m_uMinor;
            delete pLoaded;
        }
    xCTString<char> sName;
    oDesc.BuildShortName(sName);
    EXPECT_EQ(sName, "jump"_xs);

    EXPECT_EQ(oDesc.Build(*m_pDesktop), 0);
    auto* const pDisplay = dynamic_cast<xCUIGameInputDisplay*>(oDesc.GetWindow());
    ASSERT_NE(pDisplay, nullptr);
    EXPECT_EQ(pDisplay->GetInputId(), "jump"_xs);
    EXPECT_EQ(pDisplay->m_fGlyphScale, 0.5f);
    EXPECT_EQ(pDisplay->m_oGlyphColor, oDesc.m_oColor);
    // The built display is taken down while the desktop it was built on still exists.
    oDesc.Destroy(false);
}
} // namespace
