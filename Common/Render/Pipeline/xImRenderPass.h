// The immediate-mode debug pass of a view layer: opaque states pulled
// slightly towards the eye so debug lines win over the surfaces they lie on.
// Its name begins with "~", so pass lists do not show it.
#pragma once

#include "Common/Render/Pipeline/xRenderPass.h"

inline constexpr xCTStr<char> c_sImRenderPassName = "~DebugDraw"_xs;

class xCImRenderPassOpaque : public xCRenderPass
{
public:
    xCImRenderPassOpaque();
};
