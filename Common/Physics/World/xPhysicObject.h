// The physics object: what the world holds, collides and reports. It knows
// its owner (the game object or component it stands for), the world it is in,
// its collision filter and whether it takes part in collisions.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Physics/World/xPhysicFilter.h"

class xIMetaClass;
class xIPhysicWorld;

class xIPhysicObject
{
    xMETA_ABSTRACT_CLASS(xIPhysicObject, xCNullClass, 0x0142F67C);

public:
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual ~xIPhysicObject() = default;
    // Implementations add or remove their library object, switch its
    // collision and change its filter, and call these as well.
    virtual void _AddedToWorld(xIPhysicWorld& world) { m_pWorld = &world; }
    virtual void _RemovingFromWorld() { m_pWorld = nullptr; }
    virtual void _Activate(bool) {}
    virtual void _SetFilter(xCPhysicFilter const& filter) { m_oFilter = filter; }

    // Only a change reaches _Activate.
    void Activate(bool active);
    bool IsActive() const { return m_bActive; }
    // Only another group or mask reaches _SetFilter; the preset id is not compared.
    void SetFilter(xCPhysicFilter const& filter);
    xCPhysicFilter const& GetFilter() const { return m_oFilter; }
    xIPhysicWorld* GetWorld() const { return m_pWorld; }

    xCTypedPtr m_oOwner;

protected:
    xIPhysicObject() = default;
    xIPhysicObject(xIPhysicObject const&) = delete;
    xIPhysicObject& operator=(xIPhysicObject const&) = delete;

    xIPhysicWorld* m_pWorld = nullptr;
    xCPhysicFilter m_oFilter;
    bool m_bActive = true;

    friend class xIPhysicWorld;
};
