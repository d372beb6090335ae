// A tester: a predicate object that look-ups take to choose among the
// elements they walk.
#pragma once

template <class T>
class xITTester
{
public:
    virtual ~xITTester() = default;

    // Whether the element is the one looked for.
    virtual bool Test(T const& element) const = 0;
};

// The tester of the elements that are a T or derive from it.
template <class T, class TBase>
class _xCTKindOfTypeTester : public xITTester<TBase>
{
public:
    bool Test(TBase const& element) const override { return dynamic_cast<T const*>(&element) != nullptr; }
};
