// The animatics set: lent ids, group look-ups, the cinematic context handed
// to every alternate (and taken back from a removed lent group), loading and
// the stored form.
#include "Common/Animation/Animatics/xAnimaticsSet.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tests build their sets and lent groups as locals and drive them through public calls and
// open members. Lending, loading and removal change both the id look-ups and the context that each
// alternate carries, so the tests read the result from the alternates through Context() and from
// the set through Listed(). Reflection is started before each test, because the stored-form test
// creates objects from their saved classes.
class xCAnimaticsSetTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Stand-ins the context only stores.
    xCGameScene* Scene() { return reinterpret_cast<xCGameScene*>(&m_acScene); }
    // No level exists behind this pointer, only a buffer whose address is compared, so nothing
    // under test may dereference it.
    xCGameLevel* Level() { return reinterpret_cast<xCGameLevel*>(&m_acLevel); }

    // Copies the list into a vector, so that it compares with == and keeps its content when the
    // set changes afterwards.
    static std::vector<xCCinematic*> Listed(xCAnimaticsSet const& set)
    {
        return std::vector<xCCinematic*>(set.GetContextCinematics().begin(), set.GetContextCinematics().end());
    }
    static xCCinematicContext const& Context(xCAnimaticsGroup const& group, unsigned i = 0)
    {
        return group.GetAlternate(i)->m_oCinematic.m_oContext;
    }

    // Two separate buffers give scene and level different addresses, so a mix-up of the two would
    // show.
    alignas(8) char m_acScene[8] = {};
    alignas(8) char m_acLevel[8] = {};
};

class xCEventLog
{
public:
    // The name is copied into a std::string, so the log does not depend on the event, which is a
    // temporary in the test.
    void OnEvent(xCGameNamedEvent const& event) { m_vNames.push_back(event.GetName().Sz()); }
    std::vector<std::string> m_vNames;
};
} // namespace

// Lent ids count down from -2. -1 is left free as the answer for a group the set does not hold,
// and removing -2 does not free it: the next group gets -4.
TEST_F(xCAnimaticsSetTest, LentGroupsTakeIdsThatAreNeverReused)
{
    xCAnimaticsSet oSet;
    oSet.SetInternalGroupsCount(2);
    xCAnimaticsGroup oA, oB, oC;
    EXPECT_EQ(oSet.AddExternalGroup(oA), -2);
    EXPECT_EQ(oSet.AddExternalGroup(oB), -3);
    EXPECT_EQ(oA.m_pSet, &oSet);
    oSet.RemoveExternalGroup(oA);
    EXPECT_EQ(oA.m_pSet, nullptr);
    // Look-ups take an unsigned, so a lent id is passed as its wrapped value. -2 becomes a huge
    // number that cannot collide with a small internal index.
    EXPECT_FALSE(oSet.HasExternalGroup(unsigned(-2)));
    EXPECT_EQ(oSet.AddExternalGroup(oC), -4);

    EXPECT_EQ(oSet.GetGroup(0), oSet.m_vpInternalGroups[0]);
    EXPECT_EQ(oSet.GetGroup(unsigned(-3)), &oB);
    EXPECT_EQ(oSet.GetGroup(unsigned(-2)), nullptr);
    EXPECT_EQ(oSet.GetGroup(5), nullptr);
    EXPECT_EQ(oSet.GetGroupId(*oSet.m_vpInternalGroups[1]), 1);
    EXPECT_EQ(oSet.GetGroupId(oC), -4);
    EXPECT_EQ(oSet.GetGroupId(oA), -1);
    EXPECT_EQ(oSet.m_vpInternalGroups[0]->GetAlternateCount(), 1u) << "a new group has one alternate";

    // 99 is neither an internal index here nor a lent id, so the -4 below must have been written
    // by Contains.
    unsigned uIndex = 99;
    xCAlternateAnimatic* const pLent = oC.AddAlternate();
    EXPECT_TRUE(oSet.Contains(*pLent, &uIndex));
    EXPECT_EQ(int(uIndex), -4);
    xCAlternateAnimatic oStranger;
    EXPECT_FALSE(oSet.Contains(oStranger, &uIndex));
    EXPECT_EQ(int(uIndex), -4) << "left alone when no group holds it";
    EXPECT_TRUE(oSet.Contains(*oSet.m_vpInternalGroups[1]->GetAlternate(0), &uIndex));
    EXPECT_EQ(uIndex, 1u);
    EXPECT_EQ(oSet.FindGroup(*pLent), &oC);
    EXPECT_EQ(oSet.FindAnimaticFromCinematic(pLent->m_oCinematic), pLent);

    // The groups are declared after the set and so are destroyed before it. Taking them out here
    // keeps the set from holding pointers to dead groups.
    oSet.RemoveExternalGroup(oB);
    oSet.RemoveExternalGroup(oC);
}

