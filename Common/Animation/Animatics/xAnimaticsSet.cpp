// The animatics set: internal and lent groups, look-ups, the cinematic
// context of every alternate, loading and the stored form.
#include "Common/Animation/Animatics/xAnimaticsSet.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Keeps two kinds of animatics groups side by side: internal ones, which the set creates, stores
// and deletes, and external ones, which it only points to. One flat list of cinematics is shared
// by the alternates of both kinds, and each alternate's cinematic context holds a view into that
// list along with the scene, the level and the set as event receiver. Whatever changes the list
// therefore has to push the contexts again. Load builds the list before it loads the internal
// groups, and Unload empties it before it unloads them. Look-ups go through internal groups first,
// then external ones.
xREGISTER_CLASS(xCAnimaticsSet);

void xCAnimaticsSet::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Animatic set"_xs).Icon(xIcons::Animatic);
    xMETA_ATTRIBUTE(oClass, 0x07258D7Eu, m_vpInternalGroups).SetLabel("Internal groups"_xs);
}

xCAnimaticsSet::~xCAnimaticsSet() { _ClearGroups(); }

// The new group starts with one alternate, so it isn't empty. The caller must put it in
// m_vpInternalGroups, since that vector is what later deletes it.
xCAnimaticsGroup* xCAnimaticsSet::_NewGroup()
{
    xCAnimaticsGroup* const pGroup = new xCAnimaticsGroup();
    pGroup->AddAlternate();
    pGroup->m_pSet = this;
    return pGroup;
}

void xCAnimaticsSet::_DestroyGroup(xCAnimaticsGroup& group)
{
    if (group.IsLoaded())
        group.Unload();
    group.m_pSet = nullptr;
    delete &group;
}

// Only internal groups are deleted; external ones belong to their lender and are merely forgotten.
// The id vector is cleared along with the external groups because the two are parallel.
void xCAnimaticsSet::_ClearGroups()
{
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        _DestroyGroup(*pGroup);
    m_vpInternalGroups.Clear();
    m_vpExternalGroups.Clear();
    m_viExternalGroupIds.Clear();
    m_vpContextCinematics.Clear();
}

// Shrinking removes from the end: going from 5 to 2 removes indices 4, 3 and 2, so the groups that
// stay keep their indices. An equal count changes nothing.
void xCAnimaticsSet::SetInternalGroupsCount(unsigned count)
{
    unsigned const uOld = m_vpInternalGroups.GetCount();
    if (count < uOld)
    {
        // One by one, so that their cinematics leave the sibling list too.
        while (m_vpInternalGroups.GetCount() > count)
            RemoveInternalGroup(m_vpInternalGroups.GetCount() - 1);
        return;
    }
    for (unsigned i = uOld; i < count; ++i)
        m_vpInternalGroups.AddCopy(_NewGroup());
    if (m_pScene && count > uOld)
        _SetAllCinematicContexts();
}

xCAnimaticsGroup* xCAnimaticsSet::InsertInternalGroup(unsigned index)
{
    // An index equal to the count is accepted and appends; a larger one gives null and creates
    // nothing. Inserting moves the groups from that index on up by one, so internal indices held
    // elsewhere may then name another group.
    if (index > m_vpInternalGroups.GetCount())
        return nullptr;
    xCAnimaticsGroup* const pGroup = _NewGroup();
    m_vpInternalGroups.InsertCopy(index, pGroup);
    if (m_pScene)
        _SetAllCinematicContexts();
    return pGroup;
}

void xCAnimaticsSet::RemoveInternalGroup(unsigned index)
{
    if (index >= m_vpInternalGroups.GetCount())
        return;
    xCAnimaticsGroup* const pGroup = m_vpInternalGroups[index];
    // Its cinematics leave the sibling list before they go.
    bool bListed = false;
    // Find reports a miss with a value not below the count. A group whose cinematics were never
    // listed leaves bListed false, and the contexts need no rewrite.
    for (xCAlternateAnimatic* pAlternate : pGroup->m_vpAlternates)
    {
        unsigned const uAt = m_vpContextCinematics.Find(&pAlternate->m_oCinematic);
        if (uAt < m_vpContextCinematics.GetCount())
        {
            m_vpContextCinematics.Remove(uAt);
            bListed = true;
        }
    }
    // The group leaves the vector before it is deleted, so the context pass below walks only
    // living groups. Later groups move down by one index.
    m_vpInternalGroups.Remove(index);
    _DestroyGroup(*pGroup);
    if (bListed)
        _SetAllCinematicContexts();
}

