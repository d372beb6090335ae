// A placed cinematic for the fuzz seeds and the tests:
// one bloc of every engine bloc class.
#pragma once

#include "Common/Animation/Blocs/xAnimatedMeshGoControllerCineBloc.h"
#include "Common/Animation/CameraBlocs/xCamAnimPointsCineBloc.h"
#include "Common/Animation/Blocs/xCineBloc2dElement.h"
#include "Common/Animation/CameraBlocs/xCineBlocBlackBars.h"
#include "Common/Animation/CameraBlocs/xCamRootCineBloc.h"
#include "Common/Animation/CameraBlocs/xCameraActiveLightCineBloc.h"
#include "Common/Animation/CameraBlocs/xCineBlocCamAnim.h"
#include "Common/Animation/CameraBlocs/xCineBlocCamNoise.h"
#include "Common/Animation/Blocs/xCineBlocDummyAnim.h"
#include "Common/Animation/Blocs/xCineBlocParticle.h"
#include "Common/Animation/Blocs/xFloatMethodCineBloc.h"
#include "Common/Animation/Blocs/xInputPadVibrationCineBloc.h"
#include "Common/Animation/Blocs/xCineBlocDelegate.h"
#include "Common/Animation/Blocs/xCineBlocGameCall.h"
#include "Common/Animation/Blocs/xCineBlocObjectValueSet.h"
#include "Common/Animation/Blocs/xCineControlerCineBloc.h"
#include "Common/Animation/Blocs/xGoBoneAttachCineBloc.h"
#include "Common/Animation/Blocs/xGoNamedEventCineBloc.h"
#include "Common/Animation/Blocs/xLevelLoadBloc.h"
#include "Common/Animation/Blocs/xLightOverrideCineBloc.h"
#include "Common/Animation/Blocs/xObjectTrackAnimCineBloc.h"
#include "Common/Animation/Blocs/xPictureDurationCineBloc.h"
#include "Common/Animation/Blocs/xShowHideCineBloc.h"
#include "Common/Animation/Blocs/xSpotLightShadowMaskCineBloc.h"
#include "Common/Animation/Blocs/xStickTimeBloc.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Animation/Cinematics/xFloatRampCineBloc.h"

namespace xEveryCineBloc
{
// Spread over the first 3.9 s of a 4 s cinematic, aimed at the object itself where they take a target.
inline void FillWithEveryBloc(xCCinematicGo& object)
{
    xCCinematic& rCinematic = object.GetCinematicCpt().m_oCinematic;
    // Must exceed the start of the last bloc. Thirty blocs at steps of 0.135 put the last one at
    // 29 * 0.135 = 3.915 s; a thirty-first would start at 4.05 s, past the end, so raise the
    // duration or shrink the step when adding blocs.
    rCinematic.m_fDuration = 4.0f;
    // The order matters: the code below picks blocs 12, 16 and 17 by index and casts them without
    // a check. Append new blocs at the end, or correct these indices along with the list.
    xICineBloc* const apBlocs[] = {
        new xCStickTimeBloc(),          new xCLevelLoadBloc(),        new xCCineBlocDelegate(),
        new xCCineBlocDelegateDuration(), new xCGoNamedEventCineBloc(), new xCCineBlocGameCall(),
        new xCCineBlocObjectValueSet(), new xCCineControlerCineBloc(), new xCCameraActiveLightCineBloc(),
        new xCSpotLightShadowMaskCineBloc(), new xCBasicFloatRampCineBloc(),
        new xCCamRootCineBloc(),        new xCCineBlocCamAnim(),      new xCCamAnimPointsCineBloc(),
        new xCCineBlocCamNoise(),       new xCAnimatedMeshGoControllerCineBloc(),
        new xCObjectTrackAnimCineBloc(), new xCCineBlocDummyAnim(),
        new xCLightOverrideCineBloc(),  new xCShowHideCineBloc(),     new xCFloatNoiseMethodCineBloc(),
        new xCFloatRampMethodCineBloc(), new xCInputPadVibrationCineBloc(),
        new xCCineBloc2dText(),         new xCCineBloc2dPicture(),    new xCPictureCineBlocFadeIn(),
        new xCPictureCineBlocFadeOut(), new xCCineBlocBlackBars(),     new xCCineBlocParticle(),
        new xCGoBoneAttachCineBloc(),
    };
    // The moving blocs carry the object along a track and from itself to itself.
    auto* pTrack = static_cast<xCObjectTrackAnimCineBloc*>(apBlocs[16]);
    // The target is given by name, and this function does not name the object, so the object has
    // to be called "Cine" for the bloc to reach it.
    pTrack->m_pTarget.SetTargetName("Cine"_xs);
    pTrack->SetDuration(0.5f);
    auto* pMove = static_cast<xCCineBlocDummyAnim*>(apBlocs[17]);
    // The casts give the three members one common pointer type, which the braced list needs to be
    // deduced. Target and both points get the same name, so the move starts and ends at the same
    // object.
    for (xIGoPtr* pPtr : {static_cast<xIGoPtr*>(&pMove->m_pTarget), static_cast<xIGoPtr*>(&pMove->m_pPoint1),
                          static_cast<xIGoPtr*>(&pMove->m_pPoint2)})
        pPtr->SetTargetName("Cine"_xs);
    // Gives the camera bloc's track a default key, before the bloc joins the cinematic.
    static_cast<xCCineBlocCamAnim*>(apBlocs[12])->m_oTrack.AddEndKey(1.0f, xCAnimKeyTr(), false);
    float fStart = 0.0f;
    for (xICineBloc* pBloc : apBlocs)
    {
        // Set before AddBloc, so that the cinematic receives each bloc with its final start time:
        // 0, 0.135, 0.27 and so on.
        pBloc->m_fStartTime = fStart;
        fStart += 0.135f;
        // Nothing here deletes the blocs afterwards. A second call on the same object would add
        // another thirty at the same times.
        rCinematic.AddBloc(*pBloc);
    }
}
} // namespace xEveryCineBloc
