// The pad vibration bloc: the first pad vibrates along the bloc's curve,
// set from the cinematic's updates or, with a schedule priority, by a step of
// the scene's scheduler at that priority.
#pragma once

#include "Common/Animation/Cinematics/xFloatRampCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"

#include <climits>

class xCInputPadVibrationCineBloc;

// Sets its bloc's vibration for the last local time the bloc stored.
class xCInputPadVibrationScheduleStep : public xIScheduleStep
{
public:
    explicit xCInputPadVibrationScheduleStep(xCInputPadVibrationCineBloc& bloc, float time);

    void StepRun(xSTime const& time) override;

    xCInputPadVibrationCineBloc* m_pBloc;
    float m_fTime;
};

class xCInputPadVibrationCineBloc : public xIFloatRampCineBloc
{
    xMETA_CLASS(xCInputPadVibrationCineBloc, xIFloatRampCineBloc, 0x0726B24Bu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The smallest int: no step, the vibration is set directly.
    static constexpr int c_iDirectMode = INT_MIN;

    xCInputPadVibrationCineBloc() = default;
    xCInputPadVibrationCineBloc(xCInputPadVibrationCineBloc const& other) = delete;
    ~xCInputPadVibrationCineBloc() override;

    // The ramp bloc, the magnitude and, from minor 1, the priority.
    bool Serialize(xISerializer& serializer) override;
    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;
    // Both modes leave the pad still.
    void Exiting(xSTime const& time) override;

    // Taken only while the bloc is not active.
    void SetSceneSchedulePriority(int priority);
    int GetSceneSchedulePriority() const { return m_iSceneSchedulePriority; }
    xCInputPadVibrationScheduleStep const* GetScheduleStep() const { return m_pScheduleStep; }

    // The curve at the local time, by the magnitude, into [0, 1].
    void _SetRampVibration(float time) const;
    void _SetVibration(float value) const;

    float m_fMagnitude = 1.0f;

private:
    int m_iSceneSchedulePriority = c_iDirectMode;
    xCInputPadVibrationScheduleStep* m_pScheduleStep = nullptr;
};