void xCAnimaticsSet::RemoveInternalGroup(xCAnimaticsGroup& group)
{
    unsigned const uAt = m_vpInternalGroups.Find(&group);
    if (uAt < m_vpInternalGroups.GetCount())
        RemoveInternalGroup(uAt);
}

// The sign of the value picks the kind. An external id of -2 passed as unsigned arrives as
// 4294967294, turns back into -2 here and goes to the external look-up, while 3 is a position in
// the internal vector.
xCAnimaticsGroup* xCAnimaticsSet::GetGroup(unsigned index) const
{
    return int(index) >= 0 ? GetInternalGroup(index) : GetExternalGroup(index);
}

xCAnimaticsGroup* xCAnimaticsSet::GetInternalGroup(unsigned index) const
{
    return index < m_vpInternalGroups.GetCount() ? m_vpInternalGroups[index] : nullptr;
}

xCAnimaticsGroup* xCAnimaticsSet::GetExternalGroup(unsigned id) const
{
    for (unsigned i = 0; i < m_viExternalGroupIds.GetCount(); ++i)
        if (m_viExternalGroupIds[i] == int(id))
            return m_vpExternalGroups[i];
    return nullptr;
}

// Returns a position for an internal group and the stored id for an external one, the same
// numbering that GetGroup takes.
int xCAnimaticsSet::GetGroupId(xCAnimaticsGroup const& group) const
{
    for (unsigned i = 0; i < m_vpInternalGroups.GetCount(); ++i)
        if (m_vpInternalGroups[i] == &group)
            return int(i);
    for (unsigned i = 0; i < m_vpExternalGroups.GetCount(); ++i)
        if (m_vpExternalGroups[i] == &group)
            return m_viExternalGroupIds[i];
    return c_iNoGroup;
}

int xCAnimaticsSet::AddExternalGroup(xCAnimaticsGroup& group)
{
    // Ids count downwards and are not handed out again after a removal, so the id of a removed
    // group doesn't come to name a newer one.
    int const iId = m_iNextExternalGroupId--;
    m_vpExternalGroups.AddCopy(&group);
    m_viExternalGroupIds.AddCopy(iId);
    for (xCAlternateAnimatic* pAlternate : group.m_vpAlternates)
        m_vpContextCinematics.AddCopy(&pAlternate->m_oCinematic);
    // All groups are refreshed, not just the new one: adding to the list changes its length and
    // may move its storage, which would leave the views held by the other contexts stale.
    _SetAllCinematicContexts();
    group.m_pSet = this;
    return iId;
}

void xCAnimaticsSet::RemoveExternalGroup(xCAnimaticsGroup& group)
{
    unsigned const uAt = m_vpExternalGroups.Find(&group);
    if (uAt >= m_vpExternalGroups.GetCount())
        return;
    // The group and its id sit at the same position in two vectors, so both must be removed
    // together or the later ids would name the wrong groups.
    m_vpExternalGroups.Remove(uAt);
    m_viExternalGroupIds.Remove(uAt);
    for (xCAlternateAnimatic* pAlternate : group.m_vpAlternates)
    {
        unsigned const uCine = m_vpContextCinematics.Find(&pAlternate->m_oCinematic);
        if (uCine < m_vpContextCinematics.GetCount())
            m_vpContextCinematics.Remove(uCine);
    }
    // Runs after the group has left m_vpExternalGroups, so it refreshes only the groups that stay.
    // The removed group's contexts are dealt with separately below.
    _SetAllCinematicContexts();
    // The removed group keeps its scene and level, but not a sibling list
    // that points into this set's storage, nor the set as its receiver.
    for (xCAlternateAnimatic* pAlternate : group.m_vpAlternates)
    {
        xCCinematicContext& rContext = pAlternate->m_oCinematic.m_oContext;
        rContext.m_oContextCinematics = xCTBuffer<xCCinematic*>();
        rContext.m_pEventReceiver = nullptr;
    }
    group.m_pSet = nullptr;
}

