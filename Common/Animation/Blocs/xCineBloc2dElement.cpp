// The 2-D element blocs.
#include "Common/Animation/Blocs/xCineBloc2dElement.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIWindowMgr.h"

// Shows a text label or a picture on the first desktop while a cinematic bloc runs. The base owns
// the window's life: Entering has the derived class create it, Update sets its opacity and places
// it again, and Exiting or the destructor destroys it. The derived classes supply Create2dElement
// from resources requested earlier in LoadData. Setters store their value at once and touch the
// screen only when a window exists: placement changes go through _ReplaceWnd, while changes to the
// size, zoom or texture rebuild the window. All of this shares m_pWindow, which is null outside
// the span.
xREGISTER_CLASS(xICineBloc2dElement);
xREGISTER_CLASS(xCCineBloc2dText);
xREGISTER_CLASS(xCCineBloc2dPicture);

namespace
{
// The fraction of a length at which an alignment lies. It serves both axes, so vertically Left
// means the top, and a value other than Left or Center counts as 1, the right or bottom edge.
float _xAlignFactor(xEGfxAlign::Type align)
{
    return align == xEGfxAlign::Left ? 0.0f : (align == xEGfxAlign::Center ? 0.5f : 1.0f);
}

xCUIWindow* _xFirstDesktop()
{
    // Without a window manager there is no desktop; the callers then go on without a window.
    xCUIWindowMgr const* const pMgr = xCUIWindowMgr::GetInstance();
    return pMgr ? pMgr->GetDesktop(0) : nullptr;
}

bool _xSerializeAlign(xISerializer& serializer, xEGfxAlign::Type& align, char const* name)
{
    // Goes through a 32-bit integer so that the stored width does not depend on the enum's own
    // type; a failed read leaves the alignment as it was.
    xUInt32 uValue = xUInt32(align);
    if (!serializer.Serialize(uValue, name))
        return false;
    align = xEGfxAlign::Type(uValue);
    return true;
}
} // namespace

void xICineBloc2dElement::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2d cinematic bloc"_xs).Version(1, 2);
}

xICineBloc2dElement::~xICineBloc2dElement()
{
    // Covers a bloc deleted before Exiting has run; after Exiting the pointer is null.
    if (m_pWindow)
        m_pWindow->DestroyAndDelete();
}

bool xICineBloc2dElement::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !serializer.Serialize(m_fPosX, "m_fPosX") ||
        !serializer.Serialize(m_fPosY, "m_fPosY") || !serializer.Serialize(m_fDuration, "m_fDuration") ||
        !serializer.Serialize(m_fFadeDuration, "m_fFadeDuration"))
        return false;
    bool const bSaving = serializer.IsSaving();
    // The minor looked up is this class's own; the derived classes look up theirs by their own
    // ids. The 2 used while saving must match the version in StaticConstructor.
    xUInt32 const m = bSaving ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!bSaving && m == 0)
    {
        // The first form placed the element's centre relative to the parent's top-left corner.
        m_eHReference = m_eVReference = m_eHPivot = m_eVPivot = xEGfxAlign::Center;
        // The Center reference already adds 0.5, so the stored value loses it: an old 0.75 becomes
        // 0.25, and _ReplaceWnd computes 0.5 + 0.25 = 0.75 of the parent again.
        m_fPosX -= 0.5f;
        m_fPosY -= 0.5f;
    }
    if ((bSaving || m >= 1) &&
        (!serializer.Serialize(m_fSizeX, "m_fSizeX") || !serializer.Serialize(m_fSizeY, "m_fSizeY") ||
         !_xSerializeAlign(serializer, m_eHReference, "m_eHReference") ||
         !_xSerializeAlign(serializer, m_eVReference, "m_eVReference") ||
         !_xSerializeAlign(serializer, m_eHPivot, "m_eHPivot") || !_xSerializeAlign(serializer, m_eVPivot, "m_eVPivot")))
        return false;
    return !(bSaving || m >= 2) || serializer.Serialize(m_bMustFitParent, "m_bMustFitParent");
}

bool xICineBloc2dElement::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xICineBloc::OnLoadingChangedClassHierarchy(info))
        return true;
    // Only data recorded as exactly 1.0 is renamed; the old name with another version is left
    // unresolved and returns false.
    if (info.m_rsRecordedName == xCTStr<char>("xCCineBloc2dElement") && info.m_roRecordedVersion == xSClassInfo(1, 0))
    {
        info.m_rsRecordedName = "xICineBloc2dElement";
        return true;
    }
    return false;
}

