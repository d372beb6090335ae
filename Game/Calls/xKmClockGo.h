// The placed clock: it follows the device's local time of day, firing level
// signals and playing sounds at its position at each minute, half hour and
// hour, and striking the hour on a 12-hour dial, one stroke sound and one
// stroke signal per hour. It keeps no time of its own; a loaded save only
// ends the strokes under way.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmClassTable.h"

class xCKmClockGo : public xCPosRotGo
{
    xMETA_CLASS(xCKmClockGo, xCPosRotGo, xKmClassId("xCKmClockGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 1;
    static constexpr int c_iStepPriority = -122;
    static constexpr unsigned c_uHours = 12;

    xCKmClockGo();
    xCKmClockGo(xCKmClockGo const&) = delete;
    xCKmClockGo& operator=(xCKmClockGo const&) = delete;
    ~xCKmClockGo() override;

    // The hour signals and sounds, the three others of each, then (minor 1) midnight.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    // Nothing fires for the time of the start.
    void GameStart() override;
    // The strokes end and every sound stops at once.
    void GameStop() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    // The last time seen, "%02d:%02d", in the run-time state's drawing.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    // The frame: the local time read (once per scene frame, the step time
    // telling frames apart) and its change told. A frame whose minute did
    // not change for any clock is seen from here, without the call.
    void _GameUpdate(xSTime const& time)
    {
        if (&time == ms_pQuietTime && time.m_fTotal == ms_fQuietFrame)
            return;
        _UpdateFromFrameDate(time);
    }
    void _UpdateFromFrameDate(xSTime const& time);
    // The change from the last seen time to (hour, minute).
    void _Advance(unsigned hour, unsigned minute);
    void _NotifyHour(unsigned hour);
    void _NotifyHalfHour();
    void _NotifyMinute();
    void _HourSoundFinished(xCFModEventInstance& instance, bool stolen);

    // The device's local date; one reading serves every clock within a second.
    static void ReadLocalDate(xCDate& date);

    // The time last seen, as if read at that moment (tools and tests).
    void _SetLastSeenTime(unsigned hour, unsigned minute);
    xUInt16 GetLastHour() const { return m_uHour; }
    xUInt16 GetLastMinute() const { return m_uMinute; }
    xUInt16 GetRemainingStrokes() const { return m_uStrokes; }
    xCFModEvent3dInstance const& GetStrokeInstance() const { return m_oStrokeInstance; }

    xCGameCallSignal m_aoHourSignals[c_uHours];
    xCGameCallSignal m_oHourSignal;
    xCGameCallSignal m_oHalfHourSignal;
    xCGameCallSignal m_oMinuteSignal;
    xCGameCallSignal m_oMidnightSignal;
    xCFModCodeDrivenEvent m_aoHourSounds[c_uHours];
    xCFModCodeDrivenEvent m_oHourSound;
    xCFModCodeDrivenEvent m_oHalfHourSound;
    xCFModCodeDrivenEvent m_oMinuteSound;

private:
    // Every signal of the clock, in the stored order of their kinds.
    template <class F>
    void _ForEachSignal(F const& f);
    template <class F>
    void _ForEachSound(F const& f);
    // The previous sound of the instance stops first.
    void _Play(xCFModEvent const& event, xCFModEvent3dInstance& instance) const;
    void _EndSounds();

    // The step time and total of the frame found quiet, if the current one is.
    static inline xSTime const* ms_pQuietTime = nullptr;
    static inline float ms_fQuietFrame = 0.0f;

    xUInt16 m_uHour = 0;
    xUInt16 m_uMinute = 0;
    xUInt16 m_uStrokes = 0;
    bool m_bStepJoined = false;
    xCFModEvent3dInstance m_oHourInstance;
    xCFModEvent3dInstance m_oStrokeInstance;
    xCFModEvent3dInstance m_oHalfHourInstance;
    xCFModEvent3dInstance m_oMinuteInstance;
};

class xCKmClockGoState : public xIGoState
{
    xMETA_CLASS(xCKmClockGoState, xIGoState, xKmClassId("xCKmClockGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
};
