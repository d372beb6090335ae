// Area marks: boxes, optionally placed by a matrix, whose inside gets
// selected flag bits during a tile build.
#pragma once

#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xISerializer;
class xCImRenderer;
class xCImDrawOpt;

class xCDetourAreaMarkBase
{
public:
    xCDetourAreaMarkBase() = default;
    xCDetourAreaMarkBase(xCDetourAreaMarkBase const&) = default;
    xCDetourAreaMarkBase& operator=(xCDetourAreaMarkBase const&) = default;

    // The axis-aligned world bounds of the box under the transform.
    void ComputeWorldBounds(xCBox3& out) const;
    // 0xFFFFFFFF keeps the flags as they are (custom); another identifier
    // takes a preset's flags and mask, and an unknown one changes nothing.
    void SetFlagsPresetId(unsigned id);
    bool IsAxisAligned() const { return m_pm4Transform == &xCMatrix4::Identity; }

    static int CompareByPriority(xCDetourAreaMarkBase const& a, xCDetourAreaMarkBase const& b)
    {
        return a.m_iPriority < b.m_iPriority ? -1 : (a.m_iPriority > b.m_iPriority ? 1 : 0);
    }
    static bool HasLessPriority(xCDetourAreaMarkBase const& a, xCDetourAreaMarkBase const& b)
    {
        return a.m_iPriority < b.m_iPriority;
    }

    // The box under its transform in the mixed colour of the written flags.
    void DebugDraw(xCImRenderer const& renderer, xCImDrawOpt const& options) const;

    // Version 4; older marks lack the preset (< 4), the radius switch (< 3),
    // the priority (< 2) and the mask (0). A version above 4 fails.
    bool Serialize(xISerializer& serializer, char const* name);

    xCBox3 m_b3Box = xCBox3::Inverted;
    // Not owned: the matrix of the object that places the mark.
    xCMatrix4 const* m_pm4Transform = &xCMatrix4::Identity;
    int m_iPriority = 0;
    unsigned m_uFlagsPresetId = 0xFFFFFFFFu;
    xUInt8 m_u8Flags = 0x00;
    xUInt8 m_u8FlagsMask = 0x3F;
    bool m_bExtendByRadius = true;
};

// A mark as the navigation world lists it (in priority order).
class xCDetourAreaMark : public xCDetourAreaMarkBase, public xCTNodeListNode<xCDetourAreaMark>
{
};
