// The scroll bar.
#include "Common/UI/xUIScrollBar.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUiDrawer.h"

#include <cmath>

// Turns a scroll position and a visible fraction into a cursor rectangle that the hover test, the
// drag and the drawing share. A left press on the cursor records the pointer and the position and
// steals the mouse; while the button is down the position is the recorded one plus the pointer's
// travel over the free track, and a value event follows. The release gives the mouse back.
// ManualScroll moves the position without a drag and raises the same event.
xREGISTER_CLASS(xCUIScrollBar);

namespace
{
float _xClamp01(float value)
{
    // A value that is not a number fails the first comparison and gives 0.
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}
// A float scaled into pixels, truncated; a value that is not finite gives 0.
xInt32 _xTruncate(float value)
{
    // 2147483520 is the largest float below 2 to the 31st, so the conversion to a 32-bit integer
    // stays in range.
    return std::isfinite(value) && std::fabs(value) < 2147483520.0f ? xInt32(value) : 0;
}
} // namespace

xCTStr<char> xSScrollDir::GetLabel(EType value)
{
    return value == Horizontal ? "Horizontal"_xs : value == Vertical ? "Vertical"_xs : xCTStr<char>();
}

xCTStr<char> xSScrollBarTexture::GetLabel(EType value)
{
    switch (value)
    {
    case Bkg:
        return "Scroll Bkg"_xs;
    case Cursor:
        return "Scroll Cursor"_xs;
    case CursorOver:
        return "Scroll Cursor Over"_xs;
    default:
        return xCTStr<char>();
    }
}

void xCUIScrollBar::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Scroll bar"_xs);
}

xCUIScrollBar::xCUIScrollBar()
{
    m_oInnerMargin = xCUIMargin();
}

xCUIScrollBar::~xCUIScrollBar() = default;

xIMetaClass* xCUIScrollBar::GetMetaClass() const
{
    return xCTRegisterClass<xCUIScrollBar>::ms_pMetaClass;
}

xUInt32 xCUIScrollBar::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIScrollBar::InitScrollBar(xSScrollDir::EType direction, float ratio, float position)
{
    // The three values are taken as given: no clamp and no value event here.
    m_eDirection = direction;
    m_fRatio = ratio;
    m_fPosition = position;
}

void xCUIScrollBar::ManualScroll(float delta)
{
    float const fPosition = m_fPosition + delta;
    // A sum that is not finite leaves the position where it was; the event is raised all the same.
    m_fPosition = std::isfinite(fPosition) ? _xClamp01(fPosition) : m_fPosition;
    xCUIValueEvent oEvent(this, true);
    OnValueChanged(oEvent);
}

xCIntRect xCUIScrollBar::ComputeCursorRect() const
{
    xCInt2 const oSize = GetClientSize();
    if (m_eDirection == xSScrollDir::Horizontal)
    {
        // The position is a fraction of the track the cursor leaves free: 200 pixels with a ratio
        // of 0.25 give a cursor 50 long, and position 0.5 puts it at 75.
        xInt32 const iWidth = _xTruncate(float(oSize.m_iX) * m_fRatio);
        return xCIntRect(_xTruncate(float(oSize.m_iX - iWidth) * m_fPosition), 0, iWidth, oSize.m_iY);
    }
    xInt32 const iLength = _xTruncate(m_fRatio * float(oSize.m_iY));
    return xCIntRect(0, _xTruncate(float(oSize.m_iY - iLength) * m_fPosition), oSize.m_iX, iLength);
}

bool xCUIScrollBar::IsOverCursor(xCInt2 const& p) const
{
    xCIntRect const r = ComputeCursorRect();
    return r.m_i2TopLeft.m_iX < p.m_iX && p.m_iX <= r.m_i2TopLeft.m_iX + r.m_i2Size.m_iX &&
           r.m_i2TopLeft.m_iY < p.m_iY && p.m_iY <= r.m_i2TopLeft.m_iY + r.m_i2Size.m_iY;
}

