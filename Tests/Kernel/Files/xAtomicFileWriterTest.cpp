// Whole-file replacement: all of the new data or the old file untouched.
#include "Common/Kernel/Files/xAtomicFileWriter.h"

#include "Tests/Support/xTestFolder.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class xAtomicFileWriterTest : public xCTestFolder
{
protected:
    // Passes the size along with the data, so an empty string is a write of zero bytes and not a
    // missing argument.
    bool WriteWhole(std::string const& name, std::string const& data) const
    {
        return xCAtomicFileWriter::WriteWholeFile(xCTStr<char>(Path(name).c_str()), data.data(), unsigned(data.size()));
    }
    // Gives the permission bits without the file type. A failed stat gives 0, which a file of mode
    // 0000 would give too.
    unsigned Mode(std::string const& name) const
    {
        struct stat oInfo;
        return stat(Path(name).c_str(), &oInfo) == 0 ? unsigned(oInfo.st_mode & 07777) : 0u;
    }
};
} // namespace

TEST_F(xAtomicFileWriterTest, CreatesAndReplacesWithoutLeftovers)
{
    EXPECT_TRUE(WriteWhole("save.bin", "first"));
    EXPECT_EQ(ReadFile("save.bin"), "first");
    EXPECT_TRUE(WriteWhole("save.bin", "the second, longer"));
    EXPECT_EQ(ReadFile("save.bin"), "the second, longer");
    // Writing nothing is a full replacement as well: the old text must go and an empty file must
    // stay.
    EXPECT_TRUE(WriteWhole("save.bin", ""));
    EXPECT_EQ(ReadFile("save.bin"), "");
    // The listing holds every name in the folder, so a temporary file left by one of the three
    // writes would show up here.
    EXPECT_EQ(List(), "save.bin");
}

TEST_F(xAtomicFileWriterTest, KeepsThePermissionsOfTheTarget)
{
    MakeFile("options.ini", "old");
    // The replacement is a new file, which would get its mode from the defaults of its creation.
    // 0640 must therefore be carried over from the old file.
    ASSERT_EQ(chmod(Path("options.ini").c_str(), 0640), 0);
    EXPECT_TRUE(WriteWhole("options.ini", "new"));
    EXPECT_EQ(Mode("options.ini"), 0640u);
}

TEST_F(xAtomicFileWriterTest, RefusedTargetsKeepTheirContent)
{
    MakeFile("locked.bin", "keep");
    // A rename needs write permission for the folder, not for the file it replaces. The refusal of
    // a read-only target has to come from the writer itself.
    ASSERT_EQ(chmod(Path("locked.bin").c_str(), 0444), 0);
    EXPECT_FALSE(WriteWhole("locked.bin", "lost"));
    EXPECT_EQ(ReadFile("locked.bin"), "keep");

    std::filesystem::create_directory(Path("folder"));
    EXPECT_FALSE(WriteWhole("folder", "x"));
    EXPECT_FALSE(WriteWhole("missing/file.bin", "x"));
    EXPECT_FALSE(WriteWhole("folder/", "x"));
    EXPECT_FALSE(xCAtomicFileWriter::WriteWholeFile(xCTStr<char>(), "x", 1));
    // Refused writes leave no temporary file and do not create the missing parent folder.
    EXPECT_EQ(List(), "folder locked.bin");
    EXPECT_EQ(List("folder"), "");
}

TEST_F(xAtomicFileWriterTest, AnUncommittedWriteLeavesTheOriginal)
{
    MakeFile("profile.sav", "original");
    {
        // The inner scope ends the writer without a Commit, so its destructor has to drop the
        // unfinished data.
        xCAtomicFileWriter oWriter;
        ASSERT_TRUE(oWriter.Open(xCTStr<char>(Path("profile.sav").c_str())));
        EXPECT_TRUE(oWriter.Write("par", 3));
        // Written data stays out of the target until the commit, so a reader still sees the whole
        // old file.
        EXPECT_EQ(ReadFile("profile.sav"), "original");
    }
    EXPECT_EQ(ReadFile("profile.sav"), "original");
    EXPECT_EQ(List(), "profile.sav");

    // The target turned into a folder before the commit: the rename fails and nothing is left behind.
    xCAtomicFileWriter oWriter;
    ASSERT_TRUE(oWriter.Open(xCTStr<char>(Path("progress.sav").c_str())));
    EXPECT_TRUE(oWriter.Write("data", 4));
    // The target did not exist at Open. A file cannot be renamed onto a folder, so Commit fails
    // although all the data was written.
    std::filesystem::create_directory(Path("progress.sav"));
    std::filesystem::create_directory(Path("progress.sav/inside"));
    EXPECT_FALSE(oWriter.Commit());
    // A failed commit also closes the writer: it cannot be retried, and later writes answer false.
    EXPECT_FALSE(oWriter.IsOpen());
    EXPECT_FALSE(oWriter.Write("x", 1));
    EXPECT_EQ(List(), "profile.sav progress.sav");
}

