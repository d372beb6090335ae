// The demo data's entries, its settings and shader files, and the order in
// which the whole tree is written.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoShaderTexts.h"
#include "Platform/Host/Tools/DemoData/xDemoSound.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Saves/xKmGameSave.h"

#include "xHost/xHostStorage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace xDemoData
{
namespace
{
// Builds the demo data's output tree from nothing. WriteAll first settles its optional inputs, a
// template path and a sorted list of node files, then empties the output folders, writes the image
// record, registers the entries and scans them, and only then writes the pieces. Entries and
// contents are separate passes over the same name constants, so a name changed in one pass must
// change in the other. The pieces share the one tree and report failure by returning false, which
// stops the chain at that piece.
constexpr char c_szTag[] = "xDemoData";
constexpr char c_szTemplate[] = "_px_generate_template.gl.px";

// Binary mode keeps the bytes as they are, with no line-end translation. When the file cannot be
// opened, content is left untouched.
bool ReadWholeFile(std::string const& path, std::string& content)
{
    std::ifstream oFile(path, std::ios::binary);
    if (!oFile)
        return false;
    std::ostringstream oText;
    // Inserting an empty buffer sets the fail bit of oText, not of oFile, so an empty file gives
    // an empty string and true.
    oText << oFile.rdbuf();
    content = oText.str();
    return bool(oFile) || oFile.eof();
}
} // namespace

// Must run before the tree's scan. withTemplate has to agree with the path later given to
// WriteShaders: WriteAll derives both from sTemplate, so the template is either registered and
// written or neither.
void AddEntries(xCDemoDataTree& tree, bool withTemplate)
{
    tree.AddEntry(c_szLevels, c_szPreloadLevel);
    tree.AddEntry(c_szLevels, c_szRoomLevel);
    tree.AddEntry(c_szLevels, c_szSaveIconLevel);
    AddHouseEntries(tree);
    AddStoryEntries(tree);
    // The shaders' folder is "@shaders", where the render module looks for
    // the default vertex shader and cooked variants.
    for (char const* szShader : {"u_Diffuse.px.xt", "u_EmissiveColor.px.xt", "_default_vx.gl.vx", "u_Diffuse.gl.vx",
                                 "u_Diffuse.gl.px", "u_EmissiveColor.gl.px"})
        tree.AddEntry(c_szShaders, szShader, ".gen", true);
    if (withTemplate)
        tree.AddEntry(c_szShaders, c_szTemplate, ".gen", true);
    tree.AddEntry(c_szTextures, c_szWhite);
    tree.AddEntry(c_szTextures, c_szChecker);
    tree.AddEntry(c_szMeshes, c_szBox);
    tree.AddEntry(c_szMeshes, c_szBoxCollision);
    for (std::string const& rMaterial : GetMaterialPaths())
        tree.AddEntry(c_szMaterials, rMaterial.c_str());
    // The font's binary form is its own cooking variant.
    tree.AddEntry(c_szUi, c_szFont, ".fnb");
    tree.AddEntry(c_szUi, c_szFontPage);
    tree.AddEntry(c_szUi, c_szUiSkin);
    AddGameFontEntries(tree);
    AddParticleEntries(tree);
    AddPostFxVolumeEntries(tree);
    AddGameEntries(tree);
    AddLensEntries(tree);
    AddSoundEntries(tree);
    AddMenuEntries(tree);
    AddOptionsEntries(tree);
    AddPanelEntries(tree);
}

// The second file is tried only after the first is written. Its text comes out as "[Savegame]",
// then "NEW_GAME=NewGame.xb"; the std::string is needed because two char pointers cannot be joined
// with +.
bool WriteSettings(xCDemoDataTree& tree)
{
    // Raw GLSL, no cooked variants; the cache stays on; cooked resources load.
    return tree.WriteFile("EngineSettings.ini", "[Debug]\n"
                                                "EnableCookedVariants=0\n"
                                                "UseRscCache=1\n"
                                                "[Resource]\n"
                                                "LoadCooking=1\n"
                                                "[Render]\n"
                                                "UseLocalBinaryCache=0\n"
                                                "ShadowMapSize=512\n"
                                                "[KestrelMoor]\n"
                                                "FxAa=0\n"
                                                "EnableShadowFaceCull=1\n"
                                                "LensOcclusion=1\n") &&
           tree.WriteFile("SaveGames.ini", std::string("[Savegame]\nNEW_GAME=") + c_szNewGame + "\n");
}

// shaderTemplate is a path, not the shader's text. Files written before a failure stay in the
// tree.
bool WriteShaders(xCDemoDataTree& tree, std::string const& shaderTemplate)
{
    // A shader reads nothing from its entry: the entries only name it.
    for (char const* szShader : {"u_Diffuse.px.xt", "u_EmissiveColor.px.xt"})
        if (!tree.WriteEntryFile(c_szShaders, szShader, std::string()))
            return false;
    // Pairs an entry name with its GLSL; both pointers refer to constants and own nothing.
    struct xSSource
    {
        char const* m_szEntry;
        char const* m_szText;
    };
    // The lit shader skins, so the skinned meshes' shader, of the same texts,
    // shares its programs.
    for (xSSource const& rSource : {xSSource{"_default_vx.gl.vx", c_szDefaultVertexShader},
                                    xSSource{"u_Diffuse.gl.vx", c_szSkinnedVertexShader},
                                    xSSource{"u_Diffuse.gl.px", c_szDiffusePixelShader},
                                    xSSource{"u_EmissiveColor.gl.px", c_szEmissiveColorPixelShader}})
        if (!tree.WriteEntryFile(c_szShaders, rSource.m_szEntry, rSource.m_szText))
            return false;
    // No template is a success, not an error: the other shaders are already written at this point.
    if (shaderTemplate.empty())
        return true;
    std::string sTemplate;
    if (!ReadWholeFile(shaderTemplate, sTemplate))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot read the shader template %s", shaderTemplate.c_str());
        return false;
    }
    return tree.WriteEntryFile(c_szShaders, c_szTemplate, sTemplate);
}

