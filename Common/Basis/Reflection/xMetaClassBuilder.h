// The short form of a static constructor: declares a class's label, version
// and members, each member in the current category.
//
//   void xCDoor::StaticConstructor(xCMetaClass& meta)
//   {
//       xCMetaClassBuilder oClass(meta);
//       oClass.Label("Door"_xs).Version(1, 1).Category("Lock"_xs);
//       oClass.Attribute(new xCAngleAttribute(), 10, "m_fAngle"_xs, xMETA_OFFSET(m_fAngle)).SetUnit(xCUnit::Deg);
//       oClass.Property(new xCLockedProperty(), 11, "IsLocked/SetLocked"_xs);
//       oClass.Method(new xCOpenMethod(), 12, "Sc_Open"_xs, {"Speed"_xs});
//   }
//
// The typed short forms build the record from the member's declaration:
//
//       xMETA_ATTRIBUTE(oClass, 10, m_fAngle).Clamp(0.0f, 90.0f);   // arrays too
//       xMETA_PROPERTY(oClass, 11, IsLocked, SetLocked);
//       xMETA_GETTER_PROPERTY(oClass, 13, GetWeight);
//       xMETA_METHOD(oClass, 12, Sc_Open, "Speed");           // argument names follow
//
// The class takes ownership of every record given. The typed records
// (attributes of a value type, accessor properties, member-function methods)
// are the field and method kinds' own; they plug in here.
#pragma once

#include "Common/Basis/Editing/xMetaAdapter.h"
#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaAttribute.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaFunction.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Basis/Reflection/xMetaMemberRegistration.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaMethodRegistration.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xNativeArrayMetaAttribute.h"
#include "Common/Kernel/Strings/xStr.h"

#include <initializer_list>
#include <type_traits>

