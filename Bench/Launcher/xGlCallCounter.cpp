// A library the room bench preloads into its runs to count their GL calls:
// every GL ES 2.0 entry point the engine's call table holds, each counted and
// passed on to the driver's. At the program's end the count goes to the
// file named by X_GL_CALLS_FILE, then a line per entry point called ("name
// count"). The difference of a long and a short run over their frame counts
// is the calls of one frame.
#include "Common/Gl/xGlCalls.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
enum : unsigned
{
#define xGL_CALL_INDEX(xRet, xName, xParams, xArgs) eCall##xName,
    xGL_CALL_LIST(xGL_CALL_INDEX)
#undef xGL_CALL_INDEX
        eCallCount
};
char const* const c_aszNames[] = {
#define xGL_CALL_NAME(xRet, xName, xParams, xArgs) "gl" #xName,
    xGL_CALL_LIST(xGL_CALL_NAME)
#undef xGL_CALL_NAME
};
std::atomic<unsigned long long> g_uCalls{0};
std::atomic<unsigned long long> g_auCalls[eCallCount];

void* Next(char const* name)
{
    void* const pFunction = dlsym(RTLD_NEXT, name);
    if (!pFunction)
    {
        std::fprintf(stderr, "xGlCallCounter: no %s after this library\n", name);
        std::abort();
    }
    return pFunction;
}

__attribute__((destructor)) void WriteCount()
{
    char const* const szFile = std::getenv("X_GL_CALLS_FILE");
    if (!szFile || !*szFile)
        return;
    if (std::FILE* const pFile = std::fopen(szFile, "w"))
    {
        std::fprintf(pFile, "%llu\n", g_uCalls.load());
        for (unsigned i = 0; i < eCallCount; ++i)
            if (unsigned long long const uCalls = g_auCalls[i].load())
                std::fprintf(pFile, "%s %llu\n", c_aszNames[i], uCalls);
        std::fclose(pFile);
    }
}
} // namespace

extern "C"
{
#define xGL_CALL_COUNTED(xRet, xName, xParams, xArgs)                                                                 \
    __attribute__((visibility("default"))) xRet gl##xName xParams                                                     \
    {                                                                                                                 \
        static auto const s_pfNext = reinterpret_cast<xRet(*) xParams>(Next("gl" #xName));                            \
        g_uCalls.fetch_add(1, std::memory_order_relaxed);                                                             \
        g_auCalls[eCall##xName].fetch_add(1, std::memory_order_relaxed);                                              \
        return s_pfNext xArgs;                                                                                        \
    }
    xGL_CALL_LIST(xGL_CALL_COUNTED)
#undef xGL_CALL_COUNTED
}
