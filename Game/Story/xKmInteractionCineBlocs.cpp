// The free-move and action-zone trigger blocs.
#include "Game/Story/xKmInteractionCineBlocs.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Story/xKmStoryBloc.h"
#include "Game/xKmIcons.h"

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
    // The action zone's result handling comes with the zone itself.
    if (m_pTarget && m_uResult != c_uNoResult)
        xLog(xSLogLevel::Info, "KmStory", "action zone trigger bloc: result %u not delivered (no action zone yet)",
             m_uResult);
    m_pTarget = nullptr;
    m_pSettings = nullptr;
    m_uResult = c_uNoResult;
}
