// The serializer's shared state: class versions being read, the save-info
// cache, the dependency pass, the post-load pass, header flags, the class
// chain reconciliation rules.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Values/xCollection.h"
#include "Common/Basis/Serialization/xDependencyParser.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds the names OnPostLoad was called with, in call order. It is shared by the whole file, so
// SetUp empties it before each test; otherwise a comparison of the whole list would see entries
// left by an earlier test.
std::vector<std::string> g_vPostLoads;

// A node of a graph: two object pointers.
class xCSerTestNode : public xISerializable
{
    xMETA_CLASS(xCSerTestNode, xISerializable, 0x5E7A0001);

public:
    // The name is a label for the post-load log. Serialize does not pass it on, so it has no
    // effect on what a serializer sees.
    explicit xCSerTestNode(char const* name = "") : m_sName(name) {}
    bool Serialize(xISerializer& serializer) override
    {
        // The chain stops at the first false, so a failed base or First leaves Second unvisited.
        // First goes before Second, and the dependency test relies on that order for its expected
        // object table.
        return xISerializable::Serialize(serializer) && serializer.Serialize(m_pFirst, "First") &&
               serializer.Serialize(m_pSecond, "Second");
    }
    // Switching m_bPostLoad off lets a test offer an object that the post-load pass has to leave
    // out.
    bool GetHasPostLoad() const override { return m_bPostLoad; }
    void OnPostLoad(xISerializerPostLoad&) override { g_vPostLoads.push_back(m_sName); }

    std::string m_sName;
    bool m_bPostLoad = true;
    // Neither pointer is owned. The tests aim them at stack objects, also in cycles, so nothing
    // here may delete through them.
    xISerializable* m_pFirst = nullptr;
    xISerializable* m_pSecond = nullptr;
};

// A class below the node, at version 1.1.
class xCSerTestLeaf : public xCSerTestNode
{
    xMETA_CLASS(xCSerTestLeaf, xCSerTestNode, 0x5E7A0002);

public:
    // Sets the version the leaf reports. The node has no such method and is reported as 1.0, so
    // the two can be told apart in harvested and saved class infos.
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 1); }
    using xCSerTestNode::xCSerTestNode;
};

// A collection class, for the rule of its base.
class xCSerTestCollection : public xICollection
{
    xMETA_CLASS(xCSerTestCollection, xICollection, 0x5E7A0003);
};

class xCSerTestFailing : public xISerializable
{
    xMETA_CLASS(xCSerTestFailing, xISerializable, 0x5E7A0004);

public:
    // Fails at once without touching the serializer, so a false result from a nested object can be
    // followed up to the caller of the pass.
    bool Serialize(xISerializer&) override { return false; }
};
} // namespace

// The registrations stand at global scope between two blocks of the unnamed namespace. The class
// names are still found here because members of an unnamed namespace are visible in the scope
// around it.
xREGISTER_CLASS(xCSerTestNode);
xREGISTER_CLASS(xCSerTestLeaf);
xREGISTER_CLASS(xCSerTestCollection);
xREGISTER_CLASS(xCSerTestFailing);

namespace
{
class xSerializerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to run before the test body, since the tests dereference metaclasses obtained
        // through xCTRegisterClass.
        xStartReflectionForTests();
        g_vPostLoads.clear();
    }
};

TEST_F(xSerializerTest, SerializableClassesAreRegistered)
{
    xCSerTestLeaf oLeaf;
    ASSERT_NE(oLeaf.GetMetaClass(), nullptr);
    EXPECT_EQ(oLeaf.GetClassId(), 0x5E7A0002u);
    xIMetaClass const* pRoot = xCTRegisterClass<xISerializable>::MetaClass();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->GetId(), 1941868u);
    // The label differs from the class name: the harvest test gets "xISerializable" for this same
    // class.
    EXPECT_STREQ(pRoot->GetLabel().Sz(), "Serializable");
    ASSERT_NE(xCTRegisterClass<xIApiObject>::MetaClass(), nullptr);
    EXPECT_EQ(xCTRegisterClass<xIApiObject>::MetaClass()->GetSuperClass(), pRoot);
    EXPECT_STREQ(xCTRegisterClass<xICollection>::MetaClass()->GetLabel().Sz(), "Collection");

    xCTString<char> sName;
    xISerializable oPlain;
    oPlain.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Serializable");
}

