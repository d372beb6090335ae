// The looper on the host: poll() over the file descriptors added to the
// calling thread's looper, plus an eventfd that ALooper_wake signals.
#include <android/log.h>
#include <android/looper.h>

#include "xHost/xHostAndroid.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

struct ALooper
{
    struct xSSource
    {
        int m_iFd;
        int m_iIdent;
        void* m_pData;
        // Called by the poll itself; null for a source the caller handles.
        ALooper_callbackFunc m_pfCallback;
    };
    struct xSResponse
    {
        int m_iFd;
        int m_iIdent;
        void* m_pData;
    };
    std::vector<xSSource> m_vSources;
    // Ready sources without callback, answered one per poll before waiting again.
    std::deque<xSResponse> m_vResponses;
    // Where the next poll starts, so that a busy source cannot starve the others.
    std::size_t m_uNext = 0;
    // ALOOPER_PREPARE_ALLOW_NON_CALLBACKS: sources without a callback may be added.
    bool m_bAllowNonCallbacks = false;
    int m_iWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

    ~ALooper()
    {
        if (m_iWakeFd >= 0)
            close(m_iWakeFd);
    }
};

namespace
{
thread_local ALooper* t_pLooper = nullptr;
std::atomic<unsigned> g_uLiveLoopers{0};

// Freed when its thread ends.
struct xSLooperOwner
{
    ~xSLooperOwner()
    {
        if (t_pLooper)
            --g_uLiveLoopers;
        delete t_pLooper;
    }
};
thread_local xSLooperOwner t_oOwner;

int AnswerResponse(ALooper* looper, int* outFd, int* outEvents, void** outData)
{
    ALooper::xSResponse const oResponse = looper->m_vResponses.front();
    looper->m_vResponses.pop_front();
    if (outFd)
        *outFd = oResponse.m_iFd;
    if (outEvents)
        *outEvents = ALOOPER_EVENT_INPUT;
    if (outData)
        *outData = oResponse.m_pData;
    return oResponse.m_iIdent;
}

// One wait: callbacks of ready sources run here, ready sources without one
// are queued as responses.
int PollInner(ALooper* looper, int timeoutMillis)
{
    std::vector<pollfd> vPolls;
    vPolls.push_back({looper->m_iWakeFd, POLLIN, 0});
    for (ALooper::xSSource const& oSource : looper->m_vSources)
        vPolls.push_back({oSource.m_iFd, POLLIN, 0});
    int iReady;
    do
        iReady = poll(vPolls.data(), nfds_t(vPolls.size()), timeoutMillis);
    while (iReady < 0 && errno == EINTR);
    if (iReady < 0)
        return ALOOPER_POLL_ERROR;
    if (iReady == 0)
        return ALOOPER_POLL_TIMEOUT;
    int iResult = ALOOPER_POLL_WAKE;
    if (vPolls[0].revents & POLLIN)
    {
        uint64_t u64Count;
        while (read(looper->m_iWakeFd, &u64Count, sizeof(u64Count)) == sizeof(u64Count))
        {
        }
    }
    // Copied first: a callback may add or remove sources.
    std::vector<ALooper::xSSource> vReady;
    std::size_t const uCount = looper->m_vSources.size();
    for (std::size_t k = 0; k < uCount; ++k)
    {
        std::size_t const i = (looper->m_uNext + k) % uCount;
        if (vPolls[i + 1].revents & (POLLIN | POLLHUP | POLLERR))
            vReady.push_back(looper->m_vSources[i]);
    }
    if (uCount)
        looper->m_uNext = (looper->m_uNext + 1) % uCount;
    for (ALooper::xSSource const& oSource : vReady)
    {
        if (!oSource.m_pfCallback)
        {
            looper->m_vResponses.push_back({oSource.m_iFd, oSource.m_iIdent, oSource.m_pData});
            continue;
        }
        // Still watched with this callback: an earlier callback may have removed it.
        bool bWatched = false;
        for (ALooper::xSSource const& oNow : looper->m_vSources)
            bWatched |= oNow.m_iFd == oSource.m_iFd && oNow.m_pfCallback == oSource.m_pfCallback &&
                        oNow.m_pData == oSource.m_pData;
        if (!bWatched)
            continue;
        // A callback answering 0 leaves the looper.
        if (oSource.m_pfCallback(oSource.m_iFd, ALOOPER_EVENT_INPUT, oSource.m_pData) == 0)
            ALooper_removeFd(looper, oSource.m_iFd);
        iResult = ALOOPER_POLL_CALLBACK;
    }
    return iResult;
}
} // namespace

