// A texture source below a resource root with its cooked form beside it in
// "_Cooking": one flat colour, for tests that load textures by reference.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Render/Resources/xTexture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// root ends with "/"; name is the source's path below it. False when the
// cooked file could not be written.
inline bool xWriteCookedTexture(std::string const& root, std::string const& name, unsigned width, unsigned height,
                                unsigned char value)
{
    std::filesystem::path const oSource(root + name);
    std::filesystem::create_directories(oSource.parent_path());
    std::ofstream(oSource, std::ios::binary) << "png";
    std::string const sCooked = root + "_Cooking/" + name + ".Texture.gen";
    std::filesystem::create_directories(std::filesystem::path(sCooked).parent_path());
    xCTexture oCooked;
    oCooked.SetDimensions(xCUInt2(width, height));
    xUInt8* const pPixels = oCooked.GetOrAllocPixelsRawSize(width * height * 4, 4);
    if (!pPixels)
        return false;
    std::memset(pPixels, value, size_t(width) * height * 4);
    return xISerializable::SaveContentToFile(oCooked, xCTStr<char>(sCooked.c_str()), true);
}
