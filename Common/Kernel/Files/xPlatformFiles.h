// The platform's services around files: showing a text in an editor, running
// external programs and choosing a file. This platform runs no program and
// shows no dialog.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

namespace xPlatform
{
// Writes the text to a new temporary ".txt" file and starts the editor on it
// (a start that runs nothing here); true when both succeeded.
bool OpenTextEditor(xCTStr<char> const& text);
// Always false.
bool ExecuteProcess(xCTStr<char> const& command, xCTStr<char> const& arguments);
// No choice is offered: always the empty path.
xCTString<char> FileChooserDialog(xCTStr<char> const& title, xCTStr<char> const& filter,
                                  xCTStr<char> const& folder, bool save);
} // namespace xPlatform
