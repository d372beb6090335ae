// Damaged sound files give an error result, or a stream that ends with its end
// callback: never a crash, a hang or a read past the data (ASan watches).
#include "Host/FMod/xFModTestSupport.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace xFModTest
{
namespace
{
constexpr int c_iMonoWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

class xCFModDamagedSoundTest : public xCFModTest
{
protected:
    std::vector<uint8_t> ToneBytes(xSToneSpec const& spec)
    {
        std::string const sPath = Tone("source.bin", spec);
        return ReadBytes(sPath);
    }
    // Through the callbacks and from memory; the results must agree.
    FMOD_RESULT CreateBoth(std::vector<uint8_t> const& bytes, FMOD_MODE mode = FMOD_2D)
    {
        std::string const sPath = Path("damaged.bin");
        EXPECT_TRUE(WriteBytes(sPath, bytes));
        FMOD::Sound* pFromFile = nullptr;
        FMOD_RESULT const eFile = m_pSystem->createSound(sPath.c_str(), mode, nullptr, &pFromFile);
        FMOD_CREATESOUNDEXINFO oInfo{};
        oInfo.cbsize = sizeof(oInfo);
        oInfo.length = static_cast<unsigned>(bytes.size());
        FMOD::Sound* pFromMemory = nullptr;
        // An empty buffer still needs an address.
        uint8_t const uEmpty = 0;
        FMOD_RESULT const eMemory = m_pSystem->createSound(
            reinterpret_cast<char const*>(bytes.empty() ? &uEmpty : bytes.data()), mode | FMOD_OPENMEMORY, &oInfo,
            &pFromMemory);
        EXPECT_EQ(eFile, eMemory);
        EXPECT_EQ(eFile == FMOD_OK, pFromFile != nullptr);
        // What was made plays to its end.
        for (FMOD::Sound* pSound : {pFromFile, pFromMemory})
            if (pSound)
                Play(pSound);
        Run(5);
        for (FMOD::Sound* pSound : {pFromFile, pFromMemory})
            if (pSound)
                pSound->release();
        return eFile;
    }
};

size_t FindChunk(std::vector<uint8_t> const& bytes, char const* id)
{
    auto it = std::search(bytes.begin(), bytes.end(), id, id + 4);
    return it == bytes.end() ? 0 : static_cast<size_t>(it - bytes.begin());
}

void Poke32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }
void Poke16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) { std::memcpy(&bytes[at], &value, 2); }

TEST_F(xCFModDamagedSoundTest, EveryCutOfTheHeaderIsRefusedOrShorter)
{
    MakeSystem(8, false);
    std::vector<uint8_t> const vWav = ToneBytes({c_iMonoWav16, 8000, 1, 0.05});
    size_t const uData = FindChunk(vWav, "data");
    ASSERT_GT(uData, 0u);
    for (size_t uCut = 0; uCut < uData + 8; ++uCut)
    {
        SCOPED_TRACE(uCut);
        EXPECT_NE(CreateBoth(std::vector<uint8_t>(vWav.begin(), vWav.begin() + uCut)), FMOD_OK);
    }
    // Cut inside the samples: what is there plays, for as long as it lasts.
    std::vector<uint8_t> const vHalf(vWav.begin(), vWav.begin() + uData + 8 + 401);
    EXPECT_EQ(CreateBoth(vHalf), FMOD_OK);
}

TEST_F(xCFModDamagedSoundTest, DamagedFieldsAndRandomBytesGiveAnError)
{
    MakeSystem(8, false);
    std::vector<uint8_t> const vWav = ToneBytes({c_iMonoWav16, 8000, 1, 0.05});
    size_t const uFmt = FindChunk(vWav, "fmt ");
    size_t const uData = FindChunk(vWav, "data");
    ASSERT_GT(uFmt, 0u);
    struct xSCase
    {
        char const* m_szName;
        void (*m_pDamage)(std::vector<uint8_t>&, size_t fmt, size_t data);
        bool m_bPlays; // decodes what is there
    };
    xSCase const aCases[] = {
        {"zero sample rate", [](std::vector<uint8_t>& b, size_t f, size_t) { Poke32(b, f + 12, 0); }, false},
        {"zero channels", [](std::vector<uint8_t>& b, size_t f, size_t) { Poke16(b, f + 10, 0); }, false},
        {"nine channels",
         [](std::vector<uint8_t>& b, size_t f, size_t) {
             Poke16(b, f + 10, 9);
             Poke16(b, f + 20, 18);
         },
         false},
        {"data longer than the file", [](std::vector<uint8_t>& b, size_t, size_t d) { Poke32(b, d + 4, 0x7FFFFFF0); },
         true},
        {"format tag unknown", [](std::vector<uint8_t>& b, size_t f, size_t) { Poke16(b, f + 8, 0x7777); }, false},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szName);
        std::vector<uint8_t> vBytes = vWav;
        oCase.m_pDamage(vBytes, uFmt, uData);
        FMOD_RESULT const eResult = CreateBoth(vBytes);
        if (oCase.m_bPlays)
            EXPECT_EQ(eResult, FMOD_OK);
        else
            EXPECT_NE(eResult, FMOD_OK);
    }
    std::mt19937 oRandom(65);
    for (int i = 0; i < 20; ++i)
    {
        std::vector<uint8_t> vNoise(static_cast<size_t>(1 + oRandom() % 2000));
        for (uint8_t& u : vNoise)
            u = static_cast<uint8_t>(oRandom());
        EXPECT_NE(CreateBoth(vNoise), FMOD_OK) << i;
    }
}

