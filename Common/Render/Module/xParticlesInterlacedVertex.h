// The vertex of particle quads, trails and the full-screen quad: thirteen
// floats the back end binds to "inColor", "normal", "inUVs" and "position".
#pragma once

class xCParticlesInterlacedVertex
{
public:
    float m_afColor[4];
    float m_afNormal[3];
    float m_afUv[2];
    // Always 0.
    float m_fUnused;
    float m_afPosition[3];
};
static_assert(sizeof(xCParticlesInterlacedVertex) == 52);
