// Regular expressions: the empty implementation of this platform.
#include "Common/Kernel/Strings/xRegExp.h"

xCRegExp::xCRegExp(char const*) {}

xCRegExp::~xCRegExp() {}

void xCRegExp::Clear() {}

bool xCRegExp::IsValid() const
{
    return false;
}

bool xCRegExp::Match(char const*) const
{
    return false;
}

bool xCRegExp::Match(char const*, char const*) const
{
    return false;
}
