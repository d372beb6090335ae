// The particle effector runtime base: settings and random generator.
#include "Common/Effects/Effectors/x3dParticleEffector.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Kernel/Values/xRandom.h"

xREGISTER_CLASS(xI3dParticleEffector);

namespace
{
// Shared by every effector that has no generator of its own.
xCRandom s_oDefaultRandom(1);
} // namespace

xI3dParticleEffector::xI3dParticleEffector() : m_pRandom(&s_oDefaultRandom) {}

void xI3dParticleEffector::OnSettingsChanged()
{
    if (m_pSettings)
        m_bActive = static_cast<xI3dParticleEffectorSetting const*>(m_pSettings)->m_bActive;
}

void xI3dParticleEffector::SetRandom(xCRandom* random) { m_pRandom = random ? random : &s_oDefaultRandom; }
