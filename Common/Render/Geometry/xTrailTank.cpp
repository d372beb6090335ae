// The trail tank's installation through the render module.
#include "Common/Render/Geometry/xTrailTank.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Module/xRenderModule.h"

xREGISTER_CLASS(xCTrailTank);

void xCTrailTank::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("RenderTarget"_xs);
}

xCTrailTank::~xCTrailTank() = default;

bool xCTrailTank::ReinstallAfterHardwareContextRestored()
{
    if (!InstallResource())
        return false;
    return xIResource::ReinstallAfterHardwareContextRestored();
}

bool xCTrailTank::Install()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->InstallTrailTank(*this);
}

bool xCTrailTank::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->UninstallTrailTank(*this);
}
