// The flip-book picture.
#include "Common/UI/xUIAnimPicture.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUiDrawer.h"

// Plays a range of cells from a texture grid as an animation. While registered with the desktop,
// the window has its position in seconds advanced by each update; drawing turns that position into
// a frame number and the frame into a texture rectangle. m_bPlaying records that playback is
// wanted, m_bRegistered that the desktop holds the update call. The handlers for visibility,
// desktop and parent changes keep the two in step.
xREGISTER_CLASS(xCUIAnimPicture);

float xCUIAnimPictureSequence::GetDuration() const
{
    // Both ends count: frames 4 to 7 at 8 frames per second last 0.5 seconds. The signed 64-bit
    // difference keeps a last frame below the first from wrapping.
    return float(xInt64(m_uLast) - xInt64(m_uFirst) + 1) / m_fFps;
}

xUInt32 xCUIAnimPictureInput::FrameAt(xCUIAnimPictureSequence const& sequence, float position)
{
    float const fSteps = sequence.m_fFps * position;
    // Negative or not finite: the first frame.
    xUInt32 const uSteps = fSteps > 0.0f && fSteps < 4.0e9f ? xUInt32(fSteps) : 0u;
    // First frame 4 at 8 frames per second and position 0.3 gives 2 whole steps, hence frame 6.
    // The 64-bit sum cannot wrap, so the clamp below sees the real value.
    xUInt64 const uFrame = xUInt64(sequence.m_uFirst) + uSteps;
    if (uFrame > sequence.m_uFirst && uFrame > sequence.m_uLast)
        return std::max(sequence.m_uLast, sequence.m_uFirst);
    return xUInt32(uFrame);
}

void xCUIAnimPictureInput::Draw(xCUiDrawer& drawer, xCUIAnimPictureSequence const& sequence, float position,
                                xCColor const& colour, xCInt2 const& topLeft, xCInt2 const& size) const
{
    xCTexture const* const pTexture = m_hTexture.Get();
    if (!pTexture || m_uColumns == 0 || m_uRows == 0 || !(sequence.m_fFps != 0.0f))
        return;
    xUInt32 const uFrame = FrameAt(sequence, position);
    // A frame past the grid would read outside the texture.
    if (xUInt64(uFrame) >= xUInt64(m_uColumns) * m_uRows)
        return;
    // Whole-pixel cells, numbered row by row: in a 256-pixel-wide texture with 4 columns, frame 6
    // is column 2 of row 1 and starts at x 128. Remainder pixels at the right and bottom are not
    // used.
    xUInt32 const uCellW = pTexture->GetDimensions().m_uX / m_uColumns;
    xUInt32 const uCellH = pTexture->GetDimensions().m_uY / m_uRows;
    xInt32 const iLeft = xInt32((uFrame % m_uColumns) * uCellW);
    xInt32 const iTop = xInt32((uFrame / m_uColumns) * uCellH);
    xInt32 const w = xInt32(uCellW), h = xInt32(uCellH);
    drawer.Draw2DTexure(m_hTexture, xCInt2(iLeft, iTop), xCInt2(iLeft + w, iTop), xCInt2(iLeft + w, iTop + h),
                        xCInt2(iLeft, iTop + h), topLeft, xCInt2(topLeft.m_iX + size.m_iX, topLeft.m_iY + size.m_iY),
                        colour, true);
}

bool xCUIAnimPictureInput::IsFinished(xCUIAnimPictureSequence const& sequence, float position) const
{
    return !sequence.m_bLoop && position >= sequence.GetDuration();
}

void xCUIAnimPicture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Animated picture"_xs);
}

xCUIAnimPicture::xCUIAnimPicture()
{
    m_oInnerMargin = xCUIMargin();
}

xIMetaClass* xCUIAnimPicture::GetMetaClass() const
{
    return xCTRegisterClass<xCUIAnimPicture>::ms_pMetaClass;
}

xUInt32 xCUIAnimPicture::GetClassId() const
{
    return c_u32MetaClassId;
}

// Needs a desktop, and this window and all its ancestors visible.
bool xCUIAnimPicture::_CanRegister() const
{
    if (!m_pDesktop)
        return false;
    for (xCUIWindow const* p = this; p; p = p->GetParent())
        if (!p->IsVisible())
            return false;
    return true;
}

