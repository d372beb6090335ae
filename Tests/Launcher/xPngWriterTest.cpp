// The PNG writer read back by libpng: size, every pixel, and the refusals.
#include "Platform/Host/Launcher/xPngWriter.h"

#include "Tests/Launcher/xLauncherTestFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

TEST(xPngWriterTest, LibpngReadsBackEveryPixel)
{
    xCLauncherTestFolder const oFolder;
    std::string const sPath = oFolder.Path() + "/image.png";
    uint32_t const u32Width = 7, u32Height = 3;
    std::vector<uint8_t> vPixels(u32Width * u32Height * 4);
    for (std::size_t i = 0; i < vPixels.size(); ++i)
        vPixels[i] = uint8_t(i * 37 + 11);
    std::string sError;
    ASSERT_TRUE(xLauncher::WritePngRgba(sPath, u32Width, u32Height, vPixels.data(), sError)) << sError;

    png_image oImage{};
    oImage.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&oImage, sPath.c_str())) << oImage.message;
    EXPECT_EQ(oImage.width, u32Width);
    EXPECT_EQ(oImage.height, u32Height);
    oImage.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> vRead(PNG_IMAGE_SIZE(oImage));
    ASSERT_TRUE(png_image_finish_read(&oImage, nullptr, vRead.data(), 0, nullptr)) << oImage.message;
    EXPECT_EQ(vRead, vPixels);
}

TEST(xPngWriterTest, RefusesEmptyImagesAndUnwritablePaths)
{
    uint8_t const au8Pixel[4] = {1, 2, 3, 4};
    std::string sError;
    EXPECT_FALSE(xLauncher::WritePngRgba("/tmp/never.png", 0, 1, au8Pixel, sError));
    EXPECT_EQ(sError, "no image to write");
    EXPECT_FALSE(xLauncher::WritePngRgba("/tmp/never.png", 1, 1, nullptr, sError));
    EXPECT_FALSE(xLauncher::WritePngRgba("/nonexistent/folder/a.png", 1, 1, au8Pixel, sError));
    EXPECT_EQ(sError, "cannot write \"/nonexistent/folder/a.png\"");
}
