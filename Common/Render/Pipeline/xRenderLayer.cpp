// The render layer base.
#include "Common/Render/Pipeline/xRenderLayer.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"

#include <typeinfo>

// Implements what pipeline layers have in common: type lookup, target creation and per-frame
// target sizing. The creation methods all go through _CreateRt, which replaces the layer's target
// and lets a callable add or link its buffers under a lock. Afterwards Update resizes that target,
// either through the size callback or from the view and the size ratio.
xREGISTER_CLASS(xIRenderLayer);

namespace
{
char const* const c_szTag = "xRenderLayer";
} // namespace

xIRenderLayer::~xIRenderLayer()
{
    // A node left in the list after destruction would dangle, so the layer unlinks itself; the
    // list must therefore still exist when a linked layer is destroyed.
    if (_xCNodeListBase* const pList = GetList())
        pList->_Remove(*this);
}

xIMetaClass* xIRenderLayer::GetMetaClass() const
{
    // typeid on the dereferenced object gives the most derived type, so a derived layer is looked
    // up under its own class without overriding this.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xIRenderLayer::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

// The base declares no inputs and so leaves the levels alone; a layer that reads others has to
// override this to get them ordered before it.
void xIRenderLayer::ComputeOrdering(xCTBuffer<xIRenderLayer* const> const&, xCTBuffer<xUInt32> const&) const {}

void xIRenderLayer::Update(xCRenderPipeline&, xCGfxView const& view)
{
    xCRenderTarget* const pTarget = m_pRenderTarget.Get();
    if (!pTarget)
        return;
    if (!m_oSizeCall.IsEmpty())
    {
        // Starts from the target's current size, so a callback that writes nothing leaves the size
        // as it is.
        xCUInt2 u2Size = pTarget->GetSize();
        m_oSizeCall(view.GetSize(), u2Size);
        pTarget->UpdateSizeIfNeeded(u2Size);
    }
    else if (m_fSizeRatio > 0.0f)
        pTarget->UpdateSizeIfNeeded(view, m_fSizeRatio, m_bRoundUp);
}

xCUInt2 xIRenderLayer::ComputeTargetSize(xCGfxView const& view) const
{
    xCUInt2 const& u2View = view.GetSize();
    // A ratio of zero or less means the full view size here, whereas Update then leaves the
    // target's size alone.
    if (m_fSizeRatio <= 0.0f)
        return u2View;
    // The conversion drops fractions: a width of 1921 at ratio 0.5 gives 960.
    return xCUInt2(xUInt32(float(u2View.m_uX) * m_fSizeRatio), xUInt32(float(u2View.m_uY) * m_fSizeRatio));
}

// The callable runs before this returns, so the callers' lambdas can safely capture their
// parameters by reference.
template <class F>
void xIRenderLayer::_CreateRt(xCUInt2 const& size, F&& build)
{
    m_pRenderTarget = xCRenderTarget::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    xCRenderTarget* const pTarget = m_pRenderTarget.Get();
    if (!pTarget)
    {
        // The old handle has already been replaced, so a failed request leaves the layer without a
        // target and Update returns early.
        xLog(xSLogLevel::Error, c_szTag, "no render target for the layer \"%s\"", m_sName.Sz());
        return;
    }
    xCRscLocker oLock(*pTarget);
    // The size is set before build runs, because build adds or links buffers on a target that has
    // been created.
    pTarget->Create(size);
    build(*pTarget);
}

namespace
{
// Step 0 reads formats[0] for each buffer, so one format can serve them all; step 1 walks the
// array, and with count 3 reads entries 0, 1 and 2, so the array needs at least count entries.
void _CreateColors(xCRenderTarget& target, xSTexturePixelFormat::Type const* formats, unsigned step, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        target.CreateColor(formats[i * step], i);
}
} // namespace

void xIRenderLayer::CreateColorOnlyRt(xCUInt2 const& size, xSTexturePixelFormat::Type format, unsigned count)
{
    _CreateRt(size, [&](xCRenderTarget& target) { _CreateColors(target, &format, 0, count); });
}

void xIRenderLayer::CreateColorAndDepthRt(xCUInt2 const& size, xSTexturePixelFormat::Type format, unsigned count)
{
    _CreateRt(size,
              [&](xCRenderTarget& target)
              {
                  _CreateColors(target, &format, 0, count);
                  target.CreateDepth(xSTexturePixelFormat::eDepth, false);
              });
}

void xIRenderLayer::CreateColorOnlyRt(xCGfxView const& view, xSTexturePixelFormat::Type format, unsigned count)
{
    CreateColorOnlyRt(ComputeTargetSize(view), format, count);
}

void xIRenderLayer::CreateColorAndDepthRt(xCGfxView const& view, xSTexturePixelFormat::Type format, unsigned count)
{
    CreateColorAndDepthRt(ComputeTargetSize(view), format, count);
}

void xIRenderLayer::CreateColorsAndDepthRt(xCGfxView const& view, xSTexturePixelFormat::Type const* formats,
                                           unsigned count)
{
    _CreateRt(ComputeTargetSize(view),
              [&](xCRenderTarget& target)
              {
                  _CreateColors(target, formats, 1, count);
                  target.CreateDepth(xSTexturePixelFormat::eDepth, false);
              });
}

void xIRenderLayer::CreateEmptyRt(xCGfxView const& view)
{
    _CreateRt(ComputeTargetSize(view), [](xCRenderTarget&) {});
}

void xIRenderLayer::CreateLinkedColorAndDepth(xCGfxView const&, xCTexture& color, xCTexture& depth)
{
    // The view plays no part: the size comes from the colour texture alone.
    _CreateRt(color.GetDimensions(),
              [&](xCRenderTarget& target)
              {
                  target.LinkColor(color, 0);
                  target.LinkDepth(depth);
              });
}
