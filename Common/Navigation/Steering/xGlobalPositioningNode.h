// A global positioning node: the steering toolkit's view of one thing in
// space (optional position, direction, radius, box and velocity, a kind for
// filtering) in a tree of children, newest first. Queries walk a tree and
// collect the nodes that pass a geometric test and a kind filter; a node
// with a position that fails prunes its whole subtree. Distances are
// horizontal (x and z) unless said otherwise.
#pragma once

#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"

class xCColor;
class xCCylinder;
class xCDebugDrawInfo;
class xCExtentUnion;
class xCImRenderer;
class xCMatrix4;
class xCOBox3;
class xCSphere;

class xCGlobalPositioningNode : public xISerializable, public xCTNodeListNode<xCGlobalPositioningNode>
{
    xMETA_CLASS(xCGlobalPositioningNode, xISerializable, 0x0C3A8E60u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xTFilter = xCTCall1<xCGlobalPositioningNode const&, bool>;
    using xTKinds = xCTBuffer<int>;
    using xTResult = xCTVector<xCGlobalPositioningNode const*>;
    using xTNotification = xCTCall1<xCGlobalPositioningNode&>;
    // The kind no filter ever matches.
    static constexpr int c_iNeverMatches = -2;

    xCGlobalPositioningNode() = default;
    xCGlobalPositioningNode(xCGlobalPositioningNode const&) = delete;
    xCGlobalPositioningNode& operator=(xCGlobalPositioningNode const&) = delete;
    // Calls the destroy notifications; neither detaches itself nor its children.
    ~xCGlobalPositioningNode() override;

    // Tree.
    void AttachChild(xCGlobalPositioningNode& child);
    // Calls the child's detach notifications, then empties them.
    void DetachChild(xCGlobalPositioningNode& child);
    void Detach();
    bool IsChildOf(xCGlobalPositioningNode const& ancestor) const;
    xCGlobalPositioningNode* GetParent() const { return m_pParent; }
    xCTNodeList<xCGlobalPositioningNode> const& GetChildren() const { return m_oChildren; }
    void UpdatePositionFromChild();
    void UpdateRadiusFromChild();
    void UpdatePosAndRadiusFromChild();
    void ComputeWorldMatrix(xCMatrix4& out) const;
    // The two notification lists (nothing else adds to them).
    void AddDestroyNotification(xTNotification const& call) { m_voDestroyNotifications.AddCopy(call); }
    void AddDetachNotification(xTNotification const& call) { m_voDetachNotifications.AddCopy(call); }

    // Optional values.
    void SetPosition(xCVec3 const& p) { m_v3Position = p, m_bHasPosition = true; }
    void SetDirection(xCVec3 const& d) { m_v3Direction = d, m_bHasDirection = true; }
    void SetRadius(float r) { m_fRadius = r, m_bHasRadius = true; }
    void SetBox(xCBox3 const& b) { m_b3Box = b, m_bHasBox = true; }
    void SetVelocity(xCVec3 const& v) { m_v3Velocity = v, m_bHasVelocity = true; }

    // Measures.
    float GetDistanceX0Z(xCVec3 const& p) const;
    float GetDistanceX0Z(xCGlobalPositioningNode const& other) const;
    bool GetProximityX0Z(xCVec3 const& p, float distance, bool ignoreRadius) const;
    bool GetProximityX0Z(xCGlobalPositioningNode const& other, float distance, bool ignoreRadius) const;
    bool IsInRange(xCVec3 const& p, float minimum, float maximum, bool ignoreRadius) const;
    bool IsInRange(xCGlobalPositioningNode const& other, float minimum, float maximum, bool ignoreRadius) const;
    bool IsInHeight(xCVec3 const& p, float minimum, float maximum) const;
    xCVec3 ComputeFlatDirFrom(xCVec3 const& p) const;
    void ComputeColPosNorm(xCVec3 const& p, xCVec3& position, xCVec3& normal) const;
    bool TestGpnInCone(xCVec3 const& apex, xCVec3 const& direction, float minimum, float maximum, float halfAngle,
                       bool ignoreRadius) const;
    bool TestGpnInLine(xCVec3 const& from, xCVec3 const& to, float width, bool ignoreRadius) const;
    bool IsMatching(xTKinds const* kinds) const;

    // Queries: the passing nodes are appended to out.
    void GetAllGpn(xTResult& out, xTFilter const* filter, xTKinds const* kinds) const;
    void GetAllGpnInCone(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCVec3 const& apex,
                         xCVec3 const& direction, float minimum, float maximum, float halfAngle,
                         bool ignoreRadius) const;
    void GetAllGpnInCone(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCVec3 const& apex,
                         xCVec3 const& direction, float minimum, float maximum, float halfAngle, float minHeight,
                         float maxHeight, bool ignoreRadius) const;
    void GetAllGpnInLine(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCVec3 const& from,
                         xCVec3 const& to, float width, bool ignoreRadius) const;
    void GetAllGpnAroundPos(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCVec3 const& position,
                            float radius, bool ignoreRadius) const;
    void GetAllGpnAroundPos(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCVec3 const& position,
                            float minimum, float maximum, bool ignoreRadius) const;
    void GetAllGpnAroundPos(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCVec3 const& position,
                            float minimum, float maximum, float minHeight, float maxHeight, bool ignoreRadius) const;
    void GetAllGpnInOBox(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCOBox3 const& box,
                         bool ignoreRadius) const;
    void GetAllGpnInSphere(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCSphere const& sphere,
                           xCMatrix4 const& matrix, bool ignoreRadius) const;
    void GetAllGpnInCylinder(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCCylinder const& cylinder,
                             xCMatrix4 const& matrix, bool ignoreRadius) const;
    void GetAllGpnInExtent(xTResult& out, xTFilter const* filter, xTKinds const* kinds, xCExtentUnion const& extent,
                           xCMatrix4 const& matrix) const;
    // best and distance in and out: the caller starts the distance.
    void GetClosestGpnFromPos(xCGlobalPositioningNode const*& best, float& distance, xTFilter const* filter,
                              xTKinds const* kinds, xCVec3 const& position) const;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, xCColor const& color,
                   bool recursive) const;

    xCTypedPtr m_oOwner;
    int m_iKind = -1;
    bool m_bHasDirection = false;
    xCVec3 m_v3Direction{0.0f, 0.0f, 1.0f};
    bool m_bHasPosition = false;
    xCVec3 m_v3Position = xCVec3::Null;
    bool m_bHasRadius = false;
    float m_fRadius = 0.0f;
    bool m_bHasBox = false;
    xCBox3 m_b3Box = xCBox3::Inverted;
    bool m_bHasVelocity = false;
    xCVec3 m_v3Velocity = xCVec3::Null;

private:
    // The walk of every query: test(node) for nodes with a position.
    template <class TTest>
    void _Walk(xTResult& out, xTFilter const* filter, xTKinds const* kinds, TTest const& test) const;

    xCGlobalPositioningNode* m_pParent = nullptr;
    xCTNodeList<xCGlobalPositioningNode> m_oChildren;
    xCTVector<xTNotification> m_voDestroyNotifications;
    xCTVector<xTNotification> m_voDetachNotifications;
};