void xCUIScrollBar::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    xCUIWindow::OnMouseOver(position, status);
    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[xCUIMouseBtnStatus::Left];
    m_bOverCursor = IsOverCursor(position);
    if (m_bOverCursor && rLeft.m_bPressed)
    {
        // The drag is measured from the press, not from the previous call, so rounding does not
        // add up, and a pointer dragged past an end must come back before the cursor moves again.
        m_aiDragStart[0] = position.m_iX;
        m_aiDragStart[1] = position.m_iY;
        m_fDragStartPosition = m_fPosition;
        m_bDragging = true;
        StealMouse();
    }
    if (rLeft.m_bReleased)
    {
        m_bDragging = false;
        UnStealMouse();
    }
    if (!rLeft.m_bDown || !m_bDragging)
        return;
    bool const bHorizontal = m_eDirection == xSScrollDir::Horizontal;
    // Taken in 64 bits, the difference of two 32-bit positions cannot overflow.
    long long const llDelta = bHorizontal ? (long long)position.m_iX - m_aiDragStart[0]
                                          : (long long)position.m_iY - m_aiDragStart[1];
    xCIntRect const oCursor = ComputeCursorRect();
    xInt32 const iTrack = bHorizontal ? GetClientSize().m_iX : GetClientSize().m_iY;
    xInt32 const iCursor = bHorizontal ? oCursor.m_i2Size.m_iX : oCursor.m_i2Size.m_iY;
    // A cursor as long as the track leaves nothing to divide by, and a pointer still at its
    // starting place raises no event.
    if (iTrack <= iCursor || llDelta == 0)
        return;
    // On a track of 200 with a cursor of 50, a travel of 30 pixels moves the position by 30 / 150
    // = 0.2.
    m_fPosition = _xClamp01(m_fDragStartPosition + float(llDelta) / float(iTrack - iCursor));
    xCUIValueEvent oEvent(this, true);
    OnValueChanged(oEvent);
}

void xCUIScrollBar::OnMouseQuit()
{
    xCUIWindow::OnMouseQuit();
    // Only the hover ends here; a drag goes on until the button is released.
    m_bOverCursor = false;
}

void xCUIScrollBar::Draw(xCUiDrawer& drawer)
{
    // Everything is visible: no bar.
    if (!(m_fRatio < 1.0f))
        return;
    xCTResourcePtr<xCTexture> const& hBack = m_ahTextures[xSScrollBarTexture::Bkg];
    // The highlighted cursor stays during a drag, even when the pointer has slipped off it.
    xCTResourcePtr<xCTexture> const& hCursor =
        m_ahTextures[m_bOverCursor || m_bDragging ? xSScrollBarTexture::CursorOver : xSScrollBarTexture::Cursor];
    bool const bBack = xUIIsTextureReady(hBack);
    bool const bCursor = xUIIsTextureReady(hCursor);
    if (!bBack && !bCursor)
        return;
    xCColor const oColour(1.0f, 1.0f, 1.0f, GetAlphaRecursive());
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    xCIntRect const r = ComputeCursorRect();
    xCInt2 const oBackB(o.m_iX + oSize.m_iX, o.m_iY + oSize.m_iY);
    xCInt2 const oCurA(o.m_iX + r.m_i2TopLeft.m_iX, o.m_iY + r.m_i2TopLeft.m_iY);
    xCInt2 const oCurB(oCurA.m_iX + r.m_i2Size.m_iX, oCurA.m_iY + r.m_i2Size.m_iY);
    if (m_eDirection == xSScrollDir::Horizontal)
    {
        constexpr float c_fQuarterTurn = 1.5707964f;
        if (bBack)
            drawer.Draw2DTexureSizeRot(hBack, 1.0f, c_fQuarterTurn, o, oBackB, oColour, true);
        if (bCursor)
            drawer.Draw2DTexureSizeRot(hCursor, 1.0f, c_fQuarterTurn, oCurA, oCurB, oColour, true);
        return;
    }
    if (bBack)
        drawer.Draw2DTexure(hBack, o, oBackB, oColour, true);
    if (bCursor)
        drawer.Draw2DTexure(hCursor, oCurA, oCurB, oColour, true);
}
