// Game-object class editions and the creatable-class rules built on them.
#include "Common/Game/Framework/xGameObjectEdition.h"

#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Game/Framework/xGameObjectClassData.h"
#include "Common/Kernel/Application/xPlatform.h"

namespace
{
// Passes on the classes that can be created.
class xCCreatableFilter
{
public:
    // Only a reference to the call is kept, so the call must outlive the filter.
    explicit xCCreatableFilter(xCTCall1<xIMetaClass const&, xIteration::EType> const& call) : m_rCall(call) {}

    xIteration::EType Visit(xIMetaClass const& metaClass)
    {
        // A class that can't be created answers eContinue, so it is skipped without ending the
        // walk. No reason text is asked for, as only the yes or no matters here.
        if (!xCGameObjectEdition::CanMetaClassBeCreated(metaClass, nullptr))
            return xIteration::eContinue;
        return m_rCall(metaClass);
    }

private:
    xCTCall1<xIMetaClass const&, xIteration::EType> const& m_rCall;
};
} // namespace

bool xCGameObjectEdition::CanBeCreated(xCTString<char>* reason) const
{
    // The reason is written on success too: an empty marker clears whatever text the caller had in
    // it.
    if (reason)
        *reason = m_sMarker;
    return m_sMarker.IsEmpty();
}

xCGameObjectEdition const& xCGameObjectEdition::Default()
{
    static xCGameObjectEdition const s_oEdition;
    return s_oEdition;
}

xCGameObjectEdition const& xCGameObjectEdition::WorkInProgress()
{
    static xCGameObjectEdition const s_oEdition("Work in progress"_xs);
    return s_oEdition;
}

xCGameObjectEdition const& xCGameObjectEdition::Internal()
{
    static xCGameObjectEdition const s_oEdition("Internal"_xs);
    // In launch mode 0 this is the empty default marker, so the class can be created. AttachTo
    // copies what it is given, so a class keeps the choice made when it was attached.
    return xPlatform::GetLaunchMode() != 0 ? s_oEdition : Default();
}

xCGameObjectEdition const& xCGameObjectEdition::GetOf(xIMetaClass const& metaClass)
{
    xCGameObjectEdition const* const pEdition =
        _xFindGameObjectClassData<xCGameObjectEdition>(metaClass, c_uGameObjectEditionMetaItemUserDataId);
    return pEdition ? *pEdition : Default();
}

void xCGameObjectEdition::AttachTo(xIMetaClass const& metaClass, xCGameObjectEdition const& edition)
{
    // Presentation data, not part of the class's identity: attached to a
    // class handed out as constant.
    _xAttachGameObjectClassData(const_cast<xIMetaClass&>(metaClass), c_uGameObjectEditionMetaItemUserDataId, edition);
}

bool xCGameObjectEdition::CanMetaClassBeCreated(xIMetaClass const& metaClass, xCTString<char>* reason)
{
    // The order decides the reason: a class both abstract and obsolete reports "Abstract", and its
    // edition is not consulted.
    if (metaClass.IsAbstract())
    {
        if (reason)
            *reason = "Abstract"_xs;
        return false;
    }
    if (metaClass.IsObsolete())
    {
        if (reason)
            *reason = "Obsolete"_xs;
        return false;
    }
    return GetOf(metaClass).CanBeCreated(reason);
}

void xCGameObjectEdition::IterateCreatableClasses(xIMetaClass const& baseClass,
                                                  xCTCall1<xIMetaClass const&, xIteration::EType> const& call)
{
    // The lister calls back through the address of this local filter, which is valid only until
    // this method returns. An eStop from the caller's call passes through Visit unchanged.
    xCCreatableFilter oFilter(call);
    xCMetaClassLister::GrabInstance().IterateAllInheritedClasses(
        baseClass, xCTCall1<xIMetaClass const&, xIteration::EType>(&oFilter, &xCCreatableFilter::Visit));
}
