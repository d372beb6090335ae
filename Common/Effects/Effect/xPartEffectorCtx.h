// What effectors and renderers get with every tank update: the step first,
// so that a renderer may read it as a plain time.
#pragma once

#include "Common/Kernel/Time/xTime.h"

class xCGameScene;
class xCMatrix4;
class xCParticleTankSprite;

class xIPartEffectorCtx
{
public:
    xSTime m_oTime;
    // The particle a sub-effect plays on, else null.
    xCParticleTankSprite const* m_pParentParticle = nullptr;
    // The host node's world matrix, or null.
    xCMatrix4 const* m_pWorldMatrix = nullptr;
    xCGameScene* m_pScene = nullptr;
};
