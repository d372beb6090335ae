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
