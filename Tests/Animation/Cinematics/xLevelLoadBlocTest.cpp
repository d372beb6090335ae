// The level-load bloc on a level file written at test time: the scene holds
// the level while the time line is inside the bloc, and a stop inside the
// span removes it.
#include "Common/Animation/Blocs/xLevelLoadBloc.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Saves a one-object level to a text file, then plays a cinematic whose single bloc streams that
// level into a scene. The fixture supplies the archive folder and counts the streamer's levels,
// which is how each step is judged. The file must be saved before the scan, and the library
// manager pointed at the scanned archives before the bloc is entered, since the bloc names its
// level by a resource reference.
class xLevelLoadBlocTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
    }
    void TearDown() override
    {
        // Pending resources and the stream library are emptied before the base fixture tears down
        // the archives they came from.
        g_oLibraryManager.FlushPendingResources(true);
        g_oGameStreamLibrary.Clear();
        xCArchiveTestFixture::TearDown();
    }
    unsigned LevelCount(xCGameScene const& scene) const
    {
        unsigned uCount = 0;
        for (xCStreamedGameLevel* p = scene.GetStreamer().GetLevels().GetFirst(); p; p = p->GetNext())
            ++uCount;
        return uCount;
    }
};

xSTime Step(float delta)
{
    xSTime oTime;
    oTime.m_fDelta = delta;
    return oTime;
}
} // namespace

TEST_F(xLevelLoadBlocTest, TheLevelIsHeldForTheSpanOfTheBloc)
{
    {
        xCGameLevel oLevel;
        auto* pGo = new xCCinematicGo();
        pGo->SetGoName("Inside"_xs);
        oLevel.AddGameObject(*pGo);
        // The empty file sets the path up; the save below writes the real level over it.
        MakeRootFile("Maps/crypt.level.xt", "");
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Maps"_xs, "crypt.level.xt"_xs, nullptr));
        xCGameLevelLinks oLinks;
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>((m_sRoot + "Maps/crypt.level.xt").c_str()), false,
                                          &oIdentifier, &oLinks));
    }
    ASSERT_TRUE(Scan());
    g_oLibraryManager.Init(*m_pManager);

    auto pScene = std::make_unique<xCGameScene>();
    {
        // The cinematic keeps a raw pointer to the scene, so this inner scope ends it before the
        // scene is reset.
        xCCinematic oCinematic;
        oCinematic.m_fDuration = 0.0f;
        oCinematic.m_oContext.m_pScene = pScene.get();
        auto* pBloc = new xCLevelLoadBloc();
        pBloc->m_fStartTime = 2.0f;
        pBloc->m_rrStream = xCResourceRef("Maps"_xs, "crypt.level.xt"_xs, nullptr);
        oCinematic.AddBloc(*pBloc);
        xCCinematicPlayer& rPlayer = oCinematic.m_oPlayer;
        rPlayer.Restart(false, 1.5f, true);
        EXPECT_EQ(LevelCount(*pScene), 0u);
        // 1.5 + 0.75 = 2.25 is past the start at 2; one second more gives 3.25, by when the bloc's
        // default span is over.
        rPlayer.Update(Step(0.75f));
        EXPECT_EQ(LevelCount(*pScene), 1u);
        EXPECT_NE(pBloc->GetStreamedLevel(), nullptr);
        rPlayer.Update(Step(1.0f));
        EXPECT_EQ(LevelCount(*pScene), 0u);

        // A stop inside the span removes it.
        rPlayer.Restart(false, 2.5f, true);
        EXPECT_EQ(LevelCount(*pScene), 1u);
        rPlayer.Stop();
        EXPECT_EQ(LevelCount(*pScene), 0u);
    }
    pScene.reset();
}
