// Collectible sets and their entries: stored forms, finding entries, the
// profile's records, the progress notification and the saved state.
#include "Game/Journal/xKmCollectibleGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Render/Resources/xTexture.h"
#include "Game/App/xKmIcons.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Journal/xKmJournalGo.h"
#include "Game/Journal/xKmJournalWnd.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"

#include <cctype>

// Keeps sets of collectible entries and passes each find on to the signals, the player's profile
// and the achievement. A find comes in by identifier through TryCompleteEntry, which sets the
// entry's flag first, because the achievement and the test for a full set depend on the flags. The
// lasting record is the profile's, so loading a saved state fills the flags again from there.
// Stored data of older minor versions is still read: newer fields are skipped, and an entry's
// sentences are then filled with defaults. Texts, icon and journal are requested or resolved when
// the set is registered with the game and let go when it is unregistered.
xREGISTER_CLASS(xCKmCollectibleEntry);
xREGISTER_CLASS(xCKmCollectibleGo);
xREGISTER_CLASS(xCKmCollectibleGoState);
xREGISTER_CLASS(xCTGoPtr<xCKmCollectibleGo>);

namespace
{
constexpr char const* c_szTag = "xKmCollectible";

// Compares the tail of the text letter by letter, ignoring case, so "INTRO_Title" ends with
// "_title". An empty suffix would match everything, which is why the caller turns it away first.
bool _xEndsWithNoCase(xCTStr<char> const& text, xCTStr<char> const& suffix)
{
    unsigned const uText = text.GetLength(), uSuffix = suffix.GetLength();
    // Must come before the pointer is built: the lengths are unsigned, and a longer suffix would
    // wrap the subtraction round.
    if (uText < uSuffix)
        return false;
    char const* const szText = text.Sz() + (uText - uSuffix);
    char const* const szSuffix = suffix.Sz();
    // The casts to unsigned char matter for letters outside ASCII, because tolower is undefined
    // for negative values other than EOF.
    for (unsigned i = 0; i < uSuffix; ++i)
        if (std::tolower(static_cast<unsigned char>(szText[i])) !=
            std::tolower(static_cast<unsigned char>(szSuffix[i])))
            return false;
    return true;
}
} // namespace

// Entries.

void xCKmCollectibleEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version given here is the one Serialize compares when loading. A new stored field
    // needs a higher c_uCurrentMinor and its own check there, or older data will be read out of
    // step.
    oClass.Label("KM collectible entry"_xs).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 128334742, m_sIdentifier);
    xMETA_ATTRIBUTE(oClass, 128334643, m_oNotFoundHint);
    xMETA_ATTRIBUTE(oClass, 128334644, m_oTitle);
    xMETA_ATTRIBUTE(oClass, 128334645, m_oText);
    xMETA_GETTER_PROPERTY(oClass, 128334920, GetComplete);
}

xCKmCollectibleEntry::xCKmCollectibleEntry() = default;
xCKmCollectibleEntry::~xCKmCollectibleEntry() = default;

// Looks in the sentence's own text for the first id that ends with the suffix and points the
// sentence at it. On failure the sentence keeps the id it had.
bool xCKmCollectibleEntry::_xTryAssignDefaultSentence(xCTStr<char> const& suffix, xCLocalSentence& sentence)
{
    if (suffix.IsEmpty())
        return false;
    xCTResourcePtr<xCLocalText> hText = xCLocalText::Request(sentence.GetReference(), xCRscRequest::Default);
    xCLocalText const* const pText = hText.Get();
    if (!pText)
        return false;
    for (unsigned i = 0; i < pText->GetSentencesCount(); ++i)
    {
        xCTStr<char> const sId = pText->GetId(i);
        if (_xEndsWithNoCase(sId, suffix))
        {
            // The id is put into a string of its own before the text is released, since the text
            // it came from may go away with the release.
            xCTString<char> const sFound(sId);
            hText.Release();
            sentence.SetId(sFound);
            return true;
        }
    }
    return false;
}