// The byte offset of a data member of the class being declared (xThisType).
// Classes with virtual functions are not standard-layout; their offsets are
// still fixed, which is all reflection needs.
#define xMETA_OFFSET(member)                                                                                           \
    ([]() -> xUInt32 {                                                                                                 \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") return xUInt32(        \
            __builtin_offsetof(xThisType, member));                                                                    \
        _Pragma("GCC diagnostic pop")                                                                                  \
    }())

// A typed attribute of the member (xThisType::member), named after it.
#define xMETA_ATTRIBUTE(builder, u32Id, member)                                                                        \
    (builder).TypedAttribute<decltype(xThisType::member)>(u32Id, #member ""_xs, xMETA_OFFSET(member))
// A property over two member functions of xThisType, named "getter/setter".
#define xMETA_PROPERTY(builder, u32Id, getter, setter)                                                                 \
    (builder).TypedProperty<xThisType>(u32Id, #getter "/" #setter ""_xs, &xThisType::getter, &xThisType::setter)
#define xMETA_GETTER_PROPERTY(builder, u32Id, getter)                                                                  \
    (builder).TypedProperty<xThisType>(u32Id, #getter ""_xs, &xThisType::getter, &xCNullClass::NullSetter)
// A method over a member function of xThisType, named after it; the
// arguments that follow name its parameters. An overloaded member function
// needs the generic form TypedMethod with the chosen overload.
#define xMETA_METHOD(builder, u32Id, method, ...)                                                                       \
    (builder).TypedMethod<xThisType>(u32Id, #method ""_xs, &xThisType::method, {__VA_ARGS__})

class xCMetaClassBuilder
{
public:
    explicit xCMetaClassBuilder(xCMetaClass& metaClass) : m_pMetaClass(&metaClass) {}

    xCMetaClass& GetMetaClass() const { return *m_pMetaClass; }

    xCMetaClassBuilder& Label(xCTStr<char> const& label)
    {
        m_pMetaClass->SetLabel(label);
        return *this;
    }
    xCMetaClassBuilder& Version(xUInt16 major, xUInt16 minor)
    {
        m_pMetaClass->SetVersion(xCVersion(major, minor));
        return *this;
    }
    xCMetaClassBuilder& Icon(xCTStr<char> const& icon)
    {
        m_pMetaClass->SetIcon(icon);
        return *this;
    }
    // The category of the members declared next (g_sCurrentCategory).
    xCMetaClassBuilder& Category(xCTStr<char> const& category)
    {
        g_sCurrentCategory = category;
        return *this;
    }

    template <class TAttribute>
    TAttribute& Attribute(TAttribute* attribute, xUInt32 id, xCTStr<char> const& name, xUInt32 offset)
    {
        __xRegisterAttribute(0, *m_pMetaClass, *attribute, id, name, g_sCurrentCategory, offset);
        return *attribute;
    }
    // An attribute of the member's type; a fixed-size array member gets an
    // array attribute over its elements.
    template <class TMember>
    auto& TypedAttribute(xUInt32 id, xCTStr<char> const& name, xUInt32 offset)
    {
        if constexpr (std::is_array_v<TMember>)
        {
            static_assert(std::rank_v<TMember> == 1, "one dimension");
            using xTElement = std::remove_extent_t<TMember>;
            return Attribute(new xCTNativeArrayMetaAttribute<xTElement>(xUInt32(std::extent_v<TMember>)), id, name, offset);
        }
        else
            return Attribute(new xCTMetaAttribute<TMember>(), id, name, offset);
    }
    // A property over the class's getter and setter (the null class's
    // NullSetter for none).
    template <class TClass, class TGetter, class TSetter>
    xCTMetaProperty<TClass, TGetter, TSetter>& TypedProperty(xUInt32 id, xCTStr<char> const& name, TGetter getter, TSetter setter)
    {
        return Property(new xCTMetaProperty<TClass, TGetter, TSetter>(getter, setter), id, name);
    }
    template <class TProperty>
    TProperty& Property(TProperty* property, xUInt32 id, xCTStr<char> const& name)
    {
        __xRegisterProperty(0, *m_pMetaClass, *property, id, name, g_sCurrentCategory);
        return *property;
    }
    // Names the first (at most four) arguments.
    template <class TMethod>
    TMethod& Method(TMethod* method, xUInt32 id, xCTStr<char> const& name, std::initializer_list<xCTStr<char>> arguments = {})
    {
        return _Call(method, id, name, arguments);
    }
    // A method over the member function, typed from its signature; names the
    // first (at most four) arguments.
    template <class TClass, class TFunction>
    auto& TypedMethod(xUInt32 id, xCTStr<char> const& name, TFunction function,
                      std::initializer_list<xCTStr<char>> arguments = {})
    {
        xCTStr<char> asNames[4];
        _CollectNames(arguments, asNames);
        return _xRegisterMetaMethod<TClass>(*m_pMetaClass, 0, id, g_sCurrentCategory, name, function, asNames[0],
                                            asNames[1], asNames[2], asNames[3]);
    }
    template <class TFunction>
    TFunction& Function(TFunction* function, xUInt32 id, xCTStr<char> const& name,
                        std::initializer_list<xCTStr<char>> arguments = {})
    {
        return _Call(function, id, name, arguments);
    }
    template <class TAspect>
    TAspect& Aspect(TAspect* aspect, xUInt32 id, xCTStr<char> const& name)
    {
        m_pMetaClass->RegisterAspect(*aspect, id, name);
        return *aspect;
    }
    // A null aspect stands for the class's default aspect.
    template <class TAdapter>
    TAdapter& Adapter(TAdapter* adapter, xIMetaAspect* aspect, xUInt32 id, xCTStr<char> const& name)
    {
        m_pMetaClass->AddMetaAdapter(*adapter, aspect, id, name);
        return *adapter;
    }

private:
    // The first four names; the others stay empty.
    static void _CollectNames(std::initializer_list<xCTStr<char>> const& arguments, xCTStr<char> (&names)[4])
    {
        unsigned uCount = 0;
        for (xCTStr<char> const& sName : arguments)
            if (uCount < 4)
                names[uCount++] = sName;
    }

    template <class TCall>
    TCall& _Call(TCall* call, xUInt32 id, xCTStr<char> const& name, std::initializer_list<xCTStr<char>> const& arguments)
    {
        xCTStr<char> asNames[4];
        _CollectNames(arguments, asNames);
        call->SetCategory(g_sCurrentCategory);
        if constexpr (std::is_base_of_v<xIMetaMethod, TCall>)
        {
            __xRegisterMethod(0, *call, id, name, asNames[0], asNames[1], asNames[2], asNames[3], unsigned(arguments.size()));
            m_pMetaClass->RegisterMethod(*call);
        }
        else
        {
            __xRegisterFunction(0, *call, id, name, asNames[0], asNames[1], asNames[2], asNames[3], unsigned(arguments.size()));
            m_pMetaClass->RegisterFunction(*call);
        }
        return *call;
    }

    xCMetaClass* m_pMetaClass;
};
