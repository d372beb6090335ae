// The local transform: a pivot that drives another object's current
// transform from its own. The target stands at a local offset (translation
// and rotation) in this object's frame; moving or turning the pivot, or
// changing the offset, moves the target at the scene's last step of the frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Common/Game/Objects/xGoPtr.h"

struct xSTime;

class xCLocalTransformGo : public xCDynPosRotGo
{
    xMETA_CLASS(xCLocalTransformGo, xCDynPosRotGo, 0x07282684u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Degrees to radians, as the angle setters convert.
    static constexpr float c_fDegToRad = 0.017453292f;

    xCLocalTransformGo();
    ~xCLocalTransformGo() override;

    // The placement, the target, the initial offset and the start switch; the
    // current offset becomes the initial one after reading.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // A change marks the target's position (or rotation) for the next step.
    void SetPos(xCVec3 const& pos) override;
    void SetRot(xCQuaternion const& rot) override;

    // Script methods.
    bool Sc_IsActive() const { return m_bActive; }
    void Sc_ToggleActivation();
    void Sc_SetActive(bool active);
    // Joins the step only with a resolved target.
    void Sc_Activate();
    void Sc_Deactivate();
    void Sc_SetLocalTranslationX(float distance);
    void Sc_SetLocalTranslationY(float distance);
    void Sc_SetLocalTranslationZ(float distance);
    void Sc_SetLocalRotationX(float angle);
    void Sc_SetLocalRotationY(float angle);
    void Sc_SetLocalRotationZ(float angle);

    // The offset in force; an equal value sets no flag.
    void SetCurLocalTranslation(xCVec3 const& translation);
    void SetCurLocalRotation(xCQuaternion const& rotation);
    void SetCurLocalRotation(xCVec3 const& eulerRadians);
    xCVec3 const& GetCurLocalTranslation() const { return m_v3CurLocalTranslation; }
    xCQuaternion const& GetCurLocalRotation() const { return m_qCurLocalRotation; }

    // The target's transform: P + Q·T and Q × R.
    xCVec3 _CompteTransformedPos() const;
    xCQuaternion _CompteTransformedRot() const;
    // The step's work: writes what is marked, then clears the marks.
    void _ApplyTransform(xSTime const& time);
    // The target, null when it is unresolved or is this object.
    xCGameObject* GetTarget() const;

    xCTGoPtrImpl<xCGameObject> m_pLocalTransformedGo;
    xCVec3 m_v3InitLocalTranslation = xCVec3::Null;
    xCQuaternion m_qInitLocalRotation = xCQuaternion::Identity;
    bool m_bActiveOnStart = false;

private:
    void _Join();
    void _Leave();
    void _ResetLocalOffset();
    void _SetLocalRotationAxis(unsigned axis, float degrees);

    xCVec3 m_v3CurLocalTranslation = xCVec3::Null;
    xCQuaternion m_qCurLocalRotation = xCQuaternion::Identity;
    bool m_bActive = false;
    bool m_bTranslationDirty = false;
    bool m_bRotationDirty = false;
};
