// The 2-D drawer carried down the window tree: the origin of the window
// being drawn, its client origin and the clip rectangle, in screen pixels,
// and the view. RenderDesktopToView draws a whole desktop and the drag
// indicator into a render window's view.
#pragma once

#include "Common/Render/Module/x2dDrawer.h"
#include "Common/Render/Pipeline/xGfxView.h"

class xCUIDesktop;
class xCUIWindow;
class xIRenderWindow;

class xCUiDrawer : public xC2dDrawer
{
public:
    xCUiDrawer() = default;
    explicit xCUiDrawer(xI2dRenderModule* module) : xC2dDrawer(module) {}

    void RenderDesktopToView(xCUIDesktop& desktop, xCTResourcePtr<xCGfxView> const& view, xIRenderWindow* renderWindow);

    xCInt2 m_i2Origin;
    xCInt2 m_i2ClientOrigin;
    xCIntRect m_oClipRect;
    xCTResourcePtr<xCGfxView> m_hView;
    float m_afTransform[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    // The window whose children are being drawn when its alpha and its
    // ancestors' were all 1 as the children's draw began, or none: a child's
    // effective alpha is then its own.
    xCUIWindow const* m_pOpaqueParent = nullptr;
};
