// The transformed component: its follow flag and the owner's callbacks.
#include "Common/Game/Objects/xTransformedGoCpt.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"

// Ties a component to the transform callbacks of its object for as long as it is registered with
// its follow flag set. Registering, unregistering and changing the flag all go through one helper,
// which adds or removes the same pair of callbacks. Both callbacks end in the virtual
// GoTransformChanged.
xREGISTER_CLASS(xITransformedGoCpt);

void xITransformedGoCpt::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Transformed component"_xs).Version(1, 1).Icon(xIcons::ToolMove);
}

bool xITransformedGoCpt::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    // Data of minor version 0 is read without a flag: loading succeeds here and the flag keeps the
    // value it had, false on a new component.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
        return true;
    return serializer.Serialize(m_bFollowGoTransform, nullptr);
}

void xITransformedGoCpt::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    if (m_bFollowGoTransform)
        _RegisterGoTransformChangedCallbacks(true);
}

void xITransformedGoCpt::OnGameUnregister()
{
    // The callbacks are removed before the base class unregisters, the reverse of the order in
    // OnGameRegister.
    if (m_bFollowGoTransform)
        _RegisterGoTransformChangedCallbacks(false);
    xCGoComponent::OnGameUnregister();
}

void xITransformedGoCpt::SetFollowGoTransform(bool follow)
{
    m_bFollowGoTransform = follow;
    if (IsRegistered())
        _RegisterGoTransformChangedCallbacks(follow);
}

void xITransformedGoCpt::_RegisterGoTransformChangedCallbacks(bool add)
{
    // The base takes pointers to xCGoComponent members, hence the casts; they hold because the
    // object called is this one.
    xCGoComponent::_RegisterGoTransformChangedCallbacks(
        static_cast<void (xCGoComponent::*)(unsigned int)>(&xITransformedGoCpt::_GoInitTransformChanged),
        static_cast<void (xCGoComponent::*)(unsigned int)>(&xITransformedGoCpt::_GoCurTransformChanged), add);
}
