// The cinematic: its owned blocs, their order, data load and unload, the
// stored form and the checks of the spans against the duration.
#include "Common/Animation/Cinematics/xCinematic.h"

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xNativeMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Shading/xGfxId.h"

#include <cmath>
#include <cstdlib>

// Owns a list of blocs and carries them through their life: read or cloned in, tied to this
// cinematic, data loaded, unloaded and at last deleted. m_bBlocsDataLoaded links these steps: it
// makes loading and unloading run once per change, and tells AddBloc whether a newcomer must load
// at once. List order is line, then start time, and is renewed by saving, by line moves and by
// adding to a loaded cinematic.
xREGISTER_CLASS(xCCinematic);

namespace
{
// Nothing to do at start-up; kept so that the unit's start-up order stays as it was.
void _xCineBuildInfos(bool) {}
xCGlobalFunction _xCineBuildInfos_GlobFunc(&_xCineBuildInfos, 3000, "_xCineBuildInfos");

// Where the editor keeps the cinematic window's last dock.
[[maybe_unused]] constexpr xCTStr<char> c_sCineWindowLastDock = "CineWindow.LastDock"_xs;
[[maybe_unused]] xUInt32 const g_u32CineTimeGfxId = xCGfxId::BuildId("time"_xs);

// qsort's comparator over the bloc order.
int _xCompareBlocs(void const* a, void const* b)
{
    xICineBloc const* pA = *static_cast<xICineBloc* const*>(a);
    xICineBloc const* pB = *static_cast<xICineBloc* const*>(b);
    // The sort function takes references to pointers, so the two elements are first read into
    // named locals.
    return _xCCinematicSortBlocsByLine(pA, pB);
}

// "Cine bloc <name><rest>", from the owner.
void _xAddCheckEntry(xCGameReport& report, xCTStr<char> const& rest, xICineBloc const& bloc, xIGameAtom const* owner)
{
    // The rest brings its own leading space: a bloc named Shake gives "Cine bloc Shake ends before
    // zero".
    xCTString<char> sText("Cine bloc "_xs);
    xCTString<char> sName;
    bloc.BuildBlocName(sName);
    sText.AddStr(sName);
    sText.AddStr(rest);
    report.AddEntry(xSGameReportLevel::eError, sText, 0, static_cast<void const*>(nullptr)).SetSource(owner);
}
} // namespace

int _xCCinematicSortBlocsByLine(xICineBloc const*& a, xICineBloc const*& b)
{
    int const iLines = static_cast<int>(a->m_uLine - b->m_uLine);
    if (iLines != 0)
        return iLines;
    if (a->m_fStartTime < b->m_fStartTime)
        return -1;
    if (a->m_fStartTime > b->m_fStartTime)
        return 1;
    // Also reached when a start time is NaN, since both comparisons are then false.
    return 0;
}

void xCCinematic::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Cinematic"_xs).Icon(xIcons::Cinematic).Version(1, 2);
}

// Members are built in declaration order, the player before m_oContext, so the player's
// constructor must not read the context through this reference.
xCCinematic::xCCinematic() : m_oPlayer(*this) {}

// The blocs go while the player and the context still exist, because members are destroyed after
// this body.
xCCinematic::~xCCinematic() { _DeleteBlocs(); }

void xCCinematic::_DeleteBlocs()
{
    for (xICineBloc* pBloc : m_vpBlocs)
        delete pBloc;
    m_vpBlocs.Clear();
}

