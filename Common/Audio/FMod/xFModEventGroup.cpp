// Event groups and group lists.
#include "Common/Audio/FMod/xFModEventGroup.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Turns a reference to an FMOD project plus group names into event data loaded before it is
// needed. Initialize loads the project, LoadData asks FMOD for the data and UnloadData gives it
// back; Terminate comes last, since freeing needs the project it drops. A single group resolves
// its FMOD pointer up front and again when the project reloads, while a list keeps names and hands
// them to FMOD at load time.
xREGISTER_CLASS(xCFModEventGroup);
xREGISTER_CLASS(xCFModEventGroupsListGroup);
xREGISTER_CLASS(xCFModEventGroupsList);

namespace
{
constexpr char const* c_szTag = "xFModEventGroup";
constexpr char c_szGroupIcon[] = "Editor/Icon/icon_fmod_group_32.png";

xCTResourcePtr<xCFModEventProject> xLoadProject(xCResourceRef const& reference)
{
    xCTResourcePtr<xCFModEventProject> hProject;
    _xLoadResourceByType(reference, *xTGetMetaClassOf<xCFModEventProject>(), hProject.GrabBaseHandle(), nullptr,
                         nullptr);
    return hProject;
}

// The version, written as the given value; a newer stored one fails, logged.
bool xSerializeVersion(xISerializer& serializer, unsigned current, char const* what, unsigned& stored)
{
    // Preset to the current version, so a writing serializer stores it and a reading one replaces
    // it. With current 1, a stored 0 or 1 passes and 2 fails; the callers here read the same
    // fields for every version that passes.
    stored = current;
    if (!serializer.Serialize(stored, "Version"))
        return false;
    if (stored > current)
    {
        xLog(xSLogLevel::Error, c_szTag, "%s: version %u is newer than this code reads", what, stored);
        return false;
    }
    return true;
}

FMOD::EventGroup* xFindGroup(xCFModEventProject const& project, xCTStr<char> const& name)
{
    FMOD::EventProject* const pProject = project.GetProject();
    FMOD::EventGroup* pGroup = nullptr;
    // The false tells FMOD not to cache the group's events during the lookup. A missing FMOD
    // project and an unknown name both come back as null.
    if (!pProject || pProject->getGroup(name.Sz(), false, &pGroup) != FMOD_OK)
        return nullptr;
    return pGroup;
}
} // namespace

// ---------------------------------------------------------------------------
// Groups

void xCFModEventGroup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("FMod event group"_xs).Icon(xCTStr<char>(c_szGroupIcon));
}

xCFModEventGroup::xCFModEventGroup() { m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>()); }

xCFModEventGroup::xCFModEventGroup(xCFModEventGroup const& other)
    : xISerializable(other), m_rrProject(other.m_rrProject), m_sGroupName(other.m_sGroupName),
      m_hProject(other.m_hProject)
{
}

xCFModEventGroup::~xCFModEventGroup() { _DropProject(); }

void xCFModEventGroup::_DropProject()
{
    // The callback is bound to this object, so it has to go before the object or the handle does.
    // A fresh copy shares the handle but is not initialized, so the flag keeps it from removing a
    // callback it did not add.
    if (m_hProject && m_bInitialized)
        m_hProject->RemoveEventCallback(xIResource::xTEventCall(this, &xCFModEventGroup::ProjectLoaded));
    m_hProject = xCTResourcePtr<xCFModEventProject>();
}

bool xCFModEventGroup::Serialize(xISerializer& serializer)
{
    unsigned uVersion = 0;
    if (!xISerializable::Serialize(serializer) || !xSerializeVersion(serializer, 1, "FMod event group", uVersion) ||
        !m_rrProject.Serialize(serializer, "m_rrProject") || !serializer.Serialize(m_sGroupName, "m_sGroupName"))
        return false;
    m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>());
    return true;
}

void xCFModEventGroup::_FindGroup()
{
    m_pGroup = m_hProject && !m_sGroupName.IsEmpty() ? xFindGroup(*m_hProject, m_sGroupName) : nullptr;
}

void xCFModEventGroup::Initialize()
{
    // Set before the early returns: with an empty reference or a failed load the object still
    // counts as initialized, just without a project.
    m_bInitialized = true;
    if (m_rrProject.IsEmpty())
        return;
    // A repeated Initialize first leaves the project it held, or that project would go on calling
    // this object.
    if (m_hProject)
        m_hProject->RemoveEventCallback(xIResource::xTEventCall(this, &xCFModEventGroup::ProjectLoaded));
    m_hProject = xLoadProject(m_rrProject);
    if (!m_hProject)
        return;
    m_hProject->AddEventCallback(xIResource::xTEventCall(this, &xCFModEventGroup::ProjectLoaded));
    _FindGroup();
}

void xCFModEventGroup::Terminate()
{
    // Must run while m_bInitialized is still true, because _DropProject removes the callback only
    // then.
    _DropProject();
    m_pGroup = nullptr;
    m_bInitialized = false;
}

bool xCFModEventGroup::LoadData()
{
    // Marked before any check, so a failed first load leaves requested true and loaded false. An
    // empty name succeeds with nothing loaded; a name that resolved to no group fails.
    m_bDataRequested = true;
    if (m_sGroupName.IsEmpty())
        return true;
    if (!m_pGroup)
        return false;
    if (!xFMod::ToStatus(m_pGroup->loadEventData(FMOD_EVENT_RESOURCE_STREAMS_AND_SAMPLES, FMOD_EVENT_DEFAULT)))
        return false;
    m_bDataLoaded = true;
    return true;
}

