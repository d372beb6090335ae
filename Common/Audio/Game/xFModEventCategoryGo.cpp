// Category objects, mixes and their setups.
#include "Common/Audio/Game/xFModEventCategoryGo.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/Game/xFModMixRamp.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Time/xTime.h"

#include <cmath>
#include <cstdio>

// Built before the registrations below, whose class set-up completes the default setup.
xCTNodeList<xCFModEventCategoryGo> g_oFModEventCategoryGos;
// The constructor of a category object copies this setup, so a later change to it does not reach
// objects that already exist.
xCFModEventCategorySetup g_oDefaultModEventCategorySetup;

xREGISTER_CLASS(xCFModEventCategoryGo);
xREGISTER_CLASS(xCFModEventMixSetup);
xREGISTER_CLASS(xCFModEventMixGo);

namespace
{
using xTCategoryStep = xCTArrayScheduleStep<xCFModEventCategoryGo, &xCFModEventCategoryGo::_GameUpdate>;
} // namespace

// ---------------------------------------------------------------------------
// Category objects

void xCFModEventCategoryGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FMod event category"_xs).Icon(xIcons::FModCategory).Version(1, 3);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Audio());
    auto& rUp = xMETA_ATTRIBUTE(oClass, 0x089FF043u, m_fVolumeUpSpeed);
    rUp.SetLabel("Volume up speed"_xs);
    // The same floor as Serialize applies to loaded speeds; keep the two in step.
    rUp.SetMin(0.001f);
    rUp.SetUnit(xCUnit::_S);
    auto& rDown = xMETA_ATTRIBUTE(oClass, 0x089FF042u, m_fVolumeDownSpeed);
    rDown.SetLabel("Volume down speed"_xs);
    rDown.SetMin(0.001f);
    rDown.SetUnit(xCUnit::_S);
    xMETA_ATTRIBUTE(oClass, 0x07646408u, m_bApplyInEditor).SetLabel("Apply in editor"_xs);
    xMETA_METHOD(oClass, 0x07FC2BF4u, Sc_StopAllEvents);
    // Every category object pauses or unpauses and sets the volume, nothing else.
    g_oDefaultModEventCategorySetup.m_bApplyPause = true;
    g_oDefaultModEventCategorySetup.m_bPause = false;
    g_oDefaultModEventCategorySetup.m_bApplyVolume = true;
    g_oDefaultModEventCategorySetup.m_fVolume = 1.0f;
}

// A new object refers to the master category until loading or the editor picks another. Its
// applied setup starts as a copy of the default, which brings the apply flags with it.
xCFModEventCategoryGo::xCFModEventCategoryGo()
    : m_oCategory(xFMod::MasterEventCategoryName), m_oAppliedSetup(g_oDefaultModEventCategorySetup)
{
}

xCFModEventCategoryGo::~xCFModEventCategoryGo()
{
    // The scheduler and the global list both refer to this object, so it must leave both even when
    // GameStop did not run. After a normal GameStop both steps do nothing.
    _LeaveStep();
    if (xCTNodeListNode<xCFModEventCategoryGo>::IsInList())
        g_oFModEventCategoryGos.Remove(*this);
}

bool xCFModEventCategoryGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer) || !m_oCategory.Serialize(serializer, "m_oCategory"))
        return false;
    bool const bSaving = serializer.IsSaving();
    // The 3 must match the minor in Version(1, 3). Data of minor 1, for example, supplies the
    // editor flag but no speeds, so a new object keeps 0.5 and 1.0.
    unsigned const uMinor = bSaving ? 3u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && !serializer.Serialize(m_bApplyInEditor, "m_bApplyInEditor"))
        return false;
    if (uMinor >= 2 && (!serializer.Serialize(m_fVolumeUpSpeed, "m_fVolumeUpSpeed") ||
                        !serializer.Serialize(m_fVolumeDownSpeed, "m_fVolumeDownSpeed")))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_fStartVolume, "m_fStartVolume"))
        return false;
    if (!bSaving)
    {
        // Damaged speeds would stall or jump the ramp.
        if (!(m_fVolumeUpSpeed >= 0.001f))
            m_fVolumeUpSpeed = std::isfinite(m_fVolumeUpSpeed) ? 0.001f : 0.5f;
        // Written as a negated comparison so that NaN, which fails every comparison, gets in as
        // well. A speed of 0 becomes 0.001, while NaN becomes the default 1.0.
        if (!(m_fVolumeDownSpeed >= 0.001f))
            m_fVolumeDownSpeed = std::isfinite(m_fVolumeDownSpeed) ? 0.001f : 1.0f;
        // Only non-finite values are replaced; a finite one goes on unchanged to
        // xFModMixTargetVolume.
        if (!std::isfinite(m_fStartVolume))
            m_fStartVolume = 1.0f;
    }
    return true;
}

void xCFModEventCategoryGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // Records where the ramp begins; this method sends nothing to the category.
    m_oAppliedSetup.m_fVolume = xFModMixTargetVolume(m_fStartVolume);
    m_oCategory.Initialize();
}

void xCFModEventCategoryGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    // Binds the category afresh, so nothing that OnGameRegister set up is carried over.
    m_oCategory.Terminate();
    m_oCategory.Initialize();
}

void xCFModEventCategoryGo::OnGameUnregister()
{
    // A mix applied several times leaves completely, from every category.
    while (!m_vpSetups.IsEmpty())
    {
        // Unapply lowers the count by one, and the list shrinks only when the count reaches 0. A
        // mix applied three times therefore needs three passes. A setup without a mix, or whose
        // mix is no longer applied, is removed directly, so the loop always ends.
        xCFModEventMixGo* const pMix = m_vpSetups[0]->GetMixGo();
        if (pMix && pMix->GetApplyCount() > 0)
            pMix->Unapply();
        else
            m_vpSetups.Remove(0);
    }
    m_oCategory.Terminate();
    xIImmaterialGo::OnGameUnregister();
}

void xCFModEventCategoryGo::GameStart()
{
    xIImmaterialGo::GameStart();
    // A restart begins from the start volume again and not from where the last ramp stopped.
    // Applied mixes are not looked at yet; the first _GameUpdate begins to move toward them.
    m_oAppliedSetup.m_fVolume = xFModMixTargetVolume(m_fStartVolume);
    m_oAppliedSetup.m_bPause = false;
    if (m_oCategory.GetFModCategory())
        m_oCategory.ApplySetup(m_oAppliedSetup);
    // Keeps a repeated GameStart from registering the step twice.
    if (!m_bInStep)
    {
        xTCategoryStep::RegisterToSchedulerT<xTCategoryStep>(*xCMainScheduler::GetInstance(), *this,
                                                             "FModEventCategoryGo"_xs, c_iStepPriority, c_uStepId,
                                                             false);
        m_bInStep = true;
    }
    if (!xCTNodeListNode<xCFModEventCategoryGo>::IsInList())
        g_oFModEventCategoryGos.AddLast(*this);
}

void xCFModEventCategoryGo::GameStop()
{
    // Once out of the list, the object is no longer reached by InstantApplySetupsToAll.
    if (xCTNodeListNode<xCFModEventCategoryGo>::IsInList())
        g_oFModEventCategoryGos.Remove(*this);
    _LeaveStep();
    xIImmaterialGo::GameStop();
}

void xCFModEventCategoryGo::_LeaveStep()
{
    if (!m_bInStep)
        return;
    // Cleared first, so the object counts as out even when the scheduler no longer exists. The
    // priority and the step id below must equal those used in GameStart.
    m_bInStep = false;
    if (xCMainScheduler* const pScheduler = xCMainScheduler::GetInstance())
        xTCategoryStep::UnregisterFromScheduler(*pScheduler, *this, c_iStepPriority, c_uStepId, false);
}

void xCFModEventCategoryGo::RemoveSetup(xCFModEventMixSetup const& setup)
{
    unsigned const uIndex = m_vpSetups.Find(&setup);
    // A setup that is not in the list is ignored. AddSetup does not look for duplicates, and each
    // call here takes out one entry.
    if (uIndex != xCt::uMax)
        m_vpSetups.Remove(uIndex);
}

unsigned xCFModEventCategoryGo::_FindHighestPrioSetupIndex() const
{
    // A setup without a mix gets priority 0, which is below the lowest priority a mix can be given
    // by loading or in the editor.
    return xTFModMixWinnerIndex(m_vpSetups, [](xCFModEventMixSetup const& setup) {
        xCFModEventMixGo const* const pMix = setup.GetMixGo();
        return pMix ? pMix->m_uPriority : 0u;
    });
}