// Only the file name of each path is kept, so "src/a.shnode" becomes "ShaderNodes/a.shnode". Two
// paths with the same file name would share one target; WriteAll lists a single folder, so its
// names differ. An empty list succeeds.
bool WriteShaderNodes(xCDemoDataTree& tree, std::vector<std::string> const& nodeFiles)
{
    for (std::string const& rFile : nodeFiles)
    {
        std::string sNode;
        if (!ReadWholeFile(rFile, sNode) ||
            !tree.WriteFile("ShaderNodes/" + std::filesystem::path(rFile).filename().string(), sNode))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot copy the shader node %s", rFile.c_str());
            return false;
        }
    }
    return true;
}

// The source folder is checked before anything is deleted, so a wrong path returns false with the
// previous output still in place.
bool WriteAll(std::string const& out, std::string const& sourceFolder)
{
    std::string sTemplate;
    std::vector<std::string> vNodes;
    if (!sourceFolder.empty())
    {
        std::error_code oError;
        if (!std::filesystem::is_directory(sourceFolder, oError))
        {
            xLog(xSLogLevel::Error, c_szTag, "no source folder %s", sourceFolder.c_str());
            return false;
        }
        std::filesystem::path const oTemplate = std::filesystem::path(sourceFolder) / c_szTemplate;
        // A missing template only warns. sTemplate stays empty, which later leaves out both its
        // entry and its file.
        if (std::filesystem::exists(oTemplate, oError))
            sTemplate = oTemplate.string();
        else
            xLog(xSLogLevel::Warn, c_szTag, "no %s in the source folder %s: the data has no pixel-shader template",
                 c_szTemplate, sourceFolder.c_str());
        // Subfolders are not entered, and the extension must match exactly, case included.
        for (auto const& rEntry : std::filesystem::directory_iterator(sourceFolder, oError))
            if (rEntry.path().extension() == ".shnode")
                vNodes.push_back(rEntry.path().string());
        // The listing's order is the file system's: the tree's is fixed.
        std::sort(vNodes.begin(), vNodes.end());
    }
    std::filesystem::path const oOut(out);
    std::filesystem::path const oImage = oOut / "obb" / c_szImageName;
    // A fresh tree every time: nothing of an older one stays.
    bool bMade = true;
    for (std::filesystem::path const& rFolder : {oOut / "assets", oImage})
    {
        std::error_code oError;
        std::filesystem::remove_all(rFolder, oError);
        // remove_all reports no error for a folder that does not exist, so a first run passes.
        // create_directories returns true only when it made something, so a folder that survived
        // the removal counts as a failure. After one failure bMade stays false and the next folder
        // is removed but not made again.
        bMade = bMade && !oError && std::filesystem::create_directories(rFolder, oError) && !oError;
    }
    // The record goes inside oImage, so it is tried only once both folders exist.
    if (!bMade || !xHost::WriteObbImageRecord(oImage.c_str(), c_szPackage, c_iVersionCode, 0, nullptr))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot make the image folder %s", oImage.c_str());
        return false;
    }

    // The root ends in a slash because WriteRoomSave appends "_EdSaves/" straight to GetRoot().
    xCDemoDataTree oTree((oImage / c_szResourceFolder).string() + "/");
    AddEntries(oTree, !sTemplate.empty());
    if (!oTree.WriteCacheAndScan())
        return false;
    g_oLibraryManager.Init(g_oArchiveManager);
    // Each piece after what it refers to: materials read the textures,
    // the geometry its material, the levels nothing they must load.
    bool const bWritten = WriteSettings(oTree) && WriteShaders(oTree, sTemplate) && WriteTextures(oTree) &&
                          WriteFont(oTree) && WriteUiSkin(oTree) && WriteMaterials(oTree) && WriteMeshes(oTree) &&
                          WriteLensSamples(oTree) && WriteLevels(oTree) && WriteRoomSave(oTree) && WriteHouse(oTree) &&
                          WriteStory(oTree) &&
                          WriteShaderNodes(oTree, vNodes) && WriteParticleShaders(oTree) && WriteParticleSamples(oTree) && WritePostFxVolumes(oTree) &&
                          WriteGameData(oTree) && WriteSounds(oTree) && WriteMenus(oTree) &&
                          WriteOptions(oTree) && WritePanels(oTree);
    // The result is held in bWritten so that the flush runs even when a piece has failed.
    g_oLibraryManager.FlushPendingResources(true);
    return bWritten;
}

// The save names the room by the same constants as its entry in AddEntries, so the two stay in
// step.
bool WriteRoomSave(xCDemoDataTree& tree)
{
    // An empty state save, the room as the one level, no hero state, no time played.
    xCKmGameSave oSave;
    oSave.GrabLevels().AddCopy(xCResourceRef(xCTStr<char>(c_szLevels), xCTStr<char>(c_szRoomLevel), nullptr));
    oSave.SetPlayTime(0.0f);
    std::string const sPath = tree.GetRoot() + c_szSaveFolder + c_szRoomSave;
    // The folder is made first; if that fails the save is not attempted, and both failures log the
    // same message.
    if (!xCDemoDataTree::MakeParentFolders(sPath) ||
        !xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), true))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the room's save %s", sPath.c_str());
        return false;
    }
    return true;
}
} // namespace xDemoData
