// The tree view: clicks by zone and modifier, keys, the filter and depth
// limit, rows and positions, path insertion, open-state memory, flags and
// what it draws (read from the recording 2-D module).
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputModule.h"
#include "Common/UI/Panels/xUITreeView.h"
#include "Tests/UI/xUITestDesktop.h"

#include <cmath>
#include <string>

namespace
{
struct xSTreeEvents
{
    void OnValue(xCUIValueEvent&) { ++m_iNotified; }
    void OnIcon(xCTvIconClicEvent& event)
    {
        ++m_iIcons;
        m_pIconItem = event.m_pItem;
        m_uColumn = event.m_uColumn;
    }
    void OnRight(xCUIEvent&) { ++m_iRight; }
    int m_iNotified = 0;
    int m_iIcons = 0;
    int m_iRight = 0;
    xCUITreeViewItem* m_pIconItem = nullptr;
    unsigned m_uColumn = 99;
};

class xUITreeViewTest : public xCUITestDesktop
{
protected:
    // Rows are 10 high (the test font). Top-level items start at x 15.
    void SetUp() override
    {
        xCUITestDesktop::SetUp();
        m_pTree = new xCUITreeView();
        m_pDesktop->AddChild(*m_pTree);
        m_pTree->m_oOnValueChanged = xCTCall1<xCUIValueEvent&>(&m_oEvents, &xSTreeEvents::OnValue);
        m_pTree->m_oOnIconClick = xCTCall1<xCTvIconClicEvent&>(&m_oEvents, &xSTreeEvents::OnIcon);
        m_pTree->m_oOnRightClick = xCTCall1<xCUIEvent&>(&m_oEvents, &xSTreeEvents::OnRight);
    }
    void TearDown() override
    {
        for (unsigned uKey : {unsigned(xSInputKey::KEY_Shift), unsigned(xSInputKey::KEY_Ctrl)})
            xCInputModule::GetKeyState(uKey) = xCInputKeyState();
        xCUITestDesktop::TearDown();
    }
    // Items A, B, C, D at the top; A has A1 and A2 (open).
    void BuildFlatFour()
    {
        for (char const* sz : {"A", "B", "C", "D"})
            m_apTop[m_iTop++] = m_pTree->Add(xCTStr<char>(sz), true);
        m_pA1 = m_pTree->AddChild(*m_apTop[0], "A1"_xs, true);
        m_pA2 = m_pTree->AddChild(*m_apTop[0], "A2"_xs, true);
    }
    // Four state-icon columns 8 wide: zone 0 ends at the item's start, the
    // columns at +8, +16, +24, +32.
    void AddStateColumns()
    {
        for (unsigned c = 0; c < 4; ++c)
        {
            m_aoColumnIcons[c].Lock();
            m_aoColumnIcons[c].SetDimensions(xCUInt2(8, 8));
            ASSERT_TRUE(m_pTree->SetExtraIcon(c, 0, xCTResourcePtr<xCTexture>(&m_aoColumnIcons[c])));
        }
    }
    void DrawTree()
    {
        m_oRecorder.m_vQuads.clear();
        m_oRecorder.m_vQuadLists.clear();
        xCUiDrawer oDrawer(&m_oRecorder);
        oDrawer.m_i2Origin = m_pTree->GetPosition();
        oDrawer.m_i2ClientOrigin = xCInt2(m_pTree->GetPosition().m_iX + m_pTree->GetInnerMargin().m_i32Left,
                                          m_pTree->GetPosition().m_iY + m_pTree->GetInnerMargin().m_i32Top);
        oDrawer.m_oClipRect = m_oClip;
        m_pTree->Draw(oDrawer);
    }
    // One pointer frame at a client point.
    void Pointer(xCInt2 const& at, bool pressed, bool released, bool right = false)
    {
        xCUIMouseBtnStatus oStatus;
        xCUISingleMouseBtnStatus& rButton =
            oStatus.m_aButtons[right ? xCUIMouseBtnStatus::Right : xCUIMouseBtnStatus::Left];
        rButton.m_bPressed = pressed;
        rButton.m_bReleased = released;
        rButton.m_bDown = pressed;
        m_pTree->OnMouseOver(at, oStatus);
    }
    void Click(xCInt2 const& at, bool right = false)
    {
        Pointer(at, true, false, right);
        Pointer(at, false, true, right);
    }
    void Hold(unsigned key, bool down) { xCInputModule::GetKeyState(key).Update(m_oTime, down); }
    void Key(xSInputKey::EType key)
    {
        xCUIKeyEvent oEvent(m_pTree, key, true);
        m_pTree->OnKeyEvent(oEvent);
        EXPECT_TRUE(oEvent.m_bHandled);
    }
    std::vector<xCUITreeViewItem*> Selection() const { return m_pTree->GetSelection(); }

