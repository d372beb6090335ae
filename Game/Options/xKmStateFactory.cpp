// Menu states made by class id.
#include "Game/Options/xKmStateFactory.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <map>

namespace
{
// Makes menu states from class ids, first through a creator function registered for the id and
// otherwise through the class's meta class. xKM_STATE_CREATOR fills the map during static
// initialisation, and xKmPushChildStateById later makes a state and hands it to its parent.
constexpr char c_szLogTag[] = "KmStates";

// Function-local: creators register from static initialisers of other units.
std::map<xUInt32, xTKmStateCreator>& Creators()
{
    static std::map<xUInt32, xTKmStateCreator> s_mCreators;
    return s_mCreators;
}
} // namespace

bool xKmRegisterStateCreator(xUInt32 classId, xTKmStateCreator creator)
{
    // A null creator is refused before it reaches the map, so xKmCreateState can call what it
    // finds without a test. For a repeated id, emplace leaves the first creator in place.
    if (!creator || !Creators().emplace(classId, creator).second)
    {
        xLog(xSLogLevel::Error, c_szLogTag, "no second creator for state class 0x%08X", unsigned(classId));
        return false;
    }
    return true;
}

xIGameState* xKmCreateState(xUInt32 classId)
{
    auto const it = Creators().find(classId);
    if (it != Creators().end())
        return it->second();
    xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(classId);
    xIMetaClass const* const pStateClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(xIGameState::c_u32MetaClassId);
    // The kind has to be checked before the object is made, because the static casts below do not
    // verify that it is a game state.
    if (pClass && pStateClass && pClass->CanCreateObjects() && pClass->IsKindOf(*pStateClass))
        return static_cast<xIGameState*>(static_cast<xIBase*>(pClass->CreateObject()));
    xLog(xSLogLevel::Warn, c_szLogTag, "state class 0x%08X is not registered", unsigned(classId));
    return nullptr;
}

bool xKmPushChildStateById(xIGameState& parent, xUInt32 classId)
{
    xIGameState* const pState = xKmCreateState(classId);
    if (!pState)
        return false;
    parent.PushChildState(*pState);
    return true;
}
