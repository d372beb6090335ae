// The world box of a settings group placed at a matrix: its one setting's
// box, or the union of its settings' boxes as axis-aligned world boxes.
#pragma once

#include "Common/Game/Framework/xRsSettingsGroup.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"

template <class TSetting>
void xComputeSettingsGroupWorldBoxAt(xIRsSettingsGroup const& group, xCMatrix4 const& matrix, xCOBox3& box)
{
    xCTVector<xIRsSettings*> const& rSettings = group.GetSettings();
    if (rSettings.GetCount() == 1)
    {
        static_cast<TSetting const*>(rSettings[0])->ComputeWorldBoxAt(matrix, box);
        return;
    }
    auto const IsAllZero = [](xCBox3 const& b) {
        return b.m_v3Min.m_fX == 0.0f && b.m_v3Min.m_fY == 0.0f && b.m_v3Min.m_fZ == 0.0f && b.m_v3Max.m_fX == 0.0f &&
               b.m_v3Max.m_fY == 0.0f && b.m_v3Max.m_fZ == 0.0f;
    };
    xCBox3 oUnion = xCBox3::Inverted;
    for (xIRsSettings const* pSettings : rSettings)
    {
        // A setting that fills nothing (a sound) adds the zero box at the origin.
        xCOBox3 oBox(xCMatrix4::Identity, xCBox3::Null);
        static_cast<TSetting const*>(pSettings)->ComputeWorldBoxAt(matrix, oBox);
        xCBox3 oWorld;
        oBox.ComputeWorldBox(oWorld);
        if (IsAllZero(oUnion))
            oUnion = oWorld;
        else
            oUnion.Extend(oWorld);
    }
    box = xCOBox3(xCMatrix4::Identity, oUnion);
}