    xCUITreeView* m_pTree = nullptr;
    xSTreeEvents m_oEvents;
    xCUITreeViewItem* m_apTop[8] = {};
    int m_iTop = 0;
    xCUITreeViewItem* m_pA1 = nullptr;
    xCUITreeViewItem* m_pA2 = nullptr;
    xCTexture m_aoColumnIcons[4];
    xCIntRect m_oClip{0, 0, 600, 400};
};

// Rows of the fixture's tree at client y: A 0, A1 10, A2 20, B 30, C 40, D 50.
xCInt2 RowPoint(int row, int x = 100)
{
    return xCInt2(x, row * 10 + 5);
}
} // namespace

TEST_F(xUITreeViewTest, DefaultsAndRootRows)
{
    EXPECT_EQ(15, m_pTree->m_iIndentation);
    EXPECT_FALSE(m_pTree->m_bShowRoot);
    EXPECT_TRUE(m_pTree->m_bMultipleSelection);
    EXPECT_EQ(0xFFFFFFFFu, m_pTree->m_u32MaxDepth);
    EXPECT_EQ("Root", std::string(m_pTree->GetRoot().GetText().Sz()));
    EXPECT_EQ(xCInt2(2147483647, 2147483647), xCUITreeView::InvalidItemPos);
    EXPECT_EQ(0x0143E180u, m_pTree->GetClassId());
    // Hidden root, no items: the minimum size is kept as it was.
    m_pTree->SetMinClientSize(xCInt2(7, 9));
    m_pTree->RecalcMinClientSize();
    EXPECT_EQ(xCInt2(7, 9), m_pTree->GetMinClientSize());
    // Shown, the root is one row.
    m_pTree->SetShowRoot(true);
    EXPECT_EQ(xCInt2(300, 10), m_pTree->GetMinClientSize());
    m_pTree->SetShowRoot(false);
    BuildFlatFour();
    EXPECT_EQ(xCInt2(300, 60), m_pTree->GetMinClientSize());
    m_pTree->SetItemOpen(*m_apTop[0], false, false);
    EXPECT_EQ(xCInt2(300, 40), m_pTree->GetMinClientSize());
}

TEST_F(xUITreeViewTest, ClicksByZoneModifierAndSelectionState)
{
    BuildFlatFour();
    AddStateColumns();
    DrawTree();
    ASSERT_EQ(0, m_pTree->GetZoneEdge(0));
    ASSERT_EQ(32, m_pTree->GetZoneEdge(4));
    xCUITreeViewItem* const pB = m_apTop[1];
    xCUITreeViewItem* const pC = m_apTop[2];

    // Zone 5, plain: a press on an unselected item selects at once.
    Pointer(RowPoint(3), true, false);
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pB}, Selection());
    EXPECT_EQ(1, m_oEvents.m_iNotified);
    Pointer(RowPoint(3), false, true);
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pB}, Selection());

    // A press on a selected item waits; its release acts.
    m_pTree->SetSelection({pB, pC}, false);
    Pointer(RowPoint(3), true, false);
    EXPECT_EQ(2u, Selection().size());
    Pointer(RowPoint(3), false, true);
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pB}, Selection());

    // Right button on a selected item: no change, the right-click callback runs.
    int const iNotified = m_oEvents.m_iNotified;
    Click(RowPoint(3), true);
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pB}, Selection());
    EXPECT_EQ(iNotified, m_oEvents.m_iNotified);
    EXPECT_EQ(1, m_oEvents.m_iRight);
    // Right button on an unselected item selects it.
    Click(RowPoint(4), true);
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pC}, Selection());
    EXPECT_EQ(2, m_oEvents.m_iRight);

    // Zone 0 toggles the open flag without notifying or selecting.
    int const iBefore = m_oEvents.m_iNotified;
    Click(RowPoint(0, 10));
    EXPECT_FALSE(m_apTop[0]->m_bOpen);
    EXPECT_EQ(iBefore, m_oEvents.m_iNotified);
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pC}, Selection());
    EXPECT_EQ(xCInt2(300, 40), m_pTree->GetMinClientSize());
    Click(RowPoint(0, 10));
    EXPECT_TRUE(m_apTop[0]->m_bOpen);

    // Zones 1 to 4 call the icon callback with their column, selection kept.
    struct xSColumn
    {
        int m_iX;
        unsigned m_uColumn;
    };
    for (xSColumn const& rCase : {xSColumn{15, 0}, xSColumn{22, 0}, xSColumn{23, 1}, xSColumn{35, 2}, xSColumn{46, 3}})
    {
        m_oEvents.m_iIcons = 0;
        Pointer(RowPoint(3, rCase.m_iX), true, false);
        EXPECT_EQ(1, m_oEvents.m_iIcons) << "x " << rCase.m_iX;
        EXPECT_EQ(rCase.m_uColumn, m_oEvents.m_uColumn) << "x " << rCase.m_iX;
        EXPECT_EQ(pB, m_oEvents.m_pIconItem);
        EXPECT_EQ(std::vector<xCUITreeViewItem*>{pC}, Selection());
    }

    // Ctrl toggles membership; the selecting press sets the wait flag.
    Hold(xSInputKey::KEY_Ctrl, true);
    Click(RowPoint(5));
    EXPECT_EQ((std::vector<xCUITreeViewItem*>{pC, m_apTop[3]}), Selection());
    Click(RowPoint(4));
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{m_apTop[3]}, Selection());
    Hold(xSInputKey::KEY_Ctrl, false);

    // No item: the selection clears and notifies.
    int const iEmpty = m_oEvents.m_iNotified;
    Pointer(xCInt2(100, 300), true, false);
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(iEmpty + 1, m_oEvents.m_iNotified);

    // Single selection ignores Ctrl.
    m_pTree->SetMultipleSelection(false);
    m_pTree->SetSingleSelected(pB, false);
    Hold(xSInputKey::KEY_Ctrl, true);
    Click(RowPoint(4));
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pC}, Selection());
}

