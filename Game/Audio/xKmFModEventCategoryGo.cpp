// The game's category objects, mixes and mix entries.
#include "Game/Audio/xKmFModEventCategoryGo.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/Game/xFModMixRamp.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Props/xKmGameCategory.h"

#include <cmath>
#include <cstdio>

// Built before the registrations below, whose class set-up completes it.
xCFModEventCategorySetup g_oKmDefaultModEventCategorySetup;

xREGISTER_CLASS(xCKmFModEventCategoryGo);
xREGISTER_CLASS(xCKmFModEventMixCategory);
xREGISTER_CLASS(xCKmFModEventMixGo);

namespace
{
using xTCategoryStep = xCTArrayScheduleStep<xCKmFModEventCategoryGo, &xCKmFModEventCategoryGo::_GameUpdate>;
constexpr xUInt16 c_uCategoryMinor = 3;
constexpr xUInt16 c_uMixCategoryMinor = 1;

xUInt32 LoadedMinor(xISerializer& serializer, xUInt32 classId, xUInt16 current)
{
    // Saving uses the current layout, so the version tests of the callers all pass; loading
    // follows the version found in the data.
    return serializer.IsSaving() ? xUInt32(current) : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}

// Keeps a priority read from data within the same limits as the attribute's clamp.
xUInt32 ClampPriority(xUInt32 priority)
{
    return priority < xCKmFModEventMixGo::c_uMinPriority   ? xCKmFModEventMixGo::c_uMinPriority
           : priority > xCKmFModEventMixGo::c_uMaxPriority ? xCKmFModEventMixGo::c_uMaxPriority
                                                           : priority;
}

// A speed read from a file: at least the minimum, the default when not a number.
float LoadedSpeed(float speed, float fallback)
{
    // A speed of 0.5 comes back unchanged, and positive infinity passes this test but gives the
    // fallback. Zero, negative numbers and negative infinity fail it and give 0.001. Not-a-number
    // fails every comparison, so it also reaches the last line, where it is told apart and gives
    // the fallback.
    if (speed >= 0.001f)
        return std::isfinite(speed) ? speed : fallback;
    return std::isnan(speed) ? fallback : 0.001f;
}
} // namespace

// ---------------------------------------------------------------------------
// Category objects

void xCKmFModEventCategoryGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM FMod event category"_xs).Icon(xIcons::FModCategory).Version(1, c_uCategoryMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    auto& rUp = xMETA_ATTRIBUTE(oClass, 0x089FF043u, m_fVolumeUpSpeed);
    rUp.SetLabel("Volume up speed"_xs);
    rUp.SetMin(0.001f);
    rUp.SetUnit(xCUnit::_S);
    auto& rDown = xMETA_ATTRIBUTE(oClass, 0x089FF042u, m_fVolumeDownSpeed);
    rDown.SetLabel("Volume down speed"_xs);
    rDown.SetMin(0.001f);
    rDown.SetUnit(xCUnit::_S);
    xMETA_ATTRIBUTE(oClass, 0x07646408u, m_bApplyInEditor).SetLabel("Apply in editor"_xs);
    xMETA_METHOD(oClass, 0x07FC2BF4u, Sc_StopAllEvents);
    // The shared default setup is filled here, during class set-up: both pause and volume are
    // applied, unpaused at full volume. Category objects copy it in their constructor, so one
    // built before this point would copy the unfilled setup.
    g_oKmDefaultModEventCategorySetup.m_bApplyPause = true;
    g_oKmDefaultModEventCategorySetup.m_bPause = false;
    g_oKmDefaultModEventCategorySetup.m_bApplyVolume = true;
    g_oKmDefaultModEventCategorySetup.m_fVolume = 1.0f;
}

xCKmFModEventCategoryGo::xCKmFModEventCategoryGo()
    : m_oCategory(xFMod::MasterEventCategoryName), m_oAppliedSetup(g_oKmDefaultModEventCategorySetup)
{
}

xCKmFModEventCategoryGo::~xCKmFModEventCategoryGo()
{
    // Covers an object destroyed without GameStop. The scheduler and the started list both refer
    // to the object, and both calls do nothing when it has already left.
    _LeaveStep();
    _LeaveStartedList();
}

