// What a cinematic's blocs run in: the scene, the level their object
// references name, a frame for relative positions, the cinematics played
// together with it and the owner's receiver of named events.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Math/Values/xMatrix4.h"

class xCCinematic;
class xCGameLevel;
class xCGameScene;
class xCUIWindow;
class xIGameNamedEventReceiver;

class xCCinematicContext
{
public:
    xCCinematicContext() = default;

    // The desktop of the scene's game; the scene must be set.
    xCUIWindow* GetDesktop() const;

    xCGameScene* m_pScene = nullptr;
    xCGameLevel* m_pLevel = nullptr;
    xCMatrix4 m_m4Transform;
    xCTBuffer<xCCinematic*> m_oContextCinematics;
    xIGameNamedEventReceiver* m_pEventReceiver = nullptr;
};
