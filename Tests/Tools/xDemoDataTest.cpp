// The bundled demo data as the generator writes it: the same bytes every
// run, every file read back by the engine's loaders and written again to
// the same bytes, the room in a scene (its objects, the lamp chosen for
// every box, the floor under a ray), and the cache it cannot do without.
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Graphics/xDecalGo.h"
#include "Common/Game/Lights/xLensFlareSpawner.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Lights/xLightLensFlareGo.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Audio/Game/xBasicSoundGo.h"
#include "Common/Audio/Game/xFModEventCategoryGo.h"
#include "Common/Audio/Game/xFModEventGo.h"
#include "Common/Audio/xSound.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletSceneContext.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Physics/World/xPhysicObject.h"
#include "Common/Effects/Game/xBasicParticleGo.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Effects/Game/xFxSubEffects.h"
#include "Common/Effects/Game/xVFxGo.h"
#include "Common/Effects/Vfx/xVisualEffectSound.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Common/Render/Text/xBmFont.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/Scene/xKmHighlightManager.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"
#include "Tests/Tools/xGeneratedDemoData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr char c_szImage[] = "obb/main.1.com.KestrelMoor.KestrelMoor.obb";

std::string ReadBytes(std::string const& path)
{
    std::ifstream oFile(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

// Every file below the folder, by its relative path, with its bytes.
std::map<std::string, std::string> ReadTree(std::string const& folder)
{
    std::map<std::string, std::string> oFiles;
    for (auto const& rEntry : std::filesystem::recursive_directory_iterator(folder))
        if (rEntry.is_regular_file())
            oFiles[std::filesystem::relative(rEntry.path(), folder).string()] = ReadBytes(rEntry.path().string());
    return oFiles;
}

bool RunGenerator(std::string const& out, std::string const& sourceFolder = std::string())
{
    std::string sCommand = std::string("'") + X_DEMODATA_PATH + "' '" + out + "'";
    if (!sourceFolder.empty())
        sCommand += " '" + sourceFolder + "'";
    sCommand += " > '" + out + ".log' 2>&1";
    return std::system(sCommand.c_str()) == 0;
}

// The generated tree (or another processor's, named by X_DEMODATA_FROM, which
// this build's own run must then write the same bytes as).
std::string const& GeneratedFolder() { return xGeneratedDemoDataFolder(); }

std::string ResourceRoot() { return GeneratedFolder() + "/" + c_szImage + "/KMoorResources/"; }

class xCDemoDataTestGame : public xIGame
{
};

// The archive manager on the generated root, through its used-resource cache.
class xDemoDataTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        ASSERT_FALSE(GeneratedFolder().empty()) << "the generator failed";
        g_oArchiveManager.Init(xCTStr<char>(ResourceRoot().c_str()));
        xCConfigFile oSettings;
        ASSERT_TRUE(g_oArchiveManager.ScanArchives(oSettings));
        ASSERT_TRUE(g_oArchiveManager.GetUseCache());
        g_oLibraryManager.Init(g_oArchiveManager);
    }
    void TearDown() override
    {
        xTestFlushGeometryLibraries();
        for (xILibrary* pLibrary : std::initializer_list<xILibrary*>{
                 &g_oGameStreamLibrary, &g_oGeometryLibrary, &g_oCollisionMeshLibrary, &g_oFontLibrary,
                 &g_oSoundLibrary, &g_oMusicLibrary, &g_oFModEventProjectLibrary})
        {
            g_oLibraryManager.FlushPendingResources(true);
            pLibrary->Clear();
        }
        xTestFlushGeometryLibraries();
        xTestClearRenderLibraries();
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    // The cooked file the cache gives the entry for the class.
    static std::string CookedPath(char const* archive, char const* path, xIMetaClass const& resourceClass)
    {
        xCArchive* const pArchive = g_oArchiveManager.FindArchive(xCTStr<char>(archive), false);
        xCArchiveEntry* const pEntry = pArchive ? pArchive->FindEntry(xCTStr<char>(path)) : nullptr;
        if (!pEntry)
            return std::string();
        xCTString<char> sName;
        _xBuildCookedFileNameUsingCache(*pEntry, resourceClass, sName);
        return sName.Sz();
    }
    static std::string EntryPath(char const* archive, char const* path)
    {
        xCArchiveEntry* const pEntry = g_oArchiveManager.FindArchiveEntry(xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr));
        if (!pEntry)
            return std::string();
        xCTString<char> sPath;
        xCArchiveManager::GetEntryFilePath(*pEntry, sPath);
        return sPath.Sz();
    }
};
} // namespace

TEST_F(xDemoDataTest, TwoRunsWriteTheSameTreeWithEveryListedFile)
{
    std::string const sSecond = Path("second");
    ASSERT_TRUE(RunGenerator(sSecond)) << ReadFile("second.log");
    std::map<std::string, std::string> const oFirst = ReadTree(GeneratedFolder());
    std::map<std::string, std::string> const oAgain = ReadTree(sSecond);
    ASSERT_EQ(oFirst.size(), oAgain.size());
    for (auto const& [sName, sBytes] : oFirst)
    {
        auto const it = oAgain.find(sName);
        ASSERT_NE(it, oAgain.end()) << sName;
        EXPECT_TRUE(it->second == sBytes) << sName << " differs between two runs";
    }
    // The image record and the settings the game starts from.
    EXPECT_EQ(ReadBytes(GeneratedFolder() + "/" + c_szImage + "/xHostObb.txt"),
              "package=com.KestrelMoor.KestrelMoor\nversion=1\nflags=0\nkey=\n");
    xCConfigFile oSettings;
    ASSERT_TRUE(oSettings.Open(xCTStr<char>((ResourceRoot() + "EngineSettings.ini").c_str())));
    bool bCooked = true, bCache = false, bLoadCooking = false, bBinaryCache = true;
    EXPECT_TRUE(oSettings.ReadBool("Debug", "EnableCookedVariants", bCooked));
    EXPECT_TRUE(oSettings.ReadBool("Debug", "UseRscCache", bCache));
    EXPECT_TRUE(oSettings.ReadBool("Resource", "LoadCooking", bLoadCooking));
    EXPECT_TRUE(oSettings.ReadBool("Render", "UseLocalBinaryCache", bBinaryCache));
    EXPECT_FALSE(bCooked);
    EXPECT_TRUE(bCache);
    EXPECT_TRUE(bLoadCooking);
    EXPECT_FALSE(bBinaryCache);
    EXPECT_EQ(ReadBytes(ResourceRoot() + "SaveGames.ini"), "[Savegame]\nNEW_GAME=NewGame.xb\n");

    // Every archive the cache lists has its entries, each a file on disk.
    unsigned uEntries = 0;
    for (xCArchive* pArchive : g_oArchiveManager.GetArchivesList())
        for (xCArchiveEntry* pEntry : pArchive->GetResourcesList())
        {
            ++uEntries;
            xCTString<char> sCooked;
            _xResolveCookedPattern(pEntry->GetCookedName(), *xTGetMetaClassOf<xCTexture>(), sCooked);
            xCTString<char> sSource;
            xCArchiveManager::GetEntryFilePath(*pEntry, sSource);
            bool const bSource = std::filesystem::exists(sSource.Sz());
            bool bCookedAny = false;
            for (char const* szShort : {"Texture", "Geometry", "CollisionMesh", "Material", "GameStream", "Font", "Animation"})
            {
                std::string sName = pEntry->GetCookedName().Sz();
                sName.replace(sName.find("[RSCTYPE]"), 9, szShort);
                bCookedAny = bCookedAny || std::filesystem::exists(sName);
            }
            EXPECT_TRUE(bSource || bCookedAny) << pArchive->GetId().Sz() << "/" << pEntry->GetResourceId().Sz();
        }
    // The room's 22 (its level, the preload's and the saving window's, the lit shader's vertex shader), the UI skin, the particle samples' 5 (three shader files, a texture, a material),
    // the lens samples' 5 (the same); the game's 6 shader files, 3 post-effect materials and 6 texts;
    // the sound project and its 5 WAV files; the house's level, the hero's body and his 4 clips; the story's level,
    // its skip screen and its picture; the game's text background and notification layout; the boot's 5 logos, the menus' 10
    // layouts and the menu sound project; the options screens' 15 layouts and their language labels.
    // The house's structure: 4 surface materials; the doors' 3 shader files, material, leaf and 9 clips;
    // the objects' text and 3 clips.
    // The reading panels' 8 layouts and their text table; the journal's layout, its page's texture and
    // the letters' text; the title page's, new-game, game-over, pause and marker layouts (13) and the
    // short preload level. The house's ghosts: their material, body and 6 clips, and their drone.
    // The outline pass's 2 light volumes and the highlight material; the game's two fonts and their pages and
    // the house's highlight box's material; the extras' layouts (credits, bonus plain and touch, six pictures,
    // help: 10) and the collectible level.
    unsigned const uExtras = 10u + 1u;
    // The house's matches and key icons, its door and pick-up pictograms and the touch stick's circle;
    // the hero's run clip.
    unsigned const uHouse = 5u + 1u;
    EXPECT_EQ(uEntries, 22u + 5u + 5u + 15u + 6u + 2u + 4u + 3u + 2u + 16u + 18u + 4u + 16u + 9u + 3u + 14u + (8u + 1u) +
                            (2u + 1u) + (4u + 1u) + uExtras + uHouse +
                            // The apparition's and the hands' materials, bodies and four clips each.
                            (2u + 2u + 8u) +
                            // The walk's step and strike sounds.
                            2u +
                            // The hero's hand, match and match-head materials and his three lit clips; the
                            // glowing black-and-white shader's 3 files, the ghosts' glow shader's 3 and
                            // their glow material.
                            (3u + 3u) + (3u + 3u + 1u) +
                            // The final copy's three variants and the two blurs, 3 shader files each.
                            15u);
    // The shaders sit in "@shaders", where the render module looks.
    EXPECT_EQ(EntryPath("shaders", "_default_vx.gl.vx"), ResourceRoot() + "@shaders/_default_vx.gl.vx");
}

