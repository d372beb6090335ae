// Achievements, achieved values, live statistics and the local achievements
// manager: completion through the manager with its cached answers, the
// values' goals, the stored forms and the class registrations.
#include "Common/Input/Achievements/xAchievedValue.h"
#include "Common/Input/Achievements/xAchievement.h"
#include "Common/Input/Achievements/xAchievementsManager.h"
#include "Common/Input/Achievements/xLiveStatValue.h"
#include "Common/Input/Achievements/xLocalAchievementsManager.h"

#include <gtest/gtest.h>

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <string>
#include <vector>

namespace
{
// A manager whose answers the test sets, counting what it is asked.
class xCTestAchievementsManager : public xIAchievementsManager
{
public:
    xCTestAchievementsManager() : xIAchievementsManager(false) {}

    bool _IsAchievementCompleted(xCAchievement const&, bool& completed) override
    {
        ++m_uQueries;
        if (m_bKnows)
            completed = m_bCompleted;
        // When the manager cannot tell, the caller's variable is left as it was.
        return m_bKnows;
    }
    bool _CompleteAchievement(xCAchievement const&) override
    {
        // Only counts and answers; m_bCompleted does not follow an accepted completion, so a test
        // sets it separately.
        ++m_uCompletions;
        return m_bAccepts;
    }

