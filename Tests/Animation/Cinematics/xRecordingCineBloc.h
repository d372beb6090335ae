// Blocs for the cinematic tests that write what the player hands them to a
// shared trace: (event, bloc name, delta, total).
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Kernel/Time/xTime.h"

#include <string>
#include <vector>

// Lets a test play blocs and then read back, in call order, what the player did with them. A
// template wraps a bloc base class and appends an entry for each callback, and two concrete
// classes apply it to blocs with a duration and to instant ones. They write to one shared vector,
// which nothing here empties, so entries stay until a test clears them.
struct xSCineTraceEntry
{
    char m_cEvent; // 'E'nter, 'U'pdate, 'X'exit, 'L'oad, 'u'nload, 'N'amed event
    std::string m_sBloc;
    float m_fDelta;
    float m_fTotal;
};

inline std::vector<xSCineTraceEntry>& xCineTrace()
{
    // The function is inline, so the whole test program shares this one vector, whichever source
    // file calls it.
    static std::vector<xSCineTraceEntry> s_vTrace;
    return s_vTrace;
}

template <class TBase>
class xCTRecordingBlocOf : public TBase
{
public:
    using TBase::TBase;

    void Record(char event, float delta = 0.0f, float total = 0.0f) const
    {
        // The base is a template parameter, so its members need this-> to be found.
        xCineTrace().push_back({event, this->m_sBlocName.Sz(), delta, total});
    }
    void BuildShortName(xCTString<char>& name) const override { name = "Rec"; }
    void LoadData() override
    {
        // The base runs first, so an entry means that its step has already returned.
        TBase::LoadData();
        Record('L');
    }
    void UnloadData() override
    {
        TBase::UnloadData();
        Record('u');
    }
    void Entering(xSTime const& time) override
    {
        TBase::Entering(time);
        Record('E', time.m_fDelta, time.m_fTotal);
    }
    // Unlike entering and exiting, an update is recorded without a call to the base.
    void Update(xSTime const& time) override { Record('U', time.m_fDelta, time.m_fTotal); }
    void Exiting(xSTime const& time) override
    {
        TBase::Exiting(time);
        Record('X', time.m_fDelta, time.m_fTotal);
    }
    void OnEvent(xCGameNamedEvent const&) override { Record('N'); }
};

class xCRecordingCineBloc : public xCTRecordingBlocOf<xIDurationCineBloc>
{
    xMETA_CLASS(xCRecordingCineBloc, xIDurationCineBloc, 0x7E5C1E01u);

public:
    static void StaticConstructor(xCMetaClass&) {}

    xCRecordingCineBloc() : xCTRecordingBlocOf<xIDurationCineBloc>(1.0f) {}
    xCRecordingCineBloc(char const* name, float start, float duration, unsigned line = 0)
        : xCTRecordingBlocOf<xIDurationCineBloc>(duration)
    {
        m_sBlocName = name;
        m_fStartTime = start;
        m_uLine = line;
    }
};

class xCRecordingInstantCineBloc : public xCTRecordingBlocOf<xIInstantCineBloc>
{
public:
    xCRecordingInstantCineBloc(char const* name, float start)
    {
        m_sBlocName = name;
        m_fStartTime = start;
    }
};
