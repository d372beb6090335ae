// The script context: what the engine asks of a script language, and the
// one place where a language plugs in (xIScriptLanguage, installed once).
// Without a language the context accepts only empty scripts and runs
// nothing: no script is ever loaded.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

class xCScriptContext;
struct xSTime;

// One variable of a script: a name and a value whose type is an int, a
// float, a text (xCTString<char>) or any other.
class xCScriptVar
{
public:
    xCTString<char> m_sName;
    xCVariant m_oValue;
};

// A script language behind the contexts. It owns what the handle points to
// and sets the context's loaded and error flags.
class xIScriptLanguage
{
public:
    virtual ~xIScriptLanguage() = default;

    virtual void Initialize(xCScriptContext& context) = 0;
    virtual bool LoadScriptFile(xCScriptContext& context, xCTStr<char> const& path, xCTStr<char> const& prefix) = 0;
    virtual bool LoadScriptText(xCScriptContext& context, xCTStr<char> const& name, xCTStr<char> const& text) = 0;
    // The value is an int, a float, a text (xCTString<char>) or a typed pointer.
    virtual void SetMemberVar(xCScriptContext& context, xCTStr<char> const& name, xCVariant const& value) = 0;
    virtual void SetGlobalVar(xCScriptContext& context, xCTStr<char> const& name, xCVariant const& value) = 0;
    virtual void ListMembers(xCScriptContext const& context, xCTVector<xCScriptVar>& members) const = 0;
    virtual void ListGlobals(xCScriptContext const& context, xCTVector<xCScriptVar>& globals) const = 0;
    virtual int GetIntMemberVar(xCScriptContext const& context, xCTStr<char> const& name) const = 0;
    virtual bool ExecuteMemberFunction(xCScriptContext& context, xCTStr<char> const& name, bool flag) = 0;
    virtual void Update(xCScriptContext& context, xSTime const& time) = 0;
    virtual void Terminate(xCScriptContext& context) = 0;
};

class xCScriptContext : public xISerializable
{
    xMETA_CLASS(xCScriptContext, xISerializable, 0x00001711u);

public:
    // The language of every context; null for none.
    static void InstallLanguage(xIScriptLanguage* language) { ms_pLanguage = language; }
    static xIScriptLanguage* GetLanguage() { return ms_pLanguage; }

    void Initialize();
    // Without a language: false for a missing or unreadable file, true for
    // an empty one, false for any other; the error flag is cleared first.
    bool LoadScriptFile(xCTStr<char> const& path, xCTStr<char> const& prefix);
    bool LoadScriptText(xCTStr<char> const& name, xCTStr<char> const& text);
    void SetMemberVar(xCTStr<char> const& name, xISerializable& object);
    void SetMemberVar(xCTStr<char> const& name, xCTypedPtr const& object);
    void SetMemberVar(xCTStr<char> const& name, float value);
    void SetMemberVar(xCTStr<char> const& name, xCTStr<char> const& value);
    void SetMemberVar(xCTStr<char> const& name, int value);
    void SetGlobalVar(xCTStr<char> const& name, xISerializable& object);
    void SetGlobalVar(xCTStr<char> const& name, xCTypedPtr const& object);
    void SetGlobalVar(xCTStr<char> const& name, float value);
    void SetGlobalVar(xCTStr<char> const& name, xCTStr<char> const& value);
    void SetGlobalVar(xCTStr<char> const& name, int value);
    void ListMembers(xCTVector<xCScriptVar>& members) const;
    void ListGlobals(xCTVector<xCScriptVar>& globals) const;
    int GetIntMemberVar(xCTStr<char> const& name) const;
    // True when the function ran.
    bool ExecuteMemberFunction(xCTStr<char> const& name, bool flag);
    void Update(xSTime const& time);
    // Clears the loaded flag.
    void Terminate();

    bool IsLoaded() const { return m_bLoaded; }
    bool HasError() const { return m_bError; }
    bool GetOption() const { return m_bOption; }
    void SetOption(bool option) { m_bOption = option; }
    void SetLoaded(bool loaded) { m_bLoaded = loaded; }
    void SetError(bool error) { m_bError = error; }
    void* GetHandle() const { return m_pHandle; }
    void SetHandle(void* handle) { m_pHandle = handle; }
    xCTString<char> const& GetName() const { return m_sName; }
    void SetName(xCTStr<char> const& name) { m_sName = name; }

private:
    static xCTypedPtr _Typed(xISerializable& object);
    void _SetVar(bool member, xCTStr<char> const& name, xCVariant const& value);

    inline static xIScriptLanguage* ms_pLanguage = nullptr;

    xCTString<char> m_sName;
    void* m_pHandle = nullptr;
    bool m_bLoaded = false;
    bool m_bError = false;
    bool m_bOption = false;
};
