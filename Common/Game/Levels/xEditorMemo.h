// What the desktop editor remembers of a level in the level file: where its
// cameras stood and which tree-view items were open. The engine never uses
// them; it reads and writes them so that a level saved again keeps them.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Values/xMapStorage.h"
#include "Common/Math/Values/xVec3.h"

class xCMetaClass;

class xCEditorMemoCamera : public xISerializable
{
    xMETA_CLASS(xCEditorMemoCamera, xISerializable, 0x01ED95A8);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uPointCount = 8;

    // Data of minor version 0 holds the first two points only; the others
    // keep their values.
    bool Serialize(xISerializer& serializer) override;

    xCVec3 m_avPoints[c_uPointCount];
};

class xCEditorMemoTreeViewStatus : public xISerializable
{
    xMETA_CLASS(xCEditorMemoTreeViewStatus, xISerializable, 0x03656CD9);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xCStatusMap = xCTMapStorage<xCTString<char>, bool>;

    // Data of minor version 0 holds one map of numbered items, read and
    // dropped: both maps stay empty.
    bool Serialize(xISerializer& serializer) override;

    xCStatusMap m_oFirst;
    xCStatusMap m_oSecond;
};
