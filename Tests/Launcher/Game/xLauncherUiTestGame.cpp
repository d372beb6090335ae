// A UI test game for the launcher's tests, on the real engine and GL
// engine: its root state puts a plain window with a child that reaches past
// it on desktop 0 and shows the message box "Kestrel Moor" over it, then
// logs where the windows are so the test can probe the screenshot. A layout
// built in code holds a slider, a bar gauge, a circular gauge and a scroll
// bar along the bottom of the screen. On the right: a button with a tooltip,
// a resting button, a check box and two picture buttons, the focus on the
// first once no modal box is up; the right arrow moves it to the second.
// On the left below the plain window: a layout level written through the
// level serializer at start and loaded into a description window. The key
// P pushes a picture pop-up that holds half-way through its fade-in.
#include "Common/Engine/xEngineApplication.h"
#include "Common/Input/xInputModule.h"
#include "Common/Engine/xGame.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Gl/xGlEngine.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/Layouts/xAutoPopGs.h"
#include "Common/UI/xUIButton.h"
#include "Common/UI/xUICheckBox.h"
#include "Common/UI/xUICircularGauge.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIGauge.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIScrollBar.h"
#include "Common/UI/xUISlider.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Support/x2dLayoutFixture.h"

#include <cstdio>

class xCUiTestGame : public xIGame
{
    xMETA_CLASS(xCUiTestGame, xIGame, 0x7E16C001);

public:
    char const* GetName() const override { return "UI test game"; }
};

namespace
{
// An element that makes one of the value widgets, white textures tinted.
class xCUiTestWidgetDesc : public xC2dElementDesc
{
public:
    enum EKind
    {
        eSlider,
        eGauge,
        eCircular,
        eScrollBar
    };
    explicit xCUiTestWidgetDesc(EKind kind) : m_eKind(kind) {}

