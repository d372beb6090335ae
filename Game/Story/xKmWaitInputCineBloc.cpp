// The wait-input bloc.
#include "Game/Story/xKmWaitInputCineBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Story/xKmStoryBloc.h"

// Holds a cinematic by sticking its player on entry, then polls the scene's hero at each update
// until his activate action has just been stroked. m_bWaiting links the two steps, so one Unstick
// answers the Stick and later presses do nothing.
xREGISTER_CLASS(xCKmWaitInputCineBloc);

void xCKmWaitInputCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("KM wait input"_xs).Icon(xIcons::JoyPad).Version(1, 0);
}

void xCKmWaitInputCineBloc::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (!m_pCinematic)
        return;
    m_pCinematic->GetPlayer().Stick();
    m_bWaiting = true;
}

void xCKmWaitInputCineBloc::Update(xSTime const& time)
{
    xICineBloc::Update(time);
    if (!m_bWaiting || !m_pCinematic)
        return;
    xCKmHeroGo const* const pHero = xKmGetCineHero(*this);
    // Without a hero there is no press to read, so the wait goes on.
    if (!pHero || !pHero->GetActionActivateJustStroke())
        return;
    m_pCinematic->GetPlayer().Unstick();
    m_bWaiting = false;
}
