// The state buffer and the matching of a state to its object.
#include "Common/Game/Saves/xGoStateBuffer.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Keeps one owned state per position of an object list that the caller supplies on every call.
// Synchronize fits the number and classes of the states to the objects, Save lets the objects fill
// them, and Load hands them back. The same objects must come in the same order each time, because
// position is the only link between a state and its object.
xREGISTER_CLASS(xCGoStateBuffer);

namespace
{
// The object's state class; null for none (the void type).
xIMetaType const* _StateType(xCGameObject const& object)
{
    xIMetaType const* const pType = object.GetGoStateType();
    return pType && pType != xTGetValueMetaTypeOf<void>() ? pType : nullptr;
}
} // namespace

bool xIsGoStateOf(xCGameObject const& object, xIGoState const& state)
{
    // The classes are compared for identity, so a state of a derived class does not match.
    xIMetaType const* const pType = _StateType(object);
    return pType && state.GetMetaClass() == pType;
}

// Takes over the state passed in, which may be destroyed here: the caller must replace its own
// pointer with the result, as Synchronize does.
xIGoState* xMatchGoState(xCGameObject const& object, xIGoState* state)
{
    xIMetaType const* const pType = _StateType(object);
    if (state && pType && state->GetMetaClass() == pType)
        return state;
    xDestroyOwnedObject(state);
    if (!pType)
        return nullptr;
    // A state class is a kind of xIGoState; anything else the type makes is not kept.
    void* const pMade = pType->CreateObject();
    xIMetaClass const* const pBase = xCTRegisterClass<xIGoState>::MetaClass();
    // The kind is tested before the casts because static_cast checks nothing at run time. The
    // pointer goes through xISerializable, the type the created object is taken as.
    if (pMade && pBase && pType->IsKindOf(*pBase))
        return static_cast<xIGoState*>(static_cast<xISerializable*>(pMade));
    // An object of another kind goes back to the type that made it, so it does not leak.
    if (pMade)
        pType->DestroyObject(pMade);
    return nullptr;
}

void xCGoStateBuffer::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("GameObject States"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06AD717C, m_vpGoStates);
}

// The vector holds plain pointers, so the states must be destroyed explicitly.
xCGoStateBuffer::~xCGoStateBuffer() { Clear(); }

bool xCGoStateBuffer::Serialize(xISerializer& serializer)
{
    // Null states are stored too; leaving them out would shift the later states to the wrong
    // objects.
    return xISerializable::Serialize(serializer) && xSerializeOwnedObjects(serializer, m_vpGoStates, "", true);
}

void xCGoStateBuffer::Synchronize(xCTBuffer<xCGameObject* const> const& objects)
{
    unsigned const uCount = objects.GetCount();
    // Surplus states are destroyed before the vector is shortened, which would lose their
    // pointers. With 5 states and 3 objects, i takes the values 4 and 3.
    for (unsigned i = m_vpGoStates.GetCount(); i-- > uCount;)
        xDestroyOwnedObject(m_vpGoStates[i]);
    m_vpGoStates.SetLength(uCount, true);
    for (unsigned i = 0; i < uCount; ++i)
    {
        if (objects[i])
            m_vpGoStates[i] = xMatchGoState(*objects[i], m_vpGoStates[i]);
        else
        {
            xDestroyOwnedObject(m_vpGoStates[i]);
            m_vpGoStates[i] = nullptr;
        }
    }
}

void xCGoStateBuffer::Save(xCTBuffer<xCGameObject* const> const& objects) const
{
    // The shorter of the two lists sets the end. No class is checked here, so Synchronize must
    // have run with these objects first.
    for (unsigned i = 0; i < m_vpGoStates.GetCount() && i < objects.GetCount(); ++i)
        if (m_vpGoStates[i] && objects[i])
            objects[i]->SaveGoState(*m_vpGoStates[i]);
}

void xCGoStateBuffer::Load(xCTBuffer<xCGameObject* const> const& objects) const
{
    for (unsigned i = 0; i < m_vpGoStates.GetCount() && i < objects.GetCount(); ++i)
    {
        if (!m_vpGoStates[i] || !objects[i])
            continue;
        // States come from level files: one of another class than the object keeps is skipped.
        if (!xIsGoStateOf(*objects[i], *m_vpGoStates[i]))
        {
            xLog(xSLogLevel::Warn, "xGoStateBuffer", "%s: the recorded state is not of the object's state class",
                 objects[i]->GetGoName().Sz());
            continue;
        }
        objects[i]->LoadGoState(*m_vpGoStates[i]);
    }
}

void xCGoStateBuffer::Clear() { xDestroyOwnedObjects(m_vpGoStates); }