// The FMOD module's settings; every WAV mono 16-bit at 48 kHz, the same
// bytes as its cooked sound and music; the project names its groups,
// categories and reverb, and the files its events play.
TEST_F(xDemoDataTest, TheSoundDataIsItsSettingsWavFilesAndProject)
{
    EXPECT_EQ(ReadBytes(ResourceRoot() + "xFMod.ini"), "[MasterCompressorDsp]\nActive=1\nThreshold=-12\n");
    struct xSWav
    {
        char const* m_szPath;
        double m_dSeconds;
    };
    for (xSWav const& rWav : {xSWav{"amb_wind~L.wav", 2.0}, xSWav{"click.wav", 0.03}, xSWav{"hum~L.wav", 1.0},
                              xSWav{"music_chords~L.wav", 2.0}, xSWav{"vfx_tone.wav", 0.08}})
    {
        std::string const sBytes = ReadBytes(EntryPath("Sounds", rWav.m_szPath));
        ASSERT_GT(sBytes.size(), 44u) << rWav.m_szPath;
        EXPECT_EQ(sBytes.compare(0, 4, "RIFF"), 0);
        uint16_t u16Format = 0, u16Channels = 0, u16Bits = 0;
        uint32_t u32Rate = 0, u32Data = 0;
        std::memcpy(&u16Format, sBytes.data() + 20, 2);
        std::memcpy(&u16Channels, sBytes.data() + 22, 2);
        std::memcpy(&u32Rate, sBytes.data() + 24, 4);
        std::memcpy(&u16Bits, sBytes.data() + 34, 2);
        std::memcpy(&u32Data, sBytes.data() + 40, 4);
        EXPECT_EQ(u16Format, 1) << rWav.m_szPath;
        EXPECT_EQ(u16Channels, 1) << rWav.m_szPath;
        EXPECT_EQ(u32Rate, 48000u) << rWav.m_szPath;
        EXPECT_EQ(u16Bits, 16) << rWav.m_szPath;
        EXPECT_EQ(u32Data, sBytes.size() - 44);
        EXPECT_NEAR(double(u32Data) / (2.0 * 48000.0), rWav.m_dSeconds, 1e-3) << rWav.m_szPath;
        EXPECT_EQ(ReadBytes(CookedPath("Sounds", rWav.m_szPath, *xTGetMetaClassOf<xCSound>())), sBytes);
        EXPECT_EQ(ReadBytes(CookedPath("Sounds", rWav.m_szPath, *xTGetMetaClassOf<xCMusic>())), sBytes);
    }
    std::string const sProject = ReadBytes(EntryPath("Sounds", "Demo.fev"));
    for (char const* szLine : {"project Demo\n", "category music\n", "category sfx\n", "category amb\n", "reverb Hall\n",
                               "group MENU\n  event Menu_Select id=1 mode=2d sounds=Sounds/click.wav",
                               "group AMB\n  event Wind id=2 mode=3d min=2 max=30 sounds=Sounds/amb_wind~L.wav loop=1",
                               "  param Intensity 0 10\n"})
        EXPECT_NE(sProject.find(szLine), std::string::npos) << szLine;
}

TEST_F(xDemoDataTest, TheShaderGraphFilesGoInAsDataAndAMissingSourceFolderFails)
{
    std::string const sTemplate = "// a template\nvoid main() {}\n";
    std::filesystem::create_directories(Path("source"));
    MakeFile("source/_px_generate_template.gl.px", sTemplate);
    MakeFile("source/b.shnode", "// OUT float4 R\n");
    MakeFile("source/a.shnode", "// IN float4 A\n");
    MakeFile("source/notes.txt", "not data");
    ASSERT_TRUE(RunGenerator(Path("with"), Path("source"))) << ReadFile("with.log");
    std::string const sRoot = Path("with/") + c_szImage + "/KMoorResources/";
    EXPECT_EQ(ReadBytes(sRoot + "@shaders/_px_generate_template.gl.px"), sTemplate);
    EXPECT_NE(ReadBytes(sRoot + "UsedRscCache.xt.Android")
                  .find("shaders\n_px_generate_template.gl.px\n@shaders/_px_generate_template.gl.px.[RSCTYPE].gen\n"),
              std::string::npos);
    EXPECT_EQ(ReadBytes(sRoot + "ShaderNodes/a.shnode"), "// IN float4 A\n");
    EXPECT_EQ(ReadBytes(sRoot + "ShaderNodes/b.shnode"), "// OUT float4 R\n");
    EXPECT_FALSE(std::filesystem::exists(sRoot + "ShaderNodes/notes.txt"));
    EXPECT_FALSE(RunGenerator(Path("without"), Path("missing")));
}

