// The immediate-mode debug pass of a view layer: opaque states pulled
// slightly towards the eye so debug lines win over the surfaces they lie on,
// and the immediate-mode renderer that debug drawing goes through. Its name
// begins with "~", so pass lists do not show it; it takes no primitive.
#pragma once

#include "Common/Render/Pipeline/xRenderPass.h"

class xCImRenderer;

inline constexpr xCTStr<char> c_sImRenderPassName = "~DebugDraw"_xs;

class xCImRenderPassOpaque : public xCRenderPass
{
public:
    // The renderer is the render module's new one, when there is a module.
    xCImRenderPassOpaque();
    ~xCImRenderPassOpaque() override;

    // Applies the states, gives the pass's renderer the camera of the
    // pass's context, then draws the immediate-mode module's animated
    // spheres through it.
    void Render() override;
    // Never offered anything: reaching it is a fatal stop.
    void AddObject(xCDrawPrimitive const& primitive, xCMaterial const* overrideMaterial) override;

    // Owned; null without a render module or when it makes none.
    xCImRenderer* GetRenderer() const { return m_pRenderer; }

private:
    xCImRenderer* m_pRenderer = nullptr;
};
