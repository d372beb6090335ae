// Typed adapters: an adapter for one API interface, and the adapter that
// carries its API object in the same allocation.
#pragma once

#include "Common/Basis/Editing/xMetaAdapter.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <type_traits>

// API is a class declared with xMETA_CLASS and registered; its meta class
// describes what the adapter gives.
template <class API>
class xITMetaAdapter : public xIMetaAdapter
{
public:
    xIMetaClass const* GetApiMetaClass() const override { return xCTRegisterClass<API>::MetaClass(); }
};

// Impl (which derives from API) is the adapter's second base.
template <class API, class Impl>
class xCTMetaAdapterImpl : public xITMetaAdapter<API>, public Impl
{
    static_assert(std::is_base_of_v<API, Impl>, "the implementation must derive from its API");

public:
    using Impl::Impl;

    void* GetApiPtr() const override { return static_cast<API*>(const_cast<xCTMetaAdapterImpl*>(this)); }
    Impl& GetImpl() { return *this; }
    Impl const& GetImpl() const { return *this; }
};
