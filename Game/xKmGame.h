// The game's own game class: Kestrel Moor on the engine's game interface.
// As far as the room needs it: the name, the base life cycle and the
// engine's default pipeline, whose "scene" layer draws the play state's
// scene graph through the game camera.
#pragma once

#include "Common/Basis/Engine/xGame.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Game/xKmClassTable.h"

class xCSceneGraph;
class xCViewRenderLayer;

inline constexpr char c_sKmGameName[] = "Kestrel Moor";

class xCKmGame : public xIGame
{
    xMETA_CLASS(xCKmGame, xIGame, xKmClassId("xCKmGame"));

public:
    // The game runs with the FMOD event system.
    xCKmGame();

    char const* GetName() const override { return c_sKmGameName; }
    // The engine's default pipeline; its "scene" layer becomes the game's scene layer.
    void SetupRenderPipeline(xCTResourcePtr<xCGfxView> const& view, xSGameRenderPipelineMode::Type mode) const override;
    // The graph (none when null) to the scene layer, drawn through the free
    // camera when enabled, else the game camera, and culled with the game
    // camera; the view is not used.
    void SetEditionSceneGraph(xCTResourcePtr<xCGfxView> const& view, xCSceneGraph* graph) override;
    // Forgets the scene layer, which goes with the main view.
    void ExitGame(xSTime const& time) override;

    void SetMainSceneGraph(xCSceneGraph* graph);
    xCViewRenderLayer* GetSceneLayer() const { return m_pSceneLayer; }

private:
    // Set while the pipeline is built, which the engine does on a const game.
    mutable xCViewRenderLayer* m_pSceneLayer = nullptr;
};
