// Off-mesh links: two points of a tiled mesh joined by a Detour off-mesh
// connection baked into the tile of the start. Closing a link gives its
// connection the flags 0 without a rebuild.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Navigation/Detour/xDetourFlagSet.h"

class xCDetourNavMeshByTiles;
class xCDetourOffMeshLink;
class xCImRenderer;

bool _xCDetourOffMeshLink_IsFreeFromMesh(xCDetourOffMeshLink const& link);
// The radius is edited while the link is in no mesh and uses its own radius.
bool _xCDetourOffMeshLink_IsRadiusEnables(xCDetourOffMeshLink const& link);

class xCDetourOffMeshLink : public xISerializable
{
    xMETA_CLASS(xCDetourOffMeshLink, xISerializable, 0x015FA1CBu);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 5;
    // A connection whose stored start or end lies this close (squared) is the link's.
    static constexpr float c_fMatchSquareDistance = 0.01f;

    xCDetourOffMeshLink() = default;
    xCDetourOffMeshLink(xCDetourOffMeshLink const&) = delete;
    xCDetourOffMeshLink& operator=(xCDetourOffMeshLink const&) = delete;
    // Leaves its mesh's list without a rebuild.
    ~xCDetourOffMeshLink() override;

    // Minor 5; the open state is not stored (a loaded link is open).
    bool Serialize(xISerializer& serializer) override;
    void OnPostLoad(xISerializerPostLoad& serializer) override { xISerializable::OnPostLoad(serializer); }
    bool GetHasPostLoad() const override { return true; }

    xCVec3 const& GetStartPosition() const { return m_v3StartPosition; }
    xCVec3 const& GetEndPosition() const { return m_v3EndPosition; }
    void Ui_SetStartPosition(xCVec3 const& p) { m_v3StartPosition = p; }
    void Ui_SetEndPosition(xCVec3 const& p) { m_v3EndPosition = p; }
    void SetPositions(xCVec3 const& start, xCVec3 const& end)
    {
        m_v3StartPosition = start;
        m_v3EndPosition = end;
    }
    void TranslatePositions(xCVec3 const& delta)
    {
        m_v3StartPosition = m_v3StartPosition + delta;
        m_v3EndPosition = m_v3EndPosition + delta;
    }
    float GetFinalRadius() const;
    xUInt8 GetFlags() const { return m_bOpen ? m_oFlags.GetFlags() : xUInt8(0); }
    bool IsAddedToMesh() const { return m_iIndex != -1; }
    // Both end points on tiles of the grid; never for points not finite.
    bool IsInGrid(xCDetourNavMeshByTiles const& navMesh) const;
    // Adds the link and rebuilds the tiles around its start.
    bool AddToMesh(xCDetourNavMeshByTiles& navMesh);
    // The count of rebuilt tiles; -1 when not added.
    int RemoveFromMesh();
    // The count of connections given the link's flags; -1 when not added.
    int ApplyFlagsToTiles();

    // The end circles and the circle through both ends in the state colour.
    void DebugDraw(xCImRenderer const& renderer, xCDetourNavMeshByTiles const& navMesh) const;
    // Red outside the grid, purple in it but not added, green added.
    xCColor GetDebugColor(xCDetourNavMeshByTiles const& navMesh) const;

    xCVec3 m_v3StartPosition{0.0f, 0.0f, -1.0f};
    xCVec3 m_v3EndPosition{0.0f, 0.0f, 1.0f};
    float m_fRadius = 0.5f;
    bool m_bUseRadius = false;
    bool m_bBidirectional = true;
    bool m_bOpen = true;
    int m_iIndex = -1;
    xCDetourFlagSet m_oFlags;
    xCDetourNavMeshByTiles* m_pNavMesh = nullptr;
};
