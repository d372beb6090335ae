// The dynamic position-rotation object: its current transform and its resets.
#include "Common/Game/Objects/xDynPosRotGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Moves an object by a separate current position and rotation, which the lifecycle methods copy
// back from the initial pair. The reset runs after the base when entering a phase and before it
// when leaving.
xREGISTER_CLASS(xCDynPosRotGo);

void xCDynPosRotGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Dynamic position-rotation"_xs);
}

void xCDynPosRotGo::OnGameRegister()
{
    xCPosRotGo::OnGameRegister();
    _ResetCurrentTransform();
}

void xCDynPosRotGo::OnGameUnregister()
{
    _ResetCurrentTransform();
    xCPosRotGo::OnGameUnregister();
}

void xCDynPosRotGo::GameStart()
{
    xCPosRotGo::GameStart();
    _ResetCurrentTransform();
}

void xCDynPosRotGo::GameStop()
{
    _ResetCurrentTransform();
    xCPosRotGo::GameStop();
}

void xCDynPosRotGo::SetInitialPos(xCVec3 const& pos)
{
    // Both positions are written here directly, without the base's setter, so the object jumps to
    // its new initial place at once.
    m_v3InitialPos = pos;
    m_v3CurPos = pos;
}

void xCDynPosRotGo::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    m_qCurRot = rot;
}

void xCDynPosRotGo::SetCurRotAsEuler(xCVec3 const& angles)
{
    xCQuaternion qRot;
    qRot.SetFromEuler(angles);
    // Goes through the virtual SetRot, so a derived class that overrides it also sees rotations
    // given as angles.
    SetRot(qRot);
}

void xCDynPosRotGo::_ResetCurrentTransform()
{
    m_v3CurPos = m_v3InitialPos;
    m_qCurRot = m_qInitialRot;
}
