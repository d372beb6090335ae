// The blocs that draw on the desktop: the 2-D elements' fades, sizes,
// placement, fit and old data; the picture fades and their windows; the
// black bars' heights, fades and order among the desktop's windows.
#include "Common/Animation/Blocs/xCineBloc2dElement.h"
#include "Common/Animation/Blocs/xPictureDurationCineBloc.h"
#include "Common/Animation/CameraBlocs/xCineBlocBlackBars.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Animation/Blocs/xCineBlocSceneTest.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <string>
#include <vector>

namespace
{
// An element whose window is a plain window of a fixed size.
class xCSizedElementBloc : public xICineBloc2dElement
{
public:
    // The window is made as a child of the given parent and sized before it is returned, because
    // the bloc rescales from this natural size. At 200 x 100 the aspect is 2:1, and the expected
    // sizes in the size test rest on it.
    xCUIWindow* Create2dElement(xCUIWindow& parent) override
    {
        xCUIWindow* const pWindow = parent.AddWindow();
        pWindow->SetSize(m_iWidth, m_iHeight, true);
        return pWindow;
    }
    // Both sizes are read when the bloc enters, so a test that wants another natural size sets
    // them before _Entering, as the flat element does with a height of 0.
    int m_iWidth = 200;
    int m_iHeight = 100;
};

// The fixture puts an 800 x 600 desktop without margins and a font of fixed letter width under the
// scene fixture. The expected pixel positions and label widths below are worked out from those two
// choices.
class xScreenCineBlocsTest : public xCCineBlocSceneTest
{
protected:
    void SetUp() override
    {
        xCCineBlocSceneTest::SetUp();
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        // The render window must know its desktop, and m_pDesktop must be set, before
        // SetDesktopSize, which resizes both.
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        SetDesktopSize(800, 600);
        // With no margin the inner area is the whole desktop, so fractions apply to the full 800 x
        // 600 and its middle is (400, 300).
        m_pDesktop->SetInnerMargin(xCUIMargin(0, 0, 0, 0));
        m_oGame.PostModuleInitialization();
        // Glyphs 8 wide: a text of n letters is 8n wide at zoom 1.
        std::vector<unsigned> const vCodes = xCodeRange(32, 126);
        ASSERT_TRUE(xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(vCodes, 8, 8, 10, 0, 0)),
                                  xCUInt2(256, 256)));
        m_pMgr->_LoadFonts();
        // The skin is given a pointer to the fixture's own font member, not to a heap object. The
        // manager therefore has to go before the font: TearDown deletes it, and the members are
        // destroyed only after that.
        m_pMgr->GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
    }
    void TearDown() override
    {
        // The base fixture is taken down first, while the window manager and its desktop still
        // exist; the manager goes after it.
        xCCineBlocSceneTest::TearDown();
        delete m_pMgr;
        m_pMgr = nullptr;
    }
    // Keeps the render window's pixel size and the desktop's size equal; resizing only one would
    // leave the two disagreeing. The casts to unsigned need sizes that are not negative.
    void SetDesktopSize(int width, int height)
    {
        m_oRenderWindow.SetPixelSize(xCUInt2(unsigned(width), unsigned(height)));
        m_pDesktop->SetSize(width, height, true);
    }
    // Sets the total time alone and leaves the other members as xSTime makes them. The tests pass
    // it to a bloc's entry, update and exit directly, which gives exact local times without going
    // through the player.
    static xSTime At(float total)
    {
        xSTime oTime;
        oTime.m_fTotal = total;
        return oTime;
    }

    xCTestRenderWindow m_oRenderWindow;
    // Made with the fixture object, so it exists before SetUp asks it for a desktop. GoogleTest
    // builds a new fixture for each test, so no window is carried from one test to the next.
    xCUIWindowMgr* m_pMgr = new xCUIWindowMgr();
    xCUIDesktop* m_pDesktop = nullptr;
    xCFont m_oFont;
};
} // namespace