    bool m_bKnows = false;
    bool m_bCompleted = false;
    bool m_bAccepts = true;
    unsigned m_uQueries = 0;
    unsigned m_uCompletions = 0;
};

// Makes a manager current for one test and puts the former one back.
class xCCurrentManager
{
public:
    // The former manager is read in the initializer list, before the body replaces it. Nested
    // guards therefore unwind correctly in reverse order.
    explicit xCCurrentManager(xIAchievementsManager& manager) : m_pFormer(xIAchievementsManager::GetCurrent())
    {
        xIAchievementsManager::SetCurrent(&manager);
    }
    ~xCCurrentManager() { xIAchievementsManager::SetCurrent(m_pFormer); }

private:
    // Not owned; it has to outlive the guard.
    xIAchievementsManager* m_pFormer;
};

// A profile holding the local manager's list, for the whole-content formats.
class xCTestAchievementsProfile : public xISerializable
{
    xMETA_CLASS(xCTestAchievementsProfile, xISerializable, 0x7E57AC01);

public:
    // The manager serializes under a field name, while the whole-content functions take an
    // xISerializable, so this class joins the two.
    bool Serialize(xISerializer& serializer) override { return m_oManager.Serialize(serializer, "Achievements"); }
    xCLocalAchievementsManager m_oManager;
};
xREGISTER_CLASS(xCTestAchievementsProfile);

xCAchievement MakeAchievement(char const* name, char const* platformId = "CgkI_id")
{
    return xCAchievement(xCTStr<char>(name), 3, 0xFFFFFFFFu, xCTStr<char>(platformId));
}

// Keeps the order of the list, so comparing the result checks the order of completion as well as
// the names.
std::vector<std::string> Names(xCLocalAchievementsManager const& manager)
{
    std::vector<std::string> vNames;
    for (xCTString<char> const& sName : manager.GetCompleted())
        vNames.push_back(sName.Sz());
    return vNames;
}

class xAchievementTest : public testing::Test
{
protected:
    // Runs before each test, so the helper has to bear repeated calls in one process.
    void SetUp() override { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xAchievementTest, AFreshAchievementAsksNothingUntilQueried)
{
    xCTestAchievementsManager oManager;
    xCAchievement oAchievement = MakeAchievement("FirstMatch");
    EXPECT_EQ(oAchievement.GetName(), "FirstMatch");
    EXPECT_EQ(oAchievement.GetPlatformId(), "CgkI_id");
    oManager.RegisterAchievement(oAchievement);
    EXPECT_EQ(oAchievement.GetCompletion().GetValue(), xCTriBool::Default);
    // Registration alone must not query the manager.
    EXPECT_EQ(oManager.m_uQueries, 0u);

    // While the manager cannot tell, every query asks again.
    EXPECT_FALSE(oAchievement.IsCompletedLocally());
    // Starts as true so that the check below can show that an unanswered query leaves it alone.
    bool bCompleted = true;
    EXPECT_FALSE(oAchievement.IsCompletedInMgr(bCompleted));
    EXPECT_TRUE(bCompleted);
    // One query came from IsCompletedLocally and one from IsCompletedInMgr; neither got an answer
    // to keep.
    EXPECT_EQ(oManager.m_uQueries, 2u);
    EXPECT_EQ(oAchievement.GetCompletion().GetValue(), xCTriBool::Default);

    // Once it tells, the answer is kept.
    oManager.m_bKnows = true;
    EXPECT_EQ(oAchievement.IsCompletedInMgr().GetValue(), xCTriBool::False);
    EXPECT_TRUE(oAchievement.IsCompletedInMgr(bCompleted));
    EXPECT_FALSE(bCompleted);
    // Only the first of the last two calls reached the manager; the second took the kept False.
    EXPECT_EQ(oManager.m_uQueries, 3u);
    // The manager and the achievement are both locals here, so the link is undone while both still
    // exist.
    oManager.UnregisterAchievement(oAchievement);
    EXPECT_EQ(oAchievement.GetManager(), nullptr);
}

TEST_F(xAchievementTest, CompletionThroughARefusingAndAnAcceptingManager)
{
    xCTestAchievementsManager oManager;
    xCAchievement oAchievement = MakeAchievement("Lantern");
    oManager.RegisterAchievement(oAchievement);
    oManager.m_bKnows = true;
    // Fetches False into the cache first, so that the refusal below can be seen to leave it
    // unchanged.
    EXPECT_EQ(oAchievement.IsCompletedInMgr().GetValue(), xCTriBool::False);

    // Refused: earned locally all the same, the completion unchanged.
    oManager.m_bAccepts = false;
    // The return value is the manager's answer, not the local state, which is set even though this
    // is false.
    EXPECT_FALSE(oAchievement.Complete());
    EXPECT_TRUE(oAchievement.IsCompletedLocally());
    EXPECT_EQ(oAchievement.GetCompletion().GetValue(), xCTriBool::False);
    // Known as not completed: the manager is asked again.
    oManager.m_bAccepts = true;
    EXPECT_TRUE(oAchievement.TryComplete());
    // One refused request and one accepted one.
    EXPECT_EQ(oManager.m_uCompletions, 2u);
    EXPECT_EQ(oAchievement.GetCompletion().GetValue(), xCTriBool::True);
    // Completed: nothing more is asked.
    EXPECT_TRUE(oAchievement.Complete());
    EXPECT_EQ(oManager.m_uCompletions, 2u);

    // Drops both the cached completion and the local flag.
    oAchievement.Clear();
    EXPECT_EQ(oAchievement.GetCompletion().GetValue(), xCTriBool::Default);
    oManager.m_bCompleted = false;
    // With the cache empty the manager may be asked again, so its answer must be false for this
    // check to hold.
    EXPECT_FALSE(oAchievement.IsCompletedLocally());
    oManager.UnregisterAchievement(oAchievement);
}

TEST_F(xAchievementTest, AValueCopiesTheAchievementAsItIsThen)
{
    xCTestAchievementsManager oManager;
    xCAchievement oAchievement = MakeAchievement("Ghost");
    oManager.RegisterAchievement(oAchievement);
    xCAchievedBool oValue(oAchievement);
    // The copy keeps the manager pointer but does not take over membership in the manager's list,
    // so only the original needs unregistering.
    EXPECT_FALSE(oValue.GetAchievement().IsInList());
    EXPECT_EQ(oValue.GetAchievement().GetManager(), &oManager);
    EXPECT_EQ(oValue.GetAchievement().GetName(), "Ghost");

    oAchievement.Complete();
    // The original and the copy hold separate completion states; completing one leaves the other
    // at Default.
    EXPECT_EQ(oValue.GetAchievement().GetCompletion().GetValue(), xCTriBool::Default);
    EXPECT_FALSE(oValue.IsAchieved());
    oValue.SetCurrent(true);
    EXPECT_TRUE(oValue.IsAchieved());
    EXPECT_EQ(oValue.GetAchievement().GetCompletion().GetValue(), xCTriBool::True);
    // The first request came from the original's Complete, the second from the value's own copy
    // when it was set to true.
    EXPECT_EQ(oManager.m_uCompletions, 2u);
    // Known as completed: setting again asks nothing.
    oValue.SetCurrent(true);
    EXPECT_EQ(oManager.m_uCompletions, 2u);
    oValue.Clear();
    EXPECT_FALSE(oValue.IsAchieved());
    oManager.UnregisterAchievement(oAchievement);
}

TEST_F(xAchievementTest, UnsignedValueStopsGrowingOnceCompleted)
{
    xCLocalAchievementsManager oManager;
    // Declared after the manager, so it is destroyed first and the former manager is back before
    // this one goes.
    xCCurrentManager const oCurrent(oManager);
    xCAchievement oAchievement = MakeAchievement("FiveDoors");
    // Takes no manager, so it goes to the current one, which the guard has just set.
    oAchievement.Register();
    ASSERT_EQ(oAchievement.GetManager(), &oManager);
    xCAchievedUInt oValue(oAchievement, 5);
    // One below the goal of 5, so nothing may be reported yet.
    oValue.SetCurrent(4);
    EXPECT_FALSE(oValue.IsAchieved());
    EXPECT_TRUE(oManager.GetCompleted().IsEmpty());
    // 4 + 1 reaches the goal, and the value completes the achievement by itself.
    oValue.Increment(1);
    EXPECT_EQ(Names(oManager), std::vector<std::string>{"FiveDoors"});
    oValue.Increment(1);
    oValue.Increment(3);
    // The two increments after completion would have led to 9; the value stays at 5.
    EXPECT_EQ(oValue.GetCurrent(), 5u);

    // The default goal needs every count, and counts do not wrap round.
    xCAchievedUInt oDefault;
    EXPECT_EQ(oDefault.GetGoal(), 0xFFFFFFFFu);
    // One below the default goal, the nearest value that must still fail.
    oDefault.SetCurrent(0xFFFFFFFEu);
    EXPECT_FALSE(oDefault.IsAchieved());
    xCAchievedUInt oSaturating(MakeAchievement("Many"), 0xFFFFFFFFu);
    oSaturating.SetCurrent(0xFFFFFFF0u);
    oSaturating.Increment(0x20u);
    // 0xFFFFFFF0 + 0x20 passes the 32-bit range and would wrap to 0x10. The value stops at the
    // maximum instead, which is also its goal.
    EXPECT_EQ(oSaturating.GetCurrent(), 0xFFFFFFFFu);
    EXPECT_TRUE(oSaturating.IsAchieved());
    oAchievement.Unregister();
}

TEST_F(xAchievementTest, FloatValueReportsOnlyAChangedReachedGoal)
{
    xCTestAchievementsManager oManager;
    // A refusing manager keeps the achievement open, so the value can go on changing past its goal
    // and ask again.
    oManager.m_bAccepts = false;
    xCAchievement oAchievement = MakeAchievement("Distance");
    oManager.RegisterAchievement(oAchievement);
    xCAchievedFloat oValue(oAchievement, 10.0f);
    oValue.SetCurrent(9.0f);
    EXPECT_EQ(oManager.m_uCompletions, 0u);
    oValue.SetCurrent(10.0f);
    EXPECT_EQ(oManager.m_uCompletions, 1u);
    EXPECT_EQ(oValue.GetLastReported(), 10.0f);
    oValue.SetCurrent(10.0f);
    // The value did not change, so the refused request is not repeated.
    EXPECT_EQ(oManager.m_uCompletions, 1u);
    // Refused, so the request is made again with a new value...
    oValue.Increment(0.5f);
    EXPECT_EQ(oManager.m_uCompletions, 2u);
    // ... and by TryCompleteIfAchieved.
    oManager.m_bAccepts = true;
    EXPECT_TRUE(oValue.TryCompleteIfAchieved());
    oValue.Increment(1.0f);
    // The achievement is now completed, so the increment of 1.0 is ignored and 10.5 does not
    // become 11.5.
    EXPECT_EQ(oValue.GetCurrent(), 10.5f);
    // Clearing keeps the last report: the same goal again asks nothing.
    oValue.Clear();
    oValue.Dbg_ForceAchieved();
    // Forcing sets the value to the goal itself, not to the 10.5 it had reached.
    EXPECT_EQ(oValue.GetCurrent(), 10.0f);

    xCAchievedFloat oDefault;
    oDefault.SetCurrent(1e38f);
    // Even 1e38 stays short of the default goal, so a default value is not achieved by ordinary
    // amounts.
    EXPECT_FALSE(oDefault.IsAchieved());
    EXPECT_FALSE(oDefault.TryCompleteIfAchieved());
    oManager.UnregisterAchievement(oAchievement);
}

TEST_F(xAchievementTest, AchievementStoredFormAndVersionOne)
{
    xCAchievement oAchievement = MakeAchievement("Stored");
    oAchievement._SetCompletion(xCTriBool::False);
    xCTestAchievementsManager oManager;
    oManager.RegisterAchievement(oAchievement);
    oManager.m_bAccepts = false;
    // The manager refuses, which sets the local flag but leaves the completion at False. The two
    // stored fields then differ and cannot be mistaken for each other.
    oAchievement.Complete();

    xCTestRecordSerializer oRecord(true);
    ASSERT_TRUE(oAchievement.Serialize(oRecord, "Achievement"));
    ASSERT_EQ(oRecord.GetTokens().size(), 3u);
    // The tokens are the version, 2, then the completion, 0 for False, then the local flag, 1.
    EXPECT_EQ(oRecord.GetTokens()[0].m_u64Value, 2u);
    EXPECT_EQ(oRecord.GetTokens()[1].m_u64Value, 0u);
    EXPECT_EQ(oRecord.GetTokens()[2].m_u64Value, 1u);

    // Loading into an achievement not completed locally; flag -1: none stored.
    struct
    {
        unsigned m_uVersion;
        unsigned m_uCompletion;
        int m_iFlag;
        bool m_bLoads;
        // The local flag expected after the load, whether or not the load succeeded.
        bool m_bLocally;
        xCTriBool::EType m_eCompletion;
    } const aCases[] = {
        {2, 0, 1, true, true, xCTriBool::False},
        {2, 0, -1, false, false, xCTriBool::False}, // the flag is missing
        {1, 0, -1, true, false, xCTriBool::False},  // version 1: the flag stays
        {1, 9, -1, true, false, xCTriBool::Default}, // damaged completion
    };
    // Fields are applied as they are read: in the second row the load fails at the missing flag,
    // yet the completion has already become False. In the last row 9 is no valid completion, so it
    // becomes Default and the load still succeeds.
    for (auto const& c : aCases)
    {
        // A new object for each row, so that no state from the row before can satisfy a check.
        xCAchievement oLoaded = MakeAchievement("Loaded");
        xCTestRecordSerializer oLoader(false);
        oLoader.AddUInt(c.m_uVersion);
        oLoader.AddUInt(c.m_uCompletion);
        if (c.m_iFlag >= 0)
            oLoader.AddBool(c.m_iFlag != 0);
        EXPECT_EQ(oLoaded.Serialize(oLoader, ""), c.m_bLoads);
        EXPECT_EQ(oLoaded.IsCompletedLocally(), c.m_bLocally);
        EXPECT_EQ(oLoaded.GetCompletion().GetValue(), c.m_eCompletion);
    }
    oManager.UnregisterAchievement(oAchievement);
}

TEST_F(xAchievementTest, ValuesRoundTripThroughTheBinaryFormat)
{
    xCAchievedFloat oFloat(MakeAchievement("F"), 4.0f);
    oFloat.SetCurrent(2.5f);
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oFloat, oStream));
    xCAchievedFloat oLoaded(MakeAchievement("F"), 4.0f);
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oLoaded, oStream));
    EXPECT_EQ(oLoaded.GetCurrent(), 2.5f);

    struct xSCase
    {
        xISerializable* m_pSaved;
        xISerializable* m_pLoaded;
    };
    xCAchievedBool oBool(MakeAchievement("B")), oBoolLoaded;
    oBool.SetCurrent(true);
    xCAchievedUInt oUInt(MakeAchievement("U"), 9), oUIntLoaded;
    oUInt.SetCurrent(7);
    static char const c_szStat[] = "Steps";
    // The loaded statistics get a name and id here because their default constructor is a fatal
    // stop; the achieved values above can start from their default form.
    xCLiveStatUInt oStat(c_szStat, 12), oStatLoaded(c_szStat, 12);
    oStat.SetCurrent(40);
    oStat.Increment(2);
    xCLiveStatFloat oFStat(c_szStat, 13), oFStatLoaded(c_szStat, 13);
    oFStat.SetCurrent(1.5f);
    for (xSCase const& c : {xSCase{&oBool, &oBoolLoaded}, xSCase{&oUInt, &oUIntLoaded}, xSCase{&oStat, &oStatLoaded},
                            xSCase{&oFStat, &oFStatLoaded}})
    {
        // A stream of its own for each pair, so each load starts at its own data.
        xCMemoryBinaryStream oBytes;
        ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(*c.m_pSaved, oBytes));
        ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(*c.m_pLoaded, oBytes));
    }
    EXPECT_TRUE(oBoolLoaded.GetCurrent());
    EXPECT_EQ(oUIntLoaded.GetCurrent(), 7u);
    // 40 set and 2 added before saving.
    EXPECT_EQ(oStatLoaded.GetCurrent(), 42u);
    EXPECT_EQ(oFStatLoaded.GetCurrent(), 1.5f);
    // Both sides are character pointers, so this compares addresses: the statistic refers to the
    // caller's string instead of copying it. That is why the name is a static array.
    EXPECT_EQ(oStatLoaded.GetName().Sz(), c_szStat);
    EXPECT_EQ(oStatLoaded.GetId(), 12u);
}

