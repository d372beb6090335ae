// Sounds and streams: bytes through the installed file callbacks (libc when
// none), decoded by libsndfile's virtual I/O; raw 16-bit or float PCM taken
// as it is.
#include "xFModObjects.h"
#include "xFModSoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace xFModHost
{
namespace
{
// A whole sound holds at most 64 MiB of samples (long sounds are streams),
// and at most 64 samples per byte of its file past the first 4 MiB: a small
// file that decodes to far more (minutes of compressed silence) is refused
// rather than exhaust memory.
constexpr size_t c_uMaxSamples = size_t(1) << 24;
// In samples, not bytes: 1,048,576 floats are the 4 MiB that a file of whatever size may decode
// to.
constexpr size_t c_uFreeSamples = size_t(1) << 20;
constexpr size_t c_uMaxSamplesPerByte = 64;
// Counted in frames, so a stereo block holds 8,192 samples.
constexpr sf_count_t c_iDecodeBlock = 4096;

// Gives the most samples, over all channels, that a file of this size may decode to. A 10,000-byte
// file would earn 640,000 by ratio and is raised to 1,048,576; a 100,000-byte file gets 6,400,000;
// from 262,144 bytes on it is the full 16,777,216.
size_t SampleLimit(sf_count_t fileBytes)
{
    // A negative length counts as 0; cast as it is, it would turn into a huge size and lift the
    // limit.
    size_t const uBytes = static_cast<size_t>(std::max<sf_count_t>(fileBytes, 0));
    // The size is compared before it is multiplied, so the product cannot overflow.
    size_t const uByRatio = uBytes > c_uMaxSamples / c_uMaxSamplesPerByte ? c_uMaxSamples : uBytes * c_uMaxSamplesPerByte;
    return std::min(c_uMaxSamples, std::max(c_uFreeSamples, uByRatio));
}

// Logs the refusal and returns the result for it, so a decoder can end with a single return.
FMOD_RESULT RefuseTooLarge(std::string const& name, size_t limit, sf_count_t fileBytes)
{
    xFMOD_LOG_ERROR("sound \"%s\" refused: it decodes to more than %zu samples from %lld bytes (a long sound is a "
                    "stream)",
                    name.c_str(), limit, static_cast<long long>(fileBytes));
    return FMOD_ERR_MEMORY;
}

// Both ends are allowed. Raw and decoded sounds pass the same test.
bool IsRateKept(int rate) { return rate >= c_iMinSourceRate && rate <= c_iMaxSourceRate; }

// These functions are libsndfile's way into a byte source: the data pointer is the xCByteSource
// that xCDecoder::Open hands over with the table, so it must outlive the open SNDFILE.
sf_count_t VioLength(void* data) { return static_cast<xCByteSource*>(data)->GetSize(); }
sf_count_t VioSeek(sf_count_t offset, int whence, void* data)
{
    return static_cast<xCByteSource*>(data)->Seek(offset, whence);
}
sf_count_t VioRead(void* buffer, sf_count_t count, void* data)
{
    return static_cast<xCByteSource*>(data)->Read(buffer, count);
}
// Fills the table's write slot; decoders open their files for reading only.
sf_count_t VioWrite(void const*, sf_count_t, void*) { return 0; }
sf_count_t VioTell(void* data) { return static_cast<xCByteSource*>(data)->Tell(); }

// Every Sound method calls this under the API lock and answers FMOD_ERR_INVALID_HANDLE when it
// gives null.
xSSound* FindSound(FMOD::Sound const* handle) { return ResolveAs<xSSound>(handle, xEKind::Sound); }

// Applies a mode the way FMOD does: within a group of exclusive bits (looping, 2D or 3D, rolloff)
// a new choice replaces the old one, and a group the caller leaves out keeps its value. Loop off,
// 2D and inverse rolloff merged with FMOD_3D give loop off, 3D and inverse rolloff.
FMOD_MODE MergeMode(FMOD_MODE current, FMOD_MODE mode)
{
    constexpr FMOD_MODE c_uLoopBits = FMOD_LOOP_OFF | FMOD_LOOP_NORMAL;
    constexpr FMOD_MODE c_uDimensionBits = FMOD_2D | FMOD_3D;
    constexpr FMOD_MODE c_uRolloffBits = FMOD_3D_INVERSEROLLOFF | FMOD_3D_LINEARROLLOFF |
                                         FMOD_3D_LINEARSQUAREROLLOFF | FMOD_3D_CUSTOMROLLOFF;
    // The whole group is cleared before the new bits go in; a plain OR would leave both 2D and 3D
    // set.
    for (FMOD_MODE uKind : {c_uLoopBits, c_uDimensionBits, c_uRolloffBits})
        if (mode & uKind)
            current = (current & ~uKind) | (mode & uKind);
    // Bits outside the three groups are only ever added, never cleared.
    return current | (mode & ~(c_uLoopBits | c_uDimensionBits | c_uRolloffBits));
}

// Starts from defaults in every group, so a sound has a loop, dimension and rolloff choice even
// when the caller names none.
FMOD_MODE InitialMode(FMOD_MODE mode)
{
    FMOD_MODE uMode = MergeMode(FMOD_LOOP_OFF | FMOD_2D | FMOD_3D_INVERSEROLLOFF, mode);
    return uMode;
}

// Takes the source in one read and treats a short one as a bad file. An empty source succeeds with
// no bytes, so the caller has to test for that.
FMOD_RESULT ReadAll(xCByteSource& source, std::vector<uint8_t>& bytes)
{
    bytes.resize(static_cast<size_t>(source.GetSize()));
    sf_count_t const iRead = source.Read(bytes.data(), source.GetSize());
    if (source.HasFailed() || iRead != source.GetSize())
        return FMOD_ERR_FILE_BAD;
    return FMOD_OK;
}

// Takes headerless PCM as the caller describes it. The bytes are copied unconverted, so they must
// already be in the host's byte order. The sound's channel count, rate and length are set only
// once everything has passed.
FMOD_RESULT DecodeRaw(xCByteSource& source, FMOD_CREATESOUNDEXINFO const& info, xSSound& sound)
{
    int const iSampleBytes = info.format == FMOD_SOUND_FORMAT_PCM16     ? 2
                             : info.format == FMOD_SOUND_FORMAT_PCMFLOAT ? 4
                                                                          : 0;
    // An unsupported format has left the sample size at 0. Refusing it and a channel count below 1
    // here keeps the frame size below from being 0, which the remainder would divide by.
    if (iSampleBytes == 0 || info.numchannels < 1 || info.numchannels > c_iMaxSourceChannels ||
        !IsRateKept(info.defaultfrequency))
    {
        xFMOD_LOG_ERROR("raw sound \"%s\" refused: format %d, %d channels, %d Hz (rates from %d to %d Hz)",
                        source.GetName().c_str(), static_cast<int>(info.format), info.numchannels,
                        info.defaultfrequency, c_iMinSourceRate, c_iMaxSourceRate);
        return FMOD_ERR_FORMAT;
    }
    std::vector<uint8_t> vBytes;
    if (FMOD_RESULT const eResult = ReadAll(source, vBytes); eResult != FMOD_OK)
        return eResult;
    // For 16-bit stereo a frame is 4 bytes: 4,000 bytes make 2,000 samples in 1,000 frames, while
    // 4,002 bytes are refused.
    size_t const uFrameBytes = static_cast<size_t>(iSampleBytes) * static_cast<size_t>(info.numchannels);
    if (vBytes.empty() || vBytes.size() % uFrameBytes != 0)
    {
        xFMOD_LOG_ERROR("raw sound refused: %zu bytes is not a whole number of %zu-byte frames", vBytes.size(),
                        uFrameBytes);
        return FMOD_ERR_FORMAT;
    }
    size_t const uSamples = vBytes.size() / static_cast<size_t>(iSampleBytes);
    // The flat maximum is enough here: raw samples take at least two bytes each, so the data
    // cannot expand as a compressed file does.
    if (uSamples > c_uMaxSamples)
        return RefuseTooLarge(source.GetName(), c_uMaxSamples, source.GetSize());
    // 16-bit samples stay 16-bit, in half the memory of floats; a sound fills one of the two
    // vectors, not both.
    if (iSampleBytes == 2)
    {
        sound.m_vPcm16.resize(uSamples);
        std::memcpy(sound.m_vPcm16.data(), vBytes.data(), uSamples * sizeof(int16_t));
    }
    else
    {
        sound.m_vSamples.resize(uSamples);
        std::memcpy(sound.m_vSamples.data(), vBytes.data(), uSamples * sizeof(float));
        // Float data can hold any bit pattern, NaN and infinity included, so it is checked before
        // it can reach the mix.
        SanitizeSamples(sound, sound.m_vSamples.data(), uSamples);
    }
    sound.m_iChannels = info.numchannels;
    sound.m_iRate = info.defaultfrequency;
    sound.m_iFrames = static_cast<sf_count_t>(uSamples / static_cast<size_t>(info.numchannels));
    return FMOD_OK;
}

// Decodes a whole file into 16-bit or float samples, as the type of the vector decides. It needs a
// decoder whose Open succeeded, since that guarantees at least one channel for the divisions
// below.
template <typename T>
FMOD_RESULT DecodeWhole(xCDecoder& decoder, xSSound& sound, xTSamples<T>& samples)
{
    size_t const uChannels = static_cast<size_t>(decoder.GetChannels());
    size_t const uLimit = SampleLimit(decoder.GetByteSize());
    // The stated length comes in one read; it may lie (damaged headers), so
    // what is there counts, and more blocks are taken while they come.
    // A PCM file holds at most a sample per byte; compressed ones more, and
    // whatever lies beyond the guess comes in blocks.
    size_t const uGuess = std::max<size_t>(static_cast<size_t>(decoder.GetByteSize()) * 16, c_uFreeSamples);
    // The header's frame count is only a hint, held down by the limit and the guess. A 10,000-byte
    // stereo file that claims a billion frames gets room for 524,288, as both the limit and the
    // guess are 1,048,576 samples.
    size_t const uStated = std::min({static_cast<size_t>(std::max<sf_count_t>(decoder.GetFrames(), 0)),
                                     uLimit / uChannels, uGuess / uChannels});
    samples.resize(uStated * uChannels);
    size_t uFrames = static_cast<size_t>(decoder.ReadFrames(samples.data(), static_cast<sf_count_t>(uStated)));
    // Cut to what really came, so that the blocks below are appended right after the last decoded
    // frame.
    samples.resize(uFrames * uChannels);
    // Sized in samples for a full block of frames, because ReadFrames writes up to frames times
    // channels values.
    xTSamples<T> vBlock(static_cast<size_t>(c_iDecodeBlock) * uChannels);
    for (;;)
    {
        // Even an honest file comes through here once: the read that returns 0 is what proves its
        // end.
        sf_count_t const iRead = decoder.ReadFrames(vBlock.data(), c_iDecodeBlock);
        if (iRead <= 0)
            break;
        // Tested before the block is added, so the vector never grows past the limit; reaching it
        // exactly is allowed.
        size_t const uNeeded = (uFrames + static_cast<size_t>(iRead)) * uChannels;
        if (uNeeded > uLimit)
        {
            samples = xTSamples<T>();
            return RefuseTooLarge(decoder.GetName(), uLimit, decoder.GetByteSize());
        }
        // Grown by doubling, but never past the limit.
        if (uNeeded > samples.capacity())
            samples.reserve(std::min(uLimit, std::max(uNeeded, 2 * samples.capacity())));
        samples.insert(samples.end(), vBlock.begin(), vBlock.begin() + iRead * static_cast<sf_count_t>(uChannels));
        uFrames += static_cast<size_t>(iRead);
    }
    samples.resize(uFrames * uChannels);
    // ReadFrames returns 0 both at the end and after a failed read. Only this test keeps a file
    // cut off by a read error from passing as a shorter sound.
    if (decoder.HasFailed())
        return FMOD_ERR_FILE_BAD;
    if (samples.empty())
    {
        xFMOD_LOG_ERROR("sound \"%s\" refused: no samples", decoder.GetName().c_str());
        return FMOD_ERR_FORMAT;
    }
    // Only a header that promised far more than came leaves much unused.
    if (samples.capacity() > samples.size() + samples.size() / 4)
        samples.shrink_to_fit();
    // 16-bit samples are all within full scale.
    if constexpr (std::is_same_v<T, float>)
        SanitizeSamples(sound, samples.data(), samples.size());
    // Frames, not samples: 2,000 stereo samples are 1,000 frames.
    sound.m_iChannels = decoder.GetChannels();
    sound.m_iRate = decoder.GetRate();
    sound.m_iFrames = static_cast<sf_count_t>(uFrames);
    return FMOD_OK;
}
} // namespace

xCByteSource::~xCByteSource() { Close(); }

namespace
{
// Whether every sample is finite and within full scale: the magnitude's bits
// above those of 1.0 mean a louder, infinite or NaN sample. Blocks of a fixed
// size, with a lane per sample, so that the compiler vectorises the pass.
bool AreAllSamplesSound(float const* samples, size_t count)
{
    // The inner loop has a fixed count and no early exit, which is what lets it become vector
    // code.
    constexpr size_t c_uLanes = 8;
    // The bits of 1.0f. With the sign masked off, floats order like integers: 0.5 is 0x3F000000
    // and passes, 1.0 and -1.0 are equal and pass, 1.5 is 0x3FC00000 and fails, and infinity and
    // NaN start at 0x7F800000.
    constexpr int32_t c_iOne = 0x3F800000;
    int32_t aiLoud[c_uLanes] = {};
    size_t i = 0;
    for (; i + c_uLanes <= count; i += c_uLanes)
        for (size_t l = 0; l < c_uLanes; ++l)
        {
            int32_t iBits;
            std::memcpy(&iBits, &samples[i + l], sizeof(iBits));
            // The comparison gives 0 or 1, and negating it gives no bits or all bits. OR keeps a
            // hit in its lane until the end.
            aiLoud[l] |= -static_cast<int32_t>((iBits & 0x7FFFFFFF) > c_iOne);
        }
    int32_t iLoud = 0;
    for (int32_t const iLane : aiLoud)
        iLoud |= iLane;
    // The last samples, up to seven, that do not fill a block.
    for (; i < count; ++i)
    {
        int32_t iBits;
        std::memcpy(&iBits, &samples[i], sizeof(iBits));
        iLoud |= -static_cast<int32_t>((iBits & 0x7FFFFFFF) > c_iOne);
    }
    return iLoud == 0;
}
} // namespace

// Repairs samples in place. The fast check settles the usual case without writing; only damaged
// data takes the slower pass that counts and corrects: 1.5 becomes 1.0, -3.0 becomes -1.0, NaN and
// infinity become 0.
void SanitizeSamples(xSSound& sound, float* samples, size_t count)
{
    if (AreAllSamplesSound(samples, count))
        return;
    size_t uNotFinite = 0;
    size_t uClamped = 0;
    for (size_t i = 0; i < count; ++i)
    {
        float const fSample = samples[i];
        // Tested first: NaN would slip through both comparisons below, and infinity would be
        // clamped to a full-scale click instead of silenced.
        if (!std::isfinite(fSample))
        {
            samples[i] = 0.0f;
            ++uNotFinite;
        }
        else if (fSample > 1.0f || fSample < -1.0f)
        {
            samples[i] = fSample > 0.0f ? 1.0f : -1.0f;
            ++uClamped;
        }
    }
    // One report per sound, with the counts of this call; later calls still repair but stay quiet.
    if ((uNotFinite || uClamped) && !sound.m_bDamageReported)
    {
        sound.m_bDamageReported = true;
        xFMOD_LOG_ERROR("sound \"%s\" is damaged: %zu samples not finite (played as 0), %zu beyond full scale "
                        "(clamped)",
                        sound.m_sName.c_str(), uNotFinite, uClamped);
    }
}

// Opens through the system's callbacks when an open callback is installed, and through libc
// otherwise. Read and Close then follow whichever way was taken.
FMOD_RESULT xCByteSource::OpenFile(xSSystem const& system, char const* name)
{
    xSHostState& oHost = GetHost();
    if (system.m_pFileOpen)
    {
        unsigned uSize = 0;
        void* pHandle = nullptr;
        void* pUserData = nullptr;
        // The callback's own result goes back to the caller unchanged.
        FMOD_RESULT const eResult = system.m_pFileOpen(name, 0, &uSize, &pHandle, &pUserData);
        if (eResult != FMOD_OK)
            return eResult;
        ++oHost.m_oCounts.m_uOpens;
        m_sName = name;
        // The callbacks are kept with the handle they belong to, so this source goes on using the
        // set it was opened with.
        m_pClose = system.m_pFileClose;
        m_pRead = system.m_pFileRead;
        m_pSeek = system.m_pFileSeek;
        m_pHandle = pHandle;
        m_pUserData = pUserData;
        m_iSize = uSize;
    }
    else
    {
        m_pFile = std::fopen(name, "rb");
        if (!m_pFile)
            return FMOD_ERR_FILE_NOTFOUND;
        // The decoder asks for whole blocks: they go straight to the file,
        // not through a smaller buffer of stdio's in pieces.
        std::setvbuf(m_pFile, nullptr, _IONBF, 0);
        ++oHost.m_oCounts.m_uOpens;
        m_sName = name;
        // The size is found by going to the end and back; Read relies on it to know where the data
        // stops.
        if (std::fseek(m_pFile, 0, SEEK_END) != 0 || (m_iSize = std::ftell(m_pFile)) < 0 ||
            std::fseek(m_pFile, 0, SEEK_SET) != 0)
        {
            Close();
            return FMOD_ERR_FILE_BAD;
        }
    }
    m_bOpen = true;
    return FMOD_OK;
}

// Copies the bytes, so the caller may free its buffer after the call. Memory sources are left out
// of the open and close counts.
void xCByteSource::OpenMemory(void const* data, unsigned size)
{
    auto const* pBytes = static_cast<uint8_t const*>(data);
    m_vMemory.assign(pBytes, pBytes + size);
    m_sName = "(memory)";
    m_iSize = size;
    m_bMemory = true;
    m_bOpen = true;
}

// Reads from the logical position and returns the bytes delivered, which can be fewer than asked.
// Zero means the end, a closed source or a failure; HasFailed tells the failure apart.
sf_count_t xCByteSource::Read(void* buffer, sf_count_t size)
{
    if (!m_bOpen || m_bFailed || size <= 0 || m_iPosition >= m_iSize)
        return 0;
    // With 100 bytes in all and the position at 90, a request for 20 becomes 10.
    size = std::min(size, m_iSize - m_iPosition);
    if (m_bMemory)
    {
        std::memcpy(buffer, m_vMemory.data() + m_iPosition, static_cast<size_t>(size));
        m_iPosition += size;
        return size;
    }
    xSHostState& oHost = GetHost();
    // Seek moves only the logical position; the file is moved here, when data is wanted. Seeks
    // with no read between them therefore cost no file access.
    if (m_iDevicePosition != m_iPosition)
    {
        bool const bSeeked = m_pFile ? std::fseek(m_pFile, static_cast<long>(m_iPosition), SEEK_SET) == 0
                                     : (m_pSeek && m_pSeek(m_pHandle, static_cast<unsigned>(m_iPosition),
                                                           m_pUserData) == FMOD_OK);
        if (!bSeeked)
        {
            // A failure sticks: from here on every read returns 0.
            m_bFailed = true;
            return 0;
        }
        m_iDevicePosition = m_iPosition;
    }
    sf_count_t iTotal = 0;
    auto* pOut = static_cast<uint8_t*>(buffer);
    // A read may deliver only part of what was asked, so it is repeated until the request is met
    // or the data ends.
    while (iTotal < size)
    {
        ++oHost.m_oCounts.m_uReads;
        // The callback's count is an unsigned int, so a huge request goes in pieces of at most 1
        // GiB.
        unsigned uAsk = static_cast<unsigned>(std::min<sf_count_t>(size - iTotal, 1 << 30));
        unsigned uGot = 0;
        FMOD_RESULT eResult = FMOD_OK;
        if (TakeFault(xHost::xEFModFault::FileRead))
            eResult = FMOD_ERR_FILE_BAD;
        else if (m_pFile)
        {
            uGot = static_cast<unsigned>(std::fread(pOut + iTotal, 1, uAsk, m_pFile));
            // fread returns 0 for both the end and an error, and ferror separates them. A short
            // read counts as success, and the next turn finds out why it was short.
            eResult = uGot > 0 ? FMOD_OK : std::ferror(m_pFile) ? FMOD_ERR_FILE_BAD : FMOD_ERR_FILE_EOF;
        }
        else
            eResult = m_pRead ? m_pRead(m_pHandle, pOut + iTotal, uAsk, &uGot, m_pUserData) : FMOD_ERR_FILE_BAD;
        // A callback must not claim more than it was asked for.
        uGot = std::min(uGot, uAsk);
        // Added before the result is looked at, so bytes that arrive together with an end or an
        // error are still counted.
        iTotal += uGot;
        // Success with no bytes is taken as the end; otherwise such a callback would keep this
        // loop turning for good.
        if (eResult == FMOD_ERR_FILE_EOF || (eResult == FMOD_OK && uGot == 0))
            break;
        if (eResult != FMOD_OK)
        {
            xFMOD_LOG_ERROR("file read failed (%d) at byte %lld", static_cast<int>(eResult),
                            static_cast<long long>(m_iPosition + iTotal));
            m_bFailed = true;
            break;
        }
    }
    // The position moves by what was delivered, even after a failure, and matches the file's
    // again, so the next read in sequence needs no seek.
    m_iPosition += iTotal;
    m_iDevicePosition = m_iPosition;
    return iTotal;
}

// Touches no file and cannot fail on the device. A target before the start returns -1 and leaves
// the position alone; one past the end is accepted, and Read then returns 0 there.
sf_count_t xCByteSource::Seek(sf_count_t offset, int whence)
{
    // Any value besides SEEK_SET and SEEK_CUR counts from the end: -4 in a 100-byte source gives
    // 96.
    sf_count_t const iBase = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_iPosition : m_iSize;
    sf_count_t const iTarget = iBase + offset;
    if (iTarget < 0)
        return -1;
    m_iPosition = iTarget;
    return m_iPosition;
}

// Can be called again without effect, so an explicit close and the destructor do not close the
// handle twice.
void xCByteSource::Close()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    if (m_bMemory)
        return;
    ++GetHost().m_oCounts.m_uCloses;
    if (m_pFile)
        std::fclose(m_pFile);
    else if (m_pClose)
        m_pClose(m_pHandle, m_pUserData);
    m_pFile = nullptr;
    m_pHandle = nullptr;
}

