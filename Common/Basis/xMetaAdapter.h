// An adapter: gives an API object (an editor or tool interface, described by
// its own meta class) for the objects of a class under one aspect. A class
// lists its adapters newest first through the links each adapter carries.
#pragma once

#include "Common/Basis/xMetaMember.h"
#include "Common/Kernel/xNodeList.h"

class xIMetaAspect;
class xIMetaClass;

class xIMetaAdapter : public xIMetaMember, public xCTNodeListNode<xIMetaAdapter>
{
public:
    xIMetaAdapter() : xIMetaMember(true, false, 0), m_pAspect(nullptr) {}

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eAdapter; }

    // The meta class of the API the adapter gives, and the API object itself.
    virtual xIMetaClass const* GetApiMetaClass() const = 0;
    virtual void* GetApiPtr() const = 0;

    xIMetaAspect* GetAspect() const { return m_pAspect; }
    void SetAspect(xIMetaAspect* aspect) { m_pAspect = aspect; }

private:
    xIMetaAspect* m_pAspect;
};

using xCMetaAdapterList = xCTNodeList<xIMetaAdapter>;
