// An invisible rectangle placed in a wall: the view culler skips what lies
// wholly behind it as seen from the eye. It sits in the scene's occluder list
// while registered and keeps its world bounds for the culler's first test.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xMatrixGo.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xPlaneSet.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"

class xCKmGameScene;

class xCKmOccluderGo : public xCMatrixGo, public xIKmSceneOccluder
{
    xMETA_CLASS(xCKmOccluderGo, xCMatrixGo, xKmClassId("xCKmOccluderGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 1;

    xCKmOccluderGo() { _UpdateWorldBounds(); }
    ~xCKmOccluderGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GetWorldOBox(xCOBox3& box) const override;
    // The game object's drawing, then the rectangle's local bounds under the world matrix.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // Turned about Y only.
    xCAxisFreedom GetRotFreedom() const override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;

    // The front plane then the planes through the eye and the left and right
    // edges; the inside is what the rectangle hides. An eye on the line of a
    // side edge gives an empty set and false. Allocates nothing.
    bool BuildOccluder(xCPlaneSet& planes, xCVec3 const& eye) const override;
    xCBox3 GetOccluderBox() const override { return m_b3WorldBounds; }
    xCBox3 ComputeLocalBounding() const;
    void _ImDraw(xCImRenderer const& renderer, xCImDrawOpt const& opt) const;

    xCVec2 m_v2HalfSize{4.0f, 2.0f};

private:
    void _UpdateWorldBounds();

    xCBox3 m_b3WorldBounds;
    xCKmGameScene* m_pListScene = nullptr;
};
