// The lens-flare runtime pool and its settings group.
#include "Common/Game/Graphics/xLensFlareRuntimePool.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xRsSettings.h"
#include "Common/Game/Graphics/xLensFlareSettingsGroup.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"

// Links a pool to at most one render layer at a time and passes emission queries to a callback;
// the settings group names the base class of its settings. Each _AddPool is paired with one
// _RemovePool, made when the pool moves, is removed or is destroyed.
xREGISTER_CLASS(xCLensFlareSettingsGroup);

void xCLensFlareSettingsGroup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Lens flare settings"_xs).Version(1, 0);
}

xIMetaClass* xCLensFlareSettingsGroup::GetSettingsBaseClass() const
{
    return xCTRegisterClass<xIRsSettings>::MetaClass();
}

// The layer is called here, so it must still exist unless the pool was removed first.
xCLensFlareRuntimePool::~xCLensFlareRuntimePool() { RemoveFromLayer(); }

void xCLensFlareRuntimePool::ComputeEmissionPositionAndDirection(xSLensFlareEmissionParam& param) const
{
    if (!m_oEmission.IsEmpty())
        m_oEmission(param);
}

void xCLensFlareRuntimePool::AddToLayer(xCLensRenderLayer& layer, bool depthTest)
{
    if (m_pLayer == &layer)
        return;
    RemoveFromLayer();
    m_pLayer = &layer;
    m_bDepthTest = depthTest;
    layer._AddPool();
}

void xCLensFlareRuntimePool::RemoveFromLayer()
{
    if (!m_pLayer)
        return;
    m_pLayer->_RemovePool();
    m_pLayer = nullptr;
}
