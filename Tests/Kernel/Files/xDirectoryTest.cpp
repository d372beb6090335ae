// Folders over device paths, the master zip and package assets: tests,
// creation, emptying, listings and the user folders.
#include "Common/Kernel/Files/xDirectory.h"

#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xTestFolder.h"

#include <android/native_activity.h>
#include <xHost/xHostAndroid.h>

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Copies by length into an own string, so the result does not depend on the view's storage and
// keeps any zero byte.
std::string S(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

// "name=path" per entry, in listing order.
std::vector<std::string> Entries(xCDirectoryContent const& content)
{
    std::vector<std::string> vOut;
    for (xSDirectoryContentEntry const& oEntry : content)
        vOut.push_back(S(oEntry.m_sName) + "=" + S(oEntry.m_sPath));
    return vOut;
}

// The system returns folder entries in no fixed order, so listings with several entries are sorted
// before they are compared. The copy leaves the caller's order alone.
std::vector<std::string> Sorted(std::vector<std::string> entries)
{
    std::sort(entries.begin(), entries.end());
    return entries;
}

class xDirectoryTest : public xCTestFolder
{
protected:
    // A deque keeps its elements in place when it grows at the end. A vector would move them, and
    // a short text stored inside its string object would change address, leaving earlier views
    // dangling. Two calls can therefore stand in one argument list.
    xCTStr<char> P(std::string const& name)
    {
        m_vPaths.push_back(Path(name));
        return xCTStr<char>(m_vPaths.back().c_str());
    }
    void MakeFolder(std::string const& name) const { std::filesystem::create_directories(Path(name)); }

    // Keeps the texts of the views handed out alive and in place for the whole test.
    std::deque<std::string> m_vPaths;
};
} // namespace

TEST_F(xDirectoryTest, ExistsAndCreation)
{
    MakeFile("file", "x");
    EXPECT_TRUE(xDirectoryExists(P("")));
    EXPECT_FALSE(xDirectoryExists(P("file")));
    EXPECT_FALSE(xDirectoryExists(P("missing/")));

    MakeFolder("a");
    // Only "a" exists, so the last argument has to make both "b" and "c". The same call again
    // succeeds because eIfMissing accepts a folder that is already there.
    EXPECT_TRUE(xCreateDirectory(P("a/b/c/"), xSDirectoryCreate::eIfMissing, true));
    EXPECT_TRUE(xDirectoryExists(P("a/b/")));
    EXPECT_TRUE(xDirectoryExists(P("a/b/c/")));
    EXPECT_TRUE(xCreateDirectory(P("a/b/c/"), xSDirectoryCreate::eIfMissing, true));
    // Without the hierarchy flag the call still succeeds, as there is nothing to create.
    EXPECT_TRUE(xCreateDirectory(P("a/b/"), xSDirectoryCreate::eIfMissing, false));
    // Any other mode creates, so an existing folder is a failure.
    EXPECT_FALSE(xCreateDirectory(P("a/b/"), xSDirectoryCreate::eAlways, false));
    // The parent "x" is missing and may not be created here, so the call fails and leaves no part
    // of the path behind.
    EXPECT_FALSE(xCreateDirectory(P("x/y/"), xSDirectoryCreate::eIfMissing, false));
    EXPECT_FALSE(xDirectoryExists(P("x/")));
    EXPECT_TRUE(_xCreateDirectory(P("x/"), xSDirectoryCreate::eIfMissing));
    // A file in the way stops the hierarchy.
    EXPECT_FALSE(xCreateDirectory(P("file/sub/"), xSDirectoryCreate::eIfMissing, true));
}

