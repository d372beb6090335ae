// The three placed light kinds: each embeds its light component and passes
// its transform to it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Lights/xGoCptLight.h"

// Declares three light objects that act as thin shells around an embedded light component. The
// live position, and for the directional and spot kinds the live rotation, is read from and
// written to the component, so there is no second copy to keep in step. The base's initial
// position and rotation are separate from it: the live setters leave them alone, and registration
// copies them over the live values. The script methods forward their values to the component.
class xCDirectionnalLightGo : public xCBaseLightGo
{
    xMETA_CLASS(xCDirectionnalLightGo, xCBaseLightGo, 0x019DA450u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCDirectionnalLightGo();
    ~xCDirectionnalLightGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_oLight.GetTranslation(); }
    // Moves the live light only. After SetInitialPos(A) and SetPos(B), GetPos returns B, but the
    // next OnGameRegister puts the light back at A.
    void SetPos(xCVec3 const& pos) override { m_oLight.SetTranslation(pos); }
    xCQuaternion GetRot() const override { return m_oLight.GetOrientation(); }
    void SetRot(xCQuaternion const& rot) override { m_oLight.SetOrientation(rot); }

    void Sc_SetShadowNear(float distance) { m_oLight.SetShadowNear(distance); }
    void Sc_SetShadowFar(float distance) { m_oLight.SetShadowFar(distance); }

    xCGoCptDirectionnalLight& GrabLight() { return m_oLight; }

private:
    xCGoCptDirectionnalLight m_oLight;
};

// Angles are radians in SetAngleMax and GetAngleMax, but degrees in the script method, so the two
// setters are not interchangeable.
class xCSpotLightGo : public xCBaseLightGo
{
    xMETA_CLASS(xCSpotLightGo, xCBaseLightGo, 0x019DA440u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCSpotLightGo();
    ~xCSpotLightGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_oLight.GetTranslation(); }
    void SetPos(xCVec3 const& pos) override { m_oLight.SetTranslation(pos); }
    xCQuaternion GetRot() const override { return m_oLight.GetOrientation(); }
    void SetRot(xCQuaternion const& rot) override { m_oLight.SetOrientation(rot); }

    void SetAngleMax(float radians) { m_oLight.SetAngleMax(radians); }
    float GetAngleMax() const { return m_oLight.GetAngleMax(); }

    void Sc_SetDistanceFalloff(float distance) { m_oLight.SetDistanceFalloff(distance); }
    void Sc_SetDistance(float distance) { m_oLight.SetDistance(distance); }
    void Sc_SetAngleMin(float) {}
    // Degrees.
    void Sc_SetAngleMax(float angle) { m_oLight.SetAngleMax(angle * 0.017453292f); }

    xCGoCptSpotLight& GrabLight() { return m_oLight; }

private:
    xCGoCptSpotLight m_oLight;
};

// A light without a facing: the initial rotation is stored but not forwarded, live rotation writes
// are dropped, and reads give the identity.
class xCOmniLightGo : public xCBaseLightGo
{
    xMETA_CLASS(xCOmniLightGo, xCBaseLightGo, 0x019DA3CAu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCOmniLightGo();
    ~xCOmniLightGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override { m_qInitialRot = rot; }
    xCVec3 GetPos() const override { return m_oLight.GetTranslation(); }
    void SetPos(xCVec3 const& pos) override { m_oLight.SetTranslation(pos); }
    // Callers that derive a facing from any light, such as the light lens flare, still get a valid
    // rotation here.
    xCQuaternion GetRot() const override { return xCQuaternion::Identity; }
    void SetRot(xCQuaternion const&) override {}
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::None; }

    void Sc_SetFalloff(float distance) { m_oLight.SetFalloff(distance); }
    void Sc_SetRadius(float distance) { m_oLight.SetRadius(distance); }

    xCGoCptOmniLight& GrabLight() { return m_oLight; }

private:
    // Held by value, so a reference from GrabLight is valid only as long as this object lives.
    xCGoCptOmniLight m_oLight;
};
