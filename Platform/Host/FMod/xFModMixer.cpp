// The software mixer: every unpaused channel resampled linearly to 48 kHz
// (none while the master channel group is paused),
// scaled by its volume, its group's volume and, in 3-D, its distance gain,
// panned by balance along the listener's right axis, and summed into stereo
// float; then the compressors added to the system, in the order they were
// made. No reverb, Doppler or spread is applied.
#include "xFModObjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace xFModHost
{
namespace
{
constexpr sf_count_t c_iStreamBlock = 4096;
// What updates decode of a stream ahead of its position: the mixing thread
// plays from it until the next update, so it spans many frames of the game
// and the output's own buffering.
constexpr double c_dStreamAheadSeconds = 0.5;
// Positions advance by repeated addition; a voice within this of its end has
// ended, so that a sound whose length is a whole number of steps ends in the
// update that plays its last frame.
constexpr double c_dEndSlack = 1e-6;

FMOD_VECTOR Sub(FMOD_VECTOR a, FMOD_VECTOR b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(FMOD_VECTOR a, FMOD_VECTOR b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
FMOD_VECTOR Cross(FMOD_VECTOR a, FMOD_VECTOR b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Mixes while the position is below limit; the frame after the last one
// available repeats the last (frames >= 1). Returns the output frames made.
// src holds the source from frame base on, up to every frame the span reads;
// padded: and one frame more, the last frame repeated, so the frame after
// any read needs no bound.
// split: a 2-D source of two or more channels keeps its first two apart.
template <bool padded>
int MixSpan(float const* src, sf_count_t base, int channels, sf_count_t frames, double limit, double& position,
            double step, float* out, int count, float left, float right, bool split)
{
    int i = 0;
    double dPos = position;
    sf_count_t const iLast = frames - 1;
    if (channels == 1)
    {
        for (; i < count && dPos < limit; ++i)
        {
            sf_count_t const iIndex = static_cast<sf_count_t>(dPos);
            sf_count_t const iNext = padded ? iIndex + 1 : std::min(iIndex + 1, iLast);
            float const fFrac = static_cast<float>(dPos - static_cast<double>(iIndex));
            float const fA = src[iIndex - base];
            float const fSample = fA + (src[iNext - base] - fA) * fFrac;
            out[2 * i] += fSample * left;
            out[2 * i + 1] += fSample * right;
            dPos += step;
        }
    }
    else
    {
        float const fAverage = 1.0f / static_cast<float>(channels);
        for (; i < count && dPos < limit; ++i)
        {
            sf_count_t const iIndex = static_cast<sf_count_t>(dPos);
            sf_count_t const iNext = padded ? iIndex + 1 : std::min(iIndex + 1, iLast);
            float const fFrac = static_cast<float>(dPos - static_cast<double>(iIndex));
            float const* pA = src + (iIndex - base) * channels;
            float const* pB = src + (iNext - base) * channels;
            if (split)
            {
                out[2 * i] += (pA[0] + (pB[0] - pA[0]) * fFrac) * left;
                out[2 * i + 1] += (pA[1] + (pB[1] - pA[1]) * fFrac) * right;
            }
            else
            {
                float fSum = 0.0f;
                for (int c = 0; c < channels; ++c)
                    fSum += pA[c] + (pB[c] - pA[c]) * fFrac;
                fSum *= fAverage;
                out[2 * i] += fSum * left;
                out[2 * i + 1] += fSum * right;
            }
            dPos += step;
        }
    }
    position = dPos;
    return i;
}

// 16-bit samples as float, scaled as the decoder scales them (by a power of
// two, so exactly). Blocks of a fixed size, so that the pass vectorises.
void ConvertPcm16(int16_t const* src, size_t count, float* out)
{
    constexpr size_t c_uLanes = 16;
    constexpr float c_fScale = 1.0f / 32768.0f;
    size_t i = 0;
    for (; i + c_uLanes <= count; i += c_uLanes)
        for (size_t l = 0; l < c_uLanes; ++l)
            out[i + l] = static_cast<float>(src[i + l]) * c_fScale;
    for (; i < count; ++i)
        out[i] = static_cast<float>(src[i]) * c_fScale;
}

// MixSpan over a 16-bit source: the frames each piece reads are converted
// into the scratch first, so that the mix reads floats as it does for others.
int MixSpanPcm16(std::vector<float>& scratch, int16_t const* src, int channels, sf_count_t frames, double limit,
                 double& position, double step, float* out, int count, float left, float right, bool split)
{
    constexpr int c_iScratchSamples = 4096;
    if (scratch.size() < static_cast<size_t>(c_iScratchSamples))
        scratch.resize(c_iScratchSamples);
    // A piece reads from the frame below its position to the one after its
    // last step; two frames spare for the rounding of the repeated steps.
    int const iRoom = c_iScratchSamples / channels - 1;
    int const iMaxPiece = static_cast<int>(std::clamp((iRoom - 4) / std::max(step, 1e-3), 1.0, double(count)));
    int iDone = 0;
    while (iDone < count && position < limit)
    {
        int const iPiece = std::min(count - iDone, iMaxPiece);
        sf_count_t const iFirst = static_cast<sf_count_t>(position);
        sf_count_t const iReach = static_cast<sf_count_t>(static_cast<double>(iPiece) * step) + 4;
        sf_count_t const iEnd = std::min({frames, iFirst + iRoom, iFirst + iReach});
        size_t const uConverted = static_cast<size_t>((iEnd - iFirst) * channels);
        ConvertPcm16(src + iFirst * channels, uConverted, scratch.data());
        // At the end the last frame repeats; elsewhere the reach already
        // holds the frame after the last one read.
        if (iEnd == frames)
            std::copy_n(scratch.data() + uConverted - channels, channels, scratch.data() + uConverted);
        iDone += MixSpan<true>(scratch.data(), iFirst, channels, frames, limit, position, step, out + 2 * iDone,
                               iPiece, left, right, split);
    }
    return iDone;
}

// A loop pass ends: true to go on from the start.
bool TakeLoop(xSSound const& sound, xSChannel& channel)
{
    if (!sound.Loops() || channel.m_iLoopCount == 0)
        return false;
    if (channel.m_iLoopCount > 0)
        --channel.m_iLoopCount;
    return true;
}

// Decodes the next block of a stream behind what is left of the window.
void RefillStream(xSSound& sound, xSChannel& channel)
{
    int const iChannels = sound.m_iChannels;
    sf_count_t const iDrop = std::min(static_cast<sf_count_t>(channel.m_dPosition), channel.m_iWindowFrames);
    if (iDrop > 0)
    {
        std::memmove(channel.m_vWindow.data(), channel.m_vWindow.data() + iDrop * iChannels,
                     static_cast<size_t>((channel.m_iWindowFrames - iDrop) * iChannels) * sizeof(float));
        channel.m_iWindowFrames -= iDrop;
        channel.m_dPosition -= static_cast<double>(iDrop);
        channel.m_iPlayedFrames += iDrop;
    }
    size_t const uNeeded = static_cast<size_t>((channel.m_iWindowFrames + c_iStreamBlock) * iChannels);
    if (channel.m_vWindow.size() < uNeeded)
        channel.m_vWindow.resize(uNeeded);
    float* pTail = channel.m_vWindow.data() + channel.m_iWindowFrames * iChannels;
    sf_count_t iRead = sound.m_pStream->ReadFrames(pTail, c_iStreamBlock);
    if (iRead == 0 && !sound.m_pStream->HasFailed() && TakeLoop(sound, channel))
    {
        channel.m_iPlayedFrames = 0;
        if (sound.m_pStream->Rewind())
            iRead = sound.m_pStream->ReadFrames(pTail, c_iStreamBlock);
    }
    if (iRead == 0)
        channel.m_bStreamEnded = true;
    SanitizeSamples(sound, pTail, static_cast<size_t>(iRead * iChannels));
    channel.m_iWindowFrames += iRead;
}

// Mixes one channel; false when it passed its end.
bool MixChannel(xSSystem& system, xSChannel& channel, int frames)
{
    xSSound& oSound = *channel.m_pSound;
    float fLeft, fRight;
    ComputeChannelGains(system, channel, fLeft, fRight);
    double const dStep = static_cast<double>(channel.m_fFrequency) / c_iMixRate;
    bool const bSplit = !oSound.Is3d() && oSound.m_iChannels >= 2;
    float* pOut = system.m_vMix.data();
    int iDone = 0;
    if (!oSound.IsStream())
    {
        sf_count_t const iFrames = oSound.m_iFrames;
        for (;;)
        {
            if (iFrames == 0)
                return false;
            if (channel.m_dPosition + c_dEndSlack >= static_cast<double>(iFrames))
            {
                if (!TakeLoop(oSound, channel))
                    return false;
                channel.m_dPosition = std::max(0.0, std::fmod(channel.m_dPosition + c_dEndSlack,
                                                              static_cast<double>(iFrames)) - c_dEndSlack);
                continue;
            }
            if (iDone >= frames)
                return true;
            double const dLimit = static_cast<double>(iFrames) - c_dEndSlack;
            iDone += oSound.m_vPcm16.empty()
                         ? MixSpan<false>(oSound.m_vSamples.data(), 0, oSound.m_iChannels, iFrames, dLimit,
                                   channel.m_dPosition, dStep, pOut + 2 * iDone, frames - iDone, fLeft, fRight, bSplit)
                         : MixSpanPcm16(system.m_vScratch, oSound.m_vPcm16.data(), oSound.m_iChannels, iFrames,
                                        dLimit, channel.m_dPosition, dStep, pOut + 2 * iDone, frames - iDone, fLeft,
                                        fRight, bSplit);
        }
    }
    for (;;)
    {
        sf_count_t const iWindow = channel.m_iWindowFrames;
        if (channel.m_bStreamEnded)
        {
            if (channel.m_dPosition + c_dEndSlack >= static_cast<double>(iWindow))
                return false;
        }
        else if (channel.m_dPosition + 1.0 >= static_cast<double>(iWindow))
        {
            // The mixing thread reads no file: the voice holds until an update reads on.
            if (system.m_bOnMixer)
                return true;
            RefillStream(oSound, channel);
            continue;
        }
        if (iDone >= frames)
            return true;
        double const dLimit = channel.m_bStreamEnded ? static_cast<double>(iWindow) - c_dEndSlack
                                                     : static_cast<double>(iWindow - 1);
        iDone += MixSpan<false>(channel.m_vWindow.data(), 0, oSound.m_iChannels, iWindow, dLimit,
                                channel.m_dPosition, dStep, pOut + 2 * iDone, frames - iDone, fLeft, fRight, bSplit);
    }
}
} // namespace

float ComputeDistanceGain(FMOD_MODE mode, float distance, float minDistance, float maxDistance, float rolloffScale)
{
    float const fDistance = std::min(distance, maxDistance);
    if (fDistance <= minDistance)
        return 1.0f;
    if (mode & (FMOD_3D_LINEARROLLOFF | FMOD_3D_LINEARSQUAREROLLOFF))
    {
        float const fRange = maxDistance - minDistance;
        float fGain = fRange > 0.0f ? (maxDistance - fDistance) / fRange : 0.0f;
        if (mode & FMOD_3D_LINEARSQUAREROLLOFF)
            fGain *= fGain;
        return fGain;
    }
    // Inverse (custom curves are not supported and fall back to it).
    return minDistance / (minDistance + rolloffScale * (fDistance - minDistance));
}

void ComputeChannelGains(xSSystem const& system, xSChannel const& channel, float& left, float& right)
{
    xSSound const& oSound = *channel.m_pSound;
    float const fVolume = channel.m_fVolume * (oSound.m_pGroup ? oSound.m_pGroup->m_fVolume : 1.0f);
    left = right = fVolume;
    if (!oSound.Is3d())
        return;
    xHost::xSFModListener const& oListener = system.m_oListener;
    FMOD_VECTOR const v3Offset = Sub(channel.m_v3Position, oListener.m_v3Position);
    float const fDistance = std::sqrt(Dot(v3Offset, v3Offset));
    float const fGain = ComputeDistanceGain(oSound.m_uMode, fDistance, channel.m_fMinDistance,
                                            channel.m_fMaxDistance, system.m_afSettings3d[2]);
    // Right-handed: x right, y up, z out of the screen, so right = forward x up.
    FMOD_VECTOR v3Right = system.Is3dRightHanded() ? Cross(oListener.m_v3Forward, oListener.m_v3Up)
                                                   : Cross(oListener.m_v3Up, oListener.m_v3Forward);
    float const fRightLength = std::sqrt(Dot(v3Right, v3Right));
    float fPan = 0.0f;
    if (fDistance > 1e-6f && fRightLength > 1e-6f)
        fPan = std::clamp(Dot(v3Offset, v3Right) / (fDistance * fRightLength), -1.0f, 1.0f) * channel.m_fPanLevel;
    left = fVolume * fGain * (fPan > 0.0f ? 1.0f - fPan : 1.0f);
    right = fVolume * fGain * (fPan < 0.0f ? 1.0f + fPan : 1.0f);
}

void Compress(xSDsp& dsp, float* stereo, int frames)
{
    // Threshold and make-up in dB, attack and release in ms. With no ratio
    // among the parameters, a level above the threshold is brought down to
    // it: the follower rises towards a louder peak at the attack's pace and
    // falls at the release's, so an onset passes before the gain comes down
    // and the gain comes back after a loud passage.
    float const fThreshold = std::pow(10.0f, std::clamp(dsp.m_afParameters[0], -96.0f, 0.0f) / 20.0f);
    auto const Coefficient = [](float milliseconds) {
        return std::exp(-1.0f / (std::max(milliseconds, 0.01f) * 0.001f * static_cast<float>(c_iMixRate)));
    };
    float const fAttack = Coefficient(dsp.m_afParameters[1]);
    float const fRelease = Coefficient(dsp.m_afParameters[2]);
    float const fMakeUp = std::pow(10.0f, std::clamp(dsp.m_afParameters[3], -96.0f, 96.0f) / 20.0f);
    float fEnvelope = dsp.m_fEnvelope;
    for (int i = 0; i < frames; ++i)
    {
        float* const pFrame = stereo + 2 * i;
        float const fLevel = std::max(std::fabs(pFrame[0]), std::fabs(pFrame[1]));
        float const fPace = fLevel > fEnvelope ? fAttack : fRelease;
        fEnvelope = fLevel + (fEnvelope - fLevel) * fPace;
        float const fGain = (fEnvelope > fThreshold ? fThreshold / fEnvelope : 1.0f) * fMakeUp;
        pFrame[0] *= fGain;
        pFrame[1] *= fGain;
    }
    dsp.m_fEnvelope = fEnvelope;
}

void FillStreams(xSSystem& system)
{
    for (xSChannel& oChannel : system.m_vChannels)
    {
        if (!oChannel.m_pHandle || !oChannel.m_pSound->IsStream())
            continue;
        xSSound& oSound = *oChannel.m_pSound;
        sf_count_t const iAhead =
            static_cast<sf_count_t>(std::ceil(c_dStreamAheadSeconds * static_cast<double>(oSound.m_iRate)));
        // The most the window holds: under the read-ahead and a frame, then a block.
        oChannel.m_vWindow.reserve(static_cast<size_t>((iAhead + 1 + c_iStreamBlock) * oSound.m_iChannels));
        while (!oChannel.m_bStreamEnded &&
               static_cast<double>(oChannel.m_iWindowFrames) - oChannel.m_dPosition < static_cast<double>(iAhead))
            RefillStream(oSound, oChannel);
    }
}

void MixChannels(xSSystem& system, int frames)
{
    system.m_vMix.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (system.m_bMasterPaused)
        return;
    for (xSChannel& oChannel : system.m_vChannels)
    {
        if (!oChannel.m_pHandle || oChannel.m_bPaused)
            continue;
        if (!MixChannel(system, oChannel, frames))
            EndChannel(system, oChannel, true);
    }
    for (auto const& pDsp : system.m_vDsps)
        if (pDsp->m_bAdded && pDsp->m_bActive && !pDsp->m_bBypass)
            Compress(*pDsp, system.m_vMix.data(), frames);
}
} // namespace xFModHost
