// Process-wide facts the kernel keeps for everyone: the launch mode, whether
// the program runs as a command-line tool, and the application's name, build
// identifier and build number.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

namespace xPlatform
{
namespace ELaunchMode
{
enum Type : xUInt32
{
    eDev = 0,  // "-dev"
    eDemo = 1, // "-demo", and the mode until a switch says otherwise
};
} // namespace ELaunchMode

void SetLaunchMode(ELaunchMode::Type mode);
ELaunchMode::Type GetLaunchMode();

void SetCommandLineMode(bool commandLineMode);
bool IsCommandLineMode();

// A constant text is shared; any other is copied, cut to 64 characters.
// Initially "XEngine" and "Dev".
void SetApplicationName(xCTStr<char> const& name);
xCTStr<char> const& GetApplicationName();
void SetApplicationBuildId(xCTStr<char> const& buildId);
xCTStr<char> const& GetApplicationBuildId();

// Initially 0.
void SetApplicationBuildNumber(unsigned int buildNumber);
unsigned int GetApplicationBuildNumber();
} // namespace xPlatform
