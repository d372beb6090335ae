// The PNG writer read back by libpng: size, every pixel, the refusals, and
// an old file that a failed write leaves whole.
#include "Platform/Host/Launcher/xPngWriter.h"

#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <cmath>
#include <vector>

namespace
{
// Reads in binary and through streambuf iterators, which skip no whitespace, so the bytes compare
// exactly. A file that cannot be opened gives an empty string, so a test that expects content
// fails on the comparison.
std::string ReadFile(std::string const& path)
{
    std::ifstream oFile(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

// The names in a folder, to see that no temporary file was left.
std::vector<std::string> ListFolder(std::string const& path)
{
    std::vector<std::string> vNames;
    for (std::filesystem::directory_entry const& rEntry : std::filesystem::directory_iterator(path))
        vNames.push_back(rEntry.path().filename().string());
    // directory_iterator gives names in no set order; sorting lets the tests compare with a
    // literal list.
    std::sort(vNames.begin(), vNames.end());
    return vNames;
}

// Noise does not compress: the file is about as big as the pixels.
std::vector<uint8_t> NoisePixels(uint32_t width, uint32_t height)
{
    // The fixed seed gives the same noise in every run.
    std::mt19937 oRandom(7);
    std::vector<uint8_t> vPixels(std::size_t(width) * height * 4);
    for (uint8_t& rByte : vPixels)
        rByte = uint8_t(oRandom());
    return vPixels;
}
} // namespace

TEST(xPngWriterTest, LibpngReadsBackEveryPixel)
{
    xCLauncherTestFolder const oFolder;
    std::string const sPath = oFolder.Path() + "/image.png";
    uint32_t const u32Width = 7, u32Height = 3;
    std::vector<uint8_t> vPixels(u32Width * u32Height * 4);
    // 37 is odd, so no value repeats within 256 bytes and all 84 bytes here differ: byte 0 is 11,
    // byte 6 is 233, byte 7 is 270 - 256 = 14. A swapped channel or a shifted row therefore shows
    // up, and alpha varies too.
    for (std::size_t i = 0; i < vPixels.size(); ++i)
        vPixels[i] = uint8_t(i * 37 + 11);
    std::string sError;
    ASSERT_TRUE(xLauncher::WritePngRgba(sPath, u32Width, u32Height, vPixels.data(), sError)) << sError;

    png_image oImage{};
    // libpng's simplified API refuses an image whose version is not set before the read begins.
    oImage.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&oImage, sPath.c_str())) << oImage.message;
    EXPECT_EQ(oImage.width, u32Width);
    EXPECT_EQ(oImage.height, u32Height);
    // Set between begin and finish: begin fills in the file's own format, and PNG_IMAGE_SIZE
    // depends on the one asked for, here 7 * 3 * 4 = 84 bytes.
    oImage.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> vRead(PNG_IMAGE_SIZE(oImage));
    ASSERT_TRUE(png_image_finish_read(&oImage, nullptr, vRead.data(), 0, nullptr)) << oImage.message;
    EXPECT_EQ(vRead, vPixels);
}

