// Serializable call signals: notifications on adding, cloning and clearing,
// saving and loading across format and class versions; and the serial type set.
#include "Common/Basis/Serialization/xSerializableCall.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialTypeSet.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One log shared by the calls and the signal, so the tests can check the order of notifications
// between them. Destructors write to it too, so each test clears it before the part it wants to
// compare.
std::vector<std::string> g_vEvents;
} // namespace

// Logs what it is told as "<event><tag>".
class xCTestLogCall : public xISerializableCall0
{
    xMETA_CLASS(xCTestLogCall, xISerializableCall0, 0x0E120301);

public:
    // The base part comes first and the tag second. This order is the stored layout:
    // OldDataHasNoVersionWordAndNoEnableFlag feeds the enable flag before the tag, or the tag
    // alone for the older class version.
    bool Serialize(xISerializer& serializer) override
    {
        return xISerializableCall0::Serialize(serializer) && serializer.Serialize(m_iTag, "");
    }
    void Call() override { g_vEvents.push_back("call" + std::to_string(m_iTag)); }
    void AddedToSignal(xCSerializableCallSignal0 const&) override { g_vEvents.push_back("added" + std::to_string(m_iTag)); }
    void RemovingFromSignal(xCSerializableCallSignal0 const&) override
    {
        g_vEvents.push_back("removing" + std::to_string(m_iTag));
    }
    // Logging the destruction shows whether the signal really destroyed a call and did so after
    // both removal notices.
    ~xCTestLogCall() override { g_vEvents.push_back("destroyed" + std::to_string(m_iTag)); }

    int m_iTag = 0;
};

xREGISTER_CLASS(xCTestLogCall);

namespace
{
// Adds the signal's own side of each notification to the log. Both overrides cast the call to
// xCTestLogCall without a check, so nothing but xCTestLogCall objects may be put into this signal.
class xCTestLogSignal : public xCSerializableCallSignal0
{
public:
    // The flag becomes a trailing t or f. In these tests CreateCall leads to t, while CloneCall
    // and PostLoad lead to f.
    void AddedCall(xISerializableCall0& call, bool flag) override
    {
        g_vEvents.push_back("signal-added" + std::to_string(static_cast<xCTestLogCall&>(call).m_iTag) +
                            (flag ? "t" : "f"));
    }
    void RemovingCall(xISerializableCall0& call) override
    {
        g_vEvents.push_back("signal-removing" + std::to_string(static_cast<xCTestLogCall&>(call).m_iTag));
    }
};

// The record serializer reporting a chosen format version.
class xCVersionedRecordSerializer : public xCTestRecordSerializer
{
public:
    xCVersionedRecordSerializer(bool saving, xUInt16 minor) : xCTestRecordSerializer(saving), m_u16Minor(minor) {}
    // The major part is fixed at 1; a test picks the minor part to choose between the list
    // layouts, 7 for the one without a version word and 8 for the one with it.
    xCVersion GetFileVersion() const override { return xCVersion(1, m_u16Minor); }

private:
    xUInt16 m_u16Minor;
};

class xSerializableCallTest : public ::testing::Test
{
protected:
    // Reflection is started once for the whole suite, ahead of the first fixture object and its
    // signal.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override { g_vEvents.clear(); }
    // Clears while m_oSignal is still a complete xCTestLogSignal, so its overrides can run. In a
    // base class destructor, virtual calls would no longer reach them.
    void TearDown() override { m_oSignal.Clear(); }

    // CreateCall sends the added notifications before it returns, and the tag is set after that.
    // Calls made here are therefore logged as "added0" whatever tag is asked for. The returned
    // reference lets a test change m_bEnable in the same statement.
    xCTestLogCall& Create(int tag)
    {
        xISerializableCall0* const pCall = m_oSignal.CreateCall(*xCTRegisterClass<xCTestLogCall>::MetaClass());
        static_cast<xCTestLogCall*>(pCall)->m_iTag = tag;
        return *static_cast<xCTestLogCall*>(pCall);
    }
    // The index must be below the number of calls, and the entry must be an xCTestLogCall, since
    // neither is checked.
    int TagAt(unsigned index) const { return static_cast<xCTestLogCall*>(m_oSignal.GetCalls()[index])->m_iTag; }

    xCTestLogSignal m_oSignal;
};
} // namespace

