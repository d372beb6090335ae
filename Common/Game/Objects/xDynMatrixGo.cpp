// The dynamic matrix object: its current transform and its resets.
#include "Common/Game/Objects/xDynMatrixGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Keeps the current rotation twice, in the matrix and as a quaternion, so GetRot need not extract
// it from the matrix; the setters and the reset must update both.
xREGISTER_CLASS(xCDynMatrixGo);

void xCDynMatrixGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Dynamic matrix"_xs).Version(1, 0);
}

void xCDynMatrixGo::OnGameRegister()
{
    xCMatrixGo::OnGameRegister();
    _ResetCurrentTransform();
}

void xCDynMatrixGo::GameStart()
{
    xCMatrixGo::GameStart();
    _ResetCurrentTransform();
}

void xCDynMatrixGo::GameStop()
{
    _ResetCurrentTransform();
    xCMatrixGo::GameStop();
}

void xCDynMatrixGo::SetInitialPos(xCVec3 const& pos)
{
    xCMatrixGo::SetInitialPos(pos);
    // Only the translation changes, so a current rotation set by game logic survives.
    m_m4Current.SetTranslation(pos);
}

void xCDynMatrixGo::SetInitialRot(xCQuaternion const& rot)
{
    xCMatrixGo::SetInitialRot(rot);
    // The base call has to come first, since this copies the initial matrix it works on.
    m_m4Current = m_m4Initial;
    m_qCurRot = rot;
}

void xCDynMatrixGo::SetRot(xCQuaternion const& rot)
{
    m_qCurRot = rot;
    m_m4Current.SetOrientation(rot);
}

void xCDynMatrixGo::_ResetCurrentTransform()
{
    m_m4Current = m_m4Initial;
    m_qCurRot = m_qInitialRot;
}
