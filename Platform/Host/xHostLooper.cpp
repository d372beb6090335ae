// The looper on the host: poll() over the file descriptors added to the
// calling thread's looper.
#include <android/looper.h>

#include "xHost/xHostAndroid.h"

#include <poll.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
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
    std::vector<xSSource> m_vSources;
    // Where the next poll starts, so that a busy source cannot starve the others.
    std::size_t m_uNext = 0;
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
} // namespace

extern "C" ALooper* ALooper_prepare(int)
{
    (void)&t_oOwner;
    if (!t_pLooper)
    {
        t_pLooper = new ALooper;
        ++g_uLiveLoopers;
    }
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
            return 1;
        }
    return 0;
}

extern "C" int ALooper_pollAll(int timeoutMillis, int* outFd, int* outEvents, void** outData)
{
    ALooper* const pLooper = t_pLooper;
    if (!pLooper)
        return ALOOPER_POLL_ERROR;
    std::vector<pollfd> vPolls;
    for (ALooper::xSSource const& oSource : pLooper->m_vSources)
        vPolls.push_back({oSource.m_iFd, POLLIN, 0});
    int iReady;
    do
        iReady = poll(vPolls.data(), nfds_t(vPolls.size()), timeoutMillis);
    while (iReady < 0 && errno == EINTR);
    if (iReady < 0)
        return ALOOPER_POLL_ERROR;
    if (iReady == 0)
        return ALOOPER_POLL_TIMEOUT;
    std::size_t const uCount = vPolls.size();
    for (std::size_t k = 0; k < uCount; ++k)
    {
        std::size_t const i = (pLooper->m_uNext + k) % uCount;
        if (!(vPolls[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        pLooper->m_uNext = i + 1;
        ALooper::xSSource const oSource = pLooper->m_vSources[i];
        // One callback per poll: it may add or remove sources. A callback
        // answering 0 leaves the looper.
        if (oSource.m_pfCallback)
        {
            if (oSource.m_pfCallback(oSource.m_iFd, ALOOPER_EVENT_INPUT, oSource.m_pData) == 0)
                ALooper_removeFd(pLooper, oSource.m_iFd);
            return ALOOPER_POLL_CALLBACK;
        }
        if (outFd)
            *outFd = oSource.m_iFd;
        if (outEvents)
            *outEvents = ALOOPER_EVENT_INPUT;
        if (outData)
            *outData = oSource.m_pData;
        return oSource.m_iIdent;
    }
    return ALOOPER_POLL_ERROR;
}
