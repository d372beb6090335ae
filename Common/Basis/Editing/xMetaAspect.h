// An aspect: one way of viewing the objects of a class (an editor view). Every
// root class gets a default aspect at start-up, which its derived classes
// share. Under an aspect a value may stand for several adapters (one subject
// each) and may show further values as its adapter children.
#pragma once

#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Containers/xVector.h"

class xIMetaField;

// A value shown under an aspect as one of its adapters.
struct xSAdapterChild
{
    xCVariant m_oValue;
    xIMetaAspect const* m_pAspect = nullptr;
    xUInt32 m_uAdapterIndex = 0;
};

class xIMetaAspect : public xIMetaMember
{
public:
    xIMetaAspect() : xIMetaMember(false, false, 0), m_bDefault(false) {}

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eAspect; }

    bool IsDefaultAspect() const { return m_bDefault; }
    void SetDefaultAspect(bool isDefault) { m_bDefault = isDefault; }

    // How many adapters the value stands for under this aspect: 1 here.
    virtual unsigned GetAdaptersCount(xCVariant const& value) const;
    // Appends the values the subject shows as children; none here.
    virtual void GetAdapterChildren(xCSubject const& subject, xCTVector<xSAdapterChild>& children) const;
    // Whether the field is shown as an expression of this aspect; false here.
    virtual bool IsExpressionOfField(xIMetaField const& field) const;

    // Appends one subject per adapter: a copy of the value, this aspect and
    // adapter index 0, 1, ... in order.
    void GetAdapters(xCVariant const& value, xCTVector<xCSubject>& subjects) const;
    // Appends one subject per adapter child, in order.
    void GetAdapterChildren(xCSubject const& subject, xCTVector<xCSubject>& subjects) const;

private:
    bool m_bDefault;
};

// The plain aspect, with nothing of its own: the one root classes receive.
class xCBasicMetaAspect : public xIMetaAspect
{
};

// An aspect whose adapter count and children come from replaceable functions.
class xCCustomMetaAspect : public xIMetaAspect
{
public:
    using xTAdaptersCountGetter = unsigned (*)(xCVariant const& value);
    using xTAdapterChildrenGetter = void (*)(xCSubject const& subject, xCTVector<xSAdapterChild>& children);

    // One adapter, no children.
    xCCustomMetaAspect() : m_pfAdaptersCount(&GetOneAdapter), m_pfAdapterChildren(&GetNoAdapterChild) {}

    static unsigned GetOneAdapter(xCVariant const& value);
    static unsigned GetFourAdapters(xCVariant const& value);
    static void GetNoAdapterChild(xCSubject const& subject, xCTVector<xSAdapterChild>& children);

    xTAdaptersCountGetter GetAdaptersCountGetter() const { return m_pfAdaptersCount; }
    void SetAdaptersCountGetter(xTAdaptersCountGetter getter) { m_pfAdaptersCount = getter; }
    xTAdapterChildrenGetter GetAdapterChildrenGetter() const { return m_pfAdapterChildren; }
    void SetAdapterChildrenGetter(xTAdapterChildrenGetter getter) { m_pfAdapterChildren = getter; }

    unsigned GetAdaptersCount(xCVariant const& value) const override { return m_pfAdaptersCount(value); }
    void GetAdapterChildren(xCSubject const& subject, xCTVector<xSAdapterChild>& children) const override
    {
        m_pfAdapterChildren(subject, children);
    }
    using xIMetaAspect::GetAdapterChildren;

private:
    xTAdaptersCountGetter m_pfAdaptersCount;
    xTAdapterChildrenGetter m_pfAdapterChildren;
};
