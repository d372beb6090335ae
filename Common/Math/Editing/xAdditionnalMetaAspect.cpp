// The additional-aspect base: expression fields and draw colours.
#include "Common/Math/Editing/xAdditionnalMetaAspect.h"

#include "Common/Math/Drawing/xDebugDrawInfo.h"

// Answers what an editor asks of an additional aspect: which fields it stands for and which colour
// to draw it in. Each own colour is paired with a flag that starts false, so the white given here
// stays unused until a setter stores a colour and raises the flag with it. GetDrawColor reads
// these pairs together with the enabled getter, which starts as the constant true.
xIAdditionnalMetaAspect::xIAdditionnalMetaAspect()
    : m_oEnabled(true), m_oNormalColor(xColors::White), m_oSelectedColor(xColors::White),
      m_oHighlightedColor(xColors::White), m_bUseNormalColor(false), m_bUseSelectedColor(false),
      m_bUseHighlightedColor(false)
{
}

bool xIAdditionnalMetaAspect::IsExpressionOfField(xIMetaField const& field) const
{
    // Fields are matched by address, not by name or content.
    for (xIMetaField const* pField : m_vpExpressionFields)
        if (pField == &field)
            return true;
    return false;
}

bool xIAdditionnalMetaAspect::IsVisible(xCSubject const&) const
{
    return true;
}

xCColor xIAdditionnalMetaAspect::GetDrawColor(xCSubject const& subject, xCDebugDrawInfo const& info) const
{
    // The order of the tests is the priority: a subject both highlighted and selected takes the
    // highlighted branch, and a disabled one shows xColors::Disable only while it is neither.
    if (info.m_bHighlighted)
        return m_bUseHighlightedColor ? m_oHighlightedColor : info.m_oColor;
    if (info.m_bSelected)
        return m_bUseSelectedColor ? m_oSelectedColor : info.m_oColor;
    if (!m_oEnabled.Evaluate(subject))
        return xColors::Disable;
    return m_bUseNormalColor ? m_oNormalColor : info.m_oColor;
}

void xIAdditionnalMetaAspect::SetNormalColor(xCColor const& color)
{
    m_oNormalColor = color;
    m_bUseNormalColor = true;
}

void xIAdditionnalMetaAspect::SetSelectedColor(xCColor const& color)
{
    m_oSelectedColor = color;
    m_bUseSelectedColor = true;
}

void xIAdditionnalMetaAspect::SetHighlightedColor(xCColor const& color)
{
    m_oHighlightedColor = color;
    m_bUseHighlightedColor = true;
}
