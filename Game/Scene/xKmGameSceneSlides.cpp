// The slides the game scene shows for the level's objects: bottom texts,
// pictures and collectible notifications, each list advanced every frame.
#include "Game/Scene/xKmGameScene.h"

#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmInputs.h"

namespace
{
// Every slide hiding of the list stops showing: a new text replaces them.
void HideTexts(xCKmUiInfoSlide::xTList& list)
{
    // Slides are interrupted, not deleted here. Deletion comes from _UpdateSlideWndList, once a
    // slide's UpdateWnd returns false.
    for (xCKmUiInfoSlide& rSlide : list)
        rSlide.Interrupt();
}

void DeleteAll(xCKmUiInfoSlide::xTList& list)
{
    // The first slide is fetched again on each pass, so no pointer to a deleted slide is kept. The
    // loop ends because DetachAndDelete takes the slide out of the list.
    while (xCKmUiInfoSlide* const pSlide = list.GetFirst())
        pSlide->DetachAndDelete();
}

xCUIWindow* GetDesktopOf(xCKmGameScene const& scene)
{
    xIGame* const pGame = scene.GetGame();
    return pGame ? pGame->GetDesktop() : nullptr;
}
} // namespace

xCKmUiInfoSlide* xCKmGameScene::_DisplayText(xCTStr<char> const& text, xCColor const& colour,
                                             xCTResourcePtr<xCFont> const& font, float duration, bool skippable,
                                             xCKmUiInfoSlide::xTList& list, float vertical, float heightRatio,
                                             xCTResourcePtr<xCGameStream> const& layout, bool background,
                                             xCTResourcePtr<xCTexture> const& icon)
{
    // Only a duration of exactly 0 asks for a reading time worked out from the text; other values
    // are passed on unchanged. The time is taken from the text as given, before its tags are
    // replaced.
    if (duration == 0.0f)
        duration = xKmGetTextReadDuration(text, 0.5f);
    // Done before the desktop is looked up, so the texts already in this list are interrupted even
    // when no new slide can be made.
    HideTexts(list);
    xCTString<char> sText(text);
    if (sText.FindFirstIndex('<') >= 0)
        xKmReplaceAnyTag(sText);
    // The font is the caller's, else the game's text font, else the render module's default. It
    // can still be null after that, which is why each later use tests it.
    xCTResourcePtr<xCFont> hFont = font;
    if (!hFont)
        if (xCKmGame const* const pGame = dynamic_cast<xCKmGame const*>(GetGame()))
            hFont = pGame->GetTextFont();
    if (!hFont)
        if (xIRenderModule const* const pModule = xIRenderModule::GetInstance())
            hFont = pModule->GetDefaultFont();

    xCUIWindow* const pDesktop = GetDesktopOf(*this);
    if (!pDesktop)
        return nullptr;
    // The slide becomes a child of the desktop, and the scene's lists later delete it through
    // DetachAndDelete. The pointer returned is therefore only good until the slide ends or the
    // displays are removed.
    xCKmUiInfoSlide* const pSlide = new xCKmUiInfoSlide();
    pDesktop->AddChild(*pSlide);
    pSlide->SetTitle(sText);
    pSlide->SetTextColor(colour);
    float const fDesktopWidth = float(pDesktop->GetWidth());
    float const fDesktopHeight = float(pDesktop->GetHeight());
    // The scale makes a line take heightRatio of the desktop's height. With a ratio of 0.05, a
    // desktop 1080 high and a line height of 27, it is 54 / 27 = 2. The test on the line height
    // avoids a division by zero.
    if (hFont && hFont->GetLineHeightF() > 0.0f)
        pSlide->SetFontScale(heightRatio * fDesktopHeight / hFont->GetLineHeightF());
    if (hFont)
        pSlide->SetFont(hFont);
    pSlide->m_hLayoutStream = layout;
    pSlide->m_hIcon = icon;
    // The black background needs both the caller's request and the setting; without settings there
    // is none.
    if (background && m_pGameSettings && m_pGameSettings->GetUseBlackBgUnderFont())
    {
        pSlide->m_hBackground.Set(g_oKmTextBgTexture.Get());
        pSlide->m_fBackgroundMargin = 0.01f;
    }

    // With a layout the slide covers the whole desktop, and the text is neither measured nor
    // shrunk to fit here.
    if (layout)
        pSlide->SetSize(pDesktop->GetWidth(), pDesktop->GetHeight(), true);
    else
    {
        float fTextHeight = 0.0f;
        if (hFont)
        {
            // Too wide a text is scaled to fit 0.95 of the desktop.
            float const fWidth = hFont->GetStringWidthF(sText.Sz(), pSlide->GetFontScale());
            // On a desktop 1920 wide the limit is 1824, so a text 3648 wide at scale 2 is brought
            // down to scale 1. This comes before the height is taken, because the height depends
            // on the final scale.
            if (fWidth > 0.95f * fDesktopWidth)
                pSlide->SetFontScale(pSlide->GetFontScale() * (0.95f * fDesktopWidth) / fWidth);
            fTextHeight = pSlide->GetFontScale() * hFont->GetTextHeightF(sText.Sz());
        }
        // The height is cut to a whole number and given 10 more: 54.7 becomes 64. Without a font
        // the slide is just 10 high.
        pSlide->SetSize(pDesktop->GetWidth(), xInt32(unsigned(fTextHeight)) + 10, true);
    }
    // Init is also handed the list the slide belongs to. The vertical position is passed twice as
    // it is and then 5 percent larger, so 0.8 gives 0.8, 0.8 and 0.84.
    pSlide->Init(*this, list, 0.5f, 0.5f, 0.5f, vertical, vertical, vertical * 1.05f, 0.5f, duration, skippable);
    pSlide->BringToFront();
    return pSlide;
}

