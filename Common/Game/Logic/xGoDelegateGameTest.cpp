// The method-result game tests.
#include "Common/Game/Logic/xGoDelegateGameTest.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaArgument.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Turns the result of an argument-less method into the answer of a game test, either directly for
// a boolean or by comparing a number with optional bounds. The base class invokes the reference
// into a variant, and each _Call then reads that variant as its own type. The return value of
// _Call says whether an answer was obtained, while the answer itself goes through the parameter.
// The float and integer tests share one template body that reaches the bounds through references
// to the derived classes' fields.
xREGISTER_CLASS(xCBoolGoDelegateGameTest);
xREGISTER_CLASS(xCFloatGoDelegateGameTest);
xREGISTER_CLASS(xCIntGoDelegateGameTest);

namespace
{
// The result read as a T: a value of T's own native type only.
template <class T>
bool _ReadResult(xCVariant const& result, T& value)
{
    // The type ids must be equal and nothing is converted: an int result read as a float fails,
    // even though the number would fit. The checks also guard the dereference of GetPtr below.
    xIMetaType const* const pType = xTGetValueMetaTypeOf<T>();
    if (result.IsEmpty() || !pType || !result.GetType() || result.GetType()->GetId() != pType->GetId())
        return false;
    value = *result.GetPtr<T>();
    return true;
}

// Uses the same id comparison as _ReadResult, so a type accepted here is one that the matching
// test can read.
template <class T>
bool _IsResultType(xIMetaType const& type)
{
    xIMetaType const* const pType = xTGetValueMetaTypeOf<T>();
    return pType && type.GetId() == pType->GetId();
}

template <class T>
bool _IsTestMethod(xIMetaMethod const& method)
{
    // Null when the result has no value type; such a method is refused below before the type is
    // compared.
    xIMetaType const* const pResult = method.GetResult().GetValueType();
    return method.HasItemFlags(xSMetaItemFlag::eScriptMethod) && method.GetArgumentCount() == 0 && pResult &&
           _IsResultType<T>(*pResult);
}
} // namespace

bool _xIsValidBoolGameTestReturnType(xIMetaType const& type) { return _IsResultType<bool>(type); }
bool _xIsValidFloatGameTestReturnType(xIMetaType const& type) { return _IsResultType<float>(type); }
bool _xIsValidIntGameTestReturnType(xIMetaType const& type) { return _IsResultType<int>(type); }
bool _xGameTestBoolMethodSelector(xIMetaMethod const& method) { return _IsTestMethod<bool>(method); }
bool _xGameTestFloatMethodSelector(xIMetaMethod const& method) { return _IsTestMethod<float>(method); }
bool _xGameTestIntMethodSelector(xIMetaMethod const& method) { return _IsTestMethod<int>(method); }

// ---------------------------------------------------------------------------
// The shared part.

xCGoDelegateGameTestBase::xCGoDelegateGameTestBase(xCTStr<char> const& prefix) : m_sPrefix(prefix)
{
    // The test is its own owner from construction on, unlike xCGoDelegateCall, which has to wait
    // for a signal.
    m_oDelegate.Initialize(*this);
}

bool xCGoDelegateGameTestBase::_Invoke(xCVariant& result) const { return m_oDelegate.TryInvoke(xCTBuffer<xCVariant>(), &result); }

bool xCGoDelegateGameTestBase::_SerializeDelegate(xISerializer& serializer)
{
    return xIGameTest::Serialize(serializer) && m_oDelegate.Serialize(serializer, "");
}

// Handles two kinds and ignores the rest. Pre-start goes to the reference's own check with the
// test's prefix, save game looks at the target object.
void xCGoDelegateGameTestBase::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    if (kind == xSGameCheck::ePreStart)
    {
        m_oDelegate.GameCheck(kind, report, source, m_sPrefix);
        return;
    }
    if (kind != xSGameCheck::eSaveGame)
        return;
    xIGoPtr const& rTarget = m_oDelegate.GetTarget();
    // Empty and global references get no save warning.
    if (rTarget.IsEmpty() || xGoPtrIsGlobal(rTarget, nullptr))
        return;
    xCGameObject const* const pObject = rTarget.TestResolve();
    // An object that cannot be found now is passed over silently, since its save registration
    // cannot be asked.
    if (!pObject || pObject->UiIsRegisteredForSave())
        return;
    // The prefix becomes part of the format string and {0} takes the target, giving "Bool Game
    // Test : <target> is tested but not saved".
    xCTString<char> sFormat(m_sPrefix);
    sFormat.AddStr(" : {0} is tested but not saved"_xs);
    xCTString<char> sText;
    xStringBlindFormat(sText, sFormat.Sz(), rTarget);
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0, source);
}

// ---------------------------------------------------------------------------
// The boolean test.

void xCBoolGoDelegateGameTest::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke GO boolean method"_xs).Version(1, 0).Icon(xIcons::Actor);
    xMETA_ATTRIBUTE(oClass, 0x0E41D563, m_oDelegate);
}

xCBoolGoDelegateGameTest::xCBoolGoDelegateGameTest() : xCGoDelegateGameTestBase("Bool Game Test"_xs) {}

bool xCBoolGoDelegateGameTest::_Call(bool& answer)
{
    xCVariant oResult;
    bool bValue = false;
    // On failure the caller's answer stays untouched, so a method that could not run is not
    // mistaken for one that returned false.
    if (!_Invoke(oResult) || !_ReadResult(oResult, bValue))
        return false;
    answer = bValue;
    return true;
}

