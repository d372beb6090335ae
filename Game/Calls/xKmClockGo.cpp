// The clock: its signals and sounds, the change of the local time and the
// strokes of the hour.
#include "Game/Calls/xKmClockGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Props/xKmGameCategory.h"

#include <cstdio>

// Follows the device's local time and tells its changes through level signals and sounds. In each
// scene frame one reading of the local date, kept in file-level state, serves the clocks; a
// started clock whose stored minute differs hands the new time to _Advance, which picks one
// notification and then stores the time. The strokes of an hour form a chain: _NotifyHour starts
// the first, and the end of each stroke sound calls _HourSoundFinished, which starts the next
// until m_uStrokes is used up. GameStart has to store the present time before the first frame is
// told, or the start itself would count as a change.
xREGISTER_CLASS(xCKmClockGo);
xREGISTER_CLASS(xCKmClockGoState);

namespace
{
using xTStep = xCTGameAtomArrayScheduleStep<xCKmClockGo, &xCKmClockGo::_GameUpdate, xCKmClockGo::c_iStepPriority,
                                            xKmClassId("xCKmClockGo"), false>;

// The local date of the frame last read, and the step time it was read for.
struct xSFrameDate
{
    // Only compared, never followed, so it may outlive the scene it came from. Null matches no
    // step time and forces a new reading.
    xSTime const* m_pTime = nullptr;
    float m_fFrame = 0.0f;
    xCDate m_oDate;
    // Nothing to tell this frame: no clock needs to look.
    bool m_bQuiet = false;
    // A clock took a time other than a frame's since the last reading.
    bool m_bClockMoved = false;
};
// One record for the clocks of every scene. If two scenes run in turn, the address differs at each
// turn, so the date is read again and that frame is not quiet.
xSFrameDate s_oFrameDate;

// Index i stands for dial hour i + 1 in this table and the two below, in step with the signal and
// sound arrays.
char const* const c_aszHourLabels[xCKmClockGo::c_uHours] = {"01:00", "02:00", "03:00", "04:00", "05:00", "06:00",
                                                            "07:00", "08:00", "09:00", "10:00", "11:00", "12:00"};
char const* const c_aszSignalNames[xCKmClockGo::c_uHours] = {
    "m_oHourSignal1", "m_oHourSignal2", "m_oHourSignal3", "m_oHourSignal4",  "m_oHourSignal5",  "m_oHourSignal6",
    "m_oHourSignal7", "m_oHourSignal8", "m_oHourSignal9", "m_oHourSignal10", "m_oHourSignal11", "m_oHourSignal12"};
char const* const c_aszSoundNames[xCKmClockGo::c_uHours] = {
    "m_oHourSound1", "m_oHourSound2", "m_oHourSound3", "m_oHourSound4",  "m_oHourSound5",  "m_oHourSound6",
    "m_oHourSound7", "m_oHourSound8", "m_oHourSound9", "m_oHourSound10", "m_oHourSound11", "m_oHourSound12"};
} // namespace

void xCKmClockGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM clock"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/icon_km_clock_32.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    oClass.Category("Scripting"_xs);
    // The array has no attribute of its own: each element is declared apart, at the array's offset
    // plus i elements. Its id goes up with i, from 0x03B86D0A to 0x03B86D15 for the signals and
    // from 0x03B86D19 to 0x03B86D24 for the sounds, so the two ranges do not meet.
    xUInt32 const uSignals = xMETA_OFFSET(m_aoHourSignals);
    for (unsigned i = 0; i < c_uHours; ++i)
        oClass.TypedAttribute<xCGameCallSignal>(0x03B86D0Au + i, xCTStr<char>(c_aszSignalNames[i]),
                                                uSignals + xUInt32(i * sizeof(xCGameCallSignal)))
            .SetLabel(xCTStr<char>(c_aszHourLabels[i]));
    xMETA_ATTRIBUTE(oClass, 0x03B86D07, m_oHourSignal).SetLabel("Each hour"_xs);
    xMETA_ATTRIBUTE(oClass, 0x03B86D08, m_oHalfHourSignal).SetLabel("Each half hour"_xs);
    xMETA_ATTRIBUTE(oClass, 0x03B86D09, m_oMinuteSignal).SetLabel("Each minute"_xs);
    xMETA_ATTRIBUTE(oClass, 0x08D86236, m_oMidnightSignal).SetLabel("Midnight"_xs);
    oClass.Category("Sound"_xs);
    xUInt32 const uSounds = xMETA_OFFSET(m_aoHourSounds);
    for (unsigned i = 0; i < c_uHours; ++i)
        oClass.TypedAttribute<xCFModCodeDrivenEvent>(0x03B86D19u + i, xCTStr<char>(c_aszSoundNames[i]),
                                                     uSounds + xUInt32(i * sizeof(xCFModCodeDrivenEvent)))
            .SetLabel(xCTStr<char>(c_aszHourLabels[i]));
    auto& rStroke = xMETA_ATTRIBUTE(oClass, 0x03B86D04, m_oHourSound);
    rStroke.SetLabel("Each hour"_xs);
    rStroke.SetHelp("Played multiple times according to hour value"_xs);
    xMETA_ATTRIBUTE(oClass, 0x03B86D05, m_oHalfHourSound).SetLabel("Each half hour"_xs);
    xMETA_ATTRIBUTE(oClass, 0x03B86D06, m_oMinuteSound).SetLabel("Each minute"_xs);
    oClass.Category(xCTStr<char>());
}

