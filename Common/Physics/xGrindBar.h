// The grind bar of the sphere physics: a poly-line that spheres touch, with
// its bounding box. It has no partitioning agent, so it takes part in
// contacts only when the engine has no partitioning.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Physics/xPhysicalObject.h"

class xCGrindBar : public xIPhysicalObject
{
    xMETA_CLASS(xCGrindBar, xIPhysicalObject, 0x00001709);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGrindBar() { m_iAgentKind = 5; }
    xCGrindBar(xCGrindBar const& other) = default;
    // Leaves its engine first.
    ~xCGrindBar() override;

    // Its own form: the saved integer, the line and the flag; the bounds are
    // recomputed after loading.
    bool Serialize(xISerializer& serializer) override;

    // The bounds of the line.
    void RecalcBounding();

    xCBox3 const& GetBounding() const { return m_b3Bounding; }
    xCLine3d m_oLine;
    xInt32 m_iSaved = 0;
    bool m_bFlag = true;

private:
    xCBox3 m_b3Bounding{xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)};
    [[maybe_unused]] xInt32 m_iUnsaved = -1;
};
