// The blinking light controller: its class, stored form, the lights it takes
// over and their per-frame animation.
#include "Game/Lights/xKmLightControllerGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Scene/xSceneGraph.h"

#include <cmath>

// Animates attached lights once per frame from a record per light, which Attach creates and Detach
// drops. The first light attached puts the controller into the scene's schedule and the last one
// detached takes it out. An update compares the light's visibility with that in its record: a
// difference starts or stops sounds and restarts the time behind the switch eases. Noise over the
// record's own clock then scales the intensity and the radius or angle captured at attachment.
// LightLoaded writes the record directly, so a restored light skips that switch.
xREGISTER_CLASS(xCKmLightControllerGo);

namespace
{
using xTLightStep = xCTArrayScheduleStep<xCKmLightControllerGo, &xCKmLightControllerGo::_GameUpdate>;
constexpr xUInt16 c_uMinor = 1;
constexpr float c_fPi = 3.14159265358979f;
// A loaded light has been in its state this long: no switch animation plays.
constexpr float c_fLoadedTimeSinceChange = 1000.0f;

float Noise(float x) { return xCPerlinNoise1d::NormalizedNoise(x); }
float Clamp01(float value) { return value <= 0.0f ? 0.0f : value >= 1.0f ? 1.0f : value; }

xCMatrix4 AtPosition(xCVec3 const& position)
{
    xCMatrix4 m4Frame = xCMatrix4::Identity;
    m4Frame.SetTranslation(position);
    return m4Frame;
}
} // namespace

void xCKmLightControllerGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Blinking Light Controller"_xs).Icon(xIcons::Lightning).Version(1, c_uMinor);
}

xCKmLightControllerGo::~xCKmLightControllerGo()
{
    // Stopped while the records still exist; leaving the step then keeps the scheduler from
    // updating a destroyed controller.
    for (auto& rPair : m_oLights)
        _StopAll(rPair.m_tValue);
    m_oLights.Clear();
    _LeaveStep();
}

bool xCKmLightControllerGo::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor =
        serializer.IsSaving() ? xUInt32(c_uMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCLightControllerGo::Serialize(serializer))
        return false;
    // The order of this table is the stored order, and the floats carry empty names. A new field
    // therefore goes behind the existing data under a higher minor, not in between.
    float* const apfFloats[] = {&m_fBlinkSpeed,      &m_fBlinkBias,         &m_fRadiusSpeed,
                                &m_fRadiusRatio,     &m_fIntensitySpeed,    &m_fIntensityRatio,
                                &m_fFlareMoveSpeed,  &m_fFlareMoveDistance, &m_fSwitchOnRadiusAnimTime,
                                &m_fSwitchOffRadiusAnimTime};
    for (float* pfValue : apfFloats)
        if (!serializer.Serialize(*pfValue, ""))
            return false;
    if (!serializer.Serialize(m_oLightSoundLoop, "m_oLightSoundLoop") ||
        !serializer.Serialize(m_oLightSoundOn, "m_oLightSoundOn") ||
        !serializer.Serialize(m_oLightSoundOff, "m_oLightSoundOff"))
        return false;
    // Data of minor 0 ends before this point; the effect settings then keep their defaults, such
    // as 0.5 for the threshold.
    if (uMinor >= 1 && (!serializer.Serialize(m_oLightFx, "m_oLightFx") ||
                        !serializer.Serialize(m_fFxEmitMinIntensity, "m_fFxEmitMinIntensity")))
        return false;
    return true;
}

void xCKmLightControllerGo::OnGameRegister()
{
    xCLightControllerGo::OnGameRegister();
    m_oLightSoundLoop.Initialize();
    m_oLightSoundOn.Initialize();
    m_oLightSoundOff.Initialize();
}

void xCKmLightControllerGo::OnGameUnregister()
{
    m_oLightSoundLoop.Terminate();
    m_oLightSoundOn.Terminate();
    m_oLightSoundOff.Terminate();
    xCLightControllerGo::OnGameUnregister();
}

xCKmLightControllerGo::xCLightData* xCKmLightControllerGo::FindLightData(xCBaseLightGo const& light)
{
    // The cast only matches the map's key type. The result points into the map, so it must not be
    // used after Detach removes the light.
    auto* const pPair = m_oLights.Find(const_cast<xCBaseLightGo*>(&light));
    return pPair ? &pPair->m_tValue : nullptr;
}

