// Test doubles of the member kinds whose typed forms live elsewhere: a
// property that only says whether it has accessors, a method with a number of
// arguments, an adapter giving a fixed API, and a document writer that keeps
// its calls as text lines.
#pragma once

#include "Common/Basis/Documentation/xDocWriter.h"
#include "Common/Basis/Editing/xMetaAdapter.h"
#include "Common/Basis/Reflection/xMetaFunction.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaProperty.h"

#include <string>
#include <vector>

// Supplies minimal members for the static constructors of the test classes, and a writer whose
// output can be compared line by line. The property, method, function and adapter answer from
// constructor arguments or fixed values and do no real work. In the writer, the block operations
// pass through _Add into m_vLines, while the two styling calls only return their text.
class xCTestProperty : public xIMetaProperty
{
public:
    xCTestProperty(bool hasGetter, bool hasSetter) : m_bGetter(hasGetter), m_bSetter(hasSetter) {}
    bool HasGetter() const override { return m_bGetter; }
    bool HasSetter() const override { return m_bSetter; }

private:
    bool m_bGetter;
    bool m_bSetter;
};

class xCTestMethod : public xIMetaMethod
{
public:
    explicit xCTestMethod(unsigned argumentCount = 0)
    {
        // Adds one argument per count, so a method registered with two argument names needs a
        // count of 2.
        for (unsigned i = 0; i < argumentCount; ++i)
            AddArgument();
    }
    bool IsConst() const override { return false; }
    // Reports failure without reading the arguments or writing the result.
    bool Invoke(void*, xCTBuffer<xCVariant> const&, xCVariant*) const override { return false; }
};

class xCTestFunction : public xIMetaFunction
{
public:
    bool Invoke(xCTBuffer<xCVariant> const&, xCVariant*) const override { return false; }
};

class xCTestAdapter : public xIMetaAdapter
{
public:
    // Both pointers are kept as given and never deleted here, so what they point to must outlive
    // the adapter. Without a second argument GetApiPtr returns null.
    explicit xCTestAdapter(xIMetaClass const* api, void* apiObject = nullptr) : m_pApi(api), m_pApiObject(apiObject) {}
    xIMetaClass const* GetApiMetaClass() const override { return m_pApi; }
    void* GetApiPtr() const override { return m_pApiObject; }

private:
    xIMetaClass const* m_pApi;
    void* m_pApiObject;
};

// Each call becomes one line: the operation's name and its texts joined by "|".
class xCRecordingDocWriter : public xIDocWriter
{
public:
    xCRecordingDocWriter() : xIDocWriter(m_sOut) {}

    // Grows in call order and is never cleared here, so a test that wants a fresh record needs a
    // new writer.
    std::vector<std::string> m_vLines;

    void BeginDoc() override { _Add("BeginDoc", {}); }
    void H1(xCTStr<char> const& t) override { _Add("H1", {t}); }
    void H2(xCTStr<char> const& t) override { _Add("H2", {t}); }
    void H3(xCTStr<char> const& t) override { _Add("H3", {t}); }
    // Bold and italic text comes back unmarked and adds no line of its own; it shows up only
    // inside the line of the call it is then passed to.
    xCTString<char> GetBold(xCTStr<char> const& t) override { return xCTString<char>(t); }
    xCTString<char> GetItalic(xCTStr<char> const& t) override { return xCTString<char>(t); }
    void ListBegin() override { _Add("ListBegin", {}); }
    void ListEntry(xCTStr<char> const& t) override { _Add("ListEntry", {t}); }
    void ListEnd() override { _Add("ListEnd", {}); }
    void Line(xCTStr<char> const& t) override { _Add("Line", {t}); }
    void TitleLink(xCTStr<char> const& a, xCTStr<char> const& t) override { _Add("TitleLink", {a, t}); }
    void ArrayBegin(xCTStr<char> const& a, xCTStr<char> const& b, xCTStr<char> const& c, xCTStr<char> const& d,
                    xCTStr<char> const& e) override
    {
        _Add("ArrayBegin", {a, b, c, d, e});
    }
    void ArrayLine(xCTStr<char> const& a, xCTStr<char> const& b, xCTStr<char> const& c, xCTStr<char> const& d,
                   xCTStr<char> const& e) override
    {
        _Add("ArrayLine", {a, b, c, d, e});
    }
    void ArrayEnd() override { _Add("ArrayEnd", {}); }
    void AbsoluteImage(xCTStr<char> const& p) override { _Add("AbsoluteImage", {p}); }
    void EndDoc() override { _Add("EndDoc", {}); }

private:
    // TitleLink with "a" and "t" gives "TitleLink|a|t", and an operation without texts gives its
    // bare name. An empty text still gets its bar, so the number of bars tells the number of
    // texts.
    void _Add(char const* operation, std::initializer_list<xCTStr<char>> texts)
    {
        std::string sLine(operation);
        for (xCTStr<char> const& sText : texts)
        {
            sLine += '|';
            // Appends by length, so the copy does not depend on a terminating zero.
            sLine.append(sText.Sz(), sText.GetLength());
        }
        m_vLines.push_back(sLine);
    }

    xCTString<char> m_sOut;
};
