// Node files (".shnode"): shader code whose leading "// <direction> <type>
// <name>" comment lines declare a node's plugs. Read from text, so that
// the same reading serves files, tests and fuzzing; lines have no length
// limit.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

#include <string>

class xI2dGraphNode;

namespace xShaderNodeFile
{
// Appends the header's plugs to the node's lists, in the order of the lines.
void ReadPlugs(xCTStr<char> const& text, xI2dGraphNode& node);
// Each body line as a tab, the line and "\n", with every "{plug}" of the
// node's inputs, then its outputs, made the bare name.
xCTString<char> BuildBody(xCTStr<char> const& text, xI2dGraphNode const& node);
// The whole file; false when it does not open or cannot be read.
bool ReadFile(xCTStr<char> const& path, std::string& text);
} // namespace xShaderNodeFile
