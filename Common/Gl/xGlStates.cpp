// The GL state cache.
#include "Common/Gl/xGlStates.h"

#include "Common/Gl/xGlCalls.h"

namespace
{
// Its constructor only fills in fields, so it can be built at program start, before a GL context
// exists.
xCGlStates g_oFallbackStates;
} // namespace

// The address of a static object is a constant, so this is set before any constructor of a global
// runs.
xCGlStates* g_pCurrentGlStates = &g_oFallbackStates;

xCGlStates* _GetFallbackGlStates()
{
    return &g_oFallbackStates;
}

xUInt32 xSBlendEquation::ToGl(xInt32 equation)
{
    switch (equation)
    {
    case eSubtract: return GL_FUNC_SUBTRACT;
    case eMin: return GL_MIN;
    case eMax: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Modes without a case give GL_GEQUAL, eOff included; SetZTest turns the test off for eOff and
// does not ask here.
xUInt32 xCGlStates::DepthFunction(xUInt32 mode)
{
    switch (mode)
    {
    case xSZTestMode::eLess: return GL_LESS;
    case xSZTestMode::eLessEqual: return GL_LEQUAL;
    case xSZTestMode::eGreater: return GL_GREATER;
    case xSZTestMode::eEqual: return GL_EQUAL;
    default: return GL_GEQUAL;
    }
}

// Blending, additive and depth writing are recorded as on so that the opposite requests in Init
// differ from the cache and reach GL.
void xCGlStates::ResetInternalStates()
{
    m_bPolygonOffset = false;
    m_bBlending = true;
    m_bAdditive = true;
    m_bOneOne = false;
    m_bTexture2d = true;
    m_i32BlendEquation = xSBlendEquation::eAdd;
    m_eFaceCulling = xSFaceCulling::eNone;
    m_bAlphaTest = true;
    m_bScissor = false;
    m_bDepthWrite = true;
    m_bWireframe = false;
    m_u32ZTest = xSZTestMode::eOff;
    m_oClearColor = xCColor();
}

// Counts on ResetInternalStates having run just before. From those values it sends the alpha blend
// factors, glDisable(GL_BLEND) and glDepthMask(GL_FALSE); the culling call sends nothing, as a new
// context has culling off too.
void xCGlStates::Init()
{
    // A new context already adds.
    m_i32BlendEquation = xSBlendEquation::eAdd;
    BlendModeAlpha();
    m_bAlphaTest = false;
    EnableBlend(false);
    m_bTexture2d = false;
    SetFaceCulling(xSFaceCulling::eNone);
    SetDepthWrite(false);
}

void xCGlStates::EnableBlend(bool enable)
{
    if (m_bBlending == enable)
        return;
    if (enable)
        xGl::Enable(GL_BLEND);
    else
        xGl::Disable(GL_BLEND);
    m_bBlending = enable;
}

// Two flags stand for the blend factors: m_bAdditive for source alpha and one, m_bOneOne for one
// and one, neither for the alpha pair. No mode sets both. The factors count only while EnableBlend
// has blending on.
void xCGlStates::BlendModeAlpha()
{
    if (m_bAdditive || m_bOneOne)
    {
        xGl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        m_bAdditive = false;
        m_bOneOne = false;
    }
    m_bAlphaTest = false;
}

void xCGlStates::BlendModeAdditive()
{
    if (!m_bAdditive)
    {
        xGl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
        m_bAdditive = true;
        m_bOneOne = false;
    }
    m_bAlphaTest = false;
}

// Unlike the overload without an argument, this leaves the alpha test flag as it was.
void xCGlStates::BlendModeAdditive(bool additive)
{
    if (additive == m_bAdditive)
        return;
    xGl::BlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    m_bAdditive = additive;
    m_bOneOne = false;
}

void xCGlStates::BlendModeOneOne()
{
    if (!m_bOneOne || m_bAdditive)
    {
        xGl::BlendFunc(GL_ONE, GL_ONE);
        m_bOneOne = true;
        m_bAdditive = false;
    }
    m_bAlphaTest = false;
}

void xCGlStates::SetBlendEquation(xInt32 equation)
{
    if (equation == m_i32BlendEquation)
        return;
    xGl::BlendEquation(xSBlendEquation::ToGl(equation));
    // The value is kept as given, not as mapped: after 7, which GL gets as add, a request for eAdd
    // is sent again.
    m_i32BlendEquation = equation;
}

void xCGlStates::SetFaceCulling(xSFaceCulling::EType mode)
{
    if (mode == m_eFaceCulling)
        return;
    if (mode == xSFaceCulling::eNone)
        xGl::Disable(GL_CULL_FACE);
    else
    {
        // From eNone to eFront takes glEnable and glCullFace; from eFront to eBack only
        // glCullFace, as the test is already on.
        if (m_eFaceCulling == xSFaceCulling::eNone)
            xGl::Enable(GL_CULL_FACE);
        xGl::CullFace(mode == xSFaceCulling::eFront ? GL_FRONT : GL_BACK);
    }
    m_eFaceCulling = mode;
}

// With the test off GL writes no depth either, whatever SetDepthWrite has set.
void xCGlStates::SetZTest(xUInt32 mode)
{
    if (mode == m_u32ZTest)
        return;
    if (mode == xSZTestMode::eOff)
        xGl::Disable(GL_DEPTH_TEST);
    else
    {
        xGl::Enable(GL_DEPTH_TEST);
        xGl::DepthFunc(DepthFunction(mode));
    }
    m_u32ZTest = mode;
}

void xCGlStates::SetDepthWrite(bool write)
{
    if (write == m_bDepthWrite)
        return;
    xGl::DepthMask(write ? GL_TRUE : GL_FALSE);
    m_bDepthWrite = write;
}

void xCGlStates::EnableScisors(xInt32 x, xInt32 y, xInt32 width, xInt32 height)
{
    if (!m_bScissor)
    {
        xGl::Enable(GL_SCISSOR_TEST);
        m_bScissor = true;
    }
    xGl::Scissor(x, y, width, height);
}

void xCGlStates::EnableScisorsRect(xInt32 x, xInt32 y, xInt32 width, xInt32 height)
{
    // 0 x 0 turns the test off, but 0 x 40 keeps it on with an empty rectangle, which lets no
    // pixel through.
    if (width == 0 && height == 0)
        DisableScisors();
    else
        EnableScisors(x, y, width, height);
}

void xCGlStates::DisableScisors()
{
    if (!m_bScissor)
        return;
    xGl::Disable(GL_SCISSOR_TEST);
    m_bScissor = false;
}

void xCGlStates::EnablePolygonOffsetFill(float factor, float units)
{
    if (!m_bPolygonOffset)
    {
        xGl::Enable(GL_POLYGON_OFFSET_FILL);
        m_bPolygonOffset = true;
    }
    xGl::PolygonOffset(factor, units);
}

void xCGlStates::DisablePolygonOffsetFill()
{
    if (!m_bPolygonOffset)
        return;
    xGl::Disable(GL_POLYGON_OFFSET_FILL);
    m_bPolygonOffset = false;
}

void xCGlStates::SetClearColor(xCColor const& color)
{
    // Channels are compared exactly, so the smallest change of colour reaches glClearColor.
    if (color.m_fR == m_oClearColor.m_fR && color.m_fG == m_oClearColor.m_fG && color.m_fB == m_oClearColor.m_fB &&
        color.m_fA == m_oClearColor.m_fA)
        return;
    xGl::ClearColor(color.m_fR, color.m_fG, color.m_fB, color.m_fA);
    m_oClearColor = color;
}

bool xCGlClearedFramebuffer::ms_bHeld = false;
xCColor xCGlClearedFramebuffer::ms_cColour;

void xCGlClearedFramebuffer::NoteCleared(xCColor const& colour)
{
    ms_bHeld = true;
    ms_cColour = colour;
}

bool xCGlClearedFramebuffer::Holds(xCColor const& colour)
{
    // The flag is needed beside the colour: Forget leaves the old colour in place, and it must no
    // longer match.
    return ms_bHeld && colour.m_fR == ms_cColour.m_fR && colour.m_fG == ms_cColour.m_fG &&
           colour.m_fB == ms_cColour.m_fB && colour.m_fA == ms_cColour.m_fA;
}

bool xCGlWindowDepthClear::ms_bWaiting = false;
bool xCGlWindowDepthClear::ms_bOnWindow = true;

// glClear obeys the depth mask and the scissor test, so both are opened for it and then put back
// from the cache, which stays true without being written. With depth writing off and the scissor
// on, the order is mask on, scissor off, clear, scissor on, mask off. The scissor rectangle
// survives the disable.
void xCGlWindowDepthClear::Issue()
{
    if (!ms_bWaiting || !ms_bOnWindow)
        return;
    ms_bWaiting = false;
    xCGlStates const& rStates = *g_pCurrentGlStates;
    if (!rStates.IsDepthWrite())
        xGl::DepthMask(GL_TRUE);
    if (rStates.IsScissor())
        xGl::Disable(GL_SCISSOR_TEST);
    xGl::Clear(GL_DEPTH_BUFFER_BIT);
    if (rStates.IsScissor())
        xGl::Enable(GL_SCISSOR_TEST);
    if (!rStates.IsDepthWrite())
        xGl::DepthMask(GL_FALSE);
}

// A draw with the test off neither reads nor writes depth, so the clear can go on waiting. The
// test mode comes from the cache, so a draw's states must be applied before this runs.
void xCGlWindowDepthClear::BeforeDraw()
{
    if (ms_bWaiting && ms_bOnWindow && g_pCurrentGlStates->GetZTest() != xSZTestMode::eOff)
        Issue();
}
