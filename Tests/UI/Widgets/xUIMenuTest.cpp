// The pop-up menu: filtering and the key moves, hover and click submenus,
// the chain's close on a disabled item, smart paths and the class pickers.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Input/xInputModule.h"
#include "Common/UI/Widgets/xUIMenu.h"
#include "Tests/UI/xUITestDesktop.h"

#include <string>
#include <vector>

namespace
{
// A base with a concrete, an abstract and an obsolete subclass.
class xCMenuPickBase : public xISerializable
{
    // Exercises pop-up menus by handing key, mouse and focus events straight to them and checking
    // the preselection, the open submenu, the recorded choices and the close notifications. Labels
    // chosen and menus closed end in one recorder that the fixture owns. A closed top menu is only
    // queued for deletion and stays readable until the next Step, so tests check it first and step
    // afterwards. A submenu belongs to its item and is merely hidden. A menu that was never shown
    // has to be deleted by the test or live on its stack. The small classes at the top exist for
    // the class picker.
    xMETA_CLASS(xCMenuPickBase, xISerializable, 0x3E510001);
};
class xCMenuPickConcrete : public xCMenuPickBase
{
    xMETA_CLASS(xCMenuPickConcrete, xCMenuPickBase, 0x3E510002);

public:
    // The picker shows this label in place of the class name; the base sets none and is listed as
    // xCMenuPickBase.
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Concrete"_xs); }
};
class xCMenuPickAbstract : public xCMenuPickBase
{
    xMETA_ABSTRACT_CLASS(xCMenuPickAbstract, xCMenuPickBase, 0x3E510003);
};
class xCMenuPickObsolete : public xCMenuPickBase
{
    xMETA_CLASS(xCMenuPickObsolete, xCMenuPickBase, 0x3E510004);

public:
    // The class can still be created; only this flag lets the picker's filter leave it out.
    static void StaticConstructor(xCMetaClass& meta) { meta.SetItemFlags(xSMetaItemFlag::eObsolete, true); }
};
} // namespace

// The abstract and the obsolete class are registered like the others, so their absence from the
// picker's menu comes from its filter and not from missing registration.
xREGISTER_CLASS(xCMenuPickBase);
xREGISTER_CLASS(xCMenuPickConcrete);
xREGISTER_CLASS(xCMenuPickAbstract);
xREGISTER_CLASS(xCMenuPickObsolete);

namespace
{
struct xSMenuRecorder
{
    // Copies the label, because the item is deleted with its menu while the recorded choice is
    // read later.
    void OnChosen(xCUIMenuEvent& event) { m_vChosen.push_back(event.m_pItem->m_sLabel.Sz()); }
    void OnClosed(xCUIEvent&) { ++m_iClosed; }
    // The call keeps a pointer to this recorder, so the recorder has to outlive every menu it is
    // given to.
    xCTCall1<xCUIMenuEvent&> ChosenCall() { return xCTCall1<xCUIMenuEvent&>(this, &xSMenuRecorder::OnChosen); }
    xCTCall1<xCUIEvent&> ClosedCall() { return xCTCall1<xCUIEvent&>(this, &xSMenuRecorder::OnClosed); }

