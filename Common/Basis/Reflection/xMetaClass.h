// Meta classes: what reflection knows of one class. xIMetaClass is the
// interface, xCKindMetaClass adds the class tree (super class and children),
// xCMetaClass is the record every registered class gets: version, size and
// alignment, the functions that build, copy and destroy objects, and the
// members (attributes, properties, methods, functions, aspects, adapters).
#pragma once

#include "Common/Basis/Editing/xMetaAdapter.h"
#include "Common/Basis/Reflection/xMetaType.h"
#include "Common/Basis/Reflection/xVersion.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xIteration.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Containers/xVector.h"

#include <typeinfo>

class xCKindMetaClass;
class xIDocWriter;
class xIMetaAspect;
class xIMetaAttribute;
class xIMetaField;
class xIMetaFunction;
class xIMetaItemUserData;
class xIMetaMember;
class xIMetaMethod;
class xIMetaProperty;

using xCMetaClassChildList = xCTNodeList<xCKindMetaClass>;

class xIMetaClass : public xIMetaType
{
public:
    // A class type is never constant; eClassNative and eClassAbstract as given.
    xIMetaClass(xUInt32 id, bool first, bool second, bool native, bool abstract);

    bool IsInitialized() const { return HasItemFlags(xSMetaItemFlag::eClassInitialized); }
    bool IsNative() const { return HasItemFlags(xSMetaItemFlag::eClassNative); }
    bool IsAbstract() const { return HasItemFlags(xSMetaItemFlag::eClassAbstract); }
    bool IsObsolete() const { return HasItemFlags(xSMetaItemFlag::eObsolete); }

    xSMetaItemType::EType GetItemType() const override { return xSMetaItemType::eClass; }
    // The method or field of that member id, for callers that hold any class
    // kind; kinds without members answer null.
    virtual xIMetaMethod const* FindMethod(xUInt32, bool) const { return nullptr; }
    virtual xIMetaField const* FindField(xUInt32, bool) const { return nullptr; }
    // Classes are equal only to themselves.
    bool Equals(xIMetaType const& other) const override { return &other == this; }
    // The newest adapter of this class (then, when asked, of the super
    // classes) that gives the API class under the aspect.
    xIMetaAdapter const* FindAdapter(xIMetaClass const& apiClass, xIMetaAspect const& aspect, bool searchSuper) const override;
    // Also tells the registry, whose name lookups follow the change.
    void SetName(xCTStr<char> const& name) override;

    // Sets eClassInitialized.
    virtual void Initialize();
    virtual void SetObjectSizeAndAlign(xUInt32, xUInt32) {}
    // A table of the object's bytes: which class, attribute and type each belongs to.
    virtual void WriteMemoryLayout(xIDocWriter& writer) const;
    virtual void GetFields(xCTVector<xIMetaField const*>&, bool) const {}
    // The newest field of the class's list, null when it has none.
    virtual xIMetaField const* GetFields() const { return nullptr; }
    virtual xCTVector<xIMetaAttribute*> const& GetAttributes() const;
    virtual xCTVector<xIMetaProperty*> const& GetProperties() const;
    virtual void GetMethods(xCTVector<xIMetaMethod const*>&, bool) const {}
    virtual xCTVector<xIMetaMethod*> const& GetMethods() const;
    virtual xCTVector<xIMetaFunction*> const& GetFunctions() const;
    virtual xCTVector<xIMetaAspect*> const& GetAspects() const;
    virtual xCMetaAdapterList const& GetAdapters() const;
    // Hands inherited presentation data down the tree: visits the direct
    // children, newest first, and passes on to theirs.
    virtual void PassToChildren();
    virtual xCMetaClassChildList const& GetChildClasses() const;
    virtual xIMetaClass* GetSuperClass() const { return nullptr; }
    virtual xCVersion GetVersion() const { return xCVersion::Null; }

