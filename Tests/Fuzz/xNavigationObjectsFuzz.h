// The classes of the level navigation objects' fuzz target, in the order its
// first byte picks them (byte >> 1; bit 0 set: ".xt", else ".xb"); the seeds
// follow the same order.
#pragma once

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Navigation/Game/xDetourAreaMarkGo.h"
#include "Common/Navigation/Game/xDetourMeshTileGo.h"
#include "Common/Navigation/Game/xDetourMultiTileNavMeshGo.h"
#include "Common/Navigation/Game/xDetourNavMeshGo.h"
#include "Common/Navigation/Game/xDetourOffMeshLinkGo.h"

#include <vector>

inline std::vector<xIMetaClass const*> xNavigationObjectsFuzzClasses()
{
    return {xTGetMetaClassOf<xCBasicDetourNavMeshGo>(),  xTGetMetaClassOf<xCBasicDetourNavMeshByTilesGo>(),
            xTGetMetaClassOf<xCBasicDetourMeshTileGo>(), xTGetMetaClassOf<xCBasicDetourMultiTileNavMeshGo>(),
            xTGetMetaClassOf<xCBasicDetourAreaMarkGo>(), xTGetMetaClassOf<xCBasicDetourOffMeshLinkGo>()};
}
