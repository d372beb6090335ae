// The touch fixture: the hero's scene in the host's touch edition (tap to
// move, no on-screen pad), a floor of walkable boxes, walls, interactive
// objects that answer as doors and save points, and a path search that
// stands for the navigation world and records what it was asked.
#pragma once

#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Navigation/Detour/xDetourRequest.h"
#include "Game/Touch/xKmTouchFaces.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"

#include <vector>

inline constexpr xUInt16 c_uTestGroupFloor = 0x2;
inline constexpr xUInt16 c_uTestGroupInteractive = 0x4;
inline constexpr xUInt16 c_uTestGroupWall = 0x8;

class xCTestTouchDoorGo : public xCPhysicStaticBoxGo, public xIKmTouchDoor
{
    xMETA_CLASS(xCTestTouchDoorGo, xCPhysicStaticBoxGo, 0x7E70D001u);

public:
    static void StaticConstructor(xCMetaClass&) {}
    bool HasTouchSettings() const override { return m_bSettings; }
    void DetectTouchSide(xCVec3 const&, bool& front, bool& back) const override
    {
        front = m_bFront;
        back = m_bBack;
    }
    void ComputeBestHeroPosition(bool front, xCVec3& position, xCVec3& direction) const override
    {
        position = front ? m_v3FrontPos : m_v3BackPos;
        direction = front ? xCVec3(0.0f, 0.0f, -1.0f) : xCVec3(0.0f, 0.0f, 1.0f);
    }
    bool IsInDetectionExtent(xCVec3 const&) const override { return m_bHeroInside; }
    xSKmDoorState::EType GetTouchDoorState() const override { return m_eState; }

    bool m_bSettings = true;
    bool m_bFront = true;
    bool m_bBack = false;
    bool m_bHeroInside = false;
    xCVec3 m_v3FrontPos{0.0f, 0.0f, 0.6f};
    xCVec3 m_v3BackPos{0.0f, 0.0f, -1.6f};
    xSKmDoorState::EType m_eState = xSKmDoorState::Closed;
};

class xCTestTouchSaveGo : public xCPhysicStaticBoxGo, public xIKmTouchSavePoint
{
    xMETA_CLASS(xCTestTouchSaveGo, xCPhysicStaticBoxGo, 0x7E70D002u);

public:
    static void StaticConstructor(xCMetaClass&) {}
    bool GetSitDownPos(xCVec3& position) const override
    {
        if (!m_bSettings)
            return false;
        position = m_v3Sit;
        return true;
    }
    bool m_bSettings = true;
    xCVec3 m_v3Sit{1.0f, 0.0f, 0.8f};
};

class xCTestTouchActionZoneGo : public xCPhysicStaticBoxGo, public xIKmTouchActionZone
{
    xMETA_CLASS(xCTestTouchActionZoneGo, xCPhysicStaticBoxGo, 0x7E70D003u);

public:
    static void StaticConstructor(xCMetaClass&) {}
    xCVec3 GetTouchPosition() const override { return GetInitialPos(); }
    // Stands 1 m before the approach point along +Z, facing -Z.
    void ComputeBestHeroPosition(xCVec3 const&, xCVec3 const& approach, xCVec3& position,
                                 xCVec3& direction) const override
    {
        m_v3Approach = approach;
        position = approach + xCVec3(0.0f, 0.0f, 1.0f);
        direction = xCVec3(0.0f, 0.0f, -1.0f);
    }
    mutable xCVec3 m_v3Approach = xCVec3::Null;
};

class xCKmTouchTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        g_sKmSku = "Android"_xs;
        m_oGame.GrabOptions().m_bOnScreenMovePad = false;
        ms_pSearch = this;
        xCKmHeroGo::ms_pfTapPathSearch = &xCKmTouchTest::FakeSearch;
    }
    void TearDown() override
    {
        xCKmHeroGo::ms_pfTapPathSearch = nullptr;
        ms_pSearch = nullptr;
        xCKmHeroTest::TearDown();
    }

    static xCPhysicStaticBoxGo* Box(xCPhysicStaticBoxGo* box, xCVec3 const& centre, xCVec3 const& half,
                                    xUInt16 group, char const* name)
    {
        box->m_v3HalfExtent = half;
        box->SetInitialPos(centre);
        box->m_oFilter.Set(group, 0xFFFF);
        box->SetGoName(xCTStr<char>(name));
        return box;
    }
    // A walkable floor whose top is at y = 0 over z in [zMin, zMax].
    static xCPhysicStaticBoxGo* WalkableFloor(float zMin = -20.0f, float zMax = 20.0f)
    {
        return Box(new xCPhysicStaticBoxGo, xCVec3(0.0f, -0.5f, 0.5f * (zMin + zMax)),
                   xCVec3(20.0f, 0.5f, 0.5f * (zMax - zMin)), c_uTestGroupFloor, "Floor");
    }

    // The path the fake search gives: a straight line from start to end, or
    // to the given end; it fails until the given attempt.
    static bool FakeSearch(xCKmHeroGo&, xCDetourRequest& request, xCVec3 const& start, xCVec3 const& end,
                           xCDetourRequestProfile const& profile)
    {
        xCKmTouchTest& rSelf = *ms_pSearch;
        rSelf.m_vExtents.push_back(profile.GetStartPolyExtent());
        rSelf.m_vEndExtents.push_back(profile.GetEndPolyExtent());
        rSelf.m_uExcludedFlags = profile.GetFilter().getExcludeFlags();
        if (rSelf.m_vExtents.size() < rSelf.m_uSucceedAt)
        {
            request.m_uPointCount = 0;
            return false;
        }
        xCVec3 const v3End = rSelf.m_bOwnEnd ? rSelf.m_v3PathEnd : end;
        request.m_av3Points[0] = start;
        request.m_av3Points[1] = v3End;
        request.m_uPointCount = 2;
        return true;
    }

    // A tap that reaches the scene as the input module carries it.
    void Tap(xCVec2 const& pixel)
    {
        xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft).Update(m_oTime, false);
        g_oInputMousePosState.m_vPosition = pixel;
        Hold(xSInputKey::KEY_MouseButtonLeft, true);
        Step();
        Hold(xSInputKey::KEY_MouseButtonLeft, false);
        Step();
    }

    float DistanceXZ(xCVec3 const& a, xCVec3 const& b) const
    {
        return std::sqrt((a.m_fX - b.m_fX) * (a.m_fX - b.m_fX) + (a.m_fZ - b.m_fZ) * (a.m_fZ - b.m_fZ));
    }

    static inline xCKmTouchTest* ms_pSearch = nullptr;
    std::vector<xCVec3> m_vExtents;
    std::vector<xCVec3> m_vEndExtents;
    unsigned short m_uExcludedFlags = 0;
    size_t m_uSucceedAt = 1;
    bool m_bOwnEnd = false;
    xCVec3 m_v3PathEnd = xCVec3::Null;
};