    // The class tree.
    xIMetaClass const& GetRootClass() const;
    // True when the class is a strict ancestor of this one.
    bool IsChildOfClass(xIMetaClass const& ancestor) const;
    // The registered classes whose super class is this one or, for all
    // levels, every other registered class that is a kind of it; in registry order.
    void ComputeInheritedClasses(xCTVector<xIMetaClass const*>& list, bool allLevels) const;
    // Calls for the same classes, stopping at the first answer other than eContinue.
    void IterateInheritedClasses(xCTCall1<xIMetaClass const&, xIteration::EType> const& call, bool allLevels) const;
    // The nearest class both are a kind of, null when they share no ancestor.
    static xIMetaClass const* ComputeBestCommonMetaClass(xIMetaClass const& a, xIMetaClass const& b);
    // True for the registry's null meta class, which stands for no class.
    bool IsNullMetaClass() const;

    // User data of this class, else of the nearest super class that has it.
    xIMetaItemUserData* FindUserDataRec(xUInt32 id) const;
    xIMetaItemUserData* FindIconDataRec() const;
    xCTStr<char> const& GetIconRec() const { return c_sEmptyA; }
    xIMetaItemUserData* GetIconDataRec() const { return nullptr; }

    // The C++ type the class was registered for, null for a class built by
    // hand. It tells two classes given one class id apart.
    std::type_info const* GetTypeInfo() const { return m_pTypeInfo; }
    void _SetTypeInfo(std::type_info const* type) { m_pTypeInfo = type; }
    // The class's place in the registry, all ones while it is not registered.
    xUInt32 _GetRegistryPosition() const { return m_u32RegistryPosition; }
    void _SetRegistryPosition(xUInt32 position) { m_u32RegistryPosition = position; }

protected:
    // The list the children link into; null for a class that keeps none.
    virtual xCMetaClassChildList* _GrabChildClasses() { return nullptr; }

    friend class xCKindMetaClass;

private:
    std::type_info const* m_pTypeInfo;
    xUInt32 m_u32RegistryPosition;
};

class xCKindMetaClass : public xIMetaClass, public xCTNodeListNode<xCKindMetaClass>
{
public:
    // Given an object of the class, the meta class of its most derived class.
    using xTBestMetaClassFunction = xIMetaClass const* (*)(void const* object);

    xCKindMetaClass();
    ~xCKindMetaClass() override;

    // Records the super class and links this class at the front of its
    // children; returns the super class's new child count.
    unsigned SetSuperClass(xIMetaClass& superClass);
    xIMetaClass* GetSuperClass() const override { return m_pSuperClass; }
    xCMetaClassChildList const& GetChildClasses() const override { return m_oChildren; }

    // True for this class and its super classes.
    bool IsKindOf(xIMetaType const& other) const override;
    xIMetaType const* GetObjectBestMetaType(void const* object) const override;
    xIMetaClass const* GetObjectBestMetaClass(void const* object) const;
    // A class known only by kind has no size and no construction.
    bool CanCreateObjects() const override { return false; }
    void SetBestMetaClassFunction(xTBestMetaClassFunction function) { m_pfBestMetaClass = function; }

    // Clears the name, label and user data, and detaches the children.
    void Clear() override;

protected:
    xCMetaClassChildList* _GrabChildClasses() override { return &m_oChildren; }

private:
    void _DetachChildren();

    xIMetaClass* m_pSuperClass;
    xCMetaClassChildList m_oChildren;
    xTBestMetaClassFunction m_pfBestMetaClass;
};

class xCMetaClass : public xCKindMetaClass
{
public:
    using xTConstructFunction = void (*)(void* object);
    using xTCopyFunction = void (*)(void* object, void const* source);
    using xTDestructFunction = void (*)(void* object);
    // A whole object made and freed by the class's own new and delete.
    using xTNewFunction = void* (*)();
    using xTDeleteFunction = void (*)(void* object);
    using xTEqualityFunction = bool (*)(void const* a, void const* b);

