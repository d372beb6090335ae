// An aspect: one way of viewing the objects of a class (an editor view). Every
// root class gets a default aspect at start-up, which its derived classes share.
#pragma once

#include "Common/Basis/xMetaMember.h"

class xIMetaAspect : public xIMetaMember
{
public:
    xIMetaAspect() : xIMetaMember(true, false, 0), m_bDefault(false) {}

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eAspect; }

    bool IsDefaultAspect() const { return m_bDefault; }
    void SetDefaultAspect(bool isDefault) { m_bDefault = isDefault; }

private:
    bool m_bDefault;
};

// The plain aspect, with nothing of its own: the one root classes receive.
class xCBasicMetaAspect : public xIMetaAspect
{
};
