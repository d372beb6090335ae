// The render states' defaults.
#include "Common/Render/Draw/xRenderStates.h"

// Restores the same values as the member initialisers in the header, so change both together.
void xCRenderStates::Reset()
{
    m_u32ZTestMode = xSZTestMode::eOff;
    m_bZWrite = false;
    m_bSpareFlag = true;
    m_u32BlendMode = xSBlendMode::eNone;
    m_u32BlendEquation = 0;
    m_fPolygonOffsetFactor = 0.0f;
    m_fPolygonOffsetUnits = 0.0f;
}
