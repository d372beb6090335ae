// The saves manager: file names, loads, saves after their wait with what
// was captured at the call, deletions, the callbacks and signals with their
// order, the text form; and the player-file rules: a write that cannot
// complete keeps the former file, a damaged file is logged and kept aside.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Saves/xSavesManager.h"
#include "Common/Game/Saves/xUserProfile.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// An object that refuses to be written.
class xCRefusingSaveObject : public xISerializable
{
    xMETA_CLASS(xCRefusingSaveObject, xISerializable, 0x5A7E1001u);

public:
    // Fails before anything reaches the serializer, which makes the capture itself fail and not
    // the writing of the file.
    bool Serialize(xISerializer&) override { return false; }
};
} // namespace
xREGISTER_CLASS(xCRefusingSaveObject);

namespace
{
// Logs every callback and signal of a manager and its helpers.
class xCSavesRecorder
{
public:
    void Watch(xCSavesManager& manager)
    {
        manager.m_oLoadingStarted.Add(xCTCall1<bool>(this, &xCSavesRecorder::LoadStarted));
        manager.m_oSavingStarted.Add(xCTCall1<bool>(this, &xCSavesRecorder::SaveStarted));
        manager.m_oDeletingStarted.Add(xCTCall1<bool>(this, &xCSavesRecorder::DeleteStarted));
        manager.m_oLoadingCompleted.Add(xCTCall1<bool>(this, &xCSavesRecorder::Loaded));
        manager.m_oSavingCompleted.Add(xCTCall1<bool>(this, &xCSavesRecorder::Saved));
        manager.m_oDeletingCompleted.Add(xCTCall1<bool>(this, &xCSavesRecorder::Deleted));
    }
    void Watch(xCSaveHelper& helper)
    {
        // The three starts share one handler, as do the three completions: the kind of operation
        // can be read from the manager's own entries, which go to the same log.
        helper.m_oLoadingStarted.Add(xCTCall1<xCSaveHelper&>(this, &xCSavesRecorder::HelperStarted));
        helper.m_oSavingStarted.Add(xCTCall1<xCSaveHelper&>(this, &xCSavesRecorder::HelperStarted));
        helper.m_oDeletingStarted.Add(xCTCall1<xCSaveHelper&>(this, &xCSavesRecorder::HelperStarted));
        helper.m_oLoadingCompleted.Add(xCTCall1<bool>(this, &xCSavesRecorder::HelperDone));
        helper.m_oSavingCompleted.Add(xCTCall1<bool>(this, &xCSavesRecorder::HelperDone));
        helper.m_oDeletingCompleted.Add(xCTCall1<bool>(this, &xCSavesRecorder::HelperDone));
    }
    // The log so far, emptied.
    std::string Take()
    {
        std::string sLog;
        // The swap leaves the log empty, so each Take returns only what happened since the one
        // before.
        sLog.swap(m_sLog);
        return sLog;
    }

private:
    // Entries are joined by single blanks, with none before the first, so a whole sequence can be
    // compared as one string.
    void _Add(std::string const& entry) { m_sLog += (m_sLog.empty() ? "" : " ") + entry; }
    static char const* _B(bool value) { return value ? "1" : "0"; }
    void LoadStarted(bool value) { _Add(std::string("load<") + _B(value)); }
    void SaveStarted(bool value) { _Add(std::string("save<") + _B(value)); }
    void DeleteStarted(bool value) { _Add(std::string("delete<") + _B(value)); }
    void Loaded(bool value) { _Add(std::string("load>") + _B(value)); }
    void Saved(bool value) { _Add(std::string("save>") + _B(value)); }
    void Deleted(bool value) { _Add(std::string("delete>") + _B(value)); }
    // A helper opens with "[" and its file name and closes with "]" and its result. With the
    // manager's "<" for a start and ">" for an end, "[progress save<1 ]1 save>1" reads as a save
    // that started and succeeded.
    void HelperStarted(xCSaveHelper& helper)
    {
        xCTString<char> sName;
        helper.GetShortFileName(sName);
        _Add(std::string("[") + sName.Sz());
    }
    void HelperDone(bool value) { _Add(std::string("]") + _B(value)); }