void xCKmLightControllerGo::Attach(xCBaseLightGo& light)
{
    // A repeated attach must not capture again: the animation may already have scaled the
    // intensity and radius, and those values would become the new base.
    if (FindLightData(light))
        return;
    if (m_oLights.IsEmpty() && !m_bInStep && GetScene())
    {
        xTLightStep::RegisterToSchedulerT<xTLightStep>(GetScene()->GrabScheduler(), *this, ""_xs, c_iStepPriority,
                                                       c_uStepId, false);
        m_bInStep = true;
    }
    // The new record has m_bLastVisible false, so the first update treats a visible light as just
    // switched on, with sounds and ease, unless LightLoaded comes in between.
    xCLightData& rData = m_oLights._Add(&light)->m_tValue;
    rData.m_fInitialIntensity = light.GetLightCpt().GetDiffuseIntensity();
    m_oLightFx.SynchronizeRuntimePool(rData.m_oFx);
    if (xCGameScene* const pScene = GetScene())
    {
        rData.m_oFx.SetContextScene(pScene);
        rData.m_oFx.Attach(pScene->GrabSceneGraph().GrabRootNode());
    }
    rData.m_oFx.SetTransform(AtPosition(light.ComputeLensFlarePosition()));
    rData.m_oFx.Stop(true);
    // The exact class id decides, which is what makes the static casts here and in _UpdateLight
    // valid. A light of another class keeps both flags at 0 and gets no radius or angle flicker.
    rData.m_u32Omni = light.GetClassId() == c_u32OmniClassId;
    rData.m_u32Spot = light.GetClassId() == c_u32SpotClassId;
    if (rData.m_u32Omni)
        rData.m_fInitialRadius = static_cast<xCOmniLightGo&>(light).GrabLight().GetRadius();
    else if (rData.m_u32Spot)
        rData.m_fInitialAngle = static_cast<xCSpotLightGo&>(light).GetAngleMax();
}

void xCKmLightControllerGo::_StopAll(xCLightData& data)
{
    data.m_oLoop.TryStop(true);
    data.m_oOn.TryStop(true);
    data.m_oOff.TryStop(true);
    data.m_oFx.Stop(true);
    data.m_oFx.Detach();
}

void xCKmLightControllerGo::Detach(xCBaseLightGo& light)
{
    xCLightData* const pData = FindLightData(light);
    if (!pData)
        return;
    _StopAll(*pData);
    m_oLights.Remove(&light);
    if (m_oLights.IsEmpty())
        _LeaveStep();
}

void xCKmLightControllerGo::_LeaveStep()
{
    if (!m_bInStep)
        return;
    // Cleared even when there is no scene to leave. The priority and id below must match those
    // used in Attach.
    m_bInStep = false;
    if (xCGameScene* const pScene = GetScene())
        xTLightStep::UnregisterFromScheduler(pScene->GrabScheduler(), *this, c_iStepPriority, c_uStepId, false);
}

void xCKmLightControllerGo::LightLoaded(xCBaseLightGo& light)
{
    xCLightData* const pData = FindLightData(light);
    if (!pData)
        return;
    pData->m_bLastVisible = light.IsVisible();
    // With the default switch times, 1000 / 0.15 is far past 1, so SwitchOnEase gives 1; and 1000
    // is not below 0.05, so a dark light shows no fade-out.
    pData->m_fTimeSinceChange = c_fLoadedTimeSinceChange;
    pData->m_oOn.TryStop(true);
    pData->m_oOff.TryStop(true);
    if (pData->m_bLastVisible)
    {
        m_oLightSoundLoop.TryStart3dInstance(pData->m_oLoop, light.ComputeLensFlarePosition());
        light.GrabLightCpt().SetVisible(light.IsCameraEnabled());
    }
    else
    {
        pData->m_oLoop.TryStop(true);
        pData->m_oFx.Stop(true);
        light.GrabLightCpt().SetVisible(false);
    }
}

void xCKmLightControllerGo::LightVisibilityChanged(xCBaseLightGo& light)
{
    // A light still dark for the controller is switched on by its update.
    if (xCLightData const* const pData = FindLightData(light); pData && !pData->m_bLastVisible)
        return;
    light.GrabLightCpt().SetVisible(light.IsVisible() && light.IsCameraEnabled());
}

void xCKmLightControllerGo::_GameUpdate(xSTime const& time)
{
    for (auto& rPair : m_oLights)
        _UpdateLight(*rPair.m_tKey, rPair.m_tValue, time);
}

float xCKmLightControllerGo::SwitchOnEase(float e)
{
    // The end of the ease is full: no rounding of the cosine dims a light that is on.
    if (e >= 1.0f)
        return 1.0f;
    e = Clamp01(e);
    // Runs the cosine from -pi to -pi/2, a slow start and a fast finish: e = 0 gives 0 and e = 0.5
    // gives cos(-0.75 pi) + 1 = 0.293.
    return Clamp01(std::cos((1.0f - e) * -c_fPi + e * (-c_fPi / 2.0f)) + 1.0f);
}

float xCKmLightControllerGo::SwitchOffEase(float d)
{
    d = Clamp01(d);
    // Falls fast, then slowly: d = 0 gives 1, d = 0.5 gives 1 - cos(-pi/4) = 0.293 and d = 1 gives
    // 0.
    return 1.0f - Clamp01(std::cos((1.0f - d) * (-c_fPi / 2.0f)));
}

