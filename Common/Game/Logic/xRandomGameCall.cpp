// The random game call and its entries.
#include "Common/Game/Logic/xRandomGameCall.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Kernel/Values/xRandom48.h"

#include <cstdio>

// Fires one of several signals, picked by weight. Call draws a number, ChooseEntry turns it into
// an index and that entry's signal is called with the outer call's signal info. The call owns its
// entries and each keeps a pointer back to it, through which it finds its share and its signal's
// owner. Entries added while the outer signal is registered join its scene at once, and registered
// signals are unregistered before their entries are destroyed.
xREGISTER_CLASS(xCRandomGameCallEntry);
xREGISTER_CLASS(xCRandomGameCall);

// ---------------------------------------------------------------------------
// The entry.

void xCRandomGameCallEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Entry"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x4675, m_fProbability).SetMin(0.0f);
    xMETA_ATTRIBUTE(oClass, 0x4674, m_oSignal);
}

// The signal is handed this entry as its owner relay, so the owner is looked up through
// GetActualOwner; that gives null until _SetRandomCall has been called.
xCRandomGameCallEntry::xCRandomGameCallEntry() : m_oSignal(static_cast<xIGoPtrOwnerRelay&>(*this)) {}

bool xCRandomGameCallEntry::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !m_oSignal.Serialize(serializer, ""))
        return false;
    // Runs before the probability is read, so the signal is completed even when that last read
    // fails.
    if (!serializer.IsSaving())
        m_oSignal.PostLoad();
    return serializer.Serialize(m_fProbability, "");
}

xIGoPtrOwner* xCRandomGameCallEntry::GetActualOwner() const
{
    // Worked out afresh at every request, from the entry to its random call, to the signal holding
    // that call, to that signal's owner. A missing link gives null.
    xCGameCallSignal const* const pSignal = m_pRandomCall ? m_pRandomCall->GetOwningSignal() : nullptr;
    return pSignal ? pSignal->GetOwner() : nullptr;
}

void xCRandomGameCallEntry::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    m_oSignal.GameCheck(kind, report, source);
}

float xCRandomGameCallEntry::ComputeAbsoluteProbability() const
{
    if (!m_pRandomCall)
        return 1.0f;
    float const fSum = m_pRandomCall->ComputeRelativeProbabilitiesSum();
    // Uses the same threshold as ChooseEntry, which then picks evenly: four entries of weight 0
    // show 0.25 each. Otherwise weights 1 and 3 give 0.25 and 0.75.
    if (fSum <= xCRandomGameCall::c_fMinSum)
        return 1.0f / float(m_pRandomCall->GetEntries().GetCount());
    return m_fProbability / fSum;
}

void xCRandomGameCallEntry::BuildShortName(xCTString<char>& name) const
{
    unsigned uIndex = 0;
    if (!m_pRandomCall || !m_pRandomCall->FindEntry(*this, uIndex))
    {
        xISerializable::BuildShortName(name);
        return;
    }
    char szText[64];
    // The format prints no decimals and puts a space before a positive number: index 1 with a
    // share of 0.25 becomes "Signal 1 ( 25%)".
    std::snprintf(szText, sizeof(szText), "Signal %d (% 3.00f%%)", int(uIndex), double(ComputeAbsoluteProbability() * 100.0f));
    name = xCTStr<char>(szText);
}

// ---------------------------------------------------------------------------
// The call.

void xCRandomGameCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Random signals"_xs).Version(1, 0).Icon("Editor/Icon/icon_signal_rand_32.png"_xs);
}

xCRandomGameCall::~xCRandomGameCall() { Clear(); }

bool xCRandomGameCall::Serialize(xISerializer& serializer)
{
    // Clear unregisters the old signals first; xSerializeOwnedObjects would destroy the entries
    // without doing so.
    if (!serializer.IsSaving())
        Clear();
    // Passing false drops null elements, which the loops over the entries rely on when they
    // dereference without a test.
    bool const bRead = xIGameCall::Serialize(serializer) && xSerializeOwnedObjects(serializer, m_vpEntries, "", false);
    // The back pointer is not stored, so it is set here, also after a failed read, because entries
    // that were read in part stay in the list.
    for (xCRandomGameCallEntry* pEntry : m_vpEntries)
        pEntry->_SetRandomCall(this);
    return bRead;
}

int xCRandomGameCall::ChooseEntry(long draw) const
{
    unsigned const uCount = m_vpEntries.GetCount();
    if (uCount == 0)
        return -1;
    float const fSum = ComputeRelativeProbabilitiesSum();
    // Written as a negated comparison so that a NaN sum also lands here. The choice is then even:
    // draw 7 among 3 entries gives index 1.
    if (!(fSum > c_fMinSum))
        return int(unsigned(draw) % uCount);
    // For a draw of 0 or more the factor runs from 0 to 0.999 in steps of a thousandth. With
    // weights 1 and 3, draw 200 gives about 0.8, which the first weight uses up, so index 0. Draw
    // 600 gives about 2.4, leaving 1.4 after the first, so index 1.
    float fLeft = fSum * (float(draw % 1000) * 0.001f);
    for (unsigned i = 0; i + 1 < uCount; ++i)
    {
        fLeft -= m_vpEntries[i]->m_fProbability;
        if (fLeft <= 0.0f)
            return int(i);
    }
    // The last entry takes the remainder and the rounding.
    return int(uCount - 1);
}

