// Path texts: name parts, tests, edits, character classes, simplification and temporary files.
#include "Common/Kernel/Files/xFilePath.h"

#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xTestFolder.h"

#include <android/native_activity.h>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Copies by length instead of stopping at a terminator, so a view that ends in the middle of a
// longer text compares correctly.
std::string S(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

struct xSPathCase
{
    char const* m_szPath;
    char const* m_szExpected;
};

// Runs one path function over a table of inputs and expected texts. EXPECT lets the remaining
// cases run after a failure, and the message names the input.
void ExpectEach(std::initializer_list<xSPathCase> cases, xCTString<char> (*function)(xCTStr<char> const&))
{
    for (xSPathCase const& oCase : cases)
        EXPECT_EQ(S(function(xCTStr<char>(oCase.m_szPath))), oCase.m_szExpected) << oCase.m_szPath;
}

// The same for functions that return a view instead of an owned text: the return type is part of
// the function pointer's type, so one helper cannot take both.
void ExpectEachView(std::initializer_list<xSPathCase> cases, xCTStr<char> (*function)(xCTStr<char> const&))
{
    for (xSPathCase const& oCase : cases)
        EXPECT_EQ(S(function(xCTStr<char>(oCase.m_szPath))), oCase.m_szExpected) << oCase.m_szPath;
}
} // namespace

TEST(xFilePathTest, FileNameAndExtensions)
{
    // The name is what follows the last separator, so a path that ends in one has an empty name.
    ExpectEachView({{"dir/file.tar.gz", "file.tar.gz"}, {"dir/", ""}, {"file", "file"}, {"/a/b", "b"}, {"", ""}},
                   &xFilePath::GetFileName);
    // The search starts at the first dot of the file name, so the dot in "dir.old" does not count,
    // and ".hidden" is extension from end to end.
    ExpectEachView({{"dir.old/file.tar.gz", ".tar.gz"}, {"dir.old/file", ""}, {"a.b", ".b"}, {".hidden", ".hidden"}},
                   &xFilePath::GetAllExtensions);
    // Here the last dot of the whole path decides, folders included: "dir.old/file" gives
    // ".old/file". Callers that may pass a name without an extension must expect this.
    ExpectEachView({{"dir.old/file", ".old/file"}, {"a/file.tar.gz", ".gz"}, {"file", ""}},
                   &xFilePath::GetLastExtension);
    ExpectEach({{"dir.old/file.tar.gz", "dir.old/file"}, {"dir.old/file", "dir.old/file"}, {"x.y", "x"}},
               &xFilePath::RemoveAllExtensions);
    ExpectEach({{"dir.old/file.tar.gz", "file"}, {"dir/", ""}, {"name", "name"}},
               &xFilePath::GetFileNameWithoutAllExtensions);
}

TEST(xFilePathTest, ViewsKeepTheConstFlag)
{
    xCTStr<char> const sConst = "dir/file.png"_xs;
    EXPECT_TRUE(xFilePath::GetFileName(sConst).IsConst());
    EXPECT_TRUE(xFilePath::GetAllExtensions(sConst).IsConst());
    // "dir/" has 4 characters: the result points into the caller's text at that offset and copies
    // nothing, so it lives no longer than that text.
    EXPECT_EQ(xFilePath::GetFileName(sConst).Sz(), sConst.Sz() + 4);

    xCTStr<char> const sPlain("dir/file.png");
    // Text built from a plain pointer has no const flag, and the view must not claim one.
    EXPECT_FALSE(xFilePath::GetFileName(sPlain).IsConst());
    EXPECT_FALSE(xFilePath::GetLastExtension(sPlain).IsConst());
}

