// Single-file operations: deletion, read-only state, size and modification time.
#include "Common/Kernel/Files/xFileFunctions.h"

#include "Tests/Support/xTestFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
class xFileFunctionsTest : public xCTestFolder
{
protected:
    // Each call overwrites m_sPath and returns a view of it, so a result is good only until the
    // next P. Use it within the expression that made it.
    xCTStr<char> P(std::string const& name)
    {
        m_sPath = Path(name);
        return xCTStr<char>(m_sPath.c_str());
    }
    unsigned Mode(std::string const& name) const
    {
        struct stat oInfo;
        // The mask 07777 keeps the set-id and sticky bits beside the permissions. A failed stat
        // gives 0, which differs from each mode expected below.
        return stat(Path(name).c_str(), &oInfo) == 0 ? unsigned(oInfo.st_mode & 07777) : 0u;
    }

    std::string m_sPath;
};
} // namespace

TEST_F(xFileFunctionsTest, DeleteMoveCopy)
{
    MakeFile("a.txt", "x");
    EXPECT_FALSE(xMoveFile(P("a.txt"), "b.txt"_xs));
    EXPECT_FALSE(xCopyFile(P("a.txt"), "b.txt"_xs));
    // Moving and copying were refused and left the source alone, so there is still a file to
    // delete; the second deletion fails because it is gone.
    EXPECT_TRUE(xDeleteFile(P("a.txt")));
    EXPECT_FALSE(xDeleteFile(P("a.txt")));
    EXPECT_EQ(List(), "");
}

TEST_F(xFileFunctionsTest, ReadOnlyClearsAndRestoresOnlyWriteBits)
{
    MakeFile("f.ini", "x");
    ASSERT_EQ(chmod(Path("f.ini").c_str(), 0664), 0);
    EXPECT_FALSE(xFileIsReadOnly(P("f.ini")));

    EXPECT_TRUE(xSetFileReadOnly(P("f.ini"), true));
    EXPECT_EQ(Mode("f.ini"), 0444u);
    EXPECT_TRUE(xFileIsReadOnly(P("f.ini")));

    EXPECT_TRUE(xSetFileReadOnly(P("f.ini"), false));
    // The result is 0644, not the 0664 of the start: making a file writable gives the write bit
    // back to the owner alone, since the earlier group bit is not remembered.
    EXPECT_EQ(Mode("f.ini"), 0644u);
    EXPECT_FALSE(xFileIsReadOnly(P("f.ini")));

    // Execute and set-group bits survive both ways.
    ASSERT_EQ(chmod(Path("f.ini").c_str(), 02750), 0);
    EXPECT_TRUE(xSetFileReadOnly(P("f.ini"), true));
    // 02750 without the write bits 0222 is 02550; adding the owner's 0200 gives 02750 again.
    EXPECT_EQ(Mode("f.ini"), 02550u);
    EXPECT_TRUE(xSetFileReadOnly(P("f.ini"), false));
    EXPECT_EQ(Mode("f.ini"), 02750u);

    // A missing file counts as read-only, so a true answer does not prove that the file exists.
    EXPECT_TRUE(xFileIsReadOnly(P("missing")));
    EXPECT_FALSE(xSetFileReadOnly(P("missing"), true));
    EXPECT_FALSE(xSetFileReadOnly(P("missing"), false));
}

TEST_F(xFileFunctionsTest, SizeAndTime)
{
    MakeFile("data.bin", std::string(1234, 'z'));
    EXPECT_EQ(xGetFileSize(P("data.bin")), 1234u);
    EXPECT_EQ(xGetFileSize(P("missing")), 0u);

    std::filesystem::last_write_time(Path("data.bin"), std::filesystem::file_time_type::clock::now());
    struct stat oInfo;
    ASSERT_EQ(stat(Path("data.bin").c_str(), &oInfo), 0);
    EXPECT_EQ(xGetFileLastModifTime(P("data.bin")), xInt64(oInfo.st_mtime));
    EXPECT_NE(xGetFileLastModifTime(P("data.bin")), 0);
    // 0 stands for a missing file, which is why the real date above must differ from it.
    EXPECT_EQ(xGetFileLastModifTime(P("missing")), 0);
}

// Sizes past what a signed and an unsigned 32-bit offset hold, on sparse files
// that take no room on the disk.
TEST_F(xFileFunctionsTest, SizesAbove2GiB)
{
    static_assert(sizeof(off_t) == 8, "file offsets are 64-bit on every target");
    // 2^31 + 1 would be negative in a signed 32-bit size, and 2^32 + 5 would shrink to 5 in an
    // unsigned one.
    for (xUInt64 const uSize : {(xUInt64(1) << 31) + 1, (xUInt64(1) << 32) + 5})
    {
        SCOPED_TRACE(uSize);
        MakeFile("big.bin", "");
        // Growing a file by truncate leaves a hole instead of written data.
        if (truncate(Path("big.bin").c_str(), off_t(uSize)) != 0)
            GTEST_SKIP() << "the file system takes no file of " << uSize << " bytes: " << std::strerror(errno);
        struct stat oInfo;
        ASSERT_EQ(stat(Path("big.bin").c_str(), &oInfo), 0);
        // st_blocks counts units of 512 bytes. More than 1 MiB in use for an empty hole means that
        // the disk space was really taken.
        if (xUInt64(oInfo.st_blocks) * 512 > (xUInt64(1) << 20))
        {
            // GTEST_SKIP returns at once, so the file has to go first.
            std::remove(Path("big.bin").c_str());
            GTEST_SKIP() << "the file system has no sparse files: the test would fill the disk";
        }
        EXPECT_EQ(xGetFileSize(P("big.bin")), uSize);
        std::remove(Path("big.bin").c_str());
    }
}
