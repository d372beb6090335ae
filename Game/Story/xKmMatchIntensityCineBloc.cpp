// The match-intensity bloc.
#include "Game/Story/xKmMatchIntensityCineBloc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmIcons.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Story/xKmStoryBloc.h"

// Drives the hero's hand light from a ramp: every update turns elapsed time into a ratio of the
// duration, evaluates the ramp there, scales the result by the magnitude and writes it to the
// hero. Entering decides whether the bloc acts and keeps the answer in m_bActing, so Update writes
// nothing until Entering has set it. The hero is looked up again in both calls and no pointer to
// him is kept.
xREGISTER_CLASS(xCKmMatchIntensityCineBloc);

void xCKmMatchIntensityCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM match intensity"_xs).Icon(xIcons::KmMatch).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x06A2C9BBu, m_fMagnitude).SetMin(0.01f);
    xMETA_ATTRIBUTE(oClass, 0x06A2C9BCu, m_oRamp);
    xMETA_ATTRIBUTE(oClass, 0x07F1C3C2u, m_bPlayCrackFxOnStart);
    xMETA_ATTRIBUTE(oClass, 0x086DC333u, m_bEnableOnlyIfPlayerHasLight);
}

xCKmMatchIntensityCineBloc::xCKmMatchIntensityCineBloc() : xIDurationCineBloc(1.0f)
{
    m_oRamp.SetOrInsertAt(0.0f, 0.0f);
    m_oRamp.SetOrInsertAt(0.1f, 1.0f);
    m_oRamp.SetOrInsertAt(0.2f, 0.8f);
    m_oRamp.SetOrInsertAt(0.8f, 0.8f);
    m_oRamp.SetOrInsertAt(1.0f, 0.0f);
}

bool xCKmMatchIntensityCineBloc::Serialize(xISerializer& serializer)
{
    // The order of these reads is the stored layout; the first failure ends the chain and later
    // fields stay unread.
    if (!xIDurationCineBloc::Serialize(serializer) || !serializer.Serialize(m_fMagnitude, nullptr) ||
        !m_oRamp.Serialize(serializer, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current layout. On load, minor 0 ends after the ramp, minor 1 adds the
    // crack flag and minor 2 the light flag; a field the data lack keeps the value it had.
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if ((bSaving || uMinor >= 1) && !serializer.Serialize(m_bPlayCrackFxOnStart, nullptr))
        return false;
    return !(bSaving || uMinor >= 2) || serializer.Serialize(m_bEnableOnlyIfPlayerHasLight, nullptr);
}

float xCKmMatchIntensityCineBloc::GetDuration() const { return xKmSaneDuration(m_fDuration); }

void xCKmMatchIntensityCineBloc::GetUiPoints(xCTVector<xCVec2>& points) const
{
    float const fDuration = GetDuration();
    // With a duration of 5, a key at 0.8 lands at 4. The value is the raw ramp value, without the
    // magnitude.
    for (xCFloatRamp::xTKey const& rKey : m_oRamp.GetData())
        points.AddCopy(xCVec2(rKey.m_tKey * fDuration, rKey.m_tValue));
}

void xCKmMatchIntensityCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    xCKmHeroGo* const pHero = xKmGetCineHero(*this);
    // The light is sampled here alone, so one that goes out or comes on later does not change
    // m_bActing during the bloc.
    if (!m_bEnableOnlyIfPlayerHasLight)
        m_bActing = true;
    else if (pHero)
        m_bActing = pHero->HasHandLightActive();
    if (m_bPlayCrackFxOnStart && pHero)
        pHero->m_bMatchStrikeFx = true;
}

void xCKmMatchIntensityCineBloc::Update(xSTime const& time)
{
    xIDurationCineBloc::Update(time);
    xCKmHeroGo* const pHero = xKmGetCineHero(*this);
    if (!m_bActing || !pHero)
        return;
    // With a duration of 2 and a total time of 0.4 the ratio is 0.2; the default ramp gives 0.8
    // there, and a magnitude of 1.5 makes the request 1.2.
    float const fDuration = GetDuration();
    // A bloc of no length stands at its end.
    float const fRatio = fDuration > 0.0f ? time.m_fTotal / fDuration : 1.0f;
    pHero->m_fRequestedHandLightIntensity = m_oRamp.EvalAt(fRatio) * m_fMagnitude;
}