void xCFModEventGroup::UnloadData()
{
    m_bDataRequested = false;
    if (!m_bDataLoaded)
        return;
    // A null event frees the data of the whole group, and true waits for loading still under way.
    if (m_pGroup)
        xFMod::ToStatus(m_pGroup->freeEventData(nullptr, true));
    m_bDataLoaded = false;
}

void xCFModEventGroup::ProjectLoaded(xCRscEvent& event)
{
    // The group pointer came from the project as it was before the reload, so it is looked up
    // again by name.
    if (event.m_u32Type == xCRscEvent::eReloaded)
        _FindGroup();
}

void xCFModEventGroup::ProjectUnloaded(xCRscEvent&) { m_pGroup = nullptr; }

// ---------------------------------------------------------------------------
// Lists

void xCFModEventGroupsListGroup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Group"_xs).Icon(xCTStr<char>(c_szGroupIcon));
}

bool xCFModEventGroupsListGroup::Serialize(xISerializer& serializer, char const*)
{
    unsigned uVersion = 0;
    return xSerializeVersion(serializer, 0, "FMod event groups list group", uVersion) &&
           serializer.Serialize(m_sName, "m_sName");
}

void xCFModEventGroupsList::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("FMod event groups list"_xs).Icon(xCTStr<char>(c_szGroupIcon));
}

xCFModEventGroupsList::xCFModEventGroupsList()
{
    m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>());
}

xCFModEventGroupsList::xCFModEventGroupsList(xCFModEventGroupsList const& other)
    : xISerializable(other), m_rrProject(other.m_rrProject), m_vGroups(other.m_vGroups), m_hProject(other.m_hProject)
{
    // Copying an entry leaves its owner null, so each is pointed at this list rather than the
    // source.
    for (xCFModEventGroupsListGroup& rGroup : m_vGroups)
        rGroup.m_pOwner = this;
}

bool xCFModEventGroupsList::Serialize(xISerializer& serializer)
{
    unsigned uVersion = 0;
    if (!xISerializable::Serialize(serializer) ||
        !xSerializeVersion(serializer, 1, "FMod event groups list", uVersion) ||
        !m_rrProject.Serialize(serializer, "m_rrProject") ||
        !xSTSerialize<xCTVector<xCFModEventGroupsListGroup>>::Serialize(serializer, m_vGroups, "m_vGroups"))
        return false;
    m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>());
    for (xCFModEventGroupsListGroup& rGroup : m_vGroups)
        rGroup.m_pOwner = this;
    return true;
}

void xCFModEventGroupsList::AddGroup(xCTStr<char> const& name)
{
    m_vGroups.AddCopy(xCFModEventGroupsListGroup(name));
    // Set on the stored element, since the copy into the vector would drop an owner set on the
    // temporary.
    m_vGroups[m_vGroups.GetCount() - 1].m_pOwner = this;
}

void xCFModEventGroupsList::Initialize()
{
    m_bInitialized = true;
    if (!m_rrProject.IsEmpty())
        m_hProject = xLoadProject(m_rrProject);
}

void xCFModEventGroupsList::Terminate()
{
    m_hProject = xCTResourcePtr<xCFModEventProject>();
    m_bInitialized = false;
}

bool xCFModEventGroupsList::LoadData()
{
    m_bDataRequested = true;
    if (!m_hProject || !m_hProject->IsLoaded() || m_hProject->IsDefaultContent() || !m_hProject->GetProject())
        return true;
    _xSFModEventGroupsListGroupNames oNames(m_vGroups);
    if (oNames.GetCount() == 0)
        return true;
    // The null and 0 name no single events, so the request covers just the groups. The name
    // pointers are borrowed from m_vGroups, which must not change until the call returns.
    xFMod::ToStatus(m_hProject->GetProject()->loadSampleData(nullptr, 0, oNames.GetNames(), int(oNames.GetCount()),
                                                             FMOD_EVENT_DEFAULT));
    m_bDataLoaded = true;
    return true;
}

void xCFModEventGroupsList::UnloadData()
{
    if (m_bDataLoaded)
    {
        // The names are gathered afresh, so the entries have to be the same as at LoadData for the
        // same groups to be freed.
        _xSFModEventGroupsListGroupNames oNames(m_vGroups);
        for (unsigned i = 0; i < oNames.GetCount() && m_hProject; ++i)
            if (FMOD::EventGroup* const pGroup = xFindGroup(*m_hProject, xCTStr<char>(oNames.GetNames()[i])))
                xFMod::ToStatus(pGroup->freeEventData(nullptr, true));
        if (oNames.GetCount() > 0)
            m_bDataLoaded = false;
    }
    m_bDataRequested = false;
}

_xSFModEventGroupsListGroupNames::_xSFModEventGroupsListGroupNames(xCTVector<xCFModEventGroupsListGroup> const& groups)
{
    // Decided by all entries, empty names included, so the names never split between the two
    // stores and the inline index stays below 32. With 33 entries of which 5 are empty, the 28
    // names still go to the vector.
    bool const bInline = groups.GetCount() <= c_uInline;
    for (xCFModEventGroupsListGroup const& rGroup : groups)
    {
        if (rGroup.m_sName.IsEmpty())
            continue;
        char* const szName = const_cast<char*>(rGroup.m_sName.Sz());
        if (bInline)
            m_apInline[m_uCount] = szName;
        else
            m_vpAllocated.AddCopy(szName);
        ++m_uCount;
    }
}
