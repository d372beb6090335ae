// Damaged sound files give an error result, or a stream that ends with its end
// callback: never a crash, a hang or a read past the data (ASan watches).
#include "Host/FMod/xFModTestSupport.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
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
} // namespace
} // namespace xFModTest
