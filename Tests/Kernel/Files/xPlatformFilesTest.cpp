// The editor, external programs and the file chooser on this platform.
#include "Common/Kernel/Files/xPlatformFiles.h"

#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xTestFolder.h"

#include <android/native_activity.h>

namespace
{
// An activity whose external data folder is the test's folder.
class xPlatformFilesTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        // The activity only borrows this pointer, so m_sRoot must not change while the activity is
        // set. That is also why the base fixture is set up first.
        m_oActivity.externalDataPath = m_sRoot.c_str();
        xAndroid::_SetActivity(&m_oActivity);
    }
    void TearDown() override
    {
        // The activity is a member of this fixture, so its address is withdrawn before the fixture
        // goes away.
        xAndroid::_SetActivity(nullptr);
        xCTestFolder::TearDown();
    }

    ANativeActivity m_oActivity{};
};
} // namespace

TEST_F(xPlatformFilesTest, TheEditorGetsATemporaryTextFile)
{
    EXPECT_TRUE(xPlatform::OpenTextEditor("shown in the editor"_xs));
    std::vector<std::filesystem::path> vFiles;
    for (auto const& oEntry : std::filesystem::recursive_directory_iterator(m_sRoot))
        if (oEntry.is_regular_file())
            vFiles.push_back(oEntry.path());
    // A fatal check, because the lines below index the first element.
    ASSERT_EQ(vFiles.size(), 1u);
    EXPECT_EQ(vFiles[0].extension(), ".txt");
    // rfind from position 0 can match only at the very start, so a result of 0 means the name has
    // this prefix.
    EXPECT_EQ(vFiles[0].filename().string().rfind("tmp_", 0), 0u);
    EXPECT_EQ(vFiles[0].parent_path().filename().string().rfind("tmp_", 0), 0u);
    EXPECT_EQ(ReadFile(std::filesystem::relative(vFiles[0], m_sRoot).string()), "shown in the editor");
}

TEST_F(xPlatformFilesTest, NoProgramAndNoChoice)
{
    EXPECT_FALSE(xPlatform::ExecuteProcess("ls"_xs, "-l"_xs));
    // An empty string stands for no choice, whichever value the last flag has.
    EXPECT_TRUE(xPlatform::FileChooserDialog("Open"_xs, "*.xt"_xs, ""_xs, false).IsEmpty());
    EXPECT_TRUE(xPlatform::FileChooserDialog("Save"_xs, "*.xt"_xs, "/tmp/"_xs, true).IsEmpty());
}
