// The access interfaces: the APIs that adapters give to editors and tools
// (delete, duplicate, snap, draw, value widgets, pop-up menus, member
// notifications, confirmation). Each is a reflected interface class; an
// object answers the meta class of its most derived registered class.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xGlobalListNode.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <typeinfo>

class xCDebugDrawInfo;
class xCImRenderer;
class xCRecSubject;
class xCSubject;
class xCUIMenu;

// The registered class of the object's dynamic type, else fallback; and its id.
xIMetaClass* _xFindAccessMetaClass(std::type_info const& type, xIMetaClass* fallback);
xUInt32 _xGetAccessClassId(xIMetaClass const* metaClass, xUInt32 fallback);

// The reflected identity of an access interface, after its xMETA_CLASS line;
// the second form for an interface derived from another one.
#define _xACCESS_INTERFACE()                                                                                           \
public:                                                                                                                \
    virtual xIMetaClass* GetMetaClass() const                                                                          \
    {                                                                                                                  \
        return _xFindAccessMetaClass(typeid(*this), xCTRegisterClass<xThisType>::MetaClass());                         \
    }                                                                                                                  \
    virtual xUInt32 GetClassId() const { return _xGetAccessClassId(GetMetaClass(), c_u32MetaClassId); }
#define _xACCESS_SUB_INTERFACE()                                                                                       \
public:                                                                                                                \
    xIMetaClass* GetMetaClass() const override                                                                         \
    {                                                                                                                  \
        return _xFindAccessMetaClass(typeid(*this), xCTRegisterClass<xThisType>::MetaClass());                         \
    }                                                                                                                  \
    xUInt32 GetClassId() const override { return _xGetAccessClassId(GetMetaClass(), c_u32MetaClassId); }

class xIAccess
{
    xMETA_ABSTRACT_CLASS(xIAccess, xCNullClass, 1856083);
    _xACCESS_INTERFACE()
    virtual ~xIAccess() = default;
};

// Removes a subject (an object, or one element of it) for an editor.
class xIDeleteAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xIDeleteAccess, xIAccess, 0x002F4FAF);
    _xACCESS_SUB_INTERFACE()
    // True here.
    virtual bool CanDelete(xCSubject const& subject) const;
    virtual void Delete(xCSubject const& subject) const = 0;
};

// Gives a subject a name no other object of its container holds.
class xIUniqueNameAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xIUniqueNameAccess, xIAccess, 0x002837C2);
    _xACCESS_SUB_INTERFACE()
};

// An action an editor offers on resources; every instance is on the global
// list of resource actions while it lives.
class xIResourceAction : public xIAccess, public xCTGlobalListNode<xIResourceAction, 0u>
{
    xMETA_ABSTRACT_CLASS(xIResourceAction, xIAccess, 0x06F05897);
    _xACCESS_SUB_INTERFACE()
};

// Copies a subject for an editor.
class xIDuplicateAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xIDuplicateAccess, xIAccess, 0x002F48B4);
    _xACCESS_SUB_INTERFACE()
    // True here.
    virtual bool CanDuplicate(xCSubject const& subject) const;
    // The subject of the copy.
    virtual xCSubject Duplicate(xCSubject const& subject) const = 0;
};

class xISnap3dAccess
{
    xMETA_ABSTRACT_CLASS(xISnap3dAccess, xCNullClass, 8422812);
    _xACCESS_INTERFACE()
    virtual ~xISnap3dAccess() = default;
};

// Draws a subject in a 3-D editor view.
class xIDraw3dAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xIDraw3dAccess, xIAccess, 0x002054ED);
    _xACCESS_SUB_INTERFACE()
    virtual void Draw(xCSubject const& subject, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const = 0;
};

// Draws a subject through a stored function (none: draws nothing).
class xCFuncDraw3dAccess : public xIDraw3dAccess
{
    xMETA_CLASS(xCFuncDraw3dAccess, xIDraw3dAccess, 0x002054EE);

public:
    using xTDrawFunction = void (*)(xCSubject const& subject, xCImRenderer const& renderer, xCDebugDrawInfo const& info);

    explicit xCFuncDraw3dAccess(xTDrawFunction function = nullptr) : m_pfDraw(function) {}

    void Draw(xCSubject const& subject, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override
    {
        if (m_pfDraw)
            m_pfDraw(subject, renderer, info);
    }
    xTDrawFunction GetFunction() const { return m_pfDraw; }
    void SetFunction(xTDrawFunction function) { m_pfDraw = function; }

private:
    xTDrawFunction m_pfDraw;
};

// Told when a member of a subject's object has changed.
class xIMemberNotificationAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xIMemberNotificationAccess, xIAccess, 218289110);

public:
    virtual void OnMemberChanged(xCRecSubject const& subject) const = 0;
};

// Which editor widget handles a subject's value.
class xIValuesUiAccess
{
    xMETA_CLASS(xIValuesUiAccess, xCNullClass, 56092);
    _xACCESS_INTERFACE()
    virtual ~xIValuesUiAccess() = default;

    static constexpr unsigned c_uNoHandler = 255;

    virtual unsigned GetHandler(xCSubject const&) const { return c_uNoHandler; }
};

// The handler through a stored function.
class xCFuncValuesUiAccess : public xIValuesUiAccess
{
    xMETA_CLASS(xCFuncValuesUiAccess, xIValuesUiAccess, 56095);

public:
    using xTHandlerFunction = unsigned (*)(xCSubject const& subject);

    explicit xCFuncValuesUiAccess(xTHandlerFunction function = nullptr) : m_pfHandler(function) {}

    // No handler while no function is stored.
    unsigned GetHandler(xCSubject const& subject) const override
    {
        return m_pfHandler ? m_pfHandler(subject) : c_uNoHandler;
    }
    xTHandlerFunction GetFunction() const { return m_pfHandler; }
    void SetFunction(xTHandlerFunction function) { m_pfHandler = function; }

private:
    xTHandlerFunction m_pfHandler;
};

// The entries a subject adds to an editor's pop-up menu.
class xIPopupMenuAccess
{
    xMETA_ABSTRACT_CLASS(xIPopupMenuAccess, xCNullClass, 23040494);
    _xACCESS_INTERFACE()
    virtual ~xIPopupMenuAccess() = default;

    virtual bool CanHandleMultiSelection(xCTBuffer<xCSubject> const&) const { return false; }
    // Fills the menu for the selection.
    virtual void FillMenu(xCTBuffer<xCRecSubject const> const& selection, xCUIMenu& menu) const = 0;
    // The entries of one subject (under its root); none here.
    virtual void _FillMenu(xCRecSubject const&, xCRecSubject const&, xCUIMenu&) const {}
};

// Asked before objects are destroyed by an editor.
class xIConfirmDestroyAccess
{
    xMETA_ABSTRACT_CLASS(xIConfirmDestroyAccess, xCNullClass, 57191);
    _xACCESS_INTERFACE()
    virtual ~xIConfirmDestroyAccess() = default;

    // True when the subjects may be destroyed.
    virtual bool ConfirmDestroy(xCTBuffer<xCSubject const> const& subjects) const = 0;
};