// Writes each class down as one string, "name id major.minor", so a test can compare the whole
// walk at once.
struct xSHarvested : xIClassInfoHarvester
{
    bool OnNewClass(xCTStr<char> const& name, xUInt32 id, xUInt32 major, xUInt32 minor) override
    {
        m_vClasses.push_back(std::string(name.Sz(), name.GetLength()) + " " + std::to_string(id) + " " +
                             std::to_string(major) + "." + std::to_string(minor));
        // The return value tells the walk whether to go on. The class is recorded before the
        // check, so with m_iStopAfter at 2 the first call gives 1 < 2, true, and the second gives
        // 2 < 2, false, with both classes kept.
        return int(m_vClasses.size()) < m_iStopAfter;
    }
    std::vector<std::string> m_vClasses;
    int m_iStopAfter = 100;
};

TEST_F(xSerializerTest, HarvestClassInfoWalksTheChainMostDerivedFirst)
{
    xCSerTestLeaf oLeaf;
    xSHarvested oHarvester;
    EXPECT_TRUE(oLeaf.HarvestClassInfo(oHarvester));
    EXPECT_EQ(oHarvester.m_vClasses,
              (std::vector<std::string>{"xCSerTestLeaf " + std::to_string(0x5E7A0002u) + " 1.1",
                                        "xCSerTestNode " + std::to_string(0x5E7A0001u) + " 1.0", "xISerializable 1941868 1.0"}));
    xSHarvested oStopping;
    oStopping.m_iStopAfter = 2;
    // A walk cut short by the harvester returns false, whereas reaching the root without a refusal
    // returns true. The root is never recorded here.
    EXPECT_FALSE(oLeaf.HarvestClassInfo(oStopping));
    EXPECT_EQ(oStopping.m_vClasses.size(), 2u);
}

TEST_F(xSerializerTest, ClassInfoValidityAndSaveInfo)
{
    // A zero in either half makes the info invalid. That includes 1.0, the version the node
    // reports, so IsValid does not answer whether a class has a version.
    EXPECT_FALSE(xSClassInfo(1, 0).IsValid());
    EXPECT_FALSE(xSClassInfo(0, 1).IsValid());
    EXPECT_TRUE(xSClassInfo(1, 1).IsValid());
    EXPECT_EQ(xSClassInfo(xCVersion(2, 3)), xSClassInfo(2, 3));
    EXPECT_NE(xSClassInfo(2, 3), xSClassInfo(2, 4));

    xCMetaClassSaveInfo const oLeaf(*xCTRegisterClass<xCSerTestLeaf>::MetaClass());
    EXPECT_STREQ(oLeaf.m_sName.Sz(), "xCSerTestLeaf");
    EXPECT_EQ(oLeaf.m_uId, 0x5E7A0002u);
    EXPECT_EQ(oLeaf.m_uVersionMaj, 1);
    EXPECT_EQ(oLeaf.m_uVersionMin, 1);
    // The parent id is that of the direct base, the node, and not that of the root.
    EXPECT_EQ(oLeaf.m_uParentId, 0x5E7A0001u);
    xCMetaClassSaveInfo const oRoot(*xCTRegisterClass<xISerializable>::MetaClass());
    // A class without a base gets the marker c_uNoParent, so code that follows parent ids has a
    // value to stop at.
    EXPECT_EQ(oRoot.m_uParentId, xCMetaClassSaveInfo::c_uNoParent);
}