    std::vector<std::string> m_vChosen;
    int m_iClosed = 0;
};

class xUIMenuTest : public xCUITestDesktop
{
protected:
    void TearDown() override
    {
        // These states live in the input module and would otherwise be carried into the next test.
        for (unsigned key : {xSInputKey::KEY_MouseWheelDown, xSInputKey::KEY_MouseWheelUp})
            xCInputModule::GetKeyState(key) = xCInputKeyState();
        xCUITestDesktop::TearDown();
    }
    // A menu on the desktop (not owned by a test object: the manager deletes it).
    xCUIMenu& AddMenu(std::vector<char const*> const& labels)
    {
        xCUIMenu& rMenu = *new xCUIMenu();
        // Every item gets the recorder's call, even those later made a category, disabled or given
        // a submenu, so a call that should not happen shows up in m_vChosen.
        for (char const* szLabel : labels)
            rMenu.AddItem(xCTStr<char>(szLabel))->m_oCall = m_oRecorder.ChosenCall();
        rMenu.m_oOnCloseOwner = m_oRecorder.ClosedCall();
        return rMenu;
    }
    // Sends one event for each byte with no key code, so it suits ASCII text only. Characters
    // beyond that go through m_uCodePoint.
    static void Type(xCUIMenu& menu, char const* text)
    {
        for (char const* p = text; *p; ++p)
        {
            xCUIKeyEvent oEvent(&menu, xSInputKey::KEY_None, false);
            oEvent.m_cChar = *p;
            menu.OnKeyEvent(oEvent);
        }
    }
    // Returns whether the menu used the key, which tells a move that was refused at the end of the
    // list from one that was handled without effect.
    static bool Release(xCUIMenu& menu, xSInputKey::EType key)
    {
        xCUIKeyEvent oEvent(&menu, key, true);
        menu.OnKeyEvent(oEvent);
        return oEvent.m_bHandled;
    }
    // Gives one flag for each item in menu order, true where the item passes the current filter.
    static std::vector<bool> Visible(xCUIMenu const& menu)
    {
        std::vector<bool> v;
        for (unsigned u = 0; u < menu.GetItemCount(); ++u)
            v.push_back(menu.ItemFilterPass(*menu.GetItem(u)));
        return v;
    }
    static xCUIMouseBtnStatus Left(bool pressed, bool released)
    {
        xCUIMouseBtnStatus oStatus;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed = pressed;
        oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bReleased = released;
        return oStatus;
    }

    // Hides the base fixture's m_oRecorder, which records drawing. In this class the name means
    // the recorder of menu calls.
    xSMenuRecorder m_oRecorder;
};
} // namespace

TEST_F(xUIMenuTest, FilterWordsMatchInAnyCaseAndOrderAndCategoriesStay)
{
    // With the filter "ab cd" the first label lacks a word, the third has both in other case and
    // order, and the last has them inside longer words.
    xCUIMenu& rMenu = AddMenu({"ab only", "Cat", "CD then AB", "xabx cdy"});
    rMenu.GetItem(1)->m_bCategory = true;
    rMenu.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    EXPECT_EQ(rMenu.GetPreselectedIndex(), 0);
    Type(rMenu, "ab cd");
    EXPECT_EQ(Visible(rMenu), (std::vector<bool>{false, true, true, true}));
    // The first item is hidden: the preselection skips the category too.
    EXPECT_EQ(rMenu.GetPreselectedIndex(), 2);
    EXPECT_EQ(rMenu.GetSearchBarHeight(), c_iLine);
    EXPECT_EQ(rMenu.GetItemPositionY(*rMenu.GetItem(0)), -1);
    // The search bar takes one line and the category one more; the hidden first item takes none
    // and reports -1.
    EXPECT_EQ(rMenu.GetItemPositionY(*rMenu.GetItem(2)), 2 * c_iLine);
    // Backspace empties the whole filter at once.
    Release(rMenu, xSInputKey::KEY_Backspace);
    EXPECT_TRUE(rMenu.GetFilter().IsEmpty());
    EXPECT_EQ(Visible(rMenu), (std::vector<bool>(4, true)));
    // A character without a glyph in the font is not typed.
    xCUIKeyEvent oEvent(&rMenu, xSInputKey::KEY_None, false);
    // A codepoint outside ASCII, sent without a key.
    oEvent.m_uCodePoint = 0x263A;
    rMenu.OnKeyEvent(oEvent);
    EXPECT_TRUE(rMenu.GetFilter().IsEmpty());
    rMenu.CloseMenu(false);
}