// The SNDFILE is closed here in the body, while the source its callbacks point to still exists;
// members are destroyed only afterwards.
xCDecoder::~xCDecoder()
{
    if (m_pFile)
        GetSoundFileCalls().m_pfClose(m_pFile);
}

// Takes ownership of the source whether or not decoding can start, so the caller must not use its
// own pointer afterwards.
FMOD_RESULT xCDecoder::Open(std::unique_ptr<xCByteSource> source)
{
    // One table serves all decoders, since what differs between them travels in the data pointer.
    static SF_VIRTUAL_IO s_oIo{VioLength, VioSeek, VioRead, VioWrite, VioTell};
    m_pSource = std::move(source);
    m_oInfo = SF_INFO{};
    if (TakeFault(xHost::xEFModFault::NoSoundFileLibrary))
    {
        xFMOD_LOG_ERROR("sound not decoded: the sound file library is missing (a test's fault)");
        return FMOD_ERR_UNSUPPORTED;
    }
    xSSoundFileCalls const& rCalls = GetSoundFileCalls();
    if (!rCalls.IsLoaded())
    {
        xFMOD_LOG_ERROR("sound not decoded: %s", rCalls.m_sMissing.c_str());
        return FMOD_ERR_UNSUPPORTED;
    }
    // The library keeps this raw pointer for as long as the file is open, so the source must not
    // be replaced meanwhile.
    m_pFile = rCalls.m_pfOpenVirtual(&s_oIo, SFM_READ, &m_oInfo, m_pSource.get());
    if (!m_pFile)
    {
        xFMOD_LOG_ERROR("sound \"%s\" not decoded: %s", m_pSource->GetName().c_str(), rCalls.m_pfError(nullptr));
        // The library reports both cases as a failed open; the source knows whether the bytes
        // could not be read or were simply not a sound.
        return m_pSource->HasFailed() ? FMOD_ERR_FILE_BAD : FMOD_ERR_FORMAT;
    }
    // The file is left open on refusal; the destructor closes it.
    if (m_oInfo.channels < 1 || m_oInfo.channels > c_iMaxSourceChannels || !IsRateKept(m_oInfo.samplerate))
    {
        xFMOD_LOG_ERROR("sound \"%s\" refused: %d channels at %d Hz (rates from %d to %d Hz)",
                        m_pSource->GetName().c_str(), m_oInfo.channels, m_oInfo.samplerate, c_iMinSourceRate,
                        c_iMaxSourceRate);
        return FMOD_ERR_FORMAT;
    }
    return FMOD_OK;
}

