// A death test's expected stop text, written as GCC spells a function's
// signature, made to accept clang's spelling too (the device's compiler):
// clang sets a space before '&' and '*' and none after ("X &X::F(const Y *)"
// where GCC writes "X& X::F(const Y*)"), and names an unnamed namespace
// "(anonymous namespace)" where GCC writes "{anonymous}". Only that spacing
// and that name may differ; every other character is matched as written.
#pragma once

#include <string>

inline std::string xStopPattern(std::string const& gccPattern)
{
    static constexpr char c_szAnonymous[] = "\\{anonymous\\}";
    std::string sPattern;
    for (std::string::size_type u = 0; u < gccPattern.size(); ++u)
    {
        if (gccPattern.compare(u, sizeof(c_szAnonymous) - 1, c_szAnonymous) == 0)
        {
            sPattern += "(\\{anonymous\\}|\\(anonymous namespace\\))";
            u += sizeof(c_szAnonymous) - 2;
        }
        else if (gccPattern[u] == '&' || gccPattern.compare(u, 2, "\\*") == 0)
        {
            // The space GCC may set after the mark is the one clang moves before it.
            sPattern += gccPattern[u] == '&' ? " ?& ?" : " ?\\* ?";
            u += gccPattern[u] == '&' ? 0 : 1;
            if (u + 1 < gccPattern.size() && gccPattern[u + 1] == ' ')
                ++u;
        }
        else
            sPattern += gccPattern[u];
    }
    return sPattern;
}
