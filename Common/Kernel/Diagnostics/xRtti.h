// Run-time type names: the encoded identifier and the readable name of a type.
#pragma once

#include "Common/Kernel/Strings/xString.h"

#include <typeinfo>

namespace xRtti
{
// The link-level name, without a leading "*".
char const* GetTypeIdentifier(std::type_info const& type);
// The identifier decoded into the readable name, or the identifier itself
// when it cannot be decoded.
xCTString<char> GetTypeName(std::type_info const& type);
} // namespace xRtti