TEST_F(xSerializerTest, LoadInfoStackAndSaveInfosAnswerLoadedVersions)
{
    xCTestRecordSerializer oSerializer(false);
    // Asking with no level pushed is allowed and gives the default info, the same answer as for an
    // unknown id.
    EXPECT_EQ(oSerializer.GetLoadedClassInfo(7), xSClassInfo());
    ASSERT_TRUE(oSerializer.PushLoadInfo());
    oSerializer.AddLoadedClassInfo(7, "A"_xs, xSClassInfo(1, 2));
    ASSERT_TRUE(oSerializer.PushLoadInfo());
    // A new level starts empty; overwriting an entry keeps one.
    EXPECT_EQ(oSerializer.GetLoadedClassInfo(7), xSClassInfo());
    oSerializer.AddLoadedClassInfo(7, "A"_xs, xSClassInfo(1, 3));
    oSerializer.AddLoadedClassInfo(7, "A"_xs, xSClassInfo(1, 4));
    EXPECT_EQ(oSerializer.GetLoadedClassInfo(7), xSClassInfo(1, 4));
    oSerializer.PopLoadInfo();
    // Popping brings the lower level back unchanged: 1.4 was written to the upper level and is
    // gone with it, and 1.2 is the answer again. While the upper level was on top, the lookup did
    // not fall through to this one.
    EXPECT_EQ(oSerializer.GetLoadedClassInfo(7), xSClassInfo(1, 2));

    // With save infos, they answer, whatever the stack holds.
    xCMetaClassSaveInfo oInfo;
    oInfo.m_uId = 7;
    oInfo.m_uVersionMaj = 3;
    oInfo.m_uVersionMin = 9;
    oSerializer.GrabClassSaveInfos().AddCopy(oInfo);
    // The stack still holds 1.2 for id 7, yet 3.9 wins. This is asked before the cache is rebuilt
    // and again after it, so the answer must not depend on the cache being up to date.
    EXPECT_EQ(oSerializer.GetLoadedClassInfo(7), xSClassInfo(3, 9));
    oSerializer.RebuildBuildMetaClassInfoCache();
    EXPECT_EQ(oSerializer.GetLoadedClassInfo(7), xSClassInfo(3, 9));
    EXPECT_EQ(oSerializer.GetLoadedClassInfo(8), xSClassInfo());

    // Without load info in use, the stack does nothing.
    xCTestRecordSerializer oSaver(true);
    oSaver.SetUseLoadInfo(false);
    // Push still reports success although nothing is stored, so a caller may treat false as a real
    // failure without first asking whether load info is in use.
    EXPECT_TRUE(oSaver.PushLoadInfo());
    oSaver.AddLoadedClassInfo(7, "A"_xs, xSClassInfo(1, 2));
    EXPECT_EQ(oSaver.GetLoadedClassInfo(7), xSClassInfo());
}

TEST_F(xSerializerTest, LoadInfoStackRefusesTheThirtyFirstLevel)
{
    xCTestRecordSerializer oSerializer(false);
    for (unsigned i = 0; i < xISerializer::c_uLoadInfoLevels; ++i)
        ASSERT_TRUE(oSerializer.PushLoadInfo()) << i;
    // The stack has a fixed depth of c_uLoadInfoLevels. A push beyond it returns false and leaves
    // the stack usable: one pop makes room for exactly the one push that follows.
    EXPECT_FALSE(oSerializer.PushLoadInfo());
    oSerializer.PopLoadInfo();
    EXPECT_TRUE(oSerializer.PushLoadInfo());
    // The stack is full at this point, so the last two pops meet an empty one. They must do
    // nothing, and the lookup after them must still give the default info.
    for (unsigned i = 0; i < xISerializer::c_uLoadInfoLevels + 2; ++i)
        oSerializer.PopLoadInfo();
    EXPECT_EQ(oSerializer.GetLoadedClassInfo(1), xSClassInfo());
}