TEST_F(xSerializableCallTest, CreateCallsAndClearLastToFirst)
{
    EXPECT_EQ(8231u, m_oSignal.GetClassId());
    // A class that is not a call yields null and adds nothing: the log checked below begins with
    // the first real call.
    EXPECT_EQ(nullptr, m_oSignal.CreateCall(*xCTRegisterClass<xISerializable>::MetaClass()));
    for (int i = 1; i <= 3; ++i)
        Create(i);
    // Calls run in the order they were added, which is the opposite of the order in which Clear
    // removes them.
    m_oSignal.Call();
    EXPECT_EQ((std::vector<std::string>{"added0", "signal-added0t", "added0", "signal-added0t", "added0",
                                        "signal-added0t", "call1", "call2", "call3"}),
              g_vEvents);
    g_vEvents.clear();
    m_oSignal.Clear();
    // For each call the signal is told first, then the call, and only then is the call destroyed,
    // so both notices still see a live object with its tag.
    EXPECT_EQ((std::vector<std::string>{"signal-removing3", "removing3", "destroyed3", "signal-removing2", "removing2",
                                        "destroyed2", "signal-removing1", "removing1", "destroyed1"}),
              g_vEvents);
    EXPECT_TRUE(m_oSignal.GetCalls().IsEmpty());
}

TEST_F(xSerializableCallTest, CloneInsertsTheCopyAfterTheOriginal)
{
    Create(1).m_bEnable = false;
    Create(2);
    g_vEvents.clear();
    // The copy goes to index 1 and pushes the call with tag 2 to index 2. It carries the disabled
    // state of its original along with the tag.
    ASSERT_TRUE(m_oSignal.CloneCall(0));
    ASSERT_EQ(3u, m_oSignal.GetCalls().GetCount());
    EXPECT_EQ(1, TagAt(0));
    EXPECT_EQ(1, TagAt(1));
    EXPECT_EQ(2, TagAt(2));
    EXPECT_NE(m_oSignal.GetCalls()[0], m_oSignal.GetCalls()[1]);
    EXPECT_FALSE(m_oSignal.GetCalls()[1]->m_bEnable);
    // The copy already has its tag when the notifications are sent, so the log says 1 here, unlike
    // the 0 logged for created calls.
    EXPECT_EQ((std::vector<std::string>{"added1", "signal-added1f"}), g_vEvents);
    // There are three calls, so index 3 is one past the end and is refused.
    EXPECT_FALSE(m_oSignal.CloneCall(3));

    // Removed without destroying: the caller owns it.
    xISerializableCall0* const pCall = m_oSignal._RemoveCall(2);
    EXPECT_EQ(2u, m_oSignal.GetCalls().GetCount());
    // The call goes back to the end of the list, at index 2, and belongs to the signal again.
    m_oSignal.AddCall(*pCall, false);
    EXPECT_EQ(2, TagAt(2));
    // Destroys the original, so the copy moves to index 0 and tag 2 to index 1.
    m_oSignal.DestroyCall(0);
    EXPECT_EQ(1, TagAt(0));
    EXPECT_EQ(2, TagAt(1));
}

TEST_F(xSerializableCallTest, BinaryRoundTripThenPostLoad)
{
    Create(4);
    Create(5).m_bEnable = false;
    xCMemoryBinaryStream oStream;
    {
        // A separate recording, used just to look at the first token: the list starts with the
        // version word 1, stored ahead of the count.
        xCTestRecordSerializer oSaver(true);
        ASSERT_TRUE(m_oSignal.Serialize(oSaver, "Signal"));
        EXPECT_EQ(xCTestRecordSerializer::eUInt, oSaver.GetTokens()[0].m_eKind);
        EXPECT_EQ(1u, oSaver.GetTokens()[0].m_u64Value);
    }
    // The whole graph through the real binary format, inside a holder object.
    class xCHolder : public xISerializable
    {
    public:
        // Returns the base class's meta class, as this local class has none of its own.
        xIMetaClass* GetMetaClass() const override { return xCTRegisterClass<xISerializable>::MetaClass(); }
        // Serves both directions, with m_pSignal switched between saving and loading. The pointer
        // is not owned and must be set before the holder is serialised.
        bool Serialize(xISerializer& serializer) override { return m_pSignal->Serialize(serializer, "Signal"); }
        xCSerializableCallSignal0* m_pSignal = nullptr;
    };
    xCHolder oHolder;
    oHolder.m_pSignal = &m_oSignal;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oHolder, oStream));

    xCTestLogSignal oLoaded;
    oHolder.m_pSignal = &oLoaded;
    g_vEvents.clear();
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oHolder, oStream));
    // Loading fills the list without telling anyone. The notifications wait until PostLoad, so
    // code that relies on AddedToSignal must call PostLoad after loading.
    EXPECT_TRUE(g_vEvents.empty());
    ASSERT_EQ(2u, oLoaded.GetCalls().GetCount());
    EXPECT_TRUE(oLoaded.GetCalls()[0]->m_bEnable);
    EXPECT_FALSE(oLoaded.GetCalls()[1]->m_bEnable);
    oLoaded.PostLoad();
    EXPECT_EQ((std::vector<std::string>{"added4", "signal-added4f", "added5", "signal-added5f"}), g_vEvents);
    oLoaded.Clear();
}

