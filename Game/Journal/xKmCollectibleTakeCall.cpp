// The collectible take call.
#include "Game/Journal/xKmCollectibleTakeCall.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Game/App/xKmIcons.h"
#include "Game/Journal/xKmCollectibleGo.h"
#include "Game/Journal/xKmJournalGo.h"

// Running the call gives one entry to a collectible set, then uses the set's answer to decide on
// the progress text and the call's own flag to decide on the journal. The set reference is
// resolved when the call registers and dropped when it unregisters, and Call resolves it on demand
// in between. GameCheck tests the same reference before the start and reports at most one problem,
// the first it meets.
xREGISTER_CLASS(xCKmCollectibleTakeCall);

void xCKmCollectibleTakeCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Take KM collectible"_xs).Icon(xIcons::KmCollectible).Version(1, c_uCurrentMinor);
}

xCKmCollectibleTakeCall::xCKmCollectibleTakeCall() : m_pCollectibleSet(*this, xSGoPtrContext::eDefault) {}

xCKmCollectibleTakeCall::~xCKmCollectibleTakeCall() = default;

bool xCKmCollectibleTakeCall::Serialize(xISerializer& serializer)
{
    // The fields carry no names, so their order here is the data format. When loading, the minor
    // version comes from the data; when saving, it is the current one.
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIGameCall::Serialize(serializer) || !m_pCollectibleSet.Serialize(serializer, "") ||
        !xSTSerialize<xCTString<char>>::Serialize(serializer, m_sEntryId, "") ||
        !serializer.Serialize(m_bOpenJournal, "") || !serializer.Serialize(m_bShowProgress, ""))
        return false;
    // Minor 0 data is read with the flag like newer data, but the value read is replaced, so such
    // calls show progress.
    if (!bSaving && uMinor == 0)
        m_bShowProgress = true;
    return true;
}

void xCKmCollectibleTakeCall::OnGameRegister() { m_pCollectibleSet._TryToResolve(); }

void xCKmCollectibleTakeCall::OnGameUnregister() { m_pCollectibleSet.Unresolve(); }

void xCKmCollectibleTakeCall::Call()
{
    // A call that did not register with a scene resolves when it runs.
    if (!m_pCollectibleSet.IsResolved())
        m_pCollectibleSet._TryToResolve();
    xCKmCollectibleGo* const pSet = m_pCollectibleSet.GetResolved();
    if (!pSet)
        return;
    // The entry is completed first, so that it happens even when m_bShowProgress is off. An entry
    // found before gives eAlreadyFound: no progress text, but the journal part below still runs.
    if (pSet->TryCompleteEntry(m_sEntryId) == xCKmCollectibleGo::xSTryComplete::eFoundNow && m_bShowProgress)
        pSet->ShowProgress();
    if (!m_bOpenJournal)
        return;
    xCKmJournalGo* const pJournal = pSet->GetJournal();
    // A journal that is already open stays as it is, without a new highlight.
    if (!pJournal || pJournal->IsJournalOpen())
        return;
    pJournal->ShowJournal(true);
    if (!m_sEntryId.IsEmpty())
        pJournal->HilightEntry(m_sEntryId);
}

void xCKmCollectibleTakeCall::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    xStringBlindFormat(name, "Take {0}:{1}", m_pCollectibleSet.GetTargetName(), m_sEntryId);
}

void xCKmCollectibleTakeCall::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind != xSGameCheck::ePreStart)
        return;
    xCGameCallSignal const* const pSignal = GetOwningSignal();
    // The reported source is the one passed in, else the owner of the signal holding this call,
    // else null.
    xIGameAtom const* const pSource = source ? source : (pSignal ? pSignal->TryGetGoPtrOwnerAsGameAtom() : nullptr);
    if (m_pCollectibleSet.IsEmpty())
    {
        report.AddEntry(xSGameReportLevel::eError, "Collectible call has no collectible"_xs, 0u, pSource);
        return;
    }
    // The cast gives null for an object of another type as well, so that case gets the same
    // warning as a missing one.
    xCKmCollectibleGo const* const pSet = dynamic_cast<xCKmCollectibleGo const*>(m_pCollectibleSet.TestResolve());
    xCTString<char> sText;
    if (!pSet)
    {
        xStringBlindFormat(sText, "Collectible call cannot find collectible go {0}:{1}",
                           m_pCollectibleSet.GetTargetName(), m_sEntryId);
        report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, pSource);
        return;
    }
    if (!pSet->ContainsEntry(m_sEntryId))
    {
        xStringBlindFormat(sText, "Collectible call cannot find entry {0}:{1}", m_pCollectibleSet.GetTargetName(),
                           m_sEntryId);
        report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, pSource);
    }
}