// The buffer must hold frames times channels values. Errors come back as 0, never negative, so
// callers can add the result to their counts.
sf_count_t xCDecoder::ReadFrames(float* out, sf_count_t frames)
{
    if (!m_pFile || HasFailed())
        return 0;
    sf_count_t const iRead = GetSoundFileCalls().m_pfReadFloat(m_pFile, out, frames);
    return iRead > 0 ? iRead : 0;
}

// The same for files that are 16-bit already, which spares them the conversion to float.
sf_count_t xCDecoder::ReadFrames(int16_t* out, sf_count_t frames)
{
    if (!m_pFile || HasFailed())
        return 0;
    sf_count_t const iRead = GetSoundFileCalls().m_pfReadShort(m_pFile, out, frames);
    return iRead > 0 ? iRead : 0;
}

// The library's seek returns the new frame offset, or -1 on failure, so only 0 means the start was
// reached.
bool xCDecoder::Rewind()
{
    return m_pFile && !HasFailed() && GetSoundFileCalls().m_pfSeek(m_pFile, 0, SEEK_SET) == 0;
}

// Builds the sound under local ownership and hands it to the system only at the end, so a failure
// on the way frees the source, decoder and samples by itself. The caller's pointer is nulled first
// and set only on success.
FMOD_RESULT CreateSound(xSSystem& system, char const* nameOrData, FMOD_MODE mode,
                        FMOD_CREATESOUNDEXINFO const* exinfo, bool stream, FMOD::Sound** sound)
{
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    if (!system.m_bInitialised)
        return FMOD_ERR_UNINITIALIZED;
    if (!nameOrData)
        return FMOD_ERR_INVALID_PARAM;
    bool const bMemory = (mode & FMOD_OPENMEMORY) != 0;
    bool const bRaw = (mode & FMOD_OPENRAW) != 0;
    // The record's fields up to the format are the ones read.
    constexpr int c_iReadBytes = static_cast<int>(offsetof(FMOD_CREATESOUNDEXINFO, reserved));
    // Memory needs the record's length and raw data its format, channels and rate. A record too
    // short to hold them is refused before those fields are read.
    if ((bMemory || bRaw) && (!exinfo || exinfo->cbsize < c_iReadBytes))
        return FMOD_ERR_INVALID_PARAM;
    if (stream && TakeFault(xHost::xEFModFault::CreateStream))
        return FMOD_ERR_FILE_BAD;

    auto pSource = std::make_unique<xCByteSource>();
    // With FMOD_OPENMEMORY the name argument is the data itself, and the record gives its size.
    if (bMemory)
        pSource->OpenMemory(nameOrData, exinfo->length);
    else if (FMOD_RESULT const eResult = pSource->OpenFile(system, nameOrData); eResult != FMOD_OK)
        return eResult;

    auto pSound = std::make_unique<xSSound>();
    pSound->m_pSystem = &system;
    // Set before decoding, because the damage report prints it, and before the source is moved
    // into the decoder.
    pSound->m_sName = pSource->GetName();
    pSound->m_uMode = InitialMode(mode);
    FMOD_RESULT eResult;
    if (bRaw)
        eResult = DecodeRaw(*pSource, *exinfo, *pSound);
    else
    {
        auto pDecoder = std::make_unique<xCDecoder>();
        eResult = pDecoder->Open(std::move(pSource));
        // A stream is not decoded here, so the header's count is all there is to judge by; a whole
        // sound is judged by the frames that really came.
        if (eResult == FMOD_OK && stream && pDecoder->GetFrames() <= 0)
        {
            xFMOD_LOG_ERROR("stream \"%s\" refused: no samples", pDecoder->GetName().c_str());
            eResult = FMOD_ERR_FORMAT;
        }
        else if (eResult == FMOD_OK && stream)
        {
            pSound->m_iChannels = pDecoder->GetChannels();
            pSound->m_iRate = pDecoder->GetRate();
            pSound->m_iFrames = std::max<sf_count_t>(pDecoder->GetFrames(), 0);
            // The sound keeps the decoder, and with it the open source, for as long as it lives.
            pSound->m_pStream = std::move(pDecoder);
        }
        else if (eResult == FMOD_OK && pDecoder->IsPcm16())
            eResult = DecodeWhole(*pDecoder, *pSound, pSound->m_vPcm16);
        else if (eResult == FMOD_OK)
            eResult = DecodeWhole(*pDecoder, *pSound, pSound->m_vSamples);
    }
    if (eResult != FMOD_OK)
        return eResult;
    // -1 repeats without end, 0 plays once.
    pSound->m_iLoopCount = pSound->Loops() ? -1 : 0;
    // DestroySound subtracts the same figure, so the sample vectors must keep their size in
    // between.
    AddMemory(static_cast<long long>(pSound->GetSampleBytes()));
    // The handle refers to the object, not to the unique_ptr, so it stays valid when ownership
    // moves into the list below.
    pSound->m_pHandle = MakeHandle(xEKind::Sound, pSound.get());
    *sound = static_cast<FMOD::Sound*>(pSound->m_pHandle);
    system.m_vSounds.push_back(std::move(pSound));
    return FMOD_OK;
}