TEST_F(xAchievementTest, ClassesAreRegisteredWithTheirIdentities)
{
    struct
    {
        xIMetaClass* m_pClass;
        xUInt32 m_u32Id;
        char const* m_szName;
        // Compared by pointer, so each class must have exactly one meta class object.
        xIMetaClass* m_pSuper;
    } const aCases[] = {
        {xCTRegisterClass<xIAchievedValue>::MetaClass(), 0x08E01510, "xIAchievedValue",
         xCTRegisterClass<xISerializable>::MetaClass()},
        {xCTRegisterClass<xCAchievedFloat>::MetaClass(), 0x08E01511, "xCAchievedFloat",
         xCTRegisterClass<xIAchievedValue>::MetaClass()},
        {xCTRegisterClass<xCAchievedUInt>::MetaClass(), 0x08E01512, "xCAchievedUInt",
         xCTRegisterClass<xIAchievedValue>::MetaClass()},
        {xCTRegisterClass<xCAchievedBool>::MetaClass(), 0x08E01513, "xCAchievedBool",
         xCTRegisterClass<xIAchievedValue>::MetaClass()},
        {xCTRegisterClass<xCLiveStatUInt>::MetaClass(), 0x08F59294, "xCLiveStatUInt",
         xCTRegisterClass<xILiveStatValue>::MetaClass()},
        {xCTRegisterClass<xCLiveStatFloat>::MetaClass(), 0x08F59298, "xCLiveStatFloat",
         xCTRegisterClass<xILiveStatValue>::MetaClass()},
        {xCTRegisterClass<xILiveStatValue>::MetaClass(), 0x08F5929D, "xILiveStatValue",
         xCTRegisterClass<xISerializable>::MetaClass()},
    };
    for (auto const& c : aCases)
    {
        // Stops the test here, since the following checks dereference the pointer.
        ASSERT_NE(c.m_pClass, nullptr) << c.m_szName;
        EXPECT_EQ(c.m_pClass->GetId(), c.m_u32Id) << c.m_szName;
        EXPECT_EQ(c.m_pClass->GetName(), c.m_szName);
        EXPECT_EQ(c.m_pClass->GetSuperClass(), c.m_pSuper) << c.m_szName;
        // Looking the id up must lead back to the same object, which also shows that no other
        // class has taken that id.
        EXPECT_EQ(xCMetaClassLister::GrabInstance().FindMetaClass(c.m_u32Id), c.m_pClass) << c.m_szName;
    }
    // The achieved values' default forms are made by their meta classes.
    xCMetaClass* const pUInt = xCTRegisterClass<xCAchievedUInt>::MetaClass();
    void* const pObject = pUInt->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(static_cast<xCAchievedUInt*>(pObject)->GetGoal(), 0xFFFFFFFFu);
    // An object from CreateObject goes back through the same meta class, which knows the type
    // behind the void pointer.
    pUInt->DestroyObject(pObject);
    // The base class is registered but cannot be created; asking gives null.
    EXPECT_EQ(xCTRegisterClass<xIAchievedValue>::MetaClass()->CreateObject(), nullptr);
}