TEST(xFilePathTest, Directories)
{
    // The result keeps its ending separator, but one at the end of the input is passed over first:
    // "a/b/" gives the parent "a/", and "/" has no parent.
    ExpectEach({{"dir/file", "dir/"}, {"/file", "/"}, {"file", ""}, {"a/b/", "a/"}, {"/", ""}, {"", ""}, {"a/b/c", "a/b/"}},
               &xFilePath::GetDirectory);
    // Gives just the innermost folder. Unlike above, an ending separator marks the path itself as
    // that folder, so "a/b/" gives "b/". The root has no name, so "/c" gives nothing.
    ExpectEach({{"a/b/c.txt", "b/"}, {"b/c", "b/"}, {"/c", ""}, {"/a/b", "a/"}, {"a/b/", "b/"}, {"c", ""}, {"/", ""}},
               &xFilePath::GetLastDirectory);
}

TEST(xFilePathTest, PathTests)
{
    EXPECT_TRUE(xFilePath::IsAbsolute("C:/x"_xs));
    EXPECT_TRUE(xFilePath::IsAbsolute("/x"_xs));
    EXPECT_FALSE(xFilePath::IsAbsolute("x/y"_xs));

    // Relative means that the first part is exactly "." or "..". "a/b" is thus neither absolute
    // nor relative, and ".a" is an ordinary name.
    for (char const* szRelative : {".", "..", "./a", "../a"})
        EXPECT_TRUE(xFilePath::IsRelative(xCTStr<char>(szRelative))) << szRelative;
    for (char const* szOther : {"a/b", "", ".a", "..a", "/a"})
        EXPECT_FALSE(xFilePath::IsRelative(xCTStr<char>(szOther))) << szOther;

    // Names read from player-writable files must stay below their root.
    for (char const* szOutside : {"..", "../a", "a/../..", "a/b/../../../c", "./../a", "..\\a", "a\\..\\..", "/a",
                                  "\\a", "C:a", "a//../../b"})
        EXPECT_TRUE(xFilePath::LeavesRoot(xCTStr<char>(szOutside))) << szOutside;
    // Think of a depth that must not fall below 0: "a/b/../c" goes 1, 2, 1, 2 and stays inside,
    // while "a/../.." goes 1, 0, -1 and leaves. Empty parts and "." add no depth, so "a//b/../.."
    // ends at 0. "a.." and "..." are names, and a backslash separates like a slash.
    for (char const* szInside : {"", "a", "a/..", "a/b/../c", "./a", "a/./../b", "..a", "a..", "a/...", "a/..b/c",
                                 "a\\b\\..", "a//b/../.."})
        EXPECT_FALSE(xFilePath::LeavesRoot(xCTStr<char>(szInside))) << szInside;

    EXPECT_TRUE(xFilePath::IsDirectorySyntax("a/"_xs));
    EXPECT_FALSE(xFilePath::IsDirectorySyntax("a"_xs));
    // An empty path has no last character to be a separator.
    EXPECT_FALSE(xFilePath::IsDirectorySyntax(""_xs));
}

TEST(xFilePathTest, FileExtensionList)
{
    // Entries match the end of the path whatever the case, empty entries are skipped, and a dot is
    // not required ("gz"). The path must be longer than the entry with its star counted: "a.png"
    // and "*.png" both have 5 characters and do not match, "ab.png" has 6 and does.
    struct xSCase
    {
        char const* m_szPath;
        char const* m_szList;
        bool m_bExpected;
    } const aCases[] = {
        {"ab.png", "*.png;.jpg", true}, {"a.png", "*.png", false},     {"a.png", ".PNG", true},
        {"A.JPG", ".bmp;;.jpg", true},  {"a.gif", "*.png;.jpg", false}, {"a.png", "", false},
        {".png", ".png", false},        {"x.tar.gz", ";gz;", true},
    };
    for (xSCase const& oCase : aCases)
        EXPECT_EQ(xFilePath::TestFileExtensionList(xCTStr<char>(oCase.m_szPath), xCTStr<char>(oCase.m_szList), ';'),
                  oCase.m_bExpected)
            << oCase.m_szPath << " " << oCase.m_szList;
}

