// The game's small services for its objects.
#include "Game/Scene/xKmServices.h"

#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmGameScene.h"

namespace
{
// The audio module's name of the master event category.
constexpr xCTStr<char> c_sKmMasterEventCategoryName = "master"_xs;
} // namespace

// Lookups that keep no state of their own, apart from the label table built on first use. A
// component is resolved through its owner: the overload taking a component fetches the owning
// object and hands it to the overload taking an object, so a component without an owner gives
// null. The collision test compares class ids and casts nothing.
xIGame* xKmGetGame(xCGameObject const& object) { return object.GetGame(); }

xIGame* xKmGetGame(xCGoComponent const& component)
{
    xCGameObject const* const pOwner = component.GetOwner();
    return pOwner ? xKmGetGame(*pOwner) : nullptr;
}

// The cast gives null both for a null scene and for a scene of another class, so callers have one
// result to test.
xCKmGameScene* xKmGetScene(xCGameObject const& object) { return dynamic_cast<xCKmGameScene*>(object.GetScene()); }

xCKmGameScene* xKmGetScene(xCGoComponent const& component)
{
    xCGameObject const* const pOwner = component.GetOwner();
    return pOwner ? xKmGetScene(*pOwner) : nullptr;
}

xCTStr<char> const& xSKmEventCategory::GetLabel(unsigned category)
{
    // Built on the first call, after every unit's constants.
    static xCTStr<char> const s_asLabels[eCount + 1] = {c_sKmMasterEventCategoryName, "game"_xs, "ambient"_xs,
                                                        "music"_xs, xCTStr<char>()};
    // Any value from eCount up lands on the last entry: 3 gives "music", 7 reads index 4, the
    // empty text. The reference stays valid after the call because the table is static.
    return s_asLabels[category < eCount ? category : unsigned(eCount)];
}

bool _xKmIsColGo(xIGameObject const& object)
{
    static constexpr xUInt32 c_au32ColClassIds[] = {
        xKmClassId("xCKmSaveGo"),
        xCPhysicStaticBoxGo::c_u32MetaClassId,
        xCPhysicStaticExtentGo::c_u32MetaClassId,
        xCStaticColMeshGO::c_u32MetaClassId,
        xKmClassId("xCKmMeshGo"),
    };
    xUInt32 const u32Id = object.GetClassId();
    for (xUInt32 const u32ColId : c_au32ColClassIds)
        if (u32Id == u32ColId)
            return true;
    return false;
}