xCFModEventMixSetup const* xCFModEventCategoryGo::_FindHighestPrioCategory() const
{
    // Needs a non-empty list, because the index is used unchecked; _Targets tests for that first.
    return m_vpSetups[_FindHighestPrioSetupIndex()];
}

xCFModEventCategorySetup const& xCFModEventCategoryGo::_FindHighestPrioSetup() const
{
    return _FindHighestPrioCategory()->m_oSetup;
}

void xCFModEventCategoryGo::_Targets(float& volume, bool& pause) const
{
    // Without mixes the target is full volume and not the start volume: an object that starts at
    // 0.3 ramps up toward 1.0.
    volume = 1.0f;
    pause = false;
    if (m_vpSetups.IsEmpty())
        return;
    // The winner decides alone and nothing is blended. With a mix of priority 2 at 0.5 and one of
    // priority 5 at 0.2, the target is 0.2.
    xCFModEventCategorySetup const& rWinner = _FindHighestPrioSetup();
    volume = rWinner.m_fVolume;
    pause = rWinner.m_bPause;
}

void xCFModEventCategoryGo::InstantApplySetups()
{
    if (!m_oCategory.GetFModCategory())
        return;
    float fTarget = 1.0f;
    bool bPause = false;
    _Targets(fTarget, bPause);
    m_oAppliedSetup.m_bPause = bPause;
    // The target is stored as the applied volume too, so the next _GameUpdate continues from it
    // and does not ramp from the old value.
    m_oAppliedSetup.m_fVolume = xFModMixTargetVolume(fTarget);
    m_oCategory.ApplySetup(m_oAppliedSetup);
}

void xCFModEventCategoryGo::InstantApplySetupsToAll()
{
    // The list holds objects between GameStart and GameStop, so others are not touched.
    for (xCFModEventCategoryGo* pGo = g_oFModEventCategoryGos.GetLast(); pGo; pGo = pGo->xCTNodeListNode<xCFModEventCategoryGo>::GetPrev())
        pGo->InstantApplySetups();
}

void xCFModEventCategoryGo::_GameUpdate(xSTime const& time)
{
    if (!m_oCategory.GetFModCategory())
        return;
    float fTarget = 1.0f;
    bool bPause = false;
    _Targets(fTarget, bPause);
    // The volume moves by a step that depends on the frame time, starting from the value applied
    // last. The pause flag below has no ramp and switches at once, and the volume keeps moving
    // while the category is paused.
    m_oAppliedSetup.m_fVolume = xFModMixStepVolume(m_oAppliedSetup.m_fVolume, xFModMixTargetVolume(fTarget), m_fVolumeUpSpeed,
                                                   m_fVolumeDownSpeed, time.m_fDelta);
    m_oAppliedSetup.m_bPause = bPause;
    m_oCategory.ApplySetup(m_oAppliedSetup);
}

// ---------------------------------------------------------------------------
// Mix setups

void xCFModEventMixSetup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("FMod mix category"_xs).Icon(xIcons::FModCategory).Version(1, 0);
}

xCFModEventMixSetup::xCFModEventMixSetup() : m_pCategory(*this, xSGoPtrContext::eDefault)
{
    // A new setup applies its pause state from the start, and that state is unpaused.
    m_oSetup.m_bApplyPause = true;
    m_oSetup.m_bPause = false;
}

bool xCFModEventMixSetup::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && m_pCategory.Serialize(serializer, "m_pCategory") &&
           m_oSetup.Serialize(serializer, "m_oSetup");
}

bool xCFModEventMixSetup::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The rename is tried only when the base class has not handled the change.
    return xISerializable::OnLoadingChangedClassHierarchy(info) ||
           info.HandleClassNameChange("xCFModMixCategory"_xs, "xCFModEventMixSetup"_xs);
}

void xCFModEventMixSetup::BuildShortName(xCTString<char>& name) const
{
    // Without a target the name passed in is left as it was.
    if (!m_pCategory.IsNotEmpty())
        return;
    name.Assign(m_pCategory.GetTargetName());
    if (m_oSetup.m_bPause)
    {
        name.AddStr(" pause");
        return;
    }
    char acVolume[32];
    // The bare point means no decimals, and the width pads to two digits with a zero: 0.05 gives "
    // 05%", 0.5 gives " 50%" and 1.0 gives " 100%". A longer number is cut to fit the buffer.
    std::snprintf(acVolume, sizeof(acVolume), " %02.f%%", double(m_oSetup.m_fVolume * 100.0f));
    name.AddStr(acVolume);
}

