// The shared tunables of some flat-mesh builders of the manual mesh: a
// bordered arc, a flat circle, and a width with a colour.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Values/xColor.h"

class xCArcMeshWithBorderSettings : public xISerializable
{
    xMETA_CLASS(xCArcMeshWithBorderSettings, xISerializable, 0x0C61C708u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    // Files name the class with three t, or with the old prefix.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;

    float m_fArcWidth = 1.0f;
    float m_fArcVLength = 0.25f;
    float m_fBorderWidth = 1.0f;
    float m_fBorderULength = 0.25f;
    unsigned m_uCircleDivCount = 64;
    xCColor m_Color = xColors::White;
};

class xCFlatCircleMeshSettings : public xISerializable
{
    xMETA_CLASS(xCFlatCircleMeshSettings, xISerializable, 0x0C61C70Bu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    float m_fWidth = 1.0f;
    unsigned m_uCircleDivCount = 64;
    unsigned m_uMatCycleCount = 1;
    xCColor m_ColorInt = xColors::White;
    xCColor m_ColorExt = xColors::White;
};

class xCWidthColorMeshSettings : public xISerializable
{
    xMETA_CLASS(xCWidthColorMeshSettings, xISerializable, 0x0C61C710u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    float m_fWidth = 1.0f;
    xCColor m_Color = xColors::White;
};
