// A UI test game for the launcher's tests, on the real engine and GL
// engine: its root state puts a plain window with a child that reaches past
// it on desktop 0 and shows the message box "Kestrel Moor" over it, then
// logs where the windows are so the test can probe the screenshot. A layout
// built in code holds a slider, a bar gauge, a circular gauge and a scroll
// bar along the bottom of the screen.
#include "Common/Basis/Engine/xEngineApplication.h"
#include "Common/Basis/Engine/xGame.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Gl/xGlEngine.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/xUICircularGauge.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIGauge.h"
#include "Common/UI/xUIScrollBar.h"
#include "Common/UI/xUISlider.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"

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
            if (xC2dElementDesc const* const pGauge = m_oLayout.FindChild("gauge"_xs))
                if (xCUIWindow const* const pWindow = pGauge->GetWindow())
                {
                    xCInt2 const oAt = pWindow->ComputeScreenPosition();
                    xLog(xSLogLevel::Info, "xUiTestGame", "gauge %d %d %d %d", oAt.m_iX, oAt.m_iY, pWindow->GetWidth(),
                         pWindow->GetHeight());
                }
    }

private:
    unsigned m_uFrames = 0;
    xC2dElementDesc m_oLayout;
};

xREGISTER_CLASS(xCUiTestGame);
xREGISTER_CLASS(xCUiTestRootGs);

xCTEngineApplication<xGlEngine> g_oUiTestApplication(xCUiTestGame::c_u32MetaClassId, xCUiTestRootGs::c_u32MetaClassId,
                                                     "UI test game"_xs, "KMoorResources/"_xs);