TEST_F(xSerializerTest, SaveInfoCacheSearch)
{
    xCTestRecordSerializer oSerializer(true);
    // The ids are out of order and 10 occurs twice, so a cache that kept plain table order or
    // assumed unique ids would be put to the test.
    xUInt32 const au32Ids[] = {50, 10, 40, 10, 30, 20, 60};
    for (xUInt32 u32Id : au32Ids)
    {
        xCMetaClassSaveInfo oInfo;
        oInfo.m_uId = u32Id;
        // The count is read before the copy is added, so the minor version equals the entry's
        // table index. The two entries with id 10 get 1 and 3.
        oInfo.m_uVersionMin = xUInt16(oSerializer.GetClassSaveInfos().GetCount());
        oSerializer.GrabClassSaveInfos().AddCopy(oInfo);
    }
    oSerializer.RebuildBuildMetaClassInfoCache();
    for (xUInt32 u32Id : {20u, 30u, 40u, 50u, 60u})
    {
        xCMetaClassSaveInfo const* pInfo = oSerializer.FastFindMetaClassSaveInfoFromId(u32Id);
        ASSERT_NE(pInfo, nullptr) << u32Id;
        EXPECT_EQ(pInfo->m_uId, u32Id);
    }
    // Equal ids keep table order in the cache.
    ASSERT_NE(oSerializer.FastFindMetaClassSaveInfoFromId(10), nullptr);
    EXPECT_EQ(oSerializer.FastFindMetaClassSaveInfoFromId(10)->m_uId, 10u);
    // The three misses fall below the smallest id, between 30 and 40, and above the largest, which
    // are the places where a search over sorted ids can run out.
    EXPECT_EQ(oSerializer.FastFindMetaClassSaveInfoFromId(5), nullptr);
    EXPECT_EQ(oSerializer.FastFindMetaClassSaveInfoFromId(35), nullptr);
    EXPECT_EQ(oSerializer.FastFindMetaClassSaveInfoFromId(99), nullptr);

    unsigned uPosition = 0;
    // This search reports the index in the table, not in the sorted cache: 30 was added fifth, so
    // its position is 4. The position argument may be null, as the next lookup shows.
    EXPECT_EQ(oSerializer.FindMetaClassSaveInfoFromId(30, &uPosition), &oSerializer.GetClassSaveInfos()[4]);
    EXPECT_EQ(uPosition, 4u);
    EXPECT_EQ(oSerializer.FindMetaClassSaveInfoFromId(31, nullptr), nullptr);

    // Same count: the rebuild changes nothing, even if an id was edited.
    oSerializer.GrabClassSaveInfos()[0].m_uId = 55;
    oSerializer.RebuildBuildMetaClassInfoCache();
    // Entry 0 is still filed under 50 although its id is now 55. An id edited in place goes
    // unnoticed until the number of infos changes; the lookup of 55 at the end works because an
    // info was added before that rebuild.
    EXPECT_EQ(oSerializer.FastFindMetaClassSaveInfoFromId(50), &oSerializer.GetClassSaveInfos()[0]);
    // A new info: the stale cache is not trusted, then rebuilt.
    xCMetaClassSaveInfo oNew;
    oNew.m_uId = 70;
    oSerializer.GrabClassSaveInfos().AddCopy(oNew);
    // The table now has eight infos and the cache was built for seven. The lookup must still find
    // the new one, at index 7, before any rebuild.
    EXPECT_EQ(oSerializer.FastFindMetaClassSaveInfoFromId(70), &oSerializer.GetClassSaveInfos()[7]);
    oSerializer.RebuildBuildMetaClassInfoCache();
    EXPECT_EQ(oSerializer.FastFindMetaClassSaveInfoFromId(70), &oSerializer.GetClassSaveInfos()[7]);
    EXPECT_EQ(oSerializer.FastFindMetaClassSaveInfoFromId(55), &oSerializer.GetClassSaveInfos()[0]);
}

TEST_F(xSerializerTest, ProcessFlagSetsOnlyTheCookedFlag)
{
    xCTestRecordSerializer oSerializer(false);
    oSerializer.ProcessFlag("Cooked"_xs, "1"_xs);
    EXPECT_TRUE(oSerializer.IsCooked());
    // A flag with another name leaves the cooked state alone, even with the value "0".
    oSerializer.ProcessFlag("Other"_xs, "0"_xs);
    EXPECT_TRUE(oSerializer.IsCooked());
    oSerializer.ProcessFlag("Cooked"_xs, "0"_xs);
    EXPECT_FALSE(oSerializer.IsCooked());
    // The value has to be exactly "1". Comparing just the first character would turn the flag on
    // here.
    oSerializer.ProcessFlag("Cooked"_xs, "11"_xs);
    EXPECT_FALSE(oSerializer.IsCooked());
}

TEST_F(xSerializerTest, ShortValuesTravelAsThirtyTwoBits)
{
    xCTestRecordSerializer oSerializer(false);
    oSerializer.AddUInt(70000);
    oSerializer.AddInt(-70000);
    unsigned short uValue = 1;
    short iValue = 1;
    EXPECT_TRUE(oSerializer.Serialize(uValue, nullptr));
    // The value is read as 32 bits and then cut to 16: 70000 - 65536 = 4464.
    EXPECT_EQ(uValue, 4464);
    EXPECT_TRUE(oSerializer.Serialize(iValue, nullptr));
    // The low 16 bits of -70000 are 61072, which as a signed short is -4464.
    EXPECT_EQ(iValue, short(-70000 & 0xFFFF));
    // A failed read keeps the value.
    EXPECT_FALSE(oSerializer.Serialize(uValue, nullptr));
    EXPECT_EQ(uValue, 4464);
    EXPECT_FALSE(oSerializer.Serialize(static_cast<void const*>(nullptr), nullptr));
    xISerializable* pObject = nullptr;
    // The qualified name bypasses virtual dispatch and calls the base class version, which refuses
    // object pointers.
    EXPECT_FALSE(oSerializer.xISerializer::Serialize(pObject, nullptr));
    EXPECT_STREQ(xCTString<char>(oSerializer.GetDebugDataSourceName()).Sz(), "<Unknown>");
}

