// One GPU occlusion query as the render module keeps it: the back end's
// handle, the result (samples that passed) and the state the module moves.
// A registered query is linked in its module's list, which the back end
// walks when the device context is lost and restored.
#pragma once

#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCRenderQueryParams : public xCTNodeListNode<xCRenderQueryParams>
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

    xCRenderQueryParams() = default;
    // A copy is not registered.
    xCRenderQueryParams(xCRenderQueryParams const&) = default;
    xCRenderQueryParams& operator=(xCRenderQueryParams const&) = default;
    // Leaves the list it is registered in.
    ~xCRenderQueryParams()
    {
        if (_xCNodeListBase* const pList = GetList())
            pList->_Remove(*this);
    }

    xUInt32 m_u32Handle = 0;
    xUInt32 m_u32Value = 0;
    xUInt32 m_u32State = eIdle;
};