TEST_F(xUIMenuTest, KeyMovesSkipHiddenItemsStopOnCategoriesAndClearOnDisabled)
{
    // An index of -1 stands for no preselection, both as the start and as the expected result.
    struct xSCase
    {
        char const* m_szWhat;
        int m_iFrom;
        xSInputKey::EType m_eKey;
        int m_iExpected;
        bool m_bHandled;
    };
    // Items: 0 "one", 1 "two", 2 category, 3 "four", 4 disabled "five", 5 "six".
    for (xSCase const& oCase : {
             // A category blocks the move: down from 1 stays on 1 and does not jump to 3, yet the
             // key counts as handled. A disabled item clears the preselection instead. At either
             // end of the list nothing moves and the key is left unhandled.
             xSCase{"up on the first item", 0, xSInputKey::KEY_Up, 0, false},
             xSCase{"up without preselection", -1, xSInputKey::KEY_Up, -1, false},
             xSCase{"down without preselection", -1, xSInputKey::KEY_Down, 0, true},
             xSCase{"down onto the category", 1, xSInputKey::KEY_Down, 1, true},
             xSCase{"up onto the category", 3, xSInputKey::KEY_Up, 3, true},
             xSCase{"down onto a disabled item", 3, xSInputKey::KEY_Down, -1, true},
             xSCase{"down on the last item", 5, xSInputKey::KEY_Down, 5, false},
         })
    {
        xCUIMenu& rMenu = AddMenu({"one", "two", "cat", "four", "five", "six"});
        rMenu.GetItem(2)->m_bCategory = true;
        rMenu.GetItem(4)->m_bDisabled = true;
        // Sets the start directly. The menu is never shown, so nothing queues it for deletion and
        // the loop deletes it itself.
        rMenu.SetPreselectedIndex(oCase.m_iFrom);
        EXPECT_EQ(Release(rMenu, oCase.m_eKey), oCase.m_bHandled) << oCase.m_szWhat;
        EXPECT_EQ(rMenu.GetPreselectedIndex(), oCase.m_iExpected) << oCase.m_szWhat;
        delete &rMenu;
    }
}

TEST_F(xUIMenuTest, ReturnChoosesAndClosesEscapeOnlyCloses)
{
    xCUIMenu& rMenu = AddMenu({"one", "two"});
    rMenu.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    // Showing the menu preselected item 0, so one Down reaches "two".
    EXPECT_TRUE(Release(rMenu, xSInputKey::KEY_Down));
    EXPECT_TRUE(Release(rMenu, xSInputKey::KEY_Return));
    EXPECT_EQ(m_oRecorder.m_vChosen, std::vector<std::string>{"two"});
    EXPECT_EQ(m_oRecorder.m_iClosed, 1);
    EXPECT_FALSE(rMenu.IsVisible());
    // Queued but not yet gone: the menu may be read until the Step at the end of the test.
    EXPECT_TRUE(rMenu.IsQueuedForDeletion());
    EXPECT_EQ(rMenu.GetPreselectedIndex(), -1);

    xCUIMenu& rOther = AddMenu({"one"});
    rOther.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    EXPECT_TRUE(Release(rOther, xSInputKey::KEY_Esc));
    EXPECT_EQ(m_oRecorder.m_vChosen.size(), 1u);
    // The count runs on from the first menu: Escape adds a close but no choice.
    EXPECT_EQ(m_oRecorder.m_iClosed, 2);
    Step(0.1f);
}