TEST_F(xSerializerTest, PostLoadPassOrder)
{
    xCTestRecordSerializer oSerializer(false);
    xCSerTestNode oMain("main"), oA("a"), oB("b"), oQuiet("quiet");
    oQuiet.m_bPostLoad = false;
    oSerializer.SetMainObject(&oMain);
    oSerializer.GrabObjectTable().AddCopy(&oA);
    oSerializer.GrabObjectTable().AddCopy(&oQuiet);
    oSerializer.RegisterPostLoad(oMain);
    oSerializer.RegisterPostLoad(oQuiet);
    oSerializer.RegisterPostLoad(oB);
    oSerializer.RegisterPostLoad(oA);
    oSerializer.RegisterPostLoad(oB);
    // Of five registrations three remain: b, a, b. The main object is turned away, as is the quiet
    // one, while a second registration of b is kept. Being in the object table does not keep a out
    // of the queue.
    EXPECT_EQ(oSerializer.GetPostLoadQueue().GetCount(), 3u);
    // Only the first b goes.
    oSerializer.RemoveObjectFromPostLoad(oB);
    // The quiet node was never queued, and removing an absent object changes nothing.
    oSerializer.RemoveObjectFromPostLoad(oQuiet);
    ASSERT_EQ(oSerializer.GetPostLoadQueue().GetCount(), 2u);
    EXPECT_EQ(oSerializer.GetPostLoadQueue()[0], &oA);
    EXPECT_EQ(oSerializer.GetPostLoadQueue()[1], &oB);

    oSerializer.CallPostLoads();
    // The main object goes first. Node a runs twice because it is in both the object table and the
    // queue, so OnPostLoad must tolerate a repeated call. The quiet node is in the table but is
    // skipped.
    EXPECT_EQ(g_vPostLoads, (std::vector<std::string>{"main", "a", "b", "a"}));
    oSerializer.ClearPostLoads();
    EXPECT_TRUE(oSerializer.GetObjectTable().IsEmpty());
    // Clearing gives the storage back as well as emptying the table. The nodes themselves are not
    // deleted; they live on the stack of this test.
    EXPECT_EQ(oSerializer.GetObjectTable().GetCapacity(), 0u);
    EXPECT_TRUE(oSerializer.GetPostLoadQueue().IsEmpty());
}

TEST_F(xSerializerTest, DeferredDeletionsAreDestroyedInOrder)
{
    struct xCCounted : xISerializable
    {
        explicit xCCounted(std::vector<int>& log, int id) : m_rLog(log), m_iId(id) {}
        // The destructor writes to a log outside the object, so the order of destruction can still
        // be read once the objects are gone.
        ~xCCounted() override { m_rLog.push_back(m_iId); }
        std::vector<int>& m_rLog;
        int m_iId;
    };
    std::vector<int> vDestroyed;
    {
        xCTestRecordSerializer oSerializer(false);
        // Passing the object in hands over ownership: it must come from new, and the caller must
        // not delete it.
        oSerializer.AddObjectToDeleteAfterPostLoad(*new xCCounted(vDestroyed, 1));
        oSerializer.AddObjectToDeleteAfterPostLoad(*new xCCounted(vDestroyed, 2));
        oSerializer.ProcessObjectsToDelete();
        EXPECT_EQ(vDestroyed, (std::vector<int>{1, 2}));
        // The list has to be empty after the first call, or this one would delete the same objects
        // twice. The size check after the scope ends covers the serializer's destructor in the
        // same way.
        oSerializer.ProcessObjectsToDelete();
    }
    EXPECT_EQ(vDestroyed.size(), 2u);
}

