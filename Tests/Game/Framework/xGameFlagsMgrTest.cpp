// The game flags manager: which manager is current, and the stored form of
// the flags word in the text and binary forms and from older data.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xGameFlagsMgr.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class xCFlagsTestGo : public xCGameObject
{
};

xCFlagsTestGo const& _TestObject()
{
    // SerializeFlags wants an object along with the word. One constant object, made on the first
    // call, is shared by the tests, so nothing may depend on changing it.
    static xCFlagsTestGo const s_oObject;
    return s_oObject;
}

// A game's own manager, which changes nothing.
class xCOtherGameFlagsMgr : public xCGameFlagsMgr
{
};
} // namespace

// Stores its flags word through the current manager.
class xCFlagsHolder : public xISerializable
{
    xMETA_CLASS(xCFlagsHolder, xISerializable, 0x7E57F1A6);

public:
    bool Serialize(xISerializer& serializer) override
    {
        // The base part goes first, and a failure there stops before the flags are touched. The
        // manager is looked up on each call, so the one that is current at that moment handles the
        // word.
        return xISerializable::Serialize(serializer) &&
               xCGameFlagsMgr::GetInstance()->SerializeFlags(serializer, _TestObject(), m_uFlags);
    }

    unsigned int m_uFlags = 0;
};
xREGISTER_CLASS(xCFlagsHolder);

TEST(xGameFlagsMgrTest, TheDefaultManagerIsCurrentUntilAnotherTakesOverAndComesBackAfterIt)
{
    ASSERT_EQ(xCGameFlagsMgr::GetInstance(), &g_oDefaultGameFlagsMgr);
    {
        // Constructing a manager is enough to make it current; no further call is made before the
        // check.
        xCOtherGameFlagsMgr oFirst;
        EXPECT_EQ(xCGameFlagsMgr::GetInstance(), &oFirst);
        {
            xCOtherGameFlagsMgr oSecond;
            EXPECT_EQ(xCGameFlagsMgr::GetInstance(), &oSecond);
            // The first manager takes over again while the second still exists, so the second is
            // no longer current when the inner block destroys it.
            oFirst.SetAsSingleFlagsMgr();
            EXPECT_EQ(xCGameFlagsMgr::GetInstance(), &oFirst);
        }
        // A manager that was not current changes nothing when it goes.
        EXPECT_EQ(xCGameFlagsMgr::GetInstance(), &oFirst);
        oFirst.Shutdown();
    }
    // The check comes after the block, so it covers both Shutdown and the destructor that runs
    // after it: together they must leave the default manager current.
    EXPECT_EQ(xCGameFlagsMgr::GetInstance(), &g_oDefaultGameFlagsMgr);
}

TEST(xGameFlagsMgrTest, FlagsWrittenReadBackToTheSameWordWhateverTheVersionStored)
{
    xStartReflectionForTests();
    xCFlagsHolder oHolder;
    // The pattern sets bits in both halves of the word, including the highest and the lowest, so a
    // narrowed or signed conversion on the way would show.
    oHolder.m_uFlags = 0xA5C3F00Fu;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oHolder);
    for (xISerializable const* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto const* const pRead = dynamic_cast<xCFlagsHolder const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_uFlags, 0xA5C3F00Fu);
    }
    // The round trip hands its copies to the caller, who has to destroy them.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});

    // Written: the version 0, then the word, both unnamed.
    xCTestRecordSerializer oSaver(true);
    unsigned int uFlags = 0x11u;
    ASSERT_TRUE(g_oDefaultGameFlagsMgr.SerializeFlags(oSaver, _TestObject(), uFlags));
    auto const vValues = oSaver.GetValues();
    ASSERT_EQ(vValues.size(), 2u);
    EXPECT_EQ(vValues[0].m_u64Value, 0u);
    EXPECT_EQ(vValues[1].m_u64Value, 0x11u);
    EXPECT_EQ(vValues[0].m_sName + vValues[1].m_sName, "");

    // The stored version is read but selects nothing: known or not, up to the largest value, the
    // same word must come back after it.
    for (unsigned int uVersion : {0u, 1u, 7u, 0xFFFFFFFFu})
    {
        xCTestRecordSerializer oLoader(false);
        oLoader.AddUInt(uVersion);
        oLoader.AddUInt(0x80000001u);
        unsigned int uRead = 0;
        EXPECT_TRUE(g_oDefaultGameFlagsMgr.SerializeFlags(oLoader, _TestObject(), uRead)) << uVersion;
        EXPECT_EQ(uRead, 0x80000001u) << uVersion;
    }
}

TEST(xGameFlagsMgrTest, TextDataWithAnotherVersionWordReadsTheSameFlags)
{
    xStartReflectionForTests();
    xCFlagsHolder oHolder;
    oHolder.m_uFlags = 4242u;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oHolder, sText));
    std::string sData(sText.Sz());
    // The version line comes first, then the flags. The search also pins the text form, and the
    // test stops if the two lines are not found together.
    std::string const sWritten = "u|=0\nu|=4242\n";
    std::size_t const uAt = sData.find(sWritten);
    ASSERT_NE(uAt, std::string::npos) << sData;
    // Only the version changes, from 0 to 9, so any difference in the flags read back could come
    // only from that line.
    sData.replace(uAt, sWritten.size(), "u|=9\nu|=4242\n");
    xISerializable* pRead = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sData.c_str()), pRead)) << sData;
    auto const* const pHolder = dynamic_cast<xCFlagsHolder const*>(pRead);
    ASSERT_NE(pHolder, nullptr);
    EXPECT_EQ(pHolder->m_uFlags, 4242u);
    xTestDestroyObjects({pRead});
}

TEST(xGameFlagsMgrTest, AFailedReadOfEitherWordFails)
{
    // Read 0 is the version and read 1 the flags. Although the value of the version is ignored,
    // failing to read it must still be reported.
    for (unsigned uFailAt : {0u, 1u})
    {
        xCTestRecordSerializer oLoader(false);
        oLoader.AddUInt(0);
        oLoader.AddUInt(5);
        oLoader.FailAt(uFailAt);
        unsigned int uRead = 0;
        EXPECT_FALSE(g_oDefaultGameFlagsMgr.SerializeFlags(oLoader, _TestObject(), uRead)) << uFailAt;
    }
}