// The thread's looper keeps the options it was first prepared with, as on
// the device, which warns of a second preparation asking otherwise.
extern "C" ALooper* ALooper_prepare(int opts)
{
    (void)&t_oOwner;
    bool const bAllow = (opts & ALOOPER_PREPARE_ALLOW_NON_CALLBACKS) != 0;
    if (!t_pLooper)
    {
        t_pLooper = new ALooper;
        t_pLooper->m_bAllowNonCallbacks = bAllow;
        ++g_uLiveLoopers;
    }
    else if (t_pLooper->m_bAllowNonCallbacks != bAllow)
        __android_log_write(ANDROID_LOG_WARN, "xHostLooper",
                            "Looper already prepared for this thread with a different value for the "
                            "ALOOPER_PREPARE_ALLOW_NON_CALLBACKS option.");
    return t_pLooper;
}

extern "C" ALooper* ALooper_forThread(void)
{
    return t_pLooper;
}

unsigned xHost::GetLiveLooperCount()
{
    return g_uLiveLoopers;
}

extern "C" int ALooper_addFd(ALooper* looper, int fd, int ident, int, ALooper_callbackFunc callback, void* data)
{
    if (!looper || fd < 0)
        return -1;
    // With a callback the ident is ignored, as on the device.
    if (callback)
        ident = ALOOPER_POLL_CALLBACK;
    else if (!looper->m_bAllowNonCallbacks)
    {
        __android_log_write(ANDROID_LOG_ERROR, "xHostLooper",
                            "Invalid attempt to set NULL callback but not allowed for this looper.");
        return -1;
    }
    else if (ident < 0)
        return -1;
    for (ALooper::xSSource& oSource : looper->m_vSources)
        if (oSource.m_iFd == fd)
        {
            oSource = {fd, ident, data, callback};
            return 1;
        }
    looper->m_vSources.push_back({fd, ident, data, callback});
    return 1;
}

extern "C" int ALooper_removeFd(ALooper* looper, int fd)
{
    if (!looper)
        return -1;
    for (std::size_t i = 0; i < looper->m_vSources.size(); ++i)
        if (looper->m_vSources[i].m_iFd == fd)
        {
            looper->m_vSources.erase(looper->m_vSources.begin() + long(i));
            // A queued response of the fd is no longer answered.
            for (auto it = looper->m_vResponses.begin(); it != looper->m_vResponses.end();)
                it = it->m_iFd == fd ? looper->m_vResponses.erase(it) : it + 1;
            return 1;
        }
    return 0;
}

extern "C" void ALooper_wake(ALooper* looper)
{
    if (!looper || looper->m_iWakeFd < 0)
        return;
    uint64_t const u64One = 1;
    (void)!write(looper->m_iWakeFd, &u64One, sizeof(u64One));
}

extern "C" int ALooper_pollOnce(int timeoutMillis, int* outFd, int* outEvents, void** outData)
{
    ALooper* const pLooper = t_pLooper;
    if (!pLooper)
        return ALOOPER_POLL_ERROR;
    if (!pLooper->m_vResponses.empty())
        return AnswerResponse(pLooper, outFd, outEvents, outData);
    int const iResult = PollInner(pLooper, timeoutMillis);
    if (!pLooper->m_vResponses.empty())
        return AnswerResponse(pLooper, outFd, outEvents, outData);
    return iResult;
}

extern "C" int ALooper_pollAll(int timeoutMillis, int* outFd, int* outEvents, void** outData)
{
    using xClock = std::chrono::steady_clock;
    if (timeoutMillis <= 0)
    {
        int iResult;
        do
            iResult = ALooper_pollOnce(timeoutMillis, outFd, outEvents, outData);
        while (iResult == ALOOPER_POLL_CALLBACK);
        return iResult;
    }
    xClock::time_point const oEnd = xClock::now() + std::chrono::milliseconds(timeoutMillis);
    for (;;)
    {
        int const iResult = ALooper_pollOnce(timeoutMillis, outFd, outEvents, outData);
        if (iResult != ALOOPER_POLL_CALLBACK)
            return iResult;
        auto const iLeft = std::chrono::ceil<std::chrono::milliseconds>(oEnd - xClock::now()).count();
        if (iLeft <= 0)
            return ALOOPER_POLL_TIMEOUT;
        timeoutMillis = int(iLeft);
    }
}
