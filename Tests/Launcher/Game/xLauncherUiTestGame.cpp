// A UI test game for the launcher's tests, on the real engine and GL
// engine: its root state puts a plain window with a child that reaches past
// it on desktop 0 and shows the message box "Kestrel Moor" over it, then
// logs where the windows are so the test can probe the screenshot.
#include "Common/Basis/Engine/xEngineApplication.h"
#include "Common/Basis/Engine/xGame.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Gl/xGlEngine.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"

class xCUiTestGame : public xIGame
{
    xMETA_CLASS(xCUiTestGame, xIGame, 0x7E16C001);

public:
    char const* GetName() const override { return "UI test game"; }
};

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
    }

private:
    unsigned m_uFrames = 0;
};

xREGISTER_CLASS(xCUiTestGame);
xREGISTER_CLASS(xCUiTestRootGs);

xCTEngineApplication<xGlEngine> g_oUiTestApplication(xCUiTestGame::c_u32MetaClassId, xCUiTestRootGs::c_u32MetaClassId,
                                                     "UI test game"_xs, "KMoorResources/"_xs);
