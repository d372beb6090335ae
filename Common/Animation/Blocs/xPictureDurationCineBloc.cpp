// The picture fade blocs.
#include "Common/Animation/Blocs/xPictureDurationCineBloc.h"

#include "Common/Animation/CameraBlocs/xCineBlocBlackBars.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIPicture.h"

// Blocs that show a texture in a picture window on the cinematic's desktop and drive its opacity
// from the bloc's time. LoadData requests the texture and makes the window hidden, Entering shows
// it, Update sets the opacity from ComputeAlphaAt, Exiting hides it and UnloadData destroys it.
// The base class owns the window and tracks whether data is loaded and the span is active, so that
// Ui_SetTexture can change the picture in any of these states. The two derived classes differ in
// their alpha curve and in the opacity they start with.
xREGISTER_CLASS(xIPictureDurationCineBloc);
xREGISTER_CLASS(xCPictureCineBlocFadeIn);
xREGISTER_CLASS(xCPictureCineBlocFadeOut);

namespace
{
// NaN fails the first comparison and so gives 0.
float _xClamp01(float value)
{
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}
} // namespace

void xIPictureDurationCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Picture duration cinematic bloc"_xs).Icon(xIcons::Texture).Version(1, 1);
    xMETA_PROPERTY(oClass, 0x069D8B40u, Ui_GetTexture, Ui_SetTexture).SetLabel("Picture"_xs);
    auto& rStill = xMETA_PROPERTY(oClass, 0x089E2D2Du, GetTimeToStayStill, Ui_SetTimeToStayStill);
    rStill.SetLabel("Time to stay still"_xs);
    rStill.SetUnit(xCUnit::S);
}

xIPictureDurationCineBloc::xIPictureDurationCineBloc(float duration) : xIDurationCineBloc(duration) {}

xIPictureDurationCineBloc::~xIPictureDurationCineBloc()
{
    // Covers a bloc destroyed while its data is still loaded; UnloadData nulls the pointer, so the
    // window is not destroyed twice.
    if (m_pPicture)
        m_pPicture->DestroyAndDelete();
}

bool xIPictureDurationCineBloc::Serialize(xISerializer& serializer)
{
    if (!xIDurationCineBloc::Serialize(serializer) || !m_rrTexture.Serialize(serializer, "m_rrTexture"))
        return false;
    // The loaded class info is asked for only when loading. Data of minor 0 has no still time, and
    // the member then keeps its present value.
    bool const bStill =
        serializer.IsSaving() || serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() >= 1;
    return !bStill || serializer.Serialize(m_fTimeToStayStill, "m_fTimeToStayStill");
}

void xIPictureDurationCineBloc::LoadData()
{
    // Set even if no picture can be made below, because Ui_SetTexture creates a window only once
    // this flag is true.
    m_bDataLoaded = true;
    if (!m_rrTexture.IsEmpty())
        m_pTexture = xCTexture::Request(m_rrTexture, m_oRequest);
    xCUIDesktop* const pDesktop = xGetCineBlocDesktop(m_pCinematic);
    // A window that already exists is kept, so a repeated call does not add a second one.
    if (m_pTexture.IsNull() || m_pTexture->IsDefaultContent() || !pDesktop || m_pPicture)
        return;
    m_pPicture = pDesktop->AddPicture(m_pTexture);
    if (!m_pPicture)
        return;
    // Stays hidden until Entering, since loading happens ahead of the span.
    m_pPicture->_SetVisible(false, true);
    m_pPicture->SetFlags(xCUIWindow::eFlagHittable, false);
}

void xIPictureDurationCineBloc::UnloadData()
{
    if (m_pPicture)
        m_pPicture->DestroyAndDelete();
    m_pPicture = nullptr;
    m_pTexture.Release();
    m_bDataLoaded = false;
}

void xIPictureDurationCineBloc::Entering(xSTime const&)
{
    // Recorded even without a window, so a picture made by Ui_SetTexture during the span appears
    // at once.
    m_bActive = true;
    if (m_pPicture)
        m_pPicture->_SetVisible(true, true);
}

void xIPictureDurationCineBloc::Exiting(xSTime const&)
{
    if (m_pPicture)
        m_pPicture->_SetVisible(false, true);
    m_bActive = false;
}

void xIPictureDurationCineBloc::Ui_SetTimeToStayStill(float time)
{
    // With a duration of 2, a time of 3 becomes 2 and -1 becomes 0. A duration shortened later
    // does not clamp it again; ComputeAlphaAt handles a still time longer than the span.
    m_fTimeToStayStill = time <= 0.0f ? 0.0f : (time >= m_fDuration ? m_fDuration : time);
}

