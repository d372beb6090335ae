// The base of the aspects a class registers beside its default aspect to show
// one geometric handle built from its fields: whether the handle is enabled,
// which fields it stands for, and the colours it is drawn in.
#pragma once

#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Editing/xMetaSubjectGetter.h"

class xCDebugDrawInfo;

class xIAdditionnalMetaAspect : public xIMetaAspect
{
public:
    xIAdditionnalMetaAspect();

    // True for one of the expression fields.
    bool IsExpressionOfField(xIMetaField const& field) const override;

    bool IsVisible(xCSubject const& subject) const;
    // A highlighted or selected subject takes that state's colour, a disabled
    // one xColors::Disable, else the normal colour; each of the aspect's own
    // colours replaces the draw information's only where it is switched on.
    xCColor GetDrawColor(xCSubject const& subject, xCDebugDrawInfo const& info) const;

    xCTMetaSubjectGetter<bool> const& GetEnabled() const { return m_oEnabled; }
    void SetEnabled(xCTMetaSubjectGetter<bool> const& enabled) { m_oEnabled = enabled; }

    xCTVector<xIMetaField const*> const& GetExpressionFields() const { return m_vpExpressionFields; }
    void AddExpressionField(xIMetaField const& field) { m_vpExpressionFields.AddCopy(&field); }

    // Each colour also switches itself on.
    void SetNormalColor(xCColor const& color);
    void SetSelectedColor(xCColor const& color);
    void SetHighlightedColor(xCColor const& color);

protected:
    xCTMetaSubjectGetter<bool> m_oEnabled;
    xCTVector<xIMetaField const*> m_vpExpressionFields;
    xCColor m_oNormalColor;
    xCColor m_oSelectedColor;
    xCColor m_oHighlightedColor;
    bool m_bUseNormalColor;
    bool m_bUseSelectedColor;
    bool m_bUseHighlightedColor;
};
