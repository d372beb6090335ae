// A library the room bench preloads into its runs to count their GL calls:
// every GL ES 2.0 entry point the engine's call table holds, each counted and
// passed on to the driver's. At the program's end the count goes to the
// file named by X_GL_CALLS_FILE. The difference of a long and a short run
// over their frame counts is the calls of one frame.
#include "Common/Render/Gl/xGlCalls.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
std::atomic<unsigned long long> g_uCalls{0};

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
        return s_pfNext xArgs;                                                                                        \
    }
    xGL_CALL_LIST(xGL_CALL_COUNTED)
#undef xGL_CALL_COUNTED
}