TEST(xFilePathTest, InPlaceEdits)
{
    xCTString<char> sPath("a\\b\\c"_xs);
    // A text flagged const rests on memory that must not be written, such as a literal, so an edit
    // has to move it to a buffer of its own first. The cleared flag below shows that this
    // happened.
    ASSERT_TRUE(sPath.IsConst());
    xFilePath::RectifySeparators(sPath, '\\', '/');
    EXPECT_EQ(S(sPath), "a/b/c");
    EXPECT_FALSE(sPath.IsConst());

    xCTString<char> sShared("no/change"_xs);
    xFilePath::RectifySeparators(sShared, '\\', '/');
    // No backslash, nothing to replace: the text is neither copied nor unflagged.
    EXPECT_TRUE(sShared.IsConst());

    xCTString<char> sFolder;
    xFilePath::AddEndingSeparatorIfNone(sFolder);
    // An empty folder becomes "/", which names the root instead of the current folder, so callers
    // for whom empty means "here" must test first.
    EXPECT_EQ(S(sFolder), "/");
    xFilePath::AddEndingSeparatorIfNone(sFolder);
    EXPECT_EQ(S(sFolder), "/");
    sFolder = "a";
    xFilePath::AddEndingSeparatorIfNone(sFolder);
    EXPECT_EQ(S(sFolder), "a/");

    // The opening quote alone decides. If it is there, the first and the last character both go,
    // whatever the last one is: "abc without a closing quote becomes ab. Without an opening quote
    // the text stays as it is.
    struct
    {
        char const* m_szText;
        char const* m_szExpected;
    } const aQuotes[] = {{"\"abc\"", "abc"}, {"\"abc", "ab"}, {"\"", ""}, {"abc\"", "abc\""}, {"", ""}};
    for (auto const& oCase : aQuotes)
    {
        xCTString<char> sText(oCase.m_szText);
        xFilePath::ClearQuotes(sText);
        EXPECT_EQ(S(sText), oCase.m_szExpected) << oCase.m_szText;
    }
}

TEST(xFilePathTest, CharacterClasses)
{
    using xFilePath::xSCharSet;
    EXPECT_EQ(xFilePath::CheckCharSet("a@b"_xs), xSCharSet::eUnsafe);
    EXPECT_EQ(xFilePath::CheckCharSet("a%b"_xs), xSCharSet::eForbidden);
    EXPECT_EQ(xFilePath::CheckCharSet("a:b"_xs), xSCharSet::eAllowed);
    // The worst class found in the text wins: forbidden over unsafe, unsafe over allowed.
    EXPECT_EQ(xFilePath::CheckCharSet("@%"_xs), xSCharSet::eForbidden);
    EXPECT_EQ(xFilePath::CheckCharSet(""_xs), xSCharSet::eAllowed);
    EXPECT_EQ(xFilePath::CheckCharSetAndLog("x@"_xs), xSCharSet::eUnsafe);
    for (char const* szForbidden : {"\"", "%", "*", "<", ">", "?", "|", "\t", "\x7f", "\xe9"})
        EXPECT_EQ(xFilePath::CheckCharSet(xCTStr<char>(szForbidden)), xSCharSet::eForbidden) << int(szForbidden[0]);
    // Space and tilde are the two ends of printable ASCII; the control characters below and the
    // codes from 127 up are forbidden.
    EXPECT_EQ(xFilePath::CheckCharSet(unsigned(' ')), xSCharSet::eAllowed);
    EXPECT_EQ(xFilePath::CheckCharSet(unsigned('~')), xSCharSet::eAllowed);
    EXPECT_EQ(xFilePath::CheckCharSet(0xE9u), xSCharSet::eForbidden);
    EXPECT_EQ(xFilePath::CheckCharSet(L"a\u00e9"_xs), xSCharSet::eForbidden);
    EXPECT_EQ(xFilePath::CheckCharSet(L"a@"_xs), xSCharSet::eUnsafe);

    // The '@' at 2 is merely unsafe, so the search goes on to the '*' at 4. The other search
    // likewise passes the forbidden '*' at 1 and stops at the '@' at 3. Neither index covers both
    // classes, and -1 means none was found.
    EXPECT_EQ(xFilePath::GetFirstForbiddenCharacterIndex("ab@c*d?"_xs), 4);
    EXPECT_EQ(xFilePath::GetFirstForbiddenCharacterIndex("abc"_xs), -1);
    EXPECT_EQ(xFilePath::GetFirstForbiddenCharacterIndex(L"ab\u0100"_xs), 2);
    EXPECT_EQ(xFilePath::GetFirstUnsafeCharacterIndex("a*b@c"_xs), 3);
    EXPECT_EQ(xFilePath::GetFirstUnsafeCharacterIndex(L"abc"_xs), -1);
    EXPECT_EQ(xFilePath::GetFirstUnsafeCharacterIndex(L"@"_xs), 0);
}