TEST_F(xDemoDataTest, EveryFileLoadsAndSavesBackToTheSameBytes)
{
    struct xSCooked
    {
        char const* m_szArchive;
        char const* m_szPath;
        xIMetaClass const* m_pClass;
        std::function<xISerializable*()> m_fNew;
    };
    std::vector<xSCooked> const vCooked = {
        {"Textures", "Room/White.png", xTGetMetaClassOf<xCTexture>(), [] { return new xCTexture(); }},
        {"Textures", "Room/Checker.png", xTGetMetaClassOf<xCTexture>(), [] { return new xCTexture(); }},
        {"ui", "SystemFont_0.png", xTGetMetaClassOf<xCTexture>(), [] { return new xCTexture(); }},
        {"ui", "UI.png", xTGetMetaClassOf<xCTexture>(), [] { return new xCTexture(); }},
        {"Meshes", "Room/Box.xgeo", xTGetMetaClassOf<xCGeometry>(), [] { return new xCGeometry(); }},
        {"Meshes", "Room/Box.col", xTGetMetaClassOf<xCCollisionMesh>(), [] { return new xCCollisionMesh(); }},
        {"Meshes", "Hero/Idle.xanm", xTGetMetaClassOf<xCAnimation>(), [] { return new xCAnimation(); }},
        {"Meshes", "Hero/Walk.xanm", xTGetMetaClassOf<xCAnimation>(), [] { return new xCAnimation(); }},
        {"Meshes", "Hero/TurnL.xanm", xTGetMetaClassOf<xCAnimation>(), [] { return new xCAnimation(); }},
        {"Meshes", "Hero/TurnR.xanm", xTGetMetaClassOf<xCAnimation>(), [] { return new xCAnimation(); }},
        {"Materials", "Room/Floor.mat.xt", xTGetMetaClassOf<xCMaterial>(), [] { return new xCMaterial(); }},
        {"Materials", "Room/WallBack.mat.xt", xTGetMetaClassOf<xCMaterial>(), [] { return new xCMaterial(); }},
        {"Levels", "Demo/Room.level.xt", xTGetMetaClassOf<xCGameStream>(), [] { return new xCGameStream(); }},
        {"Levels", "Final/Game_PreloadDef.level.xt", xTGetMetaClassOf<xCGameStream>(), [] { return new xCGameStream(); }},
    };
    for (xSCooked const& rCase : vCooked)
    {
        std::string const sPath = CookedPath(rCase.m_szArchive, rCase.m_szPath, *rCase.m_pClass);
        ASSERT_FALSE(sPath.empty()) << rCase.m_szPath;
        std::unique_ptr<xISerializable> pObject(rCase.m_fNew());
        ASSERT_TRUE(xISerializable::LoadContentFromFile(*pObject, xCTStr<char>(sPath.c_str()), true)) << sPath;
        std::string const sAgain = Path("again.gen");
        ASSERT_TRUE(xISerializable::SaveContentToFile(*pObject, xCTStr<char>(sAgain.c_str()), true)) << sPath;
        EXPECT_TRUE(ReadBytes(sAgain) == ReadBytes(sPath)) << sPath;
    }

    // The materials' text form.
    for (char const* szMaterial : {"Room/Floor.mat.xt", "Room/Ceiling.mat.xt", "Room/WallRight.mat.xt"})
    {
        std::string const sPath = EntryPath("Materials", szMaterial);
        xCMaterial oMaterial;
        ASSERT_TRUE(xISerializable::LoadContentFromFile(oMaterial, xCTStr<char>(sPath.c_str()), false)) << sPath;
        std::string const sAgain = Path("again.mat.xt");
        ASSERT_TRUE(xISerializable::SaveContentToFile(oMaterial, xCTStr<char>(sAgain.c_str()), false));
        EXPECT_EQ(ReadBytes(sAgain), ReadBytes(sPath)) << sPath;
    }
    // The levels' text form, identifier and links included.
    for (char const* szLevel : {"Demo/Room.level.xt", "Final/Game_PreloadDef.level.xt"})
    {
        std::string const sPath = EntryPath("Levels", szLevel);
        xCGameLevel oLevel;
        xCGameLevelIdentifier oIdentifier;
        xCGameLevelLinks oLinks;
        ASSERT_TRUE(oLevel.LoadFromTextFile(xCTStr<char>(sPath.c_str()), &oIdentifier, &oLinks)) << sPath;
        EXPECT_EQ(std::string(oIdentifier.m_oIdentifier.m_oRef.GetPath().Sz()), szLevel);
        EXPECT_FALSE(oIdentifier.m_oIdentifier.m_oId.IsNull());
        std::string const sAgain = Path("again.level.xt");
        ASSERT_TRUE(oLevel.SaveToTextFile(xCTStr<char>(sAgain.c_str()), false, &oIdentifier, &oLinks));
        EXPECT_EQ(ReadBytes(sAgain), ReadBytes(sPath)) << sPath;
        oLevel.Clear();
    }
    // The room's save: the room as its one level, nothing else.
    std::string const sSave = ResourceRoot() + "_EdSaves/Room.xb";
    xCKmGameSave oSave;
    ASSERT_TRUE(oSave.LoadSavegameFromFile(xCTStr<char>(sSave.c_str())));
    ASSERT_EQ(oSave.GetLevels().GetCount(), 1u);
    EXPECT_EQ(std::string(oSave.GetLevels()[0].GetArchiveName().Sz()), "Levels");
    EXPECT_EQ(std::string(oSave.GetLevels()[0].GetPath().Sz()), "Demo/Room.level.xt");
    EXPECT_EQ(oSave.GetHeroState(), nullptr);
    EXPECT_EQ(oSave.GetPlayTime(), 0.0f);
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSave, xCTStr<char>(Path("again.xb").c_str()), true));
    EXPECT_TRUE(ReadBytes(Path("again.xb")) == ReadBytes(sSave));
    // The new game starts in the house.
    xCKmGameSave oNewGame;
    ASSERT_TRUE(oNewGame.LoadSavegameFromFile(xCTStr<char>((ResourceRoot() + "_EdSaves/NewGame.xb").c_str())));
    ASSERT_EQ(oNewGame.GetLevels().GetCount(), 1u);
    EXPECT_EQ(std::string(oNewGame.GetLevels()[0].GetPath().Sz()), "Demo/House.level.xt");

    // The font's descriptor in its binary form.
    std::string const sFont = CookedPath("ui", "SystemFont.fnt", *xTGetMetaClassOf<xCFont>());
    xCBmFont oFont;
    ASSERT_TRUE(oFont.LoadFromBinary(xCTStr<char>(sFont.c_str()))) << sFont;
    EXPECT_EQ(oFont.GetPageSize(), xCUInt2(128, 128));
    EXPECT_EQ(std::string(oFont.GetPageFile().Sz()), "SystemFont_0.png");
    for (unsigned c = 32; c <= 126; ++c)
        EXPECT_TRUE(oFont.HasChar(c)) << c;
    EXPECT_FALSE(oFont.HasChar(127));
    ASSERT_TRUE(oFont.SaveToBinary(xCTStr<char>(Path("again.fnb").c_str())));
    EXPECT_TRUE(ReadBytes(Path("again.fnb")) == ReadBytes(sFont));
}