TEST_F(xDirectoryTest, DeviceListings)
{
    MakeFolder("a/b");
    MakeFile("a/c.xt", "1");
    MakeFile("a/d.bin", "2");
    // Links are left out of both listings, whether they lead to a file or to a folder. link.xt and
    // linkdir must not appear in the expected lists.
    ASSERT_EQ(symlink(Path("a/c.xt").c_str(), Path("a/link.xt").c_str()), 0);
    ASSERT_EQ(symlink(Path("a/b").c_str(), Path("a/linkdir").c_str()), 0);

    xCDirectoryContent oFiles;
    xGetDirectoryFiles(P("a/"), oFiles, "*"_xs, true);
    EXPECT_EQ(Sorted(Entries(oFiles)), (std::vector<std::string>{"c.xt=" + Path("a/c.xt"), "d.bin=" + Path("a/d.bin")}));

    xCDirectoryContent oFolders;
    xGetDirectorySubDirectories(P("a/"), oFolders, "*"_xs, true);
    // A folder's path ends with a separator while its name has none, so the path can be handed to
    // the next folder call as it is.
    EXPECT_EQ(Entries(oFolders), (std::vector<std::string>{"b=" + Path("a/b/")}));

    // Any other pattern lists nothing; names alone leave the paths empty; listings append.
    xCDirectoryContent oNone;
    xGetDirectoryFiles(P("a/"), oNone, "*.xt"_xs, true);
    xGetDirectorySubDirectories(P("a/"), oNone, "b"_xs, true);
    EXPECT_TRUE(oNone.IsEmpty());
    xGetDirectoryFiles(P("missing/"), oNone, "*"_xs, true);
    EXPECT_TRUE(oNone.IsEmpty());
    // oFolders still holds the entry of the first listing. The new entry "b=" comes after it, so a
    // caller who wants a fresh list has to start with an empty one.
    xGetDirectorySubDirectories(P("a/"), oFolders, "*"_xs, false);
    EXPECT_EQ(Entries(oFolders), (std::vector<std::string>{"b=" + Path("a/b/"), "b="}));

    // A folder path without its separator still gives whole paths.
    xCDirectoryContent oNoSlash;
    xGetDirectorySubDirectories(P("a"), oNoSlash, "*"_xs, true);
    EXPECT_EQ(Entries(oNoSlash), (std::vector<std::string>{"b=" + Path("a/b/")}));
}

TEST_F(xDirectoryTest, RecursiveListingPutsOwnFilesFirst)
{
    // Each level has just one sub-folder, so f1 and f2 have fixed places. Only the order of f3 and
    // f4, which share a folder, is open.
    MakeFolder("r/b/c");
    MakeFile("r/f1", "");
    MakeFile("r/b/f2", "");
    MakeFile("r/b/c/f3", "");
    MakeFile("r/b/c/f4", "");
    xCDirectoryContent oContent;
    xGetDirectoryFilesRecursive(P("r/"), oContent, "*"_xs, true);
    std::vector<std::string> vEntries = Entries(oContent);
    ASSERT_EQ(vEntries.size(), 4u);
    EXPECT_EQ(vEntries[0], "f1=" + Path("r/f1"));
    EXPECT_EQ(vEntries[1], "f2=" + Path("r/b/f2"));
    EXPECT_EQ(Sorted({vEntries[2], vEntries[3]}),
              (std::vector<std::string>{"f3=" + Path("r/b/c/f3"), "f4=" + Path("r/b/c/f4")}));

    // The pattern applies to files; the folders are still walked.
    xCDirectoryContent oNone;
    xGetDirectoryFilesRecursive(P("r/"), oNone, "*.xt"_xs, true);
    EXPECT_TRUE(oNone.IsEmpty());
}

TEST_F(xDirectoryTest, DeletingContentKeepsFoldersAndNeighbours)
{
    MakeFolder("x/sub/deep");
    MakeFile("x/file", "1");
    MakeFile("x/sub/file", "2");
    MakeFile("x/sub/deep/file", "3");
    MakeFile("xfile", "neighbour");
    MakeFile("xsub", "neighbour");

    // The path comes without its separator. Joined carelessly, "x" and "file" would give "xfile",
    // and the neighbours with those names would be deleted; they must survive.
    EXPECT_TRUE(xDeleteDirectoryContent(P("x")));
    // Files are removed at every depth but the folders stay, down to the empty "deep".
    EXPECT_EQ(List("x"), "sub");
    EXPECT_EQ(List("x/sub"), "deep");
    EXPECT_EQ(List("x/sub/deep"), "");
    EXPECT_EQ(ReadFile("xfile"), "neighbour");
    EXPECT_EQ(ReadFile("xsub"), "neighbour");

    MakeFile("x/sub/again", "4");
    // Behaves like emptying: the new file goes, "deep" stays. A true answer does not say that the
    // folder itself is gone.
    EXPECT_TRUE(xDeleteDirectory(P("x/"), true));
    EXPECT_EQ(List("x/sub"), "deep");
    EXPECT_TRUE(_xDeleteDirectory(P("x/")));
    EXPECT_TRUE(xDirectoryExists(P("x/")));
}

TEST_F(xDirectoryTest, FixedAnswersAndPatterns)
{
    MakeFolder("d/e");
    MakeFile("d/f", "");
    // All five calls run before the first check, as the list is built first. The answers are false
    // whatever the folder holds, so callers cannot learn its state from them.
    for (bool bResult : {xMoveDirectory(P("d/"), P("m/")), xCopyDirectory(P("d/"), P("m/")),
                         xDirectoryIsEmpty(P("d/e/")), xDirectoryHasSubDirectories(P("d/")),
                         xDirectoryHasFiles(P("d/"))})
        EXPECT_FALSE(bResult);
    // Neither the move nor the copy touched the source.
    EXPECT_EQ(List("d"), "e f");

    xCTString<char> sOut("old");
    // The output text is replaced, not extended. In the first pattern the star becomes ".*" and
    // the dot is escaped, so "*.xt" turns into ".*\.xt"; the semicolon between patterns stays.
    _xFixFileSearchRegexp("*.xt;a*.b*"_xs, sOut);
    EXPECT_EQ(S(sOut), ".*\\.xt;a.*\\.b*");
}

