// Texts of the C library's error numbers ("Errno = 2 : ENOENT").
#pragma once

#include "Common/Kernel/Strings/xString.h"

// The calling thread's errno.
int xGetLastErrno();
// Appends "Errno = <number> : <name>"; an unknown number is "NO_STRING_FOR_THIS_ID".
void xAddPrintErrno(xCTString<char>& out, int number);
void xAddPrintLastErrno(xCTString<char>& out);
xCTString<char> xGetLastErrnoText();
