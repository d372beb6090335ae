// printf-style formatting into owning strings and fixed buffers.
#include "Common/Kernel/Strings/xPrint.h"

#include <cstdio>
#include <cwchar>

template <class T>
xCTPrint<T>::xCTPrint(T const* format, ...)
{
    va_list args;
    va_start(args, format);
    this->_AddPrint(format, args);
    va_end(args);
}

// The header declares both instantiations extern, so their code is emitted here alone; a further
// character type would need its own line in both places.
template class xCTPrint<char>;
template class xCTPrint<wchar_t>;

namespace
{
int _FormatInto(char* buffer, unsigned capacity, char const* format, va_list args)
{
    return std::vsnprintf(buffer, capacity, format, args);
}

// Unlike vsnprintf, which answers the full length the text would need, vswprintf answers a
// negative number when the text does not fit.
int _FormatInto(wchar_t* buffer, unsigned capacity, wchar_t const* format, va_list args)
{
    return std::vswprintf(buffer, capacity, format, args);
}

template <class T>
bool _StrPrint(unsigned& length, T* buffer, unsigned capacity, T const* format, va_list args)
{
    // Handled first because capacity - 1 below would wrap around at 0.
    if (capacity == 0)
    {
        // No room even for the terminating zero.
        length = 0;
        return true;
    }
    int const iLength = _FormatInto(buffer, capacity, format, args);
    // The length must stay below the capacity to leave room for the zero: 8 characters into a
    // capacity of 8 count as cut, and 7 are kept.
    if (iLength >= 0 && unsigned(iLength) < capacity)
    {
        length = unsigned(iLength);
        return false;
    }
    // Must come before the length is measured below, since that scan needs a terminator inside the
    // buffer.
    buffer[capacity - 1] = 0;
    // A failed conversion (or a wide text that did not fit) may leave less
    // than capacity - 1 characters: report what the buffer holds.
    length = iLength >= 0 ? capacity - 1 : unsigned(std::char_traits<T>::length(buffer));
    return true;
}
} // namespace

// The argument list is used up by the call; a caller that wants to format again needs a va_copy
// made beforehand.
bool _xStrPrintArgs(unsigned& length, char* buffer, unsigned capacity, char const* format, va_list args)
{
    return _StrPrint(length, buffer, capacity, format, args);
}

bool _xStrPrintArgs(unsigned& length, wchar_t* buffer, unsigned capacity, wchar_t const* format, va_list args)
{
    return _StrPrint(length, buffer, capacity, format, args);
}

bool xStrPrint(unsigned& length, char* buffer, unsigned capacity, char const* format, ...)
{
    va_list args;
    va_start(args, format);
    bool const bTruncated = _StrPrint(length, buffer, capacity, format, args);
    va_end(args);
    return bTruncated;
}

bool xStrPrint(unsigned& length, wchar_t* buffer, unsigned capacity, wchar_t const* format, ...)
{
    va_list args;
    va_start(args, format);
    bool const bTruncated = _StrPrint(length, buffer, capacity, format, args);
    va_end(args);
    return bTruncated;
}

// The result can reach or exceed the capacity when the text was cut, or be negative on failure, so
// compare it before using it as an index.
int xPrintArgList(char* buffer, unsigned capacity, char const* format, va_list args)
{
    return std::vsnprintf(buffer, capacity, format, args);
}

int xPrintArgList(wchar_t* buffer, unsigned capacity, wchar_t const*, va_list)
{
    if (capacity == 1)
        buffer[0] = 0;
    return 0;
}
