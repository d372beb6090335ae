// Bone controllers: each gives the matrix to use for one bone of a posed
// skeleton from the pose's bone matrices. Owners create them through the
// registry and feed their matrices back into a pose themselves.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Kernel/Containers/xBuffer.h"

class xCMetaClass;
class xCSkeleton;
class xIMetaClass;
struct xSTime;

// What supplies the fixed controller's offset from the parent bone.
class xIBoneOffsetSource
{
public:
    virtual ~xIBoneOffsetSource() = default;
    virtual xCVec3 GetBoneOffset() const = 0;
};

// What carries the world matrix the look-at controller works in.
class xIBoneReferenceFrame
{
public:
    virtual ~xIBoneReferenceFrame() = default;
    virtual xCMatrix4 const& GetBoneReferenceMatrix() const = 0;
};

class xIBoneCtrl
{
    xMETA_ABSTRACT_CLASS(xIBoneCtrl, xCNullClass, 0x001DA196u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    virtual ~xIBoneCtrl() = default;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    // True: the matrix given back is relative to the parent.
    virtual bool IsLocal() const { return true; }
    virtual bool PrecomputeWorldMatrix() const { return false; }
    virtual xCMatrix4 GetMatrix(xCTBuffer<xCMatrix4 const> const& matrices) = 0;
    virtual void Update(xSTime const&) {}

    void SetBone(xCSkeleton const* skeleton, unsigned bone)
    {
        m_pSkeleton = skeleton;
        m_u32Bone = bone;
    }

protected:
    xCSkeleton const* m_pSkeleton = nullptr;
    xUInt32 m_u32Bone = 0;
};

// Pins the bone at an offset from its parent's position.
class xCFixedBoneCtrl : public xIBoneCtrl
{
    xMETA_CLASS(xCFixedBoneCtrl, xIBoneCtrl, 0x0000160Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool IsLocal() const override { return false; }
    // A root bone gets the stored matrix unchanged.
    xCMatrix4 GetMatrix(xCTBuffer<xCMatrix4 const> const& matrices) override;

    xCMatrix4 m_m4Matrix;
    // Not owned; without one the offset is zero.
    xIBoneOffsetSource const* m_pLinked = nullptr;
};

// Swings the bone back and forth over time about z.
class xCRotateBoneCtrl : public xIBoneCtrl
{
    xMETA_CLASS(xCRotateBoneCtrl, xIBoneCtrl, 0x0000160Eu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMatrix4 GetMatrix(xCTBuffer<xCMatrix4 const> const& matrices) override;
    void Update(xSTime const& step) override;

    xCQuaternion m_qRotation;
    xCMatrix4 m_m4Matrix;
    float m_fTime = 0.0f;
};

// Turns the bone towards a world point, keeping its position.
class xCBoneCtrlLookAt : public xIBoneCtrl
{
    xMETA_CLASS(xCBoneCtrlLookAt, xIBoneCtrl, 0x00001611u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool IsLocal() const override { return false; }
    bool PrecomputeWorldMatrix() const override { return true; }
    xCMatrix4 GetMatrix(xCTBuffer<xCMatrix4 const> const& matrices) override;

    xCMatrix4 m_m4Matrix;
    // Not owned; without one the target is taken in the skeleton's space.
    xIBoneReferenceFrame const* m_pReference = nullptr;
    xCVec3 m_v3Target = xCVec3(0.0f, 0.0f, 0.0f);
};
