// Channels: starting a sound on a free channel (stealing the worst one when
// every channel is busy and the new sound ranks better), their attributes,
// and their end, whose callback waits for the next update.
#include "xFModObjects.h"

#include <algorithm>
#include <cmath>

namespace xFModHost
{
namespace
{
// The end callback of the channel being told it ended: while it runs, its
// stale handle still answers getUserData.
thread_local xSPendingEnd const* t_pDelivering = nullptr;

// A null result is what xFMOD_CHANNEL turns into FMOD_ERR_INVALID_HANDLE.
xSChannel* FindChannel(FMOD::Channel const* handle)
{
    return ResolveAs<xSChannel>(handle, xEKind::Channel);
}

// Needs a live channel, because EndChannel sets m_pSound to null.
xSSystem& SystemOf(xSChannel const& channel) { return *channel.m_pSound->m_pSystem; }

bool IsFinite(FMOD_VECTOR const& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

// Returns a channel record to the free state. A null handle means free, so ending a channel twice
// does nothing and queues no second callback. The callback is never called from here, only queued
// when notify is set.
void EndChannel(xSSystem& system, xSChannel& channel, bool notify)
{
    if (!channel.m_pHandle)
        return;
    // Handle, callback and user data are copied now because the record is wiped below and may be
    // reused before the callback is delivered.
    if (notify && channel.m_pCallback)
        system.m_vPendingEnds.push_back({channel.m_pHandle, channel.m_pCallback, channel.m_pUserData});
    if (channel.m_pSound && channel.m_pSound->m_pStreamChannel == &channel)
        channel.m_pSound->m_pStreamChannel = nullptr;
    FreeHandle(channel.m_pHandle);
    channel.m_pHandle = nullptr;
    channel.m_pSound = nullptr;
    channel.m_pCallback = nullptr;
    channel.m_pUserData = nullptr;
}

// Takes the first free channel, or steals one, and resets the record for the new sound. The caller
// gets a new handle, so handles to the record's earlier use do not refer to the new sound.
FMOD_RESULT PlaySound(xSSystem& system, xSSound& sound, bool paused, FMOD::Channel** channel)
{
    xSChannel* pFree = nullptr;
    for (xSChannel& oChannel : system.m_vChannels)
        if (!oChannel.m_pHandle)
        {
            pFree = &oChannel;
            break;
        }
    if (!pFree)
    {
        // The worst ranked is the highest priority number, the oldest among equals.
        xSChannel* pWorst = nullptr;
        // With priorities 100, 200 and 200 and orders 1, 5 and 9, the second channel is chosen:
        // 200 is the worst number and 5 is older than 9.
        for (xSChannel& oChannel : system.m_vChannels)
            if (!pWorst || oChannel.m_iPriority > pWorst->m_iPriority ||
                (oChannel.m_iPriority == pWorst->m_iPriority && oChannel.m_u64Order < pWorst->m_u64Order))
                pWorst = &oChannel;
        // The new sound starts at the default priority, so a channel is stolen only when its
        // number is higher than that. An equal one keeps playing and the call is refused, as it is
        // when there are no channels at all.
        if (!pWorst || pWorst->m_iPriority <= c_iDefaultPriority)
            return FMOD_ERR_CHANNEL_ALLOC;
        EndChannel(system, *pWorst, true);
        pFree = pWorst;
    }
    // A stream plays on one channel at a time, from its start.
    if (sound.IsStream())
    {
        // The stream has a single read position, so its earlier channel must end before the
        // rewind. If that channel was the one just stolen, EndChannel has already cleared the
        // pointer and no second callback is queued.
        if (sound.m_pStreamChannel)
            EndChannel(system, *sound.m_pStreamChannel, true);
        sound.m_pStream->Rewind();
    }
    xSChannel& oChannel = *pFree;
    // The window's buffer is carried over the reset so that its memory is used again; every other
    // field goes back to its default.
    std::vector<float> vWindow = std::move(oChannel.m_vWindow);
    oChannel = xSChannel{};
    oChannel.m_vWindow = std::move(vWindow);
    oChannel.m_pSound = &sound;
    oChannel.m_fFrequency = static_cast<float>(sound.m_iRate);
    oChannel.m_iLoopCount = sound.m_iLoopCount;
    oChannel.m_bPaused = paused;
    // A higher number means a later start, which is the age the stealing above compares.
    oChannel.m_u64Order = ++system.m_u64PlayOrder;
    oChannel.m_pHandle = MakeHandle(xEKind::Channel, &oChannel);
    if (sound.IsStream())
        sound.m_pStreamChannel = &oChannel;
    // The mixing thread may reach it before the next update reads on.
    if (sound.IsStream() && !IsClockStepped())
        FillStreams(system);
    *channel = static_cast<FMOD::Channel*>(oChannel.m_pHandle);
    return FMOD_OK;
}

// What the end callbacks of one update are handed, in the order the channels ended.
void DeliverChannelEnds(std::vector<xSPendingEnd> const& ends)
{
    for (xSPendingEnd const& oEnd : ends)
    {
        // The handle was freed when the channel ended, so getUserData answers from this entry
        // while the callback runs. The pointer is per thread: on other threads the handle is
        // already invalid.
        t_pDelivering = &oEnd;
        oEnd.m_pCallback(static_cast<FMOD_CHANNEL*>(oEnd.m_pChannel), FMOD_CHANNEL_CALLBACKTYPE_END, nullptr,
                         nullptr);
        t_pDelivering = nullptr;
    }
}
} // namespace xFModHost

using namespace xFModHost;

// Declares the record under the given name and returns from the enclosing method when the handle
// is not live. It follows xFMOD_API_LOCK, so that the lookup and the use of the record happen
// under the same lock.
#define xFMOD_CHANNEL(name)                                                                                       \
    xSChannel* name = FindChannel(this);                                                                          \
    if (!name)                                                                                                    \
    return FMOD_ERR_INVALID_HANDLE

namespace FMOD
{
FMOD_RESULT Channel::stop()
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // The handle is invalid from here on, though the end callback is still to come.
    EndChannel(SystemOf(*pChannel), *pChannel, true);
    return FMOD_OK;
}

FMOD_RESULT Channel::isPlaying(bool* isplaying)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // Only a live channel gets this far, so the answer is true even when it is paused. An ended
    // channel is reported by FMOD_ERR_INVALID_HANDLE, which CollectEventEnds uses as its test.
    if (isplaying)
        *isplaying = true;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPaused(bool paused)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    pChannel->m_bPaused = paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::getPaused(bool* paused)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!paused)
        return FMOD_ERR_INVALID_PARAM;
    *paused = pChannel->m_bPaused;
    return FMOD_OK;
}