bool xCKmFModEventCategoryGo::Serialize(xISerializer& serializer)
{
    // The version tests below follow the layout: minor 1 adds the editor flag, 2 the two speeds
    // and 3 the initial volume. A field that older data lacks keeps the value it had before
    // loading. A new field needs a higher c_uCategoryMinor and its own test after these.
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uCategoryMinor);
    if (!xIImmaterialGo::Serialize(serializer) || !m_oCategory.Serialize(serializer, "m_oCategory"))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_bApplyInEditor, "m_bApplyInEditor"))
        return false;
    if (uMinor >= 2 && (!serializer.Serialize(m_fVolumeUpSpeed, "m_fVolumeUpSpeed") ||
                        !serializer.Serialize(m_fVolumeDownSpeed, "m_fVolumeDownSpeed")))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_fInitialVolume, "m_fInitialVolume"))
        return false;
    if (!serializer.IsSaving())
    {
        // A damaged speed would stall the ramp or make it jump.
        m_fVolumeUpSpeed = LoadedSpeed(m_fVolumeUpSpeed, 0.5f);
        m_fVolumeDownSpeed = LoadedSpeed(m_fVolumeDownSpeed, 1.0f);
    }
    return true;
}

void xCKmFModEventCategoryGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // m_oAppliedSetup holds the volume the ramp has reached, so setting it here chooses where the
    // ramp begins.
    m_oAppliedSetup.m_fVolume = xFModMixTargetVolume(m_fInitialVolume);
    m_oCategory.Initialize();
}

void xCKmFModEventCategoryGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    // Categories of projects loaded since the registration are found now.
    m_oCategory.Terminate();
    m_oCategory.Initialize();
}

void xCKmFModEventCategoryGo::OnGameUnregister()
{
    // Each pass has to shorten the list, or the loop would not end. For a mix applied three times,
    // Unapply takes its count from 3 to 0, and only the last call makes its entries leave, which
    // changes the list's count and ends the inner loop. The same mix leaves its other categories
    // too. The first entry is read afresh in each pass because removals shift the list.
    while (!m_vpSetups.IsEmpty())
    {
        unsigned const uCount = m_vpSetups.GetCount();
        xCKmFModEventMixGo* const pMix = m_vpSetups[0]->GetMixGo();
        while (pMix && pMix->GetApplyCount() > 0 && m_vpSetups.GetCount() == uCount)
            pMix->Unapply();
        // An entry its mix no longer reaches (its pointer moved elsewhere) goes directly.
        if (m_vpSetups.GetCount() == uCount)
            m_vpSetups.Remove(0);
    }
    m_oCategory.Terminate();
    xIImmaterialGo::OnGameUnregister();
}

void xCKmFModEventCategoryGo::GameStart()
{
    xIImmaterialGo::GameStart();
    // Set again so that a new start begins at the initial volume and not where the last run's ramp
    // ended.
    m_oAppliedSetup.m_fVolume = xFModMixTargetVolume(m_fInitialVolume);
    if (m_oCategory.GetFModCategory())
        m_oCategory.ApplySetup(m_oAppliedSetup);
    // The flag keeps a second GameStart without a GameStop from registering the step twice.
    if (!m_bInStep)
    {
        xTCategoryStep::RegisterToSchedulerT<xTCategoryStep>(*xCMainScheduler::GetInstance(), *this,
                                                             "KmFModEventCategoryGo"_xs, c_iStepPriority, c_uStepId,
                                                             false);
        m_bInStep = true;
    }
    // Find gives xCt::uMax when the object is absent, so it is listed once.
    // InstantApplySetupsToAll walks this list and so reaches started objects only.
    if (g_oKmFModEventCategoryGos.Find(this) == xCt::uMax)
        g_oKmFModEventCategoryGos.AddCopy(this);
}

void xCKmFModEventCategoryGo::GameStop()
{
    _LeaveStartedList();
    _LeaveStep();
    xIImmaterialGo::GameStop();
}

void xCKmFModEventCategoryGo::_LeaveStartedList()
{
    unsigned const uIndex = g_oKmFModEventCategoryGos.Find(this);
    if (uIndex != xCt::uMax)
        g_oKmFModEventCategoryGos.Remove(uIndex);
}

void xCKmFModEventCategoryGo::_LeaveStep()
{
    if (!m_bInStep)
        return;
    // Cleared before the scheduler is looked up, so the object counts as out of the step even when
    // the scheduler no longer exists. The priority, step id and last argument match those used in
    // GameStart.
    m_bInStep = false;
    if (xCMainScheduler* const pScheduler = xCMainScheduler::GetInstance())
        xTCategoryStep::UnregisterFromScheduler(*pScheduler, *this, c_iStepPriority, c_uStepId, false);
}

void xCKmFModEventCategoryGo::Sc_StopAllEvents()
{
    if (m_oCategory.GetFModCategory())
        m_oCategory.StopAllEvents();
}

