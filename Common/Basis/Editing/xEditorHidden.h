// Members the property editor leaves out: one bit of a meta item's flag word
// (the bit after the script-method flag), which storing and reflected access ignore.
#pragma once

#include "Common/Basis/Reflection/xMetaItem.h"

inline constexpr xUInt32 c_u32EditorHiddenItemFlag = 0x400;

inline void xSetEditorHidden(xIMetaItem& item, bool hidden) { item.SetItemFlags(c_u32EditorHiddenItemFlag, hidden); }
inline bool xIsEditorHidden(xIMetaItem const& item) { return item.HasItemFlags(c_u32EditorHiddenItemFlag); }
