// The names of the error numbers (Linux numbering).
#include "Common/Kernel/Diagnostics/xErrno.h"

#include "Common/Kernel/Diagnostics/xNamedErrno.h"

#include <cerrno>
#include <iterator>

namespace
{
// Turns C library error numbers into readable text through a fixed table searched by number. The
// variants build on one another: the returned text comes from the appending form for the last
// error, which hands errno to the form that does the lookup.
constexpr xCNamedErrno c_aErrnoName[] = {
    {1, "EPERM"},         {2, "ENOENT"},     {3, "ESRCH"},      {4, "EINTR"},    {5, "EIO"},       {7, "E2BIG"},
    {8, "ENOEXEC"},       {9, "EBADF"},      {11, "EAGAIN"},    {12, "ENOMEM"},  {13, "EACCES"},   {14, "EFAULT"},
    {16, "EBUSY"},        {17, "EEXIST"},    {19, "ENODEV"},    {20, "ENOTDIR"}, {21, "EISDIR"},   {22, "EINVAL"},
    {24, "EMFILE"},       {27, "EFBIG"},     {28, "ENOSPC"},    {29, "ESPIPE"},  {33, "EDOM"},     {34, "ERANGE"},
    {36, "ENAMETOOLONG"}, {39, "ENOTEMPTY"}, {75, "EOVERFLOW"}, {84, "EILSEQ"},  {106, "EISCONN"}, {107, "ENOTCONN"},
};
} // namespace

int xGetLastErrno()
{
    return errno;
}

void xAddPrintErrno(xCTString<char>& out, int number)
{
    xCNamedErrno const* const pEntry =
        xCNamedErrno::Find(xCTBuffer<xCNamedErrno const>(c_aErrnoName, unsigned(std::size(c_aErrnoName))), number);
    // A number missing from the table gives a null entry; 6 becomes "Errno = 6 :
    // NO_STRING_FOR_THIS_ID".
    out.AddPrint("Errno = %d : %s", number, pEntry ? pEntry->m_sName.Sz() : "NO_STRING_FOR_THIS_ID");
}

void xAddPrintLastErrno(xCTString<char>& out)
{
    // errno is read as the argument, before the formatting could change it.
    xAddPrintErrno(out, xGetLastErrno());
}

xCTString<char> xGetLastErrnoText()
{
    xCTString<char> sText;
    xAddPrintLastErrno(sText);
    return sText;
}
