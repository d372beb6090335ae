// What back ends read of a skinned draw's skeleton and mesh mapping: both
// types belong to the animation layer above, which installs the access at
// start-up. Without it skinned draws upload no palette.
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMatrix4;
class xCMeshToSkeletonMapping;
class xCSkeleton;

class xISkinningAccess
{
public:
    virtual ~xISkinningAccess() = default;
    // For each bone of the mesh's list, the skeleton bone it follows, or -1.
    virtual xCTBuffer<xInt32 const> GetMeshToSkeleton(xCMeshToSkeletonMapping const& mapping) const = 0;
    // Every skeleton bone's inverse bind pose, in bone order.
    virtual xCTBuffer<xCMatrix4 const> GetInverseBindPoses(xCSkeleton const& skeleton) const = 0;

    static xISkinningAccess const* Get();
    static void Install(xISkinningAccess const* access);
};
