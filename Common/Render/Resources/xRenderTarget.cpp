// The render target resource: its textures, sizing and installation.
#include "Common/Render/Resources/xRenderTarget.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"

#include <cmath>

// Keeps a frame buffer's size and textures together and hands the frame buffer itself to the
// render module. Create stores the size and so has to come before CreateColor and CreateDepth,
// which size their new textures from it. Unlock reinstalls a target that is already installed,
// which is how later changes reach the module, and m_bNeedsCreation records that a new frame
// buffer is wanted. UpdateSizeIfNeeded carries a new size to the target, its colour 0 texture and
// its depth texture alike.
xREGISTER_CLASS(xCRenderTarget);

namespace
{
constexpr char const* c_szTag = "xRenderTarget";
// Lets GetColor return a reference even for an index out of range.
xCTResourcePtr<xCTexture> const s_pNoTexture;
} // namespace

void xCRenderTarget::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("RenderTarget"_xs).Version(1, 0);
    g_oRenderTargetLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
}

xCRenderTarget::xCRenderTarget() : m_bNeedsCreation(false), m_bColorCreated(false), m_bDepthCreated(false), m_u32GfxHandle(0) {}

xCRenderTarget::~xCRenderTarget() {}

xCTResourcePtr<xCRenderTarget> xCRenderTarget::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCRenderTarget> pTarget;
    g_oRenderTargetLibrary._RequestResource(reference, request, pTarget.GrabBaseHandle(), nullptr);
    return pTarget;
}

// Textures already in the slots keep their old size here; UpdateSizeIfNeeded is the call that
// resizes them as well.
void xCRenderTarget::Create(xCUInt2 const& size)
{
    m_u2Size = size;
    m_bNeedsCreation = true;
}

// The operation name goes into the log, so that a refused call can be told from the others.
bool xCRenderTarget::_CheckIndex(unsigned index, char const* operation) const
{
    if (index < c_uTextureCount)
        return true;
    xLog(xSLogLevel::Error, c_szTag, "%s refused: texture index %u of a render target", operation, index);
    return false;
}

void xCRenderTarget::_CreateTexture(unsigned index, xCTexture::EKind kind, xSTexturePixelFormat::Type format,
                                    xCRscRequest const& request)
{
    m_apTextures[index] = xCTexture::Request(c_rrDynamicResourceRef, request);
    xCTexture* const pTexture = m_apTextures[index].Get();
    if (!pTexture)
        return;
    // Held to the end of the function, so the setters' changes are gathered and an installed
    // texture is reinstalled once, not after each setter.
    xCRscLocker oLock(*pTexture);
    pTexture->SetKind(kind);
    pTexture->SetRtFlagGenerateMips(false);
    pTexture->SetPixelFormat(format);
    pTexture->SetUvClampMode(xSTextureUvClampMode::eClampToEdge);
    pTexture->SetDimensions(m_u2Size);
}

void xCRenderTarget::CreateColor(xSTexturePixelFormat::Type format, unsigned index, xCRscRequest const* request)
{
    if (!_CheckIndex(index, "CreateColor"))
        return;
    _CreateTexture(index, xCTexture::eKindRtColor, format, request ? *request : xCRscRequest::Default);
    m_bColorCreated = true;
}

void xCRenderTarget::CreateDepth(xSTexturePixelFormat::Type format, bool flag)
{
    // A copy, so that adding the flag does not alter the shared default request.
    xCRscRequest oRequest(xCRscRequest::Default);
    if (flag)
        oRequest.m_u32Flags |= c_u32DepthRequestFlag;
    _CreateTexture(c_uDepthIndex, xCTexture::eKindRtDepth, format, oRequest);
    m_bDepthCreated = true;
}

// The texture is taken with the size it has. A later UpdateSizeIfNeeded resizes it too when it
// sits in slot 0, which also affects its other users.
void xCRenderTarget::LinkColor(xCTResourcePtr<xCTexture> const& texture, unsigned index)
{
    if (!_CheckIndex(index, "LinkColor"))
        return;
    m_apTextures[index] = texture;
    m_bColorCreated = true;
}

