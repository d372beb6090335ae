// The library's debug drawing through the engine's immediate-mode renderer:
// vertices collected between begin and end become lines (in pairs) or one
// triangle mesh, raised by a height offset, with half-transparent colours.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"

class xCImRenderer;

class xCDetourDebugDraw : public xCDetourDebugDrawBase
{
public:
    xCDetourDebugDraw(xCImRenderer const& renderer, float heightOffset, bool wireframe)
        : m_rRenderer(renderer), m_fHeightOffset(heightOffset), m_bWireframe(wireframe)
    {
    }
    xCDetourDebugDraw(xCDetourDebugDraw const&) = delete;
    xCDetourDebugDraw& operator=(xCDetourDebugDraw const&) = delete;

    void depthMask(bool) override {}
    void texture(bool) override {}
    void begin(duDebugDrawPrimitives prim, float size) override;
    void vertex(float const* pos, unsigned int color) override;
    void vertex(float x, float y, float z, unsigned int color) override;
    void vertex(float const* pos, unsigned int color, float const* uv) override;
    void vertex(float x, float y, float z, unsigned int color, float u, float v) override;
    // Draws what was collected, then empties the list (freeing it).
    void end() override;

    unsigned GetVertexCount() const { return m_voVertices.GetCount(); }

private:
    xCImRenderer const& m_rRenderer;
    duDebugDrawPrimitives m_ePrimitive = DU_DRAW_POINTS;
    float m_fSize = 1.0f;
    xCTVector<xSVertex> m_voVertices;
    float m_fHeightOffset;
    bool m_bWireframe;
};
