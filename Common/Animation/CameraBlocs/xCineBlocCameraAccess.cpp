// The camera blocs' access to the camera context and the game's cameras.
#include "Common/Animation/CameraBlocs/xCineBlocCameraAccess.h"

#include "Common/Animation/CameraBlocs/xCamRootCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Scene/xGameScene.h"

namespace
{
// Climbs from a cinematic through its context's scene to the camera context, or on to the game and
// its cameras. The two camera getters share one helper that yields null when the cinematic, its
// scene or the game is missing, so their callers need a single null check. The modifier lookup
// searches the cinematic's own blocs first and turns to the scene only when none of them is a
// camera root.
xIGame* _xGameOf(xCCinematic const* cinematic)
{
    xCGameScene const* const pScene = cinematic ? cinematic->m_oContext.m_pScene : nullptr;
    return pScene ? pScene->GetGame() : nullptr;
}
} // namespace

xCCameraSceneContext* xFindCineCameraSceneContext(xCCinematic const* cinematic)
{
    return cinematic ? xCCameraSceneContext::Find(cinematic->m_oContext.m_pScene) : nullptr;
}

xCCameraModifier* xFindCineCameraParentModifier(xCCinematic const* cinematic)
{
    if (!cinematic)
        return nullptr;
    xIMetaClass const* const pRootClass = xCTRegisterClass<xCCamRootCineBloc>::MetaClass();
    for (xICineBloc* pBloc : cinematic->m_vpBlocs)
    {
        xIMetaClass const* const pClass = pBloc->GetMetaClass();
        // The reflected class proves the type before the static_cast; the root class and classes
        // derived from it pass. The first match in list order wins, so with two root blocs a new
        // sort can change the modifier returned.
        if (pClass && pRootClass && (pClass == pRootClass || pClass->IsChildOfClass(*pRootClass)))
            return &static_cast<xCCamRootCineBloc*>(pBloc)->GrabRootModifier();
    }
    xCCameraSceneContext* const pContext = xFindCineCameraSceneContext(cinematic);
    return pContext ? &pContext->GrabRootModifier() : nullptr;
}

xCCamera* xGrabCineMainCamera(xCCinematic const* cinematic)
{
    xIGame* const pGame = _xGameOf(cinematic);
    return pGame ? &pGame->GrabCamera() : nullptr;
}

xCCamera const* xGetCineViewCamera(xCCinematic const* cinematic)
{
    xIGame* const pGame = _xGameOf(cinematic);
    if (!pGame)
        return nullptr;
    return pGame->IsFreeCamEnabled() ? &pGame->GetFreeCamera() : &pGame->GrabCamera();
}
