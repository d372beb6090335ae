// Script values: their stored form, their states and their script methods.
#include "Common/Game/Logic/xScriptValueGO.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"

#include <limits>

// The value templates have no meta class of their own: registering one finds
// the meta class of xIScriptValueGO, or the states' shared one, by its id.
template <class T, class TShared>
void _xShareMetaClass()
{
    // The shared class has to be initialised first, since the look-up below finds it by its id.
    // Afterwards T and TShared point to the same meta class object.
    xCTRegisterClass<TShared>::InitializeMetaClass();
    xCTRegisterClass<T>::ms_pMetaClass = static_cast<xCMetaClass*>(
        xCMetaClassLister::GrabInstance().FindMetaClass(TShared::c_u32MetaClassId));
}
// The type comes last and variadic, so a template type containing commas would still arrive whole.
#define _xSHARE_META_CLASS(shared, ...)                                                                                \
    template <>                                                                                                        \
    void xCTRegisterClass<__VA_ARGS__>::InitializeMetaClass()                                                          \
    {                                                                                                                  \
        _xShareMetaClass<__VA_ARGS__, shared>();                                                                       \
    }
// These specialisations stand ahead of the registrations because C++ wants an explicit
// specialisation declared before any use that would instantiate the general version.
_xSHARE_META_CLASS(xCScriptValueGOStateBase, xCTScriptValueGOState<bool>)
_xSHARE_META_CLASS(xIScriptValueGO, xCTScriptValueGO<bool>)
_xSHARE_META_CLASS(xCScriptValueGOStateBase, xCTScriptValueGOState<int>)
_xSHARE_META_CLASS(xIScriptValueGO, xCTScalarScriptValueGO<int>)
_xSHARE_META_CLASS(xIScriptValueGO, xCTScriptValueGO<int>)
_xSHARE_META_CLASS(xCScriptValueGOStateBase, xCTScriptValueGOState<float>)
_xSHARE_META_CLASS(xIScriptValueGO, xCTScalarScriptValueGO<float>)
_xSHARE_META_CLASS(xIScriptValueGO, xCTScriptValueGO<float>)
#undef _xSHARE_META_CLASS

xREGISTER_CLASS(xIScriptValueGO);
xREGISTER_CLASS(xCScriptValueGOStateBase);
// The templates are registered like the other classes, but their InitializeMetaClass is the
// specialisation above, so no separate meta class is made for them.
xREGISTER_CLASS(xCTScriptValueGOState<bool>);
xREGISTER_CLASS(xCTScriptValueGO<bool>);
xREGISTER_CLASS(xCTScriptValueGOState<int>);
xREGISTER_CLASS(xCTScalarScriptValueGO<int>);
xREGISTER_CLASS(xCTScriptValueGO<int>);
xREGISTER_CLASS(xCTScriptValueGOState<float>);
xREGISTER_CLASS(xCTScalarScriptValueGO<float>);
xREGISTER_CLASS(xCTScriptValueGO<float>);
// The concrete states and values carry ids of their own, so they do not go through
// _xShareMetaClass.
xREGISTER_CLASS(xCBoolScriptValueGOState);
xREGISTER_CLASS(xCIntScriptValueGOState);
xREGISTER_CLASS(xCFloatScriptValueGOState);
xREGISTER_CLASS(xCBoolScriptValueGO);
xREGISTER_CLASS(xCIntScriptValueGO);
xREGISTER_CLASS(xCFloatScriptValueGO);

void xIScriptValueGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Script value"_xs).Icon(xIcons::TextWithBox);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
}

template <class T>
bool xCTScriptValueGOState<T>::Serialize(xISerializer& serializer)
{
    // The base part comes first and a failure there stops the read, leaving m_tCurrentValue as it
    // was. Changing the order would change the stored form.
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_tCurrentValue, "");
}

void xCBoolScriptValueGOState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Boolean script value state"_xs);
}

void xCIntScriptValueGOState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Integer script value state"_xs);
}

void xCFloatScriptValueGOState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Float script value state"_xs);
}

template <class T>
bool xCTScriptValueGO<T>::Serialize(xISerializer& serializer)
{
    // Only the initial value belongs to the object's own data. The current value is kept
    // separately, through SaveGoState and LoadGoState.
    return xIScriptValueGO::Serialize(serializer) && serializer.Serialize(m_tInitialValue, "");
}

template <class T>
void xCTScriptValueGO<T>::GameStart()
{
    xIScriptValueGO::GameStart();
    // Replaces whatever the current value held, so a state loaded before this call would be lost.
    m_tCurrentValue = m_tInitialValue;
}

