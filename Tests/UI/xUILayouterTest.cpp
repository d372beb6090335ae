// Layouters: where each kind puts children of known minimum sizes, attach
// handling on a parent's resize, growth of auto-sized windows and the
// layout lock.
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

TEST_F(xUILayouterTest, AttachedChildrenFollowTheirParentsResize)
{
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(0, 0, 100, 50));
    xCUIWindow& rStretched = AddWindow(rParent, xCIntRect(10, 5, 50, 10));
    rStretched.SetAttach(xSUIWindowAttach::Left | xSUIWindowAttach::Right);
    xCUIWindow& rRight = AddWindow(rParent, xCIntRect(70, 5, 10, 10));
    rRight.SetAttach(xSUIWindowAttach::Right);
    xCUIWindow& rLeft = AddWindow(rParent, xCIntRect(3, 20, 10, 10));
    rLeft.SetAttach(xSUIWindowAttach::Left);

    rParent.SetWidth(130);
    EXPECT_EQ(rStretched.GetRect(), xCIntRect(10, 5, 80, 10)) << "wider by exactly the parent's change";
    EXPECT_FALSE(rStretched.IsAutoWidth());
    EXPECT_EQ(rRight.GetRect(), xCIntRect(100, 5, 10, 10)) << "keeps its distance to the right edge";
    EXPECT_EQ(rLeft.GetRect(), xCIntRect(3, 20, 10, 10));

    // A pure move is no edge change.
    rParent.SetPosition(xCInt2(40, 0));
    rParent.LayoutChildren(false);
    EXPECT_EQ(rStretched.GetWidth(), 80);

    // Damaged data can put a window at the ends of the range: the edge's
    // change and the children's moves saturate rather than overflow.
    rParent.SetPosition(xCInt2(-2147483000, 0));
    rParent.SetWidth(2147483000);
    EXPECT_LE(rRight.GetPosition().m_iX, 2147483647);
    rParent.SetPosition(xCInt2(2147483000, 0));
    rParent.SetWidth(2000000);
    EXPECT_EQ(rStretched.GetWidth(), 2000000 - 50) << "still 50 short of the parent";
}

TEST_F(xUILayouterTest, AnAutoSizedTitledWindowGrowsToItsChildren)
{
    xCUIWindow& rWindow = *m_pDesktop->AddWindow();
    rWindow.SetTitle("Title"_xs);
    AddWindow(rWindow, xCIntRect(0, 0, 60, 40));
    rWindow.LayoutChildren(true);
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
    rWindow.m_uLayouts = 0;
    xCUIWindow& rChild = *rWindow.AddWindow();
    rChild.SetMinClientSize(xCInt2(0, 20));
    rWindow.AddWindow();
    rWindow.LayoutAllParents();
    EXPECT_EQ(rWindow.m_uLayouts, 0u);
    rWindow.UnlockLayoutUpdate();
    EXPECT_EQ(rWindow.m_uLayouts, 1u);
    EXPECT_EQ(rChild.GetHeight(), 30) << "20 of client and 5 + 5 of inner margins";
    rWindow.UnlockLayoutUpdate();
    EXPECT_EQ(rWindow.m_uLayouts, 1u) << "unlocking an unlocked window does nothing";
}