xCKmClockGo::xCKmClockGo()
{
    _ForEachSignal([this](xCGameCallSignal& signal) { signal.SetOwner(this); });
    // Only the stroke instance gets a finished call; the hour, half hour and minute sounds end
    // without any consequence.
    m_oStrokeInstance.m_oFinishedCall =
        xCFModEventInstance::xTFinishedCall(this, &xCKmClockGo::_HourSoundFinished);
}

xCKmClockGo::~xCKmClockGo() = default;

// Owner, registration, unregistration and checks all go through this walk. A signal added to the
// class must be added here too, or it gets none of them.
template <class F>
void xCKmClockGo::_ForEachSignal(F const& f)
{
    for (xCGameCallSignal& rSignal : m_aoHourSignals)
        f(rSignal);
    for (xCGameCallSignal* pSignal : {&m_oHourSignal, &m_oHalfHourSignal, &m_oMinuteSignal, &m_oMidnightSignal})
        f(*pSignal);
}

template <class F>
void xCKmClockGo::_ForEachSound(F const& f)
{
    for (xCFModCodeDrivenEvent& rSound : m_aoHourSounds)
        f(rSound);
    for (xCFModCodeDrivenEvent* pSound : {&m_oHourSound, &m_oHalfHourSound, &m_oMinuteSound})
        f(*pSound);
}

bool xCKmClockGo::Serialize(xISerializer& serializer)
{
    if (!xCPosRotGo::Serialize(serializer))
        return false;
    bool const bLoading = !serializer.IsSaving();
    auto const Signal = [&](xCGameCallSignal& signal)
    {
        if (!signal.Serialize(serializer, ""))
            return false;
        // On loading, each signal finishes its own load as soon as its data is read; saving skips
        // this.
        if (bLoading)
            signal.PostLoad();
        return true;
    };
    for (xCGameCallSignal& rSignal : m_aoHourSignals)
        if (!Signal(rSignal))
            return false;
    for (xCFModCodeDrivenEvent& rSound : m_aoHourSounds)
        if (!serializer.Serialize(rSound, ""))
            return false;
    if (!Signal(m_oHourSignal) || !Signal(m_oHalfHourSignal) || !Signal(m_oMinuteSignal) ||
        !serializer.Serialize(m_oHourSound, "") || !serializer.Serialize(m_oHalfHourSound, "") ||
        !serializer.Serialize(m_oMinuteSound, ""))
        return false;
    // Saving takes the current minor, so the midnight signal is written. Data of minor 0 ends
    // before it, and the signal then stays as constructed.
    xUInt32 const uMinor =
        bLoading ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() : xUInt32(c_uCurrentMinor);
    return uMinor < 1 || Signal(m_oMidnightSignal);
}

void xCKmClockGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    xCGameScene* const pScene = GetScene();
    // Signals need a scene to register with, while the sounds below are set up even without one.
    if (pScene)
        _ForEachSignal([pScene](xCGameCallSignal& signal) { signal.OnGameRegister(*pScene); });
    _ForEachSound([](xCFModCodeDrivenEvent& sound) { sound.Initialize(); });
    // The result is kept so that OnGameUnregister leaves the step only if it was joined.
    if (pScene)
        m_bStepJoined = xTStep::Join(pScene->GrabScheduler(), *this);
}

void xCKmClockGo::OnPostGameRegister()
{
    xCPosRotGo::OnPostGameRegister();
    _ForEachSignal([](xCGameCallSignal& signal) { signal.OnPostGameRegister(); });
}

void xCKmClockGo::OnGameUnregister()
{
    if (m_bStepJoined && GetScene())
        xTStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bStepJoined = false;
    _ForEachSignal(
        [](xCGameCallSignal& signal)
        {
            // Without a scene at registration the signals were never registered, so each one is
            // asked first.
            if (signal.IsGameRegistered())
                signal.OnGameUnregister();
        });
    // The instances are stopped before the events they were started from are terminated.
    _EndSounds();
    _ForEachSound([](xCFModCodeDrivenEvent& sound) { sound.Terminate(); });
    xCPosRotGo::OnGameUnregister();
}

