// libFuzzer target: a kind byte, then any bytes as an animation (binary or
// text), a skeleton (binary or text) or a geometry with its skeleton. What
// loads is evaluated at a few times, ordinary and damaged, posed over a
// skeleton and skinned.
#include "Common/Animation/Skeletal/xAnimEvalNode.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Render/Geometry/xMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Tests/Fuzz/xAnimationFuzzInputs.h"
#include "Tests/Fuzz/xFuzzQuietLog.h"
#include "Tests/Support/xStartReflection.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// Turns each input into one object and runs it through the animation code, looking for crashes
// rather than checking results. A loaded animation is evaluated on a small built skeleton, a
// loaded skeleton under a small built animation, and a loaded geometry is skinned with its own
// skeleton in its bind pose. Whatever fails to load is dropped. The times below go before the
// start, far past the end and to NaN, which compares false with everything and so slips through
// simple range checks.
float const c_afTimes[] = {-1.0f, 0.0f, 0.37f, 1.0f, 123456.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()};

bool Load(xISerializable& object, bool text, uint8_t const* data, size_t size)
{
    if (text)
    {
        // A text of its own: the stream's strings end with a zero.
        std::string const sText(reinterpret_cast<char const*>(data), size);
        xCMemoryTextStream oStream;
        oStream.WriteLine(xCTStr<char>(sText.data(), unsigned(sText.size())));
        return xISerializable::LoadContentFromTextStream(object, oStream);
    }
    xCMemoryBinaryStream oStream;
    // An empty input leaves the stream empty and copies nothing.
    if (size > 0)
        std::memcpy(oStream.SetEmptyBuffer(unsigned(size)), data, size);
    return xISerializable::LoadContentFromBinaryStream(object, oStream);
}

void Evaluate(xCSkeleton const& skeleton, xCAnimation const& animation)
{
    // One pose serves all the times, so each evaluation starts from what the previous one left in
    // it.
    xCWorldAnimPose oPose;
    for (float t : c_afTimes)
    {
        for (unsigned i = 0; i < animation.GetTrackCount(); ++i)
        {
            xCAnimKeyTr oKey;
            // Both values of the last argument are tried at each time, on the same key.
            animation.GetTrack(i).ComputeValueAtTime(t, oKey, true);
            animation.GetTrack(i).ComputeValueAtTime(t, oKey, false);
        }
        xCAnimEvalNode::ComuteWorldPoseOnce(skeleton, animation, t, oPose);
    }
}

void Skin(xCGeometry const& geometry)
{
    // A geometry can load without a skeleton, and then there is nothing to skin it to.
    if (geometry.GetSkeleton().IsNull())
        return;
    xCSkeleton const& rSkeleton = *geometry.GetSkeleton();
    xCWorldAnimPose oPose;
    rSkeleton.GetBindPose(oPose);
    for (xCTResourcePtr<xCMesh> const& pMesh : geometry.GetMeshes())
    {
        if (pMesh.IsNull() || pMesh->GetMeshBuffer().IsNull())
            continue;
        xSTriangleMesh const& rSource = pMesh->GetMeshBuffer()->GetTriMesh();
        xCMeshToSkeletonMapping oMapping;
        oMapping.Bind(rSource, rSkeleton);
        xSTriangleMesh oOut;
        // The output gets the source's vertex count before skinning fills it.
        oOut.GrabVertices().SetLength(rSource.GetNbVertices(), true);
        rSkeleton.SoftSkinMesh(rSource, oOut, oPose.GetBuffer(), oMapping);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    xStartReflectionForTests();
    xFuzzQuietLog();
    if (size == 0)
        return 0;
    // Any byte gives a kind: 7 % 5 = 2 is a binary skeleton. The comparisons below rely on the
    // order of the kinds, with 0 and 1 for animations, 2 and 3 for skeletons and 4 for a geometry.
    unsigned const uKind = data[0] % xAnimationFuzzInputs::eKindCount;
    bool const bText = uKind == xAnimationFuzzInputs::eAnimationText || uKind == xAnimationFuzzInputs::eSkeletonText;
    {
        xCSkeleton oDefault;
        xAnimationFuzzInputs::BuildSkeleton(oDefault);
        if (uKind <= xAnimationFuzzInputs::eAnimationText)
        {
            xCAnimation oAnimation;
            if (Load(oAnimation, bText, data + 1, size - 1))
                Evaluate(oDefault, oAnimation);
        }
        else if (uKind <= xAnimationFuzzInputs::eSkeletonText)
        {
            xCSkeleton oSkeleton;
            if (Load(oSkeleton, bText, data + 1, size - 1))
            {
                xCAnimation oAnimation;
                // Three keys for each track, at 0, 0.5 and 1 s. The tracks keep their fixed bone
                // names, which the loaded skeleton need not have.
                xAnimationFuzzInputs::BuildAnimation(oAnimation, 3, xSAnimationKeyFormat::ePlain);
                Evaluate(oSkeleton, oAnimation);
                xCWorldAnimPose oBind;
                oSkeleton.GetBindPose(oBind);
            }
        }
        else
        {
            xCGeometry oGeometry;
            if (Load(oGeometry, false, data + 1, size - 1))
                Skin(oGeometry);
        }
    }
    // The flushes wait for the end of the block above, when the local objects have let go of the
    // resources they held.
    xTestFlushGeometryLibraries();
    xGetAnimationLibrary().FlushPendingResources();
    xGetSkeletonLibrary().FlushPendingResources();
    return 0;
}
