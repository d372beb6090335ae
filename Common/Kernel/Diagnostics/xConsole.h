// The console printer: text goes to the system log (verbose, tag "xConsole").
// The colour stacks only pick ANSI sequences, which the log does not use.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

class xCColor;

namespace xConsole
{
void Print(char const* text);
// Prints with the colour pushed on the foreground stack for the call.
void Print(xCColor const& color, char const* text);

// Two stacks of 20 colours, never empty: the bottom entries are white
// (foreground) and transparent black (background). Pushing onto a full stack
// or popping the bottom entry is a fatal stop. Set replaces the top entry.
void PushForegroundColor(xCColor const& color);
void PopForegroundColor();
void SetForegroundColor(xCColor const& color);
xCColor const& GetForegroundColor();
void PushBackgroundColor(xCColor const& color);
void PopBackgroundColor();
void SetBackgroundColor(xCColor const& color);
xCColor const& GetBackgroundColor();
void PushColors(xCColor const& foreground, xCColor const& background);
void PopColors();

// The terminal sequence of one of the eight basic colours (exact match), else empty.
xCTStr<char> GetAnsiEscapeSequence(xCColor const& color);

// Terminal controls that do nothing on this platform.
void Pause();
void CursorUpward(unsigned int count);
void CursorBackward(unsigned int count);
void CursorForeward(unsigned int count);
void EraseLine();
void SetBufferSize(unsigned int width, unsigned int height);
bool SetWindowIcon(char const* file);
} // namespace xConsole
