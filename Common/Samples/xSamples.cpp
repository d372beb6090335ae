// The helpers shared by the sample and test objects.
#include "Common/Samples/xSamples.h"

#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Helpers that the sample objects call: one attaches the shared test category to a meta class, one
// chooses the minor version a serializer works with, and one limits a requested spawn count.
void xSamplesSetTestCategory(xIMetaClass& metaClass)
{
    xCGameObjectMetaClassCategory::AttachTo(metaClass, xGameObjectMetaClassCategory::Test());
}

xUInt16 xSamplesMinor(xISerializer const& serializer, xUInt32 classId, xUInt16 current)
{
    // Saving takes the caller's own version; otherwise the answer comes from the class info loaded
    // for this class id.
    return serializer.IsSaving() ? current : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}

xUInt32 xSamplesCheckSpawnCount(xUInt32 count, char const* className)
{
    // The cap is inclusive: 100000 passes, while 100001 gives 0 and not a clamped count.
    if (count <= c_uSamplesMaxSpawnCount)
        return count;
    xLog(xSLogLevel::Warn, c_szSamplesTag, "%s asks for %u nodes, more than %u: none spawned", className, count,
         c_uSamplesMaxSpawnCount);
    return 0;
}