// Ends every channel still playing the sound before its samples go, or the mixer would read freed
// memory. The pointer is dead once the list entry is erased.
void DestroySound(xSSystem& system, xSSound* sound)
{
    for (xSChannel& oChannel : system.m_vChannels)
        if (oChannel.m_pHandle && oChannel.m_pSound == sound)
            EndChannel(system, oChannel, true);
    AddMemory(-static_cast<long long>(sound->GetSampleBytes()));
    // Freed while the object still exists, since the handle is stored in it.
    FreeHandle(sound->m_pHandle);
    auto it = std::find_if(system.m_vSounds.begin(), system.m_vSounds.end(),
                           [sound](std::unique_ptr<xSSound> const& p) { return p.get() == sound; });
    if (it != system.m_vSounds.end())
        system.m_vSounds.erase(it);
}
} // namespace xFModHost

using namespace xFModHost;

namespace FMOD
{
FMOD_RESULT Sound::release()
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    // Nothing may touch pSound after this call.
    DestroySound(*pSound->m_pSystem, pSound);
    return FMOD_OK;
}

// Gives the length in frames or in milliseconds rounded down: 72,001 frames at 48,000 Hz are 1,500
// ms.
FMOD_RESULT Sound::getLength(unsigned int* length, FMOD_TIMEUNIT lengthtype)
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    if (!length || (lengthtype != FMOD_TIMEUNIT_MS && lengthtype != FMOD_TIMEUNIT_PCM))
        return FMOD_ERR_INVALID_PARAM;
    // 64 bits, because the frame count times 1000 overflows 32 bits after about 4.3 million
    // frames, some 90 seconds at 48,000 Hz.
    long long const llFrames = pSound->m_iFrames;
    long long const llValue = lengthtype == FMOD_TIMEUNIT_PCM ? llFrames : llFrames * 1000 / pSound->m_iRate;
    *length = static_cast<unsigned>(std::min<long long>(llValue, 0xFFFFFFFFll));
    return FMOD_OK;
}