TEST_F(xScreenCineBlocsTest, ElementFadesInAndOutAndTheFadeOutWins)
{
    xCSizedElementBloc oBloc;
    // With a fade of 0.5 in a duration of 2, time 0.25 gives 0.25 / 0.5 = 0.5 and time 1.75 gives
    // (2 - 1.75) / 0.5 = 0.5. In a duration of 0.6 the two fades overlap: at 0.2 the fade-in would
    // give 0.4, but the fade-out has begun at 0.1 and gives (0.6 - 0.2) / 0.5 = 0.8.
    struct
    {
        float m_fDuration, m_fFade, m_fTime, m_fAlpha;
    } const aCases[] = {
        {2.0f, 0.5f, 0.25f, 0.5f}, {2.0f, 0.5f, 1.0f, 1.0f}, {2.0f, 0.5f, 1.75f, 0.5f}, {2.0f, 0.5f, 2.0f, 0.0f},
        {0.6f, 0.5f, 0.2f, 0.8f},  // the fade-out formula, not the fade-in's 0.4
        {2.0f, 0.0f, 0.0f, 1.0f},  // no fade
        {2.0f, -1.0f, 1.0f, 1.0f}, // a negative fade counts as none
    };
    for (auto const& rCase : aCases)
    {
        oBloc.SetDuration(rCase.m_fDuration);
        oBloc.m_fFadeDuration = rCase.m_fFade;
        // The fade is computed from the duration, the fade length and the time alone, so one bloc
        // that never enters and has no window serves for the whole table.
        EXPECT_NEAR(oBloc.ComputeFadeAt(rCase.m_fTime), rCase.m_fAlpha, 1e-5f)
            << rCase.m_fDuration << " / " << rCase.m_fFade << " at " << rCase.m_fTime;
    }
}

TEST_F(xScreenCineBlocsTest, ElementSizesAndPlacesInItsParent)
{
    // Fractions are of the 800 x 600 desktop. A width of 0.5 gives 400 and the 2:1 aspect makes
    // the height 200; a height of 0.25 gives 150 and the width becomes 300. A fraction of 0 means
    // not set, so with two zeros the natural 200 x 100 stays.
    struct
    {
        float m_fSizeX, m_fSizeY;
        int m_iWidth, m_iHeight;
    } const aSizes[] = {
        {0.5f, 0.0f, 400, 200}, // relative width, the aspect kept
        {0.0f, 0.25f, 300, 150}, // relative height, the width follows
        {0.0f, 0.0f, 200, 100},
    };
    for (auto const& rCase : aSizes)
    {
        xCSizedElementBloc oBloc;
        oBloc.m_fSizeX = rCase.m_fSizeX;
        oBloc.m_fSizeY = rCase.m_fSizeY;
        // Fitting is switched off so that the result comes from the size fractions alone.
        oBloc.m_bMustFitParent = false;
        oBloc._Entering(At(0.0f));
        ASSERT_NE(oBloc.GetWindow(), nullptr);
        EXPECT_EQ(oBloc.GetWindow()->GetWidth(), rCase.m_iWidth) << rCase.m_fSizeX << " " << rCase.m_fSizeY;
        EXPECT_EQ(oBloc.GetWindow()->GetHeight(), rCase.m_iHeight) << rCase.m_fSizeX << " " << rCase.m_fSizeY;
        oBloc._Exiting(At(0.0f));
        EXPECT_EQ(oBloc.GetWindow(), nullptr);
    }

    // Centred references and pivots at (0, 0) centre the element.
    xCSizedElementBloc oCentred;
    // Position 0 is now an offset from the desktop's centre to the element's centre: x = 400 - 200
    // / 2 = 300 and y = 300 - 100 / 2 = 250.
    oCentred.m_eHReference = oCentred.m_eVReference = oCentred.m_eHPivot = oCentred.m_eVPivot = xEGfxAlign::Center;
    oCentred.m_fPosX = oCentred.m_fPosY = 0.0f;
    oCentred._Entering(At(0.0f));
    EXPECT_EQ(oCentred.GetWindow()->GetPosition().m_iX, 300);
    EXPECT_EQ(oCentred.GetWindow()->GetPosition().m_iY, 250);
    // No update has run yet: the entry by itself leaves the element opaque.
    EXPECT_EQ(oCentred.GetWindow()->GetOpacity(), 1.0f);
    // The default: the top-left corner at the middle of the inner area.
    xCSizedElementBloc oDefault;
    oDefault.m_bMustFitParent = false;
    oDefault._Entering(At(0.0f));
    // The corner itself lies at (400, 300); half the element's size is not taken off as it is with
    // centred pivots.
    EXPECT_EQ(oDefault.GetWindow()->GetPosition().m_iX, 400);
    EXPECT_EQ(oDefault.GetWindow()->GetPosition().m_iY, 300);
    // An element without height keeps its width.
    xCSizedElementBloc oFlat;
    oFlat.m_iHeight = 0;
    // The width would normally follow from width / height, which has no value for a height of 0.
    // The natural width of 200 is kept instead, and only the height is set: 0.5 x 600 = 300.
    oFlat.m_fSizeY = 0.5f;
    oFlat._Entering(At(0.0f));
    EXPECT_EQ(oFlat.GetWindow()->GetWidth(), 200);
    EXPECT_EQ(oFlat.GetWindow()->GetHeight(), 300);
}