    xCMetaClass();
    ~xCMetaClass() override;

    // Clears the class as xCKindMetaClass does, then releases every member
    // (destroying those the class owns).
    void Clear() override;

    // Registration (xCTRegisterClass): fills the class from the C++ type T and
    // registers it; false when the registry refused it.
    template <class T>
    bool SetT();

    void SetObjectSizeAndAlign(xUInt32 size, xUInt32 align) override;
    xCSizeAlign const& GetObjectSizeAndAlign() const override { return m_oSizeAlign; }
    xCVersion GetVersion() const override { return m_oVersion; }
    void SetVersion(xCVersion const& version) { m_oVersion = version; }

    void SetConstructFunctions(xTConstructFunction construct, xTCopyFunction copy, xTDestructFunction destruct);
    void SetEqualityFunction(xTEqualityFunction equality) { m_pfEquality = equality; }
    xTConstructFunction GetConstructFunction() const { return m_pfConstruct; }
    xTCopyFunction GetCopyFunction() const { return m_pfCopy; }
    xTDestructFunction GetDestructFunction() const { return m_pfDestruct; }
    // Registered classes make their objects with new, so that an owner may
    // delete a loaded object as it deletes any other.
    void SetNewDeleteFunctions(xTNewFunction create, xTDeleteFunction destroy);

    void* CreateObject() const override;
    void DestroyObject(void* object) const override;

    // Through the class's functions; a missing function does nothing.
    void DefaultConstructObject(void* object) const override;
    void CopyConstructObject(void* object, void const* source) const override;
    void DestructObject(void* object) const override;
    // Through the equality function; without one an object equals only itself.
    bool TestObjectsEquality(void const* a, void const* b) const override;
    // Not for an abstract class, nor one without a construct function.
    bool CanCreateObjects() const override;

    // A root class's first aspect; a derived class shares its root's.
    xIMetaAspect const* GetDefaultAspect() const override;
    xIMetaAspect* GrabDefaultAspect();
    // Also gives a root class its default aspect, "Default aspect".
    void Initialize() override;

    // With super classes, theirs first; each class's attributes and properties
    // in registration order, mixed.
    void GetFields(xCTVector<xIMetaField const*>& list, bool withSuper) const override;
    xIMetaField const* GetFields() const override { return m_pFirstField; }
    void GetMethods(xCTVector<xIMetaMethod const*>& list, bool withSuper) const override;
    xCTVector<xIMetaAttribute*> const& GetAttributes() const override { return m_vpAttributes; }
    xCTVector<xIMetaProperty*> const& GetProperties() const override { return m_vpProperties; }
    xCTVector<xIMetaMethod*> const& GetMethods() const override { return m_vpMethods; }
    xCTVector<xIMetaFunction*> const& GetFunctions() const override { return m_vpFunctions; }
    xCTVector<xIMetaAspect*> const& GetAspects() const override { return m_vpAspects; }
    xCMetaAdapterList const& GetAdapters() const override { return m_oAdapters; }

    // Registration of members. The class takes ownership of each record
    // unless its eNotOwned flag is set. A member with id 0 receives a dynamic
    // id, one without a name "<unnamed meta member>".
    xIMetaAttribute& RegisterAttribute(xIMetaAttribute& attribute);
    xIMetaProperty& RegisterProperty(xIMetaProperty& property);
    xIMetaMethod& RegisterMethod(xIMetaMethod& method);
    xIMetaFunction& RegisterFunction(xIMetaFunction& function);
    // The id is the given one, else the aspect's own, else a dynamic one; the
    // name the given one, else "<unnamed aspect>".
    xIMetaAspect& RegisterAspect(xIMetaAspect& aspect, xUInt32 id, xCTStr<char> const& name);
    // A null aspect stands for the class's default aspect. Linked newest first.
    xCMetaAdapterList& AddMetaAdapter(xIMetaAdapter& adapter, xIMetaAspect* aspect, xUInt32 id, xCTStr<char> const& name);
    // A field in the field list only, and a member in no list at all.
    xIMetaField& AddMetaField(xIMetaField& field, xUInt32 id, xCTStr<char> const& name);
    xIMetaMember& AddMetaMember(xIMetaMember& member, xUInt32 id, xCTStr<char> const& name);