// Fields are read in the order in which they are written, each behind the minor version that
// brought it in. Data of minor 1, for example, holds the title and the text but no hint: those two
// are read, their ids are then looked up from the identifier, and the hint gets its default.
bool xCKmCollectibleEntry::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer) ||
        !xSTSerialize<xCTString<char>>::Serialize(serializer, m_sIdentifier, ""))
        return false;
    if (uMinor >= 1 && (!m_oTitle.Serialize(serializer, "") || !m_oText.Serialize(serializer, "")))
        return false;
    if (uMinor >= 3 && !m_oNotFoundHint.Serialize(serializer, ""))
        return false;
    // Everything below fills in older data, so it must not run while saving.
    if (bSaving)
        return true;
    if (uMinor == 0)
    {
        // Data of minor 0 names no text for these sentences. The reference has to be set before
        // the next step, because the lookup opens the text through it.
        m_oTitle.Set("Textes"_xs, "Txt_Background~SUB.xls"_xs, xCTString<char>(m_oTitle.GetId()));
        m_oText.Set("Textes"_xs, "Txt_Background~SUB.xls"_xs, xCTString<char>(m_oText.GetId()));
    }
    if (uMinor < 2)
    {
        // Default ids are found by their ending: an entry "Statue" looks for an id ending in
        // "Statue_title" for its title and in "Statue" for its text. The results are ignored on
        // purpose, because a failed lookup leaves the sentence as it was.
        xCTString<char> sTitle(m_sIdentifier);
        sTitle.AddStr("_title"_xs);
        _xTryAssignDefaultSentence(sTitle, m_oTitle);
        _xTryAssignDefaultSentence(m_sIdentifier, m_oText);
    }
    if (uMinor < 3)
        m_oNotFoundHint.Set("Textes"_xs, "Menus~MNU.xls"_xs, "COLLECT_NotFound"_xs);
    return true;
}

// Sets.

void xCKmCollectibleGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM collectible"_xs).Icon(xIcons::KmCollectible).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 138790938, m_sAchievementId).SetLabel("Achievement ID"_xs);
    xMETA_ATTRIBUTE(oClass, 130097434, m_pJournal);
    xMETA_ATTRIBUTE(oClass, 130097435, m_rrUiDesc);
    xMETA_ATTRIBUTE(oClass, 151159175, m_oIcon);
    xMETA_ATTRIBUTE(oClass, 130097476, m_oOneEntryCompletedSignal);
    xMETA_ATTRIBUTE(oClass, 130097477, m_oAllEntriesCompletedSignal);
    xMETA_METHOD(oClass, 128339764, Sc_ShowProgress);
    xMETA_METHOD(oClass, 128339766, Sc_HasAllEntriesCompleted);
}

xCKmCollectibleGo::xCKmCollectibleGo() : m_oOneEntryCompletedSignal(*this), m_oAllEntriesCompletedSignal(*this)
{
    // Nothing here needs a frame update: the set changes only when it is called.
    SetGameUpdatable(false);
    m_pJournal._SetOwner(this);
}

// The set owns its entries, so pointers handed out by FindEntry or GetCollectionEntry must not
// outlive it.
xCKmCollectibleGo::~xCKmCollectibleGo() { xDestroyOwnedObjects(m_vpEntries); }

// Gives only what has already been resolved and doesn't try to resolve it itself; OnGameRegister
// does that. Callers must expect null.
xCKmJournalGo* xCKmCollectibleGo::GetJournal() const { return m_pJournal.GetResolved(); }

