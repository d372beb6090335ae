// The material override.
#include "Common/Render/Shading/xMaterialOverride.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Shading/xMaterial.h"

#include <typeinfo>

// Registers the override class for reflection, reports an instance's metaclass and id, and empties
// its two parameter sets.
xREGISTER_CLASS(xCMaterialOverride);

void xCMaterialOverride::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Material Override"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02648B58, m_oVxParams).SetLabel("Vertex"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02648B5A, m_oPxParams).SetLabel("Pixel"_xs);
}

xCMaterialOverride::xCMaterialOverride() = default;

xCMaterialOverride::~xCMaterialOverride() { m_pMaterial.Release(); }

xIMetaClass* xCMaterialOverride::GetMetaClass() const
{
    // typeid(*this) gives the dynamic type, so a derived override is looked up as itself.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xCMaterialOverride::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

// The forced pass, user feature and material handle stay as they are, so IsEmpty is still false
// afterwards when a pass is forced.
void xCMaterialOverride::Clear()
{
    m_oVxParams.Clear();
    m_oPxParams.Clear();
}