bool xCCinematic::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving reorders the live list, not a copy. Loading deletes the present blocs first, so
    // pointers to them held elsewhere end here.
    if (bSaving)
        SortBlocsByLine();
    else
        _DeleteBlocs();
    bool const bRead = xSTSerialize<xCTVector<xICineBloc*>>::Serialize(serializer, m_vpBlocs, "m_vpBlocs");
    if (!bSaving)
    {
        // Null entries must go before the loop below, which dereferences each one.
        xRemoveNullObjects(m_vpBlocs);
        bool const bTaken = xTakeLoadedObjects(serializer, m_vpBlocs);
        // The owner is set before the failure test, so even after a failed read the blocs left in
        // the list point to this cinematic.
        for (xICineBloc* pBloc : m_vpBlocs)
            pBloc->SetCinematic(this);
        if (!bRead || !bTaken)
            return false;
    }
    else if (!bRead)
        return false;
    // Minor 0 holds the blocs alone, minor 1 adds the duration, minor 2 the flag. A value not
    // stored keeps what the object had, so a new cinematic read from minor 0 lasts 5 seconds.
    xUInt32 const uMinor = bSaving ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (bSaving || uMinor >= 1)
    {
        // The test that follows is written as a negated >= so that NaN, for which every comparison
        // is false, also becomes 0.
        if (!serializer.Serialize(m_fDuration, "m_fDuration"))
            return false;
        // A negative length would end every play at once; damaged data counts as endless.
        if (!bSaving && !(m_fDuration >= 0.0f))
            m_fDuration = 0.0f;
    }
    return !(bSaving || uMinor >= 2) || serializer.Serialize(m_bSavedFlag, "m_bSavedFlag");
}

bool xCCinematic::CopyFrom(xCCinematic const& other)
{
    _DeleteBlocs();
    bool bAll = true;
    for (xICineBloc const* pSource : other.m_vpBlocs)
    {
        xISerializable* pCopy = nullptr;
        xICineBloc* pBloc = nullptr;
        // A clone arrives as the serializable base. The cast confirms that it is a bloc; if it is
        // not, pBloc stays null while pCopy still has to be deleted.
        if (xISerializable::CloneObject(*pSource, pCopy))
            pBloc = dynamic_cast<xICineBloc*>(pCopy);
        if (!pBloc)
        {
            delete pCopy;
            // One failed clone does not stop the copy: with the second of three failing, two blocs
            // arrive and the result is false.
            bAll = false;
            continue;
        }
        pBloc->SetCinematic(this);
        m_vpBlocs.AddCopy(pBloc);
    }
    m_fDuration = other.m_fDuration;
    m_bSavedFlag = other.m_bSavedFlag;
    return bAll;
}

void xCCinematic::LoadBlocsData()
{
    if (m_bBlocsDataLoaded)
        return;
    // The count is read anew on each pass and the flag is set only after the loop, so a bloc added
    // by another's load is appended by AddBloc and loaded here, once.
    for (unsigned i = 0; i < m_vpBlocs.GetCount(); ++i)
        m_vpBlocs[i]->_LoadData();
    m_bBlocsDataLoaded = true;
}

void xCCinematic::UnloadBlocsData()
{
    if (!m_bBlocsDataLoaded)
        return;
    for (unsigned i = 0; i < m_vpBlocs.GetCount(); ++i)
        m_vpBlocs[i]->_UnloadData();
    m_bBlocsDataLoaded = false;
}

void xCCinematic::OnPostGameRegister()
{
    for (unsigned i = 0; i < m_vpBlocs.GetCount(); ++i)
        m_vpBlocs[i]->_OnPostGameRegister();
}

void xCCinematic::AddBloc(xICineBloc& bloc)
{
    m_vpBlocs.AddCopy(&bloc);
    bloc.SetCinematic(this);
    // Before the data load the bloc is just appended, and LoadBlocsData reaches it later.
    if (!m_bBlocsDataLoaded)
        return;
    bloc._LoadData();
    SortBlocsByLine();
}

void xCCinematic::RemoveBloc(xICineBloc& bloc)
{
    // An active bloc is exited before its data goes, so Exiting can still use what LoadData set
    // up.
    if (bloc.IsActive())
        bloc._Exiting(xSTime::Null);
    bloc._UnloadData();
    unsigned const uIndex = m_vpBlocs.Find(&bloc);
    // An index at or past the count means the bloc was not in the list. The bloc is not deleted in
    // either case.
    if (uIndex < m_vpBlocs.GetCount())
        m_vpBlocs.Remove(uIndex);
}