TEST_F(xUITreeViewTest, ShiftSelectsTheRangeAmongSiblingsForwardOnly)
{
    BuildFlatFour();
    xCUITreeViewItem* const pA = m_apTop[0];
    xCUITreeViewItem* const pB = m_apTop[1];
    xCUITreeViewItem* const pC = m_apTop[2];
    xCUITreeViewItem* const pD = m_apTop[3];
    m_pTree->SetItemOpen(*pA, false, false);
    // Rows now A 0, B 10, C 20, D 30.
    m_pTree->SetSingleSelected(pA, false);
    Hold(xSInputKey::KEY_Shift, true);
    Click(RowPoint(3));
    EXPECT_EQ((std::vector<xCUITreeViewItem*>{pA, pB, pC, pD}), Selection());

    // Backwards adds nothing.
    m_pTree->SetSingleSelected(pC, false);
    Click(RowPoint(1));
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pC}, Selection());

    // Not a sibling of the last selected: nothing.
    m_pTree->SetItemOpen(*pA, true, false);
    m_pTree->SetSingleSelected(pB, false);
    Click(RowPoint(1));
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{pB}, Selection());

    // Siblings failing the filter are skipped: "x" leaves B out of the range.
    pA->m_sLabel = "xa";
    pB->m_sLabel = "b";
    pC->m_sLabel = "xc";
    pD->m_sLabel = "xd";
    m_pA1->m_sLabel = "a1";
    m_pA2->m_sLabel = "a2";
    m_pTree->SetFilter("x"_xs);
    // Flat rows: xa 0, xc 10, xd 20.
    m_pTree->SetSingleSelected(pA, false);
    Click(RowPoint(2));
    EXPECT_EQ((std::vector<xCUITreeViewItem*>{pA, pC, pD}), Selection());
}