    xCUIWindow* Create2dElement(xCUIWindow& parent) override
    {
        xIRenderModule const* const pRender = xIRenderModule::GetInstance();
        xCTResourcePtr<xCTexture> const hWhite = pRender ? pRender->GetWhiteTexture() : xCTResourcePtr<xCTexture>();
        xCUIWindow* pWindow = nullptr;
        switch (m_eKind)
        {
        case eSlider:
        {
            xCUISlider* const pSlider = new xCUISlider();
            pSlider->m_fValue = 50.0f;
            pWindow = pSlider;
            break;
        }
        case eGauge:
        {
            xCUIGauge* const pGauge = new xCUIGauge();
            pGauge->m_fPrimary = 0.5f;
            pGauge->m_ahTextures[xEUIGaugeTexture::Back] = hWhite;
            pGauge->m_ahTextures[xEUIGaugeTexture::Primary] = hWhite;
            pGauge->m_oBackColor = xCColor(0.0f, 0.0f, 1.0f, 1.0f);
            pGauge->m_oPrimaryColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
            pWindow = pGauge;
            break;
        }
        case eCircular:
        {
            xCUICircularGauge* const pCircular = new xCUICircularGauge();
            pCircular->m_fValue = 0.25f;
            pCircular->m_ahTextures[xEUICircularGaugeTexture::HalfEmptyCircle] = hWhite;
            pCircular->m_ahTextures[xEUICircularGaugeTexture::HalfFullCircle] = hWhite;
            pCircular->SetColor(xCColor(0.0f, 1.0f, 0.0f, 1.0f));
            pWindow = pCircular;
            break;
        }
        case eScrollBar:
        {
            xCUIScrollBar* const pBar = new xCUIScrollBar();
            pBar->InitScrollBar(xSScrollDir::Vertical, 0.25f, 0.5f);
            pBar->m_ahTextures[xSScrollBarTexture::Bkg] = hWhite;
            pBar->m_ahTextures[xSScrollBarTexture::Cursor] = hWhite;
            pWindow = pBar;
            break;
        }
        }
        parent.AddChild(*pWindow);
        return pWindow;
    }

private:
    EKind m_eKind;
};

// The bundled white texture, tinted by the layout's parts.
xCResourceRef WhitePicture()
{
    return xCResourceRef("Textures"_xs, "Room/White.png"_xs, xCTRegisterClass<xCTexture>::ms_pMetaClass);
}

void TintButton(xC2dElementDesc* element, xCColor const& colour)
{
    auto* const pButton = dynamic_cast<xC2dButtonDesc*>(element);
    if (!pButton)
        return;
    pButton->m_rrPicture = WhitePicture();
    // Hovered or focused, a part looks the same.
    pButton->m_oPictureColor = pButton->m_oPictureColorHover = colour;
}

// The shared layout object at (0, 0.55) of the screen, 0.3125 × 0.2 of it:
// "ok" green, the check box's "CHECKBOX_ON" magenta and "CHECKBOX_OFF" dark
// blue, the label's text larger, written as a level into the stream's binary data.
bool WriteMenuLevel(xCGameStream& stream)
{
    xC2dWindowDescGo* const pObject = xNewTestLayoutObject("menu");
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosY = 0.55f;
    rRoot.m_fSizeX = 0.3125f;
    rRoot.m_fSizeY = 0.2f;
    TintButton(rRoot.FindChildRec("ok"_xs), xCColor(0.0f, 1.0f, 0.0f, 1.0f));
    TintButton(rRoot.FindChildRec("CHECKBOX_ON"_xs), xCColor(1.0f, 0.0f, 1.0f, 1.0f));
    TintButton(rRoot.FindChildRec("CHECKBOX_OFF"_xs), xCColor(0.0f, 0.0f, 0.5f, 1.0f));
    // Text a twentieth of the screen high (18 pixels), white on the black desktop.
    if (auto* const pTitle = dynamic_cast<xC2dLabelDesc*>(rRoot.FindChildRec("title"_xs)))
        pTitle->m_oTextStyle.m_fTextSize = 0.05f;
    xCGameLevel oLevel;
    oLevel.AddGameObject(*pObject);
    return oLevel.SaveToBinaryStream(stream.GrabBinaryData(), false, nullptr, nullptr);
}

// A picture pop-up on fixed steps of 1/60 s that stops them half-way
// through its one-second fade-in, so a screenshot finds it there.
class xCUiTestHalfFadePopGs : public xCAutoPopPictureGs
{
public:
    xCUiTestHalfFadePopGs()
    {
        m_rrPicture = WhitePicture();
        SetPictureRatio(1.0f);
        SetFadeInDuration(1.0f);
    }
    void PreUpdate(xSTime const& time) override
    {
        xSTime oStep = time;
        // The entry frame moves no phase: it is given nothing.
        float const fStep = m_bEntered ? 1.0f / 60.0f : 0.0f;
        oStep.m_fDelta = fStep < 0.5f - m_fGiven ? fStep : 0.5f - m_fGiven;
        m_fGiven += oStep.m_fDelta;
        m_bEntered = true;
        xCAutoPopPictureGs::PreUpdate(oStep);
    }

private:
    bool m_bEntered = false;
    float m_fGiven = 0.0f;
};

xC2dElementDesc& AddWidget(xC2dElementDesc& root, xCUiTestWidgetDesc::EKind kind, char const* id, float x, float width)
{
    xCUiTestWidgetDesc* const pDesc = new xCUiTestWidgetDesc(kind);
    pDesc->m_sIdentifier = xCTStr<char>(id);
    pDesc->m_fPosX = x;
    pDesc->m_fPosY = 0.0f;
    pDesc->m_fSizeX = width;
    pDesc->m_fSizeY = 1.0f;
    root.AddChild(*pDesc);
    return *pDesc;
}
} // namespace

