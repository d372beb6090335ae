// Shader files held in memory, served to the GLSL preprocessor through its
// include loader, for tests, benchmarks and fuzz targets.
#pragma once

#include "Common/Gl/xGlslPreprocessor.h"

#include <map>
#include <string>

class xCTestShaderFiles
{
public:
    // Path to content.
    std::map<std::string, std::string> m_oFiles;

    bool Load(xCTStr<char> const& path, xCTString<char>& text)
    {
        auto const it = m_oFiles.find(std::string(path.Sz(), path.GetLength()));
        if (it == m_oFiles.end())
            return false;
        text = xCTStr<char>(it->second.c_str(), unsigned(it->second.size()));
        return true;
    }
    xCSourcePreprocessor::xCIncludeLoader GetLoader()
    {
        return xCSourcePreprocessor::xCIncludeLoader(this, &xCTestShaderFiles::Load);
    }
};