void xCFModEventMixSetup::SetMixGo(xCFModEventMixGo* mix)
{
    m_pMix = mix;
    // The category pointer was built with this setup as its owner; this names the mix as the
    // actual owner behind it.
    SetActualOwner(mix);
}

void xCFModEventMixSetup::AddToCategoryGo()
{
    if (xCFModEventCategoryGo* const pCategory = m_pCategory.Get())
        _AddToCategoryGo(*pCategory);
}

void xCFModEventMixSetup::RemoveFromCategoryGo()
{
    // The pointer is unresolved only after the removal. The other way round, the category would be
    // lost while its list still held this setup.
    if (xCFModEventCategoryGo* const pCategory = m_pCategory.GetResolved())
        _RemoveFromCategoryGo(*pCategory);
    m_pCategory.Unresolve();
}

void xCFModEventMixSetup::SceneChanged()
{
    // Fetched before SceneChanged, which can replace the target. The setup then moves from the old
    // category's list to the new one, and either side may be null.
    xCFModEventCategoryGo* const pBefore = m_pCategory.GetResolved();
    if (!m_pCategory.SceneChanged())
        return;
    if (pBefore)
        _RemoveFromCategoryGo(*pBefore);
    if (xCFModEventCategoryGo* const pAfter = m_pCategory.GetResolved())
        _AddToCategoryGo(*pAfter);
}

// ---------------------------------------------------------------------------
// Mixes

void xCFModEventMixGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FMod event mix"_xs).Icon(xIcons::FModMix).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Audio());
    // Serialize forces loaded priorities into the same range; 0 stays free for setups without a
    // mix.
    xMETA_ATTRIBUTE(oClass, 0x07800259u, m_uPriority).Clamp(1u, 4294967294u);
    xMETA_ATTRIBUTE(oClass, 0x07800256u, m_vpMixSetups).SetLabel("Categories"_xs);
    xMETA_METHOD(oClass, 0x07800257u, Sc_Apply);
    xMETA_METHOD(oClass, 0x07800258u, Sc_Unapply);
}

xCFModEventMixGo::~xCFModEventMixGo()
{
    // A mix that goes while applied takes its setups out of every category.
    if (m_uApplyCount > 0)
    {
        // _RemoveFromCategories acts only when the count goes from 1 to 0, so outstanding applies
        // are cut to one. A count of 3 becomes 1 and then 0. This must come before _RemoveAll,
        // because the categories hold plain pointers to the setups.
        m_uApplyCount = 1;
        _RemoveFromCategories();
    }
    _RemoveAll();
}

void xCFModEventMixGo::_RemoveAll()
{
    // The mix owns its setups. Null entries are skipped because this can run before Serialize has
    // removed them from a list.
    for (xCFModEventMixSetup* pSetup : m_vpMixSetups)
        if (pSetup)
            pSetup->GetMetaClass()->DestroyObject(pSetup);
    m_vpMixSetups.Clear();
}

bool xCFModEventMixGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer) || !serializer.Serialize(m_uPriority, "m_uPriority"))
        return false;
    bool const bSaving = serializer.IsSaving();
    if (!bSaving)
    {
        // A stored 0 becomes 1, and 4294967295 becomes 4294967294.
        m_uPriority = m_uPriority < 1u ? 1u : m_uPriority > 4294967294u ? 4294967294u : m_uPriority;
        // The old setups are destroyed before the read, as the list is the mix's only hold on
        // them.
        _RemoveAll();
    }
    bool const bRead =
        xSTSerialize<xCTVector<xCFModEventMixSetup*>>::Serialize(serializer, m_vpMixSetups, "m_vpMixSetups");
    if (bSaving)
        return bRead;
    // Must come before the loop below, which uses each pointer without a null check.
    xRemoveNullObjects(m_vpMixSetups);
    bool const bTaken = xTakeLoadedObjects(serializer, m_vpMixSetups);
    // Runs even when the read failed, so the setups that did arrive know their mix.
    for (xCFModEventMixSetup* pSetup : m_vpMixSetups)
        pSetup->SetMixGo(this);
    return bRead && bTaken;
}

void xCFModEventMixGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // A mix that is already applied when it registers enters its categories now; the count stays
    // as it is.
    if (m_uApplyCount != 0)
        for (xCFModEventMixSetup* pSetup : m_vpMixSetups)
            pSetup->AddToCategoryGo();
}

void xCFModEventMixGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    // Setups of an unapplied mix are in no category list, so there is nothing to move.
    if (m_uApplyCount != 0)
        for (xCFModEventMixSetup* pSetup : m_vpMixSetups)
            pSetup->SceneChanged();
}

void xCFModEventMixGo::OnGameUnregister()
{
    // Its setups must not stay in category lists once it is gone.
    if (m_uApplyCount != 0)
    {
        m_uApplyCount = 1;
        _RemoveFromCategories();
    }
    xIImmaterialGo::OnGameUnregister();
}

void xCFModEventMixGo::GameStop()
{
    xIImmaterialGo::GameStop();
    if (m_uApplyCount != 0)
    {
        // Applies do not outlast the game, however many there were. An Unapply that comes later
        // finds 0 and returns.
        m_uApplyCount = 1;
        _RemoveFromCategories();
    }
}

void xCFModEventMixGo::_AddToCategories()
{
    // Only the first apply adds the setups; adding them again would put duplicates in the category
    // lists. After two applies, one Unapply leaves the mix in force.
    if (m_uApplyCount == 0)
        for (xCFModEventMixSetup* pSetup : m_vpMixSetups)
            pSetup->AddToCategoryGo();
    ++m_uApplyCount;
}

void xCFModEventMixGo::Unapply()
{
    // Surplus calls are ignored. Without this test the unsigned count would wrap from 0 to
    // 4294967295, and the mix would count as applied.
    if (m_uApplyCount == 0)
        return;
    _RemoveFromCategories();
}

void xCFModEventMixGo::_RemoveFromCategories()
{
    // Compares the old count and then lowers it. From 2 it goes to 1 and nothing leaves; from 1 it
    // goes to 0 and the setups are removed. Callers must make sure that the count is not 0.
    if (m_uApplyCount-- == 1)
        for (xCFModEventMixSetup* pSetup : m_vpMixSetups)
            pSetup->RemoveFromCategoryGo();
}

xCFModEventMixSetup& xCFModEventMixGo::AddCategory()
{
    auto* const pSetup = new xCFModEventMixSetup;
    m_vpMixSetups.AddCopy(pSetup);
    // Set before the setup enters a category, because its priority is read through the mix and
    // would otherwise count as 0.
    pSetup->SetMixGo(this);
    // A mix already in force takes the new setup at once, without another apply. The caller gets a
    // reference, but the mix stays the owner.
    if (m_uApplyCount > 0)
        pSetup->AddToCategoryGo();
    return *pSetup;
}

void xCFModEventMixGo::RemoveCategory(unsigned index)
{
    // An index past the end is ignored.
    if (index >= m_vpMixSetups.GetCount())
        return;
    xCFModEventMixSetup* const pSetup = m_vpMixSetups[index];
    // Taken out before it is destroyed, or the category would keep a pointer to a dead setup.
    if (m_uApplyCount > 0)
        pSetup->RemoveFromCategoryGo();
    m_vpMixSetups.Remove(index);
    pSetup->GetMetaClass()->DestroyObject(pSetup);
}

namespace
{
xCFModEventMixGo* _xFindSubjectMix(xCRecSubject const& subject)
{
    xIMetaType const& rMixClass = *xTGetMetaClassOf<xCFModEventMixGo>();
    // Starts at the subject itself and climbs, so the nearest mix wins. An edit made on the list
    // of setups thus reaches the mix that holds the list.
    for (xCRecSubject const* pSubject = &subject; pSubject; pSubject = pSubject->GetParent())
    {
        xCVariant const& rValue = pSubject->GetSubjectValue();
        // Empty values and values without a type are passed over, because IsKindOf is called
        // through the type pointer.
        if (!rValue.IsEmpty() && rValue.GetType() && rValue.GetType()->IsKindOf(rMixClass))
            return static_cast<xCFModEventMixGo*>(rValue.GetData());
    }
    return nullptr;
}
} // namespace

void _xCFModEventMixGoAddCategory(xCRecSubject const& subject)
{
    if (xCFModEventMixGo* const pMix = _xFindSubjectMix(subject))
        pMix->AddCategory();
}

void _xCFModEventMixGoRemoveCategory(xCRecSubject const& subject, unsigned index)
{
    if (xCFModEventMixGo* const pMix = _xFindSubjectMix(subject))
        pMix->RemoveCategory(index);
}