void xCKmFModEventCategoryGo::RemoveSetup(xCKmFModEventMixCategory const& setup)
{
    // An entry that is not in the list is ignored, so removing it twice does no harm.
    unsigned const uIndex = m_vpSetups.Find(&setup);
    if (uIndex != xCt::uMax)
        m_vpSetups.Remove(uIndex);
}

unsigned xCKmFModEventCategoryGo::_FindHighestPrioSetupIndex() const
{
    // Ranks entries by the priority of the mix that owns them, read at each call, so a changed
    // priority counts from the next update. An entry with no mix ranks as 0.
    return xTFModMixWinnerIndex(m_vpSetups, [](xCKmFModEventMixCategory const& setup) {
        xCKmFModEventMixGo const* const pMix = setup.GetMixGo();
        return pMix ? pMix->m_uPriority : 0u;
    });
}

xCKmFModEventMixCategory const* xCKmFModEventCategoryGo::_FindHighestPrioCategory() const
{
    // The index is used unchecked, so the list must not be empty; _Targets tests that before it
    // comes here.
    return m_vpSetups[_FindHighestPrioSetupIndex()];
}

xCFModEventCategorySetup const& xCKmFModEventCategoryGo::_FindHighestPrioSetup() const
{
    return _FindHighestPrioCategory()->m_oSetup;
}

void xCKmFModEventCategoryGo::_Targets(float& volume, bool& pause) const
{
    // Without entries the target is full volume and no pause, not m_fInitialVolume: that value is
    // only where the ramp starts. With entries, a single winner supplies both volume and pause,
    // and the volumes of the others are not mixed in.
    volume = 1.0f;
    pause = false;
    if (m_vpSetups.IsEmpty())
        return;
    xCFModEventCategorySetup const& rWinner = _FindHighestPrioSetup();
    volume = xFModMixTargetVolume(rWinner.m_fVolume);
    pause = rWinner.m_bPause;
}

void xCKmFModEventCategoryGo::InstantApplySetups()
{
    if (!m_oCategory.GetFModCategory())
        return;
    // Writes the targets straight over the ramp's current volume, so the change is heard without a
    // ramp and the following updates carry on from there.
    _Targets(m_oAppliedSetup.m_fVolume, m_oAppliedSetup.m_bPause);
    m_oCategory.ApplySetup(m_oAppliedSetup);
}

void xCKmFModEventCategoryGo::InstantApplySetupsToAll()
{
    for (xCKmFModEventCategoryGo* pGo : g_oKmFModEventCategoryGos)
        pGo->InstantApplySetups();
}

void xCKmFModEventCategoryGo::_GameUpdate(xSTime const& time)
{
    // While the category is not found the ramp stands still, and it goes on from the same volume
    // once the category is there.
    if (!m_oCategory.GetFModCategory())
        return;
    float fTarget = 1.0f;
    bool bPause = false;
    _Targets(fTarget, bPause);
    // The applied volume is both the input and the result of the step, which carries the ramp from
    // one update to the next. Pause is not ramped: it switches in the same update.
    m_oAppliedSetup.m_fVolume = xFModMixStepVolume(m_oAppliedSetup.m_fVolume, fTarget, m_fVolumeUpSpeed,
                                                   m_fVolumeDownSpeed, time.m_fDelta);
    m_oAppliedSetup.m_bPause = bPause;
    m_oCategory.ApplySetup(m_oAppliedSetup);
}

// ---------------------------------------------------------------------------
// Mix entries

void xCKmFModEventMixCategory::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Mix category"_xs).Icon(xIcons::FModCategory).Version(1, c_uMixCategoryMinor);
}

xCKmFModEventMixCategory::xCKmFModEventMixCategory() : m_pCategory(*this, xSGoPtrContext::eDefault)
{
    m_oSetup.m_bApplyPause = true;
    m_oSetup.m_bPause = false;
}

bool xCKmFModEventMixCategory::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor = LoadedMinor(serializer, c_u32MetaClassId, c_uMixCategoryMinor);
    if (!xISerializable::Serialize(serializer) || !m_pCategory.Serialize(serializer, "m_pCategory") ||
        !m_oSetup.Serialize(serializer, "m_oSetup"))
        return false;
    if (!serializer.IsSaving() && uMinor == 0)
    {
        // Entries of that age always paused or unpaused their category, and never paused it.
        m_oSetup.m_bApplyPause = true;
        m_oSetup.m_bPause = false;
    }
    return true;
}

