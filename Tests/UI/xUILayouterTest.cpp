// Layouters: where each kind puts children of known minimum sizes, attach
// handling on a parent's resize, growth of auto-sized windows, the layout
// lock, the kept minimum sizes and a relayout that places a run once.
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Tests/UI/xUITestDesktop.h"

#include <vector>

namespace
{
using xUILayouterTest = xCUITestDesktop;

struct xSChild
{
    xCInt2 m_i2MinSize;
    // Used for the four sides alike, so two neighbours in a list are twice this apart.
    xInt32 m_iOuterMargin;
    bool m_bVisible;
    xCIntRect m_oExpected; // ignored for hidden children
};

struct xSCase
{
    char const* m_szName;
    xIUILayouter const* m_pLayouter;
    xCInt2 m_i2ParentSize; // inner margins 0: the client size
    // Flows place children by their minimum sizes but keep their own (5 × 5).
    std::vector<xSChild> m_vChildren;
};
} // namespace

TEST_F(xUILayouterTest, EachKindPlacesChildrenOfKnownMinimumSizes)
{
    // In the vertical list margins add up: the first child ends at 2 + 20 = 22, then 2 below it
    // and 2 above the next put that at 26. The expanded line has 100 - 10 - 20 = 70 to spare, so
    // its last child grows to 90. Three equal columns of 90 are 30 wide; the hidden child still
    // counts for the width but takes no cell. In the horizontal flow 30 + 30 exceeds 50, and the
    // second child goes to y = 20, its own height, although the first is 10 high.
    xSCase const aCases[] = {
        {"vertical list with outer margins 2",
         &xIUILayouter::VertMini,
         xCInt2(100, 80),
         {{xCInt2(0, 20), 2, true, xCIntRect(2, 2, 96, 20)}, {xCInt2(0, 30), 2, true, xCIntRect(2, 26, 96, 30)}}},
        {"line expanding the last child",
         &xIUILayouter::HorzMiniExpandLast,
         xCInt2(100, 20),
         {{xCInt2(10, 20), 0, true, xCIntRect(0, 0, 10, 20)}, {xCInt2(20, 20), 0, true, xCIntRect(10, 0, 90, 20)}}},
        {"line whose last child by list position is hidden: nobody expands",
         &xIUILayouter::HorzMiniExpandLast,
         xCInt2(100, 20),
         {{xCInt2(10, 20), 0, true, xCIntRect(0, 0, 10, 20)},
          {xCInt2(20, 20), 0, true, xCIntRect(10, 0, 20, 20)},
          {xCInt2(15, 20), 0, false, xCIntRect()}}},
        {"overflowing line gets no extra",
         &xIUILayouter::HorzMiniExpandLast,
         xCInt2(100, 20),
         {{xCInt2(60, 20), 0, true, xCIntRect(0, 0, 60, 20)}, {xCInt2(60, 20), 0, true, xCIntRect(60, 0, 60, 20)}}},
        {"line centres a short child vertically",
         &xIUILayouter::HorzMini,
         xCInt2(100, 20),
         {{xCInt2(10, 10), 0, true, xCIntRect(0, 5, 10, 10)}}},
        {"equal columns with the middle child hidden leave the third cell empty",
         &xIUILayouter::HorzEqual,
         xCInt2(90, 20),
         {{xCInt2(5, 5), 0, true, xCIntRect(0, 0, 30, 20)},
          {xCInt2(5, 5), 0, false, xCIntRect()},
          {xCInt2(5, 5), 0, true, xCIntRect(30, 0, 30, 20)}}},
        {"horizontal flow wraps at the taller of two children",
         &xIUILayouter::HorzFlow,
         xCInt2(50, 80),
         {{xCInt2(30, 10), 0, true, xCIntRect(0, 0, 5, 5)}, {xCInt2(30, 20), 0, true, xCIntRect(0, 20, 5, 5)}}},
        {"vertical flow wraps at the full height",
         &xIUILayouter::VertFlow,
         xCInt2(80, 50),
         {{xCInt2(10, 30), 0, true, xCIntRect(0, 0, 5, 5)}, {xCInt2(20, 30), 0, true, xCIntRect(20, 0, 5, 5)}}},
    };
    for (xSCase const& rCase : aCases)
    {
        xCUILayoutWindow& rParent = *m_pDesktop->AddLayoutWindow(*rCase.m_pLayouter);
        rParent.SetSize(rCase.m_i2ParentSize, true);
        std::vector<xCUIWindow*> vpChildren;
        for (xSChild const& rSpec : rCase.m_vChildren)
        {
            // Made through the desktop and then detached, so that minimum size, margin and
            // visibility are set before the child enters the parent under test.
            xCUILayoutWindow& rChild = *m_pDesktop->AddLayoutWindow(xIUILayouter::BoundChildren);
            m_pDesktop->RemoveChild(rChild);
            rChild.SetMinClientSize(rSpec.m_i2MinSize);
            xInt32 const m = rSpec.m_iOuterMargin;
            rChild.SetOuterMargin(xCUIMargin(m, m, m, m));
            if (!rSpec.m_bVisible)
                rChild.HideRightNow();
            rParent.AddChild(rChild);
            vpChildren.push_back(&rChild);
        }
        rParent.LayoutChildren(true);
        EXPECT_EQ(rParent.GetSize(), rCase.m_i2ParentSize) << rCase.m_szName << ": the parent's size is fixed";
        for (unsigned i = 0; i < vpChildren.size(); ++i)
            if (rCase.m_vChildren[i].m_bVisible)
            {
                EXPECT_EQ(vpChildren[i]->GetRect(), rCase.m_vChildren[i].m_oExpected) << rCase.m_szName << ", child " << i;
                EXPECT_EQ(vpChildren[i]->GetLastLayoutRect().m_i2TopLeft, vpChildren[i]->GetPosition()) << rCase.m_szName;
            }
        rParent.DestroyAndDelete();
    }
}

