// The disable-inputs bloc.
#include "Game/Story/xKmCineBlocDisableInputs.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Story/xKmStoryBloc.h"

// Takes the scene hero's inputs away for the span of a cinematic bloc and gives them back when it
// ends. Entering applies the input lock and the requested extras, remembers the hero and sets one
// bit for each thing taken. Exiting copies that record, clears it and undoes only the recorded
// parts, so a flag edited between the two calls does not unbalance the hero. Copying and
// serialization deal with the settings alone; the record belongs to the running bloc.
xREGISTER_CLASS(xCKmCineBlocDisableInputs);

void xCKmCineBlocDisableInputs::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM disable hero inputs"_xs).Icon(xIcons::JoyPad).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x084DD221u, m_bStashPlayer);
    xMETA_ATTRIBUTE(oClass, 0x084DE522u, m_bHidePlayerLight);
    xMETA_ATTRIBUTE(oClass, 0x085C9A45u, m_bHidePlayerLightFx);
}

// The base is default-constructed, so its four settings are copied by hand in the body. The locked
// hero and the mask keep their initializers, null and 0.
xCKmCineBlocDisableInputs::xCKmCineBlocDisableInputs(xCKmCineBlocDisableInputs const& other)
    : xICineBloc(), m_fDuration(other.m_fDuration), m_bStashPlayer(other.m_bStashPlayer),
      m_bHidePlayerLight(other.m_bHidePlayerLight), m_bHidePlayerLightFx(other.m_bHidePlayerLightFx)
{
    m_uLine = other.m_uLine;
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
}

xCKmCineBlocDisableInputs::~xCKmCineBlocDisableInputs() = default;

bool xCKmCineBlocDisableInputs::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !serializer.Serialize(m_fDuration, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the newest layout; loading follows the minor stored with the data. Data of
    // minor 2, for example, yields the stash flag and leaves both light flags as they were.
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!bSaving && uMinor == 0)
    {
        // The bloc always acts on the scene hero.
        xCTGoPtr<xCKmHeroGo> oIgnoredHero;
        if (!oIgnoredHero.Serialize(serializer, nullptr))
            return false;
    }
    if ((bSaving || uMinor >= 2) && !serializer.Serialize(m_bStashPlayer, nullptr))
        return false;
    if ((bSaving || uMinor >= 3) && !serializer.Serialize(m_bHidePlayerLight, nullptr))
        return false;
    // A flag absent from older data counts as success: minor 3 returns true here without a read.
    return !(bSaving || uMinor >= 4) || serializer.Serialize(m_bHidePlayerLightFx, nullptr);
}

float xCKmCineBlocDisableInputs::GetDuration() const { return xKmSaneDuration(m_fDuration); }

void xCKmCineBlocDisableInputs::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    xCKmHeroGo* const pHero = xKmGetCineHero(*this);
    m_pLockedHero = pHero;
    // Cleared before the null test, so bits of an earlier entry cannot reach the next exit.
    m_u8Taken = 0;
    if (!pHero)
        return;
    pHero->SetInputsEnabledByCine(false);
    m_u8Taken |= c_u8Inputs;
    if (m_bStashPlayer)
    {
        pHero->Stash();
        m_u8Taken |= c_u8Stash;
    }
    if (m_bHidePlayerLight)
    {
        pHero->HideLight();
        m_u8Taken |= c_u8Light;
    }
    if (m_bHidePlayerLightFx)
    {
        pHero->HideLightFx();
        m_u8Taken |= c_u8LightFx;
    }
}

void xCKmCineBlocDisableInputs::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    xCKmHeroGo* const pHero = m_pLockedHero;
    xUInt8 const u8Taken = m_u8Taken;
    // The record is emptied before any return below, so a second exit without a new entry finds no
    // hero and stops.
    m_pLockedHero = nullptr;
    m_u8Taken = 0;
    if (!pHero)
        return;
    // The stored pointer does not keep the hero alive, so it is compared with the current hero
    // before any call goes through it.
    if (pHero != xKmGetCineHero(*this))
    {
        xLog(xSLogLevel::Warn, "KmStory", "disable-inputs bloc: the hero that gave his inputs is no longer the scene's; "
                                          "nothing is given back");
        return;
    }
    // Bits decide here, not the settings. With only the stash requested the mask is 1 | 2 = 3:
    // inputs and stash are given back, and neither light call is made.
    if (u8Taken & c_u8Inputs)
        pHero->SetInputsEnabledByCine(true);
    if (u8Taken & c_u8Stash)
        pHero->Unstash();
    if (u8Taken & c_u8Light)
        pHero->UnHideLight();
    if (u8Taken & c_u8LightFx)
        pHero->UnHideLightFx();
}