TEST_F(xUIMenuTest, SubmenusOpenAfterHalfASecondOfHoverOrAtOnceOnRelease)
{
    xCUIMenu& rMenu = AddMenu({"plain", "more"});
    xCUIMenu* const pSub = rMenu.GetItem(1)->CreateSubMenu();
    pSub->AddItem("inner"_xs);
    rMenu.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    // Lets a second pass before the pointer arrives, so the half second has to count from the
    // hover and not from the opening of the menu.
    Step(1.0f);
    // Two pixels into the second row, the item that has the submenu.
    xCInt2 const i2OnMore(2, c_iLine + 2);
    rMenu.OnMouseOver(i2OnMore, xCUIMouseBtnStatus());
    EXPECT_EQ(rMenu.GetPreselectedIndex(), 1);
    Step(0.5f);
    rMenu.OnMouseOver(i2OnMore, xCUIMouseBtnStatus());
    EXPECT_EQ(rMenu.GetOpenSubMenu(), nullptr) << "exactly 0.5 s is not enough";
    Step(0.01f);
    rMenu.OnMouseOver(i2OnMore, xCUIMouseBtnStatus());
    EXPECT_EQ(rMenu.GetOpenSubMenu(), pSub);
    EXPECT_EQ(pSub->GetParentMenu(), &rMenu);
    // The item owns its submenu, so closing must not delete it; it is opened again below.
    EXPECT_FALSE(pSub->IsDeleteOnClose());

    // By click: away to the plain item (the submenu closes), back, press and release.
    rMenu.OnMouseOver(xCInt2(2, 2), xCUIMouseBtnStatus());
    EXPECT_EQ(rMenu.GetOpenSubMenu(), nullptr);
    // Press and release follow each other with no time between them, so the submenu that opens
    // owes nothing to the hover delay.
    rMenu.OnMouseOver(i2OnMore, Left(true, false));
    rMenu.OnMouseOver(i2OnMore, Left(false, true));
    EXPECT_EQ(rMenu.GetOpenSubMenu(), pSub);
    EXPECT_TRUE(pSub->IsVisible());
    // Clicking an item with a submenu opens it and does not run the item's own call, though
    // AddMenu gave it one.
    EXPECT_TRUE(m_oRecorder.m_vChosen.empty());
    rMenu.CloseMenu(false);
    Step(0.1f);
}

TEST_F(xUIMenuTest, ReleasingOverADisabledItemClosesTheWholeChainAndCallsNothing)
{
    xCUIMenu& rMenu = AddMenu({"more"});
    xCUIMenu& rSub = *rMenu.GetItem(0)->CreateSubMenu();
    rSub.AddItem("off"_xs)->m_bDisabled = true;
    // The disabled item has a call all the same, so the empty list below shows that it was held
    // back.
    rSub.GetItem(0)->m_oCall = m_oRecorder.ChosenCall();
    rSub.m_oOnCloseOwner = m_oRecorder.ClosedCall();
    rMenu.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    // Opens the submenu of item 0, which showing the menu has preselected.
    rMenu.OpenPreselectedItemMenu(false);
    ASSERT_EQ(rMenu.GetOpenSubMenu(), &rSub);
    rSub.OnMouseOver(xCInt2(2, 2), Left(true, false));
    rSub.OnMouseOver(xCInt2(2, 2), Left(false, true));
    EXPECT_TRUE(m_oRecorder.m_vChosen.empty());
    // One close notification from each menu of the chain.
    EXPECT_EQ(m_oRecorder.m_iClosed, 2);
    EXPECT_FALSE(rMenu.IsVisible());
    EXPECT_FALSE(rSub.IsVisible());
    EXPECT_TRUE(rMenu.IsQueuedForDeletion());
    // Only the top menu is queued. The submenu goes with the item that owns it, and queuing it as
    // well would delete it twice.
    EXPECT_FALSE(rSub.IsQueuedForDeletion());
    Step(0.1f);
}

TEST_F(xUIMenuTest, SmartPathsShareTheirHeadsAndATrailingSlashMakesNoSubmenu)
{
    // Never shown, so it can live on the stack and free its items and submenus at the end of the
    // scope.
    xCUIMenu oMenu;
    xCUIMenuItem* const pFirst = oMenu.AddSmartItem("A/B/C"_xs);
    xCUIMenuItem* const pSecond = oMenu.AddSmartItem("A/B/C"_xs);
    EXPECT_NE(pFirst, pSecond);
    // Both paths share the items for A and B, while the last part adds a new item each time. That
    // leaves one item at the top, one under A and two under B.
    ASSERT_EQ(oMenu.GetItemCount(), 1u);
    xCUIMenu* const pB = oMenu.GetItem(0)->GetSubMenu();
    ASSERT_NE(pB, nullptr);
    ASSERT_EQ(pB->GetItemCount(), 1u);
    xCUIMenu* const pC = pB->GetItem(0)->GetSubMenu();
    ASSERT_NE(pC, nullptr);
    EXPECT_EQ(pC->GetItemCount(), 2u);
    EXPECT_TRUE(pC->GetItem(1)->m_sLabel.Equals("C"));

    xCUIMenu oOther;
    xCUIMenuItem* const pA = oOther.AddSmartItem("A/"_xs);
    EXPECT_TRUE(pA->m_sLabel.Equals("A"));
    EXPECT_EQ(pA->GetSubMenu(), nullptr);
}

