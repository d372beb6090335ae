// Writes the fuzz targets' seed corpus (Tests/Fuzz/Corpus/<target>/) with the
// engine's own savers and tools: a few small, valid inputs per target, so
// that a short run starts past the formats' first checks. Run it from the
// fuzz tree after a change of a format: xFuzzSeeds <source>/Tests/Fuzz/Corpus
// (with --every-class, into a folder of the build tree, it writes a default
// object of every creatable class, for longer runs).
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Tests/Fuzz/xFuzzClasses.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestZip.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Render/Text/xBmFont.h"
#include "Tests/Support/xTestGeometry.h"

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

// Cooked geometries: one box mesh with a locator, and two meshes.
void WriteGeometrySeeds()
{
    auto const Add = [](char const* name, unsigned meshes) {
        xCGeometry oGeometry;
        for (unsigned i = 0; i < meshes; ++i)
            oGeometry._AddMesh(xTestNewBoxMesh(xCVec3(float(i), 0.0f, 0.0f), xCVec3(float(i) + 1.0f, 1.0f, 1.0f)));
        xCLocator oLocator;
        oLocator.m_sName = "Hand"_xs;
        oGeometry.GrabLocators().AddCopy(oLocator);
        xCMemoryBinaryStream oBinary;
        if (!xISerializable::SaveContentToBinaryStream(oGeometry, oBinary))
            return Fail(std::string("cannot save the geometry ") + name);
        Write("xGeometryFuzz", name,
              std::string(reinterpret_cast<char const*>(oBinary.GetContent().GetData()), oBinary.GetContent().GetCount()));
    };
    Add("box.xb", 1);
    Add("two-boxes.xb", 2);
    xTestFlushGeometryLibraries();
}

// Font descriptors: the text form (first byte even) and the binary form (odd).
void WriteFontSeeds()
{
    std::string const sText = "info face=\"Big\" size=32\n"
                              "common lineHeight=32 base=25 scaleW=256 scaleH=128 pages=1 packed=0\n"
                              "page id=0 file=\"Big_0.png\"\n"
                              "chars count=3\n"
                              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
                              "char id=65 x=1 y=2 width=10 height=20 xoffset=-1 yoffset=4 xadvance=11 page=0 chnl=15\n"
                              "char id=300 x=12 y=2 width=10 height=20 xoffset=0 yoffset=3 xadvance=11 page=0 chnl=15\n"
                              "kernings count=0\n";
    Write("xFontFuzz", "text.fnt", std::string(1, '\0') + sText);
    xCBmFont oFont;
    xCMemoryTextStream oText;
    oText.PrintF("%s", sText.c_str());
    xCMemoryBinaryStream oBinary;
    xCBinarySaver oSaver;
    if (!oFont.LoadFromTextStream(oText) || !oSaver.Open(oBinary) || !oFont.Serialize(oSaver, nullptr))
        return Fail("cannot write the binary font");
    oSaver.Close();
    Write("xFontFuzz", "binary.fnb",
          std::string(1, '\1') +
              std::string(reinterpret_cast<char const*>(oBinary.GetContent().GetData()), oBinary.GetContent().GetCount()));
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
    WriteGeometrySeeds();
    WriteFontSeeds();
    return g_bFailed ? 1 : 0;
}
