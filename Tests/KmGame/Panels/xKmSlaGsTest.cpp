// The licence viewer on the game's stack over the menus' test desktop: the
// file of each menu language, tabs and bad bytes, the eased scroll with its
// bounds, the held cancel, and what makes it leave at once.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/UI/xUILabel.h"
#include "Game/Menus/xKmUiBgWindow.h"
#include "Game/Panels/xKmSlaGs.h"
#include "Game/Panels/xKmSlaText.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Common/UI/xUiDrawer.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"
#include "Tests/Support/xRecording2dModule.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// An empty state that the tests keep at the bottom of the stack. With it the count reads 2 while
// the viewer is open and 1 once the viewer has left, so leaving never empties the stack.
class xCTestBottomGs : public xIGameState
{
};

// Drives the viewer through the game's state stack: WriteSlaLayout and WriteText put its files
// under the test root, StartResources follows, then Open pushes it and Update runs it frame by
// frame. The files have to be written before StartResources in each test.
class xCKmSlaGsTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        if (!xLocal::IsKindExisting(c_sKmMenuLocalTextKind))
            xLocal::AddKind(c_sKmMenuLocalTextKind, xSLanguage::eEnglish);
        // The language belongs to the text kind, not to this fixture, so it outlives a test. It is
        // kept here and put back in TearDown, otherwise the last language opened would leak into
        // later tests.
        m_eOldLanguage = xLocal::GetKindCurrentLanguage(c_sKmMenuLocalTextKind);
        m_oGame.PostModuleInitialization();
    }
    void TearDown() override
    {
        xLocal::ChangeKindCurrentLanguage(c_sKmMenuLocalTextKind, m_eOldLanguage);
        // Key states are reached through static functions and keep their value between tests. A
        // pad key left held by a failed test would scroll the next viewer from its first frame.
        for (unsigned uKey : {unsigned(xSInputKey::KEY_PadButton12), unsigned(xSInputKey::KEY_PadButton13)})
            xCInputModule::GetKeyState(uKey).Update(m_oTime, false);
        xCKmMenuTest::TearDown();
    }
    // The veil's layout: the clipped view over the top half, the moving
    // content in it and the label filling the content.
    void WriteSlaLayout(bool complete = true)
    {
        auto* const pObject = new xC2dWindowDescGo();
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        // Places an element at its parent's top left over the full width and returns it, so that
        // the next call can nest in it.
        auto const child = [](xC2dElementDesc& parent, xC2dElementDesc* desc, char const* id, float height) {
            desc->m_sIdentifier = xCTStr<char>(id);
            desc->m_fPosX = desc->m_fPosY = 0.0f;
            desc->m_fSizeX = 1.0f;
            desc->m_fSizeY = height;
            parent.AddChild(*desc);
            return desc;
        };
        xC2dElementDesc* const pView = child(rRoot, new xC2dElementDesc(), "SCROLLABLE", 0.5f);
        xC2dElementDesc* const pContent = child(*pView, new xC2dElementDesc(), "SCROLLED", 1.0f);
        // Left out when complete is false, which gives a layout that loads but has no label to put
        // the text in.
        if (complete)
            child(*pContent, new xC2dLabelDesc(), "SLA_TEXT", 1.0f);
        xCGameLevel oLevel;
        oLevel.AddGameObject(*pObject);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Levels"_xs, "Hud/ScSla.level.xt"_xs, nullptr));
        xCGameLevelLinks oLinks;
        MakeRootFile("Levels/Hud/ScSla.level.xt", "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Levels/Hud/ScSla.level.xt").c_str()), false,
                                          &oIdentifier, &oLinks));
    }
    void WriteText(char const* code, std::string const& bytes)
    {
        // An output stream does not create directories, so the folder has to exist first. Binary
        // mode keeps tabs, line ends and invalid bytes just as the test wrote them.
        std::filesystem::create_directories(m_sRoot + "Textes/SLA");
        std::ofstream(m_sRoot + "Textes/SLA/SLA_X1_" + code + ".txt", std::ios::binary) << bytes;
    }
    static std::string LongText()
    {
        // One line with a tab and 150 numbered ones: 151 lines, far more than the view can show,
        // which gives the scroll tests their range.
        std::string s = "Licence\tterms\n";
        for (int i = 0; i < 150; ++i)
            s += "line " + std::to_string(i) + "\n";
        return s;
    }
    xCKmSlaGs& Open(xSLanguage::EType language = xSLanguage::eEnglish)
    {
        // The language has to be set before the push: the tests read the text right after Open,
        // without an update in between, so the file is chosen and decoded by then.
        xLocal::ChangeKindCurrentLanguage(c_sKmMenuLocalTextKind, language);
        // Only the first call pushes the bottom state. Tests that open several viewers in turn pop
        // each one and reuse it.
        if (m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Push(m_oTime, *new xCTestBottomGs());
        m_pSla = new xCKmSlaGs();
        m_oGame.GetStateStack().Push(m_oTime, *m_pSla);
        return *m_pSla;
    }
    void Update(float delta = 0.1f)
    {
        // Key actions are refreshed before the stack updates, so the viewer sees input from the
        // same frame. The default of 0.1 s is what the pixel numbers in the tests rest on: 1000
        // px/s makes 100 pixels a frame.
        Frame(delta);
        xCInputModule::_UpdateKeyActions(m_oTime);
        m_oGame.GetStateStack().Update(m_oTime);
    }
    // Sets the raw key state, which stays as it is over later updates until it is set again.
    void Hold(unsigned key, bool held) { xCInputModule::GetKeyState(key).Update(m_oTime, held); }
    unsigned Count() const { return m_oGame.GetStateStack().GetCount(); }

    xSLanguage::EType m_eOldLanguage = xSLanguage::eEnglish;
    xCKmSlaGs* m_pSla = nullptr;
};
} // namespace