TEST_F(xAchievementTest, LiveStatisticsAreNeverMadeByDefault)
{
    // Nothing of the registry creates one: a loader gets a refusal, not the stop.
    for (xCMetaClass* pClass : {xCTRegisterClass<xCLiveStatFloat>::MetaClass(),
                                xCTRegisterClass<xCLiveStatUInt>::MetaClass()})
    {
        EXPECT_FALSE(pClass->CanCreateObjects());
        EXPECT_EQ(pClass->CreateObject(), nullptr);
    }
    // Copies through the meta class copy every member.
    static char const c_szName[] = "Matches";
    xCLiveStatFloat oStat(c_szName, 7);
    oStat.SetCurrent(3.0f);
    // Raw storage with the right size and alignment, because the meta class constructs the copy in
    // place.
    alignas(xCLiveStatFloat) unsigned char acCopy[sizeof(xCLiveStatFloat)];
    xCTRegisterClass<xCLiveStatFloat>::MetaClass()->CopyConstructObject(acCopy, &oStat);
    xCLiveStatFloat* const pCopy = reinterpret_cast<xCLiveStatFloat*>(acCopy);
    EXPECT_EQ(pCopy->GetCurrent(), 3.0f);
    EXPECT_EQ(pCopy->GetId(), 7u);
    // Compares addresses, so the copy has to share the name string with the original.
    EXPECT_EQ(pCopy->GetName().Sz(), c_szName);
    // The storage belongs to this function, so only the destructor is run and nothing is freed.
    xCTRegisterClass<xCLiveStatFloat>::MetaClass()->DestructObject(acCopy);
}