void xICineBloc2dElement::GetUiPoints(xCTVector<xCVec2>& points) const
{
    GetFadeInOutPoints(points, m_fFadeDuration);
}

float xICineBloc2dElement::ComputeFadeAt(float time) const
{
    float const D = m_fDuration;
    float const F = m_fFadeDuration;
    // Written as a negated comparison so that a NaN fade, like a zero or negative one, gives full
    // opacity and never reaches the divisions.
    if (!(F > 0.0f))
        return 1.0f;
    float fValue = 1.0f;
    // With a duration of 2 and a fade of 0.5, the opacity is 0.5 both at 0.25 and at 1.75. The
    // fade-out is tested first, so it wins where the two overlap in a bloc shorter than twice its
    // fade.
    if (time > D - F)
        fValue = 1.0f - (time - (D - F)) / F;
    else if (time < F)
        fValue = 1.0f - (F - time) / F;
    // Damaged durations give no opacity outside [0, 1].
    return fValue > 0.0f ? (fValue < 1.0f ? fValue : 1.0f) : 0.0f;
}

void xICineBloc2dElement::_ReplaceWnd(bool allowFit)
{
    xCUIWindow* const w = m_pWindow;
    xCUIWindow* const p = w ? w->GetParent() : nullptr;
    if (!w || !p)
        return;
    // An element without height has no aspect: its other side stays.
    bool const bHasAspect = w->GetHeight() != 0;
    // The aspect must be read before either side is changed below.
    float const a = bHasAspect ? float(w->GetWidth()) / float(w->GetHeight()) : 0.0f;
    // A size of 0 means not set. When only one size is given, the other side follows the aspect: a
    // 200 by 100 window with m_fSizeX 0.5 in a parent 1000 wide becomes 500 by 250. With both
    // given, the aspect is ignored.
    if (m_fSizeX != 0.0f)
    {
        w->SetWidth(xFloatToIntSaturated(m_fSizeX * float(p->GetWidth())));
        if (m_fSizeY == 0.0f && bHasAspect && a != 0.0f)
            w->SetHeight(xFloatToIntSaturated(float(w->GetWidth()) / a));
    }
    if (m_fSizeY != 0.0f)
    {
        w->SetHeight(xFloatToIntSaturated(m_fSizeY * float(p->GetHeight())));
        if (m_fSizeX == 0.0f && bHasAspect)
            w->SetWidth(xFloatToIntSaturated(a * float(w->GetHeight())));
    }
    xCUIMargin const& rMargin = p->GetInnerMargin();
    // Positions from damaged data saturate rather than overflow.
    int x = xFloatToIntSaturated((_xAlignFactor(m_eHReference) + m_fPosX) *
                                 float(p->GetWidth() - rMargin.m_i32Left - rMargin.m_i32Right)) -
            xFloatToIntSaturated(_xAlignFactor(m_eHPivot) * float(w->GetWidth()));
    // The reference picks a point in the parent's inner area, and the pivot picks the point of the
    // element laid on it. With an inner height of 600, a Center reference, m_fPosY 0.25 and a
    // pivot factor of 1 on a window 100 high, y is 450 - 100 = 350.
    int const y = xFloatToIntSaturated((_xAlignFactor(m_eVReference) + m_fPosY) *
                                       float(p->GetHeight() - rMargin.m_i32Top - rMargin.m_i32Bottom)) -
                  xFloatToIntSaturated(_xAlignFactor(m_eVPivot) * float(w->GetHeight()));
    if (m_bMustFitParent && allowFit)
    {
        if (x < 0)
        {
            // The element may first shrink itself, as the text does through its zoom. This has to
            // come before the width is forced, because the text compares its current width with
            // the parent's.
            OnSizeProblems(p->GetSize());
            w->FitToParentWidth();
            x = 0;
        }
        w->EnsureFitsInParent(false);
    }
    w->SetPosition(xCInt2(x, y));
}

void xICineBloc2dElement::RebuildWindow()
{
    if (!m_pWindow)
        return;
    // The opacity is read before the window goes, so a rebuild in the middle of a fade does not
    // flash.
    float const fAlpha = m_pWindow->GetOpacity();
    m_pWindow->DestroyAndDelete();
    // Cleared before the new window is made, since there may be no desktop or the creation may
    // fail; the bloc then simply has no window.
    m_pWindow = nullptr;
    if (xCUIWindow* const pDesktop = _xFirstDesktop())
        m_pWindow = Create2dElement(*pDesktop);
    if (!m_pWindow)
        return;
    m_pWindow->SetOpacity(fAlpha);
    _ReplaceWnd(true);
}