// The lists place children in the list's order after it changes: brought to
// the front (last), sent to the back (first), one removed from the middle.
TEST_F(xUILayouterTest, ListsPlaceChildrenInTheReorderedListsOrder)
{
    for (bool const bVertical : {true, false})
    {
        xCUILayoutWindow& rParent =
            *m_pDesktop->AddLayoutWindow(bVertical ? xIUILayouter::VertMini : xIUILayouter::HorzMini);
        rParent.SetSize(xCInt2(200, 200), true);
        std::vector<xCUIWindow*> vpChildren;
        // Square children give the same expected offsets along either axis.
        for (xInt32 const iSize : {10, 20, 30, 40})
        {
            xCUILayoutWindow& rChild = *m_pDesktop->AddLayoutWindow(xIUILayouter::BoundChildren);
            m_pDesktop->RemoveChild(rChild);
            rChild.SetMinClientSize(xCInt2(iSize, iSize));
            rParent.AddChild(rChild);
            vpChildren.push_back(&rChild);
        }
        vpChildren[0]->BringToFront();
        vpChildren[3]->SendToBack();
        // The order goes from 10, 20, 30, 40 to 20, 30, 40, 10, then 40, 20, 30, 10, and with 30
        // gone 40, 20, 10. The offsets are therefore 0, 40 and 60. Indices into vpChildren still
        // follow the order of creation.
        rParent.RemoveChild(*vpChildren[2]);
        rParent.LayoutChildren(true);
        // Now 40, 20, 10 along the list.
        auto const Along = [&](unsigned i) {
            return bVertical ? vpChildren[i]->GetPosition().m_iY : vpChildren[i]->GetPosition().m_iX;
        };
        EXPECT_EQ(Along(3), 0) << bVertical;
        EXPECT_EQ(Along(1), 40) << bVertical;
        EXPECT_EQ(Along(0), 60) << bVertical;
        vpChildren[2]->DestroyAndDelete();
        rParent.DestroyAndDelete();
    }
}