TEST_F(xCKmSlaGsTest, EachMenuLanguageReadsItsFileAndAnyOtherReadsEnglish)
{
    WriteSlaLayout();
    WriteText("EN", "english\tterms");
    WriteText("FR", "conditions");
    WriteText("IT", "termini");
    StartResources();
    struct xSCase
    {
        xSLanguage::EType m_eLanguage;
        wchar_t const* m_szText;
    };
    std::wstring const sNbsp4(4, wchar_t(0x00A0));
    // Values 0 and 5 both expect the English text, 5 being a language without a file name of its
    // own. Values 1 and 4 have their own files.
    for (xSCase const& rCase : {xSCase{xSLanguage::EType(0), L"english"}, xSCase{xSLanguage::EType(5), L"english"},
                                xSCase{xSLanguage::EType(1), L"conditions"}, xSCase{xSLanguage::EType(4), L"termini"}})
    {
        SCOPED_TRACE(int(rCase.m_eLanguage));
        xCKmSlaGs& rSla = Open(rCase.m_eLanguage);
        // Sz() may give null for an empty string, and building a std::wstring from null is
        // undefined, hence the fallback.
        std::wstring const sText(rSla.GetText().Sz() ? rSla.GetText().Sz() : L"");
        // Searching backwards from position 0 can only match at the start, so this checks a
        // prefix. The narrowed copy is just for the failure message.
        EXPECT_EQ(sText.rfind(rCase.m_szText, 0), 0u) << std::string(sText.begin(), sText.end());
        if (rCase.m_eLanguage == xSLanguage::EType(0))
        {
            // A tab is four no-break spaces.
            EXPECT_EQ(sText, L"english" + sNbsp4 + L"terms");
        }
        Update();
        EXPECT_EQ(Count(), 2u);
        // Back to the bottom state alone, so that the count of 2 holds for the next case too.
        m_oGame.GetStateStack().Pop(m_oTime);
    }
    // The other languages' files are missing: the viewer leaves in its first update.
    Open(xSLanguage::EType(2));
    Update();
    Update();
    EXPECT_EQ(Count(), 1u);
}