TEST_F(xCFModDamagedSoundTest, AStreamWhoseFileEndsEarlyEndsWithItsCallback)
{
    MakeSystem(8, false);
    // The header says two seconds; the file holds half of one.
    std::vector<uint8_t> vWav = ToneBytes({c_iMonoWav16, 48000, 1, 2.0});
    size_t const uData = FindChunk(vWav, "data");
    vWav.resize(uData + 8 + 48000);
    ASSERT_TRUE(WriteBytes(Path("short.wav"), vWav));
    FMOD::Sound* pStream = Load(Path("short.wav"), FMOD_2D, true);
    ASSERT_NE(pStream, nullptr);
    Play(pStream)->setCallback(RecordEnd);
    Run(60);
    ASSERT_EQ(GetEnds().size(), 1u);
    EXPECT_NEAR(GetEnds()[0].m_iUpdate, 30, 1);
}

TEST_F(xCFModDamagedSoundTest, AFailingReadRefusesASoundAndEndsAStream)
{
    MakeSystem(8, false);
    std::string const sPath = Tone("sine.wav", {c_iMonoWav16, 48000, 1, 2.0});
    GetFileCounts().m_iFailReadsAfter = GetFileCounts().m_iReads + 2;
    FMOD::Sound* pSound = nullptr;
    EXPECT_EQ(m_pSystem->createSound(sPath.c_str(), FMOD_2D, nullptr, &pSound), FMOD_ERR_FILE_BAD);
    EXPECT_EQ(pSound, nullptr);
    EXPECT_EQ(GetFileCounts().m_iOpens, GetFileCounts().m_iCloses);

    GetFileCounts().m_iFailReadsAfter = -1;
    FMOD::Sound* pStream = Load(sPath, FMOD_2D, true);
    ASSERT_NE(pStream, nullptr);
    Play(pStream)->setCallback(RecordEnd);
    Run(10);
    EXPECT_TRUE(GetEnds().empty());
    GetFileCounts().m_iFailReadsAfter = GetFileCounts().m_iReads;
    Run(30);
    ASSERT_EQ(GetEnds().size(), 1u);
    EXPECT_LT(GetEnds()[0].m_iUpdate, 40);
    // Playing it again answers: the stream is spent, and ends at once.
    GetFileCounts().m_iFailReadsAfter = -1;
    Play(pStream)->setCallback(RecordEnd);
    Run(1);
    EXPECT_EQ(GetEnds().size(), 2u);
    pStream->release();
    EXPECT_EQ(GetFileCounts().m_iOpens, GetFileCounts().m_iCloses);
}

TEST_F(xCFModDamagedSoundTest, AMissingFileAnswersNotFound)
{
    MakeSystem(8, false);
    FMOD::Sound* pSound = nullptr;
    EXPECT_EQ(m_pSystem->createSound(Path("absent.wav").c_str(), FMOD_2D, nullptr, &pSound), FMOD_ERR_FILE_NOTFOUND);
    EXPECT_EQ(m_pSystem->createStream(Path("absent.ogg").c_str(), FMOD_2D, nullptr, &pSound), FMOD_ERR_FILE_NOTFOUND);
    EXPECT_EQ(pSound, nullptr);
}

