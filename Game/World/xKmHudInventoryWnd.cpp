// The inventory's display element: its children, their layout and the
// frame's bounce, tremble, slide and smoothing.
#include "Game/World/xKmHudInventoryWnd.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/World/xKmInventoryGo.h"

#include <algorithm>
#include <cmath>
#include <string>

// Shows one inventory icon with its count and animates it frame by frame. The picture and label
// are created when the window first gets a parent; textures and fonts set earlier are kept and
// applied then. ReplaceInnerControls lays the children out again whenever size, picture or font
// changes. _Update combines bounce, tremble and slide into a position and size, then rewrites the
// count, using timers and noise phases that persist between frames.
xREGISTER_CLASS(xCKmHudInventoryWnd);

namespace
{
constexpr float c_fPi = 3.14159265f;
constexpr float c_fSmoothRate = 5.0f;
} // namespace

void xCKmHudInventoryWnd::StaticConstructor(xCMetaClass& meta) { (void)meta; }

xCKmHudInventoryWnd::xCKmHudInventoryWnd()
{
    // No layouter runs, because ReplaceInnerControls places the children by hand.
    SetLayouter(xIUILayouter::Null);
    // Random starting phases keep several elements from trembling in step.
    for (float& rPhase : m_afNoisePhases)
        rPhase = g_oKmHudRand.Get();
}

xCKmHudInventoryWnd::~xCKmHudInventoryWnd() = default;

xIMetaClass* xCKmHudInventoryWnd::GetMetaClass() const { return xCTRegisterClass<xCKmHudInventoryWnd>::ms_pMetaClass; }

xUInt32 xCKmHudInventoryWnd::GetClassId() const { return c_u32MetaClassId; }

void xCKmHudInventoryWnd::OnParentChanged()
{
    xCUILayoutWindow::OnParentChanged();
    // This also runs when the parent is removed or replaced. The picture test keeps a second pair
    // of children from being made.
    if (!GetParent() || m_pPicture)
        return;
    m_pPicture = new xCUIPicture;
    m_pPicture->SetTexture(m_hPictureTexture);
    AddChild(*m_pPicture);
    m_pLabel = new xCUILabel;
    m_pLabel->SetTitle(""_xs);
    m_pLabel->SetTextColor(xColors::White);
    m_pLabel->m_oOnPaint = xCTCall1<xCUIPaintEvent&>(this, &xCKmHudInventoryWnd::OnPaintLabel);
    if (!m_hFont.IsNull())
        m_pLabel->SetFont(m_hFont);
    AddChild(*m_pLabel);
    SetFadeDuration(c_fFadeDuration);
    ReplaceInnerControls();
}

void xCKmHudInventoryWnd::OnSizeChanged(xCIntRect const& previous)
{
    xCUILayoutWindow::OnSizeChanged(previous);
    ReplaceInnerControls();
}

void xCKmHudInventoryWnd::SetPicture(xCTResourcePtr<xCTexture> const& texture)
{
    m_hPictureTexture = texture;
    if (!m_pPicture)
        return;
    m_pPicture->SetTexture(texture);
    ReplaceInnerControls();
}

void xCKmHudInventoryWnd::SetColor(xCColor const& color)
{
    if (m_pPicture)
        m_pPicture->SetTint(color);
    if (m_pLabel)
        m_pLabel->SetTextColor(color);
}

void xCKmHudInventoryWnd::SetFont(xCTResourcePtr<xCFont> const& font, float ratio)
{
    m_hFont = font;
    m_fTextHeightRatio = ratio;
    if (!m_pLabel)
        return;
    m_pLabel->SetFont(font);
    ReplaceInnerControls();
}

void xCKmHudInventoryWnd::StartSlide(float start, float end)
{
    m_fSlideTimer = 1.0f;
    m_fSlideStart = start;
    m_fSlideEnd = end;
}

void xCKmHudInventoryWnd::ReplaceInnerControls()
{
    if (!m_pPicture || !m_pLabel)
        return;
    xInt32 const iWidth = GetWidth();
    m_pPicture->SetSize(iWidth, iWidth, false);
    m_pPicture->SetMinClientSize(xCInt2(iWidth, iWidth));
    xCUIMargin const& rMargin = GetInnerMargin();
    xInt32 const iInnerHeight = GetHeight() - rMargin.m_i32Top - rMargin.m_i32Bottom;
    xCTResourcePtr<xCFont> const hFont = m_pLabel->GetFont();
    // The zoom makes one text line a fixed share of the inner height: ratio 0.25, height 80 and a
    // line height of 40 give 0.5. The test for 0 prevents a division by zero.
    if (!hFont.IsNull() && hFont->GetLineHeight() != 0)
        m_pLabel->SetTextZoom(m_fTextHeightRatio * float(iInnerHeight) / hFont->GetLineHeightF());
    xInt32 const m = iWidth - rMargin.m_i32Left - rMargin.m_i32Right;
    // The label starts at about six tenths of the inner width and sits on the bottom edge: a width
    // of 64 gives 6 + 32 = 38 in whole numbers. Its height is read after the zoom has been set.
    m_pLabel->SetPosition(xCInt2(m / 10 + m / 2, iInnerHeight - m_pLabel->GetHeight()));
}