void xCKmLightControllerGo::_UpdateLight(xCBaseLightGo& light, xCLightData& data, xSTime const& time)
{
    data.m_fTime += time.m_fDelta;
    data.m_fTimeSinceChange += time.m_fDelta;
    bool const bVisible = light.IsVisible();
    bool bOn = false;
    if (bVisible == data.m_bLastVisible)
        bOn = bVisible && light.IsCameraEnabled();
    else
    {
        data.m_bLastVisible = bVisible;
        // Reset after the increment above, so the frame of the change eases from time 0: intensity
        // 0 when switching on over a positive time, full when switching off.
        data.m_fTimeSinceChange = 0.0f;
        xCVec3 const v3Flare = light.ComputeLensFlarePosition();
        if (bVisible)
        {
            m_oLightSoundLoop.TryStart3dInstance(data.m_oLoop, v3Flare);
            m_oLightSoundOn.TryStart3dInstance(data.m_oOn, v3Flare);
            bOn = light.IsCameraEnabled();
        }
        else
        {
            data.m_oLoop.TryStop(false);
            m_oLightSoundOff.TryStart3dInstance(data.m_oOff, v3Flare);
        }
    }
    // A light just switched off stays animated until its fade-out time has passed; with a time of
    // 0 it goes dark in the same frame.
    bool const bAnimates =
        bOn || (data.m_fTimeSinceChange < m_fSwitchOffRadiusAnimTime && light.IsCameraEnabled());
    bool bShown = false;
    if (bAnimates)
    {
        bShown = true;
        if (m_fBlinkBias > 0.0f)
            bShown = Noise(data.m_fTime * m_fBlinkSpeed) > m_fBlinkBias;
        float fEase = 1.0f;
        float fIntensity = 1.0f;
        if (bVisible)
        {
            float const fDistance = m_fFlareMoveDistance;
            if (fDistance > 0.0f)
            {
                // The offsets 50, 10 and 20 read the noise at different places, so the axes do not
                // move in step. Subtracting 0.5 centres it: noise 1 with distance 0.2 shifts an
                // axis by 0.1.
                float const t = data.m_fTime * m_fFlareMoveSpeed;
                light.m_vFlareJitter = xCVec3((Noise(t + 50.0f) - 0.5f) * fDistance, (Noise(t + 10.0f) - 0.5f) * fDistance,
                                              (Noise(t + 20.0f) - 0.5f) * fDistance);
            }
            else
                light.m_vFlareJitter = xCVec3::Null;
            // With the ratio 0.1, noise 0 gives 0.95 and noise 1 gives 1, so this flicker dims the
            // light from its full value.
            if (m_fIntensityRatio > 0.0f)
                fIntensity = m_fIntensityRatio * (Noise(data.m_fTime * m_fIntensitySpeed) * 0.5f - 0.5f) + 1.0f;
            if (m_fSwitchOnRadiusAnimTime > 0.0f)
            {
                fEase = SwitchOnEase(data.m_fTimeSinceChange / m_fSwitchOnRadiusAnimTime);
                fIntensity *= fEase;
            }
        }
        else if (m_fSwitchOffRadiusAnimTime > 0.0f)
        {
            fEase = SwitchOffEase(data.m_fTimeSinceChange / m_fSwitchOffRadiusAnimTime);
            fIntensity = fEase;
        }
        // The threshold is compared with the factor alone, before the light's own intensity comes
        // in. With no intensity flicker and the defaults, a switch-on passes 0.5 at two thirds of
        // its time, 0.1 s of 0.15.
        if (data.m_oFx.GetCount() == 0)
        {
            // No effect to start or stop.
        }
        else if (fIntensity > m_fFxEmitMinIntensity)
            data.m_oFx.Start(time);
        else
            data.m_oFx.Stop(false);
        // Scaled from the captured value, not the current one, so the factors do not pile up over
        // the frames.
        light.GrabLightCpt().SetDiffuseIntensity(fIntensity * data.m_fInitialIntensity);
        if (m_fRadiusRatio > 0.0f)
        {
            float const fRatio = m_fRadiusRatio;
            // Centred on 1: the ratio 0.03 gives 0.985 at noise 0 and 1.015 at noise 1. The switch
            // ease is part of fEase, so a ratio of 0 leaves radius and angle alone even during a
            // switch.
            fEase *= Noise(data.m_fTime * m_fRadiusSpeed) * fRatio + 1.0f - fRatio / 2.0f;
            if (data.m_u32Omni)
                static_cast<xCOmniLightGo&>(light).GrabLight().SetRadius(fEase * data.m_fInitialRadius);
            else if (data.m_u32Spot)
                static_cast<xCSpotLightGo&>(light).SetAngleMax(fEase * data.m_fInitialAngle);
        }
    }
    else
        data.m_oFx.Stop(bVisible);
    light.GrabLightCpt().SetVisible(bShown);
    light.GrabLensFlare().SetVisible(bShown);
}
