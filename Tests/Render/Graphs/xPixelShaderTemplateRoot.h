// A resource root whose archive "shaders" holds the shipped pixel-shader
// template, and whose node files hold the shipped "inverse", for tests that
// generate pixel shaders.
#pragma once

#include "Common/Basis/Resources/xArchiveManager.h"

#include <filesystem>
#include <string>

// Makes the archive below the root (a folder path ending with "/") and
// starts the archive manager on it; ShutDown ends it.
inline void xStartPixelShaderTemplateRoot(std::string const& root)
{
    std::filesystem::create_directories(root + "shaders");
    std::filesystem::copy_file(X_PX_TEMPLATE_PATH, root + "shaders/_px_generate_template.gl.px");
    std::filesystem::create_directories(root + "ShaderNodes");
    std::filesystem::copy_file(std::filesystem::path(X_PX_TEMPLATE_PATH).parent_path() / "inverse.shnode",
                               root + "ShaderNodes/inverse.shnode");
    g_oArchiveManager.Init(xCTStr<char>(root.c_str()));
    g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
}