// The house's hero plays the generated idle, walk and turn clips; their root
// bone stays in the bind pose (the eye rides on it) and the walk moves the feet.
TEST_F(xDemoDataTest, TheHousesHeroFindsHisIdleWalkTurnAndRunClips)
{
    std::string const sPath = EntryPath("Levels", "Demo/House.level.xt");
    xCGameLevel oLevel;
    ASSERT_TRUE(oLevel.LoadFromTextFile(xCTStr<char>(sPath.c_str()), nullptr, nullptr)) << sPath;
    xCKmHeroGo const* pHero = nullptr;
    for (unsigned i = 0; i < oLevel.GetGameObjects().GetCount(); ++i)
        if (auto const* const p = dynamic_cast<xCKmHeroGo const*>(oLevel.GetGameObjects()[i]))
            pHero = p;
    ASSERT_NE(pHero, nullptr);
    struct xSCase
    {
        unsigned m_uGroup;
        char const* m_szClip;
        unsigned m_uAlternate;
        // The feet's reach; 0 for clips that keep them in place.
        float m_fSwing;
    } const aCases[] = {
        {xSKmHeroAnimatic::eIdle, "Hero/Idle.xanm", 0, 0.0f},
        {xSKmHeroAnimatic::eWalk, "Hero/Walk.xanm", 0, 0.15f},
        {xSKmHeroAnimatic::eTurnL, "Hero/TurnL.xanm", 0, 0.0f},
        {xSKmHeroAnimatic::eTurnR, "Hero/TurnR.xanm", 0, 0.0f},
        {xSKmHeroAnimatic::eWalk, "Hero/Run.xanm", 1, 0.25f},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szClip);
        xCAnimaticsGroup const* const pGroup = pHero->m_oAnimLogic.GetAnimaticGroup(c.m_uGroup);
        ASSERT_NE(pGroup, nullptr);
        ASSERT_EQ(pGroup->GetAlternateCount(), c.m_uGroup == xSKmHeroAnimatic::eWalk ? 2u : 1u);
        xCResourceRef const& rRef = pGroup->GetAlternate(c.m_uAlternate)->m_rrAnimation;
        EXPECT_EQ(std::string(rRef.GetArchiveName().Sz()), "Meshes");
        EXPECT_EQ(std::string(rRef.GetPath().Sz()), c.m_szClip);
        std::string const sClip = CookedPath("Meshes", c.m_szClip, *xTGetMetaClassOf<xCAnimation>());
        ASSERT_FALSE(sClip.empty());
        xCAnimation oClip;
        ASSERT_TRUE(xISerializable::LoadContentFromFile(oClip, xCTStr<char>(sClip.c_str()), true));
        EXPECT_GT(oClip.GetDuration(), 0.0f);
        xCAnimationTrack const* const pRoot = oClip.FindTrackByName("Bip01"_xs);
        ASSERT_NE(pRoot, nullptr);
        for (xCAnimKeyTr const& rKey : pRoot->GetKeys())
            EXPECT_TRUE(rKey == xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 0.0f)));
        xCAnimationTrack const* const pFoot = oClip.FindTrackByName("Bip01 L Foot"_xs);
        ASSERT_NE(pFoot, nullptr);
        float fSwing = 0.0f;
        for (xCAnimKeyTr const& rKey : pFoot->GetKeys())
            fSwing = std::max(fSwing, std::abs(rKey.m_v3Position.m_fZ));
        if (c.m_fSwing > 0.0f)
            EXPECT_NEAR(fSwing, c.m_fSwing, 1e-6f);
        else
            EXPECT_LT(fSwing, 0.05f);
    }
    // Running is on, and the run state picks the run alone, walking the walk alone.
    EXPECT_TRUE(pHero->m_bInitialAllowRunAnims);
    xCKmHeroWalkStateProbas const& rWalk = pHero->m_oAnimLogic.m_oWalkStateAnimProbas;
    ASSERT_EQ(rWalk.m_oNoRun.m_vfValues.GetCount(), 2u);
    ASSERT_EQ(rWalk.m_oRun.m_vfValues.GetCount(), 2u);
    EXPECT_EQ(rWalk.m_oNoRun.m_vfValues[0], 1.0f);
    EXPECT_EQ(rWalk.m_oNoRun.m_vfValues[1], 0.0f);
    EXPECT_EQ(rWalk.m_oRun.m_vfValues[0], 0.0f);
    EXPECT_EQ(rWalk.m_oRun.m_vfValues[1], 1.0f);
    oLevel.Clear();
}

