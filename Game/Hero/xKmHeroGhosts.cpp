// What the ghosts read of the hero and keep on him: the dropped match's
// place and the list of attacking ghosts, whose count his animation reads.
#include "Game/Hero/xKmHeroGo.h"

xCVec3 xCKmHeroGo::GetDroppedLightPosition() const { return GetHandLightPosition(); }

void xCKmHeroGo::AttackersChanged() { m_aAttackers.m_iCount = int(m_oGhostAttackers.GetCount()); }