// The index is written only on success and may be null. For an external group it receives the id
// cast to unsigned, which GetGroup accepts as it is.
bool xCAnimaticsSet::Contains(xCAlternateAnimatic const& alternate, unsigned* index) const
{
    for (unsigned i = 0; i < m_vpInternalGroups.GetCount(); ++i)
        if (m_vpInternalGroups[i]->Contains(alternate))
        {
            if (index)
                *index = i;
            return true;
        }
    for (unsigned i = 0; i < m_vpExternalGroups.GetCount(); ++i)
        if (m_vpExternalGroups[i]->Contains(alternate))
        {
            if (index)
                *index = unsigned(m_viExternalGroupIds[i]);
            return true;
        }
    return false;
}

xCAnimaticsGroup* xCAnimaticsSet::FindGroup(xCAlternateAnimatic const& alternate) const
{
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        if (pGroup->Contains(alternate))
            return pGroup;
    for (xCAnimaticsGroup* pGroup : m_vpExternalGroups)
        if (pGroup->Contains(alternate))
            return pGroup;
    return nullptr;
}

// The first match wins, so an animation used in both an internal and an external group yields the
// internal alternate.
xCAlternateAnimatic* xCAnimaticsSet::FindAnimatic(xCAnimation const& animation) const
{
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        if (xCAlternateAnimatic* pFound = pGroup->FindAnimaticFromAnimation(animation))
            return pFound;
    for (xCAnimaticsGroup* pGroup : m_vpExternalGroups)
        if (xCAlternateAnimatic* pFound = pGroup->FindAnimaticFromAnimation(animation))
            return pFound;
    return nullptr;
}

xCAlternateAnimatic* xCAnimaticsSet::FindAnimaticFromAnimation(xCResourceRef const& reference) const
{
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        if (xCAlternateAnimatic* pFound = pGroup->FindAnimaticFromAnimation(reference))
            return pFound;
    for (xCAnimaticsGroup* pGroup : m_vpExternalGroups)
        if (xCAlternateAnimatic* pFound = pGroup->FindAnimaticFromAnimation(reference))
            return pFound;
    return nullptr;
}

xCAlternateAnimatic* xCAnimaticsSet::FindAnimaticFromCinematic(xCCinematic const& cinematic) const
{
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        if (xCAlternateAnimatic* pFound = pGroup->FindAnimaticFromCinematic(cinematic))
            return pFound;
    for (xCAnimaticsGroup* pGroup : m_vpExternalGroups)
        if (xCAlternateAnimatic* pFound = pGroup->FindAnimaticFromCinematic(cinematic))
            return pFound;
    return nullptr;
}

// A true result from a group ends the walk at once and is passed on; external groups are not
// visited.
bool xCAnimaticsSet::IterateInternalCinematics(xCAnimaticsGroup::xTCinematicCall const& call) const
{
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        if (pGroup->IterateCinematics(call))
            return true;
    return false;
}

void xCAnimaticsSet::_SetCinematicContext(xCAnimaticsGroup& group)
{
    // The view holds a pointer and a count, not a copy of the list, so it holds good only until
    // the list next changes. The context's transform is left alone here.
    xCTBuffer<xCCinematic*> const oSiblings(m_vpContextCinematics.GetData(), m_vpContextCinematics.GetCount());
    for (xCAlternateAnimatic* pAlternate : group.m_vpAlternates)
    {
        xCCinematicContext& rContext = pAlternate->m_oCinematic.m_oContext;
        rContext.m_pScene = m_pScene;
        rContext.m_pLevel = m_pLevel;
        rContext.m_oContextCinematics = oSiblings;
        rContext.m_pEventReceiver = this;
    }
}