    std::string m_sLog;
};

class xCSavesManagerTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        m_oManager.Initialize(xCTStr<char>(Path("").c_str()));
        m_oRecorder.Watch(m_oManager);
    }
    // The helper works on the given object itself, so the object has to outlive it; the tests
    // declare the object first.
    void Bind(xCSaveHelper& helper, xISerializable& object, char const* name, char const* folder = "")
    {
        helper.Initialize(object, xCTStr<char>(name), xCTStr<char>(folder));
        m_oRecorder.Watch(helper);
    }
    static xCUserProfile Profile(char const* text)
    {
        xCUserProfile oProfile;
        oProfile.m_sText1 = xCTStr<char>(text);
        return oProfile;
    }
    std::string Text() const
    {
        xCTString<char> sText;
        xStringBlindFormat(sText, "{0}", m_oManager);
        return sText.Sz();
    }
    // Time adds up over the whole test, and each call stands for one frame of dt seconds.
    void Update(float dt)
    {
        m_oTime.Increment(dt);
        m_oManager.Update(m_oTime);
    }
    bool Exists(char const* name) const { return std::filesystem::exists(Path(name)); }

    xCSavesManager m_oManager;
    xCSavesRecorder m_oRecorder;
    xSTime m_oTime;
};
} // namespace

TEST_F(xCSavesManagerTest, FileNamesFlattenTheFolderUnderTheRoot)
{
    struct xSCase
    {
        char const* m_szRoot;
        char const* m_szFolder;
        char const* m_szName;
        char const* m_szPath;
    };
    // The separators inside the folder turn into "_", while the root keeps its own. "a/b/" with
    // "s" gives "a_b_s.xb", a folder without a closing separator gets the same single "_", and an
    // empty folder adds none.
    xSCase const aCases[] = {
        {"", "a/b/", "s", "a_b_s.xb"},
        {"", "a", "s", "a_s.xb"},
        {"/data/", "saves/main", "progress", "/data/saves_main_progress.xb"},
        {"/data/", "", "progress", "/data/progress.xb"},
    };
    xCUserProfile oProfile;
    for (xSCase const& rCase : aCases)
    {
        xCSavesManager oManager;
        oManager.Initialize(xCTStr<char>(rCase.m_szRoot));
        xCSaveHelper oHelper;
        oHelper.Initialize(oProfile, xCTStr<char>(rCase.m_szName), xCTStr<char>(rCase.m_szFolder));
        xCTString<char> sPath;
        oManager.GetFullPath(oHelper, sPath);
        EXPECT_STREQ(sPath.Sz(), rCase.m_szPath) << rCase.m_szFolder;
    }
    EXPECT_EQ(Text(), "available");
    EXPECT_EQ(xCSavesManager::c_fWaitBeforeSaving, 1.0f);
    EXPECT_EQ(xCSavesManager::c_fWaitBeforeDeleting, 0.0f);
    EXPECT_EQ(&g_oSavesMgr, &g_oSavesMgr);
    EXPECT_TRUE(g_oSavesAccessMutex.IsInitialized());
}

TEST_F(xCSavesManagerTest, ASaveWritesWhatWasCapturedAfterItsWait)
{
    xCUserProfile oProfile = Profile("first");
    xCSaveHelper oHelper;
    Bind(oHelper, oProfile, "progress", "slot");

    // With no wait the save is carried out inside the call. The log shows the order: helper
    // started, manager started, helper done, manager done.
    m_oManager.StartSaving(oHelper, 0.0f);
    EXPECT_EQ(m_oRecorder.Take(), "[progress save<1 ]1 save>1");
    ASSERT_TRUE(Exists("slot_progress.xb"));

    m_oManager.StartSaving(oHelper, xCSavesManager::c_fWaitBeforeSaving);
    // Changed while the save waits. The file must still get "first", as the read at the end of the
    // test checks.
    oProfile.m_sText1 = "changed"_xs;
    EXPECT_EQ(Text(), "saving pending ");
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}", m_oManager);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"saving pending ");
    EXPECT_FALSE(m_oManager.IsAvailable());
    // Five steps of 0.25 reach 1.25 and the save of wait 1.0 is still pending; the sixth, at 1.5,
    // carries it out. 0.25 adds up without rounding, so the count is exact.
    for (int iUpdate = 1; iUpdate <= 5; ++iUpdate)
    {
        Update(0.25f);
        EXPECT_TRUE(m_oManager.IsWaiting()) << iUpdate;
    }
    // These entries date from the call to StartSaving. The five updates added nothing.
    EXPECT_EQ(m_oRecorder.Take(), "[progress save<1");
    Update(0.25f);
    EXPECT_EQ(m_oRecorder.Take(), "]1 save>1");
    EXPECT_EQ(Text(), "available");

    // A text that is neither the saved nor the changed one, so the check below cannot pass without
    // a real read.
    xCUserProfile oRead = Profile("before");
    xCSaveHelper oReader;
    Bind(oReader, oRead, "progress", "slot");
    // A load has no wait: it is finished when the call returns.
    m_oManager.StartLoading(oReader);
    EXPECT_EQ(m_oRecorder.Take(), "[progress load<1 ]1 load>1");
    EXPECT_EQ(oRead.m_sText1, "first"_xs);
    EXPECT_EQ(m_oManager.GetLoadingState(), 0u);
}