TEST_F(xSerializerTest, DependencyPassListsEachPointedObjectOnce)
{
    xCSerTestNode oMain("main"), oA("a"), oB("b");
    xCSerTestLeaf oC("c");
    // main -> a, b; a <-> b; b -> main; a -> c; c -> null.
    oMain.m_pFirst = &oA;
    oMain.m_pSecond = &oB;
    oA.m_pFirst = &oB;
    oA.m_pSecond = &oC;
    oB.m_pFirst = &oA;
    oB.m_pSecond = &oMain;

    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaver.ProcessObjectAndPointers(oMain, "Object"));
    EXPECT_EQ(oSaver.GetMainObject(), &oMain);
    xCTVector<xISerializable*> const& rTable = oSaver.GetObjectTable();
    // b is pointed to by both main and a but gets one entry. b also points back to main, which
    // stays out of the table because it is held separately as the main object.
    ASSERT_EQ(rTable.GetCount(), 3u);
    EXPECT_EQ(rTable[0], &oA);
    EXPECT_EQ(rTable[1], &oB);
    EXPECT_EQ(rTable[2], &oC);
    // Each class once, derived before base, in the order first met.
    xCTVector<xCMetaClassSaveInfo> const& rClasses = oSaver.GetClassSaveInfos();
    // main brings in the node class and its root. When c is met later, just the leaf class is
    // missing, so it lands at index 2, after its own base. A reader of this table cannot count on
    // derived classes coming first overall.
    ASSERT_EQ(rClasses.GetCount(), 3u);
    EXPECT_EQ(rClasses[0].m_uId, 0x5E7A0001u);
    EXPECT_EQ(rClasses[1].m_uId, 1941868u);
    EXPECT_EQ(rClasses[2].m_uId, 0x5E7A0002u);
    // The pass only collects: nothing written.
    EXPECT_TRUE(oSaver.GetTokens().empty());

    xCSerTestFailing oFailing;
    oMain.m_pSecond = &oFailing;
    xCTestRecordSerializer oFailingSaver(true);
    // The failing object is reached through a pointer of main, and its false result must fail the
    // whole pass. A fresh serializer is used because the first one already holds the collected
    // objects and classes.
    EXPECT_FALSE(oFailingSaver.ProcessObjectAndPointers(oMain, "Object"));
}

TEST_F(xSerializerTest, DependencyParserAddsOnlyMissingClasses)
{
    xCTVector<xISerializable*> vpObjects;
    xCTVector<xCMetaClassSaveInfo> voClasses;
    xCSerTestNode oMain;
    // The parser fills the two vectors of its caller. It is given the main object so that pointers
    // back to it can be recognised and left out.
    xCDependencyParser oParser(vpObjects, voClasses, &oMain);
    EXPECT_TRUE(oParser.IsSaving());
    EXPECT_FALSE(oParser.GetUseLoadInfo());
    oParser.AddMetaClassIfNeeded(*xCTRegisterClass<xISerializable>::MetaClass());
    oParser.AddMetaClassIfNeeded(*xCTRegisterClass<xCSerTestLeaf>::MetaClass());
    // The root was added first, so adding the leaf appends the leaf and the node and does not
    // repeat the root: root, leaf, node.
    ASSERT_EQ(voClasses.GetCount(), 3u);
    EXPECT_EQ(voClasses[1].m_uId, 0x5E7A0002u);
    EXPECT_EQ(voClasses[2].m_uId, 0x5E7A0001u);
    EXPECT_TRUE(oParser.ContainsClassInfo(0x5E7A0001u));
    EXPECT_FALSE(oParser.ContainsClassInfo(126890u));

    xISerializable* pNull = nullptr;
    xISerializable* pMain = &oMain;
    // A null pointer and a pointer to the main object both count as success, but add nothing to
    // the table and leave nothing pending.
    EXPECT_TRUE(oParser.Serialize(pNull, nullptr));
    EXPECT_TRUE(oParser.Serialize(pMain, nullptr));
    EXPECT_TRUE(vpObjects.IsEmpty());
    EXPECT_FALSE(oParser.HasPending());
    int iValue = 0;
    char acChars[2] = {};
    // Plain values carry no dependencies, so the parser accepts them and goes on; a false here
    // would break off the Serialize chain of the object being visited.
    EXPECT_TRUE(oParser.Serialize(iValue, nullptr));
    EXPECT_TRUE(oParser.Serialize(acChars, 2, nullptr));
}