// The order of the blocks is the stored format, so new fields go at the end behind a new minor
// version. Data of minor 2 gives the journal, the first signal and the achievement, while the
// second signal, the layout and the icon keep their defaults.
bool xCKmCollectibleGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Logs which part failed and returns false, so each step can log and leave in one statement.
    auto const fail = [&](char const* what) {
        xLog(xSLogLevel::Error, c_szTag, "collectible %s: %s could not be %s", GetGoName().Sz(), what,
             bSaving ? "written" : "read");
        return false;
    };
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    if (!xSerializeOwnedObjects(serializer, m_vpEntries, "", false))
        return fail("the entries");
    if (!m_oName.Serialize(serializer, ""))
        return fail("the name");
    auto const signal = [&](xCGameCallSignal& rSignal) {
        if (!rSignal.Serialize(serializer, ""))
            return false;
        // PostLoad belongs to reading only, and runs only after the signal has been read in full.
        if (!bSaving)
            rSignal.PostLoad();
        return true;
    };
    if (uMinor >= 1 && (!m_pJournal.Serialize(serializer, "") || !signal(m_oOneEntryCompletedSignal)))
        return fail("the journal");
    if (uMinor >= 2 && !xSTSerialize<xCTString<char>>::Serialize(serializer, m_sAchievementId, ""))
        return fail("the achievement");
    if (uMinor >= 3 && !signal(m_oAllEntriesCompletedSignal))
        return fail("a signal");
    if (uMinor >= 4 && !m_rrUiDesc.Serialize(serializer, ""))
        return fail("the layout");
    if (uMinor >= 5 && !m_oIcon.Serialize(serializer, ""))
        return fail("the icon");
    return true;
}

// The base is registered first, then the set's own name, journal, signals, icon and entry texts.
// OnGameUnregister lets them go in roughly the reverse order, with the base last, so anything
// added here needs its partner there.
void xCKmCollectibleGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    m_oName.OnGameRegister(xCRscRequest::Default);
    m_pJournal._TryToResolve();
    if (xCGameScene* const pScene = GetScene())
    {
        m_oOneEntryCompletedSignal.OnGameRegister(*pScene);
        m_oAllEntriesCompletedSignal.OnGameRegister(*pScene);
    }
    // A set without an icon requests nothing, and m_hIcon stays empty for the notification and the
    // collection.
    if (!m_oIcon.IsEmpty())
        m_hIcon = xCTexture::Request(m_oIcon, xCTexture::RqUiStretch);
    for (xCKmCollectibleEntry* pEntry : m_vpEntries)
        for (xCLocalSentence* pSentence : {&pEntry->m_oNotFoundHint, &pEntry->m_oTitle, &pEntry->m_oText})
            pSentence->OnGameRegister(xCRscRequest::Default);
}

void xCKmCollectibleGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    m_pJournal.SceneChanged();
    m_oOneEntryCompletedSignal.OnPostGameRegister();
    m_oAllEntriesCompletedSignal.OnPostGameRegister();
}

void xCKmCollectibleGo::OnGameUnregister()
{
    for (xCKmCollectibleEntry* pEntry : m_vpEntries)
        for (xCLocalSentence* pSentence : {&pEntry->m_oNotFoundHint, &pEntry->m_oTitle, &pEntry->m_oText})
            pSentence->OnGameUnregister();
    m_hIcon.Release();
    m_oOneEntryCompletedSignal.OnGameUnregister();
    m_oAllEntriesCompletedSignal.OnGameUnregister();
    m_pJournal.Unresolve();
    m_oName.OnGameUnregister();
    xIImmaterialGo::OnGameUnregister();
}

// Goes through the entries in order, so when two share an identifier only the first can be found,
// and completed, this way.
xCKmCollectibleEntry* xCKmCollectibleGo::FindEntry(xCTStr<char> const& identifier) const
{
    for (xCKmCollectibleEntry* pEntry : m_vpEntries)
        if (pEntry && pEntry->m_sIdentifier.Equals(identifier))
            return pEntry;
    return nullptr;
}

// Counts the flags held by the entries, whereas BuildProgressText asks the profile for its own
// count.
unsigned xCKmCollectibleGo::GetCompletedEntriesCount() const
{
    unsigned uCount = 0;
    for (xCKmCollectibleEntry const* pEntry : m_vpEntries)
        if (pEntry && pEntry->GetComplete())
            ++uCount;
    return uCount;
}

