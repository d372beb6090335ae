// The 3-D render module base.
#include "Common/Render/Module/x3dRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xREGISTER_CLASS(xI3dRenderModule);

xIMetaClass* xI3dRenderModule::GetMetaClass() const
{
    return xCTRegisterClass<xI3dRenderModule>::ms_pMetaClass;
}

xUInt32 xI3dRenderModule::GetClassId() const
{
    return c_u32MetaClassId;
}

void xI3dRenderModule::ApplyPrimitiveParams(xCMaterial const&, xCDrawPrimitiveEx const&, xCRenderContext const&,
                                            xCRenderEffect&)
{
    // Needs materials, draw primitives and parameter sets.
}