// The change info over a loader's locals.
struct xSChangeFixture
{
    explicit xSChangeFixture(xISerializer& serializer, char const* recorded, char const* current, xSClassInfo version)
        : m_sRecorded(recorded), m_sCurrent(current), m_oVersion(version),
          m_oInfo(serializer, m_sRecorded, m_sCurrent, m_oVersion, m_iSkip)
    {
    }
    xCTString<char> m_sRecorded;
    xCTString<char> m_sCurrent;
    xSClassInfo m_oVersion;
    int m_iSkip = 0;
    // Must stay the last member. It works directly on the four members above it, which are
    // constructed in declaration order and so exist by the time it is built. Changes made through
    // it show up in those members, which is what the tests read.
    xCSerializationChangeInfo m_oInfo;
};

TEST_F(xSerializerTest, ChangeInfoNameAndIdChanges)
{
    xCTestRecordSerializer oLoader(false);
    xSChangeFixture oWrongCurrent(oLoader, "xCOldNode", "xCSerTestLeaf", xSClassInfo(1, 0));
    oWrongCurrent.m_oInfo.m_u32RecordedId = 99;
    // Both names have to match. The recorded one does, but the current class is the leaf and not
    // the node, so the call refuses and leaves name and id as they were.
    EXPECT_FALSE(oWrongCurrent.m_oInfo.HandleClassNameChange("xCOldNode"_xs, "xCSerTestNode"_xs));
    EXPECT_STREQ(oWrongCurrent.m_sRecorded.Sz(), "xCOldNode");
    EXPECT_EQ(oWrongCurrent.m_oInfo.m_u32RecordedId, 99u);

    xSChangeFixture oRenamed(oLoader, "xCOldNode", "xCSerTestNode", xSClassInfo(1, 0));
    oRenamed.m_oInfo.m_u32RecordedId = 99;
    EXPECT_TRUE(oRenamed.m_oInfo.HandleClassNameChange("xCOldNode"_xs, "xCSerTestNode"_xs));
    EXPECT_STREQ(oRenamed.m_sRecorded.Sz(), "xCSerTestNode");
    // A successful rename also replaces the recorded id, 99, with the id registered for the new
    // name.
    EXPECT_EQ(oRenamed.m_oInfo.m_u32RecordedId, 0x5E7A0001u);

    oRenamed.m_oInfo.m_u32CurrentId = 5;
    // The recorded id is now 0x5E7A0001 and the current one 5. The first call fails on the
    // recorded id and the second on the current id; the third matches both and sets the recorded
    // id to 5.
    EXPECT_FALSE(oRenamed.m_oInfo.HandleClassIdChange(98, 5));
    EXPECT_FALSE(oRenamed.m_oInfo.HandleClassIdChange(0x5E7A0001u, 6));
    EXPECT_TRUE(oRenamed.m_oInfo.HandleClassIdChange(0x5E7A0001u, 5));
    EXPECT_EQ(oRenamed.m_oInfo.m_u32RecordedId, 5u);
}

