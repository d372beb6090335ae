// User profiles: their stored form across versions, the profile list, the
// manager's current profile, and the list's file in the user's folder.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Saves/xLocalGameInfoManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// Sets only texts 1 and 5 and the two numbers; texts 2 to 4 keep what the constructor gave them.
// The second number is one above the first, so MakeProfile("b", 2) holds 2 and 3.
xCUserProfile MakeProfile(char const* text, xUInt32 value)
{
    xCUserProfile oProfile;
    oProfile.m_sText1 = xCTStr<char>(text);
    oProfile.m_sText5 = "five"_xs;
    oProfile.m_uValue1 = value;
    oProfile.m_uValue2 = value + 1;
    return oProfile;
}

// A copy of the object in the text form, then the binary form.
template <class T>
void ExpectRoundTrips(T& object, void (*check)(T const&))
{
    // A failed ASSERT leaves this helper only; the calling test goes on. Callers name T
    // explicitly, because it cannot be deduced from a lambda, and this also lets the manager be
    // passed as its base class.
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(object, sText));
    xISerializable* pFromText = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(sText, pFromText));
    ASSERT_NE(dynamic_cast<T*>(pFromText), nullptr);
    check(*static_cast<T*>(pFromText));
    // The reader created this object, so it is destroyed through its own metaclass.
    pFromText->GetMetaClass()->DestroyObject(pFromText);

    xISerializable* pFromBinary = nullptr;
    ASSERT_TRUE(xISerializable::CloneObject(object, pFromBinary));
    ASSERT_NE(dynamic_cast<T*>(pFromBinary), nullptr);
    check(*static_cast<T*>(pFromBinary));
    pFromBinary->GetMetaClass()->DestroyObject(pFromBinary);
}
} // namespace

TEST(xUserProfileTest, ProfileAndListKeepEveryFieldInBothForms)
{
    xStartReflectionForTests();
    EXPECT_EQ(xCTRegisterClass<xCUserProfile>::MetaClass()->GetId(), 0x1696u);
    EXPECT_EQ(xCTRegisterClass<xCLocalGameInfo>::MetaClass()->GetId(), 0x1699u);
    xCUserProfile oDefault;
    EXPECT_EQ(oDefault.m_uValue1, 100u);
    EXPECT_EQ(oDefault.m_uValue2, 50u);

    // Together with the texts below, every field gets a value of its own, so two fields swapped
    // while writing or reading would show up.
    xCUserProfile oProfile = MakeProfile("one", 7);
    oProfile.m_sText2 = "two"_xs;
    oProfile.m_sText3 = "three"_xs;
    oProfile.m_sText4 = "four"_xs;
    ExpectRoundTrips<xCUserProfile>(oProfile, [](xCUserProfile const& read) {
        EXPECT_EQ(read.m_sText1, "one"_xs);
        EXPECT_EQ(read.m_sText2, "two"_xs);
        EXPECT_EQ(read.m_sText3, "three"_xs);
        EXPECT_EQ(read.m_sText4, "four"_xs);
        EXPECT_EQ(read.m_sText5, "five"_xs);
        EXPECT_EQ(read.m_uValue1, 7u);
        EXPECT_EQ(read.m_uValue2, 8u);
    });

    // The manager is stored as a plain profile list.
    xCLocalGameInfoManager& oManager = g_oCLocalGameInfoManager;
    // A new profile is appended and becomes current, so the assignment through GetCurrentProfile
    // fills the one just added.
    oManager.CreateDefaultProfile();
    *oManager.GetCurrentProfile() = MakeProfile("a", 1);
    oManager.CreateDefaultProfile();
    *oManager.GetCurrentProfile() = MakeProfile("b", 2);
    // The check is passed as a plain function pointer, so its lambda cannot capture; a static can
    // be named without a capture.
    static unsigned s_uCount;
    s_uCount = oManager.GetProfilesCount();
    ExpectRoundTrips<xCLocalGameInfo>(oManager, [](xCLocalGameInfo const& read) {
        // The object read back has the id of the list class, although a manager was written.
        EXPECT_EQ(read.GetClassId(), 0x1699u);
        ASSERT_EQ(read.GetProfilesCount(), s_uCount);
        // The global manager may hold profiles from other tests, so the two added here are found
        // by counting from the end.
        EXPECT_EQ(read.GetProfiles()[s_uCount - 2].m_sText1, "a"_xs);
        EXPECT_EQ(read.GetProfiles()[s_uCount - 1].m_uValue2, 3u);
    });
}