// One long sequence in which each step relies on the state left by the one before: context stored,
// group lent, loaded, grown, unloaded, loaded again, shrunk and cleared.
TEST_F(xCAnimaticsSetTest, TheContextReachesTheAlternates)
{
    xCAnimaticsSet oSet;
    oSet.SetInternalGroupsCount(1);
    xCAnimaticsGroup& rOwn = *oSet.m_vpInternalGroups[0];

    // Not loaded: stored, handed to nobody.
    oSet.SetCinematicContext(Scene(), Level());
    EXPECT_TRUE(oSet.IsCinematicContextSet());
    EXPECT_EQ(Context(rOwn).m_pScene, nullptr);

    // Lending hands it to every alternate, loaded or not.
    xCAnimaticsGroup oLent;
    oLent.AddAlternate();
    oLent.AddAlternate();
    oSet.AddExternalGroup(oLent);
    // Lending also hands the context to the internal group, which had none a moment ago, although
    // the set is still not loaded.
    EXPECT_EQ(Context(rOwn).m_pScene, Scene());
    EXPECT_EQ(Context(oLent, 1).m_pLevel, Level());
    EXPECT_EQ(Context(oLent, 1).m_pEventReceiver, &oSet);
    EXPECT_EQ(Context(oLent).m_oContextCinematics.GetCount(), 2u) << "the lent cinematics only, until the load";

    // Load: the internal cinematics first, then the lent ones.
    oSet.Load(xCRscRequest::Default);
    EXPECT_TRUE(rOwn.IsLoaded());
    EXPECT_FALSE(oLent.IsLoaded()) << "lent groups are loaded by their owners";
    std::vector<xCCinematic*> const vExpected = {&rOwn.GetAlternate(0)->m_oCinematic, &oLent.GetAlternate(0)->m_oCinematic,
                                                 &oLent.GetAlternate(1)->m_oCinematic};
    EXPECT_EQ(Listed(oSet), vExpected);
    EXPECT_EQ(Context(rOwn).m_oContextCinematics.GetCount(), 3u);
    // Equal data pointers mean that the contexts view the set's own list and hold no copy of it.
    EXPECT_EQ(Context(rOwn).m_oContextCinematics.GetData(), oSet.GetContextCinematics().GetData());

    // A group inserted into a loaded set waits for the next load.
    xCAnimaticsGroup* const pNew = oSet.InsertInternalGroup(0);
    // The new group goes in front of rOwn. The set stores pointers to its groups, so the reference
    // rOwn still holds after the insertion.
    ASSERT_NE(pNew, nullptr);
    EXPECT_FALSE(pNew->IsLoaded());
    EXPECT_EQ(Listed(oSet), vExpected);
    EXPECT_EQ(Context(*pNew).m_pScene, Scene()) << "the scene is set";
    oSet.Unload();
    EXPECT_TRUE(Listed(oSet).empty());
    EXPECT_FALSE(rOwn.IsLoaded());
    oSet.Load(xCRscRequest::Default);
    // Four entries: the new group, rOwn and the two lent alternates. Index 2 is therefore the
    // first lent one, which stood at index 1 before.
    ASSERT_EQ(Listed(oSet).size(), 4u);
    EXPECT_EQ(Listed(oSet)[0], &pNew->GetAlternate(0)->m_oCinematic);
    EXPECT_EQ(Listed(oSet)[2], vExpected[1]);

    // Lending to a loaded set lists the group's cinematics at once.
    xCAnimaticsGroup oLate;
    oLate.AddAlternate();
    oSet.AddExternalGroup(oLate);
    EXPECT_EQ(Listed(oSet).back(), &oLate.GetAlternate(0)->m_oCinematic);
    EXPECT_EQ(Context(oLate).m_pScene, Scene());
    // Two internal, two lent and one late cinematic. A group that was already there sees the
    // longer list too.
    EXPECT_EQ(Context(rOwn).m_oContextCinematics.GetCount(), 5u);
    oSet.RemoveExternalGroup(oLate);

    // A removed lent group keeps scene and level, but neither the set's list nor the set.
    oSet.RemoveExternalGroup(oLent);
    // Only the two internal groups, pNew and rOwn, are left.
    EXPECT_EQ(Listed(oSet).size(), 2u);
    EXPECT_EQ(Context(oLent).m_pScene, Scene());
    EXPECT_EQ(Context(oLent).m_oContextCinematics.GetCount(), 0u);
    EXPECT_EQ(Context(oLent).m_pEventReceiver, nullptr);
    EXPECT_EQ(Context(rOwn).m_oContextCinematics.GetCount(), 2u);

    // A removed internal group leaves the list too, as do groups cut off by a smaller count.
    oSet.RemoveInternalGroup(*pNew);
    EXPECT_EQ(Listed(oSet).size(), 1u);
    oSet.SetInternalGroupsCount(0);
    EXPECT_TRUE(Listed(oSet).empty());
    oSet.SetInternalGroupsCount(1);
    // Fetched anew, because the group behind rOwn was cut off when the count went to 0.
    xCAnimaticsGroup& rOwnAgain = *oSet.m_vpInternalGroups[0];

    EXPECT_EQ(Context(rOwnAgain).m_pScene, Scene());
    oSet.ClearCinematicContext();
    EXPECT_EQ(Context(rOwnAgain).m_pScene, nullptr);
    oSet.Load(xCRscRequest::Default);
    xCMatrix4 oMove;
    oMove.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    // Scene and level are cleared by now, so the transform reaches the alternate without them.
    oSet.UpdateCinematicContext(oMove);
    EXPECT_EQ(Context(rOwnAgain).m_m4Transform, oMove);
}

