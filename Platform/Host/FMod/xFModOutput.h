// Where a system's mix goes: nowhere, a WAV capture, and/or the sound server
// through a writer thread that drains a ring buffer the mixer fills.
#pragma once

#include <sndfile.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct pa_simple;

namespace xFModHost
{
class xCOutput
{
public:
    ~xCOutput();
    // A capture that cannot be written, or a server that does not answer, is
    // logged once and left out; the run goes on.
    void Open(std::string const& capturePath, bool playback);
    // Interleaved stereo at 48 kHz; never blocks on the sound server.
    void Write(float const* samples, int frames);
    bool IsPlaying() const { return m_pServer != nullptr; }

private:
    void RunWriter();

    SNDFILE* m_pCapture = nullptr;
    pa_simple* m_pServer = nullptr;
    std::thread m_oWriter;
    std::mutex m_oMutex;
    std::condition_variable m_oWake;
    std::vector<float> m_vRing;
    size_t m_uRead = 0;
    size_t m_uFill = 0;
    bool m_bStop = false;
};
} // namespace xFModHost