TEST_F(xDemoDataTest, TheTexturesBoxAndFontAreWhatTheyShow)
{
    xCTResourcePtr<xCTexture> pChecker =
        xCTexture::Request(xCResourceRef("Textures"_xs, "Room/Checker.png"_xs, nullptr), xCRscRequest::Default);
    ASSERT_FALSE(pChecker.IsNull());
    EXPECT_FALSE(pChecker->IsDefaultContent());
    ASSERT_EQ(pChecker->GetDimensions(), xCUInt2(64, 64));
    ASSERT_NE(pChecker->GetPixels(), nullptr);
    // 8-texel cells of 255 and 191, opaque; the corner cell is the light one.
    for (auto const& [uX, uY, u8Grey] : {std::tuple{0u, 0u, 255}, std::tuple{8u, 0u, 191}, std::tuple{8u, 8u, 255},
                                         std::tuple{63u, 0u, 191}, std::tuple{7u, 63u, 191}})
    {
        xUInt8 const* const pTexel = pChecker->GetPixels() + (uY * 64 + uX) * 4;
        EXPECT_EQ(pTexel[0], u8Grey) << uX << "," << uY;
        EXPECT_EQ(pTexel[2], u8Grey) << uX << "," << uY;
        EXPECT_EQ(pTexel[3], 255);
    }

    xCTResourcePtr<xCGeometry> pBox =
        xCGeometry::Request(xCResourceRef("Meshes"_xs, "Room/Box.xgeo"_xs, nullptr), xCRscRequest::Default);
    ASSERT_FALSE(pBox.IsNull());
    EXPECT_FALSE(pBox->IsDefaultContent());
    EXPECT_EQ(pBox->GetBBox().m_v3Min, xCVec3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(pBox->GetBBox().m_v3Max, xCVec3(0.5f, 0.5f, 0.5f));
    ASSERT_EQ(pBox->GetMeshCount(), 1u);
    xCMaterial const* const pMaterial = pBox->GetMeshes()[0]->GetMaterial().Get();
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_FALSE(pMaterial->IsDefaultContent());
    EXPECT_EQ(std::string(pMaterial->GetShaderRef().GetPath().Sz()), "u_Diffuse.px.xt");
    EXPECT_EQ(pMaterial->GetFaceCulling(), xSFaceCulling::eBack);
    EXPECT_EQ(pMaterial->GetAlphaMode(), xCMaterial::AlphaMode::Opaque);

    // The default font and its page: "A" in the cell of its code, inked
    // from its second column.
    xCTResourcePtr<xCFont> pFont = xCFont::Request(g_oDefaultFont.GetReference(), xCRscRequest::Default);
    ASSERT_FALSE(pFont.IsNull());
    EXPECT_FALSE(pFont->IsDefaultContent());
    EXPECT_EQ(pFont->GetLineHeight(), 8u);
    EXPECT_EQ(pFont->GetCharWidth('A'), 6u);
    xCTexture const* const pPage = pFont->GetTexture().Get();
    ASSERT_NE(pPage, nullptr);
    EXPECT_FALSE(pPage->IsDefaultContent());
    ASSERT_EQ(pPage->GetDimensions(), xCUInt2(128, 128));
    ASSERT_NE(pPage->GetPixels(), nullptr);
    auto const fAlpha = [&](unsigned x, unsigned y) { return pPage->GetPixels()[(y * 128 + x) * 4 + 3]; };
    unsigned const uCellX = ('A' - 32) % 16 * 8, uCellY = ('A' - 32) / 16 * 8;
    EXPECT_EQ(fAlpha(uCellX + 1, uCellY), 0);
    EXPECT_EQ(fAlpha(uCellX + 2, uCellY), 255);
    EXPECT_EQ(fAlpha(uCellX + 1, uCellY + 1), 255);
    EXPECT_EQ(fAlpha(uCellX + 2, uCellY + 7), 0);
}

// The game's fonts: the table at twice the size with the accented letters,
// an accent inked above its letter on the page. Every cooked font's glyphs
// hold their page coordinates (the binary form is drawn with them as they are).
TEST_F(xDemoDataTest, TheGameFontsHoldTheLatinLettersAtTwiceTheSize)
{
    struct xSCookedFont
    {
        char const* m_szArchive;
        char const* m_szName;
        float m_fCell, m_fPage;
    };
    for (xSCookedFont const& rCase : {xSCookedFont{"ui", "SystemFont.fnt", 8.0f, 128.0f},
                                      xSCookedFont{"Gui", "BaskerVille_Gameplay~MNU.fnt", 16.0f, 256.0f},
                                      xSCookedFont{"Gui", "Pristina30.fnt", 16.0f, 256.0f}})
    {
        SCOPED_TRACE(rCase.m_szName);
        xCBmFont oCooked;
        std::string const sCooked = CookedPath(rCase.m_szArchive, rCase.m_szName, *xTGetMetaClassOf<xCFont>());
        ASSERT_TRUE(oCooked.LoadFromBinary(xCTStr<char>(sCooked.c_str()))) << sCooked;
        xCBmFontChar const* const pA = oCooked.FindCharOrDegrade('A');
        ASSERT_NE(pA, nullptr);
        // "A" is the 33rd glyph: the second cell of the third row.
        EXPECT_FLOAT_EQ(pA->m_v2UvMin.m_fX, rCase.m_fCell / rCase.m_fPage);
        EXPECT_FLOAT_EQ(pA->m_v2UvMax.m_fX, 2.0f * rCase.m_fCell / rCase.m_fPage);
        EXPECT_GT(pA->m_v2UvMax.m_fY, pA->m_v2UvMin.m_fY);
    }
    for (char const* szFont : {"BaskerVille_Gameplay~MNU.fnt", "Pristina30.fnt"})
    {
        SCOPED_TRACE(szFont);
        xCTResourcePtr<xCFont> pFont =
            xCFont::Request(xCResourceRef("Gui"_xs, xCTStr<char>(szFont), nullptr), xCRscRequest::Default);
        ASSERT_FALSE(pFont.IsNull());
        EXPECT_FALSE(pFont->IsDefaultContent());
        EXPECT_EQ(pFont->GetLineHeight(), 16u);
        EXPECT_EQ(pFont->GetCharWidth('A'), 12u);
        EXPECT_EQ(pFont->GetCharWidth(0xE9), 12u) << "e acute";
        EXPECT_EQ(pFont->GetCharWidth(0xC9), 12u) << "E acute";
        xCTexture const* const pPage = pFont->GetTexture().Get();
        ASSERT_NE(pPage, nullptr);
        EXPECT_FALSE(pPage->IsDefaultContent());
        ASSERT_EQ(pPage->GetDimensions(), xCUInt2(256, 128));
        ASSERT_NE(pPage->GetPixels(), nullptr);
        auto const fAlpha = [&](unsigned x, unsigned y) { return pPage->GetPixels()[(y * 256 + x) * 4 + 3]; };
        // "e acute" follows the 95 printable characters and "a grave", "a acute",
        // "a circumflex", "a diaeresis" and "e grave": cell 100, 16 texels square.
        unsigned const uCellX = 100 % 16 * 16, uCellY = 100 / 16 * 16;
        // The acute's top texel in column 4 (texels 8 and 9), the bowl of the "e" below.
        EXPECT_EQ(fAlpha(uCellX + 8, uCellY), 255);
        EXPECT_EQ(fAlpha(uCellX + 9, uCellY + 1), 255);
        EXPECT_EQ(fAlpha(uCellX + 2, uCellY), 0);
        EXPECT_EQ(fAlpha(uCellX + 4, uCellY + 4), 255);
    }
}

// Every bundled layout's button and label that names a sentence finds it, in
// English, in its text; the title page's buttons name theirs in the gameplay font.
TEST_F(xDemoDataTest, EveryLayoutsSentenceIsInItsText)
{
    std::vector<std::filesystem::path> vLayouts;
    for (auto const& rEntry : std::filesystem::directory_iterator(ResourceRoot() + "Levels/Hud"))
        if (rEntry.path().string().size() > 9 &&
            rEntry.path().string().compare(rEntry.path().string().size() - 9, 9, ".level.xt") == 0)
            vLayouts.push_back(rEntry.path());
    ASSERT_FALSE(vLayouts.empty());
    unsigned uSentences = 0;
    for (std::filesystem::path const& rLayout : vLayouts)
    {
        SCOPED_TRACE(rLayout.filename().string());
        xCGameLevel oLevel;
        xCGameLevelIdentifier oIdentifier;
        xCGameLevelLinks oLinks;
        ASSERT_TRUE(oLevel.LoadFromTextFile(xCTStr<char>(rLayout.c_str()), &oIdentifier, &oLinks));
        std::vector<xC2dElementDesc const*> vElements;
        for (xCGameObject const* pObject : oLevel.GetGameObjects())
            if (auto const* pDesc = dynamic_cast<xC2dWindowDescGo const*>(pObject))
                vElements.push_back(&pDesc->m_oRootElement);
        while (!vElements.empty())
        {
            xC2dElementDesc const* const pElement = vElements.back();
            vElements.pop_back();
            for (xC2dElementDesc const* pChild : pElement->GetChildren())
                vElements.push_back(pChild);
            xCLocalSentence const* pSentence = nullptr;
            if (auto const* pButton = dynamic_cast<xC2dButtonDesc const*>(pElement))
                pSentence = &pButton->m_oText;
            else if (auto const* pLabel = dynamic_cast<xC2dLabelDesc const*>(pElement))
                pSentence = &pLabel->m_oText;
            if (!pSentence || pSentence->GetId().IsEmpty())
                continue;
            ++uSentences;
            // The cooked identifiers and their English sentences, row for row.
            xCTResourceRef<xCLocalText> const& rText = pSentence->GetReference();
            std::string const sIds = CookedPath(rText.GetArchiveName().Sz(), rText.GetPath().Sz(),
                                                *xTGetMetaClassOf<xCLocalText>());
            xCTVector<xCTString<char>> vIds, vEnglish;
            for (auto const& [sFile, rRows] : {std::pair{sIds, &vIds}, std::pair{sIds + ".EN", &vEnglish}})
            {
                xCBinaryLoader oLoader;
                ASSERT_TRUE(oLoader.Open(xCTStr<char>(sFile.c_str()))) << sFile;
                ASSERT_TRUE(xCLocalText::SerializeSentences(oLoader, *rRows)) << sFile;
            }
            ASSERT_EQ(vIds.GetCount(), vEnglish.GetCount());
            unsigned uRow = 0;
            while (uRow < vIds.GetCount() && !(vIds[uRow] == pSentence->GetId()))
                ++uRow;
            ASSERT_LT(uRow, vIds.GetCount()) << pElement->m_sIdentifier.Sz() << ": " << pSentence->GetId().Sz();
            EXPECT_FALSE(vEnglish[uRow].IsEmpty()) << pSentence->GetId().Sz();
        }
        if (rLayout.filename() == "ScMainMenu.level.xt")
        {
            auto const* pDesc = dynamic_cast<xC2dWindowDescGo const*>(oLevel.GetGameObjects()[0]);
            ASSERT_NE(pDesc, nullptr);
            auto const* pPlay = dynamic_cast<xC2dButtonDesc const*>(pDesc->m_oRootElement.FindChildRec("PLAY"_xs));
            ASSERT_NE(pPlay, nullptr);
            EXPECT_EQ(std::string(pPlay->m_oText.GetId().Sz()), "MAINMENU_Play");
            EXPECT_EQ(std::string(pPlay->m_rrFont.GetPath().Sz()), "BaskerVille_Gameplay~MNU.fnt");
        }
        oLevel.Clear();
    }
    // The title page's, the new-game screen's, the pause menu's and the boxes' at least.
    EXPECT_GT(uSentences, 30u);
}

// The options screens show sentences, never their elements' names: every
// button and label names a sentence, but the controls (the screen writes their
// bindings), the choices' values and the slider's see-through zone.
TEST_F(xDemoDataTest, TheOptionsScreensShowSentencesNotTheirNames)
{
    auto const fWrittenByTheScreen = [](std::string const& id) {
        bool const bBinding = id.find("_KEY_") != std::string::npos ||
                              (id.size() > 7 && id.compare(id.size() - 7, 7, "_BUTTON") == 0);
        bool const bControl = id.rfind("CTRL_", 0) == 0 && bBinding;
        return bControl || id == "VALUE" || id == "SL_MOUSE_ZONE";
    };
    for (char const* szLayout : {"ScControls", "ScControlsAndroid", "ScOptions", "ScOptionsTablet", "ScTexts", "ScAudio",
                                 "ScAudioPS4", "ScGameplay", "ScGraphics"})
    {
        SCOPED_TRACE(szLayout);
        xCGameLevel oLevel;
        xCGameLevelIdentifier oIdentifier;
        xCGameLevelLinks oLinks;
        std::string const sPath = ResourceRoot() + "Levels/Hud/" + szLayout + ".level.xt";
        ASSERT_TRUE(oLevel.LoadFromTextFile(xCTStr<char>(sPath.c_str()), &oIdentifier, &oLinks));
        ASSERT_FALSE(oLevel.GetGameObjects().IsEmpty());
        auto const* pDesc = dynamic_cast<xC2dWindowDescGo const*>(oLevel.GetGameObjects()[0]);
        ASSERT_NE(pDesc, nullptr);
        unsigned uShown = 0;
        std::vector<xC2dElementDesc const*> vElements = {&pDesc->m_oRootElement};
        while (!vElements.empty())
        {
            xC2dElementDesc const* const pElement = vElements.back();
            vElements.pop_back();
            for (xC2dElementDesc const* pChild : pElement->GetChildren())
                vElements.push_back(pChild);
            std::string const sId = pElement->m_sIdentifier.Sz();
            xCLocalSentence const* pSentence = nullptr;
            xCTString<char> const* pTemp = nullptr;
            if (auto const* pButton = dynamic_cast<xC2dButtonDesc const*>(pElement))
                pSentence = &pButton->m_oText, pTemp = &pButton->m_sTempText;
            else if (auto const* pLabel = dynamic_cast<xC2dLabelDesc const*>(pElement))
                pSentence = &pLabel->m_oText, pTemp = &pLabel->m_sTempText;
            if (!pSentence)
                continue;
            EXPECT_TRUE(pTemp->IsEmpty()) << sId << " shows " << pTemp->Sz();
            if (fWrittenByTheScreen(sId))
                continue;
            EXPECT_FALSE(pSentence->GetId().IsEmpty()) << sId;
            ++uShown;
        }
        EXPECT_GE(uShown, 4u);
        oLevel.Clear();
    }
}

TEST_F(xDemoDataTest, TheShadersBuildOnGlForEveryLightCount)
{
    if (!xCGlTestContext::Get())
        GTEST_SKIP() << "no EGL context on this machine";
    xCGlStates oStates;
    g_pCurrentGlStates = &oStates;
    {
        xCGlslRenderModule oModule;
        oModule.InitializeModule();
        for (char const* szShader : {"u_Diffuse.px.xt", "u_EmissiveColor.px.xt"})
        {
            xCTResourcePtr<xCShader> pShader =
                xCShader::Request(xCResourceRef("shaders"_xs, xCTStr<char>(szShader), nullptr), xCRscRequest::Default);
            ASSERT_FALSE(pShader.IsNull());
            // Lit for 1 to 4 lights, unlit for the other counts.
            for (unsigned uLights = 0; uLights <= 7; ++uLights)
            {
                xCShaderCompileParam oKey = xCShaderCompileParam::Default;
                oKey.SetLights(uLights);
                xCShaderVariant oVariant;
                oVariant.SetShader(pShader.Get());
                oVariant.SetKey(oKey);
                EXPECT_TRUE(oModule.InstallShaderVariant(oVariant)) << szShader << " with " << uLights << " lights";
                oModule.UninstallShaderVariant(oVariant);
            }
        }
    }
    g_pCurrentGlStates = _GetFallbackGlStates();
}

namespace
{
// The room loaded from its game stream into a scene with the Bullet
// context, drawn through the "scene" view layer on the recording module.
class xDemoRoomSceneTest : public xDemoDataTest
{
protected:
    void SetUp() override
    {
        xDemoDataTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pModule = std::make_unique<xRenderTest::xCRecordingRenderModule>();
        m_pModule->LoadModuleResources();
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pContext = static_cast<xCBulletSceneContext*>(g_oBulletPhysicModule.CreateSceneContext());
        m_pScene->AddSceneContext(*m_pContext);
        m_oView.SetSize(xCUInt2(640, 360));
        // The room's camera object moves the game camera once the scene runs.
        xTestAddSceneLayer(*m_pPipeline, m_oGame.GrabCamera(), xCVec3(0.0f, 1.6f, 20.0f), true);
        m_pPipeline->SetDefaultSceneGraph(&m_pScene->GrabSceneGraph());
        m_pPipeline->_ComputeLayersOrdering();

        m_hStream = xCGameStream::Request(xCResourceRef("Levels"_xs, "Demo/Room.level.xt"_xs, nullptr),
                                          xCRscRequest::Default);
        ASSERT_FALSE(m_hStream.IsNull());
        ASSERT_FALSE(m_hStream->IsDefaultContent());
        ASSERT_TRUE(m_oLevel.LoadFromGameStream(m_hStream, nullptr, nullptr));
        m_pScene->AddLevel(m_oLevel, true);
        m_pScene->GameStart();
        m_oTime.Increment(0.1f);
        m_pScene->_GameUpdate(m_oTime);
    }
    void TearDown() override
    {
        if (m_pScene)
        {
            if (m_pScene->IsStarted())
                m_pScene->GameStop();
            while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
                m_pScene->RemoveLevel(*pLevel);
            m_oLevel.Clear();
            m_pPipeline.reset();
            g_oBulletPhysicModule.DestroySceneContext(*m_pContext);
            m_pScene->_ClearGame();
            m_pScene.reset();
        }
        m_hStream.Release();
        if (m_pModule)
            m_pModule->FreeModuleResources();
        xDemoDataTest::TearDown();
        m_pModule.reset();
    }

    std::unique_ptr<xRenderTest::xCRecordingRenderModule> m_pModule;
    xCDemoDataTestGame m_oGame;
    std::unique_ptr<xCGameScene> m_pScene;
    xCBulletSceneContext* m_pContext = nullptr;
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    xCTResourcePtr<xCGameStream> m_hStream;
    xCGameLevel m_oLevel;
    xSTime m_oTime;
};
} // namespace

TEST_F(xDemoRoomSceneTest, TheLevelHoldsItsObjectsInPlace)
{
    struct xSObject
    {
        char const* m_szName;
        xIMetaClass const* m_pClass;
        xCVec3 m_v3Position;
        xCVec3 m_v3Scale;
    };
    xSObject const aoExpected[] = {
        {"Floor", xTGetMetaClassOf<xCStaticColMeshGO>(), xCVec3(0.0f, -0.1f, 0.0f), xCVec3(8.4f, 0.2f, 8.4f)},
        {"Ceiling", xTGetMetaClassOf<xCStaticMeshGO>(), xCVec3(0.0f, 3.1f, 0.0f), xCVec3(8.4f, 0.2f, 8.4f)},
        {"WallBack", xTGetMetaClassOf<xCStaticMeshGO>(), xCVec3(0.0f, 1.5f, -4.1f), xCVec3(8.4f, 3.0f, 0.2f)},
        {"WallFront", xTGetMetaClassOf<xCStaticMeshGO>(), xCVec3(0.0f, 1.5f, 4.1f), xCVec3(8.4f, 3.0f, 0.2f)},
        {"WallLeft", xTGetMetaClassOf<xCStaticMeshGO>(), xCVec3(-4.1f, 1.5f, 0.0f), xCVec3(0.2f, 3.0f, 8.4f)},
        {"WallRight", xTGetMetaClassOf<xCStaticMeshGO>(), xCVec3(4.1f, 1.5f, 0.0f), xCVec3(0.2f, 3.0f, 8.4f)},
        {"Lamp", xTGetMetaClassOf<xCOmniLightGo>(), xCVec3(0.0f, 2.5f, 0.0f), xCVec3()},
        {"LampFlares", xTGetMetaClassOf<xCLensFlareSettingsGo>(), xCVec3(), xCVec3()},
        {"LampFlare", xTGetMetaClassOf<xCLensFlareSpawner>(), xCVec3(0.0f, 2.5f, 0.0f), xCVec3()},
        {"FloorDecal", xTGetMetaClassOf<xCDecalGo>(), xCVec3(-2.0f, 0.5f, 0.0f), xCVec3()},
        {"LampDust", xTGetMetaClassOf<xCBasicParticleGo>(), xCVec3(1.5f, 1.0f, 0.0f), xCVec3()},
        {"StartFx", xTGetMetaClassOf<xCFxGo>(), xCVec3(-1.2f, 1.2f, 0.0f), xCVec3()},
        {"WallVfx", xTGetMetaClassOf<xCVFxSettingsGo>(), xCVec3(), xCVec3()},
        {"WallVfxInstance", xTGetMetaClassOf<xCVFxGo>(), xCVec3(-2.3f, 1.2f, 0.5f), xCVec3()},
        {"Camera", xTGetMetaClassOf<xCCameraGameObject>(), xCVec3(0.0f, 1.6f, 3.5f), xCVec3()},
        {"RoomHum", xTGetMetaClassOf<xCBasicSoundGo>(), xCVec3(), xCVec3()},
        {"RoomMusic", xTGetMetaClassOf<xCBasicMusicGo>(), xCVec3(), xCVec3()},
        {"AmbPreload", xTGetMetaClassOf<xCFModEventGroupsPreloadGo>(), xCVec3(), xCVec3()},
        {"Wind", xTGetMetaClassOf<xCBasicFModEventGo>(), xCVec3(0.0f, 1.6f, 2.5f), xCVec3()},
        {"AmbCategory", xTGetMetaClassOf<xCFModEventCategoryGo>(), xCVec3(), xCVec3()},
        {"QuietAmbMix", xTGetMetaClassOf<xCFModEventMixGo>(), xCVec3(), xCVec3()},
        {"MixOnTimer", xTGetMetaClassOf<xCTimerGo>(), xCVec3(), xCVec3()},
        {"MixOffTimer", xTGetMetaClassOf<xCTimerGo>(), xCVec3(), xCVec3()},
        {"FxTimer", xTGetMetaClassOf<xCTimerGo>(), xCVec3(), xCVec3()},
    };
    unsigned const uCount = unsigned(sizeof(aoExpected) / sizeof(aoExpected[0]));
    ASSERT_EQ(m_oLevel.GetGameObjects().GetCount(), uCount);
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCGameObject const& rObject = *m_oLevel.GetGameObjects()[i];
        xSObject const& rExpected = aoExpected[i];
        EXPECT_EQ(std::string(rObject.GetGoName().Sz()), rExpected.m_szName) << i;
        EXPECT_EQ(rObject.GetMetaClass(), rExpected.m_pClass) << rExpected.m_szName;
        EXPECT_EQ(rObject.GetInitialPos(), rExpected.m_v3Position) << rExpected.m_szName;
        if (i >= 6)
            continue;
        // Scaled per axis: the geometry component is not held to uniform scales.
        xCStaticMeshGO const& rMesh = static_cast<xCStaticMeshGO const&>(rObject);
        EXPECT_EQ(rMesh.GetScale(), rExpected.m_v3Scale) << rExpected.m_szName;
        EXPECT_FALSE(rMesh.GetGeometryCpt().m_bConstrainedToUniformScale) << rExpected.m_szName;
        ASSERT_FALSE(rMesh.GetGeometryCpt().GetGeometry().IsNull()) << rExpected.m_szName;
        EXPECT_FALSE(rMesh.GetGeometryCpt().GetGeometry()->IsDefaultContent()) << rExpected.m_szName;
        EXPECT_EQ(std::string(rMesh.GetGeometryCpt().GetMatOverride(0).GetPath().Sz()),
                  std::string("Room/") + rExpected.m_szName + ".mat.xt");
    }
    xCOmniLightGo const& rLamp = static_cast<xCOmniLightGo const&>(*m_oLevel.GetGameObjects()[6]);
    xCOmniLightGo& rLampLight = const_cast<xCOmniLightGo&>(rLamp);
    EXPECT_EQ(rLampLight.GrabLight().GetAmbientIntensity(), 0.2f);
    EXPECT_EQ(rLampLight.GrabLight().GetDiffuseIntensity(), 0.8f);
    EXPECT_FALSE(rLampLight.GrabLight().GetCastsShadow());
    // The floor alone takes decals.
    EXPECT_TRUE(static_cast<xCStaticMeshGO const&>(*m_oLevel.GetGameObjects()[0]).m_bReceivesDecals);
    EXPECT_FALSE(static_cast<xCStaticMeshGO const&>(*m_oLevel.GetGameObjects()[1]).m_bReceivesDecals);
    // The dust emits from the start with the bundled particle texture.
    xCBasicParticleGo const& rDust = static_cast<xCBasicParticleGo const&>(*m_oLevel.GetGameObjects()[10]);
    EXPECT_TRUE(rDust.GetParticle().GetEmitsOnStart());
    EXPECT_EQ(std::string(rDust.GetParticle().UIGetTextureRef().GetPath().Sz()), "Textures/default_particle.png");
    // The effect waits for its timer; its particle and sound sub-effects
    // come half a second after the play.
    xCFxGo const& rFx = static_cast<xCFxGo const&>(*m_oLevel.GetGameObjects()[11]);
    EXPECT_FALSE(rFx.m_bPlayOnStart);
    ASSERT_EQ(rFx.GetParticles().GetCount(), 1u);
    EXPECT_EQ(rFx.GetParticles()[0]->m_fDelay, 0.5f);
    EXPECT_EQ(rFx.GetSounds().GetCount(), 1u);
    xCTimerGo const& rFxTimer = static_cast<xCTimerGo const&>(*m_oLevel.GetGameObjects()[23]);
    EXPECT_TRUE(rFxTimer.m_bBeginOnGameStart);
    EXPECT_EQ(rFxTimer.m_oAllLoopsEndSignal.GetCalls().GetCount(), 2u) << "the play and the menu's click";
    // The wall effect's sound sub-effect plays the tone burst.
    xCVFxSettingsGo const& rWallVfx = static_cast<xCVFxSettingsGo const&>(*m_oLevel.GetGameObjects()[12]);
    xCVisualEffectSoundSetting const* pVfxSound = nullptr;
    for (xIRsSettings* pSetting : rWallVfx.m_oVfxSettings.m_oSetting.GetSettings())
        if (pSetting->GetMetaClass() == xTGetMetaClassOf<xCVisualEffectSoundSetting>())
            pVfxSound = static_cast<xCVisualEffectSoundSetting const*>(pSetting);
    ASSERT_NE(pVfxSound, nullptr);
    EXPECT_EQ(std::string(pVfxSound->GetName().Sz()), "Sound1");
    EXPECT_EQ(std::string(pVfxSound->m_oSoundDesc.m_rrSound.GetPath().Sz()), "vfx_tone.wav");
    xCCameraGameObject const& rCamera = static_cast<xCCameraGameObject const&>(*m_oLevel.GetGameObjects()[14]);
    EXPECT_EQ(rCamera.m_vTargetPoint, xCVec3(0.0f, 1.0f, -4.0f));
    EXPECT_TRUE(rCamera.m_bActiveAtStart);
    EXPECT_TRUE(rCamera.IsActivated());
}