TEST(xFilePathTest, SafeCharacterSet)
{
    // This is a separate rule from CheckCharSet, not a shorthand for it: ':' is refused here and
    // allowed there, while '%' passes here and is forbidden there.
    EXPECT_FALSE(xFilePath::IsSafeCharset("a:b"_xs));
    EXPECT_TRUE(xFilePath::IsSafeCharset("a%b"_xs));
    EXPECT_TRUE(xFilePath::IsSafeCharset("a/b\\c @"_xs));
    EXPECT_TRUE(xFilePath::IsSafeCharset(""_xs));
    EXPECT_TRUE(xFilePath::IsSafeCharset(L""_xs));
    EXPECT_FALSE(xFilePath::IsSafeCharset(L"a\u00e9"_xs));
    EXPECT_FALSE(xFilePath::IsSafeCharset("caf\xc3\xa9"_xs));
    for (wchar_t wcUnsafe : {L'"', L'*', L':', L'<', L'>', L'?', L'|', L'\n', wchar_t(127)})
        EXPECT_FALSE(xFilePath::IsSafeCharset(wcUnsafe)) << unsigned(wcUnsafe);
    EXPECT_TRUE(xFilePath::IsSafeCharset(L'%'));
}

TEST(xFilePathTest, SimplifyPath)
{
    // A ".." removes the named part before it: in "a/../../b" the first one takes "a", and the
    // second finds nothing to take and stays. Empty parts go first, so "a///../b" is "b". A
    // leading "./" is kept and cannot be taken by "..". Backslashes separate only where the flag
    // is true.
    struct
    {
        char const* m_szPath;
        bool m_bBackslashes;
        char const* m_szExpected;
    } const aCases[] = {
        {"a//b/./c/../d", false, "a/b/d"},
        {"./a", false, "./a"},
        {"a/./b/../c", false, "a/c"},
        {"../x", false, "../x"},
        {"a/../../b", false, "../b"},
        {"/../x", false, "x"},
        {"/a/b/", false, "/a/b/"},
        {"a///../b", false, "b"},
        {"a/./..", false, ""},
        {"./../a", false, "./../a"},
        {"a\\\\b\\.\\c\\..\\d", true, "a\\b\\d"},
        {"a\\\\b", false, "a\\\\b"},
        {"x/y\\..\\z/../w", true, "x/w"},
        {"", false, ""},
    };
    for (auto const& oCase : aCases)
    {
        xCTString<char> sPath(oCase.m_szPath);
        xFilePath::SimplifyPath(sPath, oCase.m_bBackslashes);
        EXPECT_EQ(S(sPath), oCase.m_szExpected) << oCase.m_szPath;
    }

    // The worker below SimplifyPath takes any separator. "." vanishes and ".." takes "c", which
    // leaves "a:b" with no separator at its end.
    xCTString<char> sPath("a:b:.:c:..");
    _xFilePath_SimplifyPath(sPath, ':');
    EXPECT_EQ(S(sPath), "a:b");
}