TEST_F(xUITreeViewTest, KeysMoveOpenAndClose)
{
    BuildFlatFour();
    xCUITreeViewItem* const pA = m_apTop[0];
    xCUITreeViewItem* const pD = m_apTop[3];
    struct xSCase
    {
        xCUITreeViewItem* m_pFrom;
        xSInputKey::EType m_eKey;
        xCUITreeViewItem* m_pTo;
    };
    xSCase const aCases[] = {
        // The first visible child of the hidden root has nowhere to go up.
        {pA, xSInputKey::KEY_Up, pA},
        {pD, xSInputKey::KEY_Down, pD},
        {pA, xSInputKey::KEY_Down, m_pA1},
        {m_pA2, xSInputKey::KEY_Down, m_apTop[1]},
        {m_pA1, xSInputKey::KEY_Up, pA},
        {m_pA2, xSInputKey::KEY_Up, m_pA1},
        {m_pA1, xSInputKey::KEY_Left, pA},
        {pA, xSInputKey::KEY_Right, m_pA1},
    };
    for (xSCase const& rCase : aCases)
    {
        m_pTree->SetSingleSelected(rCase.m_pFrom, false);
        Key(rCase.m_eKey);
        EXPECT_EQ(std::vector<xCUITreeViewItem*>{rCase.m_pTo}, Selection())
            << rCase.m_pFrom->GetText().Sz() << " key " << int(rCase.m_eKey);
    }
    // Several selected collapse to the first, then move.
    m_pTree->SetSelection({m_apTop[1], m_pA1}, false);
    Key(xSInputKey::KEY_Down);
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{m_apTop[2]}, Selection());
    // Left closes an open parent, Right opens it again; no selection change.
    m_pTree->SetSingleSelected(pA, false);
    int const iNotified = m_oEvents.m_iNotified;
    Key(xSInputKey::KEY_Left);
    EXPECT_FALSE(pA->m_bOpen);
    Key(xSInputKey::KEY_Right);
    EXPECT_TRUE(pA->m_bOpen);
    EXPECT_EQ(iNotified, m_oEvents.m_iNotified);
    // "*" opens every descendant.
    xCUITreeViewItem* const pDeep = m_pTree->AddChild(*m_pA1, "deep"_xs, false);
    m_pTree->AddChild(*pDeep, "deeper"_xs, false);
    m_pTree->SetItemOpen(*pA, false, false);
    Key(xSInputKey::KEY_Multiply);
    EXPECT_TRUE(pA->m_bOpen && pDeep->m_bOpen);
    // Key presses and characters are ignored.
    xCUIKeyEvent oDown(m_pTree, xSInputKey::KEY_Down, false);
    m_pTree->OnKeyEvent(oDown);
    EXPECT_FALSE(oDown.m_bHandled);
}

TEST_F(xUITreeViewTest, FilterShowsMatchesFlatAndDepthLimitCutsRowsAndHits)
{
    xCUITreeViewItem* const pTextures = m_pTree->Add("Textures"_xs, false);
    xCUITreeViewItem* const pWall = m_pTree->AddChild(*pTextures, "Wall tex"_xs, true);
    xCUITreeViewItem* const pWallTex = m_pTree->AddChild(*pWall, "old WALL TEXture"_xs, true);
    m_pTree->AddChild(*pTextures, "Floor tex"_xs, true);
    m_pTree->Add("wall"_xs, true);
    m_pTree->SetFilter("wall tex"_xs);
    EXPECT_TRUE(m_pTree->IsFlatMode());
    // Only both words, children of a closed parent included, all at the same start.
    xCUITreeViewItemZone::Type eZone = xCUITreeViewItemZone::None;
    EXPECT_EQ(pWall, m_pTree->FindItemAt(xCInt2(100, 5), eZone));
    EXPECT_EQ(pWallTex, m_pTree->FindItemAt(xCInt2(100, 15), eZone));
    EXPECT_EQ(nullptr, m_pTree->FindItemAt(xCInt2(100, 25), eZone));
    EXPECT_EQ(xCUITreeViewItemZone::Label, eZone) << "the zone is written only when an item is found";
    // Flat: the depth-2 row starts at 0, so a point left of any indentation is on its label.
    DrawTree();
    EXPECT_EQ(pWallTex, m_pTree->FindItemAt(xCInt2(5, 15), eZone));
    EXPECT_EQ(xCUITreeViewItemZone::Label, eZone);
    // Clearing the filter brings back the tree with its open flags.
    m_pTree->SetFilter(""_xs);
    EXPECT_FALSE(pTextures->m_bOpen);
    EXPECT_EQ(pTextures, m_pTree->FindItemAt(xCInt2(100, 5), eZone));
    EXPECT_EQ(m_pTree->GetRoot().m_vpChildren[1], m_pTree->FindItemAt(xCInt2(100, 15), eZone));
    // Indented again: the same point is left of a depth-2 row's start, its toggle zone.
    m_pTree->SetItemOpen(*pTextures, true, false);
    EXPECT_EQ(pWall, m_pTree->FindItemAt(xCInt2(5, 15), eZone));
    EXPECT_EQ(xCUITreeViewItemZone::Toggle, eZone);
    m_pTree->SetItemOpen(*pTextures, false, false);
    // Depth 1: only top-level rows, deeper ones never hit.
    m_pTree->SetItemOpen(*pTextures, true, false);
    m_pTree->SetMaxDepth(1);
    EXPECT_EQ(pTextures, m_pTree->FindItemAt(xCInt2(100, 5), eZone));
    EXPECT_EQ(m_pTree->GetRoot().m_vpChildren[1], m_pTree->FindItemAt(xCInt2(100, 15), eZone));
    EXPECT_EQ(nullptr, m_pTree->FindItemAt(xCInt2(100, 25), eZone));
}

