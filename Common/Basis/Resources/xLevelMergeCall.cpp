// The cooker's level-merge hook.
#include "Common/Basis/Resources/xLevelMergeCall.h"

xTLevelMergeCall g_oLevelMergeCall;
