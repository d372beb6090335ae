// The menus' test fixture: a resource root whose archive "Levels" holds the
// menu layouts a test writes (buttons and labels by identifier), a window
// manager with one 200 × 100 desktop, the game object with its state stack,
// key actions pressed for one frame, and the menu sounds read from the trace.
#pragma once

#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUISkiningInfo.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmGame.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct xSKmTestElement
{
    char const* m_szId;
    // A button, else a label.
    bool m_bButton;
};

class xCKmMenuTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        m_oRenderWindow.SetPixelSize(xCUInt2(200, 100));
        m_pDesktop = m_pMgr->_AddDesktop(&m_oRenderWindow);
        m_oRenderWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(200, 100, true);
        std::vector<unsigned> vCodes = xCodeRange(32, 126);
        ASSERT_TRUE(xLoadTestFont(m_oFont, xTestFontDescriptor(10, 8, xMonospaceGlyphs(vCodes, 8, 8, 10, 0, 0)),
                                  xCUInt2(256, 256)));
        m_pMgr->_LoadFonts();
        m_pMgr->GetSkin()->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
    }
    void TearDown() override
    {
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        delete m_pMgr;
        m_pMgr = nullptr;
        xCKmGame::s_uMainMenuInputDisabledFramesCount = 0;
        g_oGameStreamLibrary.Clear();
        g_oFModEventProjectLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        xCArchiveTestFixture::TearDown();
    }

    // A layout level under "Levels/" of the given elements side by side.
    void WriteLayout(char const* path, std::vector<xSKmTestElement> const& elements)
    {
        auto* pObject = new xC2dWindowDescGo();
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        float fX = 0.0f;
        float const fWidth = elements.empty() ? 1.0f : 1.0f / float(elements.size());
        for (xSKmTestElement const& rElement : elements)
        {
            xC2dElementDesc* pDesc = rElement.m_bButton ? static_cast<xC2dElementDesc*>(new xC2dButtonDesc())
                                                        : static_cast<xC2dElementDesc*>(new xC2dLabelDesc());
            pDesc->m_sIdentifier = xCTStr<char>(rElement.m_szId);
            pDesc->m_fPosX = fX;
            pDesc->m_fPosY = 0.0f;
            pDesc->m_fSizeX = fWidth;
            pDesc->m_fSizeY = 1.0f;
            rRoot.AddChild(*pDesc);
            fX += fWidth;
        }
        WriteLayoutLevel(path, *pObject);
    }
    // A level under "Levels/" holding the layout object, which it takes.
    void WriteLayoutLevel(char const* path, xC2dWindowDescGo& object)
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(object);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Levels"_xs, xCTStr<char>(path), nullptr));
        xCGameLevelLinks oLinks;
        std::string const sName = std::string("Levels/") + path;
        MakeRootFile(sName, "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + sName).c_str()), false, &oIdentifier, &oLinks));
    }
    // After the layouts are written.
    void StartResources()
    {
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
    }

    // One frame: the window updates, then the actions' states of this frame.
    void Frame(float delta = 1.0f / 60.0f)
    {
        m_oTime.Increment(delta);
        m_pMgr->CallWindowUpdates(m_oTime);
    }
    // The action reads as just stroked until its next update.
    void Stroke(xCInputKeyAction& action)
    {
        action.ForcePress();
        action.Update(m_oTime);
    }
    // Released again, so that a later stroke is a new one.
    void Release(xCInputKeyAction& action)
    {
        xSTime oLater = m_oTime;
        oLater.Increment(0.001f);
        action.Update(oLater);
    }

    // The menu sounds asked for since the last call, by event name.
    std::vector<std::string> TakeSounds()
    {
        std::vector<std::string> vSounds;
        std::vector<std::string> const vTexts = m_oLog.GetTexts();
        for (size_t i = m_uSeenLines; i < vTexts.size(); ++i)
            if (vTexts[i].rfind("menu sound ", 0) == 0)
                vSounds.push_back(vTexts[i].substr(11));
        m_uSeenLines = vTexts.size();
        return vSounds;
    }

    xCLogCapture m_oLog;
    size_t m_uSeenLines = 0;
    xCFont m_oFont;
    xCTestRenderWindow m_oRenderWindow;
    xCUIWindowMgr* m_pMgr = new xCUIWindowMgr();
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmGame m_oGame;
    xSTime m_oTime;
};