void xCUIAnimPicture::_RegisterUpdateToDesktop(xCUIDesktop& desktop)
{
    desktop.GrabUpdateCalls().Add(xCUpdateCall(this, static_cast<xTUpdateMethod>(&xCUIAnimPicture::_DesktopUpdate)));
    m_bRegistered = true;
}

void xCUIAnimPicture::_UnregisterUpdateToDesktop(xCUIDesktop& desktop)
{
    // Names the same object and method pair that was added, so both places must change together.
    desktop.GrabUpdateCalls().Remove(
        xCUpdateCall(this, static_cast<xTUpdateMethod>(&xCUIAnimPicture::_DesktopUpdate)));
    m_bRegistered = false;
}

void xCUIAnimPicture::StartAutoPlay()
{
    if (m_bPlaying)
        return;
    if (_CanRegister())
        _RegisterUpdateToDesktop(*m_pDesktop);
    // Set even when registration was not possible; a later visibility or desktop change then
    // registers the call.
    m_bPlaying = true;
}

void xCUIAnimPicture::StopAutoPlay()
{
    if (!m_bPlaying)
        return;
    m_bPlaying = false;
    if (m_bRegistered && m_pDesktop)
        _UnregisterUpdateToDesktop(*m_pDesktop);
    m_bRegistered = false;
}

void xCUIAnimPicture::OnVisibilityChanged()
{
    if (!m_bPlaying)
        return;
    if (_CanRegister())
    {
        if (m_bRegistered)
            return;
        // Becoming visible again restarts the animation, while a notification that arrives when
        // already registered leaves the position alone.
        m_fPosition = 0.0f;
        _RegisterUpdateToDesktop(*m_pDesktop);
    }
    else if (m_bRegistered && m_pDesktop)
        _UnregisterUpdateToDesktop(*m_pDesktop);
}

void xCUIAnimPicture::OnDesktopChanged(xCUIDesktop* previous)
{
    xCUIWindow::OnDesktopChanged(previous);
    if (m_bRegistered)
    {
        // The call sits in the previous desktop's list, so it has to be removed there and not from
        // m_pDesktop.
        if (previous)
            _UnregisterUpdateToDesktop(*previous);
        m_bRegistered = false;
    }
    if (m_bPlaying && _CanRegister())
        _RegisterUpdateToDesktop(*m_pDesktop);
}

// Acts only on detachment. Playback is then switched off, not paused, so attaching the window
// again needs a new StartAutoPlay.
void xCUIAnimPicture::OnParentChanged()
{
    if (GetParent())
        return;
    xCUIWindow::OnParentChanged();
    StopAutoPlay();
}

void xCUIAnimPicture::OnDestroying()
{
    xCUIWindow::OnDestroying();
    // Takes the update call off the desktop, which would otherwise keep calling into a destroyed
    // window.
    StopAutoPlay();
}

void xCUIAnimPicture::_DesktopUpdate(xSTime const& time)
{
    m_fPosition += m_bReverse ? -time.m_fDelta : time.m_fDelta;
    float const fDuration = m_oSequence.GetDuration();
    if (m_fPosition < 0.0f)
    {
        // The position is settled before the callback runs, so a change the handler makes to it
        // stands.
        m_fPosition = 0.0f;
        m_oOnEnd(*this);
    }
    else if (m_fPosition > fDuration || !std::isfinite(m_fPosition))
    {
        // Resumes after the loop-start frame; a zero frame rate holds at the start.
        float const fResume = float(xInt64(m_oSequence.m_uLoopStart) - xInt64(m_oSequence.m_uFirst) + 1) /
                              m_oSequence.m_fFps;
        m_fPosition = std::isfinite(fResume) ? fResume : 0.0f;
        m_oOnEnd(*this);
    }
}

void xCUIAnimPicture::Draw(xCUiDrawer& drawer)
{
    xCColor oColour = m_oTint;
    // Scales a copy, so the stored tint keeps its own alpha from one draw to the next.
    oColour.m_fA *= GetAlphaRecursive();
    m_oInput.Draw(drawer, m_oSequence, m_fPosition, oColour, drawer.m_i2ClientOrigin, GetClientSize());
}