FMOD_RESULT Channel::setVolume(float volume)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // Tested first because NaN would pass through the clamp below. A finite value out of range is
    // corrected instead of refused: 1.5 becomes 1.
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    pChannel->m_fVolume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::getVolume(float* volume)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    *volume = pChannel->m_fVolume;
    return FMOD_OK;
}

FMOD_RESULT Channel::setFrequency(float frequency)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // Backwards play is not supported; the upper bound keeps a step within reason.
    if (!std::isfinite(frequency) || frequency < 0.0f || frequency > 16.0f * c_iMixRate)
        return FMOD_ERR_INVALID_PARAM;
    pChannel->m_fFrequency = frequency;
    return FMOD_OK;
}

FMOD_RESULT Channel::getFrequency(float* frequency)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!frequency)
        return FMOD_ERR_INVALID_PARAM;
    *frequency = pChannel->m_fFrequency;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPriority(int priority)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // Both ends are accepted. 0 is the best rank and 256 the worst, the first to be stolen.
    if (priority < 0 || priority > 256)
        return FMOD_ERR_INVALID_PARAM;
    pChannel->m_iPriority = priority;
    return FMOD_OK;
}

FMOD_RESULT Channel::getPriority(int* priority)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!priority)
        return FMOD_ERR_INVALID_PARAM;
    *priority = pChannel->m_iPriority;
    return FMOD_OK;
}

FMOD_RESULT Channel::setLoopCount(int loopcount)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // -1 is FMOD's value for an endless loop and the lowest one accepted.
    if (loopcount < -1)
        return FMOD_ERR_INVALID_PARAM;
    pChannel->m_iLoopCount = loopcount;
    return FMOD_OK;
}

FMOD_RESULT Channel::getLoopCount(int* loopcount)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!loopcount)
        return FMOD_ERR_INVALID_PARAM;
    *loopcount = pChannel->m_iLoopCount;
    return FMOD_OK;
}

