// The queries of the partitioning interface that no partitioning offers.
#include "Common/Math/Volumes/xPartitioning.h"

void xIPartitioningTraverser::TraverseFrustumNearbies(xFCallback, xCFrustum const&, void*) {}

void xIPartitioningTraverser::TraverseSphereNearbies(xFCallback, xCVec3 const&, xFloat, void*) {}
