// The preloader on the sound stand-in: a touch edition gives memory back
// instead of preloading, only while the sanity ambience plays, which it
// stops for the flush and starts again after.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Menus/xKmPreloadGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs Sc_Preload in a started scene for three pairs of edition and ambience, then reads from the
// sound host which groups are still loaded. SetUp writes this project to disk, then resolves the
// ambience event and the project resource from it. The test loads MENU and AMB afresh in every
// case, because a flush in the case before may have dropped AMB. The edition is a global, so the
// fixture saves it and puts it back.
constexpr char c_szFlushProject[] = R"(project Test
category amb
group Km
  event Ambience id=1 length=100000 mode=2d
  param Danger 0 10
  param SanityFlow -10 10
  param SanityAmount 0 1
end
group MENU
  event Select id=2 length=100 mode=2d
end
group AMB
  event Wind id=3 length=100 mode=2d
end
)";

class xCKmPreloadFlushTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        MakeFile("Sound/Test.fev", c_szFlushProject);
        m_oAmbience.SetProjectRefAndEventName(ProjectRef(), "Km/Ambience"_xs);
        m_oAmbience.Initialize();
        ASSERT_NE(m_oAmbience.GetDesc(), nullptr);
        _xLoadResourceByType(ProjectRef(), *xTGetMetaClassOf<xCFModEventProject>(), m_hProject.GrabBaseHandle(),
                             nullptr, nullptr);
        ASSERT_TRUE(m_hProject && m_hProject->GetProject());
        m_sOldSku = g_sKmSku;
        m_pScene = std::make_unique<xCKmGameScene>();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test before its own GameStop, so a scene may still be running
        // here.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // The scene goes before the event is terminated, since it can hold an instance made from
        // that event.
        m_pScene.reset();
        g_sKmSku = m_sOldSku;
        m_hProject.Release();
        m_oAmbience.Terminate();
        xCAudioEventTest::TearDown();
    }
    // Looks for the group by name in every project the host knows; with no project loaded the
    // answer is false.
    bool IsGroupLoaded(char const* group) const
    {
        for (xHost::xSFModProjectInfo const& rInfo : xHost::GetFModProjects())
            if (std::find(rInfo.m_vLoadedGroups.begin(), rInfo.m_vLoadedGroups.end(), group) !=
                rInfo.m_vLoadedGroups.end())
                return true;
        return false;
    }

    xCFModEvent m_oAmbience;
    xCTResourcePtr<xCFModEventProject> m_hProject;
    xCTString<char> m_sOldSku;
    std::unique_ptr<xCKmGameScene> m_pScene;
};

TEST_F(xCKmPreloadFlushTest, ATouchEditionFlushesOnlyWhileTheSanityAmbiencePlaysAndRestartsIt)
{
    struct xSCase
    {
        char const* m_szSku;
        bool m_bAmbience;
        bool m_bFlushed;
    };
    // Each condition is missing once: Android without ambience and Steam with it must both keep
    // AMB, so a flush that tested just one of the two would fail a row.
    for (xSCase const& rCase : {xSCase{"Android", true, true}, xSCase{"Android", false, false},
                                xSCase{"Steam", true, false}})
    {
        SCOPED_TRACE(std::string(rCase.m_szSku) + (rCase.m_bAmbience ? " with ambience" : " without ambience"));
        xCTString<char> asGroups[2];
        asGroups[0].Assign("MENU"_xs);
        asGroups[1].Assign("AMB"_xs);
        ASSERT_TRUE(xFMod::LoadGroupsData(*m_hProject->GetProject(), xCTBuffer<xCTString<char>>(asGroups, 2)));
        // Without this check a group that had not loaded at all would pass below as flushed.
        ASSERT_TRUE(IsGroupLoaded("AMB"));

        m_pScene = std::make_unique<xCKmGameScene>();
        xCFakeSettings oSettings;
        oSettings.m_pAmbient = &m_oAmbience;
        if (rCase.m_bAmbience)
            m_pScene->RegisterGameSettings(oSettings);
        xCGameLevel oLevel;
        auto* pPreload = new xCKmPreloadGo();
        oLevel.AddGameObject(*pPreload);
        m_pScene->AddLevel(oLevel, true);
        m_pScene->GameStart();
        ASSERT_EQ(m_pScene->GetSanityAmbientInstance().HasEvent(), rCase.m_bAmbience);
        // The edition changes after GameStart, so the preload call is what meets the case's value.
        g_sKmSku = xCTStr<char>(rCase.m_szSku);

        pPreload->Sc_Preload();
        Step();
        EXPECT_EQ(IsGroupLoaded("AMB"), !rCase.m_bFlushed);
        EXPECT_TRUE(IsGroupLoaded("MENU")) << "the menu sounds are kept";
        if (rCase.m_bAmbience)
        {
            xCFModEvent2dInstance const& rAmbience = m_pScene->GetSanityAmbientInstance();
            ASSERT_TRUE(rAmbience.HasEvent());
            EXPECT_EQ(Info(rAmbience.GetFModDescFromInstance()).m_iState, 1) << "playing again";
        }

        // The scene is a member and outlives this pass of the loop, while the settings and the
        // level are locals, so it must stop and let go of both before they are destroyed.
        m_pScene->GameStop();
        if (rCase.m_bAmbience)
            m_pScene->UnregisterGameSettings(oSettings);
        m_pScene->RemoveLevel(oLevel);
        Step();
    }
}
} // namespace
