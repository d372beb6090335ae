// The reading panels' fixture: the hero's scene with a 400 x 300 desktop,
// page texts of the kind "KMPN", and panel layouts under "Levels/Hud/" built
// from a list of element identifiers. A panel made by MakePanel joins the
// scene's level with the hero when Start runs.
#pragma once

#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Game/Panels/xKmPanelEntry.h"
#include "Game/Panels/xKmPanelGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/Support/xTestLocalText.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <filesystem>
#include <string>
#include <vector>

class xCKmPanelTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        // Tables of cases set the fixture up again: one desktop serves them all.
        if (!m_pDesktop)
        {
            m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
            m_oWindow.m_pDesktop = m_pDesktop;
            m_pDesktop->SetSize(400, 300, true);
        }
        m_oGame.PostModuleInitialization();
    }
    void TearDown() override
    {
        xKmGetKeyAction(xSKmKeyActions::eMenuValidate).SetKeys(0);
        xKmGetKeyAction(xSKmKeyActions::eMenuCancel).SetKeys(0);
        if (m_pPanel && !m_pPanel->GetLevel())
            delete m_pPanel;
        m_pPanel = nullptr;
        xCKmHeroTest::TearDown();
        g_oLocalTextLibrary.Clear();
        m_oMgr.CallWindowUpdates(xSTime::Null);
    }
    void WriteFiles() override
    {
        if (!xLocal::IsKindExisting("KMPN"_xs))
            xLocal::AddKind("KMPN"_xs, xSLanguage::eEnglish);
        xLocal::ChangeKindCurrentLanguage("KMPN"_xs, xSLanguage::eEnglish);
        MakeRootFile("KmLoc/Panel~KMPN.xls", "sheet");
        std::filesystem::create_directories(m_sRoot + "_Cooking/KmLoc");
        std::string const sCooked = m_sRoot + "_Cooking/KmLoc/Panel~KMPN.xls.LocalText.gen";
        xTestWriteSentences(sCooked, {"PAGE1", "PAGE2", "PAGE3", "TITLE"});
        xTestWriteSentences(sCooked + ".EN", {"first page", "second page", "third page", "A letter"});
        xTestWriteSentences(sCooked + ".RAW", {"first page", "second page", "third page", "A letter"});
        // Framed panels with and without buttons; a subtitle with its text alone.
        WriteLayout("Hud/TestPaged.level.xt", {"PANEL_TEXT", "PANEL_PAGE", "PANEL_TITLE", "PANEL_CLOSE",
                                               "PANEL_PREV_NEXT", "PANEL_SKIP"},
                    {});
        WriteLayout("Hud/TestButtons.level.xt", {"PANEL_TEXT", "PANEL_PAGE", "PANEL_CLOSE"}, {"PREV", "NEXT", "CLOSE"});
        WriteLayout("Hud/TestSubtitle.level.xt", {"PANEL_TEXT"}, {});
    }

    static xCResourceRef Texts() { return xCResourceRef("KmLoc"_xs, "Panel~KMPN.xls"_xs, nullptr); }
    static xCResourceRef Layout(char const* path) { return xCResourceRef("Levels"_xs, xCTStr<char>(path), nullptr); }

    // Labels then buttons side by side; "PANEL_PAGE" carries the page template.
    void WriteLayout(char const* path, std::vector<char const*> const& labels, std::vector<char const*> const& buttons)
    {
        auto* const pObject = new xC2dWindowDescGo();
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        float const fWidth = 1.0f / float(labels.size() + buttons.size());
        float fX = 0.0f;
        auto const place = [&](xC2dElementDesc& desc, char const* id) {
            desc.m_sIdentifier = xCTStr<char>(id);
            desc.m_fPosX = fX;
            desc.m_fPosY = 0.0f;
            desc.m_fSizeX = fWidth;
            desc.m_fSizeY = 1.0f;
            rRoot.AddChild(desc);
            fX += fWidth;
        };
        for (char const* szId : labels)
        {
            auto* const pLabel = new xC2dLabelDesc();
            if (std::string(szId) == "PANEL_PAGE")
                pLabel->m_sTempText = "<current_page>/<total_pages>"_xs;
            place(*pLabel, szId);
        }
        for (char const* szId : buttons)
            place(*new xC2dButtonDesc(), szId);
        xCGameLevel oLevel;
        oLevel.AddGameObject(*pObject);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(Layout(path));
        xCGameLevelLinks oLinks;
        std::string const sName = std::string("Levels/") + path;
        MakeRootFile(sName, "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + sName).c_str()), false, &oIdentifier, &oLinks));
    }

    // A panel of the given pages (text identifiers), each with its display duration.
    xCKmPanelGo& MakePanel(char const* layout, std::vector<std::pair<char const*, float>> const& pages)
    {
        m_pPanel = new xCKmPanelGo();
        m_pPanel->SetGoName("Letter"_xs);
        if (layout)
            m_pPanel->m_rrLayout = Layout(layout);
        for (auto const& rPage : pages)
            m_pPanel->AddEntry(Texts(), xCTStr<char>(rPage.first)).m_fDisplayDuration = rPage.second;
        return *m_pPanel;
    }
    void StartPanel()
    {
        Start({m_pPanel});
        xKmGetKeyAction(xSKmKeyActions::eMenuValidate).SetKeys(xSInputKey::KEY_Return);
        xKmGetKeyAction(xSKmKeyActions::eMenuCancel).SetKeys(xSInputKey::KEY_Esc);
    }
    // Frames of the scene and of the desktop's fades.
    void Frames(int count, float dt = c_fHeroTestFrame)
    {
        for (int i = 0; i < count; ++i)
        {
            Step(1, dt);
            m_oMgr.CallWindowUpdates(m_oTime);
        }
    }
    void StepFor(float seconds) { Frames(int(seconds / c_fHeroTestFrame + 0.5f)); }
    void Tap(unsigned key)
    {
        Hold(key, true);
        Frames(1);
        Hold(key, false);
        Frames(1);
    }
    static bool Shown(xCUIWindow const* window) { return window && window->IsVisible(); }

    // The window outlives the manager, which lets go of its desktop last.
    xCTestRenderWindow m_oWindow{xCUInt2(400, 300)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmPanelGo* m_pPanel = nullptr;
};