TEST_F(xUITreeViewTest, ItemPositionsAndHighlight)
{
    BuildFlatFour();
    xCUITreeViewItem* const pDeep = m_pTree->AddChild(*m_pA1, "deep"_xs, true);
    EXPECT_EQ(xCInt2(15, 0), m_pTree->GetItemPos(*m_apTop[0]));
    EXPECT_EQ(xCInt2(30, 10), m_pTree->GetItemPos(*m_pA1));
    EXPECT_EQ(xCInt2(45, 20), m_pTree->GetItemPos(*pDeep));
    EXPECT_EQ(xCInt2(15, 50), m_pTree->GetItemPos(*m_apTop[2]));
    // Under a closed grandparent: invalid, and nothing is flashed.
    m_pTree->SetItemOpen(*m_apTop[0], false, false);
    EXPECT_EQ(xCUITreeView::InvalidItemPos, m_pTree->GetItemPos(*pDeep));
    unsigned const uChildren = m_pDesktop->GetChildCount();
    m_pTree->HighlightItem(*pDeep);
    EXPECT_EQ(uChildren, m_pDesktop->GetChildCount());
    m_pTree->HighlightItem(*m_apTop[1]);
    EXPECT_EQ(uChildren + 1, m_pDesktop->GetChildCount());
}

TEST_F(xUITreeViewTest, AddSmartReusesFoldersAndReturnsTheLeaf)
{
    xCUITreeViewItem* const pB = m_pTree->AddSmart("A/B"_xs, ""_xs);
    EXPECT_EQ(pB, m_pTree->AddSmart("A/B"_xs, ""_xs));
    ASSERT_EQ(1u, m_pTree->GetRoot().m_vpChildren.size());
    xCUITreeViewItem* const pA = m_pTree->GetRoot().m_vpChildren[0];
    EXPECT_EQ(1u, pA->m_vpChildren.size());
    EXPECT_EQ(pA, m_pTree->AddSmart("A/"_xs, ""_xs));
    EXPECT_TRUE(pA->m_bOpen) << "folders are made open";
    EXPECT_FALSE(pB->m_bOpen) << "leaves are made closed";
    xCTString<char> sName;
    m_pTree->AddSmart("Textures/Walls/Brick"_xs, ""_xs)->BuildFullName(sName);
    EXPECT_EQ("Root/Textures/Walls/Brick", std::string(sName.Sz()));
    EXPECT_EQ(6u, m_pTree->GetRoot().ComputeTreeSize());
    // Depth first, the start item itself first.
    pB->m_u32Tag = 9;
    EXPECT_EQ(pB, xCUITreeView::FindItemByTag(m_pTree->GetRoot(), 9));
    EXPECT_EQ(nullptr, xCUITreeView::FindItemByTag(*m_pTree->GetRoot().m_vpChildren[1], 9));
    EXPECT_EQ(1u, xCUITreeView::FindItemIndexInParent(*m_pTree->GetRoot().m_vpChildren[1]));
    EXPECT_EQ(0xFFFFFFFFu, xCUITreeView::FindItemIndexInParent(m_pTree->GetRoot()));
}

TEST_F(xUITreeViewTest, OpenItemsRestoreByTagOrByFullName)
{
    for (bool bTags : {false, true})
    {
        m_pTree->RemoveAllItems();
        xCUITreeViewItem* const pA = m_pTree->Add("A"_xs, true);
        xCUITreeViewItem* const pB = m_pTree->AddChild(*pA, "B"_xs, false);
        xCUITreeViewItem* const pC = m_pTree->AddChild(*pB, "C"_xs, true);
        xCUITreeViewItem* const pD = m_pTree->Add("D"_xs, true);
        xCUITreeViewItem* const pE = m_pTree->AddChild(*pD, "E"_xs, true);
        if (bTags)
        {
            pE->m_u32Tag = 5;
            pA->m_u32Tag = 1;
            pB->m_u32Tag = 2;
            pC->m_u32Tag = 3;
            pD->m_u32Tag = 4;
        }
        std::vector<xCUITreeViewIdentifier> vOpen;
        m_pTree->GetOpenItems(vOpen);
        // Root, A, D, E: C is open but not reached through open items.
        EXPECT_EQ(4u, vOpen.size()) << (bTags ? "tags" : "names");
        m_pTree->SetItemOpen(m_pTree->GetRoot(), true, true);
        if (bTags)
            pA->m_sLabel = "renamed"; // tags still find it
        m_pTree->SetOpenItems(vOpen);
        EXPECT_TRUE(pA->m_bOpen) << (bTags ? "tags" : "names");
        EXPECT_FALSE(pB->m_bOpen);
        EXPECT_FALSE(pC->m_bOpen) << "a closed item closes its subtree";
        EXPECT_TRUE(pD->m_bOpen);
        EXPECT_TRUE(m_pTree->GetRoot().m_bOpen);
    }
    m_pTree->SetOpenItems({});
    EXPECT_FALSE(m_pTree->GetRoot().m_vpChildren[0]->m_bOpen);
    EXPECT_TRUE(m_pTree->GetRoot().m_bOpen);
}

