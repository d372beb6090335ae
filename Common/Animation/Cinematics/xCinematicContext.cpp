// The context's one reach into the engine layer: the desktop of the scene's game.
#include "Common/Animation/Cinematics/xCinematicContext.h"

#include "Common/Engine/xGame.h"
#include "Common/Game/Scene/xGameScene.h"

xCUIWindow* xCCinematicContext::GetDesktop() const { return m_pScene->GetGame()->GetDesktop(); }
