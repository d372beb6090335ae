// Writes the fuzz targets' seed corpus (Tests/Fuzz/Corpus/<target>/) with the
// engine's own savers and tools: a few small, valid inputs per target, so
// that a short run starts past the formats' first checks. Run it from the
// fuzz tree after a change of a format: xFuzzSeeds <source>/Tests/Fuzz/Corpus
// (with --every-class, into a folder of the build tree, it writes a default
// object of every creatable class, for longer runs).
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestZip.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// A seed larger than this would slow every mutation of it.
constexpr std::size_t c_uMaxSeed = 4096;

std::string g_sCorpus;
bool g_bFailed = false;

void Fail(std::string const& what)
{
    std::fprintf(stderr, "xFuzzSeeds: %s\n", what.c_str());
    g_bFailed = true;
}

void Write(char const* target, std::string const& name, std::string const& bytes)
{
    if (bytes.size() > c_uMaxSeed)
        return Fail(std::string(target) + "/" + name + " is larger than a seed should be");
    std::filesystem::path const oFolder = std::filesystem::path(g_sCorpus) / target;
    std::filesystem::create_directories(oFolder);
    std::ofstream oFile(oFolder / name, std::ios::binary | std::ios::trunc);
    oFile.write(bytes.data(), std::streamsize(bytes.size()));
    if (!oFile)
        Fail("cannot write " + (oFolder / name).string());
}

// Classes from several parts of the engine (or all); a default object of each, saved.
void WriteClassSeeds(bool everyClass)
{
    std::vector<std::string> vNames = {"xCArchive",   "xCLocalText",           "xCUserProfile", "xCHeightMap",
                                       "xCConditionalGameCall", "xCGameLevel", "xCEventTrack"};
    if (everyClass)
    {
        vNames.clear();
        for (xIMetaClass const* pClass : xFuzzClasses::GetClasses())
            vNames.push_back(pClass->GetName().Sz());
    }
    for (std::string const& sName : vNames)
    {
        char const* const szName = sName.c_str();
        xIMetaClass* pMeta = nullptr;
        for (xIMetaClass* pClass : xFuzzClasses::GetClasses())
            if (pClass->GetName().Equals(szName))
                pMeta = pClass;
        if (!pMeta)
        {
            Fail(std::string("no creatable class ") + szName);
            continue;
        }
        xISerializable* const pObject = static_cast<xISerializable*>(pMeta->CreateObject());
        xCMemoryBinaryStream oBinary;
        xCMemoryTextStream oText;
        if (!xISerializable::SaveContentToBinaryStream(*pObject, oBinary) ||
            !xISerializable::SaveContentToTextStream(*pObject, oText))
            Fail(std::string("cannot save ") + szName);
        pMeta->DestroyObject(pObject);
        Write("xClassesFuzz", std::string(szName) + ".xb",
              xFuzzClasses::MakeInput(pMeta->GetId(), 0, oBinary.GetContent().GetData(), oBinary.GetContent().GetCount()));
        Write("xClassesFuzz", std::string(szName) + ".xt",
              xFuzzClasses::MakeInput(pMeta->GetId(), xFuzzClasses::c_u8Text, oText.GetContent().Sz(),
                                      oText.GetContent().GetLength()));
    }
}

// The first byte picks script (even) or options (odd), as xLauncherFuzz reads it.
void WriteLauncherSeeds()
{
    Write("xLauncherFuzz", "script-input",
          std::string("\0", 1) + "0 tap 640 360\n0 key Space\n50 pad 96 # a button\n100 accel 0 9.81 0\n");
    Write("xLauncherFuzz", "script-life",
          std::string("\0", 1) + "500 pause\n1500 resume\n2000 stop\n2500 start\n3000 focus-lost\n3500 focus-gained\n"
                                 "4000 window-lost\n4500 window-new\n5000 low-memory\n5500 config-changed\n"
                                 "6000 save-state\n7000 quit\n");
    std::string const sOptions[] = {"--assets", "a", "--data", "d", "--frames", "10", "--size", "320x200",
                                    "--locale", "fr_FR", "--script", "s.txt", "--screenshot", "s.png",
                                    "--java-init-fails"};
    std::string sArguments("\1", 1);
    for (std::string const& sOption : sOptions)
        sArguments += sOption + std::string("\0", 1);
    sArguments.pop_back();
    Write("xLauncherFuzz", "options", sArguments);
    Write("xLauncherFuzz", "options-help", std::string("\1", 1) + "--help");
}

