// A resource root in the test folder whose archive "shaders" holds the
// shipped pixel-shader template and whose node files hold the shipped
// "inverse", for tests that generate pixel shaders.
#pragma once

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <filesystem>
#include <string>

class xCPixelShaderTemplateTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::path const oShipped = std::filesystem::path(X_PX_TEMPLATE_PATH).parent_path();
        std::filesystem::create_directories(Path("shaders"));
        std::filesystem::copy_file(X_PX_TEMPLATE_PATH, Path("shaders/_px_generate_template.gl.px"));
        std::filesystem::create_directories(Path("ShaderNodes"));
        std::filesystem::copy_file(oShipped / "inverse.shnode", Path("ShaderNodes/inverse.shnode"));
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    }
    void TearDown() override
    {
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }
};