TEST_F(xScreenCineBlocsTest, ATextWiderThanItsParentShrinksAndSitsAtTheLeft)
{
    // The desktop is made small before the bloc enters, since the entry places and fits the label
    // against the parent's size at that moment.
    SetDesktopSize(100, 60);
    xCCineBloc2dText oText;
    oText.m_sText = "a text of 25 letters wide"; // 200 pixels at zoom 1
    oText.m_eHReference = oText.m_eHPivot = xEGfxAlign::Center;
    oText.m_fPosX = 0.0f;
    oText._Entering(At(0.0f));
    auto* const pLabel = dynamic_cast<xCUILabel*>(oText.GetWindow());
    ASSERT_NE(pLabel, nullptr);
    // The 200-pixel text is scaled by 100 / 200 = 0.5 to fill the width of 100. Centring the
    // fitted label gives (100 - 100) / 2 = 0; centring the unfitted one would have put it at -50.
    EXPECT_EQ(pLabel->GetPosition().m_iX, 0);
    EXPECT_EQ(pLabel->GetWidth(), 100) << "fitted to the parent's width";
    EXPECT_NEAR(pLabel->GetTextZoom(), 0.5f, 1e-3f) << "the zoom that fits";
    // The fit changes the label's zoom only. The bloc's own zoom is data that gets serialized, so
    // it must keep the value it was given.
    EXPECT_EQ(oText.m_fZoom, 1.0f);
    oText._Exiting(At(0.0f));
}

// A localised text that did not load leaves the fixed text on the label.
TEST_F(xScreenCineBlocsTest, ATextWhoseLocalisedTextIsMissingShowsItsOwnText)
{
    xCCineBloc2dText oText;
    oText.m_sText = "Fallback";
    // The reference is set but names a resource that cannot be loaded, which is a different case
    // from an empty reference. The sentence index below then has no text to pick from.
    oText.m_rrLocalText = xCResourceRef("Res"_xs, "none.loc"_xs, xCTRegisterClass<xCLocalText>::MetaClass());
    oText.m_uSentenceIndex = 3;
    // Loading has to come before the entry: without it the localised text would be absent because
    // nobody asked for it, and the failed load would not be tested.
    oText._LoadData();
    oText._Entering(At(0.0f));
    auto* const pLabel = dynamic_cast<xCUILabel*>(oText.GetWindow());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_STREQ(pLabel->GetTitle().Sz(), "Fallback");
    EXPECT_EQ(pLabel->GetWidth(), 64) << "eight letters";
    oText._Exiting(At(0.0f));
}