bool xCKmFModEventMixCategory::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // Data that names the class xCKmFModMixCategory loads as this class. The base is asked first,
    // and the name is tried only if the base did not handle the change.
    return xISerializable::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCKmFModMixCategory"_xs, "xCKmFModEventMixCategory"_xs);
}

void xCKmFModEventMixCategory::BuildShortName(xCTString<char>& name) const
{
    // An entry without a target leaves the caller's string untouched.
    if (!m_pCategory.IsNotEmpty())
        return;
    name.Assign(m_pCategory.GetTargetName());
    if (m_oSetup.m_bPause)
    {
        name.AddStr(" pause");
        return;
    }
    char acVolume[32];
    // The volume is shown as a whole percentage of at least two digits: 0.5 gives " 50%", 0.05
    // gives " 05%" and 1 gives " 100%". A pausing entry has returned above, so its volume is not
    // shown.
    std::snprintf(acVolume, sizeof(acVolume), " %02.f%%", double(m_oSetup.m_fVolume * 100.0f));
    name.AddStr(acVolume);
}

void xCKmFModEventMixCategory::SetMixGo(xCKmFModEventMixGo& mix)
{
    // The category object reads the priority through this pointer and uses it to unapply the mix
    // when it is unregistered, so it has to be set before the entry joins a category.
    m_pMix = &mix;
    SetActualOwner(&mix);
}

void xCKmFModEventMixCategory::AddToCategoryGo()
{
    if (xCKmFModEventCategoryGo* const pCategory = m_pCategory.Get())
        _AddToCategoryGo(*pCategory);
}

void xCKmFModEventMixCategory::RemoveFromCategoryGo()
{
    // Leaving uses the target already resolved and does not search for one, since the entry can
    // only have joined a category it had found.
    if (xCKmFModEventCategoryGo* const pCategory = m_pCategory.GetResolved())
        _RemoveFromCategoryGo(*pCategory);
    m_pCategory.Unresolve();
}

void xCKmFModEventMixCategory::SceneChanged()
{
    // Remembered before SceneChanged, which can move the pointer to another object. The entry must
    // leave the old category's list before it joins the new one's, or the old list would keep it.
    xCKmFModEventCategoryGo* const pBefore = m_pCategory.GetResolved();
    if (!m_pCategory.SceneChanged())
        return;
    if (pBefore)
        _RemoveFromCategoryGo(*pBefore);
    if (xCKmFModEventCategoryGo* const pAfter = m_pCategory.GetResolved())
        _AddToCategoryGo(*pAfter);
}

// ---------------------------------------------------------------------------
// Mixes

void xCKmFModEventMixGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM FMod event mix"_xs).Icon(xIcons::FModMix).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_ATTRIBUTE(oClass, 0x07800259u, m_uPriority).Clamp(c_uMinPriority, c_uMaxPriority);
    xMETA_ATTRIBUTE(oClass, 0x07800256u, m_vpCategories).SetLabel("Categories"_xs);
    xMETA_METHOD(oClass, 0x07800257u, Sc_Apply);
    xMETA_METHOD(oClass, 0x07800258u, Sc_Unapply);
}

xCKmFModEventMixGo::~xCKmFModEventMixGo()
{
    // The entries leave the category lists before they are destroyed, because those lists hold
    // plain pointers to them.
    _LeaveAll();
    _DestroyAll();
}

void xCKmFModEventMixGo::_LeaveAll()
{
    if (m_uApplyCount == 0)
        return;
    // Drops all outstanding applies at once: a count of 3 becomes 1, and the call below takes it
    // to 0, the step at which entries leave their categories.
    m_uApplyCount = 1;
    _RemoveFromCategories();
}

void xCKmFModEventMixGo::_DestroyAll()
{
    // The mix owns its entries. They go through their own meta class, which suits entries made by
    // loading as well as those from AddCategory.
    for (xCKmFModEventMixCategory* pEntry : m_vpCategories)
        if (pEntry)
            pEntry->GetMetaClass()->DestroyObject(pEntry);
    m_vpCategories.Clear();
}