void xCAnimaticsSet::_SetAllCinematicContexts()
{
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        _SetCinematicContext(*pGroup);
    for (xCAnimaticsGroup* pGroup : m_vpExternalGroups)
        _SetCinematicContext(*pGroup);
}

void xCAnimaticsSet::_BuildContextCinematics()
{
    // Starts from empty because external groups have already listed their cinematics when they
    // were added, and a repeated Load would otherwise list everything twice.
    m_vpContextCinematics.SetLength(0, false);
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        for (xCAlternateAnimatic* pAlternate : pGroup->m_vpAlternates)
            m_vpContextCinematics.AddCopy(&pAlternate->m_oCinematic);
    for (xCAnimaticsGroup* pGroup : m_vpExternalGroups)
        for (xCAlternateAnimatic* pAlternate : pGroup->m_vpAlternates)
            m_vpContextCinematics.AddCopy(&pAlternate->m_oCinematic);
    _SetAllCinematicContexts();
}

void xCAnimaticsSet::_ClearContextCinematics()
{
    m_vpContextCinematics.SetLength(0, false);
    // Hands out views of length zero, while scene, level and event receiver stay set.
    _SetAllCinematicContexts();
}

void xCAnimaticsSet::SetCinematicContext(xCGameScene* scene, xCGameLevel* level)
{
    m_pScene = scene;
    m_pLevel = level;
    // Before loading, the pointers are only stored; Load passes them on when it builds the list.
    if (m_bLoaded)
        _SetAllCinematicContexts();
}

void xCAnimaticsSet::UpdateCinematicContext(xCMatrix4 const& transform)
{
    // Reaches only the listed cinematics, so after Unload it changes nothing.
    for (xCCinematic* pCinematic : m_vpContextCinematics)
        pCinematic->m_oContext.m_m4Transform = transform;
}

void xCAnimaticsSet::ClearCinematicContext()
{
    m_pScene = nullptr;
    m_pLevel = nullptr;
    if (m_bLoaded)
        _SetAllCinematicContexts();
}

void xCAnimaticsSet::Load(xCRscRequest const& request)
{
    m_bLoaded = true;
    // The contexts are in place before any group starts loading. External groups get their context
    // here but are not loaded by the set.
    _BuildContextCinematics();
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        pGroup->Load(request);
}

void xCAnimaticsSet::Unload()
{
    _ClearContextCinematics();
    m_bLoaded = false;
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        pGroup->Unload();
}

// The set is the event receiver in its alternates' contexts, and it forwards the event to the call
// its user installed. Without one the event is dropped.
void xCAnimaticsSet::OnGameNamedEvent(xCGameNamedEvent const& event)
{
    if (!m_oNamedEventCall.IsEmpty())
        m_oNamedEventCall(event);
}

bool xCAnimaticsSet::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // Only the internal groups are stored; external groups, scene and level are not.
    if (serializer.IsSaving())
        return xSTSerialize<xCTVector<xCAnimaticsGroup*>>::Serialize(serializer, m_vpInternalGroups, "m_vpInternalGroups");
    // Reading replaces the content: the old internal groups are deleted and the external ones
    // forgotten.
    _ClearGroups();
    bool const bRead =
        xSTSerialize<xCTVector<xCAnimaticsGroup*>>::Serialize(serializer, m_vpInternalGroups, "m_vpInternalGroups");
    // The loops over the groups dereference every entry without a check, so nulls must go first.
    xRemoveNullObjects(m_vpInternalGroups);
    bool const bTaken = xTakeLoadedObjects(serializer, m_vpInternalGroups);
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        pGroup->m_pSet = this;
    // Both steps have run by now, so even after a failed one the groups that were kept have their
    // back pointer.
    return bRead && bTaken;
}

void xCAnimaticsSet::OnPostLoad(xISerializerPostLoad&)
{
    for (xCAnimaticsGroup* pGroup : m_vpInternalGroups)
        pGroup->m_pSet = this;
}