// Sends the signal in the hero's name and from his position, so receivers see him as the one who
// caused it. A scene of another class counts as having no hero.
void xCKmCollectibleGo::_FireFromHero(xCGameCallSignal& signal)
{
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    xCKmHeroGo const* const pHero = pScene ? dynamic_cast<xCKmHeroGo const*>(pScene->GetHero()) : nullptr;
    // Without a hero the set itself sends.
    if (pHero)
        signal.Call(*pHero, pHero->GetPos());
    else
        signal.Call(*this, xCVec3::Null);
}

// Marks an entry as found and tells everyone concerned. An unknown identifier changes nothing and
// sends nothing. An entry found before still goes through the signals and the profile; only the
// return value tells the two cases apart. In a full set of three, taking the third again returns
// eAlreadyFound, yet both signals are sent.
xCKmCollectibleGo::xSTryComplete::EType xCKmCollectibleGo::TryCompleteEntry(xCTStr<char> const& identifier)
{
    xCKmCollectibleEntry* const pEntry = FindEntry(identifier);
    if (!pEntry)
        return xSTryComplete::eUnknown;
    // Remembered before the flag is set, because the return value needs the state from before the
    // call.
    bool const bBefore = pEntry->GetComplete();
    if (!bBefore)
    {
        m_sLastUnlockedEntry = identifier;
        // The flag is set before the signals are sent, so whatever they start can already count
        // this entry.
        pEntry->SetComplete(true);
    }
    _FireFromHero(m_oOneEntryCompletedSignal);
    if (xCKmProfile* const pProfile = GrabKmProfile())
        pProfile->CollectibleEntryCompleted(GetGoName(), identifier);
    // Counts the flags, so it has to follow SetComplete.
    _SynchronizeAchievement();
    if (HasAllEntriesCompleted())
        _FireFromHero(m_oAllEntriesCompletedSignal);
    return bBefore ? xSTryComplete::eAlreadyFound : xSTryComplete::eFoundNow;
}

void xCKmCollectibleGo::_SynchronizeAchievement()
{
    if (m_sAchievementId.IsEmpty())
        return;
    // Sends the full count and the total, not a step, so calling it again after a load or a
    // repeated find gives the same progress. Without a profile nothing is sent.
    if (xCKmProfile* const pProfile = GrabKmProfile())
        pProfile->SetAchievementProgress(m_sAchievementId, GetCompletedEntriesCount(), m_vpEntries.GetCount());
}

void xCKmCollectibleGo::ShowProgress()
{
    xCKmGameScene* const pScene = dynamic_cast<xCKmGameScene*>(GetScene());
    if (!pScene)
        return;
    xCTString<char> sText;
    BuildProgressText(sText);
    pScene->DisplayCollectibleNotification(sText, m_hIcon);
}

// Writes the set's name, the profile's count and the size of the set, for example "Statues : 2/5".
// Without a profile the count is 0, whatever the entries' flags say.
void xCKmCollectibleGo::BuildProgressText(xCTString<char>& text) const
{
    xCKmProfile const* const pProfile = GrabKmProfile();
    unsigned const uFound = pProfile ? pProfile->GetCollectibleEntriesCompletedCount(GetGoName()) : 0u;
    text = xCTStr<char>();
    xStringBlindFormat(text, "{0} : {1}/{2}", GetCollectibleName(), uFound, m_vpEntries.GetCount());
}

// Does nothing when the journal is already open, so a second call doesn't move the highlight to
// another entry. An empty identifier opens the journal without highlighting anything.
void xCKmCollectibleGo::ShowJournal(xCTStr<char> const& identifier, bool showUnread)
{
    xCKmJournalGo* const pJournal = GetJournal();
    if (!pJournal || pJournal->IsJournalOpen())
        return;
    pJournal->ShowJournal(showUnread);
    if (!identifier.IsEmpty())
        pJournal->HilightEntry(identifier);
}

void xCKmCollectibleGo::HideJournal()
{
    if (xCKmJournalGo* const pJournal = GetJournal(); pJournal && pJournal->IsJournalOpen())
        pJournal->HideJournal();
}