void xCBoolGoDelegateGameTest::BuildShortName(xCTString<char>& name) const
{
    xCTString<char> sLabel;
    m_oDelegate.BuildLabel(sLabel);
    // The label is built apart from the name because the negated form has to wrap it.
    name = xCTStr<char>();
    if (m_bNegate)
        xStringBlindFormat(name, "NOT({0})", sLabel);
    else
        name = sLabel;
}

// ---------------------------------------------------------------------------
// The range tests.

template <class T>
bool xCTRangeGoDelegateGameTest<T>::_Call(bool& answer)
{
    // Both bounds are inclusive: with the default bounds 0 and 1, a float result of 1.0 answers
    // true and 1.5 answers false. A bound that is switched off always passes, so with both off any
    // result that can be read answers true.
    xCVariant oResult;
    T tValue = T(0);
    if (!_Invoke(oResult) || !_ReadResult(oResult, tValue))
        return false;
    // Written as "not below" so that a result that is not a number fails a used bound.
    answer = (!m_rUseMin || tValue >= m_rMin) && (!m_rUseMax || tValue <= m_rMax);
    return true;
}

template <class T>
bool xCTRangeGoDelegateGameTest<T>::Serialize(xISerializer& serializer)
{
    // The stored order puts both values before both flags, unlike the constructor, which pairs
    // each flag with its value. Changing it would make existing data load into the wrong fields.
    return _SerializeDelegate(serializer) && serializer.Serialize(m_rMin, "") && serializer.Serialize(m_rMax, "") &&
           serializer.Serialize(m_rUseMin, "") && serializer.Serialize(m_rUseMax, "");
}

template <class T>
void xCTRangeGoDelegateGameTest<T>::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    m_oDelegate.BuildLabel(name);
    if (!m_bNegate)
        return;
    xCTString<char> sBounds;
    if (m_rUseMin && m_rUseMax)
        xStringBlindFormat(sBounds, " between {0} and {1}", m_rMin, m_rMax);
    else if (m_rUseMin)
        xStringBlindFormat(sBounds, " lower than {0}", m_rMin);
    else if (m_rUseMax)
        xStringBlindFormat(sBounds, " greater than {0}", m_rMax);
    else
        sBounds = " not tested"_xs;
    name.AddStr(sBounds);
}

template <class T>
void xCTRangeGoDelegateGameTest<T>::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    // The base check runs for each kind; the bounds are judged at pre-start only.
    xCGoDelegateGameTestBase::GameCheck(kind, report, source);
    if (kind != xSGameCheck::ePreStart)
        return;
    xCTString<char> sText;
    // Equal bounds give no warning, as min 3 and max 3 still accept exactly 3. Min 5 with max 2
    // does warn, because no value can satisfy both.
    if (!m_rUseMin && !m_rUseMax)
        sText = "Min and max are both disabled"_xs;
    else if (m_rUseMin && m_rUseMax && m_rMin > m_rMax)
        xStringBlindFormat(sText, "Min ({0}) is greater than max ({1})", m_rMin, m_rMax);
    else
        return;
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0, static_cast<void const*>(this));
}

// The template's member bodies are in this .cpp, so they must be instantiated here for other
// translation units to link. A range test over a further type needs its own line.
template class xCTRangeGoDelegateGameTest<float>;
template class xCTRangeGoDelegateGameTest<int>;

void xCFloatGoDelegateGameTest::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke GO float method"_xs).Version(1, 0).Icon(xIcons::Actor);
    xMETA_ATTRIBUTE(oClass, 0x0E41D564, m_oDelegate);
    xMETA_ATTRIBUTE(oClass, 0x1F53, m_bUseMin);
    xMETA_ATTRIBUTE(oClass, 0x1F54, m_fMin);
    xMETA_ATTRIBUTE(oClass, 0x1F55, m_bUseMax);
    xMETA_ATTRIBUTE(oClass, 0x1F56, m_fMax);
}

// The base is constructed before the fields it is given, so its constructor may bind these
// references but must not read them; the default bounds are set only afterwards. Copying is
// deleted in the base, which keeps the references from ending up bound to another test's fields.
xCFloatGoDelegateGameTest::xCFloatGoDelegateGameTest()
    : xCTRangeGoDelegateGameTest<float>("Float Game Test"_xs, m_bUseMin, m_fMin, m_bUseMax, m_fMax)
{
}

void xCIntGoDelegateGameTest::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Invoke GO Int method"_xs).Version(1, 0).Icon(xIcons::Actor);
    xMETA_ATTRIBUTE(oClass, 0x1B67, m_oDelegate);
    xMETA_ATTRIBUTE(oClass, 0x1B68, m_bUseMin);
    xMETA_ATTRIBUTE(oClass, 0x1B69, m_iMin);
    xMETA_ATTRIBUTE(oClass, 0x1B6A, m_bUseMax);
    xMETA_ATTRIBUTE(oClass, 0x1B6B, m_iMax);
}

// Binds references to fields that are not yet initialised, under the same rule as the float test.
xCIntGoDelegateGameTest::xCIntGoDelegateGameTest()
    : xCTRangeGoDelegateGameTest<int>("Int Game Test"_xs, m_bUseMin, m_iMin, m_bUseMax, m_iMax)
{
}
