// One GPU occlusion query as the render module keeps it: the back end's
// handle, the result (samples that passed) and the state the module moves.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCRenderQueryParams
{
public:
    enum EState : xUInt32
    {
        eIdle = 0,
        eStarted = 1,
        // Ended, waiting for its result.
        ePending = 2,
        eResultReady = 3,
    };

    xUInt32 m_u32Handle = 0;
    xUInt32 m_u32Value = 0;
    xUInt32 m_u32State = eIdle;
};