template <class T>
void xCTScriptValueGO<T>::SaveGoState(xIGoState& state) const
{
    // Any state derived from the template with the same T is accepted, such as
    // xCIntScriptValueGOState for an integer value. A state of another type is left unchanged,
    // without a report.
    if (xCTScriptValueGOState<T>* const pState = dynamic_cast<xCTScriptValueGOState<T>*>(&state))
        pState->m_tCurrentValue = m_tCurrentValue;
}

template <class T>
void xCTScriptValueGO<T>::LoadGoState(xIGoState const& state)
{
    // With a state of another type the current value stays as it is.
    if (xCTScriptValueGOState<T> const* const pState = dynamic_cast<xCTScriptValueGOState<T> const*>(&state))
        m_tCurrentValue = pState->m_tCurrentValue;
}

// The member functions defined above exist only in this source file, so they are instantiated here
// for the three types in use. A further T would need its own lines, or users of the header would
// fail to link. xCTScalarScriptValueGO needs none, as its own members are defined in the header.
template class xCTScriptValueGOState<bool>;
template class xCTScriptValueGOState<int>;
template class xCTScriptValueGOState<float>;
template class xCTScriptValueGO<bool>;
template class xCTScriptValueGO<int>;
template class xCTScriptValueGO<float>;

namespace
{
// The methods every value registers first, under its first five ids in order.
template <class TClass>
void _RegisterValueMethods(xCMetaClassBuilder& builder, xUInt32 firstId)
{
    // Takes firstId to firstId + 3, so the callers continue at firstId + 4. The ids depend on the
    // position here, so inserting a method in between would shift those after it.
    builder.TypedMethod<TClass>(firstId, "Sc_GetInitial"_xs, &TClass::Sc_GetInitial).SetHelp("Get the initial value"_xs);
    builder.TypedMethod<TClass>(firstId + 1, "Sc_GetCurrent"_xs, &TClass::Sc_GetCurrent).SetHelp("Get the current value"_xs);
    builder.TypedMethod<TClass>(firstId + 2, "Sc_SetCurrent"_xs, &TClass::Sc_SetCurrent, {"NewValue"_xs})
        .SetHelp("Set the current value"_xs);
    builder.TypedMethod<TClass>(firstId + 3, "Sc_Reset"_xs, &TClass::Sc_Reset)
        .SetHelp("Reset the current value to the initial value"_xs);
}

// The integer and float values' fourteen methods: ten from the first id on,
// the four comparisons with the initial value from their own.
template <class TClass>
void _RegisterScalarMethods(xCMetaClassBuilder& builder, xUInt32 firstId, xUInt32 comparisonsId,
                            xCTStr<char> const& negateHelp)
{
    _RegisterValueMethods<TClass>(builder, firstId);
    // Continues with firstId + 4 to firstId + 9, directly after the four shared methods.
    builder.TypedMethod<TClass>(firstId + 4, "Sc_Increment"_xs, &TClass::Sc_Increment, {"Amount"_xs})
        .SetHelp("Increment the current value of given amount"_xs);
    builder.TypedMethod<TClass>(firstId + 5, "Sc_Decrement"_xs, &TClass::Sc_Decrement, {"Amount"_xs})
        .SetHelp("Decrement the current value of given amount"_xs);
    // The scalar template has no steps by one, so TClass must be a concrete class that defines
    // them itself.
    builder.TypedMethod<TClass>(firstId + 6, "Sc_IncrementByOne"_xs, &TClass::Sc_IncrementByOne)
        .SetHelp("Increment the current value by one"_xs);
    builder.TypedMethod<TClass>(firstId + 7, "Sc_DecrementByOne"_xs, &TClass::Sc_DecrementByOne)
        .SetHelp("Decrement the current value by one"_xs);
    // The help text is a parameter because the integer and float values word it differently.
    // Negating the lowest integer gives the same number back, since the subtraction from 0 wraps.
    builder.TypedMethod<TClass>(firstId + 8, "Sc_Negate"_xs, &TClass::Sc_Negate).SetHelp(negateHelp);
    builder.TypedMethod<TClass>(firstId + 9, "Sc_GetCurrentIsInitial"_xs, &TClass::Sc_GetCurrentIsInitial)
        .SetHelp("Get whether current value is equal to initial value\n[current == initial]"_xs);
    // The comparisons have their own first id because they do not follow the other ten in both
    // classes: for floats the two blocks lie apart.
    builder.TypedMethod<TClass>(comparisonsId, "Sc_GetCurrentIsLowerThanInitial"_xs,
                                &TClass::Sc_GetCurrentIsLowerThanInitial)
        .SetHelp("Get whether current value is lower than to initial value\n[current < initial]"_xs);
    builder.TypedMethod<TClass>(comparisonsId + 1, "Sc_GetCurrentIsLowerOrEqualThanInitial"_xs,
                                &TClass::Sc_GetCurrentIsLowerOrEqualThanInitial)
        .SetHelp("Get whether current value is lower or equal then initial value\n[current <= initial]"_xs);
    builder.TypedMethod<TClass>(comparisonsId + 2, "Sc_GetCurrentIsHigherThanInitial"_xs,
                                &TClass::Sc_GetCurrentIsHigherThanInitial)
        .SetHelp("Get whether current value is higher than initial value\n[current > initial]"_xs);
    builder.TypedMethod<TClass>(comparisonsId + 3, "Sc_GetCurrentIsHigherOrEqualThanInitial"_xs,
                                &TClass::Sc_GetCurrentIsHigherOrEqualThanInitial)
        .SetHelp("Get whether current value is higher or equal to initial value\n[current >= initial]"_xs);
}
} // namespace

void xCBoolScriptValueGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Boolean script value"_xs).Version(1, 0);
    // Uses 0x02A10BA4 to 0x02A10BA7; the four methods below carry on from 0x02A10BA8 without a
    // gap.
    _RegisterValueMethods<xCBoolScriptValueGO>(oClass, 0x02A10BA4u);
    xMETA_METHOD(oClass, 0x02A10BA8u, Sc_SetTrue).SetHelp("Set the current value to 'true'"_xs);
    xMETA_METHOD(oClass, 0x02A10BA9u, Sc_SetFalse).SetHelp("Set the current value to 'false'"_xs);
    xMETA_METHOD(oClass, 0x02A10BAAu, Sc_Toggle).SetHelp("Toggle the current value between 'true' and 'false'"_xs);
    xMETA_METHOD(oClass, 0x02A10BABu, Sc_GetCurrentIsInitial)
        .SetHelp("Get whether current value is equal to initial value"_xs);
}

xIMetaType const* xCBoolScriptValueGO::GetGoStateType() const
{
    // Must name a class derived from xCTScriptValueGOState<bool>, or the casts in SaveGoState and
    // LoadGoState would fail and the value would not be kept.
    return xCTRegisterClass<xCBoolScriptValueGOState>::MetaClass();
}

void xCIntScriptValueGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Integer script value"_xs).Version(1, 0);
    // The first ten methods end at 0x02A10C16, so here the comparisons follow on directly, from
    // 0x02A10C17 to 0x02A10C1A.
    _RegisterScalarMethods<xCIntScriptValueGO>(oClass, 0x02A10C0Du, 0x02A10C17u, "Negate the current value"_xs);
}

xIMetaType const* xCIntScriptValueGO::GetGoStateType() const
{
    // Has to match the int template in the same way as the boolean state matches its own.
    return xCTRegisterClass<xCIntScriptValueGOState>::MetaClass();
}

void xCIntScriptValueGO::Sc_IncrementByOne()
{
    // At the lowest int the value stays put, since going further would be signed overflow, which
    // is undefined. Sc_Decrement differs: it wraps. A value of 5 becomes 4 here.
    if (m_tCurrentValue != std::numeric_limits<int>::min())
        --m_tCurrentValue;
}

void xCIntScriptValueGO::Sc_DecrementByOne()
{
    // The same guard at the other end: 5 becomes 6, and the highest int stays as it is.
    if (m_tCurrentValue != std::numeric_limits<int>::max())
        ++m_tCurrentValue;
}

void xCFloatScriptValueGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Float script value"_xs).Version(1, 0);
    // The first ten methods run from 0x02A10C78 to 0x02A10C81, the comparisons from 0x02A10C1E to
    // 0x02A10C21, just above the integer value's ids. New ids must avoid both ranges.
    _RegisterScalarMethods<xCFloatScriptValueGO>(oClass, 0x02A10C78u, 0x02A10C1Eu, "Negate the current"_xs);
}

xIMetaType const* xCFloatScriptValueGO::GetGoStateType() const
{
    // Has to derive from the float template, as LoadGoState does not convert between value types.
    return xCTRegisterClass<xCFloatScriptValueGOState>::MetaClass();
}