TEST_F(xDirectoryTest, UserFolders)
{
    char const* const szHome = std::getenv("HOME");
    // Copied before setenv, which may invalidate the text getenv returned.
    std::string const sHome = szHome ? szHome : "";
    // An empty HOME is not replaced by a default: the fixed part alone is the result. The second
    // call shows that the variable is read anew each time.
    setenv("HOME", "", 1);
    EXPECT_EQ(S(xGetCurrentUserDirectory()), "/.local/share/");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(S(xGetCurrentUserDirectory()), "/home/player/.local/share/");
    // The pointer is now used only to tell an unset variable from an empty one, so that the
    // environment is restored exactly.
    if (szHome)
        setenv("HOME", sHome.c_str(), 1);
    else
        unsetenv("HOME");

    EXPECT_EQ(S(xGetCurrentUserSaveGameDirectory()), "/dir//");
}

namespace
{
// A master archive written for the test, with explicit folder entries.
class xDirectoryZipTest : public xDirectoryTest
{
protected:
    // The base set-up comes first because the archive is written into its folder. A failed ASSERT
    // here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        xDirectoryTest::SetUp();
        std::string const sZip = Path("master.zip");
        int iError = 0;
        zip_t* const pZip = zip_open(sZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &iError);
        ASSERT_NE(pZip, nullptr);
        for (char const* szFolder : {"a/", "a/b/", "a/b/c/", "top/"})
            ASSERT_GE(zip_dir_add(pZip, szFolder, ZIP_FL_ENC_UTF_8), 0);
        for (char const* szFile : {"a/f.xt", "a/b/g.xt", "root.ini"})
        {
            // The final 0 leaves the buffer with the caller, and libzip may read it as late as
            // zip_close. A string literal lives long enough.
            zip_source_t* const pSource = zip_source_buffer(pZip, "data", 4, 0);
            ASSERT_GE(zip_file_add(pZip, szFile, pSource, ZIP_FL_ENC_UTF_8), 0);
        }
        // The archive reaches the disk only at this call, so the manager can open it only
        // afterwards.
        ASSERT_EQ(zip_close(pZip), 0);
        ASSERT_TRUE(g_oZipMgr.OpenZipArchive(sZip.c_str()));
    }
    void TearDown() override
    {
        // Closed before the base class cleans up, so the manager does not keep an archive of an
        // ended test open.
        g_oZipMgr.CloseZipArchive();
        xDirectoryTest::TearDown();
    }
};
} // namespace

TEST_F(xDirectoryZipTest, ArchiveFoldersAndListings)
{
    EXPECT_TRUE(xDirectoryExists("/ZZ/"_xs));
    EXPECT_TRUE(xDirectoryExists("/ZZ/a/b/"_xs));
    // Archive folders are found regardless of letter case, although the entry is stored as "a/b/".
    EXPECT_TRUE(xDirectoryExists("/ZZ/A/B/"_xs));
    EXPECT_FALSE(xDirectoryExists("/ZZ/a/f.xt"_xs));
    EXPECT_FALSE(xDirectoryExists("/ZZ/none/"_xs));

    xCDirectoryContent oFolders;
    // Inside the archive neither the pattern nor the flag for whole paths has an effect: "x" still
    // lists "b", and false still gives "/ZZ/a/b/". Device folders honour both.
    xGetDirectorySubDirectories("/ZZ/a/"_xs, oFolders, "x"_xs, false);
    EXPECT_EQ(Entries(oFolders), (std::vector<std::string>{"b=/ZZ/a/b/"}));
    xCDirectoryContent oFiles;
    xGetDirectoryFiles("/ZZ/a/"_xs, oFiles, "*.none"_xs, false);
    EXPECT_EQ(Entries(oFiles), (std::vector<std::string>{"f.xt=/ZZ/a/f.xt"}));

    xCDirectoryContent oTop;
    xGetDirectorySubDirectories("/ZZ/"_xs, oTop, "*"_xs, true);
    xGetDirectoryFiles("/ZZ/"_xs, oTop, "*"_xs, true);
    EXPECT_EQ(Sorted(Entries(oTop)), (std::vector<std::string>{"a=/ZZ/a/", "root.ini=/ZZ/root.ini", "top=/ZZ/top/"}));

    xCDirectoryContent oAll;
    xGetDirectoryFilesRecursive("/ZZ/a/"_xs, oAll, "*"_xs, true);
    // Compared unsorted: the folder's own file has to come before that of its sub-folder.
    EXPECT_EQ(Entries(oAll), (std::vector<std::string>{"f.xt=/ZZ/a/f.xt", "g.xt=/ZZ/a/b/g.xt"}));

    // Archive entries cannot be removed.
    EXPECT_FALSE(xDeleteDirectoryContent("/ZZ/a/"_xs));
    // This folder holds no files, so nothing has to be removed and the answer is true.
    EXPECT_TRUE(xDeleteDirectoryContent("/ZZ/top/"_xs));
}

