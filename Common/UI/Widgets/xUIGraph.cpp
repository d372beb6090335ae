// The graph picture on the dynamic texture.
#include "Common/UI/Widgets/xUIGraph.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUiDrawer.h"

// Draws the dynamic texture over its whole client area, but only while a data source is set; the
// refresh flag is cleared by that same draw.
xREGISTER_CLASS(xCUIGraph);

void xCUIGraph::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Graph"_xs);
}

xCUIGraph::xCUIGraph()
{
    SetTint(xColors::White);
    SetTexture(xCTexture::Request(c_rrDynamicResourceRef, xCTexture::RqUi));
    m_oInnerMargin = xCUIMargin();
}

xIMetaClass* xCUIGraph::GetMetaClass() const
{
    return xCTRegisterClass<xCUIGraph>::ms_pMetaClass;
}

xUInt32 xCUIGraph::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIGraph::Draw(xCUiDrawer& drawer)
{
    if (!m_pDataSource)
        return;
    // Reached only with a source, so a refresh asked for without one stays pending until a source
    // is set and a draw follows.
    m_bNeedsRefresh = false;
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    DrawInRect(drawer, o, xCInt2(o.m_iX + oSize.m_iX, o.m_iY + oSize.m_iY), true);
}