FMOD_RESULT Channel::setCallback(FMOD_CHANNEL_CALLBACK callback)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // Null switches the callback off. An end that is already queued keeps the callback it was
    // queued with.
    pChannel->m_pCallback = callback;
    return FMOD_OK;
}

FMOD_RESULT Channel::setUserData(void* userdata)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    pChannel->m_pUserData = userdata;
    return FMOD_OK;
}

FMOD_RESULT Channel::getUserData(void** userdata)
{
    xFMOD_API_LOCK;
    if (!userdata)
        return FMOD_ERR_INVALID_PARAM;
    // Comes before the lookup, which would reject the ended channel's freed handle.
    if (t_pDelivering && t_pDelivering->m_pChannel == this)
    {
        *userdata = t_pDelivering->m_pUserData;
        return FMOD_OK;
    }
    xFMOD_CHANNEL(pChannel);
    *userdata = pChannel->m_pUserData;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // Both vectors are tested before either is stored, so a refused call changes nothing. A null
    // vector leaves its attribute as it was.
    if ((pos && !IsFinite(*pos)) || (vel && !IsFinite(*vel)))
        return FMOD_ERR_INVALID_PARAM;
    if (pos)
        pChannel->m_v3Position = *pos;
    if (vel)
        pChannel->m_v3Velocity = *vel;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DAttributes(FMOD_VECTOR* pos, FMOD_VECTOR* vel)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (pos)
        *pos = pChannel->m_v3Position;
    if (vel)
        *vel = pChannel->m_v3Velocity;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DMinMaxDistance(float mindistance, float maxdistance)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    // Equal distances are allowed; a refused pair leaves both old values in place.
    if (!std::isfinite(mindistance) || !std::isfinite(maxdistance) || mindistance < 0.0f ||
        maxdistance < mindistance)
        return FMOD_ERR_INVALID_PARAM;
    pChannel->m_fMinDistance = mindistance;
    pChannel->m_fMaxDistance = maxdistance;
    return FMOD_OK;
}

FMOD_RESULT Channel::get3DMinMaxDistance(float* mindistance, float* maxdistance)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (mindistance)
        *mindistance = pChannel->m_fMinDistance;
    if (maxdistance)
        *maxdistance = pChannel->m_fMaxDistance;
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DPanLevel(float level)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!std::isfinite(level))
        return FMOD_ERR_INVALID_PARAM;
    pChannel->m_fPanLevel = std::clamp(level, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::set3DSpread(float angle)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!std::isfinite(angle) || angle < 0.0f || angle > 360.0f)
        return FMOD_ERR_INVALID_PARAM;
    if (angle != 0.0f)
    {
        // The balance pan has no spread; anything else would be pretended.
        xFMOD_LOG_WARN("Channel::set3DSpread(%g): only 0 is supported", static_cast<double>(angle));
        return FMOD_ERR_UNSUPPORTED;
    }
    pChannel->m_fSpread = angle;
    return FMOD_OK;
}

FMOD_RESULT Channel::getCurrentSound(Sound** sound)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = static_cast<Sound*>(pChannel->m_pSound->m_pHandle);
    return FMOD_OK;
}

FMOD_RESULT Channel::getPosition(unsigned int* position, FMOD_TIMEUNIT postype)
{
    xFMOD_API_LOCK;
    xFMOD_CHANNEL(pChannel);
    if (!position || (postype != FMOD_TIMEUNIT_MS && postype != FMOD_TIMEUNIT_PCM))
        return FMOD_ERR_INVALID_PARAM;
    xSSound const& oSound = *pChannel->m_pSound;
    // A stream's frame is the sum of m_iPlayedFrames and m_dPosition; for other sounds m_dPosition
    // alone is the frame.
    double const dFrame = oSound.IsStream()
                              ? static_cast<double>(pChannel->m_iPlayedFrames) + pChannel->m_dPosition
                              : pChannel->m_dPosition;
    // Milliseconds follow the sound's own rate, not the channel's frequency: frame 22050 of a
    // sound at 44100 is 500 ms. The limit below keeps the conversion to unsigned from overflowing.
    double const dValue = postype == FMOD_TIMEUNIT_PCM ? dFrame : dFrame * 1000.0 / oSound.m_iRate;
    *position = static_cast<unsigned>(std::min(dValue, 4294967295.0));
    return FMOD_OK;
}
} // namespace FMOD