TEST_F(xScreenCineBlocsTest, ElementDataOfVersionOneZeroIsCentred)
{
    // Built with false the serializer reads the tokens it is given; built with true it records
    // what is written. The test writes pieces with one, rearranges them into the old order and
    // reads them back with the other.
    xCTestRecordSerializer oLoader(false);
    xCMetaClassSaveInfo oBase(*xTGetMetaClassOf<xICineBloc>());
    xCMetaClassSaveInfo oElement(*xTGetMetaClassOf<xICineBloc2dElement>());
    xCMetaClassSaveInfo oText(*xTGetMetaClassOf<xCCineBloc2dText>());
    // The class infos tell the reader which version each class was saved with. Minor 0 for the
    // element and the text selects their first form, while the base keeps its current version.
    oElement.m_uVersionMin = 0;
    oText.m_uVersionMin = 0;
    // The braces copy the three infos, and AddCopy is given those copies, so the versions must be
    // lowered before this loop.
    for (xCMetaClassSaveInfo const& r : {oBase, oElement, oText})
        oLoader.GrabClassSaveInfos().AddCopy(r);
    // The bloc base, then the first form: position, duration, fade; the text, zoom and colour.
    xCCineBloc2dText oSource;
    xCTestRecordSerializer oSaver(true);
    // The qualified call writes the base class part alone. A plain Serialize would also write the
    // element's and the text's fields in today's form.
    ASSERT_TRUE(oSource.xICineBloc::Serialize(oSaver));
    xCColor cRed = xColors::Red;
    ASSERT_TRUE(xSTSerialize<xCColor>::Serialize(oSaver, cRed, nullptr));
    std::vector<xCTestRecordSerializer::xSToken> vBase = oSaver.GetValues();
    // This relies on a colour being written as exactly four tokens at the end of the record. They
    // are set aside and cut off because the old form has the colour last, after the text and the
    // zoom.
    std::vector<xCTestRecordSerializer::xSToken> const vColour(vBase.end() - 4, vBase.end());
    vBase.erase(vBase.end() - 4, vBase.end());
    for (auto const& rToken : vBase)
        oLoader.Add(rToken);
    // In order: the two positions, the duration and the fade. Tokens are read in sequence, so
    // changing this order would put values into the wrong fields.
    for (float f : {0.5f, 0.5f, 3.0f, 0.25f})
        oLoader.AddFloat(f);
    oLoader.AddString("Hello");
    oLoader.AddFloat(2.0f);
    for (auto const& rToken : vColour)
        oLoader.Add(rToken);
    xCCineBloc2dText oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader));
    // Being at the end shows that the old form was read token for token, with no newer field
    // expected and none of the tokens left over.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_STREQ(oRead.m_sText.Sz(), "Hello");
    EXPECT_EQ(oRead.m_fZoom, 2.0f);
    EXPECT_EQ(oRead.m_cColor.m_fR, 1.0f);
    EXPECT_EQ(oRead.GetDuration(), 3.0f);
    // The stored 0.5 is not kept as it is: the old middle position becomes an offset of 0 with
    // centred references and pivots.
    EXPECT_EQ(oRead.m_fPosX, 0.0f);
    EXPECT_EQ(oRead.m_fPosY, 0.0f);
    EXPECT_EQ(oRead.m_eHReference, xEGfxAlign::Center);
    EXPECT_EQ(oRead.m_eVPivot, xEGfxAlign::Center);
    EXPECT_TRUE(oRead.m_bMustFitParent);
}

// The two blocs mirror each other. The fade in holds the picture opaque for the still time and
// then lets it go clear; the fade out brings it up from clear and holds it opaque for the still
// time at the end.
TEST_F(xScreenCineBlocsTest, PictureFadesFollowTheirStillTime)
{
    xCPictureCineBlocFadeIn oIn;
    xCPictureCineBlocFadeOut oOut;
    // The durations come first because Ui_SetTimeToStayStill clamps to the duration the bloc has
    // at that moment.
    oIn.SetDuration(2.0f);
    oOut.SetDuration(2.0f);
    oIn.Ui_SetTimeToStayStill(0.5f);
    oOut.Ui_SetTimeToStayStill(0.5f);
    // The ramp lasts 2 - 0.5 = 1.5. At 0.75 the fade in gives (2 - 0.75) / 1.5 = 5/6 and the fade
    // out 0.75 / 1.5 = 0.5. At 1.5 the fade out has reached 1 and stays there, while the fade in
    // still has 0.5 / 1.5 = 1/3 to go.
    struct
    {
        float m_fTime, m_fIn, m_fOut;
    } const aCases[] = {{0.0f, 1.0f, 0.0f}, {0.4f, 1.0f, 0.4f / 1.5f}, {0.75f, 5.0f / 6.0f, 0.5f},
                        {1.25f, 0.5f, 1.0f / 1.2f}, {1.5f, 1.0f / 3.0f, 1.0f}, {2.0f, 0.0f, 1.0f}};
    for (auto const& rCase : aCases)
    {
        EXPECT_NEAR(oIn.ComputeAlphaAt(rCase.m_fTime), rCase.m_fIn, 1e-5f) << rCase.m_fTime;
        EXPECT_NEAR(oOut.ComputeAlphaAt(rCase.m_fTime), rCase.m_fOut, 1e-5f) << rCase.m_fTime;
    }
    // A still time of the whole duration (old data) stays opaque in both.
    oIn.m_fTimeToStayStill = oOut.m_fTimeToStayStill = 3.0f;
    // The still time was written straight to the field, past the clamping setter. At 3 in a
    // duration of 2 the ramp length would be -1, so the ramp must not be used; the alpha is
    // exactly 1 at the start, the middle and the end.
    for (float t : {0.0f, 1.0f, 2.0f})
    {
        EXPECT_EQ(oIn.ComputeAlphaAt(t), 1.0f);
        EXPECT_EQ(oOut.ComputeAlphaAt(t), 1.0f);
    }
    oIn.Ui_SetTimeToStayStill(5.0f);
    EXPECT_EQ(oIn.GetTimeToStayStill(), 2.0f) << "clamped to the duration";
    oIn.Ui_SetTimeToStayStill(-1.0f);
    EXPECT_EQ(oIn.GetTimeToStayStill(), 0.0f);
}

