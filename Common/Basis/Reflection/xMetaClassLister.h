// The registry of every meta class. Class registrations queue their
// initialisers with it while the library loads; the reflection start-up
// passes turn the queue into complete classes (7000 classes, super classes
// first; 4000 members through the static constructors; 3800 labels; 3700
// final names). Afterwards it answers lookups by class id (constant time),
// by name with or without case and by full type identity.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Application/xGlobalFunctionPriority.h"
#include "Common/Kernel/Containers/xIteration.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"

#include <typeinfo>

class xCMetaClass;
class xCMetaTypeFullId;
class xIMetaClass;

// The final names are built in the last reflection pass, once the labels
// are done. A program that starts only reflection runs the passes from just
// before the classes down to this one.
inline constexpr unsigned c_uReflectionFinalNamesPriority = xSGlobalFunctionPriority::eReflectionDummyLabels - 100;

class xCMetaClassLister
{
public:
    using xTInitFunction = void (*)();
    // A class's static constructor: declares its label, version and members.
    using xTStaticConstructor = void (*)(xIMetaClass& metaClass);

    constexpr xCMetaClassLister() : m_u32Unused(0) {}
    xCMetaClassLister(xCMetaClassLister const&) = delete;
    xCMetaClassLister& operator=(xCMetaClassLister const&) = delete;
    // Terminates the registry if nobody did.
    ~xCMetaClassLister();

    // The registry, its storage created on first use whatever the order of
    // the units' static initialisers.
    static xCMetaClassLister& GrabInstance();

    // Queues a class initialiser (at load).
    void RegisterMetaClassInit(xTInitFunction init);
    // Appends the class, with its static constructor (null, the default
    // StaticConstructor and xCNullClass::_StaticConstructor all stand for
    // none). Registering the same class again changes nothing. A different
    // class with the full identity of a registered one is refused with a
    // logged error naming both, as is any class after termination: false.
    bool RegisterMetaClass(xIMetaClass& metaClass, xTStaticConstructor staticConstructor);

    // Every registered class, in registry order. The registry owns them.
    xCTVector<xIMetaClass*> const& GetMetaClasses() const;
    bool HasMetaClass(xIMetaClass const& metaClass) const;

    // The first registered class with the id, null when none.
    xIMetaClass* FindMetaClass(xUInt32 id) const;
    xIMetaClass* TryFindMetaClass(xUInt32 id) const { return FindMetaClass(id); }
    // The first registered class with the name (case-sensitive), null when none.
    xIMetaClass* FindMetaClassByName(char const* name) const { return TryFindMetaClassByName(name, true); }
    xIMetaClass* TryFindMetaClassByName(char const* name, bool caseSensitive) const;
    // The first registered class whose own identity (AppendId) equals the given one.
    xIMetaClass* FindMetaClassByFullId(xCMetaTypeFullId const& fullId) const;
    xIMetaClass* TryFindMetaClassByFullId(xCMetaTypeFullId const& fullId) const { return FindMetaClassByFullId(fullId); }
    // The class registered for a C++ type, null when none.
    xIMetaClass* TryFindMetaClassByType(std::type_info const& type) const;

    // The registered classes whose super class is the given one.
    void ComputeInheritedClasses(xIMetaClass const& metaClass, xCTVector<xIMetaClass const*>& list) const;
    // Every other registered class that is a kind of the given one.
    void ComputeAllInheritedClasses(xIMetaClass const& metaClass, xCTVector<xIMetaClass const*>& list) const;
    // Call for the same classes, in registry order, and stop at the first
    // answer other than eContinue.
    void IterateInheritedClasses(xIMetaClass const& metaClass, xCTCall1<xIMetaClass const&, xIteration::EType> const& call) const;
    void IterateAllInheritedClasses(xIMetaClass const& metaClass,
                                    xCTCall1<xIMetaClass const&, xIteration::EType> const& call) const;

    // Removes every "&" and "*", then turns the whole texts "xSz", "xInt",
    // "xUInt", "xFloat" and "xBool" into "string", "int", "int", "float", "bool".
    void SimplifyTypeName(xCTString<char>& name) const;

    // The class that stands for no class: id 0, no name, never registered.
    static xCMetaClass& _GrabNullMetaClass();

    // Pass 7000: runs the queued initialisers, then initialises every class.
    void InitializeRegisteredMetaClasses();
    // Pass 4000: runs the static constructors in registry order, passes every
    // root class to its children, then releases the queue and the list of
    // static constructors (classes registered later get none).
    void InvokeStaticConstructors();
    // At exit (the registry's destructor): destroys every class and the lists.
    // The registry is not usable again: lookups answer null, registrations are
    // refused. The shut-down of pass 7000 keeps the classes, so that the
    // kernel can start again in the same process.
    void TerminateRegisteredMetaClasses();

    unsigned GetQueuedInitializerCount() const;
    // How many times the initialiser stands in the queue.
    unsigned CountQueuedInitializer(xTInitFunction init) const;
    unsigned GetStaticConstructorCount() const;
    bool IsTerminated() const;
    // From the second class pass of the process on: the classes, and what the
    // start-up attached to them, are the first start's.
    bool IsRestarted() const;

    // Called by a registered class whose name changed.
    static void _OnClassRenamed();

private:
    xUInt32 m_u32Unused;
};

extern xCMetaClassLister g_oMetaClassLister;

// Logs that a class is not registered, with the reason, as an error.
void _xLogMetaClassRefused(xCTStr<char> const& name, xUInt32 id, xCTStr<char> const& reason);
// Logs that a class is not registered because another holds its identity.
void _xLogMetaClassClash(xCTStr<char> const& name, xUInt32 id, xCTStr<char> const& other);

// The default static constructor: declares nothing, and a class registered
// with it is registered without one.
void StaticConstructor(xIMetaClass& metaClass);

// The reflection start-up functions (true at start-up, false at shut-down).
// A second start in the same process finds the classes of the first: the
// passes build nothing again and only the final names are composed anew.
void _xCMetaClassListerInitializeRegisteredMetaClasses(bool start);
void _xCMetaClassListerInvokeStaticConstructors(bool start);
void xRegisterPtrTvAdapter(bool start);
// Labels for the members that have none.
void _xGenerateDummyLabels(bool start);
// Final names of every class at start-up; they stay over a shut-down.
void _xBuildFinalNames(bool start);