void xCRandomGameCall::Call()
{
    unsigned const uCount = m_vpEntries.GetCount();
    if (uCount == 0)
        return;
    // The early return above rules out -1, so the index is valid.
    int const iChosen = uCount == 1 ? 0 : ChooseEntry(xRandom48());
    m_vpEntries[unsigned(iChosen)]->m_oSignal.Call(GetSignalInfo());
}

void xCRandomGameCall::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    for (xCRandomGameCallEntry* pEntry : m_vpEntries)
        pEntry->GameCheck(kind, report, source);
}

xCGameScene* xCRandomGameCall::_GetRegisteredScene() const
{
    xCGameCallSignal const* const pSignal = GetOwningSignal();
    // Null while the outer signal is absent or unregistered; callers take that as a reason not to
    // register their entries.
    return pSignal && pSignal->IsGameRegistered() ? pSignal->GetScene() : nullptr;
}

void xCRandomGameCall::OnGameRegister()
{
    if (xCGameScene* const pScene = _GetRegisteredScene())
        for (xCRandomGameCallEntry* pEntry : m_vpEntries)
            pEntry->m_oSignal.OnGameRegister(*pScene);
}

void xCRandomGameCall::OnGameUnregister()
{
    for (xCRandomGameCallEntry* pEntry : m_vpEntries)
        if (pEntry->m_oSignal.IsGameRegistered())
            pEntry->m_oSignal.OnGameUnregister();
}

void xCRandomGameCall::OnPostGameRegister()
{
    for (xCRandomGameCallEntry* pEntry : m_vpEntries)
        pEntry->m_oSignal.OnPostGameRegister();
}

xCRandomGameCallEntry& xCRandomGameCall::AddEntry()
{
    xCRandomGameCallEntry* const pEntry = new xCRandomGameCallEntry();
    AddEntry(*pEntry);
    return *pEntry;
}

void xCRandomGameCall::AddEntry(xCRandomGameCallEntry& entry)
{
    // The call takes ownership, so the entry must be heap allocated and belong to no other list.
    // The back pointer comes first because registering the signal may need its owner.
    entry._SetRandomCall(this);
    m_vpEntries.AddCopy(&entry);
    if (xCGameScene* const pScene = _GetRegisteredScene())
        entry.m_oSignal.OnGameRegister(*pScene);
}

bool xCRandomGameCall::CloneEntry(unsigned index)
{
    if (index >= m_vpEntries.GetCount())
        return false;
    xISerializable* pCopy = nullptr;
    if (!xISerializable::CloneObject(*m_vpEntries[index], pCopy) || !pCopy)
        return false;
    xCRandomGameCallEntry* const pEntry = static_cast<xCRandomGameCallEntry*>(pCopy);
    pEntry->_SetRandomCall(this);
    // The copy goes directly behind its source: cloning index 1 puts it at 2 and moves the later
    // entries up by one.
    m_vpEntries.InsertCopy(index + 1, pEntry);
    if (xCGameScene* const pScene = _GetRegisteredScene())
        pEntry->m_oSignal.OnGameRegister(*pScene);
    return true;
}

void xCRandomGameCall::RemoveEntry(unsigned index)
{
    if (index >= m_vpEntries.GetCount())
        return;
    xCRandomGameCallEntry* const pEntry = m_vpEntries[index];
    // Unregister, take out of the list, then destroy: the scene must not keep a signal that is
    // gone, nor the list a dangling pointer.
    if (pEntry->m_oSignal.IsGameRegistered())
        pEntry->m_oSignal.OnGameUnregister();
    m_vpEntries.Remove(index);
    xDestroyOwnedObject(pEntry);
}

xCRandomGameCallEntry* xCRandomGameCall::GetEntry(unsigned index) const
{
    return index < m_vpEntries.GetCount() ? m_vpEntries[index] : nullptr;
}

bool xCRandomGameCall::FindEntry(xCRandomGameCallEntry const& entry, unsigned& index) const
{
    // Compares addresses, not contents, so a clone is not mistaken for its source. Without a match
    // index is left untouched.
    for (unsigned i = 0; i < m_vpEntries.GetCount(); ++i)
        if (m_vpEntries[i] == &entry)
        {
            index = i;
            return true;
        }
    return false;
}

float xCRandomGameCall::ComputeRelativeProbabilitiesSum() const
{
    float fSum = 0.0f;
    for (xCRandomGameCallEntry const* pEntry : m_vpEntries)
        fSum += pEntry->m_fProbability;
    return fSum;
}

void xCRandomGameCall::Clear()
{
    // All signals are unregistered before the first entry is destroyed. The list ends up empty, so
    // calling this again does nothing.
    for (xCRandomGameCallEntry* pEntry : m_vpEntries)
        if (pEntry && pEntry->m_oSignal.IsGameRegistered())
            pEntry->m_oSignal.OnGameUnregister();
    xDestroyOwnedObjects(m_vpEntries);
}