// Shading as a frame has it (gradients in both directions, a lit spot, flat
// areas): every row filter is exercised, libpng reads back every pixel, and
// the file is a small part of the pixels.
TEST(xPngWriterTest, ShadedFramesRoundTripAndPackSmall)
{
    xCLauncherTestFolder const oFolder;
    std::string const sPath = oFolder.Path() + "/frame.png";
    uint32_t const u32Width = 640, u32Height = 360;
    std::vector<uint8_t> vPixels(std::size_t(u32Width) * u32Height * 4);
    for (uint32_t y = 0; y < u32Height; ++y)
        for (uint32_t x = 0; x < u32Width; ++x)
        {
            uint8_t* const p = &vPixels[(std::size_t(y) * u32Width + x) * 4];
            // A cone of light, 120 at (320, 270) and gone 120 pixels away: at (350, 310) the
            // distance is 50, which leaves 70. The casts to int matter, as x - 320 in uint32_t
            // would wrap to the left of the centre.
            int const iSpot = std::max(0, 120 - int(std::hypot(int(x) - 320, int(y) - 270)));
            // The top 120 rows are flat in red and green. Below them the gradient and the spot add
            // up: at (350, 310) red is 70 + 70 = 140 and green 103 + 70 = 173.
            p[0] = uint8_t(y < 120 ? 164 : std::min(255, int(x) / 5 + iSpot));
            p[1] = uint8_t(y < 120 ? 164 : std::min(255, int(y) / 3 + iSpot));
            // Blue is a checkerboard of 36 by 13 pixel cells over the whole frame, the flat band
            // included.
            p[2] = uint8_t(((x / 36) + (y / 13)) % 2 ? 90 : 120);
            p[3] = 255;
        }
    std::string sError;
    ASSERT_TRUE(xLauncher::WritePngRgba(sPath, u32Width, u32Height, vPixels.data(), sError)) << sError;
    png_image oImage{};
    oImage.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&oImage, sPath.c_str())) << oImage.message;
    oImage.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> vRead(PNG_IMAGE_SIZE(oImage));
    ASSERT_TRUE(png_image_finish_read(&oImage, nullptr, vRead.data(), 0, nullptr)) << oImage.message;
    EXPECT_EQ(vRead, vPixels);
    // The pixels take 921600 bytes, so the file must stay below 92160; a writer that stored them
    // uncompressed would pass the round trip but not this.
    EXPECT_LT(ReadFile(sPath).size(), vPixels.size() / 10);
}

TEST(xPngWriterTest, RefusesEmptyImagesAndUnwritablePaths)
{
    uint8_t const au8Pixel[4] = {1, 2, 3, 4};
    std::string sError;
    EXPECT_FALSE(xLauncher::WritePngRgba("/tmp/never.png", 0, 1, au8Pixel, sError));
    EXPECT_EQ(sError, "no image to write");
    EXPECT_FALSE(xLauncher::WritePngRgba("/tmp/never.png", 1, 1, nullptr, sError));
    EXPECT_FALSE(xLauncher::WritePngRgba("/nonexistent/folder/a.png", 1, 1, au8Pixel, sError));
    EXPECT_EQ(sError, "cannot write \"/nonexistent/folder/a.png\": No such file or directory");
}

TEST(xPngWriterTest, ReplacesAnOldFileAndKeepsItsPermissions)
{
    xCLauncherTestFolder const oFolder;
    std::string const sPath = oFolder.Path() + "/shot.png";
    // The unnamed stream is destroyed at the end of the statement, so the old text is flushed and
    // closed before the writer runs.
    std::ofstream(sPath) << "an old screenshot that is longer than the new one will be, by far, ......................"
                            "..................................................................................";
    // 0640 differs both from the 0644 that a umask of 022 gives a new file and from mkstemp's
    // 0600, so finding it afterwards means it was carried over.
    ASSERT_EQ(chmod(sPath.c_str(), 0640), 0);
    uint8_t const au8Pixel[4] = {9, 8, 7, 6};
    std::string sError;
    ASSERT_TRUE(xLauncher::WritePngRgba(sPath, 1, 1, au8Pixel, sError)) << sError;
    // Nothing of the old file's tail is left behind the new one.
    std::string const sNew = ReadFile(sPath);
    EXPECT_EQ(sNew.find("old screenshot"), std::string::npos);
    // A PNG ends with the IEND chunk, which has no data: its four type bytes and a four-byte CRC
    // are the last eight bytes of the file.
    EXPECT_EQ(sNew.substr(sNew.size() - 8, 4), "IEND");
    struct stat oStat;
    ASSERT_EQ(stat(sPath.c_str(), &oStat), 0);
    EXPECT_EQ(oStat.st_mode & 07777, 0640u);
    EXPECT_EQ(ListFolder(oFolder.Path()), std::vector<std::string>{"shot.png"});
}

TEST(xPngWriterTest, ATargetThatCannotBeReplacedIsLeftAsItWas)
{
    // A folder with content: the new file cannot be renamed over it.
    xCLauncherTestFolder const oFolder;
    std::string const sTarget = oFolder.Path() + "/shot.png";
    ASSERT_EQ(mkdir(sTarget.c_str(), 0755), 0);
    std::ofstream(sTarget + "/inside") << "kept";
    uint8_t const au8Pixel[4] = {1, 2, 3, 4};
    std::string sError;
    EXPECT_FALSE(xLauncher::WritePngRgba(sTarget, 1, 1, au8Pixel, sError));
    // The system's text for EISDIR, which rename gives when a file would replace a folder.
    EXPECT_EQ(sError, "cannot write \"" + sTarget + "\": Is a directory");
    EXPECT_EQ(ReadFile(sTarget + "/inside"), "kept");
    EXPECT_EQ(ListFolder(oFolder.Path()), std::vector<std::string>{"shot.png"});
}

