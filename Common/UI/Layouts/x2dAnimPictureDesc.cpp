// The layout element of an animated picture.
#include "Common/UI/Layouts/x2dAnimPictureDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIAnimPicture.h"
#include "Common/UI/xUILayoutWindow.h"

// Describes a looping picture animation, stores it with a versioned layout and builds the window
// that plays it. The editor's setters keep the frame numbers in order and inside the grid, while
// Serialize reads and writes the fields directly. The texture handle is derived from the picture
// reference: it is requested on loading, on game registration, on an editor change and again when
// the window is built, and released on unregistration.
xREGISTER_CLASS(xC2dAnimPictureDesc);

namespace
{
constexpr xUInt32 c_uCurrentMinor = 2;

unsigned _xClamp(unsigned value, unsigned low, unsigned high)
{
    return value < low ? low : value > high ? high : value;
}
} // namespace

void xC2dAnimPictureDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("2D anim picture"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/2dAnimPicture.png"_xs);
    oClass.Category("Anim Picture"_xs);
    xMETA_PROPERTY(oClass, 239194340u, Ui_GetPic, Ui_SetPic).SetLabel("Picture"_xs);
    xMETA_ATTRIBUTE(oClass, 239194341u, m_cColor);
    // Properties go through their accessors, so an edited grid or frame number is limited by the
    // setter; attributes are bound straight to the field.
    xMETA_PROPERTY(oClass, 240156343u, Ui_GetGridSize, Ui_SetGridSize);
    xMETA_ATTRIBUTE(oClass, 239194343u, m_bReceiveMouseEvents);
    xMETA_PROPERTY(oClass, 240156340u, Ui_GetDebugFrame, Ui_SetDebugFrame).SetHelp("Frame displayed in editor"_xs);
    xMETA_PROPERTY(oClass, 240156346u, Ui_GetStartFrame, Ui_SetStartFrame);
    xMETA_PROPERTY(oClass, 240156348u, Ui_GetStartLoopFrame, Ui_SetStartLoopFrame);
    xMETA_PROPERTY(oClass, 240156350u, Ui_GetEndFrame, Ui_SetEndFrame);
    xMETA_ATTRIBUTE(oClass, 239194347u, m_fFps).SetMin(0.0000001f);
    oClass.Category(""_xs);
}

bool xC2dAnimPictureDesc::Serialize(xISerializer& serializer)
{
    if (!xC2dElementDesc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xC2dAnimPictureDesc>::ms_pMetaClass;
    // Saving uses the registered version, or the constant when the class has no meta class yet;
    // loading uses the version stored with the data. The reads below must keep the order of the
    // writes, since the fields are passed with empty names.
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uCurrentMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_rrPicture.Serialize(serializer, "") || !m_u2GridSize.Serialize(serializer, "") ||
        !xSTSerialize<xCColor>::Serialize(serializer, m_cColor, "") ||
        !serializer.Serialize(m_bReceiveMouseEvents, ""))
        return false;
    // Data of minor version 0 or 1 has no debug frame here; reading one would take the start
    // frame's bytes and shift everything after it.
    if (uMinor >= 2 && !serializer.Serialize(m_uDebugFrame, ""))
        return false;
    if (!serializer.Serialize(m_uStartFrame, ""))
        return false;
    if (uMinor >= 1)
    {
        if (!serializer.Serialize(m_uStartLoopFrame, ""))
            return false;
    }
    else if (!bSaving)
        m_uStartLoopFrame = m_uStartFrame;
    if (!serializer.Serialize(m_uEndFrame, "") || !serializer.Serialize(m_fFps, ""))
        return false;
    // The request waits until every field has been read, so a failed load returns before it.
    if (!bSaving && !m_rrPicture.IsEmpty())
        m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
    return true;
}

void xC2dAnimPictureDesc::OnGameRegister()
{
    xC2dElementDesc::OnGameRegister();
    if (!m_rrPicture.IsEmpty())
        m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
}

void xC2dAnimPictureDesc::OnGameUnregister()
{
    xC2dElementDesc::OnGameUnregister();
    m_hPicture.Release();
}

xCUIWindow* xC2dAnimPictureDesc::Create2dElement(xCUIWindow& parent)
{
    xCUIWindow* pWindow = nullptr;
    // Without a picture a plain layout window takes the element's place, so the caller still gets
    // a window and the settings below apply to both kinds.
    if (m_rrPicture.IsEmpty())
        pWindow = parent.AddLayoutWindow();
    else
    {
        // The handle is requested again here with the flags for normal UI use, because Ui_SetPic
        // asks for the texture with the stretch flags.
        m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
        xCUIAnimPicture* const pPicture = new xCUIAnimPicture();
        parent.AddChild(*pPicture);
        pPicture->m_oTint = m_cColor;
        pPicture->m_oInput.m_uColumns = m_u2GridSize.m_uX;
        pPicture->m_oInput.m_uRows = m_u2GridSize.m_uY;
        pPicture->m_oInput.m_hTexture = m_hPicture;
        pPicture->m_oSequence.m_uFirst = m_uStartFrame;
        pPicture->m_oSequence.m_uLoopStart = m_uStartLoopFrame;
        pPicture->m_oSequence.m_uLast = m_uEndFrame;
        pPicture->m_oSequence.m_fFps = m_fFps;
        pPicture->m_oSequence.m_bLoop = true;
        pPicture->StartAutoPlay();
        pWindow = pPicture;
    }
    pWindow->SetAngle(m_fRotation);
    pWindow->SetFlags(xCUIWindow::eFlagClipChildren | xCUIWindow::eFlagFocusOnClick, false);
    // Of the three flags only this one follows the element: without mouse events the window is not
    // hittable.
    pWindow->SetFlags(xCUIWindow::eFlagHittable, m_bReceiveMouseEvents);
    return pWindow;
}

