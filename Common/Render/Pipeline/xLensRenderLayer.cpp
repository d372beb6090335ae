// The lens render layer's identity.
#include "Common/Render/Pipeline/xLensRenderLayer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCLensRenderLayer);

xCLensRenderLayer::xCLensRenderLayer() { SetName("Lens render layer"_xs); }

xCLensRenderLayer::~xCLensRenderLayer() = default;
