// The black-bars bloc and its bars.
#include "Common/Animation/CameraBlocs/xCineBlocBlackBars.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIPicture.h"

// Shows two black pictures on the game's desktop for the span of the bloc and fades them at both
// ends. Entering creates the bars transparent, Update places them and then sets their opacity from
// the local time, and Exiting destroys them. The nested bar class does the window work and holds
// both pointers, so it also works without a bloc.
xREGISTER_CLASS(xCCineBlocBlackBars);

xCUIDesktop* xGetCineBlocDesktop(xCCinematic const* cinematic)
{
    xCGameScene const* const pScene = cinematic ? cinematic->m_oContext.m_pScene : nullptr;
    if (!pScene || !pScene->GetGame())
        return nullptr;
    // The cast gives null for a desktop of another type as well, so callers need a single null
    // test.
    return dynamic_cast<xCUIDesktop*>(cinematic->m_oContext.GetDesktop());
}

void xCCineBlocBlackBars::xCBlackBars::Create(xCUIDesktop& desktop)
{
    // Bars from an earlier Create go first, since overwriting the pointers would lose the only
    // handles this class has for deleting them.
    Destroy();
    xIRenderModule const* const pModule = xIRenderModule::GetInstance();
    xCTResourcePtr<xCTexture> const pBlack =
        pModule ? pModule->GetBuiltInTexture(xIRenderModule::eTextureBlack) : xCTResourcePtr<xCTexture>();
    m_pTop = desktop.AddPicture(pBlack);
    m_pBottom = desktop.AddPicture(pBlack);
    // The pictures stay invisible until an Update has placed them and set the real opacity.
    SetAlpha(0.0f);
}

void xCCineBlocBlackBars::xCBlackBars::SetAlpha(float alpha)
{
    for (xCUIWindow* pBar : {m_pTop, m_pBottom})
        if (pBar)
            pBar->SetOpacity(alpha);
}

// The negated comparisons also return 0 for a NaN aspect or ratio.
int xCCineBlocBlackBars::xCBlackBars::ComputeBarHeight(float aspect, int height, float ratio)
{
    // A desktop without height has no aspect to correct.
    if (height <= 0 || !(aspect < ratio) || !(ratio > 0.0f))
        return 0;
    // The band's height is the desktop's width divided by the ratio. For 1920 by 1080 and a ratio
    // of 2.35 that is 817, and (1080 - 817) / 2 gives bars of 131. The pixel lost to integer
    // division stays in the band.
    return (height - xFloatToIntSaturated(aspect * float(height) / ratio)) / 2;
}

void xCCineBlocBlackBars::xCBlackBars::ReplaceBars(xCUIDesktop& desktop, float ratio, bool behind)
{
    int const iHeight = ComputeBarHeight(desktop.GetAspectRatio(), desktop.GetHeight(), ratio);
    for (xCUIWindow* pBar : {m_pTop, m_pBottom})
        if (pBar)
        {
            pBar->FitToParent(false, 0);
            pBar->SetHeight(iHeight);
        }
    if (m_pBottom)
        m_pBottom->MoveToBottom(false);
    // Without the flag the stacking order is left as it stands; an earlier move to the back is not
    // undone here.
    if (!behind)
        return;
    for (xCUIWindow* pBar : {m_pTop, m_pBottom})
        if (pBar)
            pBar->SendToBack();
}

void xCCineBlocBlackBars::xCBlackBars::SetVisible(bool visible)
{
    for (xCUIWindow* pBar : {m_pTop, m_pBottom})
        if (pBar)
            pBar->_SetVisible(visible, true);
}

void xCCineBlocBlackBars::xCBlackBars::Destroy()
{
    // The loop runs over the addresses of the members so that they are themselves set to null. A
    // second call, such as the destructor's after Exiting, then finds nothing to delete.
    for (xCUIWindow** ppBar : {&m_pTop, &m_pBottom})
    {
        if (*ppBar)
            (*ppBar)->DestroyAndDelete();
        *ppBar = nullptr;
    }
}

void xCCineBlocBlackBars::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Black bars"_xs).Icon("Editor/Icon/icon-blackbars.png"_xs).Version(1, 1);
    auto& rFade = xMETA_ATTRIBUTE(oClass, 0x072D7AC2u, m_fFadeDuration);
    rFade.SetUnit(xCUnit::S);
    rFade.SetMin(0.0f);
    xMETA_ATTRIBUTE(oClass, 0x072E9FE3u, m_bBehindAllWindows);
}

// The bars cannot be copied, so the copy starts without them even while the source is showing its
// own.
xCCineBlocBlackBars::xCCineBlocBlackBars(xCCineBlocBlackBars const& other)
    : m_fFadeDuration(other.m_fFadeDuration), m_fDuration(other.m_fDuration), m_fAspectRatio(other.m_fAspectRatio),
      m_bBehindAllWindows(other.m_bBehindAllWindows)
{
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
}

bool xCCineBlocBlackBars::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !serializer.Serialize(m_fDuration, "m_fDuration") ||
        !serializer.Serialize(m_fFadeDuration, "m_fFadeDuration") ||
        !serializer.Serialize(m_fAspectRatio, "m_fAspectRatio"))
        return false;
    // Data of minor 0 holds no behind flag; the read is skipped and the member keeps its value,
    // which is true on a new bloc.
    bool const bBehind =
        serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    return !bBehind || serializer.Serialize(m_bBehindAllWindows, "m_bBehindAllWindows");
}

void xCCineBlocBlackBars::GetUiPoints(xCTVector<xCVec2>& points) const
{
    GetFadeInOutPoints(points, m_fFadeDuration);
}

float xCCineBlocBlackBars::ComputeAlphaAt(float time) const
{
    float const F = m_fFadeDuration;
    // A zero, negative or NaN fade means full opacity throughout and never reaches the divisions.
    if (!(F > 1e-7f))
        return 1.0f;
    // With a duration of 5 and a fade of 1, time 0.25 gives 0.25, time 3 gives 1 and time 4.5
    // gives 0.5. Where the two fades overlap, the fade-in wins.
    float fAlpha = 1.0f;
    if (time < F)
        fAlpha = time / F;
    else if (time > m_fDuration - F)
        fAlpha = (m_fDuration - time) / F;
    // Damaged durations give no opacity outside [0, 1].
    return fAlpha > 0.0f ? (fAlpha < 1.0f ? fAlpha : 1.0f) : 0.0f;
}

xCUIDesktop* xCCineBlocBlackBars::_GetDesktop() const
{
    return xGetCineBlocDesktop(m_pCinematic);
}

void xCCineBlocBlackBars::ReplaceBars()
{
    if (xCUIDesktop* const pDesktop = _GetDesktop())
        m_oBars.ReplaceBars(*pDesktop, m_fAspectRatio, m_bBehindAllWindows);
}

void xCCineBlocBlackBars::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (xCUIDesktop* const pDesktop = _GetDesktop())
        m_oBars.Create(*pDesktop);
}

void xCCineBlocBlackBars::Update(xSTime const& time)
{
    // Placement is repeated on each update, so the bars follow a desktop whose size changes during
    // the bloc.
    ReplaceBars();
    m_oBars.SetAlpha(ComputeAlphaAt(time.m_fTotal));
}

void xCCineBlocBlackBars::Exiting(xSTime const& time)
{
    m_oBars.Destroy();
    xICineBloc::Exiting(time);
}
