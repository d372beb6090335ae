// The animation resource: registration, construction and its library.
#include "Common/Animation/Skeletal/xAnimation.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xCAnimation);

namespace
{
[[maybe_unused]] xCTLibrary<xCAnimation>* const s_pLibrary = &xGetAnimationLibrary();
} // namespace

xCTLibrary<xCAnimation>& xGetAnimationLibrary()
{
    static xCTLibrary<xCAnimation>* const s_pOnce = new xCTLibrary<xCAnimation>();
    return *s_pOnce;
}

void xCAnimation::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Animation"_xs).Version(1, 1); }

xCAnimation::xCAnimation() : m_oAnimBox(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)) {}

xCTResourcePtr<xCAnimation> xCAnimation::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCAnimation> pAnimation;
    xGetAnimationLibrary()._RequestResource(reference, request, pAnimation.GrabBaseHandle(), nullptr);
    return pAnimation;
}
