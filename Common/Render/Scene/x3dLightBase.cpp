// The light base: its reflection, its layer filter and its list links.
#include "Common/Render/Scene/x3dLightBase.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Pipeline/xRenderLayer.h"

// Declares the settings the lights share and links a light into one render-cache list at a time.
// Derived lights call _LinkInto and _Unlink as they enter and leave a graph, and the destructor
// unlinks as well.
xREGISTER_CLASS(xC3dLightBase);

void xC3dLightBase::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Light base"_xs);
    xMETA_ATTRIBUTE(oClass, 0x27530F, m_cColor).SetLabel("Color"_xs);
    xMETA_ATTRIBUTE(oClass, 0x275310, m_fAmbientIntensity).SetLabel("Ambient"_xs);
    xMETA_ATTRIBUTE(oClass, 0x275311, m_fDiffuseIntensity).SetLabel("Diffuse"_xs);
}

void xC3dLightBase::_DeclareDistance(xIMetaField& field, xCTStr<char> const& label)
{
    field.SetLabel(label);
    field.SetUnit(xCUnit::M);
    field.SetMin(0.0f);
}

xC3dLightBase::~xC3dLightBase()
{
    _Unlink();
}

bool xC3dLightBase::IsActiveOnLayer(xIRenderLayer const& layer) const
{
    return m_sForceRenderLayerName.IsEmpty() || layer.GetName() == m_sForceRenderLayerName;
}

void xC3dLightBase::_LinkInto(xCTNodeList<xC3dLightBase>& list)
{
    // Leaves any earlier list first, as one link can be in only one list.
    _Unlink();
    list.AddFirst(*this);
}

void xC3dLightBase::_Unlink()
{
    // A light also has a link as a child node; this reference picks the light link. Without a list
    // nothing happens.
    xCLightLink& rLink = *this;
    if (_xCNodeListBase* const pList = rLink.GetList())
        pList->_Remove(rLink);
}