TEST_F(xUITreeViewTest, IdentifierEqualityIsTheFirstOnesRule)
{
    xCUITreeViewIdentifier const oTag(7, "x"), oOtherName(7, "y"), oName(0, "x"), oNothing(0, "");
    EXPECT_TRUE(oTag == oOtherName);
    EXPECT_FALSE(oName == oOtherName);
    EXPECT_TRUE(oName == oTag);
    EXPECT_FALSE(oNothing == oNothing);
}

TEST_F(xUITreeViewTest, FlagsLeaveTheSelectionAndPropagate)
{
    BuildFlatFour();
    xCUITreeViewItem* const pA = m_apTop[0];
    m_pTree->SetSelection({m_pA1, pA}, false);
    // Through the ancestors: A1 and A leave the selection.
    EXPECT_TRUE(m_pTree->InvRecursiveSetItemPickAllowed(*m_pA1, false));
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(pA->m_bPickAllowed);
    m_pTree->SetSelection({m_pA2}, false);
    EXPECT_FALSE(m_pTree->InvRecursiveSetItemPickAllowed(*m_pA1, true));
    EXPECT_EQ(std::vector<xCUITreeViewItem*>{m_pA2}, Selection());
    // Down the subtree: A2 is hidden with A.
    EXPECT_TRUE(m_pTree->RecursiveSetItemVisible(*pA, false));
    EXPECT_FALSE(m_pA2->m_bVisible);
    // Children that differ make their parent true; agreeing ones decide.
    m_pA1->m_bVisible = true;
    m_pA1->m_bImRVisible = true;
    m_pA2->m_bImRVisible = true;
    m_pTree->RecursiveUpdateTreeViewStateFromGameObjects();
    EXPECT_TRUE(pA->m_bVisible);
    EXPECT_TRUE(pA->m_bImRVisible);
    // Leaves not pickable leave the selection, with a notification.
    m_pA1->m_bPickAllowed = false;
    m_pTree->SetSelection({m_pA1, pA, m_apTop[1]}, false);
    int const iNotified = m_oEvents.m_iNotified;
    m_pTree->RecursiveUpdateGameObjectsFromTreeViewState();
    EXPECT_EQ((std::vector<xCUITreeViewItem*>{pA, m_apTop[1]}), Selection());
    EXPECT_EQ(iNotified + 1, m_oEvents.m_iNotified);
    // Removing items never leaves them selected.
    m_pTree->RemoveChildrenOf(*pA);
    EXPECT_EQ((std::vector<xCUITreeViewItem*>{pA, m_apTop[1]}), Selection());
    m_pTree->SetSelection({m_apTop[1]}, false);
    m_pTree->RemoveAllItems();
    EXPECT_TRUE(Selection().empty());
}

TEST_F(xUITreeViewTest, ExtraIconIndexesOutOfRangeAreRefused)
{
    xCTexture oIcon;
    EXPECT_TRUE(m_pTree->SetExtraIcon(3, 2, xCTResourcePtr<xCTexture>(&oIcon)));
    EXPECT_FALSE(m_pTree->SetExtraIcon(4, 0, xCTResourcePtr<xCTexture>(&oIcon)));
    EXPECT_FALSE(m_pTree->SetExtraIcon(0, 3, xCTResourcePtr<xCTexture>(&oIcon)));
    m_pTree->SetExtraIcon(3, 2, xCTResourcePtr<xCTexture>());
}

