// Properties: the name and label guessed from the accessor names.
#include "Common/Basis/Reflection/xMetaProperty.h"

#include <string>

void xIMetaProperty::Clear()
{
    m_sLabel = c_sEmptyA;
    xIMetaField::Clear();
}

static bool _xStartsWith(xCTStr<char> const& view, xCTStr<char> const& prefix)
{
    return view.GetLength() >= prefix.GetLength() && std::char_traits<char>::compare(view.Sz(), prefix.Sz(), prefix.GetLength()) == 0;
}

static void _xRemovePrefix(xCTStr<char>& view, xCTStr<char> const& prefix)
{
    if (_xStartsWith(view, prefix))
        view = view + prefix.GetLength();
}

void xIMetaProperty::GuessPropertyNameAndLabel(xCTStr<char> const& getter, xCTStr<char> const& setter)
{
    xCTStr<char> sGetter = getter;
    xCTStr<char> sSetter = setter;
    for (xCTStr<char> const& sPrefix : {"UI_"_xs, "Ui_"_xs, "UI"_xs, "Ui"_xs, "Sc_"_xs})
    {
        _xRemovePrefix(sGetter, sPrefix);
        _xRemovePrefix(sSetter, sPrefix);
    }
    if (_xStartsWith(sGetter, "Get"_xs))
        _xRemovePrefix(sGetter, "Get"_xs);
    else
        _xRemovePrefix(sGetter, "Is"_xs);
    _xRemovePrefix(sSetter, "Set"_xs);

    xCTStr<char> const& sFullName = setter.IsEmpty() ? getter : setter;
    SetName(sFullName);
    if (!(sGetter == sSetter))
    {
        m_sLabel = sFullName;
        SetLabel(sFullName);
        return;
    }
    xCTString<char> sLabel;
    for (unsigned i = 0; i < sGetter.GetLength(); ++i)
    {
        char const c = sGetter.Sz()[i];
        if (i > 0 && c >= 'A' && c <= 'Z')
        {
            sLabel._AddChar(' ');
            sLabel._AddChar(char(c - 'A' + 'a'));
        }
        else
            sLabel._AddChar(c);
    }
    m_sLabel = sLabel;
    SetLabel(m_sLabel);
}