TEST_F(xUILayouterTest, AttachedChildrenFollowTheirParentsResize)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(0, 0, 100, 50));
    xCUIWindow& rStretched = AddWindow(rParent, xCIntRect(10, 5, 50, 10));
    rStretched.SetAttach(xSUIWindowAttach::Left | xSUIWindowAttach::Right);
    xCUIWindow& rRight = AddWindow(rParent, xCIntRect(70, 5, 10, 10));
    rRight.SetAttach(xSUIWindowAttach::Right);
    xCUIWindow& rLeft = AddWindow(rParent, xCIntRect(3, 20, 10, 10));
    rLeft.SetAttach(xSUIWindowAttach::Left);

    // The right edge moves by 130 - 100 = 30: attached on both sides, rStretched grows from 50 to
    // 80; attached on the right, rRight moves from 70 to 100; rLeft has nothing to follow.
    rParent.SetWidth(130);
    EXPECT_EQ(rStretched.GetRect(), xCIntRect(10, 5, 80, 10)) << "wider by exactly the parent's change";
    EXPECT_FALSE(rStretched.IsAutoWidth());
    EXPECT_EQ(rRight.GetRect(), xCIntRect(100, 5, 10, 10)) << "keeps its distance to the right edge";
    EXPECT_EQ(rLeft.GetRect(), xCIntRect(3, 20, 10, 10));

    // A pure move is no edge change.
    rParent.SetPosition(xCInt2(40, 0));
    rParent.LayoutChildren(false);
    // Taking the right edge's new position for a resize would have added 40 here.
    EXPECT_EQ(rStretched.GetWidth(), 80);

    // Damaged data can put a window at the ends of the range: the edge's
    // change and the children's moves saturate rather than overflow.
    rParent.SetPosition(xCInt2(-2147483000, 0));
    rParent.SetWidth(2147483000);
    EXPECT_LE(rRight.GetPosition().m_iX, 2147483647);
    // With the width still 2147483000, left plus width is about twice the 32-bit maximum of
    // 2147483647. The smaller width set next still ends past it, at 2149483000.
    rParent.SetPosition(xCInt2(2147483000, 0));
    rParent.SetWidth(2000000);
    // The gap goes back to the start, 100 - 50 = 50 at the first layout; it has to survive the
    // detour through the extreme values, so nothing lost to saturation may build up in the child's
    // width.
    EXPECT_EQ(rStretched.GetWidth(), 2000000 - 50) << "still 50 short of the parent";
}

TEST_F(xUILayouterTest, AnAutoSizedTitledWindowGrowsToItsChildren)
{
    xCUIWindow& rWindow = *m_pDesktop->AddWindow();
    rWindow.SetTitle("Title"_xs);
    AddWindow(rWindow, xCIntRect(0, 0, 60, 40));
    rWindow.LayoutChildren(true);
    // Both directions hold 5 + 5 of inner margins; the other 20 in height are the title's.
    EXPECT_EQ(rWindow.GetHeight(), 40 + 30);
    EXPECT_EQ(rWindow.GetWidth(), 60 + 10);
}

namespace
{
class xCCountingLayoutWindow : public xCUILayoutWindow
{
public:
    void OnLayouChildren() override { ++m_uLayouts; }
    unsigned m_uLayouts = 0;
};
} // namespace

TEST_F(xUILayouterTest, ALockedWindowIsRelaidOnceWhenUnlocked)
{
    xCCountingLayoutWindow& rWindow = *new xCCountingLayoutWindow();
    m_pDesktop->AddChild(rWindow);
    rWindow.SetLayouter(xIUILayouter::VertMini);
    rWindow.LockLayoutUpdate();
    // Adding the window and setting its layouter may have laid it out already; the count starts
    // with the lock in place.
    rWindow.m_uLayouts = 0;
    xCUIWindow& rChild = *rWindow.AddWindow();
    rChild.SetMinClientSize(xCInt2(0, 20));
    rWindow.AddWindow();
    // Two added children, a new minimum size and this direct request all fall into the lock, yet
    // lead to a single layout on release.
    rWindow.LayoutAllParents();
    EXPECT_EQ(rWindow.m_uLayouts, 0u);
    rWindow.UnlockLayoutUpdate();
    EXPECT_EQ(rWindow.m_uLayouts, 1u);
    EXPECT_EQ(rChild.GetHeight(), 30) << "20 of client and 5 + 5 of inner margins";
    // The lock is off already: a second release must not be taken for another pending layout.
    rWindow.UnlockLayoutUpdate();
    EXPECT_EQ(rWindow.m_uLayouts, 1u) << "unlocking an unlocked window does nothing";
}

