// The single-mesh object: an untiled navigation mesh placed as an extent
// object, with the scene's agent crowd when it is the first one registered.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xExtentGo.h"
#include "Common/Navigation/Detour/xDetourCrowd.h"
#include "Common/Navigation/Detour/xDetourNavMesh.h"
#include "Common/Navigation/Detour/xDetourNavMeshConfig.h"

class xCDetourWorld;

class xCBasicDetourNavMeshGo : public xCExtentGo
{
    xMETA_CLASS(xCBasicDetourNavMeshGo, xCExtentGo, 0x4CBEC1D2u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 3;
    static constexpr unsigned c_uCrowdAgents = 128;

    xCBasicDetourNavMeshGo();
    xCBasicDetourNavMeshGo(xCBasicDetourNavMeshGo const&) = delete;
    xCBasicDetourNavMeshGo& operator=(xCBasicDetourNavMeshGo const&) = delete;
    ~xCBasicDetourNavMeshGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameUpdate(xSTime const& time) override;
    void SetVisible(bool visible) override { xCExtentGo::SetVisible(visible); }
    // The extent in red, highlighted, unless run-time drawing asks and it was never built.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xCAxisFreedom GetPosFreedom() const override { return xCAxisFreedom::None; }
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::None; }

    xCDetourWorld* GetDetourWorld() const;
    // The editor build from the static shape lists of the selected objects
    // (their collision shapes at the owners' initial transforms and scale).
    void Ui_Build();

    xCDetourNavMesh m_oSingleNavMesh;
    xCDetourNavMeshConfig m_oConfig;
    xCDetourCrowd* m_pCrowd = nullptr;
    xCDetourCrowdAgentSettings m_oCrowdAgentSettings;
    bool m_bHasBeenBuilt = false;
    xCTString<char> m_sGoSelect;
    bool m_bUseCollision = false;

private:
    // The world the mesh was made current in.
    xCDetourWorld* m_pWorld = nullptr;
};