// Each pointer may be null to skip that value. Only the frequency comes from the sound; volume,
// pan and priority are the same for all.
FMOD_RESULT Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    if (frequency)
        *frequency = static_cast<float>(pSound->m_iRate);
    if (volume)
        *volume = 1.0f;
    if (pan)
        *pan = 0.0f;
    if (priority)
        *priority = c_iDefaultPriority;
    return FMOD_OK;
}

FMOD_RESULT Sound::setMode(FMOD_MODE mode)
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    // Merged rather than assigned, so setting only FMOD_3D keeps the loop and rolloff choices.
    pSound->m_uMode = MergeMode(pSound->m_uMode, mode);
    return FMOD_OK;
}

FMOD_RESULT Sound::getMode(FMOD_MODE* mode)
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    if (!mode)
        return FMOD_ERR_INVALID_PARAM;
    *mode = pSound->m_uMode;
    return FMOD_OK;
}

FMOD_RESULT Sound::setLoopCount(int loopcount)
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    // -1 is the lowest value with a meaning, so anything below it is refused and the old count
    // stays.
    if (loopcount < -1)
        return FMOD_ERR_INVALID_PARAM;
    pSound->m_iLoopCount = loopcount;
    return FMOD_OK;
}

FMOD_RESULT Sound::getLoopCount(int* loopcount)
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    if (!loopcount)
        return FMOD_ERR_INVALID_PARAM;
    *loopcount = pSound->m_iLoopCount;
    return FMOD_OK;
}

