// The settings reference that old component data embeds: read and dropped so
// that such data still loads. Not a reflected class of its own.
#pragma once

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"

class xCGoSettingsRef : public xISerializable
{
public:
    xCGoSettingsRef() = default;
    explicit xCGoSettingsRef(xISerializable& owner) : m_pOwner(&owner) {}
    xCGoSettingsRef(xCGoSettingsRef const& other) : xISerializable(other), m_pOwner(other.m_pOwner), m_oRef(other.m_oRef)
    {
    }

    // Saving writes the reference; loading reads one and drops it.
    bool Serialize(xISerializer& serializer) override;

    void SetResourceRef(xCResourceRef const&) {}
    void UpdateGroupFromOwner() {}
    xISerializable* GetOwner() const { return m_pOwner; }

private:
    xISerializable* m_pOwner = nullptr;
    xCResourceRef m_oRef;
};