TEST_F(xCSavesManagerTest, MissingFilesEmptyListsAndDeletions)
{
    xCUserProfile oProfile = Profile("kept");
    xCSaveHelper oHelper;
    Bind(oHelper, oProfile, "absent");
    m_oManager.StartLoading(oHelper);
    // The helper and the manager both report failure, and the object keeps its text.
    EXPECT_EQ(m_oRecorder.Take(), "[absent load<1 ]0 load>0");
    EXPECT_EQ(m_oManager.GetLoadingState(), 0u);
    EXPECT_EQ(oProfile.m_sText1, "kept"_xs);

    xCSavesManager::xTHelpers vpNone;
    // An empty list still gives both manager signals, with success, so a listener that waits for
    // the end is not left waiting. No helper entry appears.
    m_oManager.StartLoading(vpNone);
    EXPECT_EQ(m_oRecorder.Take(), "load<1 load>1");
    m_oManager.StartSaving(vpNone, 0.0f);
    EXPECT_EQ(m_oRecorder.Take(), "save<1 save>1");

    // A missing file fails its own callbacks only.
    m_oManager.StartDeleting(oHelper, xCSavesManager::c_fWaitBeforeDeleting);
    EXPECT_EQ(m_oRecorder.Take(), "[absent delete<1 ]0 delete>1");

    m_oManager.StartSaving(oHelper, 0.0f);
    ASSERT_TRUE(Exists("absent.xb"));
    // Discards the entries of the save, so the comparison at the end starts with the deletion.
    m_oRecorder.Take();
    m_oManager.StartDeleting(oHelper, 0.5f);
    EXPECT_EQ(Text(), "deleting pending ");
    // Three steps make 0.75 and the file is still there, although the wait is 0.5; the fourth, at
    // 1.0, deletes it.
    Update(0.25f);
    Update(0.25f);
    Update(0.25f);
    EXPECT_TRUE(Exists("absent.xb"));
    Update(0.25f);
    EXPECT_FALSE(Exists("absent.xb"));
    EXPECT_EQ(m_oRecorder.Take(), "[absent delete<1 ]1 delete>1");
}

TEST_F(xCSavesManagerTest, AWaitingOperationIsCarriedOutBeforeTheNextAndALoadLeavesIt)
{
    xCUserProfile oFirst = Profile("one");
    xCUserProfile oSecond = Profile("two");
    xCSaveHelper oA;
    xCSaveHelper oB;
    Bind(oA, oFirst, "a");
    Bind(oB, oSecond, "b");
    // Stays waiting for the whole load below, since no Update runs in this test before its last
    // loop.
    m_oManager.StartSaving(oA, 1.0f);
    // A load in between keeps its helpers apart from the waiting save.
    m_oManager.StartLoading(oB);
    // The load has come and gone, and the operation at hand is still the save of a.
    EXPECT_EQ(m_oManager.GetOperation(), unsigned(xCSavesManager::xSOperation::eSave));
    m_oManager.StartSaving(oB, 1.0f);
    // The load of b fails because its file does not exist yet. The second save then makes the
    // first complete at once, without its 1.0 of waiting: "]1 save>1" belongs to a, and the last
    // two entries are the start of b, which now waits in its turn.
    EXPECT_EQ(m_oRecorder.Take(), "[a save<1 [b load<1 ]0 load>0 ]1 save>1 [b save<1");
    EXPECT_TRUE(Exists("a.xb"));
    EXPECT_FALSE(Exists("b.xb"));
    // Starting another kind of operation has the same effect: b is written during this call,
    // before the deletion of a begins to wait.
    m_oManager.StartDeleting(oA, 1.0f);
    EXPECT_TRUE(Exists("b.xb"));
    EXPECT_EQ(m_oRecorder.Take(), "]1 save>1 [a delete<1");
    // Six steps of 0.25 are just what a wait of 1.0 takes, as with the save above.
    for (int i = 0; i < 6; ++i)
        Update(0.25f);
    EXPECT_FALSE(Exists("a.xb"));
    EXPECT_EQ(m_oRecorder.Take(), "]1 delete>1");
}