namespace
{
// Package assets read from a folder of the test through the activity's asset manager.
class xDirectoryAssetTest : public xDirectoryTest
{
protected:
    // The folders cover three cases: Data holds files, Empty holds nothing, and Only holds no file
    // of its own but a sub-folder with one.
    void SetUp() override
    {
        xDirectoryTest::SetUp();
        MakeFolder("apk/Data/Sub");
        MakeFolder("apk/Empty");
        MakeFolder("apk/Only/Sub");
        MakeFile("apk/root.ini", "r");
        MakeFile("apk/Data/a.xt", "a");
        MakeFile("apk/Data/b.png", "b");
        MakeFile("apk/Data/Sub/c.xt", "c");
        MakeFile("apk/Only/Sub/x", "x");
        m_oActivity.assetManager = xHost::CreateAssetManager(Path("apk").c_str());
        ASSERT_NE(m_oActivity.assetManager, nullptr);
        // The activity is registered last, when its asset manager is known to exist.
        xAndroid::_SetActivity(&m_oActivity);
    }
    void TearDown() override
    {
        // Undone in reverse order: the activity is withdrawn first, so nothing can reach the asset
        // manager through it once that is destroyed.
        xAndroid::_SetActivity(nullptr);
        xHost::DestroyAssetManager(m_oActivity.assetManager);
        xDirectoryTest::TearDown();
    }

    // The braces set the other members to zero; the fixture fills in just the asset manager.
    ANativeActivity m_oActivity{};
};
} // namespace

TEST_F(xDirectoryAssetTest, AssetFoldersExistWhenTheyListAFile)
{
    EXPECT_TRUE(xDirectoryExists("/AA/"_xs));
    EXPECT_TRUE(xDirectoryExists("/AA/Data/"_xs));
    EXPECT_TRUE(xDirectoryExists("/AA/Data/Sub/"_xs));
    EXPECT_FALSE(xDirectoryExists("/AA/Empty/"_xs));
    // Android's asset listing gives file names only. A folder with nothing but sub-folders
    // therefore looks the same as a missing one.
    EXPECT_FALSE(xDirectoryExists("/AA/Only/"_xs));
    EXPECT_FALSE(xDirectoryExists("/AA/None/"_xs));
    // With its prefix and last separator the path has 4101 characters. It must be answered like
    // any missing folder, and the string has to outlive the view made from it.
    std::string const sLong = "/AA/" + std::string(4096, 'n') + "/";
    EXPECT_FALSE(xDirectoryExists(xCTStr<char>(sLong.c_str())));
}

TEST_F(xDirectoryAssetTest, AssetListingsKeepTheFolderInThePaths)
{
    xCDirectoryContent oFiles;
    xGetDirectoryFiles("/AA/Data/"_xs, oFiles, "*"_xs, true);
    EXPECT_EQ(Sorted(Entries(oFiles)), (std::vector<std::string>{"a.xt=/AA/Data/a.xt", "b.png=/AA/Data/b.png"}));

    xCDirectoryContent oRoot;
    xGetDirectoryFiles("/AA/"_xs, oRoot, "*"_xs, false);
    // Unlike archive listings, asset listings honour the flag and leave the path empty.
    EXPECT_EQ(Entries(oRoot), (std::vector<std::string>{"root.ini="}));

    // Patterns go through the regular expressions, which match nothing here;
    // asset folders list no sub-folders, so the recursion stays in the folder.
    xCDirectoryContent oOther;
    xGetDirectoryFiles("/AA/Data/"_xs, oOther, "*.xt"_xs, true);
    xGetDirectorySubDirectories("/AA/Data/"_xs, oOther, "*"_xs, true);
    xGetDirectoryFiles("/AA/None/"_xs, oOther, "*"_xs, true);
    EXPECT_TRUE(oOther.IsEmpty());
    xCDirectoryContent oAll;
    xGetDirectoryFilesRecursive("/AA/Data/"_xs, oAll, "*"_xs, true);
    // The two files of Data itself; c.xt in Sub is not reached.
    EXPECT_EQ(oAll.GetCount(), 2u);
}