TEST_F(xCKmSlaGsTest, ThePadScrollsEasedWithinZeroAndTheMaximum)
{
    WriteSlaLayout();
    WriteText("EN", LongText());
    StartResources();
    xCKmSlaGs& rSla = Open();
    Update();
    // More than 300 pixels of range keep the first 100-pixel steps away from either bound.
    ASSERT_GT(rSla.GetMaxScroll(), 300.0f);
    EXPECT_TRUE(rSla.GetScrollable()->HasFlags(xCUIWindow::eFlagClipChildren));
    // The layout gives the content the view's height, but the viewer grows it with the label; the
    // scroll range depends on that.
    EXPECT_EQ(rSla.GetScrolled()->GetHeight(), rSla.GetLabel()->GetHeight());
    // Down at full stick: 1000 px/s on the target, the position halfway there at 0.1 s frames.
    Hold(xSInputKey::KEY_PadButton13, true);
    Update();
    EXPECT_FLOAT_EQ(rSla.GetScrollTarget(), 100.0f);
    EXPECT_FLOAT_EQ(rSla.GetScrollPosition(), 50.0f);
    // The content moves against the scroll: a position of 50 puts its top 50 pixels above the
    // view's.
    EXPECT_EQ(rSla.GetScrolled()->GetPosition().m_iY, -50);
    // A hundred more frames ask for 10000 pixels, well past the end of the text, so only the
    // maximum can stop the target.
    for (int i = 0; i < 100; ++i)
        Update();
    EXPECT_FLOAT_EQ(rSla.GetScrollTarget(), rSla.GetMaxScroll());
    // Up at full stick: back towards the top, never below 0.
    Hold(xSInputKey::KEY_PadButton13, false);
    // The down key is released first, since both keys held would pull the target in opposite
    // directions.
    Hold(xSInputKey::KEY_PadButton12, true);
    float const fBefore = rSla.GetScrollTarget();
    Update();
    EXPECT_FLOAT_EQ(rSla.GetScrollTarget(), fBefore - 100.0f);
    for (int i = 0; i < 100; ++i)
        Update();
    EXPECT_FLOAT_EQ(rSla.GetScrollTarget(), 0.0f);
    // The position closes half of the remaining gap each frame, so it comes near 0 without having
    // to land on it. The check is therefore a range, while the target is exact.
    EXPECT_LT(rSla.GetScrollPosition(), 1.0f);
    EXPECT_GE(rSla.GetScrollPosition(), 0.0f);
}

TEST_F(xCKmSlaGsTest, OnlyTheLinesInViewAreDrawnAndTheyMoveWithTheScroll)
{
    WriteSlaLayout();
    WriteText("EN", LongText());
    StartResources();
    xCKmSlaGs& rSla = Open();
    Update();
    xCRecording2dModule oRecorder;
    // The window tree's paint of the label, clipped to the view.
    auto const draw = [&]() {
        // The recorder adds up what it is given, so the second drawing would otherwise still hold
        // the first one's quads.
        oRecorder.m_vQuads.clear();
        oRecorder.m_vQuadLists.clear();
        oRecorder.m_vBatches.clear();
        xCUiDrawer oDrawer(&oRecorder);
        // The label's paint event is raised directly, without its parents, so the view's clip and
        // the label's origin have to be set by hand. The origin is read at each call because it
        // moves with the scroll.
        oDrawer.m_oClipRect = xCIntRect(rSla.GetScrollable()->ComputeScreenPosition(), rSla.GetScrollable()->GetSize());
        oDrawer.m_i2Origin = oDrawer.m_i2ClientOrigin = rSla.GetLabel()->ComputeScreenPosition();
        rSla.GetLabel()->m_oOnPaint(*std::make_unique<xCUIPaintEvent>(rSla.GetLabel(), &oDrawer));
        // Returned as a copy, so the first result survives the clearing in the second call.
        return oRecorder.m_vQuads;
    };
    std::vector<xC2dUvRect> const vTop = draw();
    ASSERT_FALSE(vTop.empty());
    // 160 lines of text; the 40-pixel view shows five of 10 pixels, a part line more at most.
    EXPECT_LT(vTop.size(), 7u * 14u);
    float const fFirstTop = vTop.front().m_v2Min.m_fY;
    Hold(xSInputKey::KEY_PadButton13, true);
    // The target moves before the position, so the positions run 50, 125, 212.5, 306.25 and about
    // 403: dozens of lines have gone past.
    for (int i = 0; i < 5; ++i)
        Update();
    Hold(xSInputKey::KEY_PadButton13, false);
    std::vector<xC2dUvRect> const vScrolled = draw();
    ASSERT_FALSE(vScrolled.empty());
    EXPECT_LT(vScrolled.size(), 7u * 14u);
    // Other lines are in view now: the first drawn glyph is higher or another.
    EXPECT_TRUE(vScrolled.front().m_v2Min.m_fY != fFirstTop || vScrolled.front().m_av2Uv[0].m_fX != vTop.front().m_av2Uv[0].m_fX);
}

TEST_F(xCKmSlaGsTest, AShortTextStaysAtTheTopAndHeldCancelFadesOutThenLeaves)
{
    WriteSlaLayout();
    WriteText("EN", "short");
    StartResources();
    xCKmSlaGs& rSla = Open();
    Update();
    EXPECT_LE(rSla.GetMaxScroll(), 0.0f);
    Hold(xSInputKey::KEY_PadButton13, true);
    Update();
    // The maximum may be negative when the text is shorter than the view, and the lower bound of 0
    // then has to win.
    EXPECT_FLOAT_EQ(rSla.GetScrollTarget(), 0.0f);
    Hold(xSInputKey::KEY_PadButton13, false);
    xCInputKeyAction& rCancel = xKmGetKeyAction(xSKmKeyActions::eMenuCancel);
    Stroke(rCancel);
    Update();
    // The key is let go after one update, and the closing has to carry on without it.
    Release(rCancel);
    EXPECT_TRUE(rSla.IsClosing());
    // After 0.8 s the fade still holds the viewer on the stack; six frames later, at 1.4 s, it
    // must be gone. The gap leaves the exact length of the fade open.
    for (int i = 0; i < 8; ++i)
        Update();
    EXPECT_EQ(Count(), 2u);
    for (int i = 0; i < 6; ++i)
        Update();
    EXPECT_EQ(Count(), 1u);
}

