// The story blocs' fixture: the game with a 400 x 300 desktop, a game scene
// on it, a hero set as the scene's hero (not placed in a level), game
// settings registered with the scene, and a cinematic whose context holds
// the scene. Blocs added to the cinematic run through its own player.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmGame.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/Support/xTestLocalText.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <filesystem>

#include <memory>

class xCKmStoryTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        // A sentence of the kind "KMST": a 20-byte text.
        if (!xLocal::IsKindExisting("KMST"_xs))
            xLocal::AddKind("KMST"_xs, xSLanguage::eEnglish);
        xLocal::ChangeKindCurrentLanguage("KMST"_xs, xSLanguage::eEnglish);
        MakeRootFile("KmLoc/Story~KMST.xls", "sheet");
        std::filesystem::create_directories(m_sRoot + "_Cooking/KmLoc");
        std::string const sCooked = m_sRoot + "_Cooking/KmLoc/Story~KMST.xls.LocalText.gen";
        xTestWriteSentences(sCooked, {"TWENTY"});
        xTestWriteSentences(sCooked + ".EN", {"twenty bytes of text"});
        xTestWriteSentences(sCooked + ".RAW", {"twenty bytes of text"});
        // A still animation of 3 s: 73 keys 1/24 s apart.
        std::string sKeys;
        for (int i = 0; i < 73; ++i)
            sKeys += "1 0 0 0 0 1 0 0 0 0 -1 0 0 0 0 1\n";
        MakeRootFile("Anim/three.anm.bak", sKeys);
        WriteFiles();
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        m_oWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(400, 300, true);
        m_oGame.PostModuleInitialization();
        // Read from its source file and cooked, as the blocs' requests read it.
        m_pAnim = xCAnimation::Request(Anim(), xCRscRequest(xCRscRequest::eNoCooking));
        std::filesystem::create_directories(m_sRoot + "_Cooking/Anim");
        ASSERT_TRUE(xISerializable::SaveContentToFile(
            *m_pAnim, xCTStr<char>((m_sRoot + "_Cooking/Anim/three.anm.bak.Animation.gen").c_str()), true));
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pHero = std::make_unique<xCKmHeroGo>();
        m_pScene->SetHero(m_pHero.get());
        m_pSettings = std::make_unique<xCKmGameSettingsGo>();
        m_pScene->RegisterGameSettings(*m_pSettings);
        m_pCine = std::make_unique<xCCinematic>();
        m_pCine->m_oContext.m_pScene = m_pScene.get();
        m_pCine->m_fDuration = 10.0f;
    }
    void TearDown() override
    {
        m_pCine->GetPlayer().Stop();
        m_pCine->UnloadBlocsData();
        m_pCine.reset();
        m_pScene->RemoveAllDisplays();
        m_pScene->UnregisterGameSettings(*m_pSettings);
        m_pScene->SetHero(nullptr);
        m_pScene.reset();
        m_pSettings.reset();
        m_pHero.reset();
        m_pAnim.Release();
        m_oMgr.CallWindowUpdates(xSTime::Null);
        g_oLocalTextLibrary.Clear();
        // File resources name entries of this test's archives.
        xGetAnimationLibrary().FlushFileResources();
        xGetAnimationLibrary().FlushPendingResources();
        xCKmRouteTest::TearDown();
    }

    // Files of a test's own, written before the archives are scanned.
    virtual void WriteFiles() {}

    // The cinematic owns the bloc; its data is loaded with the others'.
    template <class T>
    T& Add(float start, T* bloc = new T)
    {
        bloc->m_fStartTime = start;
        m_pCine->AddBloc(*bloc);
        return *bloc;
    }
    void Play()
    {
        if (!m_pCine->AreBlocsDataLoaded())
        {
            m_pCine->LoadBlocsData();
            g_oLibraryManager.FlushPendingResources(true);
        }
        m_pCine->GetPlayer().Restart(false, 0.0f, true);
    }
    // Frames of the player (and of the scene's slides).
    void Step(float seconds, float dt = 0.05f)
    {
        int const iFrames = int(seconds / dt + 0.5f);
        for (int i = 0; i < iFrames; ++i)
        {
            m_oTime.Increment(dt);
            m_pCine->GetPlayer().Update(m_oTime);
        }
    }
    xCKmHeroGo& Hero() { return *m_pHero; }

public:
    // The still animation of 3 s the fixture writes (or another file of its folder).
    static xCResourceRef Anim(char const* file = "three.anm.bak")
    {
        return xCResourceRef("Anim"_xs, xCTStr<char>(file), xTGetMetaClassOf<xCAnimation>());
    }

protected:
    static void SetSentence(xCLocalSentence& sentence, char const* id)
    {
        sentence.Set("KmLoc"_xs, "Story~KMST.xls"_xs, xCTStr<char>(id));
    }
    // The bottom texts the scene shows, newest first.
    std::vector<std::string> BottomTexts()
    {
        std::vector<std::string> vTexts;
        for (xCKmUiInfoSlide* p = m_pScene->GrabBottomTextSlides().GetFirst(); p;
             p = p->xCTNodeListNode<xCKmUiInfoSlide, 0u>::GetNext())
            if (!p->IsHiding())
                vTexts.push_back(p->GetTitle().Sz() ? p->GetTitle().Sz() : "");
        return vTexts;
    }

    // The window outlives the manager, which lets go of its desktop last.
    xCTestRenderWindow m_oWindow{xCUInt2(400, 300)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCKmHeroGo> m_pHero;
    std::unique_ptr<xCKmGameSettingsGo> m_pSettings;
    std::unique_ptr<xCCinematic> m_pCine;
    xCTResourcePtr<xCAnimation> m_pAnim;
    xSTime m_oTime;
};