xCKmUiInfoSlide* xCKmGameScene::DisplayBottomText(xCTStr<char> const& text, xCColor const& colour,
                                                  xCTResourcePtr<xCFont> const& font, float duration, bool skippable)
{
    // Without settings a line takes 0.05 of the desktop's height. No layout is passed, so the
    // slide is sized to its text.
    float const fHeight = m_pGameSettings ? m_pGameSettings->GetUiMessagesHeightRatio() : 0.05f;
    return _DisplayText(text, colour, font, duration, skippable, m_oBottomTextSlides, 0.8f, fHeight,
                        xCTResourcePtr<xCGameStream>(), true, xCTResourcePtr<xCTexture>());
}

xCKmUiInfoSlide* xCKmGameScene::DisplayPicture(xCTResourcePtr<xCTexture> const& picture, float stayTime,
                                               bool skippable)
{
    xCUIWindow* const pDesktop = GetDesktopOf(*this);
    // Tested before the slide is created, since the desktop is what it is attached to. Unlike the
    // texts, pictures already showing are not interrupted by a new one.
    if (!pDesktop)
        return nullptr;
    xCKmUiInfoSlide* const pSlide = new xCKmUiInfoSlide();
    pDesktop->AddChild(*pSlide);
    pSlide->m_hPicture = picture;
    pSlide->SetSize(pDesktop->GetWidth(), pDesktop->GetHeight(), true);
    // Centred vertically: at the top edge only the lower half would show.
    pSlide->Init(*this, m_oPictureSlides, 0.45f, 0.5f, 0.55f, 0.5f, 0.5f, 0.5f, 0.5f, stayTime, skippable);
    return pSlide;
}

xCKmUiInfoSlide* xCKmGameScene::DisplayCollectibleNotification(xCTStr<char> const& text,
                                                               xCTResourcePtr<xCTexture> icon)
{
    // Without settings: 3 s at the bottom texts' default height.
    float const fTime = m_pGameSettings ? m_pGameSettings->GetUiCollectibleNotifTime() : 3.0f;
    float const fHeight = m_pGameSettings ? m_pGameSettings->GetJournalNotifHeightRatio() : 0.05f;
    // The layout is loaded with the scene; without it the text shows alone.
    xCTResourcePtr<xCGameStream> hLayout;
    hLayout.Set(g_oKmCollectibleNotification.Get());
    // The null font makes _DisplayText fall back to the game's font, and false keeps the player
    // from skipping the notification. A notification still in the list is interrupted by this one.
    return _DisplayText(text, xColors::White, xCTResourcePtr<xCFont>(), fTime, false, m_oCollectibleSlides, 0.5f,
                        fHeight, hLayout, false, icon);
}