TEST(xUserProfileTest, OlderProfilesReadTheirFieldsAndKeepTheLaterDefaults)
{
    xStartReflectionForTests();
    xCUserProfile oProfile = MakeProfile("one", 7);
    oProfile.m_sText4 = "four"_xs;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oProfile, sText));
    std::string sData(sText.Sz());
    // The class table records the version as written; make it 1.2 and drop
    // the two numbers that version does not store.
    std::string const sVersion = "1.4";
    std::size_t const uAt = sData.find(sVersion);
    ASSERT_NE(uAt, std::string::npos) << sData;
    sData.replace(uAt, sVersion.size(), "1.2");
    // These are the two numbers from MakeProfile("one", 7). The search runs from the end of the
    // text, so the last line ending in each value is the one taken.
    for (char const* szValue : {"=7\n", "=8\n"})
    {
        std::size_t const uValue = sData.rfind(szValue);
        ASSERT_NE(uValue, std::string::npos) << sData;
        // Start of the line that holds the value. Without an earlier line break, npos + 1 wraps to
        // 0, the start of the text.
        std::size_t const uLineStart = sData.rfind('\n', uValue) + 1;
        // The 3 covers "=7" and its line break, so the whole line goes: with a line start at 100
        // and the match at 110, 13 characters are erased.
        sData.erase(uLineStart, uValue + 3 - uLineStart);
    }
    xISerializable* pRead = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(xCTStr<char>(sData.c_str()), pRead)) << sData;
    xCUserProfile const& oRead = *static_cast<xCUserProfile*>(pRead);
    EXPECT_EQ(oRead.m_sText1, "one"_xs);
    EXPECT_EQ(oRead.m_sText4, "four"_xs);
    EXPECT_EQ(oRead.m_sText5, "five"_xs);
    // The constructor's defaults, not the 7 and 8 of the source: fields the older version lacks
    // are left untouched by reading.
    EXPECT_EQ(oRead.m_uValue1, 100u);
    EXPECT_EQ(oRead.m_uValue2, 50u);
    pRead->GetMetaClass()->DestroyObject(pRead);
}

TEST(xUserProfileTest, DefaultProfilesAppendAndTheLastIsCurrent)
{
    xCLocalGameInfoManager& oManager = g_oCLocalGameInfoManager;
    EXPECT_EQ(xCLocalGameInfoManager::GetInstance(), &oManager);
    // Other tests may have added profiles to the global manager, so the counts and indices below
    // are relative to this one.
    unsigned const uBefore = oManager.GetProfilesCount();
    oManager.CreateDefaultProfile();
    oManager.GetCurrentProfile()->m_sText1 = "first"_xs;
    oManager.CreateDefaultProfile();
    ASSERT_EQ(oManager.GetProfilesCount(), uBefore + 2);
    xCUserProfile const* const pCurrent = oManager.GetCurrentProfile();
    // The current profile is the list's own element, not a copy of it.
    ASSERT_EQ(pCurrent, &oManager.GetProfiles()[uBefore + 1]);
    EXPECT_TRUE(pCurrent->m_sText1.IsEmpty());
    EXPECT_EQ(pCurrent->m_uValue1, 100u);
    EXPECT_EQ(oManager.GetProfiles()[uBefore].m_sText1, "first"_xs);
}

namespace
{
// A manager of its own under a home folder of the test's; the global
// manager is the singleton again afterwards.
class xCUserProfileDiskTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        char const* const szHome = std::getenv("HOME");
        m_bHadHome = szHome != nullptr;
        // Copied before setenv, which may invalidate the pointer from getenv. The flag keeps an
        // unset HOME apart from an empty one, so TearDown can restore either.
        m_sOldHome = szHome ? szHome : "";
        setenv("HOME", Path("home").c_str(), 1);
        m_pManager = std::make_unique<xCLocalGameInfoManager>();
    }
    void TearDown() override
    {
        // The manager goes first and the singleton pointer is set after it, so nothing its
        // constructor or destructor does to that pointer outlasts the test.
        m_pManager.reset();
        *xCLocalGameInfoManager::_GrabPointer() = &g_oCLocalGameInfoManager;
        if (m_bHadHome)
            setenv("HOME", m_sOldHome.c_str(), 1);
        else
            unsetenv("HOME");
        xCTestFolder::TearDown();
    }
    std::string FilePath() const { return Path("home/.local/share/xProject/UserProfiles.xb"); }
    void AddProfile(xCLocalGameInfoManager& manager, char const* text)
    {
        manager.CreateDefaultProfile();
        manager.GetCurrentProfile()->m_sText1 = xCTStr<char>(text);
    }
    // A file that cannot be opened reads as an empty string, so a match with non-empty content
    // also proves that the file exists.
    static std::string Read(std::string const& path)
    {
        std::ifstream oFile(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<xCLocalGameInfoManager> m_pManager;
    std::string m_sOldHome;
    bool m_bHadHome = false;
};
} // namespace