TEST_F(xScreenCineBlocsTest, APictureBlocWithoutTextureHasNoWindow)
{
    Start();
    auto& rEmpty = AddBloc(new xCPictureCineBlocFadeIn(), 0.0f);
    auto& rMissing = AddBloc(new xCPictureCineBlocFadeOut(), 0.0f);
    // Unlike the first bloc, which has no reference, this one has a reference whose load fails.
    // Both must end without a window.
    rMissing.m_rrTexture = xCResourceRef("Res"_xs, "none.png"_xs, xCTRegisterClass<xCTexture>::MetaClass());
    // Counted before Play, so a window made by the load or by the entry would show up in the
    // comparison at the end.
    unsigned const uChildren = m_pDesktop->GetChildren().GetCount();
    Play();
    Step(0.5f);
    EXPECT_EQ(rEmpty.GetPicture(), nullptr);
    EXPECT_EQ(rMissing.GetPicture(), nullptr) << "the texture did not load";
    EXPECT_EQ(m_pDesktop->GetChildren().GetCount(), uChildren);
}

// The picture takes its texture's size times the zoom; a new zoom or a new
// texture rebuilds the shown window, keeping the opacity the fade gave it.
TEST_F(xScreenCineBlocsTest, APictureZoomsAndRebuildsKeepingItsOpacity)
{
    xCCineBloc2dPicture oPicture;
    EXPECT_EQ(oPicture.GetZoom(), 1.0f);
    oPicture.SetTexRef(c_rrDynamicResourceRef);
    oPicture._LoadData();
    xCTResourcePtr<xCTexture> const pFirst = oPicture.GetLoadedTexture();
    ASSERT_FALSE(pFirst.IsNull());
    // The dimensions are set by hand before the entry, because the window takes its size from the
    // texture when it is made.
    pFirst->_SetDimensions(xCUInt2(64, 32));
    oPicture.m_bMustFitParent = false;
    oPicture._Entering(At(0.0f));
    // Fetches the window again at each use. SetZoom and SetTexRef replace it, so a pointer kept
    // across those calls would point to a destroyed window.
    auto const Shown = [&] { return dynamic_cast<xCUIPicture*>(oPicture.GetWindow()); };
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetWidth(), 64) << "zoom 1: the texture's size";
    EXPECT_EQ(Shown()->GetHeight(), 32);
    // Counted with the picture shown: a rebuild must leave this number unchanged, and the exit
    // must take one off.
    unsigned const uChildren = m_pDesktop->GetChildren().GetCount();

    oPicture._Update(At(0.25f)); // half the fade-in
    ASSERT_NEAR(Shown()->GetOpacity(), 0.5f, 1e-5f);
    // The setter rebuilds at once and no update follows before the checks, so the setter itself
    // has to carry the opacity of 0.5 over to the new window. The size becomes 64 x 1.5 = 96 by 32
    // x 1.5 = 48.
    oPicture.SetZoom(1.5f);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetWidth(), 96);
    EXPECT_EQ(Shown()->GetHeight(), 48);
    EXPECT_NEAR(Shown()->GetOpacity(), 0.5f, 1e-5f) << "kept through the rebuild";
    EXPECT_EQ(m_pDesktop->GetChildren().GetCount(), uChildren) << "the old picture is gone";
    EXPECT_EQ(Shown()->GetTexture(), pFirst);

    // Another texture: the first is released, the rebuilt picture shows the new one.
    oPicture.SetTexRef(c_rrDynamicResourceRef);
    // The same reference was set a second time and still gives another texture object, which is
    // what lets the test tell the new picture from the old one.
    EXPECT_NE(oPicture.GetLoadedTexture(), pFirst);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetTexture(), oPicture.GetLoadedTexture());
    EXPECT_NEAR(Shown()->GetOpacity(), 0.5f, 1e-5f);
    EXPECT_EQ(m_pDesktop->GetChildren().GetCount(), uChildren);
    oPicture._Exiting(At(0.25f));
    EXPECT_EQ(oPicture.GetWindow(), nullptr);
    EXPECT_EQ(m_pDesktop->GetChildren().GetCount(), uChildren - 1);

    // Without a window the setters only store.
    oPicture.SetZoom(2.0f);
    EXPECT_EQ(oPicture.GetWindow(), nullptr);
    EXPECT_EQ(oPicture.GetZoom(), 2.0f);
}

