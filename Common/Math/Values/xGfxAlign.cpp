// Labels and placement fractions of the 2-D alignments, and their reflected enumeration.
#include "Common/Math/Values/xGfxAlign.h"

#include "Common/Basis/Values/xRegisterEnumClass.h"

// Registers the alignment enumeration during static initialisation and maps an alignment to a
// label or a fraction by table lookup. The variable is there only so that its initialiser runs.
[[maybe_unused]] static bool const s_bGfxAlignEnumClass =
    xCTRegisterEnumClass<xEGfxAlign::Type, xEGfxAlign::c_u32MetaClassId>::_RegisterOnce(
        "xEGfxAlign"_xs, [](xCEnumMetaClass& meta) {
            _xAddEnumValues<xEGfxAlign::Type>(meta, {{xEGfxAlign::Left, "xEGfxAlign::Left", "Left/Top", 0x07140052},
                                                     {xEGfxAlign::Center, "xEGfxAlign::Center", "Center", 0x07140053},
                                                     {xEGfxAlign::Right, "xEGfxAlign::Right", "Right/Bottom",
                                                      0x07140056}});
        });

namespace xEGfxAlign
{
char const* GetHorizontalLabel(xUInt v)
{
    // Indexed by the enumeration's value without a range check, so the entries must stay in the
    // order of Type.
    static char const* const s_aszLabels[c_uCount] = {"Left", "Center", "Right"};
    return s_aszLabels[v];
}

char const* GetVerticalLabel(xUInt v)
{
    static char const* const s_aszLabels[c_uCount] = {"Top", "Center", "Bottom"};
    return s_aszLabels[v];
}

xFloat GetNormalizedValue(xUInt v)
{
    // With 40 units of free space, Center puts 20 before the item and Right all 40.
    static constexpr xFloat s_afValues[c_uCount] = {0.0f, 0.5f, 1.0f};
    return s_afValues[v];
}
} // namespace xEGfxAlign