TEST_F(xCAnimaticsSetTest, NamedEventsReachTheOwner)
{
    xCAnimaticsSet oSet;
    // No call is bound yet, and the event must pass without effect.
    oSet.OnGameNamedEvent(xCGameNamedEvent("ignored"_xs));
    xCEventLog oLog;
    oSet.m_oNamedEventCall = xCAnimaticsSet::xTNamedEventCall(&oLog, &xCEventLog::OnEvent);
    // Sent through the receiver interface, the way a context's m_pEventReceiver would deliver it.
    static_cast<xIGameNamedEventReceiver&>(oSet).OnGameNamedEvent(xCGameNamedEvent("door"_xs));
    EXPECT_EQ(oLog.m_vNames, std::vector<std::string>{"door"});
}

TEST_F(xCAnimaticsSetTest, StoredFormKeepsTheInternalGroups)
{
    xCAnimaticsSet oSet;
    oSet.SetInternalGroupsCount(2);
    oSet.m_vpInternalGroups[1]->m_sName = "Run";
    oSet.m_vpInternalGroups[1]->AddAlternate();
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSet);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        // The round trip returns the general interface. The cast also proves that the right class
        // was created.
        auto const* const pRead = dynamic_cast<xCAnimaticsSet const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        ASSERT_EQ(pRead->GetInternalGroupsCount(), 2u);
        EXPECT_EQ(pRead->m_vpInternalGroups[1]->m_sName, "Run"_xs);
        EXPECT_EQ(pRead->m_vpInternalGroups[1]->GetAlternateCount(), 2u);
        // The back pointer must name the copy that was read, not the set that was saved.
        EXPECT_EQ(pRead->m_vpInternalGroups[0]->m_pSet, pRead);
    }
    // The two copies belong to the test, which has to destroy them itself.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    oSet.SetInternalGroupsCount(1);
    EXPECT_EQ(oSet.GetInternalGroupsCount(), 1u);
}
