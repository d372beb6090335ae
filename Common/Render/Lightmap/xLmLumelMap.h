// The lumel grid of one light-map sub-mesh, row by row.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Lightmap/xLmLumel.h"

class xCLmLumelMap
{
public:
    xCLmLumelMap() = default;
    // width × height zeroed (invalid) lumels; a negative size counts as 0.
    xCLmLumelMap(int width, int height);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    // Lumel (x, y) is element y × width + x.
    xCLmLumel& Get(int x, int y) { return m_voLumels[unsigned(y * m_iWidth + x)]; }
    xCLmLumel const& Get(int x, int y) const { return m_voLumels[unsigned(y * m_iWidth + x)]; }

    unsigned ComputeValidLumelsCount() const;

    xCTVector<xCLmLumel> m_voLumels;
    int m_iWidth = 0;
    int m_iHeight = 0;
};
