// The angular steering controller: a heading turned towards a target angle
// with limited speed and acceleration, angles kept in [-pi, pi).
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Math/Values/xVec3.h"

class xCImRenderer;
struct xSTime;

class xCSteeringAngleSettings : public xISerializable
{
    xMETA_CLASS(xCSteeringAngleSettings, xISerializable, 0x0C3BAAB4u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 2;
    static constexpr float c_fDefaultMaxAcc = 628.3185f;

    // Minor 0 lowers the ratio to at most 50; minors below 2 reset the acceleration.
    bool Serialize(xISerializer& serializer) override;

    float m_fMaxSpeed = 3.1415927f;
    float m_fMaxAcc = c_fDefaultMaxAcc;
    float m_fBrakeDist = 1.5707964f;
    float m_fSteeringRatio = 50.0f;
    bool m_bClampToTarget = true;
};

class xCSteeringAngle
{
public:
    explicit xCSteeringAngle(xCSteeringAngleSettings const& settings) : m_pSettings(&settings) {}
    virtual ~xCSteeringAngle() = default;

    void InitCurAngle(float angle);
    void SetTargetAngle(float angle) { m_fTargetAngle = _ClampAngle(angle); }
    // target - current, brought once into [-pi, pi].
    float ComputeAngleDistToTarget() const;
    void UpdateCurAngle(xSTime const& step);
    void UpdateCurAngleWithTurn(xSTime const& step, float turn);
    static float _ClampAngle(float angle);
    void DebugDraw(xCImRenderer const& renderer, xCVec3 position, float length) const;

    float GetCurAngle() const { return m_fCurAngle; }
    float GetCurSpeed() const { return m_fCurSpeed; }
    float GetTargetAngle() const { return m_fTargetAngle; }

private:
    float m_fCurAngle = 0.0f;
    float m_fCurSpeed = 0.0f;
    float m_fTargetAngle = 0.0f;
    xCSteeringAngleSettings const* m_pSettings;
};
