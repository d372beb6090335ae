// The game save record: both stored forms chosen by the file name, the hero
// state it owns, reading over a full record, and files or bytes that cannot
// be read.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Game/Saves/xKmGameSave.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A hero's saved state as the record sees it: any object state.
class xCTestHeroState : public xIGoState
{
    // The last test looks for this id, in decimal, in the saved text, so the two must be changed
    // together.
    xMETA_CLASS(xCTestHeroState, xIGoState, 0x5A7E1001u);

public:
    // The version appears in the saved text as "(1.0)", which the last test also searches for.
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    bool Serialize(xISerializer& serializer) override
    {
        // The same call writes and reads, so the order here is the stored order. If the parent's
        // part fails, the field is not touched.
        return xIGoState::Serialize(serializer) && serializer.Serialize(m_iMatches, "m_iMatches");
    }
    int m_iMatches = 0;
};
xREGISTER_CLASS(xCTestHeroState);

// The same fields under a class that is no object state.
class xCTestNotAState : public xISerializable
{
    // Only the parent and the id set it apart from the hero state, so its stored field still reads
    // and the wrong kind is what remains to be refused.
    xMETA_CLASS(xCTestNotAState, xISerializable, 0x5A7E1003u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    bool Serialize(xISerializer& serializer) override
    {
        return xISerializable::Serialize(serializer) && serializer.Serialize(m_iMatches, "m_iMatches");
    }
    int m_iMatches = 0;
};
xREGISTER_CLASS(xCTestNotAState);

namespace
{
// Saves a filled record, loads it into another that already holds a different game, and checks
// that the old content is gone whether the load works or fails. Fill and ExpectFilled derive their
// contents from one number, so two records are easy to tell apart. The folder of the base class
// holds the files.
class xCKmGameSaveTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
    }
    static xCResourceRef Room() { return xCResourceRef("Levels"_xs, "Demo/Room.level.xt"_xs, nullptr); }
    // A multi entry, two levels, a hero state and a play time.
    static void Fill(xCKmGameSave& save, unsigned value)
    {
        // Adds to the record without clearing it, so Fill expects an empty one. For value 3 the
        // entry's state is 3, the hero's matches 5 and the play time 31.5.
        save.GrabStateSave().AddMultiEntry("switch"_xs).m_uState = value;
        save.GrabLevels().AddCopy(Room());
        save.GrabLevels().AddCopy(xCResourceRef("Levels"_xs, "Final/Attic.level.xt"_xs, nullptr));
        xCTestHeroState* const pHero = new xCTestHeroState();
        pHero->m_iMatches = int(value) + 2;
        // The record takes ownership of the state, so it is not deleted here.
        save.SetHeroState(pHero);
        save.SetPlayTime(float(value) * 10.5f);
    }
    static void ExpectFilled(xCKmGameSave const& save, unsigned value, std::string const& why)
    {
        // An ASSERT in this helper returns from the helper only; the calling test goes on, and the
        // text in why tells which case failed.
        ASSERT_EQ(save.GetStateSave().GetMultiEntries().GetCount(), 1u) << why;
        EXPECT_EQ(save.GetStateSave().GetMultiEntries()[0]->m_uState, value) << why;
        ASSERT_EQ(save.GetLevels().GetCount(), 2u) << why;
        EXPECT_EQ(save.GetLevels()[0], Room()) << why;
        // The cast checks the class as well as the presence: a state of another class gives null
        // too.
        xCTestHeroState const* const pHero = dynamic_cast<xCTestHeroState const*>(save.GetHeroState());
        ASSERT_NE(pHero, nullptr) << why;
        EXPECT_EQ(pHero->m_iMatches, int(value) + 2) << why;
        EXPECT_FLOAT_EQ(save.GetPlayTime(), float(value) * 10.5f) << why;
    }
    // Leaves out the play time, which Clear keeps.
    static void ExpectCleared(xCKmGameSave const& save)
    {
        EXPECT_TRUE(save.GetStateSave().GetMultiEntries().IsEmpty());
        EXPECT_TRUE(save.GetLevels().IsEmpty());
        EXPECT_EQ(save.GetHeroState(), nullptr);
    }
};
} // namespace