TEST_F(xUIMenuTest, ClassPickerListsNeitherAbstractNorObsoleteClasses)
{
    xIMetaClass const& rBase = *xCTRegisterClass<xCMenuPickBase>::ms_pMetaClass;
    // The menu comes back unshown and belongs to the caller, hence the delete at the end.
    xCUIMenu* const pMenu =
        xCUIMenu::BuildAllInheritedClassesMenu(rBase, m_oRecorder.ChosenCall(), xCUIMenu::GetNoAbstractNoObsolete());
    std::vector<std::string> vLabels;
    for (unsigned u = 0; u < pMenu->GetItemCount(); ++u)
    {
        vLabels.push_back(pMenu->GetItem(u)->m_sLabel.Sz());
        EXPECT_NE(pMenu->GetItem(u)->m_pOwnerData, nullptr);
    }
    // Sorted so that the check does not depend on the order in which the picker lists the classes.
    // The base itself is listed too.
    std::sort(vLabels.begin(), vLabels.end());
    EXPECT_EQ(vLabels, (std::vector<std::string>{"Concrete", "xCMenuPickBase"}));
    delete pMenu;
}

TEST_F(xUIMenuTest, LabelsOfAnyBytesAreDrawnAndFilteredWithoutBeingParsed)
{
    // Bytes that never occur in UTF-8, printf and brace placeholders, and a multi-byte sequence
    // cut off before its last byte.
    xCUIMenu& rMenu = AddMenu({"\xFF\xFE broken", "%s%n{0}{9}", "\xE2\x82"});
    // A path of nothing but separators still adds one item at the top, the fourth flag below.
    rMenu.AddSmartItem("//"_xs);
    rMenu.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    Type(rMenu, "%");
    EXPECT_EQ(Visible(rMenu), (std::vector<bool>{false, true, false, false}));
    // Drawn once with the filter on and once with it cleared, so every label goes through the
    // drawing.
    DrawDesktop();
    Release(rMenu, xSInputKey::KEY_Backspace);
    DrawDesktop();
    rMenu.CloseMenu(false);
    Step(0.1f);
}

TEST_F(xUIMenuTest, FocusToItsOwnSubmenuKeepsAMenuOpenFocusElsewhereClosesTheChain)
{
    xCUIMenu& rMenu = AddMenu({"more"});
    xCUIMenu& rSub = *rMenu.GetItem(0)->CreateSubMenu();
    rSub.AddItem("inner"_xs);
    rMenu.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    rMenu.OpenPreselectedItemMenu(false);
    ASSERT_EQ(rMenu.GetOpenSubMenu(), &rSub);
    // The argument is the window that gains the focus. The menu's own submenu counts as part of
    // the chain, so nothing closes.
    rMenu.OnFocusLost(&rSub);
    EXPECT_TRUE(rMenu.IsVisible());
    EXPECT_EQ(m_oRecorder.m_iClosed, 0);
    // The submenu loses the focus to another window: it hides, the top menu closes.
    xCUIWindow& rOther = *m_pDesktop->AddWindow();
    rSub.OnFocusLost(&rOther);
    EXPECT_FALSE(rSub.IsVisible());
    EXPECT_FALSE(rMenu.IsVisible());
    // One notification only: the top menu has a close call, the submenu was given none.
    EXPECT_EQ(m_oRecorder.m_iClosed, 1);
    Step(0.1f);
}

TEST_F(xUIMenuTest, AnOpenerDestroyedFirstClosesItsMenuWithoutNotification)
{
    xCUIWindow& rOpener = *m_pDesktop->AddWindow();
    xCUIMenu& rMenu = AddMenu({"one"});
    // The second argument is the opener, which the menu keeps a pointer to.
    rMenu.ShowAtMousePosition(*m_pDesktop, rOpener);
    EXPECT_EQ(rMenu.GetOpener(), &rOpener);
    rOpener.DestroyAndDelete();
    // The pointer has to be cleared as the opener goes, since the menu itself lives on until the
    // next Step.
    EXPECT_EQ(rMenu.GetOpener(), nullptr);
    EXPECT_FALSE(rMenu.IsVisible());
    EXPECT_EQ(m_oRecorder.m_iClosed, 0);
    EXPECT_TRUE(rMenu.IsQueuedForDeletion());
    Step(0.1f);
}

