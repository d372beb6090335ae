// The GL state cache: the last value the back end gave each fixed-function
// state, so that a call that would change nothing is skipped. Each render
// window holds one; g_pCurrentGlStates is the one of the current window.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Shading/xMaterial.h"

// Blend equations, in the order of their GL values below.
struct xSBlendEquation
{
    enum EType : xInt32
    {
        eAdd = 0,
        eSubtract = 1,
        eMin = 2,
        eMax = 3,
        eCount = 4
    };
    // The GL equation of a value; add for values out of the table.
    static xUInt32 ToGl(xInt32 equation);
};

class xCGlStates
{
public:
    xCGlStates() { ResetInternalStates(); }

    // The constructed values, with no GL call.
    void ResetInternalStates();
    // GL and the cache to the back end's defaults after a new context.
    void Init();

    void EnableBlend(bool enable);
    void BlendModeAlpha();
    void BlendModeAdditive();
    void BlendModeAdditive(bool additive);
    void BlendModeOneOne();
    void SetBlendEquation(xInt32 equation);
    void SetFaceCulling(xSFaceCulling::EType mode);
    void SetZTest(xUInt32 mode);
    void SetDepthWrite(bool write);
    // Zero width and height disable the test; glScissor is issued each time otherwise.
    void EnableScisors(xInt32 x, xInt32 y, xInt32 width, xInt32 height);
    void EnableScisorsRect(xInt32 x, xInt32 y, xInt32 width, xInt32 height);
    void DisableScisors();
    // glPolygonOffset is issued each time.
    void EnablePolygonOffsetFill(float factor, float units);
    void DisablePolygonOffsetFill();
    void SetClearColor(xCColor const& color);

    // Bookkeeping only: GL ES 2.0 has none of these.
    void EnableTexture2d() { m_bTexture2d = true; }
    void EnableTexture2d(bool enable) { m_bTexture2d = enable; }
    void DisableTexture2d() { m_bTexture2d = false; }
    void SetEnableAlphaTest(bool enable) { m_bAlphaTest = enable; }
    void SetWireframeMode(bool wireframe) { m_bWireframe = wireframe; }
    void SetZClearDepth(float) {}
    void EnableColorWrite(bool, unsigned) {}

    bool IsPolygonOffset() const { return m_bPolygonOffset; }
    bool IsBlending() const { return m_bBlending; }
    bool IsAdditive() const { return m_bAdditive; }
    bool IsOneOne() const { return m_bOneOne; }
    bool IsTexture2d() const { return m_bTexture2d; }
    xInt32 GetBlendEquation() const { return m_i32BlendEquation; }
    xSFaceCulling::EType GetFaceCulling() const { return m_eFaceCulling; }
    bool IsAlphaTest() const { return m_bAlphaTest; }
    bool IsScissor() const { return m_bScissor; }
    bool IsDepthWrite() const { return m_bDepthWrite; }
    bool IsWireframe() const { return m_bWireframe; }
    xUInt32 GetZTest() const { return m_u32ZTest; }
    xCColor const& GetClearColor() const { return m_oClearColor; }

    // The GL comparison of a depth test mode (not 0).
    static xUInt32 DepthFunction(xUInt32 mode);

private:
    bool m_bPolygonOffset;
    bool m_bBlending;
    bool m_bAdditive;
    bool m_bOneOne;
    bool m_bTexture2d;
    xInt32 m_i32BlendEquation;
    xSFaceCulling::EType m_eFaceCulling;
    bool m_bAlphaTest;
    bool m_bScissor;
    bool m_bDepthWrite;
    bool m_bWireframe;
    xUInt32 m_u32ZTest;
    xCColor m_oClearColor;
};

// Whether the bound framebuffer holds nothing but the colour of its last
// whole clear: a draw that would write that colour alone changes nothing and
// may be left out. Every draw, a change of framebuffer and a swap forget it.
class xCGlClearedFramebuffer
{
public:
    static void NoteCleared(xCColor const& colour);
    static void Forget() { ms_bHeld = false; }
    static bool Holds(xCColor const& colour);

private:
    static bool ms_bHeld;
    static xCColor ms_cColour;
};

// The window's depth clear waits for the first draw on the window that
// tests depth, so a frame that never does (the UI alone, or a scene drawn
// into targets and copied to the window) clears its colour only. It keeps
// waiting while targets are bound. Depth is undefined after a swap: a clear
// still waiting then is dropped.
class xCGlWindowDepthClear
{
public:
    static void Defer() { ms_bWaiting = true; }
    // Whether the window is the framebuffer drawn into.
    static void SetOnWindow(bool onWindow) { ms_bOnWindow = onWindow; }
    // The clear, if one waits and the window is bound: depth writing on and
    // no scissor for the clear alone.
    static void Issue();
    // Before a draw on the current states: the clear, if the draw tests depth.
    static void BeforeDraw();
    static void Drop() { ms_bWaiting = false; }

private:
    static bool ms_bWaiting;
    static bool ms_bOnWindow;
};

// Before every draw: the bound framebuffer holds more than its clear now,
// and a waiting window depth clear goes first if the draw tests depth.
inline void xGlBeforeDraw()
{
    xCGlClearedFramebuffer::Forget();
    xCGlWindowDepthClear::BeforeDraw();
}

// The cache of the current render window; never null (a cache of its own
// serves until a window is current).
extern xCGlStates* g_pCurrentGlStates;
// The cache that serves while no window is current.
xCGlStates* _GetFallbackGlStates();