void xC2dAnimPictureDesc::Ui_SetPic(xCTResourceRef<xCTexture> const& picture)
{
    // The old handle goes first, so that an empty reference leaves no texture of the previous
    // picture behind.
    m_hPicture.Release();
    m_rrPicture = picture;
    if (!m_rrPicture.IsEmpty())
        m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUiStretch);
    Ui_OnModified();
}

void xC2dAnimPictureDesc::_KeepFramesInGrid()
{
    // Cells count from 0, so a 4 by 4 grid ends at 15. Both sides must be at least 1, as
    // Ui_SetGridSize ensures: a product of 0 would wrap to the largest unsigned value and limit
    // nothing.
    unsigned const uLast = m_u2GridSize.m_uX * m_u2GridSize.m_uY - 1;
    if (m_uEndFrame > uLast)
        m_uEndFrame = uLast;
    // The end is settled first because the start is measured against it, and the loop start
    // against both. When a grid shrinks to 2 by 2, start 5, loop start 6 and end 9 all become 3.
    if (m_uStartFrame > m_uEndFrame)
        m_uStartFrame = m_uEndFrame;
    m_uStartLoopFrame = _xClamp(m_uStartLoopFrame, m_uStartFrame, m_uEndFrame);
}

void xC2dAnimPictureDesc::Ui_SetGridSize(xCUInt2 const& size)
{
    m_u2GridSize = xCUInt2(size.m_uX < 1 ? 1u : size.m_uX, size.m_uY < 1 ? 1u : size.m_uY);
    _KeepFramesInGrid();
}

void xC2dAnimPictureDesc::Ui_SetEndFrame(unsigned frame)
{
    m_uEndFrame = frame;
    _KeepFramesInGrid();
}

void xC2dAnimPictureDesc::Ui_SetStartFrame(unsigned frame)
{
    // A start past the end stops at the end instead of pushing it, and the loop start then follows
    // into the new range: with end 7, a start of 9 gives 7 for both.
    m_uStartFrame = frame < m_uEndFrame ? frame : m_uEndFrame;
    m_uStartLoopFrame = _xClamp(m_uStartLoopFrame, m_uStartFrame, m_uEndFrame);
}

void xC2dAnimPictureDesc::Ui_SetStartLoopFrame(unsigned frame)
{
    m_uStartLoopFrame = _xClamp(frame, m_uStartFrame, m_uEndFrame);
}

void xC2dAnimPictureDesc::Ui_SetDebugFrame(unsigned frame)
{
    // A frame past the end goes to the loop start and not to the end: with loop start 2 and end 7,
    // frame 8 becomes 2.
    m_uDebugFrame = frame > m_uEndFrame ? m_uStartLoopFrame : frame;
}

float xC2dAnimPictureDesc::GetDefaultAspectRatio() const
{
    xCTexture const* const pPicture = m_hPicture.Get();
    // A square is assumed until the texture is loaded; a height of 0 has no ratio.
    if (!pPicture || !pPicture->IsLoaded() || pPicture->GetDimensions().m_uY == 0)
        return 1.0f;
    float const fRatio = pPicture->GetAspectRatio();
    if (m_u2GridSize.m_uX == 0)
        return fRatio;
    // The picture's ratio is turned into that of one cell: a 400 by 200 picture has ratio 2, and
    // with 4 columns and 2 rows a cell is 100 by 100, so the result is 2 * 2 / 4 = 1.
    return fRatio * float(m_u2GridSize.m_uY) / float(m_u2GridSize.m_uX);
}

void xC2dAnimPictureDesc::BuildShortName(xCTString<char>& name) const
{
    if (!m_sIdentifier.IsEmpty())
        name = m_sIdentifier;
    else if (!m_rrPicture.IsEmpty())
        name = m_rrPicture.GetFileName();
    if (name.IsEmpty())
        xISerializable::BuildShortName(name);
}

void xC2dAnimPictureDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                                        xCDebugDrawInfo const& info) const
{
    // The outline only: this layer's preview draws no textures.
    DebugDrawSelfLine(root, parent, 0, m_cColor, 1.0f, renderer, info);
}
