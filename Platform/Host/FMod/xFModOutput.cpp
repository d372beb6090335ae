// The capture writes through libsndfile (opened with the first capture);
// playback goes through libpulse-simple on a thread of its own, so a slow or stalled server never
// holds up the game thread: a full ring drops the newest samples, an empty one
// plays silence. The sound server's library (and the dozen it loads) is
// opened only when playback is asked for: silent runs start without it.
#include "xFModOutput.h"

#include "xFModLibrary.h"
#include "xFModObjects.h"
#include "xFModSoundFile.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <string>

namespace xFModHost
{
namespace
{
constexpr size_t c_uRingFrames = c_iMixRate / 2;
constexpr size_t c_uChunkFrames = c_iMixRate / 100;

// The calls of the sound server's library, found once; all null when it
// cannot be opened.
struct xSServerCalls
{
    decltype(&pa_simple_new) m_pfNew = nullptr;
    decltype(&pa_simple_write) m_pfWrite = nullptr;
    decltype(&pa_simple_drain) m_pfDrain = nullptr;
    decltype(&pa_simple_free) m_pfFree = nullptr;
    decltype(&pa_strerror) m_pfError = nullptr;
    // Why the calls are missing, for the one line that says the run is silent.
    std::string m_sMissing;
};

xSServerCalls const& GetServerCalls()
{
    static xSServerCalls const s_oCalls = [] {
        xSServerCalls oCalls;
        void* const pLibrary = OpenHostLibrary("libpulse-simple.so.0", "the sound server's library", oCalls.m_sMissing);
        if (!pLibrary)
            return oCalls;
        auto const Find = [pLibrary](auto& function, char const* name) { return FindHostCall(pLibrary, function, name); };
        if (!Find(oCalls.m_pfNew, "pa_simple_new") || !Find(oCalls.m_pfWrite, "pa_simple_write") ||
            !Find(oCalls.m_pfDrain, "pa_simple_drain") || !Find(oCalls.m_pfFree, "pa_simple_free") ||
            !Find(oCalls.m_pfError, "pa_strerror"))
        {
            oCalls = xSServerCalls();
            oCalls.m_sMissing = "the sound server's library lacks a call";
        }
        return oCalls;
    }();
    return s_oCalls;
}
} // namespace

xCOutput::~xCOutput()
{
    if (m_oWriter.joinable())
    {
        {
            std::lock_guard<std::mutex> oLock(m_oMutex);
            m_bStop = true;
        }
        m_oWake.notify_all();
        m_oWriter.join();
    }
    if (m_pServer)
    {
        GetServerCalls().m_pfDrain(m_pServer, nullptr);
        GetServerCalls().m_pfFree(m_pServer);
    }
    if (m_pCapture)
        GetSoundFileCalls().m_pfClose(m_pCapture);
}

void xCOutput::Open(std::string const& capturePath, bool playback)
{
    if (!capturePath.empty())
    {
        SF_INFO oInfo{};
        oInfo.samplerate = c_iMixRate;
        oInfo.channels = 2;
        oInfo.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        xSSoundFileCalls const& rCalls = GetSoundFileCalls();
        if (!rCalls.IsLoaded())
            xFMOD_LOG_ERROR("capture \"%s\" not written: %s", capturePath.c_str(), rCalls.m_sMissing.c_str());
        else if (!(m_pCapture = rCalls.m_pfOpen(capturePath.c_str(), SFM_WRITE, &oInfo)))
            xFMOD_LOG_ERROR("capture \"%s\" not written: %s", capturePath.c_str(), rCalls.m_pfError(nullptr));
    }
    if (!playback)
        return;
    pa_sample_spec oSpec{};
    oSpec.format = PA_SAMPLE_FLOAT32LE;
    oSpec.rate = c_iMixRate;
    oSpec.channels = 2;
    // A short server buffer keeps what is heard close to the game's clock.
    pa_buffer_attr oAttributes{};
    oAttributes.maxlength = static_cast<uint32_t>(-1);
    oAttributes.tlength = static_cast<uint32_t>(c_uChunkFrames * 4 * 2 * sizeof(float));
    oAttributes.prebuf = static_cast<uint32_t>(-1);
    oAttributes.minreq = static_cast<uint32_t>(-1);
    oAttributes.fragsize = static_cast<uint32_t>(-1);
    xSServerCalls const& rCalls = GetServerCalls();
    if (!rCalls.m_pfNew)
    {
        xFMOD_LOG_WARN("no sound server (%s): playing silently", rCalls.m_sMissing.c_str());
        return;
    }
    int iError = 0;
    m_pServer = rCalls.m_pfNew(nullptr, "kestrelmoor", PA_STREAM_PLAYBACK, nullptr, "game", &oSpec, nullptr,
                               &oAttributes, &iError);
    if (!m_pServer)
    {
        xFMOD_LOG_WARN("no sound server (%s): playing silently", rCalls.m_pfError(iError));
        return;
    }
    m_vRing.assign(c_uRingFrames * 2, 0.0f);
    m_oWriter = std::thread([this] { RunWriter(); });
}

void xCOutput::Write(float const* samples, int frames)
{
    if (m_pCapture && frames > 0)
        GetSoundFileCalls().m_pfWriteFloat(m_pCapture, samples, frames);
    if (!m_pServer || frames <= 0)
        return;
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        size_t const uCapacity = m_vRing.size();
        size_t const uCount = std::min(static_cast<size_t>(frames) * 2, uCapacity - m_uFill);
        for (size_t i = 0; i < uCount; ++i)
            m_vRing[(m_uRead + m_uFill + i) % uCapacity] = samples[i];
        m_uFill += uCount;
    }
    m_oWake.notify_one();
}

void xCOutput::RunWriter()
{
    std::vector<float> vChunk(c_uChunkFrames * 2);
    for (;;)
    {
        {
            std::unique_lock<std::mutex> oLock(m_oMutex);
            m_oWake.wait_for(oLock, std::chrono::milliseconds(10), [this] { return m_bStop || m_uFill > 0; });
            if (m_bStop)
                return;
            size_t const uCapacity = m_vRing.size();
            size_t const uCount = std::min(m_uFill, vChunk.size());
            for (size_t i = 0; i < uCount; ++i)
                vChunk[i] = m_vRing[(m_uRead + i) % uCapacity];
            // An underrun plays silence for the rest of the chunk.
            std::fill(vChunk.begin() + static_cast<std::ptrdiff_t>(uCount), vChunk.end(), 0.0f);
            m_uRead = (m_uRead + uCount) % uCapacity;
            m_uFill -= uCount;
        }
        int iError = 0;
        if (GetServerCalls().m_pfWrite(m_pServer, vChunk.data(), vChunk.size() * sizeof(float), &iError) < 0)
        {
            xFMOD_LOG_WARN("sound server write failed (%s): playing silently from now",
                           GetServerCalls().m_pfError(iError));
            return;
        }
    }
}
} // namespace xFModHost