void xCKmClockGo::GameStart()
{
    xCPosRotGo::GameStart();
    // A scene started anew reads the date afresh, whatever its address and time.
    s_oFrameDate.m_pTime = nullptr;
    s_oFrameDate.m_bClockMoved = true;
    // Cleared as well, because _GameUpdate tests it before it looks at the shared record.
    ms_pQuietTime = nullptr;
    // The present time counts as already seen. A clock started at 14:59 tells nothing at first and
    // strikes three when 15:00 comes.
    xCDate oDate;
    ReadLocalDate(oDate);
    m_uHour = oDate.m_uHour;
    m_uMinute = oDate.m_uMinute;
}

void xCKmClockGo::GameStop()
{
    xCPosRotGo::GameStop();
    _EndSounds();
}

void xCKmClockGo::_EndSounds()
{
    // No stroke follows the ones stopped here.
    m_uStrokes = 0;
    // The count is already zero here. If a stop reports the end of a stroke, _HourSoundFinished
    // returns at once; with the steps swapped it could start the next stroke in the middle of the
    // stopping.
    for (xCFModEvent3dInstance* pInstance : {&m_oHourInstance, &m_oStrokeInstance, &m_oHalfHourInstance, &m_oMinuteInstance})
        pInstance->TryStop(true);
}

void xCKmClockGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCPosRotGo::GameCheck(kind, report);
    // The walk exists only in a non-const form; the cast lets this const method use it, and the
    // lambda does no more than call each signal's check.
    const_cast<xCKmClockGo*>(this)->_ForEachSignal([&](xCGameCallSignal& signal)
                                                   { signal.GameCheck(kind, report, this); });
}

xIMetaType const* xCKmClockGo::GetGoStateType() const { return xCTRegisterClass<xCKmClockGoState>::MetaClass(); }

void xCKmClockGo::SaveGoState(xIGoState&) const {}

// The last seen hour and minute stay, since the device's time does not go back with a loaded save.
void xCKmClockGo::LoadGoState(xIGoState const&) { _EndSounds(); }

void xCKmClockGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    if (!info.m_bRunTimeState)
    {
        xCPosRotGo::DebugDraw(renderer, info);
        return;
    }
    // Large enough for any pair of 16-bit values: "65535:65535" takes 12 characters with its end.
    char szText[16];
    std::snprintf(szText, sizeof(szText), "%02d:%02d", int(m_uHour), int(m_uMinute));
    renderer.DrawFacing3dText(xCTStr<char>(szText), xCTResourcePtr<xCFont>(), GetPos(), 1.0f, xColors::White);
}

void xCKmClockGo::ReadLocalDate(xCDate& date)
{
    // Converting to the local zone costs far more than reading the time.
    static xInt64 s_iReadTime = -1;
    static xCDate s_oReadDate;
    xInt64 const iNow = xTime::GetSystemTimeT();
    // The time counts whole seconds, so calls within the same second copy the stored date. The
    // starting value of -1 makes the first call convert.
    if (iNow != s_iReadTime)
    {
        xTime::GetLocalSystemDateFromTime(s_oReadDate, iNow);
        s_iReadTime = iNow;
    }
    date = s_oReadDate;
}

void xCKmClockGo::_UpdateFromFrameDate(xSTime const& time)
{
    // One reading of the local date serves every clock of the scene's frame;
    // the scene's step time (its address and its total) tells frames apart.
    if (&time != s_oFrameDate.m_pTime || time.m_fTotal != s_oFrameDate.m_fFrame)
    {
        // The first clock to come here in a frame does the reading; the others find the address
        // and total already recorded and skip this block.
        xCDate oNow;
        ReadLocalDate(oNow);
        // Every clock saw the previous frame's time: an unchanged minute of
        // the same scene leaves them all as they are, untouched.
        s_oFrameDate.m_bQuiet = &time == s_oFrameDate.m_pTime && !s_oFrameDate.m_bClockMoved &&
                                oNow.m_uHour == s_oFrameDate.m_oDate.m_uHour &&
                                oNow.m_uMinute == s_oFrameDate.m_oDate.m_uMinute;
        // The old record may be overwritten only from here on, as m_bQuiet was worked out from it.
        // A clock moved later in this frame sets the flag again for the next reading.
        s_oFrameDate.m_bClockMoved = false;
        s_oFrameDate.m_oDate = oNow;
        s_oFrameDate.m_pTime = &time;
        s_oFrameDate.m_fFrame = time.m_fTotal;
        // In a quiet frame this lets the remaining clocks return from the inline test in
        // _GameUpdate.
        ms_pQuietTime = s_oFrameDate.m_bQuiet ? &time : nullptr;
        ms_fQuietFrame = time.m_fTotal;
    }
    // A frame that is not quiet may still hold nothing new for this clock, so its own minute is
    // compared too. A clock that is not started has no valid last time and is passed over.
    if (s_oFrameDate.m_bQuiet || s_oFrameDate.m_oDate.m_uMinute == m_uMinute || !IsStarted())
        return;
    _Advance(s_oFrameDate.m_oDate.m_uHour, s_oFrameDate.m_oDate.m_uMinute);
}