// The short name is the texture's path inside its archive.
TEST_F(xScreenCineBlocsTest, APicturesShortNameIsItsTexturePath)
{
    xCCineBloc2dPicture oPicture;
    // The string starts with text in it, so the empty result shows that a bloc without a texture
    // overwrites the name and does not leave the old one.
    xCTString<char> sName = "before"_xs;
    oPicture.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "");
    oPicture.m_rrTexture = xCResourceRef("Pictures"_xs, "Story/Frame.png"_xs, xCTRegisterClass<xCTexture>::MetaClass());
    oPicture.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Story/Frame.png");
}

// A loaded picture lives hidden, not hit by the pointer, as long as the data:
// the span shows it over the whole desktop with its start opacity.
TEST_F(xScreenCineBlocsTest, AFadePictureLivesWithTheDataAndCoversTheDesktopInItsSpan)
{
    Start();
    auto& rOut = AddBloc(new xCPictureCineBlocFadeOut(), 0.0f);
    rOut.SetDuration(2.0f);
    rOut.m_rrTexture = c_rrDynamicResourceRef;
    // Taken before the load, because here it is loading the data, not entering the span, that
    // creates the window.
    unsigned const uChildren = m_pDesktop->GetChildren().GetCount();
    m_oCinematic.LoadBlocsData();
    // This pointer is kept on purpose: after the exit it is compared with GetPicture to show that
    // the window was hidden and not made anew. It is no longer valid once an empty texture is set
    // further down.
    xCUIWindow* const pPicture = rOut.GetPicture();
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(m_pDesktop->GetChildren().GetCount(), uChildren + 1);
    EXPECT_FALSE(pPicture->IsVisible());
    // The picture covers the whole desktop while shown; if it could be hit, it would take the
    // pointer from the windows it covers.
    EXPECT_FALSE(pPicture->HasFlags(xCUIWindow::eFlagHittable));

    rOut._Entering(At(0.0f));
    EXPECT_TRUE(pPicture->IsVisible());
    EXPECT_EQ(pPicture->GetWidth(), 800) << "fitted to the desktop";
    EXPECT_EQ(pPicture->GetHeight(), 600);
    EXPECT_EQ(pPicture->GetOpacity(), 0.0f) << "a fade out starts clear";
    rOut._Update(At(1.0f));
    // The ramp runs over the whole duration here, so 1.0 of 2.0 gives 0.5.
    EXPECT_NEAR(pPicture->GetOpacity(), 0.5f, 1e-5f);
    rOut._Exiting(At(2.0f));
    EXPECT_EQ(rOut.GetPicture(), pPicture) << "hidden, kept while the data is loaded";
    EXPECT_FALSE(pPicture->IsVisible());

    // An empty texture takes the window away; the data's unload leaves none.
    rOut.Ui_SetTexture(xCResourceRef());
    EXPECT_EQ(rOut.GetPicture(), nullptr);
    EXPECT_EQ(m_pDesktop->GetChildren().GetCount(), uChildren);
    rOut.Ui_SetTexture(c_rrDynamicResourceRef);
    ASSERT_NE(rOut.GetPicture(), nullptr) << "made again while the data is loaded";
    EXPECT_FALSE(rOut.GetPicture()->IsVisible()) << "the bloc is not in its span";
    // Unloading destroys the hidden window too, so the child count returns to its value before the
    // load.
    m_oCinematic.UnloadBlocsData();
    EXPECT_EQ(rOut.GetPicture(), nullptr);
    EXPECT_EQ(m_pDesktop->GetChildren().GetCount(), uChildren);
}

