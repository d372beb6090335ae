// The game tests that call an argument-less method of a game object: the
// boolean test answers the method's result, the float and integer tests
// whether it lies within their optional bounds.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameTest.h"
#include "Common/Game/Logic/xGoDelegate.h"

// What the three share: the method reference, its registration and checks.
class xIMetaMethod;
class xIMetaType;

class xCGoDelegateGameTestBase : public xIGameTest
{
public:
    xCGoDelegateGameTestBase(xCGoDelegateGameTestBase const&) = delete;
    xCGoDelegateGameTestBase& operator=(xCGoDelegateGameTestBase const&) = delete;

    void OnGameRegister() override { m_oDelegate.Resolve(); }
    void OnPostGameRegister() override
    {
        m_oDelegate.Unresolve();
        m_oDelegate.Resolve();
    }
    void OnGameUnregister() override { m_oDelegate.Unresolve(); }
    // Pre-start: the method reference's check; save game: a tested object
    // that no store saves.
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;

    xCGoDelegate m_oDelegate;

protected:
    explicit xCGoDelegateGameTestBase(xCTStr<char> const& prefix);
    // The method's result; false when it cannot be invoked.
    bool _Invoke(xCVariant& result) const;
    // The base part, then the method reference.
    bool _SerializeDelegate(xISerializer& serializer);

    xCTStr<char> m_sPrefix;
};

class xCBoolGoDelegateGameTest : public xCGoDelegateGameTestBase
{
    xMETA_CLASS(xCBoolGoDelegateGameTest, xIGameTest, 0x00002018);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCBoolGoDelegateGameTest();
    bool _Call(bool& answer) override;
    bool Serialize(xISerializer& serializer) override { return _SerializeDelegate(serializer); }
    // "NOT(<label>)" when negated, else the label.
    void BuildShortName(xCTString<char>& name) const override;
};

// The range tests: v within [min, max], each bound used on request.
template <class T>
class xCTRangeGoDelegateGameTest : public xCGoDelegateGameTestBase
{
public:
    bool _Call(bool& answer) override;
    // The base part, the method reference, min, max, use-min, use-max.
    bool Serialize(xISerializer& serializer) override;
    // The label; when negated followed by the bounds that are used.
    void BuildShortName(xCTString<char>& name) const override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source) override;

protected:
    // The bounds are the derived class's own fields.
    xCTRangeGoDelegateGameTest(xCTStr<char> const& prefix, bool& useMin, T& min, bool& useMax, T& max)
        : xCGoDelegateGameTestBase(prefix), m_rUseMin(useMin), m_rMin(min), m_rUseMax(useMax), m_rMax(max)
    {
    }

private:
    bool& m_rUseMin;
    T& m_rMin;
    bool& m_rUseMax;
    T& m_rMax;
};

class xCFloatGoDelegateGameTest : public xCTRangeGoDelegateGameTest<float>
{
    xMETA_CLASS(xCFloatGoDelegateGameTest, xIGameTest, 0x0000201A);

public:
    static void StaticConstructor(xCMetaClass& meta);
    xCFloatGoDelegateGameTest();

    bool m_bUseMin = true;
    float m_fMin = 0.0f;
    bool m_bUseMax = true;
    float m_fMax = 1.0f;
};

class xCIntGoDelegateGameTest : public xCTRangeGoDelegateGameTest<int>
{
    xMETA_CLASS(xCIntGoDelegateGameTest, xIGameTest, 0x00001B66);

public:
    static void StaticConstructor(xCMetaClass& meta);
    xCIntGoDelegateGameTest();

    bool m_bUseMin = true;
    int m_iMin = 0;
    bool m_bUseMax = true;
    int m_iMax = 1;
};

// The editor's method choice for each test: a script method (registered as
// "Sc_..."), without argument, returning the test's result type.
bool _xIsValidBoolGameTestReturnType(xIMetaType const& type);
bool _xIsValidFloatGameTestReturnType(xIMetaType const& type);
bool _xIsValidIntGameTestReturnType(xIMetaType const& type);
bool _xGameTestBoolMethodSelector(xIMetaMethod const& method);
bool _xGameTestFloatMethodSelector(xIMetaMethod const& method);
bool _xGameTestIntMethodSelector(xIMetaMethod const& method);
