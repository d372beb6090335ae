// Aspects: the adapters and adapter children a value shows under them.
#include "Common/Basis/Editing/xMetaAspect.h"

unsigned xIMetaAspect::GetAdaptersCount(xCVariant const&) const
{
    return 1;
}

void xIMetaAspect::GetAdapterChildren(xCSubject const&, xCTVector<xSAdapterChild>&) const
{
}

bool xIMetaAspect::IsExpressionOfField(xIMetaField const&) const
{
    return false;
}

void xIMetaAspect::GetAdapters(xCVariant const& value, xCTVector<xCSubject>& subjects) const
{
    // Asked once, through the virtual call, so an override sets the number of subjects. A count of
    // 4 gives indices 0 to 3; a count of 0 appends nothing.
    unsigned const uCount = GetAdaptersCount(value);
    for (unsigned i = 0; i < uCount; ++i)
        subjects.AddCopy(xCSubject(value, this, i));
}

void xIMetaAspect::GetAdapterChildren(xCSubject const& subject, xCTVector<xCSubject>& subjects) const
{
    // The virtual overload fills this local list, so overrides deal only in plain child records.
    // Each record brings its own aspect and index, which need not be those of the parent subject.
    xCTVector<xSAdapterChild> vChildren;
    GetAdapterChildren(subject, vChildren);
    for (xSAdapterChild const& rChild : vChildren)
        subjects.AddCopy(xCSubject(rChild.m_oValue, rChild.m_pAspect, rChild.m_uAdapterIndex));
}

unsigned xCCustomMetaAspect::GetOneAdapter(xCVariant const&)
{
    return 1;
}

unsigned xCCustomMetaAspect::GetFourAdapters(xCVariant const&)
{
    return 4;
}

void xCCustomMetaAspect::GetNoAdapterChild(xCSubject const&, xCTVector<xSAdapterChild>&)
{
}