// libsndfile is opened at the first decode: without it the sound is refused
// with a logged error; found, the sound decodes and plays.
TEST_F(xCFModDamagedSoundTest, AMissingSoundFileLibraryIsLoggedAndTheNextDecodeWorks)
{
    MakeSystem(8, false);
    std::string const sPath = Tone("sine.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    FMOD::Sound* pSound = nullptr;
    xHost::InjectFModFault(xHost::xEFModFault::NoSoundFileLibrary);
    testing::internal::CaptureStderr();
    FMOD_RESULT const eMissing = m_pSystem->createSound(sPath.c_str(), FMOD_2D, nullptr, &pSound);
    std::string const sLog = testing::internal::GetCapturedStderr();
    EXPECT_EQ(eMissing, FMOD_ERR_UNSUPPORTED);
    EXPECT_EQ(pSound, nullptr);
    EXPECT_NE(sLog.find("sound not decoded: the sound file library is missing"), std::string::npos) << sLog;
    ASSERT_EQ(m_pSystem->createSound(sPath.c_str(), FMOD_2D, nullptr, &pSound), FMOD_OK);
    unsigned uLength = 0;
    EXPECT_EQ(pSound->getLength(&uLength, FMOD_TIMEUNIT_PCM), FMOD_OK);
    EXPECT_GT(uLength, 0u);
    Play(pSound);
    Run(5);
    pSound->release();
}

// A float WAV (format tag 3) of the given samples, mono at 48 kHz.
std::vector<uint8_t> FloatWav(std::vector<float> const& samples)
{
    std::vector<uint8_t> vBytes(44 + samples.size() * 4);
    std::memcpy(vBytes.data(), "RIFF", 4);
    Poke32(vBytes, 4, static_cast<uint32_t>(vBytes.size() - 8));
    std::memcpy(&vBytes[8], "WAVEfmt ", 8);
    Poke32(vBytes, 16, 16);
    Poke16(vBytes, 20, 3);
    Poke16(vBytes, 22, 1);
    Poke32(vBytes, 24, 48000);
    Poke32(vBytes, 28, 48000 * 4);
    Poke16(vBytes, 32, 4);
    Poke16(vBytes, 34, 32);
    std::memcpy(&vBytes[36], "data", 4);
    Poke32(vBytes, 40, static_cast<uint32_t>(samples.size() * 4));
    std::memcpy(&vBytes[44], samples.data(), samples.size() * 4);
    return vBytes;
}

size_t CountOf(std::string const& text, std::string const& part)
{
    size_t uCount = 0;
    for (size_t u = text.find(part); u != std::string::npos; u = text.find(part, u + 1))
        ++uCount;
    return uCount;
}

// Five minutes of silence pack into a few kilobytes of FLAC: as a whole
// sound it would take 2.4 million samples from a file of far fewer bytes, so
// it is refused with the file named; as a stream it plays. A tone of the
// same length is not small, and decodes.
TEST_F(xCFModDamagedSoundTest, ASoundDecodingToFarMoreThanItsFileIsRefusedAndStreams)
{
    MakeSystem(8, false);
    std::string const sSilence = Tone("silence.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, 300.0, 440.0, 0.0});
    ASSERT_LT(ReadBytes(sSilence).size(), size_t(1) << 16) << "FLAC packs silence";
    FMOD::Sound* pSound = nullptr;
    testing::internal::CaptureStderr();
    FMOD_RESULT const eResult = m_pSystem->createSound(sSilence.c_str(), FMOD_2D, nullptr, &pSound);
    std::string const sLog = testing::internal::GetCapturedStderr();
    EXPECT_EQ(eResult, FMOD_ERR_MEMORY);
    EXPECT_EQ(pSound, nullptr);
    EXPECT_NE(sLog.find("sound \"" + sSilence + "\" refused: it decodes to more than"), std::string::npos) << sLog;
    EXPECT_EQ(GetFileCounts().m_iOpens, GetFileCounts().m_iCloses);
    int iCurrent = 0, iPeak = 0;
    FMOD_Memory_GetStats(&iCurrent, &iPeak, false);
    EXPECT_EQ(iCurrent, 0);

    FMOD::Sound* pStream = Load(sSilence, FMOD_2D, true);
    ASSERT_NE(pStream, nullptr);
    Play(pStream);
    Run(3);
    pStream->release();

    std::string const sTone = Tone("tone.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1, 20.0, 440.0, 0.5});
    FMOD::Sound* pTone = Load(sTone);
    ASSERT_NE(pTone, nullptr);
    pTone->release();
}

// Source rates outside 8 to 192 kHz are refused, logged with the file's name,
// as a sound, a stream and raw data alike; the bounds themselves play.
TEST_F(xCFModDamagedSoundTest, SampleRatesOutsideEightTo192KilohertzAreRefused)
{
    MakeSystem(8, false);
    std::vector<uint8_t> const vWav = ToneBytes({c_iMonoWav16, 8000, 1, 0.05});
    size_t const uFmt = FindChunk(vWav, "fmt ");
    struct xSCase
    {
        uint32_t m_u32Rate;
        bool m_bKept;
    };
    for (xSCase const& oCase : {xSCase{7999, false}, xSCase{8000, true}, xSCase{192000, true},
                                xSCase{192001, false}, xSCase{2147483647u, false}})
    {
        SCOPED_TRACE(oCase.m_u32Rate);
        std::vector<uint8_t> vBytes = vWav;
        Poke32(vBytes, uFmt + 12, oCase.m_u32Rate);
        Poke32(vBytes, uFmt + 16, static_cast<uint32_t>(std::min<uint64_t>(uint64_t(oCase.m_u32Rate) * 2, 0xFFFFFFFFu)));
        std::string const sPath = Path("rate.wav");
        ASSERT_TRUE(WriteBytes(sPath, vBytes));
        for (bool bStream : {false, true})
        {
            FMOD::Sound* pSound = nullptr;
            testing::internal::CaptureStderr();
            FMOD_RESULT const eResult = bStream ? m_pSystem->createStream(sPath.c_str(), FMOD_2D, nullptr, &pSound)
                                                : m_pSystem->createSound(sPath.c_str(), FMOD_2D, nullptr, &pSound);
            std::string const sLog = testing::internal::GetCapturedStderr();
            EXPECT_EQ(eResult == FMOD_OK, oCase.m_bKept) << sLog;
            if (!oCase.m_bKept)
            {
                EXPECT_NE(sLog.find("\"" + sPath + "\" refused"), std::string::npos) << sLog;
            }
            if (pSound)
                pSound->release();
        }
        FMOD_CREATESOUNDEXINFO oInfo{};
        oInfo.cbsize = sizeof(oInfo);
        oInfo.length = 64;
        oInfo.numchannels = 1;
        oInfo.format = FMOD_SOUND_FORMAT_PCM16;
        oInfo.defaultfrequency = static_cast<int>(std::min<uint32_t>(oCase.m_u32Rate, 0x7FFFFFFF));
        std::vector<uint8_t> const vRaw(64, 0x10);
        FMOD::Sound* pRaw = nullptr;
        EXPECT_EQ(m_pSystem->createSound(reinterpret_cast<char const*>(vRaw.data()), FMOD_OPENMEMORY | FMOD_OPENRAW,
                                         &oInfo, &pRaw) == FMOD_OK,
                  oCase.m_bKept);
        if (pRaw)
            pRaw->release();
    }
}

// NaN, infinities and huge values in a float file never reach the mix: they
// play as silence or full scale, and the file is named once, as a sound and
// as a stream.
TEST_F(xCFModDamagedSoundTest, NonFiniteAndHugeSamplesAreMadeSafeAndTheFileNamedOnce)
{
    MakeSystem(8, true);
    float const fInf = std::numeric_limits<float>::infinity();
    std::vector<float> vSamples;
    for (int i = 0; i < 4800; ++i)
        vSamples.push_back(std::array<float, 6>{std::nanf(""), fInf, -fInf, 1e38f, -1e38f, 0.25f}[size_t(i % 6)]);
    std::string const sPath = Path("damaged-float.wav");
    ASSERT_TRUE(WriteBytes(sPath, FloatWav(vSamples)));
    testing::internal::CaptureStderr();
    FMOD::Sound* pSound = Load(sPath);
    FMOD::Sound* pStream = Load(sPath, FMOD_2D, true);
    ASSERT_NE(pSound, nullptr);
    ASSERT_NE(pStream, nullptr);
    Play(pSound);
    Play(pStream);
    Run(12);
    std::string const sLog = testing::internal::GetCapturedStderr();
    // Once for the sound, once for the stream, however many blocks it reads.
    EXPECT_EQ(CountOf(sLog, "sound \"" + sPath + "\" is damaged"), 2u) << sLog;
    std::vector<float> const vCapture = FinishCapture();
    ASSERT_GE(vCapture.size(), size_t(2 * 4800));
    for (float const fSample : vCapture)
        ASSERT_TRUE(std::isfinite(fSample));
    // Two voices, each at most full scale, panned centre.
    EXPECT_LE(Peak(vCapture, 0, vCapture.size() / 2), 2.0);
    EXPECT_GT(Peak(vCapture, 0, vCapture.size() / 2), 0.5);
}
} // namespace
} // namespace xFModTest
