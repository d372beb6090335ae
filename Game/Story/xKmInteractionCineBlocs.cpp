// The free-move and action-zone trigger blocs.
#include "Game/Story/xKmInteractionCineBlocs.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Game/Doors/xKmCondition.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Story/xKmStoryBloc.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"
#include "Game/App/xKmIcons.h"

// Lets a cinematic act on the game at a chosen instant: one bloc notifies the hero, the other
// delivers the outcome of an action zone. For the second, SetupCinematic or SetupCinematics has to
// store the target, settings and result before the cinematic plays. Entering then consumes them
// and calls one of three delivery functions of xCKmActionZoneSettingsGo.
xREGISTER_CLASS(xCKmHeroFreeMoveCineBloc);
xREGISTER_CLASS(xCKmActionZoneSettingsCineBloc);

void xCKmHeroFreeMoveCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("KM free move hero"_xs).Icon(xIcons::KmHeroMove).Version(1, 0);
}

void xCKmHeroFreeMoveCineBloc::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    if (xCKmHeroGo* const pHero = xKmGetCineHero(*this))
        pHero->FreeMoveCineBlocNotify();
}

void xCKmActionZoneSettingsCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("KM action zone trigger"_xs).Icon(xIcons::KmActionZone).Version(1, 0);
}

void xCKmActionZoneSettingsCineBloc::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    // Cleared before delivery: an outcome that replays the animatic must not fire twice.
    xCGameObject* const pTarget = m_pTarget;
    unsigned const uResult = m_uResult;
    m_pTarget = nullptr;
    m_pSettings = nullptr;
    m_uResult = c_uNoResult;
    // A trigger entered with no setup since its last delivery holds a null target and result 5,
    // and ends here.
    if (!pTarget || uResult == c_uNoResult)
        return;
    // A missing light has its own delivery, except when the target is of the pickup class: that
    // case joins the remaining results in the failure branch.
    if (uResult == xSKmCondition::Satisfied)
        xCKmActionZoneSettingsGo::_DeliverSuccess(*pTarget);
    else if (uResult == xSKmCondition::LightMissing && pTarget->GetClassId() != xCKmActionZoneSettingsGo::c_u32PickupClassId)
        xCKmActionZoneSettingsGo::_DeliverMissLight(*pTarget);
    else
        xCKmActionZoneSettingsGo::_DeliverFailure(*pTarget);
}

bool xCKmActionZoneSettingsCineBloc::SetupCinematic(xCAlternateAnimatic& alternate, xCGameObject* target,
                                                    xCGameObject* settings, unsigned result)
{
    // The search ends at the first trigger bloc; a second one in the same cinematic keeps the
    // fields it had.
    for (xICineBloc* pBloc : alternate.m_oCinematic.GetBlocs())
        if (xCKmActionZoneSettingsCineBloc* const pTrigger = dynamic_cast<xCKmActionZoneSettingsCineBloc*>(pBloc))
        {
            pTrigger->m_pTarget = target;
            pTrigger->m_pSettings = settings;
            pTrigger->m_uResult = result;
            return true;
        }
    return false;
}

bool xCKmActionZoneSettingsCineBloc::SetupCinematics(xCExternalAnimaticsGroup& group, xCGameObject* target,
                                                     xCGameObject* settings, unsigned result)
{
    bool bSet = false;
    // The setup call stands left of the || so that it runs for each alternate. With bSet first,
    // the || would skip the call after one success and leave later alternates without their
    // target.
    for (unsigned i = 0; i < group.GetAlternateCount(); ++i)
        if (xCAlternateAnimatic* const pAlternate = group.GetAlternate(i))
            bSet = SetupCinematic(*pAlternate, target, settings, result) || bSet;
    return bSet;
}
