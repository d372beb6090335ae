// Reflected classes of the field and subject tests: a point (a value class),
// a frame holding a point behind a property, and a body with constrained,
// array and property fields, one of them a frame behind a property, so a
// write to a point inside it travels back through two setters.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"

class xCMetaClass;

enum : xUInt32
{
    c_u32FieldPointX = 1,
    c_u32FieldPointY = 2,
    c_u32FieldFrameOrigin = 3,
    c_u32FieldBodyHealth = 10,
    c_u32FieldBodyRatio = 11,
    c_u32FieldBodySlots = 12,
    c_u32FieldBodyPosition = 13,
    c_u32FieldBodyWeight = 14,
    c_u32FieldBodyFrame = 15,
    c_u32FieldBodyCount = 16,
    c_u32FieldBodyPoint = 17,
};

class xCTestPoint
{
    xMETA_CLASS(xCTestPoint, xCNullClass, 70100);

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool operator==(xCTestPoint const& other) const { return m_fX == other.m_fX && m_fY == other.m_fY; }

    float m_fX = 0.0f;
    float m_fY = 0.0f;
};

class xCTestFrame
{
    xMETA_CLASS(xCTestFrame, xCNullClass, 70101);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCTestPoint GetOrigin() const { return m_oOrigin; }
    void SetOrigin(xCTestPoint const& origin)
    {
        m_oOrigin = origin;
        ++m_iOriginSets;
    }

    xCTestPoint m_oOrigin;
    int m_iOriginSets = 0;
};

class xCTestBody
{
    xMETA_CLASS(xCTestBody, xCNullClass, 70102);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCTestPoint const& GetPosition() const { return m_oPosition; }
    void SetPosition(xCTestPoint position)
    {
        m_oPosition = position;
        ++m_iPositionSets;
    }
    float GetWeight() const { return 70.0f; }
    xCTestFrame GetFrame() const { return m_oFrame; }
    void SetFrame(xCTestFrame const& frame)
    {
        m_oFrame = frame;
        ++m_iFrameSets;
    }

    float m_fHealth = 0.5f;
    float m_fRatio = 0.0f;
    int m_aiSlots[4] = {10, 11, 12, 13};
    unsigned m_uCount = 0;
    xCTestPoint m_oPoint;
    xCTestPoint m_oPosition;
    xCTestFrame m_oFrame;
    int m_iPositionSets = 0;
    int m_iFrameSets = 0;
};

// The example of the registration order: the stream is queued before the
// serialisable base. In a namespace of their own so the engine's classes of
// these names stay free; the registered names are the plain identifiers, the
// ids are test ids (the engine's classes hold the real ones).
namespace xTestStream
{
class xISerializable
{
    xMETA_CLASS(xISerializable, xCNullClass, 71941868);

public:
    virtual ~xISerializable() {}
    static void StaticConstructor(xCMetaClass& meta);
};

class xIApiObject : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIApiObject, xISerializable, 70126890);
};

class xIResource : public xIApiObject
{
    xMETA_CLASS(xIResource, xIApiObject, 70006070);

public:
    virtual bool IsLoaded() const = 0;
    static void StaticConstructor(xCMetaClass& meta);
};

class xCGameStream : public xIResource
{
    xMETA_CLASS(xCGameStream, xIResource, 71770687);

public:
    bool IsLoaded() const override { return true; }
    static void StaticConstructor(xCMetaClass& meta);
};
} // namespace xTestStream