TEST_F(xDemoRoomSceneTest, EveryBoxDrawsWithTheLampAndTheFloorTakesTheRay)
{
    // The first frame compiles the variants; a warm frame draws alone.
    for (int i = 0; i < 2; ++i)
    {
        m_pScene->GrabSceneGraph().ForceUpdateAllNodes();
        m_pModule->ClearCalls();
        m_pPipeline->Render(m_oView);
    }
    unsigned uDraws = 0, uLit = 0;
    xCShaderCompileParam oKey = xCShaderCompileParam::Default;
    std::set<std::string> oDrawn;
    for (xRenderTest::xSRenderCall const& rCall : m_pModule->m_aCalls)
    {
        if (rCall.m_sName == "BindShaderVariant")
            oKey.SetFromProgramUid(rCall.m_u64Key);
        else if (rCall.m_sName == "ApplyMaterial" && !rCall.m_apObjects.empty())
            oDrawn.insert(static_cast<xCMaterial const*>(rCall.m_apObjects[0])->GetStreamId().Sz());
        else if (rCall.m_sName == "DrawPrimitive")
        {
            ++uDraws;
            if (oKey.GetLights() == 1u)
                ++uLit;
        }
    }
    // Seen from the room's camera, the front wall is behind the eye; the
    // floor decal draws with its generated material. The boxes and the
    // decal take the lamp; the dust and the wall effect's particles draw
    // unlit (the start effect's sparks wait half a second, and the scene's
    // time does not run here).
    EXPECT_EQ(uDraws, 8u);
    EXPECT_EQ(uLit, 6u);
    EXPECT_EQ(oDrawn, (std::set<std::string>{"", "Materials/default_particle.mat.xt", "Room/Ceiling.mat.xt",
                                             "Room/Floor.mat.xt", "Room/WallBack.mat.xt", "Room/WallLeft.mat.xt",
                                             "Room/WallRight.mat.xt"}));

    xCVec3 v3Point;
    xIPhysicObject* pHit = nullptr;
    ASSERT_TRUE(m_pContext->GrabBulletWorld().RayCast(xCPhysicFilter::All, xCVec3(0.0f, 5.0f, 0.0f),
                                                     xCVec3(0.0f, -5.0f, 0.0f), &v3Point, nullptr, &pHit));
    EXPECT_NEAR(v3Point.m_fY, 0.0f, 1e-4f);
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->m_oOwner.m_pObject, static_cast<xCGameObject*>(m_oLevel.GetGameObjects()[0]));
}

