// The journal's fixture: the hero's scene on a 400 x 300 desktop, the profile,
// a journal layout level ("Levels/Hud/ScJournalMain.level.xt") with a tall
// "PAGE" of two entry blocks "A" and "B" (each with its "UNREAD" marker and
// an "_Empty" placeholder), "JOURNAL_EMPTY", "JOURNAL_BACK" and both back
// buttons; a collectible set "Letters" of the entries A and B with its
// journal "Journal". Frames run the scene and the windows' fades.
#pragma once

#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Journal/xKmCollectibleGo.h"
#include "Game/Journal/xKmJournalGo.h"
#include "Game/Journal/xKmJournalWnd.h"
#include "Game/Saves/xKmProfile.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Tests/Support/xTestLocalText.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <filesystem>

#include <string>
#include <vector>

// Prepares what the journal tests share, from the layout file to a started scene with its own
// window manager. SetUp builds the set and the journal, which refer to one another by name and are
// joined once StartJournal starts the scene. From then on Frame is the clock: the scene steps
// first and the windows update after it. Count hangs a counting call on a signal and remembers the
// signal, so that TearDown can remove the call. Objects that reached no level are deleted by the
// fixture, and the others are left to their level.
class xCKmJournalCountingCall : public xIGameCall
{
public:
    explicit xCKmJournalCountingCall(int& count) : m_pCount(&count) {}
    void Call() override { ++*m_pCount; }

private:
    int* m_pCount;
};

class xCKmJournalTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        m_oWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(400, 300, true);
        m_oGame.PostModuleInitialization();
        // The profile is global: the fixture makes one if there is none, and TearDown ends it only
        // in that case.
        m_bOwnProfile = GrabKmProfile() == nullptr;
        if (m_bOwnProfile)
            _xInitTermKmProfile(true);
        // Completed entries are kept in the profile, not in the set, so those of an earlier test
        // would make A or B count as found.
        ForgetProfile();
        m_pSet = new xCKmCollectibleGo;
        m_pSet->SetGoName("Letters"_xs);
        m_pSet->m_pJournal.SetTargetName("Journal"_xs);
        for (char const* szId : {"A", "B"})
        {
            xCKmCollectibleEntry* const pEntry = new xCKmCollectibleEntry;
            pEntry->m_sIdentifier = xCTStr<char>(szId);
            m_pSet->m_vpEntries.AddCopy(pEntry);
        }
        m_pJournal = new xCKmJournalGo;
        m_pJournal->SetGoName("Journal"_xs);
        m_pJournal->m_pCollectible.SetTargetName("Letters"_xs);
        // A new journal already names a default mix; with the name cleared it looks for none in
        // this scene.
        m_pJournal->m_pSoundMix.ClearTargetName();
    }
    void TearDown() override
    {
        // The calls point at counters local to the test body, which are gone by now. They are
        // deleted before the scene is taken down, as closing the journal fires its hide signal.
        for (xCGameCallSignal* pSignal : m_vpCountedSignals)
            while (!pSignal->GetCalls().IsEmpty())
                delete pSignal->_RemoveCall(0);
        m_vpCountedSignals.clear();
        // Without a level nothing else owns the object, as in tests that do not call StartJournal.
        if (!m_pSet->GetLevel())
            delete m_pSet;
        if (!m_pJournal->GetLevel())
            delete m_pJournal;
        ForgetProfile();
        // Slides are deleted in the windows' update, before their resources go.
        m_pScene->RemoveAllDisplays();
        m_oMgr.CallWindowUpdates(xSTime::Null);
        xCKmHeroTest::TearDown();
        m_oMgr.CallWindowUpdates(xSTime::Null);
        if (m_bOwnProfile)
            _xInitTermKmProfile(false);
    }
    void WriteFiles() override { WriteLayout(); }

    // A text "KmLoc/Letters~KMST.xls" of four sentences: "Intro", "OLD_Letter_A_Title",
    // "letter_a_title" and "note_letter_a", read "intro", "old title", "title" and "text".
    void WriteLetters()
    {
        // Kinds outlast a test, so a later one in the same run finds this kind already added.
        if (!xLocal::IsKindExisting("KMST"_xs))
            xLocal::AddKind("KMST"_xs, xSLanguage::eEnglish);
        xLocal::ChangeKindCurrentLanguage("KMST"_xs, xSLanguage::eEnglish);
        MakeRootFile("KmLoc/Letters~KMST.xls", "sheet");
        std::filesystem::create_directories(m_sRoot + "_Cooking/KmLoc");
        std::string const sCooked = m_sRoot + "_Cooking/KmLoc/Letters~KMST.xls.LocalText.gen";
        // The three files match by position: this one holds the identifiers and the next two the
        // texts, so "letter_a_title", the third here, reads "title".
        xTestWriteSentences(sCooked, {"Intro", "OLD_Letter_A_Title", "letter_a_title", "note_letter_a"});
        xTestWriteSentences(sCooked + ".EN", {"intro", "old title", "title", "text"});
        xTestWriteSentences(sCooked + ".RAW", {"intro", "old title", "title", "text"});
    }
    static xCResourceRef Letters() { return xCResourceRef("KmLoc"_xs, "Letters~KMST.xls"_xs, nullptr); }
    // Before the archives go: the levels leave (their sentences with them), then the texts.
    void ReleaseTexts()
    {
        m_pScene->RemoveAllDisplays();
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // The first level is asked for anew after each removal, since removing changes the list.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        g_oLocalTextLibrary.Clear();
    }

    // The profile's records of this set cleared.
    void ForgetProfile()
    {
        if (xCKmProfile* const pProfile = GrabKmProfile())
            pProfile->m_vsCompletedCollectibleEntries.Clear();
    }

    // An element of the layout in fractions of its parent.
    template <class T> static T* Element(xC2dElementDesc& parent, char const* id, float x, float y, float w, float h)
    {
        T* const pDesc = new T();
        pDesc->m_sIdentifier = xCTStr<char>(id);
        pDesc->m_fPosX = x;
        pDesc->m_fPosY = y;
        pDesc->m_fSizeX = w;
        pDesc->m_fSizeY = h;
        parent.AddChild(*pDesc);
        return pDesc;
    }
    // The page is 4 desktops tall before the ratio change (3 after it); B sits low on it.
    virtual void WriteLayout()
    {
        auto* pObject = new xC2dWindowDescGo();
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        xC2dElementDesc* const pPage = Element<xC2dElementDesc>(rRoot, "PAGE", 0.0f, 0.0f, 1.0f, 4.0f);
        // On the page of 900 pixels A starts at 45 and B at 765, so on a desktop of 300 A is in
        // view at once and B needs scrolling.
        for (auto const& rBlock :
             {std::pair<char const*, float>{"A", 0.05f}, std::pair<char const*, float>{"B", 0.85f}})
        {
            xC2dElementDesc* const pBlock =
                Element<xC2dLabelDesc>(*pPage, rBlock.first, 0.1f, rBlock.second, 0.8f, 0.1f);
            Element<xC2dLabelDesc>(*pBlock, "UNREAD", 0.0f, 0.0f, 0.1f, 0.2f);
            // The placeholder hangs on the page, not on its block, and at the same height, so that
            // either can show while the other is hidden.
            Element<xC2dLabelDesc>(*pPage, (std::string(rBlock.first) + "_Empty").c_str(), 0.1f, rBlock.second, 0.8f,
                                   0.05f);
        }
        Element<xC2dLabelDesc>(rRoot, "JOURNAL_EMPTY", 0.3f, 0.4f, 0.4f, 0.1f);
        Element<xC2dLabelDesc>(rRoot, "JOURNAL_BACK", 0.0f, 0.9f, 0.3f, 0.1f);
        Element<xC2dButtonDesc>(rRoot, "BACK_BTN", 0.8f, 0.9f, 0.2f, 0.1f);
        Element<xC2dButtonDesc>(rRoot, "BACK_BTN_TABLET", 0.8f, 0.0f, 0.2f, 0.1f);
        SaveLevel("Hud/ScJournalMain.level.xt", pObject);
    }
    // File name and identifier come from the same path, which is relative to "Levels". A failing
    // ASSERT returns from this helper alone, and the test goes on with the failure recorded.
    void SaveLevel(char const* path, xCGameObject* object)
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(*object);
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Levels"_xs, xCTStr<char>(path), nullptr));
        xCGameLevelLinks oLinks;
        std::string const sName = std::string("Levels/") + path;
        MakeRootFile(sName, "");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + sName).c_str()), false, &oIdentifier, &oLinks));
    }
    void StartJournal(std::vector<xCGameObject*> const& more = {})
    {
        std::vector<xCGameObject*> vObjects = {Floor(), m_pSet, m_pJournal};
        vObjects.insert(vObjects.end(), more.begin(), more.end());
        Start(vObjects);
        ASSERT_EQ(m_pJournal->GetCollectible(), m_pSet);
        ASSERT_EQ(m_pSet->GetJournal(), m_pJournal);
    }
    void Frame(int count = 1, float dt = c_fHeroTestFrame)
    {
        for (int i = 0; i < count; ++i)
        {
            Step(1, dt);
            m_oMgr.CallWindowUpdates(m_oTime);
        }
    }
    // One frame down and one up, so that the next stroke of the same key is a new press.
    void StrokeKey(unsigned key)
    {
        Hold(key, true);
        Frame();
        Hold(key, false);
        Frame();
    }
    // Adds to the counter without resetting it, so several signals may share one. A signal counted
    // twice is listed twice, which does no harm: TearDown finds no calls left on the second visit.
    void Count(xCGameCallSignal& signal, int& count)
    {
        signal.AddCall(*new xCKmJournalCountingCall(count), false);
        m_vpCountedSignals.push_back(&signal);
    }
    // Null when there is no window or no such element. Both blocks hold an "UNREAD", so that name
    // alone does not say whose marker is found.
    xCUIWindow* Find(char const* id) const
    {
        xCKmJournalWnd* const pWnd = m_pJournal->GetWindow();
        return pWnd ? pWnd->FindChildByIdentifierRec(xCTStr<char>(id)) : nullptr;
    }

    xCTestRenderWindow m_oWindow{xCUInt2(400, 300)};
    // Declared after m_oWindow and so destroyed before it, since its desktop was added for that
    // window.
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    bool m_bOwnProfile = false;
    xCKmCollectibleGo* m_pSet = nullptr;
    xCKmJournalGo* m_pJournal = nullptr;
    std::vector<xCGameCallSignal*> m_vpCountedSignals;
};
