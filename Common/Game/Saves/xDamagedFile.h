// Player files that exist but do not read: the file is renamed aside (its
// name with ".damaged" appended), so that the next save cannot overwrite
// it, and the damage is logged under the caller's tag.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

// Logs "the <what> <path> is damaged: <outcome>" with where the file went;
// true when it was kept aside.
bool xKeepDamagedFileAside(xCTStr<char> const& path, char const* tag, char const* what, char const* outcome);
