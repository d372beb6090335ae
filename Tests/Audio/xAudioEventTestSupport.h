// The audio tests' shared event project on the sound stand-in: the global
// FMOD module with its event system over an archive "Sound" that holds the
// project "Test.fev" and its WAV files, with the library manager started.
#pragma once

#include "Audio/xAudioTestSupport.h"

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Audio/xSoundDesc.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"

#include <filesystem>
#include <memory>

inline constexpr char c_szTestProject[] = R"(project Test
category amb
category music
reverb Hall
group A
  event Wind id=1 mode=3d min=2 max=30 sounds=Sound/wind~L.wav loop=1 fadeout=500 category=amb maxplaybacks=8
  param Intensity 0 10
  param Foo 0 2
  event Click id=2 length=200 mode=2d sounds=Sound/click.wav maxplaybacks=4
  event Flat id=3 length=300 mode=2d min=5 max=50
  event Lone id=4 length=300 mode=3d maxplaybacks=1
end
group MENU
  event Menu_Select id=5 length=100 mode=2d
end
)";

class xCAudioEventTest : public xCAudioTest
{
protected:
    void SetUp() override
    {
        xCAudioTest::SetUp();
        std::filesystem::create_directories(Path("Sound"));
        MakeFile("Sound/Test.fev", c_szTestProject);
        // Sounds and music load their cooked files, which are the WAV files here.
        std::filesystem::create_directories(Path("_Cooking/Sound"));
        for (char const* szName : {"wind~L.wav", "click.wav"})
        {
            double const dSeconds = szName[0] == 'w' ? 0.5 : 0.2;
            MakeWav(std::string("Sound/") + szName, dSeconds);
            MakeWav(std::string("_Cooking/Sound/") + szName + ".Sound.gen", dSeconds);
            MakeWav(std::string("_Cooking/Sound/") + szName + ".Music.gen", dSeconds);
        }
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        if (m_bCapture)
            xHost::SetFModCapture(Path("capture.wav"));
        // Sounds reach the back end through the audio singleton: the global
        // module, whatever modules earlier tests made and destroyed.
        m_pOldAudioModule = *xIAudioModule::_GrabPointer();
        *xIAudioModule::_GrabPointer() = &g_oFModAudioModule;
        g_oFModAudioModule.SetRequiresEvents();
        g_oFModAudioModule.InitializeModule();
        g_oFModDataDrivenEventRandom.SetSeed(1);
        g_oSoundDescRandom.SetSeed(1);
    }
    void TearDown() override
    {
        g_oLibraryManager.FlushPendingResources(true);
        g_oFModEventProjectLibrary.Clear();
        g_oSoundLibrary.Clear();
        g_oMusicLibrary.Clear();
        g_oFModAudioModule.TerminateModule();
        g_oFModAudioModule.m_bRequiresEvents = false;
        g_oArchiveManager.ShutDown();
        *xIAudioModule::_GrabPointer() = m_pOldAudioModule;
        xCAudioTest::TearDown();
    }
    static xCResourceRef ProjectRef() { return xCResourceRef("Sound"_xs, "Test.fev"_xs, nullptr); }
    // The module's step: the event system updates and delivers its callbacks.
    static void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            g_oFModAudioModule.StepRun(xSTime{});
    }
    static xHost::xSFModEventInfo Info(FMOD::Event* event)
    {
        for (xHost::xSFModEventInfo const& rInfo : xHost::GetFModEvents())
            if (rInfo.m_pEvent == event)
                return rInfo;
        return {};
    }
    xIAudioModule* m_pOldAudioModule = nullptr;
    // Set before SetUp: the module's output is captured into "capture.wav".
    bool m_bCapture = false;

    static unsigned CountLive()
    {
        unsigned uLive = 0;
        for (xHost::xSFModEventInfo const& rInfo : xHost::GetFModEvents())
            uLive += rInfo.m_iState == 1 || rInfo.m_iState == 2;
        return uLive;
    }
};

// The event test with one level played by a scene of its own: the level's
// objects go before the libraries that their sounds come from.
class xCAudioSceneTest : public xCAudioEventTest
{
protected:
    void TearDown() override
    {
        EndScene();
        m_pLevel.reset();
        xCAudioEventTest::TearDown();
    }
    void StartScene()
    {
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->AddLevel(*m_pLevel, false);
        m_pScene->GameStart();
    }
    void EndScene()
    {
        if (!m_pScene)
            return;
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
        m_pScene.reset();
    }

    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    std::unique_ptr<xCGameScene> m_pScene;
};