void WriteResourceSeeds()
{
    Write("xCommandLineFuzz", "zipsource", "-zipsource=m.zip\n-ord=Res/\n-override@Tex@Common\n");
    Write("xCommandLineFuzz", "switches", "-usecache\n-dev=1\n-ord=Res/\n-override@A@B@C\n-usenocache=n\n");
    Write("xUsedResourceCacheFuzz", "records",
          "Tex\r\nui\\a.png\r\nTex/ui!a.png.[RSCTYPE].gen\r\nCommon\nc.txt\n@Common/c.txt.gen\n\nLate\nl.txt\n");
    Write("xUsedResourceCacheFuzz", "cut", "Tex\na.png\nTex/a.gen\nCut\nb.png\n");
    Write("xArchiveIniFuzz", "updates", "[Updates]\nWatchUpdates=0\nLoadOnDemand=1\n");
    Write("xArchiveIniFuzz", "inclusions",
          "[Include]\nInclude0=Main/Sub\nInclude1=..\\Outside\nInclude2=/etc\nInclude3=C:/x\nInclude4=Other/\n");
    Write("xIniFuzz", "sections", "; comment\nTop=1\n[Section]\nInt=1, 2, 3\nFloat=0.5 1.5\nColor=255 0 0 255\n"
                                  "Bool=yes\n[Other]\nText = spaced value \nInterval=1 2\n");
}

// Zips written by libzip, as the tests write them.
void WriteZipSeeds()
{
    std::string const sPath = std::filesystem::temp_directory_path() / ("xfuzzseeds_" + std::to_string(getpid()));
    auto const Add = [&](char const* name, std::vector<xSTestZipEntry> const& entries) {
        if (!xWriteTestZip(sPath, entries))
            return Fail(std::string("cannot write the zip ") + name);
        std::ifstream oFile(sPath, std::ios::binary);
        Write("xZipFuzz", name, std::string(std::istreambuf_iterator<char>(oFile), {}));
        std::filesystem::remove(sPath);
    };
    Add("stored.zip", {{"Res/", "", false}, {"Res/a.txt", "first line\nsecond\n", false}});
    Add("deflated.zip", {{"Res/b.txt", std::string(200, 'b'), true}, {"c.txt", "c", false}});
}

// Cooked textures as the binary saver writes them: RGBA8 with and without
// pixels, a compressed level, and one carrying a mip.
void WriteTextureSeeds()
{
    auto const Add = [](char const* name, xSTexturePixelFormat::Type format, xCUInt2 const& size, unsigned bytes,
                        unsigned mipBytes) {
        xCTexture oTexture;
        oTexture.SetDimensions(size);
        oTexture.SetPixelFormat(format);
        if (xUInt8* const pPixels = bytes ? oTexture.GetOrAllocPixelsRawSize(bytes, 4) : nullptr)
            for (unsigned k = 0; k < bytes; ++k)
                pPixels[k] = xUInt8(k * 37);
        if (mipBytes)
            oTexture.GrabMips().Add() = xCTextureMip(mipBytes);
        xCMemoryBinaryStream oStream;
        if (!xISerializable::SaveContentToBinaryStream(oTexture, oStream))
            return Fail(std::string("cannot save the texture ") + name);
        Write("xTextureFuzz", name,
              std::string(reinterpret_cast<char const*>(oStream.GetContent().GetData()), oStream.GetContent().GetCount()));
    };
    Add("rgba8-4x2.xb", xSTexturePixelFormat::eRGBA8, xCUInt2(4, 2), 32, 0);
    Add("rgba8-empty.xb", xSTexturePixelFormat::eRGBA8, xCUInt2(64, 64), 0, 0);
    Add("etc1-8x4.xb", xSTexturePixelFormat::eETC1, xCUInt2(8, 4), 16, 0);
    Add("rgba8-mip.xb", xSTexturePixelFormat::eRGBA8, xCUInt2(2, 2), 16, 4);
}
} // namespace

int main(int argc, char** argv)
{
    bool const bEveryClass = argc == 3 && std::string(argv[1]) == "--every-class";
    if (argc != 2 && !bEveryClass)
    {
        std::fprintf(stderr, "usage: xFuzzSeeds [--every-class] CORPUS_FOLDER\n");
        return 2;
    }
    g_sCorpus = argv[argc - 1];
    xStartReflectionForTests();
    WriteClassSeeds(bEveryClass);
    if (bEveryClass)
        return g_bFailed ? 1 : 0;
    WriteLauncherSeeds();
    WriteResourceSeeds();
    WriteZipSeeds();
    WriteTextureSeeds();
    return g_bFailed ? 1 : 0;
}