void xICineBloc2dElement::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    xCUIWindow* const pDesktop = _xFirstDesktop();
    // A second Entering without an Exiting keeps the window it already has instead of losing track
    // of it.
    if (!pDesktop || m_pWindow)
        return;
    m_pWindow = Create2dElement(*pDesktop);
    if (!m_pWindow)
        return;
    m_pWindow->SetOpacity(1.0f);
    _ReplaceWnd(true);
}

void xICineBloc2dElement::Update(xSTime const& time)
{
    if (!m_pWindow)
        return;
    m_pWindow->SetOpacity(ComputeFadeAt(time.m_fTotal));
    _ReplaceWnd(true);
}

void xICineBloc2dElement::Exiting(xSTime const& time)
{
    if (m_pWindow)
        m_pWindow->DestroyAndDelete();
    // Clearing the pointer lets the next Entering create a window and keeps the destructor from
    // destroying this one twice.
    m_pWindow = nullptr;
    xICineBloc::Exiting(time);
}

void xICineBloc2dElement::SetPosX(float x)
{
    m_fPosX = x;
    _ReplaceWnd(true);
}

void xICineBloc2dElement::SetPosY(float y)
{
    m_fPosY = y;
    _ReplaceWnd(true);
}

// Rebuilds rather than only placing again: _ReplaceWnd skips a size of 0, so going back to 0 needs
// a new window to recover the element's natural width.
void xICineBloc2dElement::SetSizeX(float x)
{
    m_fSizeX = x;
    RebuildWindow();
}

void xICineBloc2dElement::SetSizeY(float y)
{
    m_fSizeY = y;
    RebuildWindow();
}

// The position offset is kept, so going from Left to Center moves the element right by half the
// parent's inner width.
void xICineBloc2dElement::SetHReference(xEGfxAlign::Type align)
{
    m_eHReference = align;
    _ReplaceWnd(true);
}

void xICineBloc2dElement::SetVReference(xEGfxAlign::Type align)
{
    m_eVReference = align;
    _ReplaceWnd(true);
}

// Changes which point of the element sits on the reference: going from Left to Right moves it left
// by its own width.
void xICineBloc2dElement::SetHPivot(xEGfxAlign::Type align)
{
    m_eHPivot = align;
    _ReplaceWnd(true);
}

void xICineBloc2dElement::SetVPivot(xEGfxAlign::Type align)
{
    m_eVPivot = align;
    _ReplaceWnd(true);
}

void xICineBloc2dElement::SetMustFitParent(bool fit)
{
    m_bMustFitParent = fit;
    _ReplaceWnd(true);
}

void xCCineBloc2dText::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2d text cinematic bloc"_xs).Icon(xIcons::Text).Version(1, 2);
}

bool xCCineBloc2dText::Serialize(xISerializer& serializer)
{
    if (!xICineBloc2dElement::Serialize(serializer) || !serializer.Serialize(m_sText, "m_sText") ||
        !serializer.Serialize(m_fZoom, "m_fZoom") || !xSTSerialize<xCColor>::Serialize(serializer, m_cColor, "m_cColor"))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const m = bSaving ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // The localised text came with minor 1 and the font with minor 2; older data leaves these
    // members as they were, and a new bloc then shows its fixed text.
    if ((bSaving || m >= 1) && (!m_rrLocalText.Serialize(serializer, "m_rrLocalText") ||
                                !serializer.Serialize(m_uSentenceIndex, "m_uSentenceIndex")))
        return false;
    return !(bSaving || m >= 2) || m_rrFont.Serialize(serializer, "m_rrFont");
}

void xCCineBloc2dText::BuildShortName(xCTString<char>& name) const { name = m_sText; }

void xCCineBloc2dText::LoadData()
{
    xICineBloc2dElement::LoadData();
    if (!m_rrLocalText.IsEmpty())
        m_pLocalText = xCLocalText::Request(m_rrLocalText, xCRscRequest::Default);
    if (!m_rrFont.IsEmpty())
        m_pFont = xCFont::Request(m_rrFont, xCRscRequest::Default);
}

