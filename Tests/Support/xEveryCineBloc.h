// A placed cinematic for the fuzz seeds and the tests:
// one bloc of every engine bloc class.
#pragma once

#include "Common/Animation/Blocs/xCameraActiveLightCineBloc.h"
#include "Common/Animation/Blocs/xCineBlocDelegate.h"
#include "Common/Animation/Blocs/xCineBlocGameCall.h"
#include "Common/Animation/Blocs/xCineBlocObjectValueSet.h"
#include "Common/Animation/Blocs/xCineControlerCineBloc.h"
#include "Common/Animation/Blocs/xGoNamedEventCineBloc.h"
#include "Common/Animation/Blocs/xLevelLoadBloc.h"
#include "Common/Animation/Blocs/xSpotLightShadowMaskCineBloc.h"
#include "Common/Animation/Blocs/xStickTimeBloc.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Animation/Cinematics/xFloatRampCineBloc.h"

namespace xEveryCineBloc
{
// Spread over 3 s of a 4 s cinematic, aimed at the object itself where they take a target.
inline void FillWithEveryBloc(xCCinematicGo& object)
{
    xCCinematic& rCinematic = object.GetCinematicCpt().m_oCinematic;
    rCinematic.m_fDuration = 4.0f;
    xICineBloc* const apBlocs[] = {
        new xCStickTimeBloc(),          new xCLevelLoadBloc(),        new xCCineBlocDelegate(),
        new xCCineBlocDelegateDuration(), new xCGoNamedEventCineBloc(), new xCCineBlocGameCall(),
        new xCCineBlocObjectValueSet(), new xCCineControlerCineBloc(), new xCCameraActiveLightCineBloc(),
        new xCSpotLightShadowMaskCineBloc(), new xCBasicFloatRampCineBloc(),
    };
    float fStart = 0.0f;
    for (xICineBloc* pBloc : apBlocs)
    {
        pBloc->m_fStartTime = fStart;
        fStart += 0.25f;
        rCinematic.AddBloc(*pBloc);
    }
}
} // namespace xEveryCineBloc
