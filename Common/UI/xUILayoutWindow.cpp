// The layout container.
#include "Common/UI/xUILayoutWindow.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Holds children without drawing anything itself and clears the inner margin, so they can use the
// whole window. HitTest depends on the hittable flag: with it the window answers for its whole
// area, without it only through its visible children.
xREGISTER_CLASS(xCUILayoutWindow);

void xCUILayoutWindow::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Layout window"_xs);
}

xCUILayoutWindow::xCUILayoutWindow()
{
    m_oInnerMargin = xCUIMargin();
}

xIMetaClass* xCUILayoutWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUILayoutWindow>::ms_pMetaClass;
}

xUInt32 xCUILayoutWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

bool xCUILayoutWindow::HitTest(xCInt2 const& p) const
{
    if (HasFlags(eFlagHittable))
        return xCUIWindow::HitTest(p);
    if (!xCUIWindow::HitTest(p))
        return false;
    // Children test in their own coordinates: the point (50, 20) becomes (10, 10) for a child at
    // (40, 10).
    for (xCUIWindow const* pChild = m_oChildren.GetFirst(); pChild; pChild = pChild->GetNext())
        if (pChild->IsVisible() &&
            pChild->HitTest(xCInt2(p.m_iX - pChild->GetPosition().m_iX, p.m_iY - pChild->GetPosition().m_iY)))
            return true;
    return false;
}