TEST(xFilePathTest, TemporaryFolderAndFile)
{
    xCTString<char> const sFolder = xFilePath::GetTemporaryDirectory();
    ASSERT_FALSE(sFolder.IsEmpty());
    // The folder comes without an ending separator, or its file name would be empty; this is also
    // why "/" is added in the comparison below. Searching with rfind from 0 matches at the start
    // alone.
    EXPECT_EQ(S(xFilePath::GetFileName(sFolder)).rfind("tmp_", 0), 0u);
    struct stat oInfo;
    ASSERT_EQ(stat(sFolder.Sz(), &oInfo), 0);
    EXPECT_TRUE(S_ISDIR(oInfo.st_mode));

    xCTString<char> const sFile = xFilePath::GetTemporaryFileName(sFolder);
    xCTString<char> const sText = xFilePath::GetTemporaryFileName(sFolder, ".txt"_xs);
    ASSERT_FALSE(sFile.IsEmpty());
    ASSERT_FALSE(sText.IsEmpty());
    EXPECT_EQ(S(xFilePath::GetDirectory(sFile)), S(sFolder) + "/");
    EXPECT_EQ(S(xFilePath::GetLastExtension(sText)), ".txt");
    // The call creates the file and does not merely invent a name, so whoever asks for one has a
    // file to delete.
    ASSERT_EQ(stat(sFile.Sz(), &oInfo), 0);
    EXPECT_TRUE(S_ISREG(oInfo.st_mode));
    EXPECT_EQ(oInfo.st_size, 0);
    EXPECT_NE(S(sFile), S(sText));

    EXPECT_EQ(unlink(sFile.Sz()), 0);
    EXPECT_EQ(unlink(sText.Sz()), 0);
    // rmdir takes only empty folders, so both files go first, and its success shows that nothing
    // else was left there.
    EXPECT_EQ(rmdir(sFolder.Sz()), 0);

    // Without a folder the file goes into a new temporary folder of its own.
    xCTString<char> const sAlone = xFilePath::GetTemporaryFileName(xCTStr<char>());
    ASSERT_FALSE(sAlone.IsEmpty());
    // Whoever passes no folder must remove two things, the file and the folder made for it, and
    // finds the folder through GetDirectory.
    xCTString<char> const sAloneFolder = xFilePath::GetDirectory(sAlone);
    EXPECT_EQ(unlink(sAlone.Sz()), 0);
    EXPECT_EQ(rmdir(sAloneFolder.Sz()), 0);
}

TEST(xFilePathTest, TemporaryFileFailures)
{
    EXPECT_TRUE(xFilePath::GetTemporaryFileName("/nonexistent-folder-of-tests"_xs).IsEmpty());
    // 4100 characters exceed the 4096 that Linux allows for a path. Failure is reported as an
    // empty text, which callers must test before they open the file.
    std::string const sLong(4100, 'a');
    EXPECT_TRUE(xFilePath::GetTemporaryFileName(xCTStr<char>(sLong.c_str())).IsEmpty());
}

namespace
{
using xFilePathTemporaryTest = xCTestFolder;
} // namespace

TEST_F(xFilePathTemporaryTest, TemporaryFoldersGoToTheExternalDataFolder)
{
    // Zeroed but for the one field these calls need; its pointer rests on m_sRoot, which outlives
    // the calls.
    ANativeActivity oActivity{};
    oActivity.externalDataPath = m_sRoot.c_str();
    xAndroid::_SetActivity(&oActivity);
    xCTString<char> const sFolder = xFilePath::GetTemporaryDirectory();
    xCTString<char> const sFile = xFilePath::GetTemporaryFileName(xCTStr<char>());
    // Unset before the assertions: a failing ASSERT leaves the test, and the global activity must
    // not go on pointing at this local variable.
    xAndroid::_SetActivity(nullptr);

    ASSERT_EQ(S(sFolder).rfind(m_sRoot + "/tmp_", 0), 0u) << S(sFolder);
    EXPECT_TRUE(std::filesystem::is_directory(S(sFolder)));
    ASSERT_EQ(S(sFile).rfind(m_sRoot + "/tmp_", 0), 0u) << S(sFile);
    EXPECT_TRUE(std::filesystem::is_regular_file(S(sFile)));
}
