// A placed probe of navigation flags: finds, every frame, the navigation
// polygon under its position and draws it with the names of its flags.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xPosRotGo.h"

class xCBasicDetourNavMeshByTilesGo;

class xCDetourFlagsFindTestGo : public xCPosRotGo
{
    xMETA_CLASS(xCDetourFlagsFindTestGo, xCPosRotGo, 0x4CBEC1E7u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 2;
    static constexpr int c_iStepPriority = 1;
    static constexpr unsigned c_uStepId = 0x4CBEC1E7u;

    xCDetourFlagsFindTestGo();
    xCDetourFlagsFindTestGo(xCDetourFlagsFindTestGo const&) = delete;
    xCDetourFlagsFindTestGo& operator=(xCDetourFlagsFindTestGo const&) = delete;
    ~xCDetourFlagsFindTestGo() override;

    // Minor 0 held one float for the three half-extent components.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // Refreshes, then every scene update until the stop.
    void GameStart() override;
    void GameStop() override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetPos(xCVec3 const& pos) override;
    // The object's position with the half extent about the box's centre.
    void GetWorldOBox(xCOBox3& box) const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    void _Refresh();
    void _GameUpdate(xSTime const&) { _Refresh(); }
    unsigned Ui_GetPolyRef() const { return m_uPolyRef; }
    bool IsFound() const { return m_bFound; }
    // "not found", the labels of the set flags joined by " | ", or "none".
    void BuildFlagsText(xCTString<char>& out) const;

    xCTGoPtrImpl<xCBasicDetourNavMeshByTilesGo> m_pMeshGo;
    xCVec3 m_v3HalfExtent{1.0f, 1.0f, 1.0f};
    xUInt8 m_u8Flags = 0;
    bool m_bWDrawPolyWireframe = true;

private:
    bool m_bFound = false;
    unsigned m_uPolyRef = 0;
    bool m_bInStep = false;
};
