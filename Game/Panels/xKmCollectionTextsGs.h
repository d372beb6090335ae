// A collectible set's page of texts: a grid of up to 12 icons with their
// names, found entries lit and openable, paged by the pad or by buttons; and
// the reader that shows one found text in a reading panel of a level of the
// collection's scene.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/UI/Layouts/xAutoPopGs.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmKindClass.h"
#include "Game/Menus/xKmWindowDescGs.h"

// Pairs a paged grid state with the reader state it pushes. Both keep plain pointers to the set
// and entry they are given and do not delete them, so those objects must outlive the states. The
// grid's three arrays run in parallel: one index gives the icon, the name and the entry shown in a
// slot, and only the first m_uEntriesPerPage slots are in use.
class xCKmPanelGo;
class xCUILabel;
class xCUIPictureButton;
class xIKmCollectionEntry;
class xIKmCollectionSet;

class xCKmCollectionTextsGs : public xIKmWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmCollectionTextsGs, xIKmWindowDescGs, xKmClassId("xCKmCollectionTextsGs"));

public:
    static constexpr unsigned c_uSlotCount = 12;

    // Without a set there are no entries, so the page count comes out as 0.
    xCKmCollectionTextsGs();
    explicit xCKmCollectionTextsGs(xIKmCollectionSet& collectible);

    void OnEnter(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;
    void ButtonClicked(xC2dElementEvent& event) override;
    void _DisplayCurPage();

    unsigned GetEntriesPerPage() const { return m_uEntriesPerPage; }
    unsigned GetPageCount() const { return m_uPageCount; }
    unsigned GetCurrentPage() const { return m_uCurrentPage; }
    void SetCurrentPage(unsigned page);
    // Null also for slots beyond those the layout provides.
    xCUIPictureButton* GetIcon(unsigned slot) const { return slot < c_uSlotCount ? m_apIcons[slot] : nullptr; }
    xCUILabel* GetName(unsigned slot) const { return slot < c_uSlotCount ? m_apNames[slot] : nullptr; }
    xCUIWindow* GetTitleWindow() const { return m_pTitle; }
    xCUIWindow* GetPageWindow() const { return m_pPage; }
    xIKmCollectionEntry* GetSlotEntry(unsigned slot) const { return slot < c_uSlotCount ? m_apEntries[slot] : nullptr; }

private:
    xIKmCollectionSet* m_pCollectible = nullptr;
    // Lowered by OnEnter to the number of complete icon and name pairs.
    unsigned m_uEntriesPerPage = c_uSlotCount;
    unsigned m_uPageCount = 0;
    // Counted from 0; the page label shows it plus 1.
    unsigned m_uCurrentPage = 0;
    xCUIWindow* m_pTitle = nullptr;
    xCUIWindow* m_pPage = nullptr;
    xCUIPictureButton* m_pPrev = nullptr;
    xCUIPictureButton* m_pNext = nullptr;
    xCUIPictureButton* m_apIcons[c_uSlotCount] = {};
    xCUILabel* m_apNames[c_uSlotCount] = {};
    // Refilled by _DisplayCurPage; null where the last page runs out of entries.
    xIKmCollectionEntry* m_apEntries[c_uSlotCount] = {};
};

xKM_KIND_ONLY_CLASS(xCKmCollectionTextsGs);

class xCKmCollectionTextReadGs : public xIAutoPopGs
{
    xMETA_ABSTRACT_CLASS(xCKmCollectionTextReadGs, xIAutoPopGs, xKmClassId("xCKmCollectionTextReadGs"));

public:
    xCKmCollectionTextReadGs() = default;
    xCKmCollectionTextReadGs(xIKmCollectionSet& collectible, xIKmCollectionEntry& entry);

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;

    xCKmPanelGo* GetPanel() const { return m_pPanel; }

private:
    xIKmCollectionSet* m_pCollectible = nullptr;
    xIKmCollectionEntry* m_pEntry = nullptr;
    // Stays null if the set has no reading layout or no collection screen was found.
    xCKmPanelGo* m_pPanel = nullptr;
    xCGameLevel m_oLevel;
    // Its scene holds m_oLevel while the panel is up.
    class xCKmCollectionGs* m_pCollection = nullptr;
};

xKM_KIND_ONLY_CLASS(xCKmCollectionTextReadGs);
