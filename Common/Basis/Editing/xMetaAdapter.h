// An adapter: gives an API object (an editor or tool interface, described by
// its own meta class) for the objects of a class, or for one field, under one
// aspect. A class lists its adapters newest first through the links each
// adapter carries.
#pragma once

#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Kernel/Containers/xNodeList.h"

class xCVariant;
class xIMetaAspect;
class xIMetaClass;

class xIMetaAdapter : public xIMetaMember, public xCTNodeListNode<xIMetaAdapter>
{
public:
    xIMetaAdapter() : xIMetaMember(true, false, 0), m_pAspect(nullptr) {}
    // A copy is a fresh adapter: nothing of the source, in no list.
    xIMetaAdapter(xIMetaAdapter const&) : xIMetaAdapter() {}
    xIMetaAdapter& operator=(xIMetaAdapter const&) = delete;

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eAdapter; }
    // Clears the member part and forgets the aspect.
    void Clear() override
    {
        xIMetaMember::Clear();
        m_pAspect = nullptr;
    }

    // The meta class of the API the adapter gives, and the API object itself.
    virtual xIMetaClass const* GetApiMetaClass() const = 0;
    virtual void* GetApiPtr() const = 0;
    // Data the adapter keeps for one value and adapter index; 0 here.
    virtual xUIntPtr GetAdapterUserData(xCVariant const&, unsigned int) const { return 0; }

    xIMetaAspect* GetAspect() const { return m_pAspect; }
    void SetAspect(xIMetaAspect* aspect) { m_pAspect = aspect; }

private:
    xIMetaAspect* m_pAspect;
};

using xCMetaAdapterList = xCTNodeList<xIMetaAdapter>;