// Without the generator: a death test's child runs its fixture again.
class xDemoDataCacheDeathTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
    }
    void TearDown() override
    {
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }
};

TEST_F(xDemoDataCacheDeathTest, AMissingOrCutCacheIsAFatalStopWithItsHint)
{
    // Records as the generator writes them, the last one without its pattern line.
    std::string const sCut = "Levels\nDemo/Room.level.xt\nLevels/Demo/Room.level.xt.[RSCTYPE].gen\n"
                             "Textures\nRoom/White.png\n";
    for (auto const& [szName, pContent] :
         {std::pair{"missing", (std::string const*)nullptr}, std::pair{"cut", (std::string const*)&sCut}})
    {
        std::string const sRoot = Path(szName) + "/";
        std::filesystem::create_directories(sRoot);
        if (pContent)
            MakeFile(std::string(szName) + "/UsedRscCache.xt.Android", *pContent);
        EXPECT_DEATH(
            {
                g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
                xCConfigFile oSettings;
                g_oArchiveManager.ScanArchives(oSettings);
            },
            "Used-resource cache .*UsedRscCache.xt.Android.*Prepare the cache, or turn it off with UseRscCache=0")
            << szName;
    }
}

// The highlight manager takes its tint from the bundled material, not the
// orange it falls back to.
TEST_F(xDemoDataTest, TheHighlightManagerTintsWithTheBundledMaterialsColour)
{
    xCKmHighlightManager oManager;
    ASSERT_FALSE(oManager.GetMaterial().IsNull());
    EXPECT_FALSE(oManager.GetMaterial()->IsDefaultContent());
    // The generator's warm yellow at 0.6.
    xCColor const& rColor = oManager.GetColor();
    EXPECT_FLOAT_EQ(rColor.m_fR, 1.0f);
    EXPECT_FLOAT_EQ(rColor.m_fG, 0.85f);
    EXPECT_FLOAT_EQ(rColor.m_fB, 0.3f);
    EXPECT_FLOAT_EQ(rColor.m_fA, 0.6f);
}

