// What the collection screens read of a collectible set and of its entries.
// The collectible objects of the journal code implement these faces; the
// screens find a set as the object of the collectible class of that name in
// the collectible level.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCLocalSentence;
class xCResourceRef;
class xCTexture;

class xIKmCollectionEntry
{
public:
    virtual ~xIKmCollectionEntry() = default;
    // The identifier the profile records the entry under once found.
    virtual xCTStr<char> GetCollectionEntryId() const = 0;
    // The entry's title (shown when found), its hint (shown before) and its text.
    virtual xCLocalSentence const& GetCollectionTitle() const = 0;
    virtual xCLocalSentence const& GetCollectionNotFoundHint() const = 0;
    virtual xCLocalSentence const& GetCollectionText() const = 0;
};

class xIKmCollectionSet
{
public:
    // The collectible class's id, as level files name it.
    static constexpr xUInt32 c_u32CollectibleClassId = 0x07A63639;

    virtual ~xIKmCollectionSet() = default;
    virtual xCTStr<char> GetCollectibleName() const = 0;
    virtual xCTResourcePtr<xCTexture> GetCollectionIcon() const = 0;
    virtual unsigned GetCollectionEntryCount() const = 0;
    virtual xIKmCollectionEntry* GetCollectionEntry(unsigned index) const = 0;
    // The layout its texts are read in; empty for none.
    virtual xCResourceRef const& GetReadingLayout() const = 0;

    // The set's journal, when it has one.
    virtual bool HasJournal() const = 0;
    // Marks the entries the profile records as found.
    virtual void LoadStateFromGlobalProfile() = 0;
    virtual void ShowJournal() = 0;
    virtual void HideJournal() = 0;
    virtual bool IsJournalVisible() const = 0;
    // The journal window's alpha: 0 once it has faded out (or without a window).
    virtual float GetJournalWindowAlpha() const = 0;
};