void xCKmGameScene::_JournalNotifMouseEvent(xCUIEvent& event)
{
    (void)event;
    // The event's content is not used: what counts is the tablet having just been released, as
    // reported by the input code.
    if (!xKmIsTabletJustReleased() || !m_pGameSettings)
        return;
    xIKmSceneJournal* const pJournal = m_pGameSettings->GetMainJournal();
    if (pJournal && !pJournal->IsJournalOpen())
        pJournal->ShowJournal(true);
}

void xCKmGameScene::DrawTextBgTexture(xCUiDrawer& drawer, xCIntRect const& rect, float alpha) const
{
    xCTResourcePtr<xCTexture> hTexture;
    hTexture.Set(g_oKmTextBgTexture.Get());
    xCUIWindow const* const pDesktop = GetDesktopOf(*this);
    // Without the texture or a desktop nothing is drawn.
    if (!hTexture || !pDesktop)
        return;
    // The corner size follows the desktop's width, not the rectangle: 1920 gives 14.4, cut to 14.
    xInt32 const iCorner = xInt32(float(pDesktop->GetWidth()) * 0.0075f);
    xCInt2 const oTopLeft = rect.m_i2TopLeft;
    xCInt2 const oBottomRight(oTopLeft.m_iX + rect.m_i2Size.m_iX, oTopLeft.m_iY + rect.m_i2Size.m_iY);
    xCColor oColour = xColors::White;
    oColour.m_fA = alpha;
    // The four source points are matched with four points on screen, so the borders keep the
    // corner size while the middle stretches. A rectangle at (100, 200) of size 400 by 100 with a
    // corner of 14 is split at 100, 114, 486 and 500 across, and at 200, 214, 286 and 300 down.
    drawer.Draw2DSplitStretchBitmap(hTexture, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96), oTopLeft,
                                    xCInt2(oTopLeft.m_iX + iCorner, oTopLeft.m_iY + iCorner),
                                    xCInt2(oBottomRight.m_iX - iCorner, oBottomRight.m_iY - iCorner), oBottomRight,
                                    oColour);
}

void xCKmGameScene::HideAnyCollectibleNotification() { DeleteAll(m_oCollectibleSlides); }

// Both save loads call this first, so no slide of the previous game stays over the new one. Slide
// pointers handed out earlier must not be used after it.
void xCKmGameScene::RemoveAllDisplays()
{
    DeleteAll(m_oCollectibleSlides);
    DeleteAll(m_oPictureSlides);
    DeleteAll(m_oBottomTextSlides);
}

void xCKmGameScene::_UpdateSlideWndList(xCKmUiInfoSlide::xTList& list, xSTime const& step)
{
    xCKmUiInfoSlide* pSlide = list.GetFirst();
    while (pSlide)
    {
        // Taken before the update: the slide may leave the list.
        xCKmUiInfoSlide* const pNext = pSlide->xCTNodeListNode<xCKmUiInfoSlide, 0u>::GetNext();
        // False from UpdateWnd means the slide has finished, and it is deleted here.
        if (!pSlide->UpdateWnd(step))
            pSlide->DetachAndDelete();
        pSlide = pNext;
    }
}

void xCKmGameScene::_UpdateSlides(xSTime const& step)
{
    _UpdateSlideWndList(m_oPictureSlides, step);
    _UpdateSlideWndList(m_oBottomTextSlides, step);
    _UpdateSlideWndList(m_oCollectibleSlides, step);
}

void xCKmGameScene::_ClearSlidesOnLevelUnloading(xCGameLevel const& level)
{
    // The slides are only told which level is going, so that each can react for itself; none is
    // deleted here.
    for (xCKmUiInfoSlide::xTList* pList : {&m_oPictureSlides, &m_oBottomTextSlides, &m_oCollectibleSlides})
        for (xCKmUiInfoSlide& rSlide : *pList)
            rSlide.NotifyLevelUnloading(level);
}
