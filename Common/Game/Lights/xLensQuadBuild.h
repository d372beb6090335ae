// What every lens-flare element asks at every build: the camera's kept
// directions, its emission, the on-screen test and the writer of its quad's
// four vertices and two triangles. Inline, as they run for every element of
// every flare each frame.
#pragma once

#include "Common/Game/Lights/xLensFlareRuntimePool.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Render/Cameras/xCamera.h"

#include <cmath>
#include <cstring>

// The camera's directions, kept for the last eye, target and up seen by this thread.
struct xSLensCameraAxes
{
    xCVec3 m_v3Pos, m_v3LookAt, m_v3Up;
    xCVec3 m_v3Forward, m_v3Left;
    bool m_bSet = false;
};
inline thread_local xSLensCameraAxes g_oLensCameraAxes;

// Computes and keeps the camera's directions.
xSLensCameraAxes const& _xUpdateLensCameraAxes(xCCamera const& camera);

// The kept directions while the camera has not moved.
inline xSLensCameraAxes const& _xLensCameraAxes(xCCamera const& camera)
{
    // Compared as bits: the same bits give the same directions.
    xSLensCameraAxes const& rAxes = g_oLensCameraAxes;
    if (rAxes.m_bSet && std::memcmp(&rAxes.m_v3Pos, &camera.GetPos(), sizeof(xCVec3)) == 0 &&
        std::memcmp(&rAxes.m_v3LookAt, &camera.GetLookAt(), sizeof(xCVec3)) == 0 &&
        std::memcmp(&rAxes.m_v3Up, &camera.GetRequiredUp(), sizeof(xCVec3)) == 0)
        return rAxes;
    return _xUpdateLensCameraAxes(camera);
}

// The parameters of one build: the defaults overwritten by the pool's
// emission step (none without a pool).
inline void _xComputeLensEmission(xCLensFlareRuntimePool const* pool, xSLensFlareEmissionParam& param)
{
    param = xSLensFlareEmissionParam();
    if (pool)
        pool->ComputeEmissionPositionAndDirection(param);
}

// Some part of the quad of that centre and half extents is on screen.
inline bool _xIsLensQuadOnScreen(float x, float y, float hx, float hy)
{
    return x + hx >= -1.0f && y + hy >= -1.0f && x - hx <= 1.0f && y - hy <= 1.0f;
}

// One quad at (x, y), z 0, of half extents (hx, hy) times the texture
// clamp, the clamped texture box about the centre, the rotation and colour.
inline void _xAddLensQuad(xSTriangleMesh& mesh, float x, float y, float hx, float hy, xCVec2 const& clamp,
                          float rotation, xCColor const& color)
{
    // The clamped texture box about the centre: u0, v0 at the first corner.
    float const u0 = 0.5f - clamp.m_fX * 0.5f;
    float const v0 = 0.5f + clamp.m_fY * 0.5f;
    float const u1 = 0.5f + clamp.m_fX * 0.5f;
    float const v1 = 0.5f - clamp.m_fY * 0.5f;
    float const w = hx * clamp.m_fX;
    float const h = hy * clamp.m_fY;
    if (mesh.GetNbVertexLayers() != 0)
    {
        // Layers grow with every vertex: the mesh's own builder extends them.
        xSVertex* const pFirst = mesh.Add2dQuadXY(xCVec2(x, y), xCVec2(w, h), xCBox2(u0, v0, u1, v1), rotation);
        for (unsigned i = 0; i < 4; ++i)
            pFirst[i].m_oColor = color;
        return;
    }
    // Every field of the four vertices and two triangles is written once,
    // straight into the mesh's storage, with the mesh builder's arithmetic
    // (the same corners, rotation and triangle order).
    xCTVector<xSVertex>& rVertices = mesh.GrabVertices();
    unsigned const uBase = rVertices.GetCount();
    rVertices._Grow(uBase + 4);
    xSVertex* const pFirst = rVertices.GetData() + uBase;
    // Read once: the stores below may alias it.
    xCColor const oColor = color;
    if (rotation == 0.0f)
    {
        // The builder's corners x + offset, unrolled.
        pFirst[0].m_v3Position = xCVec3(x + -w, y + -h, 0.0f);
        pFirst[1].m_v3Position = xCVec3(x + w, y + -h, 0.0f);
        pFirst[2].m_v3Position = xCVec3(x + w, y + h, 0.0f);
        pFirst[3].m_v3Position = xCVec3(x + -w, y + h, 0.0f);
        pFirst[0].m_v2TexCoord = xCVec2(u0, v0);
        pFirst[1].m_v2TexCoord = xCVec2(u1, v0);
        pFirst[2].m_v2TexCoord = xCVec2(u1, v1);
        pFirst[3].m_v2TexCoord = xCVec2(u0, v1);
        for (unsigned i = 0; i < 4; ++i)
        {
            pFirst[i].m_v3Normal = xCVec3(0.0f, 0.0f, 0.0f);
            pFirst[i].m_oColor = oColor;
        }
    }
    else
    {
        float const afOffsetX[4] = {-w, w, w, -w};
        float const afOffsetY[4] = {-h, -h, h, h};
        float const afU[4] = {u0, u1, u1, u0};
        float const afV[4] = {v0, v0, v1, v1};
        float const fCos = std::cos(rotation);
        float const fSin = std::sin(rotation);
        for (unsigned i = 0; i < 4; ++i)
        {
            float const ox = afOffsetX[i];
            float const oy = afOffsetY[i];
            xSVertex& rVertex = pFirst[i];
            rVertex.m_v3Position = xCVec3(x + ox * fCos - oy * fSin, y + ox * fSin + oy * fCos, 0.0f);
            rVertex.m_v3Normal = xCVec3(0.0f, 0.0f, 0.0f);
            rVertex.m_v2TexCoord = xCVec2(afU[i], afV[i]);
            rVertex.m_oColor = oColor;
        }
    }
    xCTVector<xSTriangle>& rTriangles = mesh.GrabTriangles();
    unsigned const uTriangles = rTriangles.GetCount();
    rTriangles._Grow(uTriangles + 2);
    xSTriangle* const pTriangles = rTriangles.GetData() + uTriangles;
    pTriangles[0] = xSTriangle(uBase, uBase + 1, uBase + 2);
    pTriangles[1] = xSTriangle(uBase + 2, uBase + 3, uBase);
}
