// The game's memory flush on the sound stand-in: which groups of a loaded
// event project keep their data, and that a flush without sounds keeps them all.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Game/Menus/xKmFlushResources.h"

#include <string>
#include <vector>

namespace
{
// Four groups with one event each: two that the flush keeps, "MENU" and "MUSIC_CHAP03", and two
// whose data it frees, "AMB" and "GHOSTS".
constexpr char c_szGroupsProject[] = R"(project Menus
category sfx
group MENU
  event Select id=1 length=100 mode=2d
end
group MUSIC_CHAP03
  event Theme id=2 length=100 mode=2d
end
group AMB
  event Wind id=3 length=100 mode=2d
end
group GHOSTS
  event Moan id=4 length=100 mode=2d
end
)";

class xCKmFlushResourcesTest : public xCAudioEventTest
{
};

TEST_F(xCKmFlushResourcesTest, OnlyTheGamesOwnGroupsKeepTheirDataAndAFlushWithoutSoundsKeepsAll)
{
    MakeFile("Sound/Menus.fev", c_szGroupsProject);
    xCTResourcePtr<xCFModEventProject> hProject;
    _xLoadResourceByType(xCResourceRef("Sound"_xs, "Menus.fev"_xs, nullptr), *xTGetMetaClassOf<xCFModEventProject>(),
                         hProject.GrabBaseHandle(), nullptr, nullptr);
    ASSERT_TRUE(hProject && hProject->GetProject());
    xCTString<char> asGroups[4];
    asGroups[0].Assign("MENU"_xs);
    asGroups[1].Assign("MUSIC_CHAP03"_xs);
    asGroups[2].Assign("AMB"_xs);
    asGroups[3].Assign("GHOSTS"_xs);
    // All four groups are loaded, so that a missing one later can only be the flush's work.
    ASSERT_TRUE(xFMod::LoadGroupsData(*hProject->GetProject(), xCTBuffer<xCTString<char>>(asGroups, 4)));
    auto const fLoaded = [] {
        for (xHost::xSFModProjectInfo const& rInfo : xHost::GetFModProjects())
            if (rInfo.m_vLoadedGroups.size() != 0)
                return rInfo.m_vLoadedGroups;
        return std::vector<std::string>();
    };
    ASSERT_EQ(fLoaded().size(), 4u);
    // This flush has to come first: the one with true frees data, and the count of four could not
    // be checked after it.
    xKmFlushResouces(false);
    EXPECT_EQ(fLoaded().size(), 4u) << "no sound data freed";
    // "GHOSTS" is not "GHOST": names compare whole.
    xKmFlushResouces(true);
    EXPECT_EQ(fLoaded(), (std::vector<std::string>{"MENU", "MUSIC_CHAP03"}));
    hProject.Release();
}
} // namespace
