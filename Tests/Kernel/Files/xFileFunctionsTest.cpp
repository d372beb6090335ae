// Single-file operations: deletion, read-only state, size and modification time.
#include "Common/Kernel/Files/xFileFunctions.h"

#include "Tests/Support/xTestFolder.h"

#include <sys/stat.h>

namespace
{
class xFileFunctionsTest : public xCTestFolder
{
protected:
    xCTStr<char> P(std::string const& name)
    {
        m_sPath = Path(name);
        return xCTStr<char>(m_sPath.c_str());
    }
    unsigned Mode(std::string const& name) const
    {
        struct stat oInfo;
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
    EXPECT_EQ(Mode("f.ini"), 0644u);
    EXPECT_FALSE(xFileIsReadOnly(P("f.ini")));

    // Execute and set-group bits survive both ways.
    ASSERT_EQ(chmod(Path("f.ini").c_str(), 02750), 0);
    EXPECT_TRUE(xSetFileReadOnly(P("f.ini"), true));
    EXPECT_EQ(Mode("f.ini"), 02550u);
    EXPECT_TRUE(xSetFileReadOnly(P("f.ini"), false));
    EXPECT_EQ(Mode("f.ini"), 02750u);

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
    EXPECT_EQ(xGetFileLastModifTime(P("missing")), 0);
}