xCTResourcePtr<xCTexture> xCKmCollectibleGo::GetCollectionIcon() const { return m_hIcon; }

// An index past the end gives null, so a caller can step through the entries until it gets null.
xIKmCollectionEntry* xCKmCollectibleGo::GetCollectionEntry(unsigned index) const
{
    return index < m_vpEntries.GetCount() ? m_vpEntries[index] : nullptr;
}

bool xCKmCollectibleGo::IsJournalVisible() const
{
    xCKmJournalGo const* const pJournal = GetJournal();
    return pJournal && pJournal->IsJournalOpen();
}

// A missing journal and a missing window both count as fully transparent.
float xCKmCollectibleGo::GetJournalWindowAlpha() const
{
    xCKmJournalGo const* const pJournal = GetJournal();
    xCKmJournalWnd const* const pWindow = pJournal ? pJournal->GetWindow() : nullptr;
    return pWindow ? pWindow->GetAlpha() : 0.0f;
}

void xCKmCollectibleGo::LoadStateFromGlobalProfile()
{
    xCKmProfile const* const pProfile = GrabKmProfile();
    // Flags are cleared as well as set: an entry the profile doesn't know becomes not found, and
    // without a profile they all do. Records are looked up by the set's object name and the
    // entry's identifier, so renaming either one loses the finds already recorded.
    for (xCKmCollectibleEntry* pEntry : m_vpEntries)
        if (pEntry)
            pEntry->SetComplete(pProfile && pProfile->HasCollectibleEntryCompleted(GetGoName(), pEntry->m_sIdentifier));
}

void xCKmCollectibleGo::Dbg_UnlockAllEntries()
{
    // Uses the normal way of finding an entry, so signals, profile and achievement are all
    // affected, even for entries already found.
    for (unsigned i = 0; i < m_vpEntries.GetCount(); ++i)
        if (m_vpEntries[i])
            TryCompleteEntry(xCTString<char>(m_vpEntries[i]->m_sIdentifier));
}

xIMetaType const* xCKmCollectibleGo::GetGoStateType() const
{
    return xCTRegisterClass<xCKmCollectibleGoState>::MetaClass();
}

// Writes the identifiers of the found entries and the last one unlocked. A state of another class
// is left untouched.
void xCKmCollectibleGo::SaveGoState(xIGoState& state) const
{
    xCKmCollectibleGoState* const pState = dynamic_cast<xCKmCollectibleGoState*>(&state);
    if (!pState)
        return;
    pState->m_sLastUnlockedEntry = m_sLastUnlockedEntry;
    // Cleared first, so that a state object used twice doesn't keep identifiers from the earlier
    // save.
    pState->m_vCollected.Clear();
    for (xCKmCollectibleEntry const* pEntry : m_vpEntries)
        if (pEntry && pEntry->GetComplete())
            pState->m_vCollected.AddCopy(pEntry->m_sIdentifier);
}

void xCKmCollectibleGo::LoadGoState(xIGoState const& state)
{
    xCKmCollectibleGoState const* const pState = dynamic_cast<xCKmCollectibleGoState const*>(&state);
    if (!pState)
        return;
    m_sLastUnlockedEntry = pState->m_sLastUnlockedEntry;
    // Found entries are the player's: the profile decides, not the save.
    LoadStateFromGlobalProfile();
    // Must follow the profile's flags, because the progress is counted from them.
    _SynchronizeAchievement();
}

// Saved state.

void xCKmCollectibleGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Collectible state"_xs).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 128333629, m_vCollected);
    xMETA_ATTRIBUTE(oClass, 146410577, m_sLastUnlockedEntry);
}

// Stored states of minor 0 end after the list. For them it returns true without reading further,
// and the last unlocked entry keeps the value it had.
bool xCKmCollectibleGoState::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIGoState::Serialize(serializer) ||
        !xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, m_vCollected, ""))
        return false;
    return uMinor < 1 || xSTSerialize<xCTString<char>>::Serialize(serializer, m_sLastUnlockedEntry, "");
}