TEST_F(xSerializerTest, ChangeInfoIntermediateClass)
{
    // Without save infos: the old parent's version goes to the top level.
    xCTestRecordSerializer oLoader(false);
    // A level must be pushed first, as the version of the old parent is stored on the top one.
    ASSERT_TRUE(oLoader.PushLoadInfo());
    xSChangeFixture oChange(oLoader, "xISerializable", "xCSerTestNode", xSClassInfo(1, 0));
    EXPECT_FALSE(oChange.m_oInfo.HandleNewIntermediateClass("xISerializable"_xs, "xCSerTestLeaf"_xs, 1, 1));
    EXPECT_EQ(oChange.m_iSkip, 0);
    EXPECT_TRUE(oChange.m_oInfo.HandleNewIntermediateClass("xISerializable"_xs, "xCSerTestNode"_xs, 1, 3));
    EXPECT_EQ(oChange.m_iSkip, 1);
    EXPECT_STREQ(oChange.m_sRecorded.Sz(), "xCSerTestNode");
    // The inserted class takes its version, 1.3, from the arguments. The 1.0 that was read
    // belonged to the old parent and is now kept under the parent's id, 1941868.
    EXPECT_EQ(oChange.m_oVersion, xSClassInfo(1, 3));
    EXPECT_EQ(oChange.m_oInfo.m_u32RecordedId, 0x5E7A0001u);
    EXPECT_EQ(oLoader.GetLoadedClassInfo(1941868), xSClassInfo(1, 0));

    // With the old parent in the save infos: nothing recorded for it, the counter still rises.
    xCTestRecordSerializer oTableLoader(false);
    ASSERT_TRUE(oTableLoader.PushLoadInfo());
    xCMetaClassSaveInfo oParent(*xCTRegisterClass<xISerializable>::MetaClass());
    // Minor version 7 differs from the recorded 1.0, so the final lookup shows which source
    // answered: 1.7 comes from the save infos.
    oParent.m_uVersionMin = 7;
    oTableLoader.GrabClassSaveInfos().AddCopy(oParent);
    xSChangeFixture oTable(oTableLoader, "xISerializable", "xCSerTestNode", xSClassInfo(1, 0));
    EXPECT_TRUE(oTable.m_oInfo.HandleNewIntermediateClass("xISerializable"_xs, "xCSerTestNode"_xs, 1, 0));
    EXPECT_EQ(oTable.m_iSkip, 1);
    EXPECT_EQ(oTableLoader.GetLoadedClassInfo(1941868), xSClassInfo(1, 7));
}

TEST_F(xSerializerTest, DefaultHooksRenameOldClasses)
{
    xCTestRecordSerializer oLoader(false);
    xISerializable oPlain;
    xSChangeFixture oObject(oLoader, "xIObject", "xIApiObject", xSClassInfo(1, 0));
    oObject.m_oInfo.m_u32RecordedId = 42;
    EXPECT_TRUE(oPlain.OnLoadingChangedClassHierarchy(oObject.m_oInfo));
    EXPECT_STREQ(oObject.m_sRecorded.Sz(), "xIApiObject");
    // Unlike HandleClassNameChange in the earlier test, this hook rewrites the name and leaves the
    // recorded id at 42.
    EXPECT_EQ(oObject.m_oInfo.m_u32RecordedId, 42u);
    xSChangeFixture oNewer(oLoader, "xIObject", "xIApiObject", xSClassInfo(1, 1));
    // The rename applies to the data at 1.0; at 1.1 the same pair of names is refused and nothing
    // is changed.
    EXPECT_FALSE(oPlain.OnLoadingChangedClassHierarchy(oNewer.m_oInfo));
    EXPECT_STREQ(oNewer.m_sRecorded.Sz(), "xIObject");

    // Data from before xICollection: "xISerializable" 1.0 in its place.
    xCSerTestCollection oCollection;
    xSChangeFixture oOld(oLoader, "xISerializable", "xICollection", xSClassInfo(1, 0));
    EXPECT_TRUE(oCollection.OnLoadingChangedClassHierarchy(oOld.m_oInfo));
    EXPECT_STREQ(oOld.m_sRecorded.Sz(), "xICollection");
    // The collection hook treats its base as a newly inserted class rather than a renamed one, so
    // the skip counter rises.
    EXPECT_EQ(oOld.m_iSkip, 1);
    xSChangeFixture oOther(oLoader, "xISerializable", "xICollection", xSClassInfo(1, 2));
    // The names fit but version 1.2 does not, so the hook refuses without raising the counter.
    EXPECT_FALSE(oCollection.OnLoadingChangedClassHierarchy(oOther.m_oInfo));
    EXPECT_EQ(oOther.m_iSkip, 0);
    EXPECT_EQ(oCollection.GetCollectionLength(), 0);
    EXPECT_EQ(oCollection.GetCollectionElementType(), nullptr);

    xIMapStorage oStorage;
    xSChangeFixture oAny(oLoader, "xCWhatever", "xIMapStorage", xSClassInfo(4, 4));
    // Here neither the unfamiliar recorded name nor version 4.4 leads to a refusal, in contrast to
    // the collection hook, which depends on the recorded version.
    EXPECT_TRUE(oStorage.OnLoadingChangedClassHierarchy(oAny.m_oInfo));
    EXPECT_STREQ(oAny.m_sRecorded.Sz(), "xIMapStorage");
    EXPECT_EQ(oAny.m_iSkip, 1);
}
} // namespace