void xCKmClockGo::_SetLastSeenTime(unsigned hour, unsigned minute)
{
    m_uHour = xUInt16(hour);
    m_uMinute = xUInt16(minute);
    // The next reading must not be judged quiet: the device's minute may be unchanged while this
    // clock's is not, and the shortcut would skip it.
    s_oFrameDate.m_bClockMoved = true;
    ms_pQuietTime = nullptr;
}

// Gives at most one kind of notification per call, however large the jump. From 10:10 to 10:50
// only the half hour is told; from 14:20 to 17:05 only five o'clock is, without the hours between.
void xCKmClockGo::_Advance(unsigned hour, unsigned minute)
{
    if (minute == m_uMinute)
        return;
    if (hour == m_uHour)
    {
        // The half hour stands for the minute it falls in, however far the clock jumped.
        if (minute >= 30 && m_uMinute <= 29)
            _NotifyHalfHour();
        else
            _NotifyMinute();
    }
    else
    {
        // Entering hour 0 is enough, whatever the minute: 23:58 to 00:02 still counts as midnight.
        // The hour's own notification follows.
        if (hour == 0)
            m_oMidnightSignal.Call(*this, GetPos());
        _NotifyHour(hour);
    }
    // Stored after the notifications, so GetLastHour and GetLastMinute still give the previous
    // time while the signals are being called.
    m_uHour = xUInt16(hour);
    m_uMinute = xUInt16(minute);
}

void xCKmClockGo::_NotifyHour(unsigned hour)
{
    // Turns 0 to 23 into 1 to 12: 0 and 12 give 12, 13 gives 1, 23 gives 11. The arrays start at
    // zero, hence the minus one below.
    unsigned const uDial = hour % c_uHours == 0 ? c_uHours : hour % c_uHours;
    m_aoHourSignals[uDial - 1].Call(*this, GetPos());
    _Play(m_aoHourSounds[uDial - 1], m_oHourInstance);
    // Strokes are counted by the ends of their sound. With none set, neither stroke signal nor
    // count begins, though the dial hour's own signal has already fired.
    if (!m_oHourSound.GetDesc())
        return;
    m_oHourSignal.Call(*this, GetPos());
    // The count includes the stroke started just below, whose signal has fired above.
    m_uStrokes = xUInt16(uDial);
    _Play(m_oHourSound, m_oStrokeInstance);
}

void xCKmClockGo::_NotifyHalfHour()
{
    m_oHalfHourSignal.Call(*this, GetPos());
    _Play(m_oHalfHourSound, m_oHalfHourInstance);
}

void xCKmClockGo::_NotifyMinute()
{
    m_oMinuteSignal.Call(*this, GetPos());
    _Play(m_oMinuteSound, m_oMinuteInstance);
}

// Runs at the end of each stroke, whether or not the sound was stolen. For three o'clock the count
// starts at 3: the first end leaves 2 and plays the second stroke, the next leaves 1 and plays the
// third, the last leaves 0 and stops the chain.
void xCKmClockGo::_HourSoundFinished(xCFModEventInstance&, bool)
{
    if (m_uStrokes == 0)
        return;
    --m_uStrokes;
    if (m_uStrokes == 0)
        return;
    m_oHourSignal.Call(*this, GetPos());
    _Play(m_oHourSound, m_oStrokeInstance);
}

void xCKmClockGo::_Play(xCFModEvent const& event, xCFModEvent3dInstance& instance) const
{
    // The stop of the previous sound must not count as the end of a stroke.
    xCFModEventInstance::xTFinishedCall const oCall = instance.m_oFinishedCall;
    instance.m_oFinishedCall = xCFModEventInstance::xTFinishedCall();
    instance.TryStop(true);
    // Put back before the start, so that the end of the new sound is reported.
    instance.m_oFinishedCall = oCall;
    event.TryStart3dInstance(instance, GetPos());
}

void xCKmClockGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("KM clock state"_xs);
}