void xCRenderTarget::LinkColor(xCTexture& texture, unsigned index) { LinkColor(xCTResourcePtr<xCTexture>(&texture), index); }

void xCRenderTarget::LinkDepth(xCTResourcePtr<xCTexture> const& texture)
{
    m_apTextures[c_uDepthIndex] = texture;
    m_bDepthCreated = true;
}

void xCRenderTarget::LinkDepth(xCTexture& texture) { LinkDepth(xCTResourcePtr<xCTexture>(&texture)); }

void xCRenderTarget::ModifyColorClampMode(xSTextureUvClampMode::Type mode, unsigned index)
{
    if (!_CheckIndex(index, "ModifyColorClampMode"))
        return;
    xCTexture* const pTexture = m_apTextures[index].Get();
    if (!pTexture)
        return;
    // Releasing this lock reinstalls an installed texture, but only when the mode differs from the
    // current one.
    xCRscLocker oLock(*pTexture);
    pTexture->SetUvClampMode(mode);
}

xCTResourcePtr<xCTexture> const& xCRenderTarget::GetColor(unsigned index) const
{
    return index < c_uTextureCount ? m_apTextures[index] : s_pNoTexture;
}

bool xCRenderTarget::UpdateSizeIfNeeded(xCUInt2 const& size)
{
    if (size == m_u2Size)
        return false;
    // The texture locks below are inner ones and end first, so the textures are reinstalled at the
    // new size before this lock ends and the target itself is reinstalled.
    xCRscLocker oLock(*this);
    m_u2Size = size;
    m_bNeedsCreation = true;
    for (unsigned uIndex : {0u, c_uDepthIndex})
        if (xCTexture* const pTexture = m_apTextures[uIndex].Get())
        {
            xCRscLocker oTextureLock(*pTexture);
            pTexture->SetDimensions(size);
        }
    return true;
}

bool xCRenderTarget::UpdateSizeIfNeeded(xCGfxView const& view, float scale, bool roundUp)
{
    // Written as a negated comparison so that NaN is refused as well; the second test refuses
    // infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale))
    {
        xLog(xSLogLevel::Error, c_szTag, "render target scale %g refused", double(scale));
        return false;
    }
    double dWidth = view.GetSize().m_uX, dHeight = view.GetSize().m_uY;
    if (roundUp)
    {
        // At scale 0.5 the extra is 1, so a width of 1001 gives 1002 × 0.5 = 501 where plain
        // truncation gives 500. At 0.25 the extra is 3 and the result is 251.
        double const dExtra = std::floor(1.0 / double(scale) - 1.0);
        dWidth += dExtra;
        dHeight += dExtra;
    }
    auto const ToSize = [scale](double value) {
        double const dScaled = value * double(scale);
        // Converting a double beyond the unsigned range is undefined in C++, hence the cap.
        return dScaled < 4294967295.0 ? unsigned(dScaled) : 0xFFFFFFFFu;
    };
    return UpdateSizeIfNeeded(xCUInt2(ToSize(dWidth), ToSize(dHeight)));
}

unsigned xCRenderTarget::GetVideoMemorySize() const
{
    unsigned uSize = 0;
    for (unsigned uIndex : {0u, c_uDepthIndex})
        if (xCTexture const* const pTexture = m_apTextures[uIndex].Get())
            uSize += pTexture->GetVideoMemorySize();
    return uSize;
}

void xCRenderTarget::Unlock()
{
    // There are no change flags as in xCTexture: every unlock of an installed target reinstalls
    // it, while the lock is still held.
    if (IsInstalled())
        InstallResource();
    xIResource::Unlock();
}

bool xCRenderTarget::ReinstallAfterHardwareContextRestored()
{
    InstallResource();
    return xIResource::ReinstallAfterHardwareContextRestored();
}

bool xCRenderTarget::Install()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->InstallRenderTarget(*this);
}

bool xCRenderTarget::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->UninstallRenderTarget(*this);
}
