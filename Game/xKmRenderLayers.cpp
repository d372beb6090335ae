// The game's render layers: their registrations.
#include "Game/xKmRenderLayers.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

// Registers three render layer classes with the reflection system and answers the queries about
// their type. GetMetaClass returns the pointer that xCTRegisterClass holds for the same class, so
// each getter relies on the registration above it, while GetClassId returns the constant in its
// class's scope.
xREGISTER_CLASS(xCKmOutlineBlitRenderLayer);
xREGISTER_CLASS(xCKmGlowRenderLayer);
xREGISTER_CLASS(xCKmShadowRenderLayer);

xIMetaClass* xCKmOutlineBlitRenderLayer::GetMetaClass() const
{
    return xCTRegisterClass<xCKmOutlineBlitRenderLayer>::ms_pMetaClass;
}
xUInt32 xCKmOutlineBlitRenderLayer::GetClassId() const { return c_u32MetaClassId; }

xIMetaClass* xCKmGlowRenderLayer::GetMetaClass() const { return xCTRegisterClass<xCKmGlowRenderLayer>::ms_pMetaClass; }
xUInt32 xCKmGlowRenderLayer::GetClassId() const { return c_u32MetaClassId; }

xIMetaClass* xCKmShadowRenderLayer::GetMetaClass() const
{
    return xCTRegisterClass<xCKmShadowRenderLayer>::ms_pMetaClass;
}
xUInt32 xCKmShadowRenderLayer::GetClassId() const { return c_u32MetaClassId; }
