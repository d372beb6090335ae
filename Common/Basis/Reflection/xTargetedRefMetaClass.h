// The meta classes of a family of typed references (resource references,
// object references): one class per target class T, identified by (the
// family's class id, the class id of T), that answers as a kind of the
// family's base class and shares its aspect and adapters.
#pragma once

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <typeinfo>

class xCMetaTypeFullId;

class xITargetedRefMetaClass : public xCMetaClass
{
public:
    // What every class of one family shares.
    struct xSFamily
    {
        // The first word of every identity of the family.
        xUInt32 m_u32ClassId;
        // The base's meta class, null until it is built; and its builder.
        xIMetaClass* (*m_pGetBase)();
        void (*m_pBuildBase)();
        // Names "<prefix><target name>>", labels "<label prefix><target label>".
        char const* m_szNamePrefix;
        char const* m_szLabelPrefix;
        // The log tag, what a missing target is called and what the family
        // is called in its line ("no <target> 5 for a typed <family>").
        char const* m_szLogTag;
        char const* m_szMissingTarget;
        char const* m_szFamilyName;
    };

    explicit xITargetedRefMetaClass(xSFamily const& family) : m_pFamily(&family) {}

    // {family class id, target class id}.
    static void AppendIdOf(xSFamily const& family, xUInt32 targetClassId, xCMetaTypeFullId& fullId);
    void AppendId(xCMetaTypeFullId& fullId) const override;

    // The base's meta class, null until it is built.
    xIMetaClass* GetSuperClass() const override;
    // True for this class, else the base's answer.
    bool IsKindOf(xIMetaType const& other) const override;
    xIMetaAspect const* GetDefaultAspect() const override;
    xIMetaAdapter const* FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const override;
    using xCMetaClass::FindAdapter;

    // Finds the target class by id and names this class after it.
    void NameAfterTarget();
    // The same in the registry's form.
    static void _RegistryStaticConstructor(xIMetaClass& metaClass);

    xIMetaClass* GetTargetClass() const { return m_pTargetClass; }
    xUInt32 GetTargetClassId() const { return m_u32TargetClassId; }
    xSFamily const& GetFamily() const { return *m_pFamily; }

protected:
    // The class id becomes the family's, the target class id the given one.
    void _SetTargetClassId(xUInt32 targetClassId);

private:
    xSFamily const* m_pFamily;
    xIMetaClass* m_pTargetClass = nullptr;
    xUInt32 m_u32TargetClassId = 0;
};

// Builds and registers a new class of the family (made by make) for a
// target, or answers the one already registered under the identity; null
// (logged) when another class holds it. The base is built first, so that
// Initialize sees it and gives no aspect of its own.
xITargetedRefMetaClass* _xInitTargetedRefMetaClass(xITargetedRefMetaClass::xSFamily const& family,
                                                   xITargetedRefMetaClass* (*make)(xUInt32 targetClassId),
                                                   xUInt32 targetClassId, std::type_info const& type, xUInt32 size,
                                                   xUInt32 align, xCMetaClass::xTConstructFunction construct,
                                                   xCMetaClass::xTCopyFunction copy,
                                                   xCMetaClass::xTDestructFunction destruct);