class xCUiTestRootGs : public xIGameState
{
    xMETA_CLASS(xCUiTestRootGs, xIGameState, 0x7E16C002);

public:
    void PreUpdate(xSTime const&) override
    {
        ++m_uFrames;
        xCUIWindowMgr* const pMgr = GetUiMgr();
        xCUIDesktop* const pDesktop = pMgr ? pMgr->GetDesktop(0) : nullptr;
        if (!pDesktop)
            return;
        if (m_uFrames == 1)
        {
            // Nothing else clears the frame: what closes must not linger.
            pDesktop->SetBackgroundColor(xCColor(0.0f, 0.0f, 0.0f, 1.0f));
            xCUIWindow& rPlain = *pDesktop->AddWindow();
            rPlain.SetSize(200, 150, true);
            rPlain.SetPosition(xCInt2(40, 40));
            xCUIWindow& rChild = *rPlain.AddWindow();
            rChild.SetSize(120, 40, true);
            rChild.SetPosition(xCInt2(150, 60));
            pMgr->ShowMessageBox("Kestrel Moor"_xs);
            // Along the bottom: (0, 0.8) to (1, 0.9) of the screen.
            m_oLayout.m_fPosX = 0.0f;
            m_oLayout.m_fPosY = 0.8f;
            m_oLayout.m_fSizeX = 1.0f;
            m_oLayout.m_fSizeY = 0.1f;
            AddWidget(m_oLayout, xCUiTestWidgetDesc::eSlider, "slider", 0.05f, 0.2f);
            AddWidget(m_oLayout, xCUiTestWidgetDesc::eGauge, "gauge", 0.3f, 0.3f);
            AddWidget(m_oLayout, xCUiTestWidgetDesc::eCircular, "circular", 0.65f, 0.05f);
            AddWidget(m_oLayout, xCUiTestWidgetDesc::eScrollBar, "scroll", 0.75f, 0.02f);
            m_oLayout.Build(*pDesktop);
            m_oLayout.Update(xSTime());
            AddPointerWidgets(*pDesktop);
            AddMenu(*pDesktop);
        }
        if (xCInputModule::GetKeyState(xSInputKey::KEY_P).IsJustStroke())
            AskPushChildState(*new xCUiTestHalfFadePopGs());
        // The pad's focus on the first picture button while no box is up,
        // until the right arrow moves it once.
        if (m_pPadRow && !pMgr->HasTopModal() && !m_bPadMoved)
        {
            xCUIWindow* const pFocus = pMgr->GetFocus();
            if (!pFocus || !m_pPadRow->IsAncestorOf(*pFocus))
                m_pPadRow->GetChildren().GetFirst()->SetFocus();
            if ((xCInputModule::GetKeyState(xSInputKey::KEY_Right).IsJustStroke() ||
                 xCInputModule::GetKeyState(xSInputKey::KEY_PadButton15).IsJustStroke()))
            {
                m_pPadRow->HandleChildrenKeyboardNavigation(xCVec2(1.0f, 0.0f));
                m_bPadMoved = true;
            }
        }
        else if (m_uFrames == 30)
            if (xCUIWindow* const pBox = pMgr->GetTopModal())
            {
                xCUIWindow const* const pLabel = pBox->GetChildren().GetFirst();
                xCInt2 const oLabel = pLabel ? pLabel->ComputeScreenPosition() : xCInt2();
                xLog(xSLogLevel::Info, "xUiTestGame", "box %d %d %d %d label %d %d %d %d", pBox->GetPosition().m_iX,
                     pBox->GetPosition().m_iY, pBox->GetWidth(), pBox->GetHeight(), oLabel.m_iX, oLabel.m_iY,
                     pLabel ? pLabel->GetWidth() : 0, pLabel ? pLabel->GetHeight() : 0);
            }
        if (m_uFrames == 30)
            LogPointerWidgets(*pMgr);

        if (m_uFrames == 30)
            if (xC2dElementDesc const* const pGauge = m_oLayout.FindChild("gauge"_xs))
                if (xCUIWindow const* const pWindow = pGauge->GetWindow())
                {
                    xCInt2 const oAt = pWindow->ComputeScreenPosition();
                    xLog(xSLogLevel::Info, "xUiTestGame", "gauge %d %d %d %d", oAt.m_iX, oAt.m_iY, pWindow->GetWidth(),
                         pWindow->GetHeight());
                }
    }

private:
    void AddPointerWidgets(xCUIDesktop& desktop)
    {
        m_pHover = desktop.AddButton("Hover"_xs);
        m_pHover->SetSize(120, 30, true);
        m_pHover->SetPosition(xCInt2(440, 40));
        m_pHover->SetToolTip("tip"_xs);
        // A tap on it leaves the pad's focus where it is.
        m_pHover->SetFlags(xCUIWindow::eFlagFocusOnClick, false);
        m_pRest = desktop.AddButton("Rest"_xs);
        m_pRest->SetSize(120, 30, true);
        m_pRest->SetPosition(xCInt2(440, 80));
        m_pCheck = desktop.AddCheckBox("Check"_xs, false);
        m_pCheck->SetPosition(xCInt2(440, 120));
        m_pPadRow = desktop.AddWindow();
        m_pPadRow->SetSize(120, 50, true);
        m_pPadRow->SetPosition(xCInt2(440, 170));
        xIRenderModule const* const pRender = xIRenderModule::GetInstance();
        xCTResourcePtr<xCTexture> const hWhite = pRender ? pRender->GetWhiteTexture() : xCTResourcePtr<xCTexture>();
        for (int i = 0; i < 2; ++i)
        {
            xCUIPictureButton* const pButton = m_pPadRow->AddPictureButton(hWhite);
            pButton->SetSize(40, 40, true);
            pButton->SetPosition(xCInt2(i * 60, 0));
            pButton->SetFlags(xCUIWindow::eFlagPadNavigable, true);
            pButton->m_bHighlightFollowsFocus = true;
            pButton->m_oPictureColor = xCColor(0.0f, 0.0f, 1.0f, 1.0f);
            pButton->m_oHoverPictureColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    // Over the whole desktop, letting the pointer through to what it does not cover.
    void AddMenu(xCUIDesktop& desktop)
    {
        xCGameStream oStream;
        if (!WriteMenuLevel(oStream))
            return;
        m_pMenu = new xC2dWindowDescWindow();
        desktop.AddChild(*m_pMenu);
        m_pMenu->SetSize(desktop.GetSize(), true);
        m_pMenu->LoadAndBuildFromLevel(oStream, ""_xs);
        xC2dElementDesc const* const pRoot = m_pMenu->GetRootDesc();
        xC2dElementDesc const* const pBox = pRoot ? pRoot->FindChildRec("box"_xs) : nullptr;
        if (auto* const pClass = pBox ? dynamic_cast<xC2dCheckboxClass*>(pBox->GetElementClass()) : nullptr)
            pClass->SetCurrentValue(false);
        // The bundled data's own font draws no ink under the test's GL (its
        // glyphs come out empty): the label takes the skin's, as the message box does.
        xC2dElementDesc const* const pTitle = pRoot ? pRoot->FindChildRec("title"_xs) : nullptr;
        xCUISkiningInfo const* const pSkin = GetUiMgr() ? GetUiMgr()->GetSkin() : nullptr;
        if (pTitle && pTitle->GetWindow() && pSkin)
            pTitle->GetWindow()->SetFont(pSkin->GetFont());
    }
    static void LogRect(xCTString<char>& out, char const* name, xCUIWindow const* window)
    {
        xCInt2 const oAt = window ? window->ComputeScreenPosition() : xCInt2();
        xCInt2 const oSize = window ? window->GetSize() : xCInt2();
        char acText[96];
        std::snprintf(acText, sizeof(acText), " %s %d %d %d %d", name, oAt.m_iX, oAt.m_iY, oSize.m_iX, oSize.m_iY);
        out.AddStr(xCTStr<char>(acText));
    }
    void LogPointerWidgets(xCUIWindowMgr const& mgr)
    {
        xCUIWindow const* const pBox = mgr.GetTopModal();
        xCUIWindow const* pOk = nullptr;
        if (pBox)
            for (xCUIWindow const* p = pBox->GetChildren().GetFirst(); p; p = p->GetNext())
                if (dynamic_cast<xCUIButton const*>(p))
                    pOk = p;
        xCTString<char> sText("widgets"_xs);
        LogRect(sText, "ok", pOk);
        LogRect(sText, "hover", m_pHover);
        LogRect(sText, "rest", m_pRest);
        LogRect(sText, "check", m_pCheck ? m_pCheck->GetPicture() : nullptr);
        LogRect(sText, "pad0", m_pPadRow ? m_pPadRow->GetChildren().GetFirst() : nullptr);
        LogRect(sText, "pad1", m_pPadRow ? m_pPadRow->GetChildren().GetLast() : nullptr);
        xLogText(xSLogLevel::Info, "xUiTestGame", sText.Sz());
        xC2dElementDesc const* const pRoot = m_pMenu ? m_pMenu->GetRootDesc() : nullptr;
        xCTString<char> sMenu("menu"_xs);
        for (char const* szId : {"ok", "box", "title"})
        {
            xC2dElementDesc const* const pPart = pRoot ? pRoot->FindChildRec(xCTStr<char>(szId)) : nullptr;
            LogRect(sMenu, szId, pPart ? pPart->GetWindow() : nullptr);
        }
        xLogText(xSLogLevel::Info, "xUiTestGame", sMenu.Sz());
    }

    unsigned m_uFrames = 0;
    xC2dElementDesc m_oLayout;
    xCUIButton* m_pHover = nullptr;
    xCUIButton* m_pRest = nullptr;
    xCUICheckBox* m_pCheck = nullptr;
    xCUIWindow* m_pPadRow = nullptr;
    xC2dWindowDescWindow* m_pMenu = nullptr;
    bool m_bPadMoved = false;
};

xREGISTER_CLASS(xCUiTestGame);
xREGISTER_CLASS(xCUiTestRootGs);

xCTEngineApplication<xGlEngine> g_oUiTestApplication(xCUiTestGame::c_u32MetaClassId, xCUiTestRootGs::c_u32MetaClassId,
                                                     "UI test game"_xs, "KMoorResources/"_xs);