TEST_F(xScreenCineBlocsTest, BlackBarHeights)
{
    // For the first row the picture height is int(1920 / 2.35) = 817, which leaves 263 rows.
    // Integer halving gives 131 for each bar, so the odd row stays with the picture. At an aspect
    // of 3 the same formula would go negative, int(3 x 600 / 2.35) = 765 against 600, and the
    // result is held at 0.
    struct
    {
        float m_fAspect;
        int m_iHeight;
        int m_iBar;
    } const aCases[] = {
        {1920.0f / 1080.0f, 1080, 131}, // (1080 - int(1.7778 x 1080 / 2.35)) / 2
        {2.35f, 1080, 0},               // as wide as the ratio
        {3.0f, 600, 0},                 // wider
        {1.0f, 0, 0},                   // no height: no bars
    };
    for (auto const& rCase : aCases)
        EXPECT_EQ(xCCineBlocBlackBars::xCBlackBars::ComputeBarHeight(rCase.m_fAspect, rCase.m_iHeight, 2.35f),
                  rCase.m_iBar)
            << rCase.m_fAspect << " " << rCase.m_iHeight;
}

TEST_F(xScreenCineBlocsTest, BlackBarsFadeAndLieBehindTheOtherWindows)
{
    SetDesktopSize(1920, 1080);
    // A window that exists before the bars gives the order checks something the bars have to go
    // behind.
    xCUIWindow* const pMenu = m_pDesktop->AddWindow();
    unsigned const uChildren = m_pDesktop->GetChildren().GetCount();
    Start();
    auto& rBars = AddBloc(new xCCineBlocBlackBars(), 0.0f);
    Play();
    // A reference to the bloc's own pair, not a copy, so the pointers read through it after the
    // exit are the cleared ones.
    xCCineBlocBlackBars::xCBlackBars const& rPair = rBars.GetBars();
    ASSERT_NE(rPair.m_pTop, nullptr);
    ASSERT_NE(rPair.m_pBottom, nullptr);
    EXPECT_EQ(rPair.m_pTop->GetHeight(), 131);
    EXPECT_EQ(rPair.m_pBottom->GetHeight(), 131);
    EXPECT_EQ(rPair.m_pTop->GetPosition().m_iY, 0);
    EXPECT_EQ(rPair.m_pBottom->GetPosition().m_iY, 1080 - 131);
    EXPECT_EQ(rPair.m_pTop->GetWidth(), 1920);
    // Sent to the back top first, then bottom: the bottom bar is drawn first.
    EXPECT_EQ(m_pDesktop->GetChildren().GetFirst(), rPair.m_pBottom);
    // From the back the order is the bottom bar, the top bar and then the menu.
    EXPECT_EQ(rPair.m_pBottom->GetNext(), rPair.m_pTop);
    EXPECT_NE(m_pDesktop->GetChildren().GetFirst(), pMenu);
    // These times fit a fade of 1 and a span of 5: 0.5 / 1 at the start and (5 - 4.5) / 1 near the
    // end.
    struct
    {
        float m_fTime, m_fAlpha;
    } const aCases[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {4.0f, 1.0f}, {4.5f, 0.5f}};
    for (auto const& rCase : aCases)
    {
        // The update is called directly with a local time, so the player's own time stays at the
        // start until the Step below.
        rBars.Update(At(rCase.m_fTime));
        EXPECT_NEAR(rPair.m_pTop->GetOpacity(), rCase.m_fAlpha, 1e-5f) << rCase.m_fTime;
        EXPECT_NEAR(rPair.m_pBottom->GetOpacity(), rCase.m_fAlpha, 1e-5f) << rCase.m_fTime;
    }
    rBars.SetFadeDuration(0.0f);
    // A fade length of 0 cannot be divided by; at 0.1 the bars are simply opaque.
    rBars.Update(At(0.1f));
    EXPECT_EQ(rPair.m_pTop->GetOpacity(), 1.0f) << "no fade: opaque";
    // A wider desktop needs no bars; the bars follow it at the next update.
    SetDesktopSize(2400, 1000);
    // 2400 / 1000 = 2.4 is above 2.35, so the height falls to 0. The bar windows still exist at
    // that height and are only destroyed at the exit.
    rBars.Update(At(2.0f));
    EXPECT_EQ(rPair.m_pTop->GetHeight(), 0);
    Step(10.0f);
    EXPECT_EQ(rPair.m_pTop, nullptr);
    EXPECT_EQ(m_pDesktop->GetChildren().GetCount(), uChildren) << "both destroyed at the exit";
}