TEST_F(xAchievementTest, LiveStatisticDefaultConstructionIsAFatalStop)
{
    // This style runs the test binary afresh for each death check instead of only forking, which
    // matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    alignas(xCLiveStatFloat) unsigned char acObject[sizeof(xCLiveStatFloat)];
    // The pattern is matched against the child's stderr. The line number is left open, so edits to
    // that source file do not break the test, but moving the file or renaming the class does.
    EXPECT_DEATH(xCTRegisterClass<xCLiveStatFloat>::MetaClass()->DefaultConstructObject(acObject),
                 "xCLiveStatFloat::xCLiveStatFloat\\(\\) Common/Input/Achievements/xLiveStatValue\\.cpp [0-9]+");
    EXPECT_DEATH(xCTRegisterClass<xCLiveStatUInt>::MetaClass()->DefaultConstructObject(acObject),
                 "xCLiveStatUInt::xCLiveStatUInt\\(\\) Common/Input/Achievements/xLiveStatValue\\.cpp [0-9]+");
}

TEST_F(xAchievementTest, LocalManagerKeepsEachNameOnceAndFindsTheLastRegistered)
{
    xCLocalAchievementsManager oManager;
    // Constructing a manager does not make it current.
    EXPECT_NE(xIAchievementsManager::GetCurrent(), &oManager);
    EXPECT_TRUE(oManager.CanResetProfile());
    EXPECT_EQ(oManager.FindAchievementByName("Any"_xs), nullptr);
    EXPECT_FALSE(oManager.CompleteAchievementByName("Any"_xs));

    xCAchievement oFirst = MakeAchievement("Twin", "first");
    xCAchievement oSecond = MakeAchievement("Twin", "second");
    oManager.RegisterAchievement(oFirst);
    oManager.RegisterAchievement(oSecond);
    // A second registration would corrupt the list: refused.
    oManager.RegisterAchievement(oSecond);
    // Three calls, two entries.
    EXPECT_EQ(oManager.GetAchievements().GetCount(), 2u);
    // Both achievements share the name, and the search gives the one registered last.
    EXPECT_EQ(oManager.FindAchievementByName("Twin"_xs), &oSecond);
    // Names are matched with regard to case.
    EXPECT_FALSE(oManager.FindAchievementByName("twin"_xs));
    EXPECT_TRUE(oManager.CompleteAchievementByName("Twin"_xs));
    EXPECT_EQ(oSecond.GetCompletion().GetValue(), xCTriBool::True);
    // Completing by name reaches only the achievement found, not its namesake.
    EXPECT_EQ(oFirst.GetCompletion().GetValue(), xCTriBool::Default);
    // Fails only if the achievement counts as completed locally and Complete still refuses it.
    EXPECT_FALSE(oSecond.IsCompletedLocally() && !oSecond.Complete());
    EXPECT_TRUE(oFirst.TryComplete());
    // Both twins are completed by now, but the list holds names, so the second adds no entry.
    EXPECT_EQ(Names(oManager), std::vector<std::string>{"Twin"});
    bool bCompleted = false;
    EXPECT_TRUE(oManager.IsAchievementCompleted(oFirst, bCompleted));
    EXPECT_TRUE(bCompleted);

    oManager.UnregisterAchievement(oSecond);
    // With the later twin gone, the earlier one is found again.
    EXPECT_EQ(oManager.FindAchievementByName("Twin"_xs), &oFirst);
    // Already unregistered, so this must change nothing; the count below stays at 1.
    oManager.UnregisterAchievement(oSecond);
    EXPECT_EQ(oManager.GetAchievements().GetCount(), 1u);
    oManager.UnregisterAchievement(oFirst);
    EXPECT_TRUE(oManager.ResetProfile());
    EXPECT_TRUE(oManager.GetCompleted().IsEmpty());
}

