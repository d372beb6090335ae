// Sampled reciprocal velocity obstacles: one obstacle per positioning node
// near an agent, candidate velocities scored on square grids of cells with
// six weighted costs, each grid refined around the best cell of the last.
// Geometry is horizontal; a candidate velocity v is the point position + v.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xVec3.h"

class xCGlobalPositioningNode;
class xCImRenderer;

class xCRVOSettings : public xISerializable
{
    xMETA_CLASS(xCRVOSettings, xISerializable, 0x0CB3DB5Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 9;
    // The grids a damaged file may ask for.
    static constexpr unsigned c_uMaxCellSideCount = 64;
    static constexpr unsigned c_uMaxAdaptiveIteration = 16;
    static constexpr float c_fMinVelocityScale = 0.1f;

    // Read values are brought within the limits and the caps.
    bool Serialize(xISerializer& serializer) override;

    float m_fPenetrationWeight = 20.0f;
    float m_fTOIWeight = 2.5f;
    float m_fSideWeight = 0.75f;
    float m_fDVelWeight = 2.0f;
    float m_fDCurVelWeight = 1.0f;
    float m_fDNormVelWeight = 0.0f;
    xUInt32 m_uCellSideCount = 7;
    float m_fBiasRatio = 0.7f;
    xUInt32 m_uAdaptiveIteration = 3;
    float m_fVelocityScale = 1.0f;
};

class xCRVOObstacle
{
public:
    virtual ~xCRVOObstacle() = default;

    xCGlobalPositioningNode const* m_pNode = nullptr;
    xCVec3 m_v3Apex = xCVec3::Null;
    xCVec3 m_v3Dir = xCVec3::Null;
    xCVec3 m_v3Perp = xCVec3::Null;
    float m_fAngle = 0.0f;
    xCVec3 m_v3Centre = xCVec3::Null;
    float m_fDistance = 0.0f;
    float m_fRadius = 0.0f;
    float m_fSide = 1.0f;
};

class xCRVOResultCell
{
public:
    virtual ~xCRVOResultCell() = default;
    void Clear() { *this = xCRVOResultCell(); }

    bool m_bInvalid = true;
    float m_fPenetration = 0.0f;
    float m_fTOI = 0.0f;
    float m_fSide = 0.0f;
    float m_fDVel = 0.0f;
    float m_fDCurVel = 0.0f;
    float m_fDNormVel = 0.0f;
    float m_fTotal = 0.0f;
};

class xCRVOResultSample
{
public:
    virtual ~xCRVOResultSample() = default;

    void SetCellSideCount(unsigned count);
    bool IsCoordValid(int x, int z) const;
    unsigned GetCellIndex(int x, int z) const { return unsigned(x + m_iHalfX + int(m_uCount) * (z + m_iHalfZ)); }
    xCInt2 GetCellCoord(unsigned index) const
    {
        return xCInt2(int(index % m_uCount) - m_iHalfX, int(index / m_uCount) - m_iHalfZ);
    }
    xCVec3 ComputeCellPosition(xCInt2 const& coord) const
    {
        return xCVec3(m_v3Centre.m_fX + float(coord.m_iX) * m_fCellSize, 0.0f,
                      m_v3Centre.m_fZ + float(coord.m_iY) * m_fCellSize);
    }
    void ClearResult();
    void DebugDraw(xCImRenderer const& renderer, float height) const;
    void DebugDrawCell(xCImRenderer const& renderer, unsigned index, float height) const;

    float m_fCellSize = 0.0f;
    unsigned m_uCount = 0;
    int m_iHalfX = 0;
    int m_iHalfZ = 0;
    xCVec3 m_v3Centre = xCVec3::Null;
    float m_fMaxTotal = 0.0f;
    xCTVector<xCRVOResultCell> m_voCells;
};

class xCRVOResult
{
public:
    static constexpr unsigned c_uMaxObstacles = 100;

    virtual ~xCRVOResult() = default;

    void SetSettings(xCRVOSettings const& settings);
    void SetCurrentVelocity(xCVec3 const& v) { m_v3CurrentVelocity = v * _Scale(); }
    void SetTargetVelocity(xCVec3 const& v) { m_v3TargetVelocity = v * _Scale(); }
    void SetVelocityMax(float v) { m_fVelocityMax = v * _Scale(); }
    xCVec3 GetCurrentVelocity() const { return m_v3CurrentVelocity / _Scale(); }
    xCVec3 GetTargetVelocity() const { return m_v3TargetVelocity / _Scale(); }
    float GetVelocityMax() const { return m_fVelocityMax / _Scale(); }
    void ClearResult();
    void ComputeObstacles(xCTVector<xCGlobalPositioningNode const*>& nodes);
    bool ComputeObstacleTOI(xCRVOObstacle& obstacle, xCGlobalPositioningNode const& node) const;
    // Allocates only when the grids grow.
    xCVec3 ComputeBestVelocity();
    void ComputeResultSample(xCRVOResultSample& sample);
    void ComputeResultSampleCell(xCRVOResultSample& sample, unsigned index);
    void DebugDraw(xCImRenderer const& renderer) const;
    void DebugDrawObstacle(xCImRenderer const& renderer, xCRVOObstacle const& obstacle) const;

    unsigned GetObstacleCount() const { return m_uObstacleCount; }
    xCRVOObstacle const& GetObstacle(unsigned i) const { return m_aoObstacles[i]; }
    xCTVector<xCRVOResultSample> const& GetSamples() const { return m_voSamples; }
    xCVec3 const& GetBestVelocity() const { return m_v3BestVelocity; }

    xCVec3 m_v3Position = xCVec3::Null;
    float m_fRadius = 0.0f;

private:
    // What the scoring of a cell reads of one obstacle, gathered once per
    // pass over the grids rather than once per cell.
    struct xSObstacleTerms
    {
        // The node's centre from the agent's, flat, and its square length
        // less the square of the summed radii.
        float m_fGX, m_fGZ, m_fC;
        // The node's velocity when it has one.
        bool m_bVelocity;
        float m_fVX, m_fVZ;
        float m_fDirX, m_fDirZ, m_fPerpX, m_fPerpZ;
        // Twice the obstacle's side.
        float m_fSide2;
    };

    float _Scale() const { return m_pSettings ? m_pSettings->m_fVelocityScale : 1.0f; }
    void _SizeSamples();
    void _GatherObstacleTerms();
    // Four cells scored side by side, each lane as a cell alone would be.
    static constexpr unsigned c_uLanes = 4;
    typedef float xTLanes __attribute__((vector_size(16)));
    typedef int xTMask __attribute__((vector_size(16)));
    static xTLanes _LaneSqrt(xTLanes v);
    // Scores count cells from first on, at most c_uLanes, from the gathered terms.
    void _ScoreCells(xCRVOResultSample& sample, unsigned first, unsigned count);

    xCRVOSettings const* m_pSettings = nullptr;
    xCVec3 m_v3CurrentVelocity = xCVec3::Null;
    xCVec3 m_v3TargetVelocity = xCVec3::Null;
    float m_fVelocityMax = 0.0f;
    xCVec3 m_v3BestVelocity = xCVec3::Null;
    unsigned m_uObstacleCount = 0;
    xCRVOObstacle m_aoObstacles[c_uMaxObstacles];
    xSObstacleTerms m_aoTerms[c_uMaxObstacles];
    float m_fTargetSpeed = 0.0f;
    xCVec3 m_v3PositionPlusTarget = xCVec3::Null;
    xCVec3 m_v3PositionPlusCurrent = xCVec3::Null;
    xCTVector<xCRVOResultSample> m_voSamples;
};