// The writer is told the form by a flag, but the reader has only the name: .xb in any mix of upper
// and lower case means binary, while .xt or no extension means text.
TEST_F(xCKmGameSaveTest, TheNameChoosesTheFormatAndAReadReplacesTheRecord)
{
    xCKmGameSave oSave;
    Fill(oSave, 3);
    struct xSCase
    {
        char const* m_szName;
        bool m_bBinary;
    };
    for (xSCase const& rCase : {xSCase{"progress.xb", true}, xSCase{"PROGRESS.XB", true}, xSCase{"save.xB", true},
                                xSCase{"save.xt", false}, xSCase{"save", false}})
    {
        std::string const sPath = Path(rCase.m_szName);
        ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), rCase.m_bBinary));
        // The record read into already holds a game, hero state included.
        xCKmGameSave oRead;
        Fill(oRead, 7);
        // A third level, so that a read which appended or overwrote in place would not end with
        // exactly two.
        oRead.GrabLevels().AddCopy(Room());
        EXPECT_TRUE(oRead.LoadSavegameFromFile(xCTStr<char>(sPath.c_str()))) << rCase.m_szName;
        ExpectFilled(oRead, 3, rCase.m_szName);
    }
}

TEST_F(xCKmGameSaveTest, ANewGameRecordHasNoHeroStateAndReadsBackFromItsBytes)
{
    xCKmGameSave oSave;
    oSave.GrabLevels().AddCopy(Room());
    xCMemoryBinaryStream oBytes;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oSave, oBytes));
    xCKmGameSave oRead;
    Fill(oRead, 1);
    // The stream still stands where the save left it; the load rewinds it itself.
    ASSERT_TRUE(oRead.LoadSavegameFromStream(oBytes));
    EXPECT_TRUE(oRead.GetStateSave().GetMultiEntries().IsEmpty());
    ASSERT_EQ(oRead.GetLevels().GetCount(), 1u);
    EXPECT_EQ(oRead.GetLevels()[0], Room());
    EXPECT_EQ(oRead.GetHeroState(), nullptr);
    // The record held 10.5 before, so unlike Clear, a successful read replaces the play time as
    // well.
    EXPECT_EQ(oRead.GetPlayTime(), 0.0f);
    // A stream already read to its end is rewound.
    ASSERT_TRUE(oRead.LoadSavegameFromStream(oBytes));
    EXPECT_EQ(oRead.GetLevels().GetCount(), 1u);

    // The same record saved again gives the same bytes.
    xCMemoryBinaryStream oAgain;
    // Saved from the record that was read, not from the first one, so equal bytes show that the
    // read neither lost nor added anything.
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oRead, oAgain));
    ASSERT_EQ(oAgain.GetContent().GetCount(), oBytes.GetContent().GetCount());
    for (unsigned i = 0; i < oBytes.GetContent().GetCount(); ++i)
        ASSERT_EQ(oAgain.GetContent()[i], oBytes.GetContent()[i]) << i;
}

TEST_F(xCKmGameSaveTest, ClearKeepsThePlayTime)
{
    xCKmGameSave oSave;
    Fill(oSave, 2);
    oSave.Clear();
    ExpectCleared(oSave);
    // Fill with 2 gives 2 * 10.5 = 21.
    EXPECT_FLOAT_EQ(oSave.GetPlayTime(), 21.0f);
}