void xIPictureDurationCineBloc::Ui_SetTexture(xCResourceRef const& reference)
{
    m_pTexture.Release();
    m_rrTexture = reference;
    // The assigned reference is a general one, so the texture class is set on it again before any
    // request.
    m_rrTexture.SetResourceClass(xCTRegisterClass<xCTexture>::MetaClass());
    // Before LoadData only the reference is kept; LoadData requests the texture from it.
    if (!m_bDataLoaded)
        return;
    if (!m_rrTexture.IsEmpty())
        m_pTexture = xCTexture::Request(m_rrTexture, m_oRequest);
    bool const bLoaded = !m_pTexture.IsNull() && !m_pTexture->IsDefaultContent();
    // An empty reference or default content removes the window instead of leaving the old picture
    // up.
    if (!bLoaded)
    {
        if (m_pPicture)
            m_pPicture->DestroyAndDelete();
        m_pPicture = nullptr;
        return;
    }
    if (m_pPicture)
    {
        // The window is reused and only its texture is swapped; the member is typed as a plain
        // window, hence the cast.
        if (auto* const pPicture = dynamic_cast<xCUIPicture*>(m_pPicture))
            pPicture->SetTexture(m_pTexture);
    }
    else if (xCUIDesktop* const pDesktop = xGetCineBlocDesktop(m_pCinematic))
    {
        m_pPicture = pDesktop->AddPicture(m_pTexture);
        if (m_pPicture)
            m_pPicture->SetFlags(xCUIWindow::eFlagHittable, false);
    }
    // Follows the span: visible at once while the bloc is active, otherwise hidden until Entering.
    if (m_pPicture)
        m_pPicture->_SetVisible(m_bActive, true);
}

// Used by the derived Entering methods to set the first opacity, so the picture does not wait for
// Update to get it.
void xIPictureDurationCineBloc::_ShowFitted(float alpha)
{
    if (!m_pPicture)
        return;
    m_pPicture->_SetVisible(true, true);
    m_pPicture->FitToParent(false, 0);
    m_pPicture->SetOpacity(alpha);
}

void xCPictureCineBlocFadeIn::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Picture fade in"_xs).Version(1, 0);
}

float xCPictureCineBlocFadeIn::ComputeAlphaAt(float time) const
{
    float const D = GetDuration();
    float const S = _GetStill();
    // Also keeps the divisor below above zero. With D = 4 and S = 1, time 0.5 gives 1, time 2.5
    // gives 1 - 1.5 / 3 = 0.5 and time 4 gives 0.
    if (D <= S || time < S)
        return 1.0f;
    return _xClamp01(1.0f - (time - S) / (D - S));
}

void xCPictureCineBlocFadeIn::Entering(xSTime const& time)
{
    xIPictureDurationCineBloc::Entering(time);
    _ShowFitted(1.0f);
}

void xCPictureCineBlocFadeIn::Update(xSTime const& time)
{
    if (m_pPicture)
        m_pPicture->SetOpacity(ComputeAlphaAt(time.m_fTotal));
}

void xCPictureCineBlocFadeIn::GetUiPoints(xCTVector<xCVec2>& points) const
{
    // The curve's height is 1 minus the alpha: 0 while the picture is opaque, 1 once it has faded
    // away.
    points.Clear();
    points.AddCopy(xCVec2(0.0f, 0.0f));
    points.AddCopy(xCVec2(m_fTimeToStayStill, 0.0f));
    points.AddCopy(xCVec2(GetDuration(), 1.0f));
}

void xCPictureCineBlocFadeIn::Ui_SetTexture(xCResourceRef const& reference)
{
    xIPictureDurationCineBloc::Ui_SetTexture(reference);
    // The base may have just made a new window, which Entering has not fitted if the span is
    // already running.
    if (m_pPicture)
        m_pPicture->FitToParent(false, 0);
}

void xCPictureCineBlocFadeOut::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Picture fade out"_xs).Version(1, 0);
}

float xCPictureCineBlocFadeOut::ComputeAlphaAt(float time) const
{
    float const D = GetDuration();
    float const S = _GetStill();
    // The mirror of the fade in, with the still time at the end. With D = 4 and S = 1, time 1.5
    // gives 1.5 / 3 = 0.5, and from time 3 on the alpha is 1.
    if (D <= S || time > D - S)
        return 1.0f;
    return _xClamp01(time / (D - S));
}

void xCPictureCineBlocFadeOut::Entering(xSTime const& time)
{
    xIPictureDurationCineBloc::Entering(time);
    // Starts transparent; if the still time fills the whole span, the first Update makes the
    // picture opaque.
    _ShowFitted(0.0f);
}

void xCPictureCineBlocFadeOut::Update(xSTime const& time)
{
    if (m_pPicture)
        m_pPicture->SetOpacity(ComputeAlphaAt(time.m_fTotal));
}

void xCPictureCineBlocFadeOut::GetUiPoints(xCTVector<xCVec2>& points) const
{
    // Height is again 1 minus the alpha, so the curve falls from 1 to 0 and stays there for the
    // still time.
    points.Clear();
    points.AddCopy(xCVec2(0.0f, 1.0f));
    points.AddCopy(xCVec2(GetDuration() - m_fTimeToStayStill, 0.0f));
    points.AddCopy(xCVec2(GetDuration(), 0.0f));
}

void xCPictureCineBlocFadeOut::Ui_SetTexture(xCResourceRef const& reference)
{
    xIPictureDurationCineBloc::Ui_SetTexture(reference);
    if (m_pPicture)
        m_pPicture->FitToParent(false, 0);
}