TEST(xPngWriterTest, AFifoOrALinkAtThePathIsNeverReplaced)
{
    xCLauncherTestFolder const oFolder;
    std::string const sRoot = oFolder.Path();
    std::ofstream(sRoot + "/real.png") << "kept";
    ASSERT_EQ(mkfifo((sRoot + "/fifo.png").c_str(), 0644), 0);
    // Link targets resolve from the link's own folder, so this one leads to real.png, while
    // gone.png does not exist.
    ASSERT_EQ(symlink("real.png", (sRoot + "/link.png").c_str()), 0);
    ASSERT_EQ(symlink("gone.png", (sRoot + "/dangling.png").c_str()), 0);
    uint8_t const au8Pixel[4] = {1, 2, 3, 4};
    for (char const* szName : {"fifo.png", "link.png", "dangling.png"})
    {
        std::string const sPath = sRoot + "/" + szName;
        struct stat oBefore;
        // lstat looks at the link itself; stat would report real.png for one link and fail on the
        // dangling one.
        ASSERT_EQ(lstat(sPath.c_str(), &oBefore), 0);
        std::string sError;
        EXPECT_FALSE(xLauncher::WritePngRgba(sPath, 1, 1, au8Pixel, sError)) << szName;
        EXPECT_EQ(sError, "cannot write \"" + sPath + "\": not a regular file");
        struct stat oAfter;
        ASSERT_EQ(lstat(sPath.c_str(), &oAfter), 0) << szName;
        EXPECT_EQ(oAfter.st_mode & S_IFMT, oBefore.st_mode & S_IFMT) << szName;
        // The same inode as well as the same type: an entry removed and made anew would normally
        // differ here.
        EXPECT_EQ(oAfter.st_ino, oBefore.st_ino) << szName;
    }
    EXPECT_EQ(ReadFile(sRoot + "/real.png"), "kept");
    // Also shows that nothing was created through the dangling link, as gone.png would be listed.
    EXPECT_EQ(ListFolder(sRoot), (std::vector<std::string>{"dangling.png", "fifo.png", "link.png", "real.png"}));
}

TEST(xPngWriterTest, AWriteCutShortKeepsTheOldFileWhole)
{
    xCLauncherTestFolder const oFolder;
    std::string const sPath = oFolder.Path() + "/shot.png";
    uint8_t const au8Old[4] = {10, 20, 30, 40};
    std::string sError;
    ASSERT_TRUE(xLauncher::WritePngRgba(sPath, 1, 1, au8Old, sError)) << sError;
    std::string const sOld = ReadFile(sPath);
    std::vector<uint8_t> const vBig = NoisePixels(64, 64);

    // A child whose files may not grow past 4 KiB writes 16 KiB of noise.
    pid_t const iChild = fork();
    ASSERT_GE(iChild, 0);
    if (iChild == 0)
    {
        // By default SIGXFSZ kills a process that writes past its limit; ignored, the write fails
        // with EFBIG, "File too large", and the writer can report it.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit const oLimit{4096, 4096};
        // Set in the child only, so the test process keeps its own limit.
        setrlimit(RLIMIT_FSIZE, &oLimit);
        std::string sChildError;
        bool const bWritten = xLauncher::WritePngRgba(sPath, 64, 64, vBig.data(), sChildError);
        bool const bReason = sChildError == "cannot write \"" + sPath + "\": File too large";
        // _exit runs no destructors or exit handlers and flushes no buffers copied from the
        // parent, so the child ends here without carrying on as a second test run.
        _exit(bWritten ? 1 : bReason ? 0 : 2);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
    // The exit code means something only if the child exited by itself; one killed by a signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "1: the write was said to succeed, 2: another reason";
    EXPECT_EQ(ReadFile(sPath), sOld);
    EXPECT_EQ(ListFolder(oFolder.Path()), std::vector<std::string>{"shot.png"});
}
