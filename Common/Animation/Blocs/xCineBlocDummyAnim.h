// The marker-to-marker move bloc: carries a game object from one placed
// marker to another over the bloc, position in a line and rotation by slerp,
// with world offsets, a rotation offset and an offset in the object's frame.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCCineBlocDummyAnim : public xICineBloc
{
    xMETA_CLASS(xCCineBlocDummyAnim, xICineBloc, 0x019D506Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocDummyAnim();
    xCCineBlocDummyAnim(xCCineBlocDummyAnim const& other);
    ~xCCineBlocDummyAnim() override;

    // The fields by the stored minor (0 to 3).
    bool Serialize(xISerializer& serializer) override;
    // The target reference's text.
    void BuildShortName(xCTString<char>& name) const override;
    bool CanSetDuration() const override { return true; }
    float GetDuration() const override { return m_fDuration; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    // The three references, for the pre-start check.
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float time) const override;
    // Samples both ends from the markers' current transforms.
    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;

    // O ⊗ R: the offset turns the marker's rotation.
    static xCQuaternion CombineRotationOffset(xCQuaternion const& offset, xCQuaternion const& rotation);

    bool IsMoving() const { return m_bMoves; }
    bool IsRotating() const { return m_bRotates; }

    xCTGoPtrImpl<xCGameObject> m_pTarget;
    xCTGoPtrImpl<xCGameObject> m_pPoint1;
    xCTGoPtrImpl<xCGameObject> m_pPoint2;
    float m_fDuration = 5.0f;
    bool m_bEaseInOut = false;
    xCVec3 m_v3LocalOffset = xCVec3(0.0f, 0.0f, 0.0f);
    xCVec3 m_v3WorldOffset = xCVec3(0.0f, 0.0f, 0.0f);
    xCQuaternion m_qWorldRotationOffset;

private:
    xCVec3 m_v3StartPos = xCVec3(0.0f, 0.0f, 0.0f);
    xCVec3 m_v3EndPos = xCVec3(0.0f, 0.0f, 0.0f);
    xCQuaternion m_qStartRot;
    xCQuaternion m_qEndRot;
    bool m_bIsActive = false;
    bool m_bRotates = false;
    bool m_bMoves = false;
    bool m_bFirstUpdate = false;
};
