// Event groups and group lists: what they load, what they remember and what
// unloading frees, on the shared test project.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/FMod/xFModEventGroup.h"
#include "Support/xTestRoundTrip.h"

#include <algorithm>
#include <string>

namespace
{
class xCFModEventGroupTest : public xCAudioEventTest
{
protected:
    static xHost::xSFModProjectInfo Project()
    {
        std::vector<xHost::xSFModProjectInfo> const vProjects = xHost::GetFModProjects();
        return vProjects.empty() ? xHost::xSFModProjectInfo{} : vProjects.front();
    }
    static bool IsLoaded(std::string const& group)
    {
        std::vector<std::string> const vLoaded = Project().m_vLoadedGroups;
        return std::find(vLoaded.begin(), vLoaded.end(), group) != vLoaded.end();
    }
};
} // namespace

TEST_F(xCFModEventGroupTest, AGroupLoadsAndFreesItsOwnData)
{
    xCFModEventGroup oGroup;
    oGroup.m_rrProject = ProjectRef();
    oGroup.m_sGroupName = "MENU";
    oGroup.Initialize();
    ASSERT_NE(oGroup.GetFModGroup(), nullptr);
    // Unloading without a load changes the request mark only.
    oGroup.UnloadData();
    EXPECT_FALSE(oGroup.IsDataRequested());
    EXPECT_TRUE(oGroup.LoadData());
    EXPECT_TRUE(oGroup.IsDataLoaded());
    EXPECT_TRUE(IsLoaded("MENU"));
    oGroup.UnloadData();
    EXPECT_FALSE(oGroup.IsDataLoaded());
    EXPECT_FALSE(IsLoaded("MENU"));
    // A copy shares the project and starts with no group and no marks.
    xCFModEventGroup const oCopy(oGroup);
    EXPECT_EQ(oCopy.GetFModGroup(), nullptr);
    EXPECT_STREQ(oCopy.m_sGroupName.Sz(), "MENU");

    xCFModEventGroup oEmpty;
    oEmpty.m_rrProject = ProjectRef();
    oEmpty.Initialize();
    EXPECT_TRUE(oEmpty.LoadData()) << "an empty name loads without FMOD";
    EXPECT_FALSE(oEmpty.IsDataLoaded());
    xCFModEventGroup oUnknown;
    oUnknown.m_rrProject = ProjectRef();
    oUnknown.m_sGroupName = "NONE";
    oUnknown.Initialize();
    EXPECT_FALSE(oUnknown.LoadData());
    EXPECT_TRUE(oUnknown.IsDataRequested());
    for (xCFModEventGroup* pGroup : {&oGroup, &oEmpty, &oUnknown})
        pGroup->Terminate();
}

TEST_F(xCFModEventGroupTest, AListLoadsItsNamesInOneRequest)
{
    xCFModEventGroupsList oEmptyNames;
    oEmptyNames.m_rrProject = ProjectRef();
    oEmptyNames.AddGroup(""_xs);
    oEmptyNames.AddGroup(""_xs);
    oEmptyNames.Initialize();
    ASSERT_TRUE(oEmptyNames.GetProject());
    unsigned const uBefore = Project().m_uSampleDataRequests;
    EXPECT_TRUE(oEmptyNames.LoadData());
    EXPECT_FALSE(oEmptyNames.IsDataLoaded()) << "only empty names: no request";
    EXPECT_EQ(Project().m_uSampleDataRequests, uBefore);

    // Forty names, unknown ones among them, go in one request; the list is loaded.
    xCFModEventGroupsList oMany;
    oMany.m_rrProject = ProjectRef();
    oMany.AddGroup("MENU"_xs);
    oMany.AddGroup("A"_xs);
    for (int i = 2; i < 40; ++i)
        oMany.AddGroup(xCTStr<char>(("G" + std::to_string(i)).c_str()));
    oMany.Initialize();
    EXPECT_TRUE(oMany.LoadData());
    EXPECT_TRUE(oMany.IsDataLoaded());
    EXPECT_EQ(Project().m_uSampleDataRequests, uBefore + 1);
    EXPECT_EQ(Project().m_uLastSampleDataNames, 40u);
    EXPECT_TRUE(IsLoaded("MENU"));
    EXPECT_TRUE(IsLoaded("A"));
    oMany.UnloadData();
    EXPECT_FALSE(oMany.IsDataLoaded());
    EXPECT_FALSE(IsLoaded("MENU"));

    // A list whose project did not load reports success and loads nothing.
    xCFModEventGroupsList oLost;
    oLost.m_rrProject = xCResourceRef("Sound"_xs, "Gone.fev"_xs, nullptr);
    oLost.AddGroup("MENU"_xs);
    oLost.Initialize();
    EXPECT_TRUE(oLost.LoadData());
    EXPECT_FALSE(oLost.IsDataLoaded());

    // The copy's entries point at the copy; both forms load back.
    xCFModEventGroupsList const oCopy(oMany);
    ASSERT_EQ(oCopy.m_vGroups.GetCount(), 40u);
    EXPECT_EQ(oCopy.m_vGroups[5].m_pOwner, &oCopy);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oMany);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    auto* const pLoaded = static_cast<xCFModEventGroupsList*>(oTrip.m_pFromBinary);
    ASSERT_EQ(pLoaded->m_vGroups.GetCount(), 40u);
    EXPECT_EQ(pLoaded->m_vGroups[39].m_pOwner, pLoaded);
    EXPECT_STREQ(pLoaded->m_vGroups[0].m_sName.Sz(), "MENU");
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    for (xCFModEventGroupsList* pList : {&oEmptyNames, &oMany, &oLost})
        pList->Terminate();
}
