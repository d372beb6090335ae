// What the ghosts read of the hero and keep on him: the dropped match's
// place and the list of attacking ghosts, whose count his animation reads.
#include "Game/Hero/xKmHeroGo.h"

// Where the dropped match lies (or falls); the hand light's place otherwise.
xCVec3 xCKmHeroGo::GetDroppedLightPosition() const
{
    return m_bLightDetached ? m_v3DroppedLightPos : GetHandLightPosition();
}

void xCKmHeroGo::AttackersChanged() { m_aAttackers.m_iCount = int(m_oGhostAttackers.GetCount()); }
