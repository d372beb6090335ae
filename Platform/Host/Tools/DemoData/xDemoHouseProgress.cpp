// The hero's death in the house, a short cinematic after which the play state
// shows its game-over screen; and the store of what the progress save keeps
// of the house's objects.
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"

#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Game/Hero/xKmHeroGo.h"

#include <cstring>
#include <string>

namespace xDemoData
{
void AddHeroDeath(xCGameLevel& house, xCKmHeroGo& hero)
{
    auto* const pDeath = new xCCinematicGo();
    pDeath->SetGoName(xCTStr<char>(c_szHouseHeroDeath));
    pDeath->GetCinematicCpt().m_oCinematic.m_fDuration = c_fHouseHeroDeathSeconds;
    house.AddGameObject(*pDeath);
    hero.m_oDeathCinematic.SetTargetName(pDeath->GetGoName());
}

void AddHouseProgressStore(xCGameLevel& house)
{
    // Every object of the game's own classes with a saved state but the hero,
    // whom the progress save keeps apart: ghosts, zones, doors, pick-ups...
    auto* const pStore = new xCMonoStateStoreGo();
    pStore->SetGoName(xCTStr<char>(c_szHouseProgressStore));
    for (xCGameObject* pObject : house.GetGameObjects())
    {
        xIMetaClass const* const pClass = pObject->GetMetaClass();
        if (dynamic_cast<xCKmHeroGo*>(pObject) || !pClass || std::strncmp(pClass->GetName().Sz(), "xCKm", 4) != 0 ||
            pObject->GetGoStateType() == xTGetValueMetaTypeOf<void>())
            continue;
        std::string const sName = std::string(c_szHouseShortId) + ":" + pObject->GetGoName().Sz();
        pStore->AddEntry(xCTStr<char>(sName.c_str()));
    }
    house.AddGameObject(*pStore);
}
} // namespace xDemoData