TEST_F(xAtomicFileWriterTest, WritesInPiecesAndFollowsLinks)
{
    MakeFile("real.bin", "old");
    ASSERT_EQ(symlink(Path("real.bin").c_str(), Path("link.bin").c_str()), 0);
    xCAtomicFileWriter oWriter;
    // The link has to be resolved before the rename. A rename onto link.bin itself would replace
    // the link by a plain file and leave "old" in real.bin.
    ASSERT_TRUE(oWriter.Open(xCTStr<char>(Path("link.bin").c_str())));
    EXPECT_TRUE(oWriter.Write("ab", 2));
    EXPECT_TRUE(oWriter.Write("", 0));
    EXPECT_TRUE(oWriter.Write("cd", 2));
    EXPECT_TRUE(oWriter.Commit());
    EXPECT_EQ(ReadFile("real.bin"), "abcd");
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.bin")));
    EXPECT_EQ(List(), "link.bin real.bin");
}

TEST_F(xAtomicFileWriterTest, TemporariesOfEndedProcessesAreRemoved)
{
    // A process that has ended: its id names no process any more.
    pid_t const iDead = fork();
    ASSERT_GE(iDead, 0);
    if (iDead == 0)
        _exit(0);
    // An ended child keeps its process number until it is waited for, so it would still look alive
    // without this call.
    ASSERT_EQ(waitpid(iDead, nullptr, 0), iDead);
    std::string const sDead = std::to_string(iDead);
    std::string const sLive = std::to_string(getpid());

    MakeFile("Settings.ini", "old");
    // A leftover is removed when its name is a dot, the target's name, ".tmp_", the number of an
    // ended process, an underscore and a decimal number. For process 4711 that is
    // ".Settings.ini.tmp_4711_0"; a missing or mixed part keeps the file.
    struct
    {
        std::string m_sName;
        bool m_bKept;
    } const aCases[] = {
        {".Settings.ini.tmp_" + sDead + "_0", false},
        {".Settings.ini.tmp_" + sDead + "_17", false},
        // A writer of this process may still be at work.
        {".Settings.ini.tmp_" + sLive + "_3", true},
        // Another target's, and names that are not temporaries.
        {".Other.ini.tmp_" + sDead + "_1", true},
        {".Settings.ini.tmp_" + sDead + "_", true},
        {".Settings.ini.tmp_" + sDead + "_1x", true},
        {".Settings.ini.tmp_x" + sDead + "_1", true},
        {".Settings.ini.tmp__1", true},
        {"Settings.ini.tmp_" + sDead + "_1", true},
    };
    for (auto const& rCase : aCases)
        MakeFile(rCase.m_sName, "left over");
    // The cleanup is part of an ordinary write to the target, so all the leftovers must be in
    // place before it.
    EXPECT_TRUE(WriteWhole("Settings.ini", "new"));
    EXPECT_EQ(ReadFile("Settings.ini"), "new");
    for (auto const& rCase : aCases)
        EXPECT_EQ(std::filesystem::exists(Path(rCase.m_sName)), rCase.m_bKept) << rCase.m_sName;
}

// A write past the file-size limit fails like a full disk: the old file stays
// and the writer says why.
TEST_F(xAtomicFileWriterTest, AWritePastTheFileSizeLimitKeepsTheOldFileAndSaysWhy)
{
    MakeFile("save.bin", "old");
    std::string const sPath = Path("save.bin");
    // The size limit and the ignored signal hold for a whole process, so they are set in a child
    // and do not reach the other tests.
    pid_t const iChild = fork();
    ASSERT_GE(iChild, 0);
    if (iChild == 0)
    {
        // By default this signal ends the process at the limit. Ignored, it lets the write fail
        // with EFBIG instead.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit const oLimit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &oLimit);
        // Four times the limit of 4096 bytes, so the data cannot fit even if a first part is
        // accepted.
        std::string const sBig(16384, 'x');
        xCAtomicFileWriter oWriter;
        bool const bOpen = oWriter.Open(xCTStr<char>(sPath.c_str()));
        bool const bWritten = oWriter.Write(sBig.data(), unsigned(sBig.size()));
        bool const bCommitted = oWriter.Commit();
        // _exit runs no destructors, so the temporary file must already be gone after the failed
        // Write and Commit. GetError must still give the reason of the write, not one from the
        // later Commit.
        _exit(!bOpen ? 3 : bWritten || bCommitted ? 1 : oWriter.GetError() == EFBIG ? 0 : 2);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "1: the write was said to succeed, 2: another reason, 3: no open";
    EXPECT_EQ(ReadFile("save.bin"), "old");
    EXPECT_EQ(List(), "save.bin");

    xCAtomicFileWriter oWriter;
    EXPECT_FALSE(oWriter.Open(xCTStr<char>(Path("").c_str())));
    EXPECT_NE(oWriter.GetError(), 0);
}
