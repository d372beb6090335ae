// A resource root with the archives "shaders" and "mats", the libraries on
// it and the recording render module, for the tests of material definitions
// and edition lists.
#pragma once

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestMaterialLibraries.h"
#include "Tests/Support/xTestFolder.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

class xCMaterialDefTestFolder : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("shaders"));
        std::filesystem::create_directories(Path("mats"));
        // Not a graph: definitions fall back to the default variant.
        MakeFile("shaders/u_Diffuse.px.xt", "source");
        MakeFile("shaders/Plain.px.xt", "source");
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xRenderTest::xCRecordingRenderModule>();
    }
    void TearDown() override
    {
        xTestClearMaterialLibraries();
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }
    // A new file of an archive the manager did not see at start.
    void AddFile(std::string const& name, std::string const& content)
    {
        MakeFile(name, content);
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    }

    std::unique_ptr<xRenderTest::xCRecordingRenderModule> m_pModule;
};

inline std::string xRefText(xCResourceRef const& reference)
{
    return std::string(reference.GetArchiveName().Sz()) + "/" + reference.GetPath().Sz();
}
