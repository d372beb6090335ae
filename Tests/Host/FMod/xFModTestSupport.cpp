// The stand-in's test support.
#include "Host/FMod/xFModTestSupport.h"

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace xFModTest
{
// Generates test sounds, reads captures back for measurement, and supplies the fixture and file
// callbacks that tests run FMOD with. WriteTone makes the input, the Counting callbacks hand it to
// FMOD through stdio, and RecordEnd stamps each ended channel with the current g_iUpdate. The
// counts, the end records and g_iUpdate are global to the process, so SetUp resets them before
// each test. A test calls MakeSystem before Load, Play or Run, and reads its capture last through
// FinishCapture, which releases the system first.
int g_iUpdate = 0;

bool WriteTone(std::string const& path, xSToneSpec const& spec)
{
    SF_INFO oInfo{};
    oInfo.samplerate = spec.m_iRate;
    oInfo.channels = spec.m_iChannels;
    oInfo.format = spec.m_iFormat;
    SNDFILE* pFile = sf_open(path.c_str(), SFM_WRITE, &oInfo);
    if (!pFile)
        return false;
    // Rounds rather than truncates, so a product just under a whole number loses no frame: 0.5 s
    // at 44100 Hz gives 22050.
    sf_count_t const iFrames = static_cast<sf_count_t>(std::llround(spec.m_dSeconds * spec.m_iRate));
    std::vector<float> vFrames(static_cast<size_t>(iFrames * spec.m_iChannels));
    // The phase comes from the frame index, not from a running sum, so no error builds up and all
    // channels hold the same sample.
    for (sf_count_t i = 0; i < iFrames; ++i)
        for (int c = 0; c < spec.m_iChannels; ++c)
            vFrames[static_cast<size_t>(i * spec.m_iChannels + c)] = static_cast<float>(
                spec.m_dAmplitude * std::sin(2.0 * M_PI * spec.m_dFrequency * static_cast<double>(i) / spec.m_iRate));
    bool const bWritten = sf_writef_float(pFile, vFrames.data(), iFrames) == iFrames;
    // sf_close stands first in the condition so that the file is closed even after a short write.
    return sf_close(pFile) == 0 && bWritten;
}

std::vector<uint8_t> ReadBytes(std::string const& path)
{
    std::ifstream oFile(path, std::ios::binary);
    // Stream buffer iterators skip no whitespace, so each byte arrives as stored. A file that
    // cannot be opened gives an empty vector, just as an empty file does.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(oFile), std::istreambuf_iterator<char>());
}

bool WriteBytes(std::string const& path, std::vector<uint8_t> const& bytes)
{
    std::ofstream oFile(path, std::ios::binary);
    oFile.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(oFile);
}

std::vector<float> ReadCapture(std::string const& path, int* rate, int* channels)
{
    SF_INFO oInfo{};
    SNDFILE* pFile = sf_open(path.c_str(), SFM_READ, &oInfo);
    if (!pFile)
        return {};
    std::vector<float> vSamples(static_cast<size_t>(oInfo.frames * oInfo.channels));
    sf_readf_float(pFile, vSamples.data(), oInfo.frames);
    sf_close(pFile);
    // Set before the stereo check below, so a caller learns the rate and channel count even when
    // it gets no samples. Both stay untouched when the file cannot be opened.
    if (rate)
        *rate = oInfo.samplerate;
    if (channels)
        *channels = oInfo.channels;
    // Rms, Peak and CountRisingZeroCrossings index samples as 2 * frame + channel, so another
    // layout must not reach them.
    return oInfo.channels == 2 ? vSamples : std::vector<float>{};
}

// Covers frames firstFrame up to but not including endFrame. A sine of amplitude 0.5 over whole
// periods gives 0.5 / sqrt(2), about 0.3536.
double Rms(std::vector<float> const& stereo, int channel, size_t firstFrame, size_t endFrame)
{
    endFrame = std::min(endFrame, stereo.size() / 2);
    // Also keeps the unsigned difference below from wrapping and the division from meeting zero.
    if (endFrame <= firstFrame)
        return 0.0;
    double dSum = 0.0;
    for (size_t i = firstFrame; i < endFrame; ++i)
        dSum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return std::sqrt(dSum / double(endFrame - firstFrame));
}

double Peak(std::vector<float> const& stereo, size_t firstFrame, size_t endFrame)
{
    endFrame = std::min(endFrame, stereo.size() / 2);
    double dPeak = 0.0;
    // Walks samples, not frames, so both channels count: frames 3 to 5 are samples 6 to 9. An
    // empty range gives 0.
    for (size_t i = 2 * firstFrame; i < 2 * endFrame; ++i)
        dPeak = std::max(dPeak, double(std::fabs(stereo[i])));
    return dPeak;
}

int CountRisingZeroCrossings(std::vector<float> const& stereo, int channel, size_t firstFrame, size_t endFrame)
{
    endFrame = std::min(endFrame, stereo.size() / 2);
    int iCount = 0;
    // Starts one frame in, so the earlier sample of each pair stays inside the range. The samples
    // -0.1, 0.0, 0.2 count once, because the second pair has no negative start.
    for (size_t i = firstFrame + 1; i < endFrame; ++i)
        iCount += stereo[2 * (i - 1) + channel] < 0.0f && stereo[2 * i + channel] >= 0.0f ? 1 : 0;
    return iCount;
}

xSFileCounts& GetFileCounts()
{
    static xSFileCounts s_oCounts;
    return s_oCounts;
}

FMOD_RESULT CountingOpen(const char* name, int, unsigned int* filesize, void** handle, void**)
{
    // Counted before the file is tried, so failed opens count too.
    ++GetFileCounts().m_iOpens;
    *filesize = 0;
    *handle = nullptr;
    std::FILE* pFile = std::fopen(name, "rb");
    if (!pFile)
        return FMOD_ERR_FILE_NOTFOUND;
    std::fseek(pFile, 0, SEEK_END);
    *filesize = static_cast<unsigned>(std::ftell(pFile));
    // Measuring the size left the position at the end; the first read has to start at byte 0.
    std::fseek(pFile, 0, SEEK_SET);
    *handle = pFile;
    return FMOD_OK;
}

FMOD_RESULT CountingClose(void* handle, void*)
{
    ++GetFileCounts().m_iCloses;
    std::fclose(static_cast<std::FILE*>(handle));
    return FMOD_OK;
}

FMOD_RESULT CountingRead(void* handle, void* buffer, unsigned int sizebytes, unsigned int* bytesread, void*)
{
    xSFileCounts& oCounts = GetFileCounts();
    // With a limit of 2, two reads pass and the third fails. A refused read is not counted, so
    // later ones keep failing until the counts are reset.
    if (oCounts.m_iFailReadsAfter >= 0 && oCounts.m_iReads >= oCounts.m_iFailReadsAfter)
    {
        *bytesread = 0;
        return FMOD_ERR_FILE_BAD;
    }
    ++oCounts.m_iReads;
    *bytesread = static_cast<unsigned>(std::fread(buffer, 1, sizebytes, static_cast<std::FILE*>(handle)));
    // A short read is still a success: with 100 bytes left and 4096 asked, it returns FMOD_OK and
    // 100, and the next read reports the end.
    return *bytesread == 0 ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT CountingSeek(void* handle, unsigned int pos, void*)
{
    ++GetFileCounts().m_iSeeks;
    return std::fseek(static_cast<std::FILE*>(handle), static_cast<long>(pos), SEEK_SET) == 0
               ? FMOD_OK
               : FMOD_ERR_FILE_COULDNOTSEEK;
}

std::vector<xSEndRecord>& GetEnds()
{
    static std::vector<xSEndRecord> s_vEnds;
    return s_vEnds;
}

FMOD_RESULT RecordEnd(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void*, void*)
{
    if (type != FMOD_CHANNEL_CALLBACKTYPE_END)
        return FMOD_OK;
    void* pUserData = nullptr;
    reinterpret_cast<FMOD::Channel*>(channel)->getUserData(&pUserData);
    // Run raises g_iUpdate before it updates, so an end reported in the third update is recorded
    // with 3.
    GetEnds().push_back({channel, pUserData, g_iUpdate});
    return FMOD_OK;
}

void xCFModTest::SetUp()
{
    xHost::ResetFModHost();
    xHost::SetFModClockStep(c_dStep);
    GetFileCounts() = xSFileCounts{};
    GetEnds().clear();
    g_iUpdate = 0;
    // mkdtemp writes the final name into this array, so it must be writable and not a string
    // literal.
    char acTemplate[] = "/tmp/xFModTest.XXXXXX";
    ASSERT_NE(mkdtemp(acTemplate), nullptr);
    m_sFolder = acTemplate;
}

void xCFModTest::TearDown()
{
    // Null when the test made no system or FinishCapture has already released it.
    if (m_pSystem)
        m_pSystem->release();
    m_pSystem = nullptr;
    xHost::ResetFModHost();
    std::error_code oError;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(m_sFolder, oError);
}

void xCFModTest::MakeSystem(int channels, bool capture)
{
    if (capture)
        xHost::SetFModCapture(Path("capture.wav"));
    ASSERT_EQ(FMOD_System_Create(reinterpret_cast<FMOD_SYSTEM**>(&m_pSystem)), FMOD_OK);
    ASSERT_EQ(m_pSystem->setFileSystem(CountingOpen, CountingClose, CountingRead, CountingSeek, nullptr, nullptr, -1),
              FMOD_OK);
    ASSERT_EQ(m_pSystem->init(channels, FMOD_INIT_3D_RIGHTHANDED, nullptr), FMOD_OK);
}

std::string xCFModTest::Tone(std::string const& name, xSToneSpec const& spec)
{
    std::string const sPath = Path(name);
    EXPECT_TRUE(WriteTone(sPath, spec)) << sPath;
    return sPath;
}

FMOD::Sound* xCFModTest::Load(std::string const& path, FMOD_MODE mode, bool stream)
{
    FMOD::Sound* pSound = nullptr;
    FMOD_RESULT const eResult = stream ? m_pSystem->createStream(path.c_str(), mode, nullptr, &pSound)
                                       : m_pSystem->createSound(path.c_str(), mode, nullptr, &pSound);
    // gtest's ASSERT macros need a void function, so a failure is only noted here and the caller
    // may receive null.
    EXPECT_EQ(eResult, FMOD_OK) << path;
    return pSound;
}

FMOD::Channel* xCFModTest::Play(FMOD::Sound* sound, bool paused)
{
    FMOD::Channel* pChannel = nullptr;
    EXPECT_EQ(m_pSystem->playSound(FMOD_CHANNEL_FREE, sound, paused, &pChannel), FMOD_OK);
    return pChannel;
}

void xCFModTest::Run(int count)
{
    for (int i = 0; i < count; ++i)
    {
        ++g_iUpdate;
        ASSERT_EQ(m_pSystem->update(), FMOD_OK);
    }
}

std::vector<float> xCFModTest::FinishCapture()
{
    if (m_pSystem)
        m_pSystem->release();
    // Cleared so that TearDown does not release the same system again.
    m_pSystem = nullptr;
    return ReadCapture(Path("capture.wav"));
}
} // namespace xFModTest
