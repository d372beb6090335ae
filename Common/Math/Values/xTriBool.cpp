// The three-state boolean's rules and text form.
#include "Common/Math/Values/xTriBool.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Resolves a three-state value against booleans the caller supplies. The three rule methods switch
// on the stored state, and their default label also takes numbers outside the enum, which then
// behave like Default. The text form has to tell such numbers apart, so it checks the range before
// it looks up a label.
xBool xCTriBool::GetOrDefault(xBool d) const
{
    switch (m_eValue)
    {
    case False: return false;
    case True: return true;
    default: return d;
    }
}

xBool xCTriBool::ApplyAnd(xBool a, xBool b) const
{
    switch (m_eValue)
    {
    case False: return false;
    // b counts only in the Default state: with a true and b false, True gives true and Default
    // gives false.
    case True: return a;
    default: return a && b;
    }
}

xBool xCTriBool::ApplyOr(xBool a, xBool b) const
{
    switch (m_eValue)
    {
    // Mirror of ApplyAnd: with a false and b true, False gives false and Default gives true.
    case False: return a;
    case True: return true;
    default: return a || b;
    }
}

template <class TChar>
void xSTStringFormat<xCTriBool, TChar>::Format(xCTriBool const& value, xCTString<TChar>& out, xITypeFormatParam&)
{
    // Indexed by the stored value, so the order must follow the enum's 0, 1, 2.
    static char const* const s_aszLabels[3] = {"False", "True", "Default"};
    TChar const* const pPattern = _xMathTextPattern<TChar>("[{0}]", L"[{0}]");
    if (value.IsValidValue())
        xStringBlindFormat(out, pPattern, s_aszLabels[value.GetValue()]);
    else
        xStringBlindFormat(out, pPattern, xUInt(value.GetValue()));
}

template struct xSTStringFormat<xCTriBool, char>;
template struct xSTStringFormat<xCTriBool, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection: three boolean properties that the editor shows as one radio group.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

xREGISTER_CLASS(xCTriBool);

void xCTriBool::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // At most one getter is true at a time, and none is for a value outside the enum.
    xMETA_PROPERTY(oClass, 0x05B175C1, UiGetIsDefault, UiSetIsDefault).SetLabel("Default"_xs);
    xMETA_PROPERTY(oClass, 0x05B175ED, UiGetIsTrue, UiSetIsTrue).SetLabel("True"_xs);
    xMETA_PROPERTY(oClass, 0x05B175EF, UiGetIsFalse, UiSetIsFalse).SetLabel("False"_xs);
}
