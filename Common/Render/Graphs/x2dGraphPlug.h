// A plug of a 2-D graph node: a named, typed input or output through which
// nodes are connected. Its name is the variable name in generated code.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec2.h"

class xI2dGraphNode;

class xI2dGraphPlug : public xISerializable
{
    xMETA_CLASS(xI2dGraphPlug, xISerializable, 0x0000179D);

public:
    static constexpr xUInt32 c_uDirectionIn = 0;
    static constexpr xUInt32 c_uDirectionOut = 1;

    static void StaticConstructor(xCMetaClass& meta);

    xI2dGraphPlug() = default;
    xI2dGraphPlug(xI2dGraphPlug const&) = default;
    ~xI2dGraphPlug() override = default;

    // Direction, name, owner as a reference, and the comment from minor 1 on.
    bool Serialize(xISerializer& serializer) override;

    // The shader type name, and the shader text of the value used when the
    // plug is not connected.
    virtual xCTStr<char> GetTypeName() const = 0;
    virtual xCTString<char> GetDefaultValueAsString() const = 0;
    virtual xCColor GetColor() const { return xColors::Black; }
    // The tangent of a connection curve leaving the plug.
    virtual xCVec2 GetBestTangent(xCVec2 const& point) const;
    // Where a connection towards the point leaves the owner's rectangle.
    virtual xCVec2 GetBestBorderPosition(xCVec2 const& point) const;
    // On the owner's border, spread along its height.
    virtual xCVec2 GetPosition() const;
    virtual xCVec2 GetSize() const { return xCVec2(8.0f, 8.0f); }

    bool IsInput() const { return m_uDirection == c_uDirectionIn; }
    xI2dGraphNode* GetNode() const { return m_pNode; }

    xCTString<char> UiGetName() const { return m_sName; }
    // Refused, silently, unless every character is an ASCII letter, a digit or '_'.
    void UiSetName(xCTString<char> const& name);
    xCTString<char> UiGetComment() const { return m_sComment; }
    void UiSetComment(xCTString<char> const& comment) { m_sComment = comment; }
    // Only user parameters ("u_...") may be renamed.
    bool UiIsNameEnabled() const;

    // True when the text is a valid plug name.
    static bool IsValidName(xCTStr<char> const& name);

    xUInt32 m_uDirection = c_uDirectionIn;
    xCTString<char> m_sName;
    xCTString<char> m_sComment;
    // Not owned.
    xI2dGraphNode* m_pNode = nullptr;
    // Set on every plug and copied with it; not stored.
    bool m_bFlag = true;
};

// A plug that carries a value of type T for its unconnected state.
template <class T>
class xCT2dGraphPlug : public xI2dGraphPlug
{
public:
    // The base, then the value.
    bool Serialize(xISerializer& serializer) override;

    T m_tDefaultValue{};
};