TEST_F(xCKmGameSaveTest, EveryCutOfTheBytesFailsAndLeavesTheRecordCleared)
{
    xCKmGameSave oSave;
    Fill(oSave, 4);
    xCMemoryBinaryStream oBytes;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oSave, oBytes));
    unsigned const uSize = oBytes.GetContent().GetCount();
    xCLogCapture oLog;
    // Stops one byte short of the whole, so even a missing last byte has to make the load fail.
    for (unsigned uCut = 0; uCut < uSize; ++uCut)
    {
        xCMemoryBinaryStream oCut;
        if (uCut)
            oCut.Write(oBytes.GetContent().GetData(), uCut);
        xCKmGameSave oRead;
        Fill(oRead, 5);
        EXPECT_FALSE(oRead.LoadSavegameFromStream(oCut)) << uCut;
        // Neither the game from Fill nor the part read before the cut may remain.
        ExpectCleared(oRead);
    }
}

TEST_F(xCKmGameSaveTest, AFileThatCannotBeReadIsLoggedByName)
{
    xCKmGameSave oSave;
    Fill(oSave, 1);
    std::string const sCut = Path("Cut.xb");
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sCut.c_str()), true));
    std::filesystem::resize_file(sCut, std::filesystem::file_size(sCut) / 2);
    MakeFile("Text.xt", "not a record");
    // Three ways to fail: a binary file cut in half, a text file that holds no record, and a file
    // that does not exist.
    for (std::string const& sPath : {sCut, Path("Text.xt"), Path("Missing.xb")})
    {
        xCKmGameSave oRead;
        Fill(oRead, 6);
        // Made anew for each file, so a line logged for an earlier path cannot satisfy the check.
        xCLogCapture oLog;
        EXPECT_FALSE(oRead.LoadSavegameFromFile(xCTStr<char>(sPath.c_str()))) << sPath;
        ExpectCleared(oRead);
        // The loaders name the file too; the save's own line must be there.
        bool bNamed = false;
        for (xSLogLine const& rLine : oLog.GetLines())
            bNamed = bNamed || (rLine.m_sTag == "xKmGameSave" && rLine.m_sText.find(sPath) != std::string::npos);
        EXPECT_TRUE(bNamed) << sPath;
    }
    // A damaged save of the game's data stays where it is.
    EXPECT_TRUE(std::filesystem::exists(sCut));
}

// Edits a saved text file so that its hero state names a registered class of the wrong kind, then
// expects the load to refuse it and leave the record empty.
TEST_F(xCKmGameSaveTest, AHeroStateOfAnotherKindIsRefusedAndFreed)
{
    xCKmGameSave oSave;
    Fill(oSave, 2);
    std::string const sPath = Path("kind.xt");
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), false));
    std::ifstream oIn(sPath, std::ios::binary);
    std::string sText((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
    // Closed before the same file is written again below.
    oIn.close();
    // The state's class, by name, id and parent, becomes one that is no object state.
    std::string const sStateParent = "[" + std::to_string(0x5A7E1001u) + "](1.0)<[" +
                                     std::to_string(xCTRegisterClass<xIGoState>::MetaClass()->GetId()) + "]";
    std::string const sOtherParent = "[" + std::to_string(0x5A7E1003u) + "](1.0)<[" +
                                     std::to_string(xCTRegisterClass<xISerializable>::MetaClass()->GetId()) + "]";
    for (auto const& [sFrom, sTo] : {std::pair<std::string, std::string>{"xCTestHeroState", "xCTestNotAState"},
                                     {sStateParent, sOtherParent}})
    {
        std::string::size_type const uAt = sText.find(sFrom);
        // If the text form changes, this stops the test and prints the file, so that it cannot run
        // on with an unedited save.
        ASSERT_NE(uAt, std::string::npos) << sText;
        sText.replace(uAt, sFrom.size(), sTo);
    }
    // The temporary stream is flushed and closed at the end of this statement, before the load
    // opens the file.
    std::ofstream(sPath, std::ios::binary | std::ios::trunc) << sText;
    xCKmGameSave oRead;
    xCLogCapture oLog;
    EXPECT_FALSE(oRead.LoadSavegameFromFile(xCTStr<char>(sPath.c_str())));
    ExpectCleared(oRead);
    xSLogLine oLine;
    // A mere parse error would also fail the load, so the message is checked to show that the kind
    // was the reason.
    EXPECT_TRUE(oLog.Find("no object state of its own", oLine));
}
