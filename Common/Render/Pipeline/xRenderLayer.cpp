// The render layer base.
#include "Common/Render/Pipeline/xRenderLayer.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <typeinfo>

xREGISTER_CLASS(xIRenderLayer);

xIRenderLayer::~xIRenderLayer()
{
    if (_xCNodeListBase* const pList = GetList())
        pList->_Remove(*this);
}

xIMetaClass* xIRenderLayer::GetMetaClass() const
{
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xIRenderLayer::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    return pMeta ? pMeta->GetId() : 0;
}

void xIRenderLayer::ComputeOrdering(xCTBuffer<xIRenderLayer* const> const&, xCTBuffer<xUInt32> const&) const {}
