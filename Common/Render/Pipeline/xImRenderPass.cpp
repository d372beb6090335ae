// The immediate-mode debug pass's states.
#include "Common/Render/Pipeline/xImRenderPass.h"

xCImRenderPassOpaque::xCImRenderPassOpaque() : xCRenderPass(c_sImRenderPassName)
{
    xCRenderStates& oStates = GrabStates();
    oStates.m_u32ZTestMode = xSZTestMode::eLess;
    oStates.m_bZWrite = true;
    oStates.m_fPolygonOffsetFactor = -1.0f;
    oStates.m_fPolygonOffsetUnits = -1.0f;
}