TEST_F(xCKmSlaGsTest, BadFilesAndLayoutsMakeItLeaveAtOnceAndBadBytesShowAsReplacements)
{
    WriteSlaLayout();
    // Invalid UTF-8 in the middle: one replacement per bad sequence, the rest kept.
    WriteText("EN", std::string("ok \xC3(\xFF end"));
    // One byte over the cap, and all plain letters, so nothing but the size can refuse it.
    WriteText("FR", std::string(c_uKmLicenceMaxBytes + 1, 'a'));
    StartResources();
    xCKmSlaGs& rSla = Open();
    // 0xC3 announces a second byte, but "(" is not a continuation: the lead alone is replaced and
    // "(" is kept. 0xFF can never start a sequence.
    EXPECT_TRUE(std::wstring(rSla.GetText().Sz()) == L"ok \xFFFD(\xFFFD end");
    xSLogLine oLine;
    EXPECT_TRUE(m_oLog.Find("2 invalid UTF-8 sequences", oLine));
    Update();
    EXPECT_EQ(Count(), 2u);
    m_oGame.GetStateStack().Pop(m_oTime);
    // Over the cap: refused as missing.
    Open(xSLanguage::eFrench);
    Update();
    Update();
    EXPECT_EQ(Count(), 1u);
}

TEST_F(xCKmSlaGsTest, ALayoutWithoutTheTextLabelLeavesAtOnce)
{
    // The text file is good here, so leaving can only come from the layout.
    WriteSlaLayout(false);
    WriteText("EN", "text");
    StartResources();
    Open();
    Update();
    Update();
    EXPECT_EQ(Count(), 1u);
}

TEST(xKmSlaTextTest, DecodeGivesOneReplacementPerBadSequenceAndStopsAtZero)
{
    struct xSCase
    {
        // A std::string carries its length, which lets the last case pass a zero byte with more
        // bytes behind it.
        std::string m_sBytes;
        std::wstring m_sText;
        unsigned m_uErrors;
    };
    std::wstring const sTab(4, wchar_t(0x00A0));
    // E2 82 is a valid beginning cut short, so it counts once. C0 can start nothing, which leaves
    // AF as a second error. A0 is not allowed after ED, so ED, A0 and 80 count one each. The
    // four-byte case expects a single character and so needs a 32-bit wchar_t.
    for (xSCase const& rCase : {
             xSCase{"plain", L"plain", 0},
             xSCase{"a\tb", L"a" + sTab + L"b", 0},
             xSCase{"\xC3\xA9t\xC3\xA9", L"\x00E9t\x00E9", 0},
             xSCase{"\xF0\x9F\x98\x80", L"\x1F600", 0},
             // A lead cut short by the end, an overlong form, a surrogate, a stray continuation.
             xSCase{"x\xE2\x82", L"x\xFFFD", 1},
             xSCase{"\xC0\xAF", L"\xFFFD\xFFFD", 2},
             xSCase{"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD", 3},
             xSCase{"\x80z", L"\xFFFDz", 1},
             xSCase{std::string("ab\0cd", 5), L"ab", 0},
         })
    {
        xCTString<wchar_t> sOut;
        unsigned const uErrors = xKmDecodeLicenceText(reinterpret_cast<xUInt8 const*>(rCase.m_sBytes.data()),
                                                      xUInt32(rCase.m_sBytes.size()), sOut);
        EXPECT_EQ(std::wstring(sOut.Sz() ? sOut.Sz() : L""), rCase.m_sText) << rCase.m_sBytes;
        EXPECT_EQ(uErrors, rCase.m_uErrors) << rCase.m_sBytes;
    }
    xCTString<char> sName;
    // The root is passed with its trailing slash; the builder appends the folder straight after
    // it.
    xKmBuildLicenceFileName("/root/"_xs, xSLanguage::eGerman, sName);
    EXPECT_STREQ(sName.Sz(), "/root/Textes/SLA/SLA_X1_DE.txt");
}