// A null group takes the sound out of its group and is no error. The sound only points to the
// group and does not own it.
FMOD_RESULT Sound::setSoundGroup(SoundGroup* soundgroup)
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    if (!soundgroup)
    {
        pSound->m_pGroup = nullptr;
        return FMOD_OK;
    }
    xSGroup* pGroup = ResolveAs<xSGroup>(soundgroup, xEKind::Group);
    // A group of another system is refused in the same way as a dead handle, so sounds and groups
    // never mix between systems.
    if (!pGroup || pGroup->m_pSystem != pSound->m_pSystem)
        return FMOD_ERR_INVALID_HANDLE;
    pSound->m_pGroup = pGroup;
    return FMOD_OK;
}

// A sound without a group gives null and still FMOD_OK, so the caller must test the pointer as
// well as the result.
FMOD_RESULT Sound::getSoundGroup(SoundGroup** soundgroup)
{
    xFMOD_API_LOCK;
    xSSound* pSound = FindSound(this);
    if (!pSound)
        return FMOD_ERR_INVALID_HANDLE;
    if (!soundgroup)
        return FMOD_ERR_INVALID_PARAM;
    *soundgroup = pSound->m_pGroup ? static_cast<SoundGroup*>(pSound->m_pGroup->m_pHandle) : nullptr;
    return FMOD_OK;
}
} // namespace FMOD
