// Collectible sets: texts the player finds in the house (letters, diary
// pages), each entry with an identifier, a title, a text and a hint shown
// while it is not found. Which entries are found is the player's, kept in the
// lifetime profile by the set's object name and the entry's identifier; the
// progress save only remembers what was found in this game.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Panels/xKmCollectionFaces.h"

class xCGameStream;
class xCKmJournalGo;
class xCTexture;

class xCKmCollectibleEntry : public xISerializable, public xIKmCollectionEntry
{
    xMETA_CLASS(xCKmCollectibleEntry, xISerializable, xKmClassId("xCKmCollectibleEntry"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 3;

    xCKmCollectibleEntry();
    ~xCKmCollectibleEntry() override;

    // Older data gets default sentences for what it lacks.
    bool Serialize(xISerializer& serializer) override;

    bool GetComplete() const { return m_bComplete; }
    void SetComplete(bool complete) { m_bComplete = complete; }

    // Gives the sentence the first identifier of its text that ends with the
    // suffix, compared without case; false for an empty suffix or no match.
    static bool _xTryAssignDefaultSentence(xCTStr<char> const& suffix, xCLocalSentence& sentence);

    // What the collection screens read.
    xCTStr<char> GetCollectionEntryId() const override { return m_sIdentifier; }
    xCLocalSentence const& GetCollectionTitle() const override { return m_oTitle; }
    xCLocalSentence const& GetCollectionNotFoundHint() const override { return m_oNotFoundHint; }
    xCLocalSentence const& GetCollectionText() const override { return m_oText; }

    xCTString<char> m_sIdentifier;
    xCLocalSentence m_oNotFoundHint;
    xCLocalSentence m_oTitle;
    xCLocalSentence m_oText;

private:
    bool m_bComplete = false;
};

class xCKmCollectibleGo : public xIImmaterialGo, public xIKmCollectionSet
{
    xMETA_CLASS(xCKmCollectibleGo, xIImmaterialGo, xKmClassId("xCKmCollectibleGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 5;

    struct xSTryComplete
    {
        enum EType : int
        {
            eUnknown = 0,
            eFoundNow = 1,
            eAlreadyFound = 2
        };
    };

    xCKmCollectibleGo();
    xCKmCollectibleGo(xCKmCollectibleGo const&) = delete;
    xCKmCollectibleGo& operator=(xCKmCollectibleGo const&) = delete;
    ~xCKmCollectibleGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    // Marks the entry found; its signals, profile record and achievement
    // follow on every match, also for an entry found before.
    xSTryComplete::EType TryCompleteEntry(xCTStr<char> const& identifier);
    // "{0} : {1}/{2}": the name, the profile's found count and the entry count.
    void ShowProgress();
    void BuildProgressText(xCTString<char>& text) const;
    void Sc_ShowProgress() { ShowProgress(); }
    // Opens the journal when it resolves and is closed, highlighting the entry.
    void ShowJournal(xCTStr<char> const& identifier, bool showUnread);
    void HideJournal() override;
    void LoadStateFromGlobalProfile() override;
    void Dbg_UnlockAllEntries();
    void _SynchronizeAchievement();

    xCTStr<char> GetCollectibleName() const override { return m_oName.GetSentence(); }
    xCTString<char> const& GetLastUnlockedEntry() const { return m_sLastUnlockedEntry; }
    bool ContainsEntry(xCTStr<char> const& identifier) const { return FindEntry(identifier) != nullptr; }
    xCKmCollectibleEntry* FindEntry(xCTStr<char> const& identifier) const;
    unsigned GetCompletedEntriesCount() const;
    bool HasAllEntriesCompleted() const { return GetCompletedEntriesCount() == m_vpEntries.GetCount(); }
    bool Sc_HasAllEntriesCompleted() const { return HasAllEntriesCompleted(); }
    bool HasAnyEntryCompleted() const { return GetCompletedEntriesCount() != 0; }
    xCTVector<xCKmCollectibleEntry*> const& GetEntries() const { return m_vpEntries; }
    xCTResourcePtr<xCTexture> const& GetIcon() const { return m_hIcon; }
    xCKmJournalGo* GetJournal() const;

    // What the collection screens read: the set in the collectible level,
    // its journal (which runs in the collection's own scene) or its texts.
    xCTResourcePtr<xCTexture> GetCollectionIcon() const override;
    unsigned GetCollectionEntryCount() const override { return m_vpEntries.GetCount(); }
    xIKmCollectionEntry* GetCollectionEntry(unsigned index) const override;
    xCResourceRef const& GetReadingLayout() const override { return m_rrUiDesc; }
    bool HasJournal() const override { return GetJournal() != nullptr; }
    // Opens the journal without highlighting an entry, unread marks shown.
    void ShowJournal() override { ShowJournal(xCTStr<char>(), true); }
    bool IsJournalVisible() const override;
    float GetJournalWindowAlpha() const override;

    xCLocalSentence m_oName;
    xCTVector<xCKmCollectibleEntry*> m_vpEntries;
    xCTGoPtr<xCKmJournalGo> m_pJournal;
    xCTString<char> m_sAchievementId;
    xCTResourceRef<xCGameStream> m_rrUiDesc;
    xCTResourceRef<xCTexture> m_oIcon;
    xCGameCallSignal m_oOneEntryCompletedSignal;
    xCGameCallSignal m_oAllEntriesCompletedSignal;

private:
    void _FireFromHero(xCGameCallSignal& signal);

    xCTString<char> m_sLastUnlockedEntry;
    xCTResourcePtr<xCTexture> m_hIcon;
};

class xCKmCollectibleGoState : public xIGoState
{
    xMETA_CLASS(xCKmCollectibleGoState, xIGoState, xKmClassId("xCKmCollectibleGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 1;

    bool Serialize(xISerializer& serializer) override;

    xCTVector<xCTString<char>> m_vCollected;
    xCTString<char> m_sLastUnlockedEntry;
};