bool xCKmFModEventMixGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer) || !serializer.Serialize(m_uPriority, "m_uPriority"))
        return false;
    bool const bSaving = serializer.IsSaving();
    if (!bSaving)
    {
        m_uPriority = ClampPriority(m_uPriority);
        // Entries of an applied mix must not stay in category lists when they go.
        _LeaveAll();
        _DestroyAll();
    }
    bool const bRead =
        xSTSerialize<xCTVector<xCKmFModEventMixCategory*>>::Serialize(serializer, m_vpCategories, "m_vpCategories");
    if (bSaving)
        return bRead;
    // Nulls go before the loop below, which uses each entry without a test.
    xRemoveNullObjects(m_vpCategories);
    bool const bTaken = xTakeLoadedObjects(serializer, m_vpCategories);
    // Done even when reading or taking failed, so that the entries left in the vector know their
    // mix.
    for (xCKmFModEventMixCategory* pEntry : m_vpCategories)
        pEntry->SetMixGo(*this);
    return bRead && bTaken;
}

void xCKmFModEventMixGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // A mix applied before a level reload joins its categories again.
    if (m_uApplyCount != 0)
        for (xCKmFModEventMixCategory* pEntry : m_vpCategories)
            pEntry->AddToCategoryGo();
}

void xCKmFModEventMixGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    // Entries of an applied mix may have missed categories that registered later than the mix.
    // Those of an unapplied mix are in no list and need nothing.
    if (m_uApplyCount != 0)
        for (xCKmFModEventMixCategory* pEntry : m_vpCategories)
            pEntry->SceneChanged();
}

void xCKmFModEventMixGo::GameStop()
{
    xIImmaterialGo::GameStop();
    // However many applies are outstanding, the mix ends with a count of zero, so none carries
    // over into the next start.
    _LeaveAll();
}

void xCKmFModEventMixGo::_AddToCategories()
{
    // Applies are counted and only the first joins the categories. After two applies and one
    // Unapply the count is 1 and the entries are still in place.
    if (m_uApplyCount == 0)
        for (xCKmFModEventMixCategory* pEntry : m_vpCategories)
            pEntry->AddToCategoryGo();
    ++m_uApplyCount;
}

void xCKmFModEventMixGo::Unapply()
{
    if (m_uApplyCount == 0)
        return;
    _RemoveFromCategories();
}

void xCKmFModEventMixGo::_RemoveFromCategories()
{
    // A call with no matching apply is ignored, so the count cannot go below zero.
    if (m_uApplyCount == 0)
        return;
    if (--m_uApplyCount == 0)
        for (xCKmFModEventMixCategory* pEntry : m_vpCategories)
            pEntry->RemoveFromCategoryGo();
}

xCKmFModEventMixCategory& xCKmFModEventMixGo::AddCategory()
{
    auto* const pEntry = new xCKmFModEventMixCategory;
    m_vpCategories.AddCopy(pEntry);
    pEntry->SetMixGo(*this);
    // _AddToCategories joins entries only when the count leaves zero, so one added to a mix
    // already applied has to join here.
    if (m_uApplyCount > 0)
        pEntry->AddToCategoryGo();
    return *pEntry;
}

void xCKmFModEventMixGo::RemoveCategory(unsigned index)
{
    if (index >= m_vpCategories.GetCount())
        return;
    xCKmFModEventMixCategory* const pEntry = m_vpCategories[index];
    // The entry leaves its category while it still exists; only then is it dropped from the vector
    // and destroyed.
    if (m_uApplyCount > 0)
        pEntry->RemoveFromCategoryGo();
    m_vpCategories.Remove(index);
    pEntry->GetMetaClass()->DestroyObject(pEntry);
}

namespace
{
xCKmFModEventMixGo* _xFindSubjectMix(xCRecSubject const& subject)
{
    xIMetaType const& rMixClass = *xTGetMetaClassOf<xCKmFModEventMixGo>();
    // Climbs from the subject through its parents to the nearest value that is a mix or derived
    // from one, so a subject deep inside a mix, such as its category list, still finds it. The
    // result is null when there is none.
    for (xCRecSubject const* pSubject = &subject; pSubject; pSubject = pSubject->GetParent())
    {
        xCVariant const& rValue = pSubject->GetSubjectValue();
        if (!rValue.IsEmpty() && rValue.GetType() && rValue.GetType()->IsKindOf(rMixClass))
            return static_cast<xCKmFModEventMixGo*>(rValue.GetData());
    }
    return nullptr;
}
} // namespace

void _xCKmFModEventMixGoAddCategory(xCRecSubject const& subject)
{
    // A subject outside any mix is ignored, here and in the removal below.
    if (xCKmFModEventMixGo* const pMix = _xFindSubjectMix(subject))
        pMix->AddCategory();
}

void _xCKmFModEventMixGoRemoveCategory(xCRecSubject const& subject, unsigned index)
{
    if (xCKmFModEventMixGo* const pMix = _xFindSubjectMix(subject))
        pMix->RemoveCategory(index);
}
