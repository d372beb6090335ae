// The access through which an editor edits keyed tracks; its operations
// belong to the track editors.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xITrackEditionAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xITrackEditionAccess, xIAccess, 0x06BC0A2E);
    _xACCESS_SUB_INTERFACE()
};
