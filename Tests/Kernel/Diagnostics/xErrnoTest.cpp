// Error-number texts and named-error tables.
#include "Common/Kernel/Diagnostics/xErrno.h"
#include "Common/Kernel/Diagnostics/xNamedErrno.h"

#include <gtest/gtest.h>

#include <cerrno>

// Each row is printed behind existing text, so the test covers both the wording and the rule that
// xAddPrintErrno appends: number 2 must give "> Errno = 2 : ENOENT".
TEST(xErrnoTest, PrintErrnoNamesKnownNumbers)
{
    struct xSCase
    {
        int m_iNumber;
        char const* m_szText;
    };
    // NO_STRING_FOR_THIS_ID does not prove a number invalid: Linux defines 6 as ENXIO, yet it gets
    // the same text as 0 and -5. The number itself is still printed, with its sign.
    xSCase const aCases[] = {
        {2, "Errno = 2 : ENOENT"},
        {6, "Errno = 6 : NO_STRING_FOR_THIS_ID"},
        {1, "Errno = 1 : EPERM"},
        {36, "Errno = 36 : ENAMETOOLONG"},
        {107, "Errno = 107 : ENOTCONN"},
        {0, "Errno = 0 : NO_STRING_FOR_THIS_ID"},
        {-5, "Errno = -5 : NO_STRING_FOR_THIS_ID"},
    };
    for (xSCase const& oCase : aCases)
    {
        xCTString<char> s("> ");
        xAddPrintErrno(s, oCase.m_iNumber);
        EXPECT_STREQ(s.Sz(), (std::string("> ") + oCase.m_szText).c_str());
    }
    // The table follows the Linux numbering of this system's C library too.
    xCTString<char> s;
    xAddPrintErrno(s, EILSEQ);
    EXPECT_STREQ(s.Sz(), "Errno = 84 : EILSEQ");
}

TEST(xErrnoTest, LastErrno)
{
    errno = EACCES;
    EXPECT_EQ(xGetLastErrno(), EACCES);
    xCTString<char> s;
    // Reads errno as set above, so nothing in between may change it.
    xAddPrintLastErrno(s);
    EXPECT_STREQ(s.Sz(), "Errno = 13 : EACCES");
    errno = ENOSPC;
    EXPECT_STREQ(xGetLastErrnoText().Sz(), "Errno = 28 : ENOSPC");
}

TEST(xErrnoTest, NamedErrnoTable)
{
    // Number 3 appears twice. The first entry wins, so "shadowed" must not come out.
    xCNamedErrno const aTable[] = {{3, "read-only"}, {5, "busy"}, {3, "shadowed"}};
    xCTBuffer<xCNamedErrno const> const oTable(aTable, 3);
    xCTString<char> s;
    xCNamedErrno::AddFormat(oTable, 3, s);
    EXPECT_STREQ(s.Sz(), "3 : read-only");
    s = "";
    xCNamedErrno::AddFormat(oTable, 4, s);
    EXPECT_STREQ(s.Sz(), "4 : Unknown error code");
    EXPECT_STREQ(xCNamedErrno::GetFormat(oTable, 5).Sz(), "5 : busy");
    // An empty table is valid input: the search finds nothing and the unknown text follows the
    // number.
    EXPECT_STREQ(xCNamedErrno::GetFormat(xCTBuffer<xCNamedErrno const>(), 5).Sz(), "5 : Unknown error code");
    xCNamedErrno::StartError(oTable, 5, "Opening: "_xs);
}