TEST_F(xCSavesManagerTest, AWriteThatCannotCompleteKeepsTheFormerFile)
{
    xCUserProfile oProfile = Profile("first");
    xCSaveHelper oHelper;
    Bind(oHelper, oProfile, "progress");
    m_oManager.StartSaving(oHelper, 0.0f);
    // The bytes of the good file, compared after each failed write.
    std::string const sBefore = ReadFile("progress.xb");
    ASSERT_FALSE(sBefore.empty());
    m_oRecorder.Take();

    // A capture that fails writes nothing.
    xCRefusingSaveObject oRefusing;
    xCSaveHelper oRefused;
    // The same name as the good file, so a write that went ahead would damage it.
    Bind(oRefused, oRefusing, "progress");
    m_oManager.StartSaving(oRefused, 0.0f);
    // The start is still announced with 1. Only the two completions tell of the failure.
    EXPECT_EQ(m_oRecorder.Take(), "[progress save<1 ]0 save>0");
    EXPECT_EQ(ReadFile("progress.xb"), sBefore);

    // A target that cannot be replaced.
    ASSERT_EQ(chmod(Path("progress.xb").c_str(), 0444), 0);
    // Different from the stored text, so a write that went through after all would change the
    // bytes compared below.
    oProfile.m_sText1 = "second"_xs;
    m_oManager.StartSaving(oHelper, 0.0f);
    EXPECT_EQ(m_oRecorder.Take(), "[progress save<1 ]0 save>0");
    EXPECT_EQ(ReadFile("progress.xb"), sBefore);
    // A failed save ends like any other and leaves no state behind to block the next one.
    EXPECT_EQ(m_oManager.GetSavingState(), 0u);
}

TEST_F(xCSavesManagerTest, ADamagedFileIsLoggedKeptAsideAndLeavesTheObject)
{
    xCUserProfile oProfile = Profile("saved");
    oProfile.m_sText5 = "a longer text so that cuts fall inside the record"_xs;
    xCSaveHelper oHelper;
    Bind(oHelper, oProfile, "progress");
    m_oManager.StartSaving(oHelper, 0.0f);
    std::string const sWhole = ReadFile("progress.xb");
    std::string sGarbled = sWhole;
    // Overwrites two bytes in the middle, so the length stays right and only the content is wrong.
    sGarbled[sGarbled.size() / 2] = char(0xFF);
    sGarbled[sGarbled.size() / 2 + 1] = char(0xFF);
    // Four kinds of damage: the first half, the first 7 bytes, an empty file, and the full length
    // with wrong bytes.
    for (std::string const& sDamaged : {sWhole.substr(0, sWhole.size() / 2), sWhole.substr(0, 7), std::string(), sGarbled})
    {
        MakeFile("progress.xb", sDamaged);
        // Removes what the previous case set aside, so the checks below speak of this case. On the
        // first pass there is nothing to remove, which is no error.
        std::filesystem::remove(Path("progress.xb.damaged"));
        xCUserProfile oRead = Profile("default");
        xCSaveHelper oReader;
        Bind(oReader, oRead, "progress");
        // Empties the log, so that the comparison below sees this load only.
        m_oRecorder.Take();
        xCLogCapture oLog;
        m_oManager.StartLoading(oReader);
        // Take runs only for the last case, because && stops at the first condition for the
        // others; their entries are discarded by the Take at the next pass.
        if (sDamaged == sGarbled && m_oRecorder.Take() == "[progress load<1 ]1 load>1")
            continue; // A change that still reads is no damage.
        // A failed load must not leave a half-read object: the text set before it is still there.
        EXPECT_EQ(oRead.m_sText1, "default"_xs) << sDamaged.size();
        // One log line has to hold the full path, so that whoever reads the log can tell which
        // file was damaged.
        bool bNamed = false;
        for (xSLogLine const& rLine : oLog.GetLines())
            bNamed = bNamed || rLine.m_sText.find(Path("progress.xb")) != std::string::npos;
        EXPECT_TRUE(bNamed) << sDamaged.size();
        EXPECT_FALSE(Exists("progress.xb"));
        ASSERT_TRUE(Exists("progress.xb.damaged"));
        // The file set aside must have exactly the damaged bytes, even when there are none.
        EXPECT_EQ(ReadFile("progress.xb.damaged"), sDamaged);
    }
    // The next save does not touch the file kept aside.
    std::string const sKept = ReadFile("progress.xb.damaged");
    m_oManager.StartSaving(oHelper, 0.0f);
    // The same unchanged object gives the same bytes again, so the new file equals the first one.
    EXPECT_EQ(ReadFile("progress.xb"), sWhole);
    EXPECT_EQ(ReadFile("progress.xb.damaged"), sKept);
}
