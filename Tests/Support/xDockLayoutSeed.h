// A dock arrangement to read layouts into: a desktop with the docks "Left"
// and "Right", a window type of labels at home in "Left", a plain window
// "plain" in "Left", and render windows of its own for floating docks. The
// seed layout moves "plain" to "Right", makes a label there, names a class
// without a window type and a window nobody has, and a dock nobody has
// (restored as a floating dock): every road of the restore in one record.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Windows/xRenderWindowMgr.h"
#include "Common/UI/Editor/xUIDockLayout.h"
#include "Common/UI/Editor/xUIDockTabWindow.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <memory>
#include <vector>

inline xCUiDockLayout xMakeDockLayoutSeed()
{
    xCUiDockLayout oLayout;
    xCUiDockLayoutDock& rRight = oLayout.m_voDocks.Add();
    rRight.m_sIdentifier = "Right";
    rRight.m_voTabs.Add().m_sWindowId = "plain";
    xCUiDockLayoutTab& rNew = rRight.m_voTabs.Add();
    rNew.m_sClassName = "xCUILabel";
    rNew.m_sWindowId = "label2";
    xCUiDockLayoutTab& rUntyped = rRight.m_voTabs.Add();
    rUntyped.m_sClassName = "xCUIButton";
    rUntyped.m_sWindowId = "button";
    rRight.m_voTabs.Add().m_sWindowId = "missing";
    xCUiDockLayoutDock& rFloating = oLayout.m_voDocks.Add();
    rFloating.m_sIdentifier = "FLT~7";
    rFloating.m_bFloating = true;
    rFloating.m_oWindowRect = xCIntRect(40, 30, 320, 200);
    xCUiDockLayoutTab& rFloatingLabel = rFloating.m_voTabs.Add();
    rFloatingLabel.m_sClassName = "xCUILabel";
    rFloatingLabel.m_sWindowId = "label3";
    return oLayout;
}

class xCDockLayoutStage
{
public:
    // Render windows with a desktop each, as floating docks need.
    class xCRenderWindowMgr : public xIRenderWindowMgr
    {
    public:
        xIRenderWindow* AddRenderWindow(xCUIWindowMgr& windowMgr, xCUInt2 const& size, bool, xCTStr<char> const&, bool,
                                        bool) override
        {
            m_vpWindows.push_back(std::make_unique<xCTestRenderWindow>(size));
            xCTestRenderWindow& rWindow = *m_vpWindows.back();
            rWindow.m_pDesktop = windowMgr._AddDesktop(&rWindow);
            rWindow.m_pDesktop->SetSize(xInt32(size.m_uX), xInt32(size.m_uY), true);
            return &rWindow;
        }
        void RemoveRenderWindow(xIRenderWindow&) override {}
        void AsyncRemoveRenderWindow(xIRenderWindow&) override {}
        unsigned GetRenderWindowCount() const override { return unsigned(m_vpWindows.size()); }
        xIRenderWindow* GetFirstRenderWindow() const override
        {
            return m_vpWindows.empty() ? nullptr : m_vpWindows[0].get();
        }

        std::vector<std::unique_ptr<xCTestRenderWindow>> m_vpWindows;
    };

    xCDockLayoutStage()
    {
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(600, 400, true);
        xCUIDockTabWindowMgr::Grab().RegisterWindowType("label"_xs, "Left"_xs,
                                                        xCTRegisterClass<xCUILabel>::ms_pMetaClass, xCTStr<char>());
        m_pLeft = &AddDock("Left");
        m_pRight = &AddDock("Right");
        xCUIWindow& rPlain = *new xCUIWindow();
        rPlain.SetIdentifier("plain"_xs);
        m_pLeft->AddTab(rPlain, true);
    }
    ~xCDockLayoutStage()
    {
        xCUIDockTabWindowMgr::Grab().ClearRegistrations();
        delete m_pMgr;
        delete m_pRenderMgr;
    }
    xCDockLayoutStage(xCDockLayoutStage const&) = delete;
    xCDockLayoutStage& operator=(xCDockLayoutStage const&) = delete;

    void Restore(xCUiDockLayout const& layout) { xCUIDockTabWindowMgr::Grab().RestoreLayout(layout, *m_pMgr); }

    xCRenderWindowMgr* m_pRenderMgr = new xCRenderWindowMgr();
    xCTestRenderWindow m_oRenderWindow{xCUInt2(600, 400)};
    xCUIWindowMgr* m_pMgr = new xCUIWindowMgr();
    xCUIDesktop* m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
    xCUIDockTabWindow* m_pLeft = nullptr;
    xCUIDockTabWindow* m_pRight = nullptr;

private:
    xCUIDockTabWindow& AddDock(char const* id)
    {
        xCUIDockTabWindow& rDock = *new xCUIDockTabWindow();
        m_pDesktop->AddChild(rDock);
        rDock.SetIdentifier(xCTStr<char>(id));
        rDock.SetSize(300, 200, true);
        return rDock;
    }
};