void xCCinematic::SortBlocsByLine()
{
    // qsort is not stable: blocs with equal line and start may change places between sorts.
    if (m_vpBlocs.GetCount() > 1)
        std::qsort(m_vpBlocs.GetData(), m_vpBlocs.GetCount(), sizeof(xICineBloc*), &_xCompareBlocs);
}

void xCCinematic::MoveBlocUp(xICineBloc& bloc)
{
    // The line is unsigned; going below 0 would wrap to 4294967295 and send the bloc to the end.
    if (bloc.m_uLine == 0)
        return;
    --bloc.m_uLine;
    SortBlocsByLine();
}

void xCCinematic::MoveBlocDown(xICineBloc& bloc)
{
    ++bloc.m_uLine;
    SortBlocsByLine();
}

unsigned xCCinematic::GetMaxBlocLine() const
{
    unsigned uMax = 0;
    for (xICineBloc const* pBloc : m_vpBlocs)
        if (pBloc->m_uLine > uMax)
            uMax = pBloc->m_uLine;
    return uMax;
}

unsigned xCCinematic::CountBlocsOfType(unsigned int classId) const
{
    unsigned uCount = 0;
    for (xICineBloc const* pBloc : m_vpBlocs)
        if (pBloc->GetClassId() == classId)
            ++uCount;
    return uCount;
}

xICineBloc* xCCinematic::FindBlocByName(xCTStr<char> const& name) const
{
    // Compares the stored name, not the short name BuildBlocName falls back to. Names need not be
    // unique; the first in list order is returned.
    for (xICineBloc* pBloc : m_vpBlocs)
        if (pBloc->m_sBlocName.Equals(name))
            return pBloc;
    return nullptr;
}

void xCCinematic::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* owner) const
{
    for (xICineBloc const* pBloc : m_vpBlocs)
    {
        float const fStart = pBloc->m_fStartTime;
        float const fDuration = pBloc->GetDuration();
        // Infinities count here as well as NaN. The span tests are skipped then, but the bloc's
        // own check still runs.
        if (!std::isfinite(fStart) || !std::isfinite(fDuration))
            _xAddCheckEntry(report, " has a time that is not a number"_xs, *pBloc, owner);
        else
        {
            // A bloc may start before zero if it reaches zero: start -1 with length 2 passes,
            // start -3 with length 2 ends at -1 and is reported.
            if (fStart + fDuration < 0.0f)
                _xAddCheckEntry(report, " ends before zero"_xs, *pBloc, owner);
            // A start equal to the duration is already too late: with 5 seconds, 5 is reported and
            // 4.9 passes, even if the bloc runs on past the end.
            if (!(fStart < m_fDuration))
                _xAddCheckEntry(report, " stats after duration"_xs, *pBloc, owner);
        }
        pBloc->GameCheck(type, report, owner);
    }
}

void xCCinematic::GetAllBlocClasses(xCTVector<xIMetaClass const*>& classes)
{
    xCTRegisterClass<xICineBloc>::MetaClass()->ComputeInheritedClasses(classes, true);
}

void _xCineBlocContextStackAppend(xCTString<char>& text, void const* bloc)
{
    // The cast from void adjusts nothing, so callers must pass the address as an xICineBloc
    // pointer, not as a pointer to another of the object's base classes.
    xICineBloc const* const pBloc = static_cast<xICineBloc const*>(bloc);
    text.AddStr(pBloc->GetMetaClass()->GetName());
    text.AddStr(" '"_xs);
    text.AddStr(pBloc->m_sBlocName);
    text.AddChar('\'');
}

bool xFloatSetterMethodSelector(xIMetaMethod const& method)
{
    xIMetaType const* const pResult = method.GetResult().GetValueType();
    // A method without result may show a null type or the void type; both are accepted.
    if ((pResult && pResult != _xGetVoidMetaType()) || method.GetArgumentCount() != 1)
        return false;
    xIMetaType const* const pType = method.GetArgument(0)->GetValueType();
    return pType && pType->GetId() == xSTNativeClass<float>::c_u32Id;
}
