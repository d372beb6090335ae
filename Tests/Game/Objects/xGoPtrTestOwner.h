// A small owner of object references for tests: named test objects in named
// contexts, the contexts it lists as loaded, and a log of what it was asked
// and told.
#pragma once

#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtr.h"

#include <map>
#include <string>
#include <vector>

class xCGoPtrTestGo : public xCGameObject
{
    xMETA_CLASS(xCGoPtrTestGo, xCGameObject, 0x7A3F0001u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xCGoPtrTestGo(char const* name = "") { SetGoName(xCTStr<char>(name)); }
};

// Another class, to show that typed access checks the target's class.
class xCGoPtrOtherTestGo : public xCGameObject
{
    xMETA_CLASS(xCGoPtrOtherTestGo, xCGameObject, 0x7A3F0002u);

public:
    explicit xCGoPtrOtherTestGo(char const* name = "") { SetGoName(xCTStr<char>(name)); }
};

class xCGoPtrTestOwner : public xIGoPtrOwner
{
public:
    static std::string Text(xCTStr<char> const& text) { return std::string(text.Sz(), text.GetLength()); }

    void Add(std::string const& context, xCGameObject& object) { m_oContexts[context].push_back(&object); }

    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const override
    {
        auto const it = m_oContexts.find(Text(context));
        if (it == m_oContexts.end())
            return {};
        return xCTBuffer<xCGameObject* const>(it->second.data(), unsigned(it->second.size()));
    }
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override
    {
        m_vAsked.push_back(Text(context) + "|" + Text(name));
        if (name.IsEmpty())
            return nullptr;
        for (xCGameObject* pObject : GetSelectableGoList(context))
            if (pObject->GetGoName().Equals(name))
                return pObject;
        return nullptr;
    }
    void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const override
    {
        for (std::string const& sContext : m_vLoaded)
            lister.AddContext(xCTStr<char>(sContext.c_str()));
    }
    // "+<reason>" when told of a target, "-<reason>" when told of its loss.
    void GoPtrResolved(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& reference) override
    {
        _Log('+', reason, reference);
    }
    void GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& reference) override
    {
        _Log('-', reason, reference);
    }

    // Takes the log and the questions, leaving both empty.
    std::string TakeLog()
    {
        std::string sLog;
        sLog.swap(m_sLog);
        return sLog;
    }
    std::vector<std::string> TakeAsked()
    {
        std::vector<std::string> vAsked;
        vAsked.swap(m_vAsked);
        return vAsked;
    }

    std::map<std::string, std::vector<xCGameObject*>> m_oContexts;
    std::vector<std::string> m_vLoaded;

private:
    void _Log(char sign, xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& reference)
    {
        if (!m_sLog.empty())
            m_sLog += ' ';
        m_sLog += sign;
        m_sLog += char('0' + int(reason));
        // The target is held while the owner is told either way.
        if (!reference.GetTarget())
            m_sLog += "(no target)";
    }

    std::string m_sLog;
    mutable std::vector<std::string> m_vAsked;
};

// Keeps the process-wide default context of a test and restores it after.
class xCGoPtrDefaultContextScope
{
public:
    explicit xCGoPtrDefaultContextScope(xCTStr<char> const& context) : m_sSaved(xIGoPtr::GetDefaultContext())
    {
        m_sSavedTarget = g_sGoPtrDefaultTargetName;
        xIGoPtr::SetDefaultContext(context);
    }
    ~xCGoPtrDefaultContextScope()
    {
        xIGoPtr::SetDefaultContext(m_sSaved);
        g_sGoPtrDefaultTargetName = m_sSavedTarget;
    }

private:
    xCTString<char> m_sSaved;
    xCTString<char> m_sSavedTarget;
};