void xCKmHudInventoryWnd::OnPaintLabel(xCUIPaintEvent& event)
{
    if (!m_pLabel || !event.m_pDrawer)
        return;
    xCUiDrawer& rDrawer = *event.m_pDrawer;
    // The background goes first so that the text is drawn over it.
    if (m_bBlackBackground && m_pScene)
        m_pScene->DrawTextBgTexture(rDrawer, xCIntRect(rDrawer.m_i2ClientOrigin, m_pLabel->GetClientSize()),
                                    m_pLabel->GetAlpha());
    m_pLabel->Draw(rDrawer);
}

void xCKmHudInventoryWnd::_Update(bool showCount, bool showMax, unsigned count, unsigned maximum, xSTime const& time,
                                  xCKmInventoryGo const& inventory, float x, float y, float size)
{
    float const dt = time.m_fDelta;
    xCUIWindow const* const pParent = GetParent();
    float const W = pParent ? float(pParent->GetWidth()) : 0.0f;
    float const H = pParent ? float(pParent->GetHeight()) : 0.0f;
    // Multiplying a by H gives W again, so vertical fractions are also measured in screen widths.
    // Without a parent height the ratio falls back to 1 instead of dividing by zero.
    float const a = H > 0.0f ? W / H : 1.0f;

    // 1. The bounce.
    float b = 0.0f;
    // A negative time means no bounce. Otherwise it runs from 0 to 1 along half a sine wave,
    // peaking at 0.5; a speed of 2 makes that last half a second. A change found in step 2 shows
    // from the next frame.
    if (m_fBounceTime >= 0.0f)
    {
        b = std::sin(c_fPi * m_fBounceTime) * size * inventory.m_fBounceIntensity;
        m_fBounceTime += dt * inventory.m_fBounceSpeed;
        if (m_fBounceTime > 1.0f)
            m_fBounceTime = -1.0f;
    }
    // 2. A change restarts it.
    if (count != m_uDisplayedCount)
    {
        // Both numbers are taken over together, so a count and a maximum that change in the same
        // frame cause one bounce.
        m_fBounceTime = 0.0f;
        m_uDisplayedCount = count;
        m_uDisplayedMax = maximum;
    }
    else if (maximum != m_uDisplayedMax)
    {
        m_fBounceTime = 0.0f;
        m_uDisplayedMax = maximum;
    }
    // 3. The tremble grows as sanity drops; the third phase is kept running.
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(inventory.GetScene());
    float const r = pScene ? pScene->GetUiFeedbackSanityRatio() : 1.0f;
    xCVec3 const f = inventory.m_oHudSanityMoveFrequency.Compute(r);
    xCVec3 const i = inventory.m_oHudSanityMoveIntensity.Compute(r);
    // The advanced phases stay local until step 5 stores them, so the noise stands still while x
    // is -1.
    float afPhases[3] = {m_afNoisePhases[0] + dt * f.m_fX, m_afNoisePhases[1] + dt * f.m_fY,
                         m_afNoisePhases[2] + dt * f.m_fZ};
    float const nx = xCPerlinNoise1d::InterpolatedNoise25(afPhases[0]) * i.m_fX;
    float const ny = xCPerlinNoise1d::InterpolatedNoise25(afPhases[1]) * i.m_fY;
    // 4. The slide.
    float fSlide = 0.0f;
    if (m_fSlideTimer > 0.0f)
    {
        m_fSlideTimer = std::max(0.0f, m_fSlideTimer - 2.0f * dt);
        // The timer falls from 1 to 0 in half a second, and the cosine eases both ends. At 1, s is
        // 1 and gives the end offset; at 0.5 it is 0.5; at 0 the start offset remains. From start
        // 0 and end 2, halfway is one icon size.
        float const s = std::clamp((1.0f - std::cos(c_fPi * m_fSlideTimer)) * 0.5f, 0.0f, 1.0f);
        fSlide = ((1.0f - s) * m_fSlideStart + s * m_fSlideEnd) * size;
    }
    // 5. The position, unless it is placed elsewhere.
    if (x != -1.0f)
    {
        // Only x is smoothed: at a frame time of 0.02, k is 0.1 and x covers a tenth of the
        // remaining way. The vertical position is taken directly, so the slide is not delayed.
        float const k = c_fSmoothRate * dt;
        m_afSmoothPos[0] = k * (x + nx) + (1.0f - k) * m_afSmoothPos[0];
        m_afSmoothPos[1] = y + ny + fSlide;
        SetPosition(xCInt2(xInt32(W * m_afSmoothPos[0] - b * 0.5f), xInt32(a * H * (m_afSmoothPos[1] - b * 0.5f))));
        for (unsigned u = 0; u < 3; ++u)
            m_afNoisePhases[u] = afPhases[u];
    }
    // 6. The bounce stretches the icon.
    SetSize(xInt32(W * size + b), xInt32(a * H * (size + b)), false);
    // 7. The count.
    if (!m_pLabel)
        return;
    m_pLabel->_SetVisible(showCount, false);
    if (showCount)
    {
        // The text is built from the displayed numbers that step 2 has just brought up to date,
        // such as 3/5 when the maximum is shown.
        std::string sText = std::to_string(m_uDisplayedCount);
        if (showMax)
            sText += "/" + std::to_string(m_uDisplayedMax);
        m_pLabel->SetTitle(xCTStr<char>(sText.c_str()));
    }
}