TEST_F(xCUserProfileDiskTest, TheListGoesToTheUserFolderAndComesBack)
{
    AddProfile(*m_pManager, "kept");
    // No file: nothing changes.
    EXPECT_FALSE(m_pManager->LoadFromDisk());
    ASSERT_EQ(m_pManager->GetProfilesCount(), 1u);
    EXPECT_EQ(m_pManager->GetCurrentProfile()->m_sText1, "kept"_xs);

    // A second manager writes, so the names found in m_pManager after loading can only come from
    // the file.
    xCLocalGameInfoManager oWriter;
    for (char const* szText : {"one", "two", "three"})
        AddProfile(oWriter, szText);
    // The folder is not there yet, so SaveToDisk has to create it.
    ASSERT_FALSE(std::filesystem::exists(Path("home/.local/share/xProject")));
    ASSERT_TRUE(oWriter.SaveToDisk());
    ASSERT_TRUE(std::filesystem::exists(FilePath()));

    ASSERT_TRUE(m_pManager->LoadFromDisk());
    // Loading replaces the list: one profile held and three in the file give three, not four.
    ASSERT_EQ(m_pManager->GetProfilesCount(), 3u);
    EXPECT_EQ(m_pManager->GetProfiles()[0].m_sText1, "one"_xs);
    ASSERT_NE(m_pManager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(m_pManager->GetCurrentProfile()->m_sText1, "three"_xs);
    EXPECT_EQ(m_pManager->GetCurrentProfile()->m_uValue1, 100u);

    // A list without profiles leaves no current profile.
    xCLocalGameInfoManager oEmpty;
    ASSERT_TRUE(oEmpty.SaveToDisk());
    ASSERT_TRUE(m_pManager->LoadFromDisk());
    EXPECT_EQ(m_pManager->GetProfilesCount(), 0u);
    // Callers must expect null here, even after a load that succeeded.
    EXPECT_EQ(m_pManager->GetCurrentProfile(), nullptr);
}

TEST_F(xCUserProfileDiskTest, ADamagedFileIsKeptAsideAndAFailedWriteKeepsTheFormerOne)
{
    xCLocalGameInfoManager oWriter;
    for (char const* szText : {"one", "two"})
        AddProfile(oWriter, szText);
    ASSERT_TRUE(oWriter.SaveToDisk());
    std::string const sWhole = Read(FilePath());
    // This profile marks the list in memory; it must survive each failed load below.
    AddProfile(*m_pManager, "current");

    // Eight bytes from one third of the way in are overwritten; in a file of 300 bytes these are
    // 100 to 107. The length stays the same.
    std::string sGarbled = sWhole;
    for (std::size_t i = sGarbled.size() / 3; i < sGarbled.size() / 3 + 8; ++i)
        sGarbled[i] = char(0xEE);
    for (std::string const& sDamaged : {sWhole.substr(0, sWhole.size() - 3), sWhole.substr(0, 5), sGarbled})
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the load. Each round writes it anew, because a failed load moves it away.
        std::ofstream(FilePath(), std::ios::binary) << sDamaged;
        // Without this, the copy set aside in an earlier round could be taken for this round's.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(FilePath() + ".damaged");
        xCLogCapture oLog;
        if (m_pManager->LoadFromDisk())
        {
            // A change that still reads is no damage; it must still be whole.
            EXPECT_EQ(sDamaged, sGarbled);
            continue;
        }
        bool bNamed = false;
        for (xSLogLine const& rLine : oLog.GetLines())
            bNamed = bNamed || (rLine.m_sTag == "xLocalGameInfoManager" && rLine.m_sText.find(FilePath()) != std::string::npos);
        EXPECT_TRUE(bNamed) << sDamaged.size();
        ASSERT_EQ(m_pManager->GetProfilesCount(), 1u) << sDamaged.size();
        EXPECT_EQ(m_pManager->GetCurrentProfile()->m_sText1, "current"_xs);
        // The file is moved, not copied: the original name is free and the bytes are unchanged
        // under the new one.
        EXPECT_FALSE(std::filesystem::exists(FilePath()));
        EXPECT_EQ(Read(FilePath() + ".damaged"), sDamaged);
    }

    // The next save leaves the damaged file; a save that cannot replace the
    // file leaves it byte for byte.
    std::string const sKept = Read(FilePath() + ".damaged");
    ASSERT_TRUE(m_pManager->SaveToDisk());
    EXPECT_EQ(Read(FilePath() + ".damaged"), sKept);
    std::string const sSaved = Read(FilePath());
    // Only the file loses its write permission; its folder stays writable.
    ASSERT_EQ(chmod(FilePath().c_str(), 0444), 0);
    // The list now differs from the file, so a write that went through would change the bytes
    // compared below.
    AddProfile(*m_pManager, "more");
    {
        xCLogCapture oLog;
        EXPECT_FALSE(m_pManager->SaveToDisk());
    }
    EXPECT_EQ(Read(FilePath()), sSaved);
}

TEST_F(xCUserProfileDiskTest, WithoutAHomeFolderNothingIsReadOrWritten)
{
    unsetenv("HOME");
    AddProfile(*m_pManager, "kept");
    xCLogCapture oLog;
    EXPECT_FALSE(m_pManager->SaveToDisk());
    EXPECT_FALSE(m_pManager->LoadFromDisk());
    EXPECT_FALSE(oLog.GetLines().empty());
    EXPECT_EQ(m_pManager->GetProfilesCount(), 1u);
    // The path that would result if a missing HOME were taken as an empty string.
    EXPECT_FALSE(std::filesystem::exists("/.local/share/xProject/UserProfiles.xb"));
}
