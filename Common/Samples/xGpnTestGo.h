// A placed test of the positioning-node queries: spawns a cloud of nodes
// around itself at game start and runs one query on them every frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"

// The query a finder test runs.
struct xSGpnTestId
{
    enum EType : int
    {
        eNone = -1,
        eGpnAround = 0,
        eGpnInCone = 1,
        eGpnInLine = 2,
        eGpnInOBox = 3,
        eGpnGetClosest = 4,
        eCount = 5
    };
    // "(None)" for -1; empty for a value that names no query.
    static xCTStr<char> const& GetLabel(EType id);
    // The labels of 0 to 4 only.
    static xCTStr<char> const& GetLabel(int id);
};

class xCGpnTestGo : public xCPosRotGo
{
    xMETA_CLASS(xCGpnTestGo, xCPosRotGo, 0x0CB0E0F3u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr int c_iRootId = -2;

    xCGpnTestGo();
    xCGpnTestGo(xCGpnTestGo const&) = delete;
    xCGpnTestGo& operator=(xCGpnTestGo const&) = delete;
    ~xCGpnTestGo() override;

    bool Serialize(xISerializer& serializer) override;
    // Spawns the nodes: two lrand48 draws each, angle then distance.
    void GameStart() override;
    void GameStop() override;
    void GameUpdate(xSTime const& time) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    xCGlobalPositioningNode const& GetRoot() const { return m_oRoot; }
    xCTVector<xCGlobalPositioningNode*> const& GetSpawned() const { return m_vpSpawned; }
    xCGlobalPositioningNode::xTResult const& GetFound() const { return m_vpFound; }

    xInt32 m_iGpnTestId = xSGpnTestId::eNone;
    float m_fGpnRadius = 1.0f;
    xUInt32 m_uGpnCount = 0;
    float m_fGpnSpawnRadius = 10.0f;
    float m_fAroundRadiusMin = 0.0f;
    float m_fAroundRadiusMax = 10.0f;
    float m_fConeAngle = 0.7853982f;

private:
    void _DestroySpawned();

    xCGlobalPositioningNode m_oRoot;
    xCTVector<xCGlobalPositioningNode*> m_vpSpawned;
    xCGlobalPositioningNode::xTResult m_vpFound;
};
