// The script context: forwarding to the installed language, and the answers
// without one.
#include "Common/Game/Scripts/xScriptContext.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Streams/xFileBinaryStream.h"

// Gives scripts one interface whatever language runs them: each operation hands this context and
// its arguments to ms_pLanguage. Values to be set are first turned into an xCVariant and all go
// through _SetVar. Without a language the object stays usable: setting, listing and updating do
// nothing, reading an integer gives 0, and running a function or loading text gives false. Each
// load resets the error flag, and Terminate resets the loaded flag.
xREGISTER_CLASS(xCScriptContext);

namespace
{
// Whether the file can be read, and whether it holds anything.
bool _ReadIsEmpty(xCTStr<char> const& path, bool& empty)
{
    xCFileBinaryStream oFile;
    if (!oFile.OpenAsRead(path))
        return false;
    unsigned char u8First = 0;
    // Trying to read one byte is the test: a file of 0 bytes fails it and counts as empty, one of
    // 1 byte passes. The output is written only if the file could be opened, so callers must check
    // the result first.
    empty = !oFile.Read(&u8First, 1);
    oFile.Close();
    return true;
}
} // namespace

// The class comes from the object itself, so the pair names its metaclass even though the caller
// knows it only as xISerializable.
xCTypedPtr xCScriptContext::_Typed(xISerializable& object) { return xCTypedPtr(&object, object.GetMetaClass()); }

void xCScriptContext::Initialize()
{
    if (ms_pLanguage)
        ms_pLanguage->Initialize(*this);
}

bool xCScriptContext::LoadScriptFile(xCTStr<char> const& path, xCTStr<char> const& prefix)
{
    // Cleared before the language runs, so an error left by an earlier load is not taken for one
    // of this load.
    m_bError = false;
    if (ms_pLanguage)
        return ms_pLanguage->LoadScriptFile(*this, path, prefix);
    bool bEmpty = false;
    // With no language, an empty file counts as loaded because there is nothing to run. A file
    // with content, or one that can't be opened, gives false. The prefix plays no part here.
    return _ReadIsEmpty(path, bEmpty) && bEmpty;
}

bool xCScriptContext::LoadScriptText(xCTStr<char> const& name, xCTStr<char> const& text)
{
    m_bError = false;
    // Unlike a file, text is refused without a language even when it is empty.
    return ms_pLanguage && ms_pLanguage->LoadScriptText(*this, name, text);
}

// The ten public setters end here. The member flag chooses between the context's member variables
// and the globals, and without a language the value is dropped silently.
void xCScriptContext::_SetVar(bool member, xCTStr<char> const& name, xCVariant const& value)
{
    if (!ms_pLanguage)
        return;
    if (member)
        ms_pLanguage->SetMemberVar(*this, name, value);
    else
        ms_pLanguage->SetGlobalVar(*this, name, value);
}

namespace
{
// The variant takes its type from T, so the setters must pass exactly the type the script should
// see: float, int or xCTString<char>. Objects don't come this way; their variant is built from an
// xCTypedPtr.
template <class T>
xCVariant _Value(T const& value)
{
    xCVariant oValue;
    oValue.ConstructCopy(value);
    return oValue;
}
} // namespace

void xCScriptContext::SetMemberVar(xCTStr<char> const& name, xISerializable& object)
{
    _SetVar(true, name, xCVariant(_Typed(object)));
}
void xCScriptContext::SetMemberVar(xCTStr<char> const& name, xCTypedPtr const& object)
{
    _SetVar(true, name, xCVariant(object));
}
void xCScriptContext::SetMemberVar(xCTStr<char> const& name, float value) { _SetVar(true, name, _Value(value)); }
void xCScriptContext::SetMemberVar(xCTStr<char> const& name, xCTStr<char> const& value)
{
    // The text is first made into an xCTString, so the variant is given a string object and not
    // the caller's xCTStr.
    _SetVar(true, name, _Value(xCTString<char>(value)));
}
void xCScriptContext::SetMemberVar(xCTStr<char> const& name, int value) { _SetVar(true, name, _Value(value)); }

void xCScriptContext::SetGlobalVar(xCTStr<char> const& name, xISerializable& object)
{
    _SetVar(false, name, xCVariant(_Typed(object)));
}
void xCScriptContext::SetGlobalVar(xCTStr<char> const& name, xCTypedPtr const& object)
{
    _SetVar(false, name, xCVariant(object));
}
void xCScriptContext::SetGlobalVar(xCTStr<char> const& name, float value) { _SetVar(false, name, _Value(value)); }
void xCScriptContext::SetGlobalVar(xCTStr<char> const& name, xCTStr<char> const& value)
{
    _SetVar(false, name, _Value(xCTString<char>(value)));
}
void xCScriptContext::SetGlobalVar(xCTStr<char> const& name, int value) { _SetVar(false, name, _Value(value)); }

void xCScriptContext::ListMembers(xCTVector<xCScriptVar>& members) const
{
    // Without a language the vector is left as it came, not emptied, so entries from an earlier
    // call would remain.
    if (ms_pLanguage)
        ms_pLanguage->ListMembers(*this, members);
}

void xCScriptContext::ListGlobals(xCTVector<xCScriptVar>& globals) const
{
    if (ms_pLanguage)
        ms_pLanguage->ListGlobals(*this, globals);
}

int xCScriptContext::GetIntMemberVar(xCTStr<char> const& name) const
{
    // A result of 0 may be a stored value or the lack of a language; the caller can't tell which.
    return ms_pLanguage ? ms_pLanguage->GetIntMemberVar(*this, name) : 0;
}

bool xCScriptContext::ExecuteMemberFunction(xCTStr<char> const& name, bool flag)
{
    // False covers both a missing language and a language that reports failure.
    return ms_pLanguage && ms_pLanguage->ExecuteMemberFunction(*this, name, flag);
}

void xCScriptContext::Update(xSTime const& time)
{
    if (ms_pLanguage)
        ms_pLanguage->Update(*this, time);
}

void xCScriptContext::Terminate()
{
    // The language ends its work before the flag changes. The flag is cleared even without a
    // language, so the context never counts as loaded after this call.
    if (ms_pLanguage)
        ms_pLanguage->Terminate(*this);
    m_bLoaded = false;
}