    // Lookups by member id: this class, then (when asked) each super class
    // from the nearest; the first match wins, null when none.
    xIMetaAttribute const* FindAttribute(xUInt32 id, bool searchSuper) const;
    xIMetaProperty const* FindProperty(xUInt32 id, bool searchSuper) const;
    xIMetaMethod const* FindMethod(xUInt32 id, bool searchSuper) const override;
    xIMetaFunction const* FindFunction(xUInt32 id, bool searchSuper) const;
    xIMetaAspect const* FindAspect(xUInt32 id, bool searchSuper) const;
    // Attributes along the whole chain first, then properties.
    xIMetaField const* FindField(xUInt32 id, bool searchSuper) const override;
    // Adapters newest first.
    xIMetaAdapter const* FindAdapter(xUInt32 id, bool searchSuper) const;
    using xIMetaClass::FindAdapter;
    // Attributes along the chain, then properties, methods, adapters, aspects:
    // the first kind holding the id wins, even over a nearer class's other kind.
    xIMetaMember const* FindMember(xUInt32 id, bool searchSuper) const;
    xIMetaAttribute const* FindAttributeByOffset(xUInt32 offset, bool searchSuper) const;
    xIMetaProperty const* FindPropertyByName(char const* name, bool searchSuper) const;

    // Every field of the field list (newest first), then the super classes'.
    void IterateFields(xCTCall1<xIMetaField const&, void> const& call, bool withSuper) const;
    // Every method in registration order, then the super classes'.
    void IterateMethods(xCTCall1<xIMetaMethod const&, void> const& call, bool withSuper) const;
    // The aspects of this class and then of every super class.
    void GetAllAspects(xCTVector<xIMetaAspect const*>& list) const;
    // The distinct aspects of the adapters of this class and its super classes.
    void GetAllAdaptedAspects(xCTVector<xIMetaAspect const*>& list) const;
    // The same into the caller's buffer; stops when it is full. Returns how many were written.
    unsigned GetAllAdaptedAspects(xCTBuffer<xIMetaAspect const*>& buffer) const;
    // Stepping into methods is not tracked on this platform.
    void AddMethodNoStepInto() {}

private:
    void _PrepareMember(xIMetaMember& member, xUInt32 id, xCTStr<char> const& name, xCTStr<char> const& unnamed);
    void _LinkField(xIMetaField& field);
    void _ReleaseMembers();

    xCVersion m_oVersion;
    xCTVector<xIMetaAttribute*> m_vpAttributes;
    xCTVector<xIMetaProperty*> m_vpProperties;
    xIMetaField* m_pFirstField;
    xCTVector<xIMetaMethod*> m_vpMethods;
    xCTVector<xIMetaFunction*> m_vpFunctions;
    xCTVector<xIMetaAspect*> m_vpAspects;
    xCMetaAdapterList m_oAdapters;
    xTConstructFunction m_pfConstruct;
    xTCopyFunction m_pfCopy;
    xTDestructFunction m_pfDestruct;
    xTEqualityFunction m_pfEquality;
    xTNewFunction m_pfNew = nullptr;
    xTDeleteFunction m_pfDelete = nullptr;
    xCSizeAlign m_oSizeAlign;
};

// Classes print as meta items ("l(i)" by default).
template <class TChar>
struct xSTStringFormat<xIMetaClass, TChar>
{
    static void Format(xIMetaClass const& metaClass, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        _xFormatMetaItem(metaClass, out, param);
    }
};
template <class TChar>
struct xSTStringFormat<xCMetaClass, TChar> : xSTStringFormat<xIMetaClass, TChar>
{
};