TEST_F(xSerializableCallTest, OldDataHasNoVersionWordAndNoEnableFlag)
{
    // Lives on the stack and is handed to several signals in turn. Each must give it up through
    // _RemoveCall before it goes out of scope, or it would be destroyed by an owner that did not
    // allocate it.
    xCTestLogCall oCall;
    oCall.m_iTag = 6;
    for (xUInt16 u16Minor : {xUInt16(7), xUInt16(8)})
    {
        xCVersionedRecordSerializer oLoader(false, u16Minor);
        // Minor 7 gives the tokens count and pointer; minor 8 puts the version word 1 in front.
        // Reading one layout as the other would take the version for the count or the count for
        // the version, and IsAtEnd would notice the difference.
        if (u16Minor == 8)
            oLoader.AddUInt(1);
        oLoader.AddUInt(1);
        oLoader.AddPointer(&oCall);
        xCTestLogSignal oSignal;
        ASSERT_TRUE(oSignal.Serialize(oLoader, "")) << u16Minor;
        EXPECT_TRUE(oLoader.IsAtEnd()) << u16Minor;
        ASSERT_EQ(1u, oSignal.GetCalls().GetCount());
        // The record serializer hands out the object itself; the signal must not own it.
        oSignal._RemoveCall(0);
    }

    // A damaged list naming no call is refused and keeps no null.
    {
        xCVersionedRecordSerializer oLoader(false, 8);
        oLoader.AddUInt(1);
        // Announces two calls, the second a null pointer. The load fails, yet the first call stays
        // in the list and has to be taken out again below.
        oLoader.AddUInt(2);
        oLoader.AddPointer(&oCall);
        oLoader.AddPointer(nullptr);
        xCTestLogSignal oSignal;
        EXPECT_FALSE(oSignal.Serialize(oLoader, ""));
        ASSERT_EQ(1u, oSignal.GetCalls().GetCount());
        EXPECT_EQ(&oCall, oSignal.GetCalls()[0]);
        oSignal._RemoveCall(0);
    }

    // Class version 1.0 of the call: m_bEnable is not read.
    xCTestRecordSerializer oOld(false);
    ASSERT_TRUE(oOld.PushLoadInfo());
    // Declares the stored version of the base class, which decides whether its flag is read. With
    // 1.0 the next token, the integer 9, goes straight to the tag.
    oOld.AddLoadedClassInfo(8230, "xISerializableCall0", xSClassInfo(1, 0));
    oOld.AddInt(9);
    // Set beforehand so that the check after loading shows the value was left alone.
    oCall.m_bEnable = true;
    ASSERT_TRUE(oCall.Serialize(oOld));
    EXPECT_TRUE(oCall.m_bEnable);
    EXPECT_EQ(9, oCall.m_iTag);

    xCTestRecordSerializer oNew(false);
    ASSERT_TRUE(oNew.PushLoadInfo());
    // From version 1.1 the flag is stored, so a bool precedes the tag here and overwrites the true
    // that the older data left in place.
    oNew.AddLoadedClassInfo(8230, "xISerializableCall0", xSClassInfo(1, 1));
    oNew.AddBool(false);
    oNew.AddInt(3);
    ASSERT_TRUE(oCall.Serialize(oNew));
    EXPECT_FALSE(oCall.m_bEnable);
}

TEST(xSerialTypeSet, OwnsTypesAndLinksFields)
{
    xCSerialTypeSet oSet;
    // Both types are allocated with new because the set owns what is added to it: oSet.Clear()
    // destroys this one, and pClass must not be used after that.
    xCSerialClass* const pClass = new xCSerialClass(7);
    xISerialType* const pOther = new xISerialType(8);
    oSet._AddType(*pClass);
    oSet._AddType(*pOther);
    EXPECT_EQ(&oSet, pClass->GetOwner());
    EXPECT_EQ(pOther, oSet.FindType(8));
    EXPECT_EQ(nullptr, oSet.FindType(9));
    // Removing a type also resets its owner, and ownership returns to the test, which then deletes
    // it.
    oSet._RemoveType(*pOther);
    EXPECT_EQ(nullptr, pOther->GetOwner());
    EXPECT_EQ(nullptr, oSet.FindType(8));
    delete pOther;

    // Fields are linked into the class but not owned by it, so they can live on the stack.
    xCSerialField oFirst(1);
    xCSerialField oSecond(2);
    pClass->AddField(oFirst);
    pClass->AddField(oSecond);
    // AddField inserts at the front: the field added last is the first in the list.
    EXPECT_EQ(&oSecond, pClass->GetFieldList().GetFirst());
    EXPECT_EQ(pClass, oFirst.GetOwner());
    pClass->RemoveField(oSecond);
    EXPECT_FALSE(oSecond.IsInList());
    // Needed before the end of the test: the fields were declared after oSet and would otherwise
    // be destroyed first, while the class still linked one of them.
    oSet.Clear();
    // Destroying the class unlinked the field it still held.
    EXPECT_FALSE(oFirst.IsInList());
    EXPECT_TRUE(oSet.GetTypes().IsEmpty());
}
