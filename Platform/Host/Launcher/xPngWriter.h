// Writes 8-bit RGBA images as PNG files (the launcher's screenshots).
#pragma once

#include <cstdint>
#include <string>

namespace xLauncher
{
// Rows top to bottom, 4 bytes a pixel. False with a reason when the size is
// empty or the file cannot be written; a file already at the path is then
// left as it was. Only a regular file (never a link to one) or a new name is
// written.
bool WritePngRgba(std::string const& path, uint32_t width, uint32_t height, uint8_t const* pixels, std::string& error);
} // namespace xLauncher
