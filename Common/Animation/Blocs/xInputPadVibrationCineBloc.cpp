// The pad vibration bloc.
#include "Common/Animation/Blocs/xInputPadVibrationCineBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"

#include <cmath>

// Turns the bloc's curve into a vibration level for the first pad, in one of two modes chosen by
// the schedule priority. In direct mode, Entering and Update set the pad themselves. Otherwise
// Entering adds a step to the scene's scheduler, Update only hands it the latest local time, and
// the step sets the pad when the scheduler runs it. The bloc owns the step, and both Exiting and
// the destructor remove and delete it.
xREGISTER_CLASS(xCInputPadVibrationCineBloc);

xCInputPadVibrationScheduleStep::xCInputPadVibrationScheduleStep(xCInputPadVibrationCineBloc& bloc, float time)
    : xIScheduleStep(0, "Schedule step"_xs), m_pBloc(&bloc), m_fTime(time)
{
    // The priority is read once, here. It stays in agreement with the bloc because
    // SetSceneSchedulePriority ignores changes while the bloc is active.
    SetPriority(bloc.GetSceneSchedulePriority());
}

void xCInputPadVibrationScheduleStep::StepRun(xSTime const&) { m_pBloc->_SetRampVibration(m_fTime); }

void xCInputPadVibrationCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Input pad vibration along float ramp"_xs).Icon(xIcons::JoyPad).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x0726B24Cu, m_fMagnitude);
}

xCInputPadVibrationCineBloc::~xCInputPadVibrationCineBloc()
{
    xCGameScene* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
    // The step points back at this bloc, so it has to leave the scheduler before either of them is
    // freed.
    if (m_pScheduleStep && pScene)
        pScene->GrabScheduler().RemoveStep(*m_pScheduleStep);
    delete m_pScheduleStep;
}

bool xCInputPadVibrationCineBloc::Serialize(xISerializer& serializer)
{
    if (!xIFloatRampCineBloc::Serialize(serializer) || !serializer.Serialize(m_fMagnitude, "m_fMagnitude"))
        return false;
    bool const bPriority =
        serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    // Data older than minor 1 succeeds without a priority and leaves the member unchanged, which
    // is direct mode on a new bloc.
    return !bPriority || serializer.Serialize(m_iSceneSchedulePriority, "m_iSceneSchedulePriority");
}

void xCInputPadVibrationCineBloc::SetSceneSchedulePriority(int priority)
{
    if (!m_bActive)
        m_iSceneSchedulePriority = priority;
}

void xCInputPadVibrationCineBloc::_SetVibration(float value) const
{
    // The product is limited, not the curve: magnitude 2 with a curve value of 0.7 gives 1.4 and
    // sets 1, while a value of 0.3 sets 0.6.
    float const fLevel = m_fMagnitude * value;
    // A level that is not finite (damaged data) leaves the pad still.
    float const fClamped = !std::isfinite(fLevel) || fLevel <= 0.0f ? 0.0f : (fLevel >= 1.0f ? 1.0f : fLevel);
    xCInputModule::GrabFirstPadState().SetVibration(fClamped);
}

void xCInputPadVibrationCineBloc::_SetRampVibration(float time) const { _SetVibration(EvaluateRampAt(time)); }

void xCInputPadVibrationCineBloc::Entering(xSTime const& time)
{
    m_bActive = true;
    if (m_iSceneSchedulePriority == c_iDirectMode)
    {
        // Direct mode starts from the curve's first value, whatever the local time on entering;
        // the next update uses the real time.
        _SetRampVibration(0.0f);
        return;
    }
    xCGameScene* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
    // A step left from an earlier entry is kept, so entering twice does not add a second one.
    // Without a scene no step exists, and Update then does nothing in this mode.
    if (!pScene || m_pScheduleStep)
        return;
    m_pScheduleStep = new xCInputPadVibrationScheduleStep(*this, time.m_fTotal);
    pScene->GrabScheduler().AddStep(*m_pScheduleStep);
}

void xCInputPadVibrationCineBloc::Update(xSTime const& time)
{
    if (m_iSceneSchedulePriority == c_iDirectMode)
        _SetRampVibration(time.m_fTotal);
    else if (m_pScheduleStep)
        m_pScheduleStep->m_fTime = time.m_fTotal;
}

void xCInputPadVibrationCineBloc::Exiting(xSTime const&)
{
    m_bActive = false;
    if (m_pScheduleStep)
    {
        xCGameScene* const pScene = m_pCinematic ? m_pCinematic->m_oContext.m_pScene : nullptr;
        if (pScene)
            pScene->GrabScheduler().RemoveStep(*m_pScheduleStep);
        // Deleted only after the scheduler has let go of it; the null pointer then lets the next
        // entry create a new step.
        delete m_pScheduleStep;
        m_pScheduleStep = nullptr;
    }
    // The scheduled mode stops the pad too: its last value would stay on it.
    _SetVibration(0.0f);
}