TEST_F(xUILayouterTest, KeptMinimumSizesFollowShownChildrenAndMovedBoundChildren)
{
    // A child hidden while its parent's minimum was taken counts once shown.
    xCUIWindow& rList = *m_pDesktop->AddLayoutWindow(xIUILayouter::VertMini);
    xCUIWindow& rInner = *rList.AddLayoutWindow(xIUILayouter::VertMini);
    rInner.AddLayoutWindow()->SetMinClientSize(xCInt2(0, 20));
    xCUIWindow& rLate = *rInner.AddLayoutWindow();
    rLate.SetMinClientSize(xCInt2(0, 30));
    // Hiding drops its 30 from the inner list, whose minimum is then kept as 20. Showing it must
    // discard that value here and in rList above, giving 20 + 30 in both.
    rLate._SetVisible(false, true);
    EXPECT_EQ(rInner.GetHeight(), 20);
    rLate._SetVisible(true, true);
    EXPECT_EQ(rInner.GetHeight(), 50);
    EXPECT_EQ(rList.GetHeight(), 50);

    // A bound-children window's minimum reads its children's rectangles.
    xCUIWindow& rBound = *rList.AddWindow();
    xCUIWindow& rFixed = AddWindow(rBound, xCIntRect(0, 0, 10, 10));
    EXPECT_EQ(rList.GetWidth(), 20) << "10 and the inner margins";
    // The fixed window now ends at 30 + 10 = 40, and 10 of margins make 50. A minimum kept from
    // before the move would still answer 20.
    rFixed.SetPosition(xCInt2(30, 0));
    rBound.LayoutAllParents();
    EXPECT_EQ(rList.GetWidth(), 50);
}

namespace
{
struct xSSizeCounter
{
    void OnSize(xCUISizeEvent&) { ++m_iCalls; }
    int m_iCalls = 0;
};

// A tree of every placing kind, labels deep in it and a fixed window under
// a bound-children one; the windows in the order made.
std::vector<xCUIWindow*> BuildMixedTree(xCUIWindow& desktop)
{
    // The index of a window is the order of the Keep calls, and the test's enum names indices by
    // number: a Keep inserted in the middle shifts the later ones.
    std::vector<xCUIWindow*> v;
    auto const Keep = [&v](auto* window) {
        v.push_back(window);
        return window;
    };
    xCUIWindow& rRoot = *Keep(desktop.AddLayoutWindow(xIUILayouter::VertMini));
    xCUIWindow& rLine = *Keep(rRoot.AddLayoutWindow(xIUILayouter::HorzMiniExpandLast));
    Keep(rLine.AddLabel("one"_xs, false));
    Keep(rLine.AddLabel("three"_xs, false));
    xCUIWindow& rColumn = *Keep(rLine.AddLayoutWindow(xIUILayouter::VertMini));
    Keep(rColumn.AddLabel("x"_xs, false));
    Keep(rColumn.AddLabel("four four"_xs, false));
    xCUIWindow& rEqual = *Keep(rRoot.AddLayoutWindow(xIUILayouter::HorzEqual));
    Keep(rEqual.AddLabel("ab"_xs, false));
    Keep(rEqual.AddLabel("abc"_xs, false));
    xCUIWindow& rBound = *Keep(rRoot.AddWindow());
    xCUIWindow& rFixed = *Keep(rBound.AddWindow());
    rFixed.SetSize(20, 10, true);
    rFixed.SetPosition(xCInt2(3, 4));
    xCUIWindow& rDeep = *Keep(rRoot.AddLayoutWindow(xIUILayouter::VertMini));
    xCUIWindow& rDeeper = *Keep(rDeep.AddLayoutWindow(xIUILayouter::VertMini));
    Keep(rDeeper.AddLabel("deep"_xs, false));
    // Equal columns do not lay out their children's children.
    xCUIWindow& rCell = *Keep(rEqual.AddLayoutWindow(xIUILayouter::VertMini));
    // rCell is created last though it sits in rEqual, so it has index 15 and its labels 16 and 17.
    Keep(rCell.AddLabel("cell"_xs, false));
    Keep(rCell.AddLabel("a wide cell"_xs, false));
    return v;
}

void Title(std::vector<xCUIWindow*> const& windows, int index, char const* text)
{
    windows[index]->SetTitle(xCTStr<char>(text));
}
} // namespace