TEST_F(xUITreeViewTest, TheSelectedRowIsFilledWithTheSelectionColour)
{
    BuildFlatFour();
    m_pTree->SetPosition(xCInt2(10, 20));
    m_pTree->SetSize(200, 100, true);
    m_pTree->SetSingleSelected(m_apTop[1], false);
    m_pTree->m_bDrawBackground = false;
    DrawTree();
    int const iLeft = 10 + m_pTree->GetInnerMargin().m_i32Left;
    int const iTop = 20 + m_pTree->GetInnerMargin().m_i32Top + 30;
    int iSelection = 0;
    for (xC2dUvRect const& q : m_oRecorder.m_vQuads)
        if (std::fabs(q.m_oColor.m_fR - xColors::UISelection.m_fR) < 0.01f &&
            std::fabs(q.m_oColor.m_fB - xColors::UISelection.m_fB) < 0.01f && q.m_oColor.m_fA > 0.99f)
        {
            ++iSelection;
            EXPECT_NEAR(float(iLeft), q.m_v2Min.m_fX, 0.5f);
            EXPECT_NEAR(float(iTop), q.m_v2Min.m_fY, 0.5f);
            EXPECT_NEAR(float(iTop + 10), q.m_v2Max.m_fY, 0.5f);
            EXPECT_NEAR(float(iLeft + m_pTree->GetClientSize().m_iX), q.m_v2Max.m_fX, 0.5f);
        }
    EXPECT_EQ(1, iSelection);
    // A clip ending above the third row stops the walk there.
    m_oClip = xCIntRect(0, 0, 600, iTop - 11);
    DrawTree();
    for (xC2dUvRect const& q : m_oRecorder.m_vQuads)
        EXPECT_FALSE(std::fabs(q.m_oColor.m_fB - xColors::UISelection.m_fB) < 0.01f && q.m_oColor.m_fA > 0.99f &&
                     std::fabs(q.m_oColor.m_fR - xColors::UISelection.m_fR) < 0.01f);
}

TEST_F(xUITreeViewTest, CountedRowsMatchAFullCountThroughEveryChange)
{
    // Adds under open, closed and hidden parents, then opening, closing and
    // removing: the minimum size kept while adding equals a full recount.
    xCUITreeViewItem* const pOpen = m_pTree->Add("open"_xs, true);
    xCUITreeViewItem* const pClosed = m_pTree->Add("closed"_xs, false);
    xCUITreeViewItem* const pHidden = m_pTree->AddChild(*pClosed, "under closed"_xs, true);
    auto const fnCheck = [this](char const* step) {
        xCInt2 const i2Kept = m_pTree->GetMinClientSize();
        m_pTree->RecalcMinClientSize();
        EXPECT_EQ(i2Kept, m_pTree->GetMinClientSize()) << step;
    };
    for (int i = 0; i < 3; ++i)
    {
        m_pTree->AddChild(*pOpen, "a"_xs, true);
        m_pTree->AddChild(*pHidden, "b"_xs, true);
        m_pTree->AddSmart("x/y/z"_xs, ""_xs);
    }
    fnCheck("built");
    EXPECT_EQ(xCInt2(300, 10 * (2 + 3 + 3)), m_pTree->GetMinClientSize());
    m_pTree->SetItemOpen(*pClosed, true, false);
    m_pTree->AddChild(*pHidden, "c"_xs, true);
    fnCheck("opened");
    m_pTree->RemoveChildrenOf(*pOpen);
    m_pTree->AddChild(*pOpen, "d"_xs, true);
    fnCheck("removed");
    m_pTree->SetShowRoot(true);
    m_pTree->AddChild(*pOpen, "e"_xs, true);
    fnCheck("root shown");
}