xCUIWindow* xCCineBloc2dText::Create2dElement(xCUIWindow& parent)
{
    xCTStr<char> sText = m_sText;
    // A localised text that did not load shows the fixed text.
    if (!m_rrLocalText.IsEmpty() && !m_pLocalText.IsNull() && m_uSentenceIndex < m_pLocalText->GetSentencesCount())
        sText = m_pLocalText->GetSentence(m_uSentenceIndex);
    xCUILabel* const pLabel = parent.AddLabel(sText, false);
    if (!pLabel)
        return nullptr;
    // The reference is tested as well as the pointer, because emptying the reference does not
    // release a font loaded earlier.
    if (!m_rrFont.IsEmpty() && !m_pFont.IsNull())
        pLabel->SetFont(m_pFont);
    pLabel->SetTextZoom(m_fZoom);
    pLabel->SetTextColor(m_cColor);
    pLabel->SetTextVAlign(xEGfxAlign::Center);
    pLabel->SetTextHAlign(xEGfxAlign::Center);
    return pLabel;
}

void xCCineBloc2dText::OnSizeProblems(xCInt2 const& parentSize)
{
    auto* const pLabel = dynamic_cast<xCUILabel*>(m_pWindow);
    // Called by _ReplaceWnd when the left edge falls outside the parent, which a position alone
    // can cause, so the width is checked here too. A label 1000 wide at zoom 1.5 in a parent 800
    // wide gets 0.8 * 1.5 = 1.2. m_fZoom itself is not changed, so a rebuilt label starts from the
    // chosen zoom.
    if (pLabel && pLabel->GetWidth() > parentSize.m_iX && pLabel->GetWidth() > 0)
        pLabel->SetTextZoom(float(parentSize.m_iX) / float(pLabel->GetWidth()) * m_fZoom);
}

void xCCineBloc2dPicture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("2d text Cinematic picture"_xs).Icon(xIcons::Texture).Version(1, 0);
    // Texture and zoom are exposed through their setters, so an edit also rebuilds a visible
    // window.
    xMETA_PROPERTY(oClass, 0x025094A1u, GetTexRef, SetTexRef).SetLabel("Texture"_xs);
    xMETA_PROPERTY(oClass, 0x025094F8u, GetZoom, SetZoom).SetLabel("Zoom"_xs);
}

bool xCCineBloc2dPicture::Serialize(xISerializer& serializer)
{
    return xICineBloc2dElement::Serialize(serializer) && m_rrTexture.Serialize(serializer, "m_rrTexture") &&
           serializer.Serialize(m_fZoom, "m_fZoom");
}

void xCCineBloc2dPicture::BuildShortName(xCTString<char>& name) const { name = m_rrTexture.GetPath(); }

void xCCineBloc2dPicture::LoadData()
{
    xICineBloc2dElement::LoadData();
    if (!m_rrTexture.IsEmpty())
        m_pTexture = xCTexture::Request(m_rrTexture, xCTexture::RqUi);
}

xCUIWindow* xCCineBloc2dPicture::Create2dElement(xCUIWindow& parent)
{
    xCUIPicture* const pPicture = parent.AddPicture(m_pTexture);
    // Scales the size the new picture came with: 256 by 128 at zoom 0.5 gives 128 by 64.
    // _ReplaceWnd then takes its aspect from this size, and a relative size set on the bloc
    // overrides it.
    if (pPicture && m_fZoom != 1.0f)
        pPicture->SetSize(xFloatToIntSaturated(m_fZoom * float(pPicture->GetWidth())),
                          xFloatToIntSaturated(m_fZoom * float(pPicture->GetHeight())), true);
    return pPicture;
}

void xCCineBloc2dPicture::SetTexRef(xCResourceRef const& reference)
{
    m_pTexture.Release();
    m_rrTexture = reference;
    // As the fade blocs do: the new picture is requested while the data is loaded.
    if (m_bDataLoaded && !m_rrTexture.IsEmpty())
        m_pTexture = xCTexture::Request(m_rrTexture, xCTexture::RqUi);
    // The window was built from the previous texture, so it has to be made again; with no window
    // this does nothing.
    RebuildWindow();
}

void xCCineBloc2dPicture::SetZoom(float zoom)
{
    m_fZoom = zoom;
    // A new picture starts from its natural size; scaling the existing window would multiply the
    // new zoom onto the old one.
    RebuildWindow();
}