// A size callback makes every pass of a relayout place its children: the
// tree without callbacks must end each change where the one with them does.
TEST_F(xUILayouterTest, ARelayoutEndsAsThoughEveryPassPlaced)
{
    std::vector<xCUIWindow*> const vPlain = BuildMixedTree(*m_pDesktop);
    std::vector<xCUIWindow*> const vWatched = BuildMixedTree(*m_pDesktop);
    xSSizeCounter oCounter;
    for (xCUIWindow* pWindow : vWatched)
        pWindow->m_oOnSize = xCTCall1<xCUISizeEvent&>(&oCounter, &xSSizeCounter::OnSize);
    // Positions in the vector from BuildMixedTree. eDeep and eCell are labels, 14 and 16, not the
    // windows rDeep and rCell at 12 and 15.
    enum
    {
        eLine = 1,
        eOne = 2,
        eX = 5,
        eEqual = 7,
        eAb = 8,
        eBound = 10,
        eFixed = 11,
        eDeeper = 13,
        eDeep = 14,
        eCell = 16
    };
    struct xSStep
    {
        char const* m_szName;
        // A plain function pointer is enough since the lambdas capture nothing; the enumerators
        // are constants and need no capture.
        void (*m_pApply)(std::vector<xCUIWindow*> const&);
    };
    // The steps build on one another: eAb is shown again after it was hidden, and the last label
    // changes act on what earlier steps left. Reordering them tests other transitions.
    xSStep const aSteps[] = {
        {"the deepest label grows", [](std::vector<xCUIWindow*> const& v) { Title(v, eDeep, "a much longer title"); }},
        {"a label in the line's column grows", [](std::vector<xCUIWindow*> const& v) { Title(v, eX, "xxxxxxxxxxxxxxxxxx"); }},
        {"an equal column hides", [](std::vector<xCUIWindow*> const& v) { v[eAb]->_SetVisible(false, true); }},
        {"the deepest label shrinks", [](std::vector<xCUIWindow*> const& v) { Title(v, eDeep, "d"); }},
        {"a margin, then a title", [](std::vector<xCUIWindow*> const& v) {
             // The margin belongs to the line while the title changes in another branch, so the
             // relayout begun at the label must also notice the line's new margin.
             v[eLine]->SetOuterMargin(xCUIMargin{1, 2, 3, 4});
             Title(v, eDeep, "margins");
         }},
        {"the equal column shows again", [](std::vector<xCUIWindow*> const& v) { v[eAb]->_SetVisible(true, true); }},
        {"a list turns into a line", [](std::vector<xCUIWindow*> const& v) {
             v[eDeeper]->SetLayouter(xIUILayouter::HorzMini);
             Title(v, eDeep, "again");
         }},
        {"the fixed window moves", [](std::vector<xCUIWindow*> const& v) {
             v[eFixed]->SetPosition(xCInt2(30, 2));
             v[eBound]->LayoutAllParents();
         }},
        {"a label in an equal column shrinks", [](std::vector<xCUIWindow*> const& v) { Title(v, eCell, "c"); }},
        {"a label empties", [](std::vector<xCUIWindow*> const& v) { Title(v, eOne, ""); }},
        {"the equal columns get a minimum", [](std::vector<xCUIWindow*> const& v) {
             // Again the change and the relayout start in different branches: the minimum is set
             // on the equal columns, the title inside the line's column.
             v[eEqual]->SetMinClientSize(xCInt2(90, 15));
             Title(v, eX, "y");
         }},
    };
    for (xSStep const& rStep : aSteps)
    {
        rStep.m_pApply(vPlain);
        rStep.m_pApply(vWatched);
        for (std::size_t i = 0; i < vPlain.size(); ++i)
        {
            EXPECT_EQ(vPlain[i]->GetRect(), vWatched[i]->GetRect()) << rStep.m_szName << ", window " << i;
            // A wrong layout rectangle could go unseen in the window's own rectangle, so both are
            // compared after each step, when the step that caused it can still be named.
            EXPECT_EQ(vPlain[i]->GetLastLayoutRect(), vWatched[i]->GetLastLayoutRect()) << rStep.m_szName << ", window " << i;
        }
    }
    // Without a call the watched tree would have taken the same path as the plain one and the
    // comparison would prove nothing.
    EXPECT_GT(oCounter.m_iCalls, 0);
}