TEST_F(xUIMenuTest, AMenuLeftOpenWithASubmenuGoesWithTheManager)
{
    xCUIMenu& rMenu = AddMenu({"more", "plain"});
    rMenu.GetItem(0)->CreateSubMenu()->AddItem("inner"_xs);
    rMenu.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    // Leaves two shown menus with different owners, the manager for the top one and item 0 for the
    // submenu, so tear-down has to free each just once.
    rMenu.OpenPreselectedItemMenu(false);
    ASSERT_NE(rMenu.GetOpenSubMenu(), nullptr);
    Step(0.1f);
    // The fixture deletes the manager with both menus still shown.
}

// An item's call may own its functor: choosing calls it, replacing the call or
// deleting the item frees it, and a copied call owns a copy of its own.
TEST_F(xUIMenuTest, AnItemOwnsTheFunctorItsCallHolds)
{
    struct xSFunctor
    {
        // Points to a counter on the test's stack, so every functor has to be gone before the test
        // returns.
        int* m_piAlive;
        std::vector<std::string>* m_pvChosen;
        xSFunctor(int* alive, std::vector<std::string>* chosen) : m_piAlive(alive), m_pvChosen(chosen) { ++*m_piAlive; }
        // Declaring the copy constructor leaves the class without a move constructor, so moves are
        // counted as copies and iAlive is exact.
        xSFunctor(xSFunctor const& other) : m_piAlive(other.m_piAlive), m_pvChosen(other.m_pvChosen) { ++*m_piAlive; }
        ~xSFunctor() { --*m_piAlive; }
        void operator()(xCUIMenuEvent& event) const { m_pvChosen->push_back(event.m_pItem->m_sLabel.Sz()); }
    };
    int iAlive = 0;
    std::vector<std::string> vChosen;
    xCUIMenu& rMenu = AddMenu({"one", "two"});
    rMenu.GetItem(0)->m_oCall = xCTUiCall<xCUIMenuEvent&>::Owning(xSFunctor(&iAlive, &vChosen));
    rMenu.GetItem(1)->m_oCall = xCTUiCall<xCUIMenuEvent&>::Owning(xSFunctor(&iAlive, &vChosen));
    EXPECT_EQ(iAlive, 2) << "each item holds one; the temporaries are gone";
    {
        // The copy makes a third functor of its own, which the end of the block frees without
        // touching the item's.
        xCTUiCall<xCUIMenuEvent&> const oCopy = rMenu.GetItem(0)->m_oCall;
        EXPECT_TRUE(oCopy.OwnsFunctor());
        EXPECT_EQ(iAlive, 3);
    }
    EXPECT_EQ(iAlive, 2);
    rMenu.GetItem(1)->m_oCall = m_oRecorder.ChosenCall();
    EXPECT_EQ(iAlive, 1) << "the replaced call freed its functor";
    EXPECT_FALSE(rMenu.GetItem(1)->m_oCall.OwnsFunctor());

    rMenu.ShowAtMousePosition(*m_pDesktop, *m_pDesktop);
    // Down to "two" and Up again to "one", so Return chooses the item that still holds its
    // functor.
    EXPECT_TRUE(Release(rMenu, xSInputKey::KEY_Down));
    EXPECT_TRUE(Release(rMenu, xSInputKey::KEY_Up));
    EXPECT_TRUE(Release(rMenu, xSInputKey::KEY_Return));
    EXPECT_EQ(vChosen, std::vector<std::string>{"one"});
    // Deletes the closed menu while iAlive and vChosen still exist. Left to tear-down, the last
    // functor would count down a variable that is gone.
    Step(0.1f);
    EXPECT_EQ(iAlive, 0) << "the deleted menu's item freed the last one";
}
