// The debug-draw adapter of the library's drawing routines.
#include "Common/Navigation/Detour/xDetourDebugDraw.h"

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

// Collects the vertices of one primitive batch and hands them to the renderer when the batch ends.
// begin records the primitive and size, the vertex overloads all funnel into the one taking six
// values, and end draws and empties the list. begin does not clear the list, so batches must be
// closed with end.
void xCDetourDebugDraw::begin(duDebugDrawPrimitives prim, float size)
{
    m_ePrimitive = prim;
    m_fSize = size;
}

void xCDetourDebugDraw::vertex(float const* pos, unsigned int color) { vertex(pos[0], pos[1], pos[2], color, 0.0f, 0.0f); }

void xCDetourDebugDraw::vertex(float x, float y, float z, unsigned int color) { vertex(x, y, z, color, 0.0f, 0.0f); }

void xCDetourDebugDraw::vertex(float const* pos, unsigned int color, float const* uv)
{
    vertex(pos[0], pos[1], pos[2], color, uv[0], uv[1]);
}

void xCDetourDebugDraw::vertex(float x, float y, float z, unsigned int color, float u, float v)
{
    xSVertex& rVertex = m_voVertices.Add();
    rVertex.m_v3Position = xCVec3(x, y + m_fHeightOffset, z);
    rVertex.m_v3Normal = xCVec3::Null;
    rVertex.m_v2TexCoord = xCVec2(u, v);
    rVertex.m_oColor.FromUInt(color);
    // The packed colour's own alpha is replaced here.
    rVertex.m_oColor.m_fA = 0.5f;
}

void xCDetourDebugDraw::end()
{
    if (m_ePrimitive == DU_DRAW_LINES)
    {
        // Vertices are taken in pairs and a line has its first vertex's colour; with five
        // vertices, two lines are drawn and the last vertex is ignored.
        for (unsigned i = 0; i + 1 < m_voVertices.GetCount(); i += 2)
            m_rRenderer.DrawLine(m_voVertices[i].m_v3Position, m_voVertices[i + 1].m_v3Position, m_fSize,
                                 m_voVertices[i].m_oColor, xCImDrawOpt::DefaultValues);
    }
    else if (m_ePrimitive == DU_DRAW_TRIS && !m_voVertices.IsEmpty())
    {
        xSTriangleMesh oMesh;
        oMesh.AddTrianglesAndVertices(xCTBuffer<xSVertex const>(m_voVertices.GetData(), m_voVertices.GetCount()));
        xCImDrawOpt oOpt;
        // Faces do not write depth, and they blend unless drawn as wireframe.
        oOpt.m_bDepthWrite = false;
        oOpt.m_fLineWidth = m_fSize;
        oOpt.m_bWireframe = m_bWireframe;
        oOpt.m_bBlend = !m_bWireframe;
        m_rRenderer.DrawTriangleMesh(oMesh, oOpt);
    }
    // This also runs for primitives that neither branch draws.
    m_voVertices.Clear();
    m_voVertices.SetLength(0, true);
}
