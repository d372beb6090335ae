// Scaled copies of triangle-mesh shapes, shared by every user of one source
// shape at (nearly) the same scale. A copy shares its source's arrays and
// has a tree of its own; the source must outlive its copies.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"

class xCBulletTriangleMeshShape;

struct xBulletShapeEntry
{
    xCBulletTriangleMeshShape const* m_pSource = nullptr;
    xUInt32 m_uCount = 0;
    // The scaled copy, owned by the entry.
    xCBulletTriangleMeshShape* m_pShape = nullptr;
    xCVec3 m_v3Scale;
};

class xCBulletShapeCache
{
public:
    // Scales within this distance of each other share one copy.
    static constexpr float c_fScaleTolerance = 1e-4f;

    xCBulletShapeCache() = default;
    // Deletes the unused entries; the shapes of entries still counted are left to their users.
    ~xCBulletShapeCache();
    xCBulletShapeCache(xCBulletShapeCache const&) = delete;
    xCBulletShapeCache& operator=(xCBulletShapeCache const&) = delete;

    // The shared copy for the key, made when there is none; one more user.
    xCBulletTriangleMeshShape* Request(xCBulletTriangleMeshShape const& source, xCVec3 const& scale);
    // One user less; the entry stays. A key without an entry changes nothing.
    void Release(xCBulletTriangleMeshShape const& source, xCVec3 const& scale);
    // One user less for the entry of this shape; an entry nobody uses any
    // more is deleted at once, so that no entry outlives the installed shape
    // whose arrays it reads. Found by its shape, whatever its scale.
    void ReleaseShape(xCBulletTriangleMeshShape const& shape);
    xBulletShapeEntry& CreateEntry(xCBulletTriangleMeshShape const& source, xCVec3 const& scale);
    // A scaled copy that the caller owns.
    static xCBulletTriangleMeshShape* CreateShape(xCBulletTriangleMeshShape const& source, xCVec3 const& scale);
    xBulletShapeEntry* FindEntry(xCBulletTriangleMeshShape const& source, xCVec3 const& scale);
    xBulletShapeEntry* FindEntryShape(xCBulletTriangleMeshShape const& shape);
    void DeleteEntry(unsigned index);
    void CleanUnusedEntries();
    void Clear();
    // Switching off deletes every entry.
    void SetActive(bool active);
    bool IsActive() const { return m_bActive; }
    unsigned GetEntryCount() const { return m_voEntries.GetCount(); }
    xBulletShapeEntry const& GetEntry(unsigned index) const { return m_voEntries[index]; }

private:
    xCTVector<xBulletShapeEntry> m_voEntries;
    bool m_bActive = false;
};