TEST_F(xUITreeViewTest, BatchedAddsApplyTheSizeOnceAtTheOutermostEnd)
{
    // The same adds made one by one into a second view: the batched view
    // ends at its size, keeps its size of before the batch until then, and
    // tells its size listeners once.
    struct xSSizes
    {
        void OnSize(xCUISizeEvent&) { ++m_iCalls; }
        int m_iCalls = 0;
    } oSizes;
    xCUITreeView* const pOne = new xCUITreeView();
    m_pDesktop->AddChild(*pOne);
    m_pTree->m_oOnSize = xCTCall1<xCUISizeEvent&>(&oSizes, &xSSizes::OnSize);
    m_pTree->Add("first"_xs, true);
    xCInt2 const i2Before = m_pTree->GetSize();
    int const iCallsBefore = oSizes.m_iCalls;
    auto const fnBuild = [](xCUITreeView& tree) {
        for (int i = 0; i < 4; ++i)
        {
            xCUITreeViewItem* const pFolder = tree.Add("folder"_xs, i != 2);
            tree.AddChild(*pFolder, "leaf"_xs, true);
            tree.AddChild(*tree.AddChild(*pFolder, "sub"_xs, false), "hidden"_xs, true);
        }
    };
    pOne->Add("first"_xs, true);
    fnBuild(*pOne);
    {
        xCUITreeViewAddBatch oOuter(*m_pTree);
        {
            xCUITreeViewAddBatch oInner(*m_pTree);
            fnBuild(*m_pTree);
            EXPECT_TRUE(m_pTree->IsInAdds());
        }
        EXPECT_EQ(i2Before, m_pTree->GetSize()) << "the inner end applies nothing";
        EXPECT_EQ(iCallsBefore, oSizes.m_iCalls);
    }
    EXPECT_FALSE(m_pTree->IsInAdds());
    EXPECT_EQ(pOne->GetMinClientSize(), m_pTree->GetMinClientSize());
    EXPECT_EQ(pOne->GetSize(), m_pTree->GetSize());
    EXPECT_EQ(iCallsBefore + 1, oSizes.m_iCalls);

    // A recount asked for inside a batch applies at once; an end with no
    // add left over, or without a begin, changes nothing.
    m_pTree->BeginAdds();
    m_pTree->Add("late"_xs, true);
    m_pTree->RecalcMinClientSize();
    EXPECT_EQ(xCInt2(300, pOne->GetMinClientSize().m_iY + 10), m_pTree->GetMinClientSize());
    int const iCallsAfterRecount = oSizes.m_iCalls;
    m_pTree->EndAdds();
    m_pTree->EndAdds();
    EXPECT_EQ(iCallsAfterRecount, oSizes.m_iCalls);
    EXPECT_FALSE(m_pTree->IsInAdds());
    m_pTree->Add("after"_xs, true);
    EXPECT_EQ(xCInt2(300, pOne->GetMinClientSize().m_iY + 20), m_pTree->GetMinClientSize());
}

TEST_F(xUITreeViewTest, RebuiltLabelsHoldTheirOwnCopies)
{
    // Copied texts around the string's small capacities, added, removed and
    // added again in the other order, so that kept label blocks meet texts
    // longer and shorter than they were: every label reads its own text from
    // a block of its own, and a copy taken before the removal stays intact.
    std::vector<std::string> vsTexts;
    for (unsigned uLength : {1u, 14u, 15u, 16u, 30u, 31u, 32u, 40u})
        vsTexts.push_back(std::string(uLength, char('a' + vsTexts.size())));
    auto const fnBuild = [this](std::vector<std::string> const& texts) {
        std::vector<xCUITreeViewItem*> vpItems;
        xCUITreeViewItem* const pFolder = m_pTree->Add(xCTStr<char>(texts.front()), true);
        vpItems.push_back(pFolder);
        for (std::size_t i = 1; i < texts.size(); ++i)
            vpItems.push_back(m_pTree->AddChild(*pFolder, xCTStr<char>(texts[i]), true));
        return vpItems;
    };
    auto const fnCheck = [](std::vector<xCUITreeViewItem*> const& items, std::vector<std::string> const& texts) {
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            xCTString<char> const& rLabel = items[i]->GetText();
            EXPECT_EQ(texts[i], std::string(rLabel.Sz(), rLabel.GetLength())) << i;
            EXPECT_NE(texts[i].c_str(), rLabel.Sz()) << i;
            EXPECT_LE(rLabel.GetLength(), rLabel.GetCapacity()) << i;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(items[j]->GetText().Sz(), rLabel.Sz()) << j << " and " << i;
        }
    };
    std::vector<xCUITreeViewItem*> vpItems = fnBuild(vsTexts);
    fnCheck(vpItems, vsTexts);
    xCTString<char> const sCopy = vpItems.back()->GetText();
    m_pTree->RemoveAllItems();
    EXPECT_EQ(vsTexts.back(), std::string(sCopy.Sz(), sCopy.GetLength()));

    std::vector<std::string> vsReversed(vsTexts.rbegin(), vsTexts.rend());
    for (std::string& s : vsReversed)
        s[0] = 'Z';
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        vpItems = fnBuild(vsReversed);
        fnCheck(vpItems, vsReversed);
        m_pTree->RemoveAllItems();
    }
    vpItems = fnBuild(vsTexts);
    vpItems[1]->m_sLabel = xCTStr<char>(vsTexts.back());
    EXPECT_EQ(vsTexts.back(), std::string(vpItems[1]->GetText().Sz(), vpItems[1]->GetText().GetLength()));
}