TEST_F(xAchievementTest, DestroyingTheCurrentManagerLeavesNone)
{
    // Kept by hand: the scope below ends with no current manager, and later tests need the former
    // one back.
    xIAchievementsManager* const pFormer = xIAchievementsManager::GetCurrent();
    {
        xCTestAchievementsManager oManager;
        // Set without xCCurrentManager, whose destructor would put the former manager back and
        // hide what the manager's own destructor does.
        xIAchievementsManager::SetCurrent(&oManager);
        EXPECT_EQ(xIAchievementsManager::GetCurrent(), &oManager);
    }
    EXPECT_EQ(xIAchievementsManager::GetCurrent(), nullptr);
    // Registering without a manager is refused, not a crash.
    xCAchievement oAchievement = MakeAchievement("Orphan");
    oAchievement.Register();
    EXPECT_EQ(oAchievement.GetManager(), nullptr);
    // Without a manager there is nobody to accept the completion, so the answer is false.
    EXPECT_FALSE(oAchievement.Complete());
    xIAchievementsManager::SetCurrent(pFormer);
}

TEST_F(xAchievementTest, LocalManagerListRoundTripsAndReplacesTheLoadedOne)
{
    xCTestAchievementsProfile oSaved;
    for (char const* szName : {"Door", "Key", "Ghost"})
    {
        xCAchievement oAchievement = MakeAchievement(szName);
        // Calls the manager directly, so the achievement needs no registration. It is gone after
        // each pass, while its name stays in the list.
        oSaved.m_oManager._CompleteAchievement(oAchievement);
    }
    xCMemoryBinaryStream oStream;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oSaved, oStream));
    xCTestAchievementsProfile oLoaded;
    xCAchievement oOther = MakeAchievement("Other");
    // Puts a name in beforehand, so the check after loading can tell replacing from appending.
    oLoaded.m_oManager._CompleteAchievement(oOther);
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oLoaded, oStream));
    EXPECT_EQ(Names(oLoaded.m_oManager), (std::vector<std::string>{"Door", "Key", "Ghost"}));

    // The field names of the stored form.
    xCTestRecordSerializer oRecord(true);
    ASSERT_TRUE(oSaved.m_oManager.Serialize(oRecord, "Achievements"));
    std::vector<std::string> vNames;
    for (xCTestRecordSerializer::xSToken const& oToken : oRecord.GetTokens())
        vNames.push_back(oToken.m_eKind == xCTestRecordSerializer::eDebug ? oToken.m_sText : oToken.m_sName);
    EXPECT_EQ(vNames, (std::vector<std::string>{"", "typeof(_xCVector)", "Vector.Length", "Vector[0]", "Vector[1]",
                                                "Vector[2]"}));
    // The unnamed first field holds 0, and the damaged record below begins with the same value to
    // get as far as the count.
    EXPECT_EQ(oRecord.GetTokens()[0].m_u64Value, 0u);

    // Damaged: a count above a million fails the load.
    xCTestRecordSerializer oDamaged(false);
    oDamaged.AddUInt(0);
    // One above the limit. No elements follow, so the record holds nothing but the leading value
    // and the bad count.
    oDamaged.AddUInt(1000001);
    EXPECT_FALSE(oLoaded.m_oManager.Serialize(oDamaged, ""));
    // The three names loaded earlier are gone: a failed load leaves the list empty, not as it was.
    EXPECT_TRUE(oLoaded.m_oManager.GetCompleted().IsEmpty());
}