TEST_F(xDemoDataTest, TheWindowSkinTellsItsFramePartsApart)
{
    xCTResourcePtr<xCTexture> pSkin =
        xCTexture::Request(xCResourceRef("ui"_xs, "UI.png"_xs, nullptr), xCTexture::RqUi);
    ASSERT_FALSE(pSkin.IsNull());
    EXPECT_FALSE(pSkin->IsDefaultContent());
    ASSERT_GE(pSkin->GetDimensions().m_uX, 196u);
    ASSERT_GE(pSkin->GetDimensions().m_uY, 326u);
    ASSERT_NE(pSkin->GetPixels(), nullptr);
    unsigned const uWidth = pSkin->GetDimensions().m_uX;
    auto const Texel = [&](unsigned x, unsigned y) {
        xUInt8 const* const p = pSkin->GetPixels() + (y * uWidth + x) * 4;
        return (xUInt32(p[0]) << 24) | (xUInt32(p[1]) << 16) | (xUInt32(p[2]) << 8) | p[3];
    };
    // Corner, edge and middle of frames 0 to 4, then the two check-box cells:
    // each region one flat colour, no two alike.
    std::vector<xUInt32> vColours;
    for (unsigned k = 0; k < 5; ++k)
    {
        unsigned const y = 43 * k;
        EXPECT_EQ(Texel(0, y), Texel(195, y + 42)) << "corners of frame " << k;
        EXPECT_EQ(Texel(100, y), Texel(0, y + 20)) << "edges of frame " << k;
        EXPECT_EQ(Texel(6, y + 6), Texel(189, y + 36)) << "middle of frame " << k;
        vColours.insert(vColours.end(), {Texel(0, y), Texel(100, y), Texel(100, y + 20)});
    }
    EXPECT_EQ(Texel(0, 301), Texel(24, 325));
    EXPECT_EQ(Texel(25, 301), Texel(49, 325));
    vColours.insert(vColours.end(), {Texel(0, 301), Texel(25, 301)});
    for (unsigned i = 0; i < vColours.size(); ++i)
    {
        EXPECT_EQ(vColours[i] & 0xFFu, 0xFFu) << "opaque, region " << i;
        for (unsigned j = i + 1; j < vColours.size(); ++j)
            EXPECT_NE(vColours[i], vColours[j]) << "regions " << i << " and " << j;
    }
}
