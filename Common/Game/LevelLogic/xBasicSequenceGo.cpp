// The basic sequence and its elements: stored forms, entering and judging
// codes, the time limit and the editor's list operations.
#include "Common/Game/LevelLogic/xBasicSequenceGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/LevelLogic/xLogicSignals.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"

// Recognises codes entered one character at a time under a time limit and fires signals for the
// outcome. Characters come in through AddElementToSequence and gather in m_sCurrentSequence;
// _CheckSequence compares that text with the codes in m_vElements, and either a match or _Fail
// empties it and ends the run. No separate flag marks a running sequence: it runs while
// m_fRemainingTime is above zero, and GameUpdateSignal counts that down once GameStart has joined
// the scheduler step. The sequence owns its elements, so it passes registration, checks and
// unregistration on to them beside its own signals.
xREGISTER_CLASS(xCBasicSequenceElement);
xREGISTER_CLASS(xCBasicSequenceGo);

namespace
{
using xTSequenceStep =
    xCTGameAtomStep<xCBasicSequenceGo, &xCBasicSequenceGo::GameUpdateSignal, xGameAtomSteps::BasicSequenceGo>;

constexpr xCTStr<char> c_sIcon = "Editor/Icon/icon_basic_sequence.png"_xs;
} // namespace

// ---------------------------------------------------------------------------
// The element.

void xCBasicSequenceElement::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sequence Element"_xs).Version(1, 0).Icon(c_sIcon);
    xMETA_ATTRIBUTE(oClass, 0x027C532Fu, m_sSequence);
    xMETA_ATTRIBUTE(oClass, 0x027C62D0u, m_oSequenceValid);
}

// The relay base is constructed before the signal member, so the signal can already refer to it
// here. The sequence behind the relay is set later, through SetRelayOwner.
xCBasicSequenceElement::xCBasicSequenceElement() : m_oSequenceValid(static_cast<xCGoPtrOwnerRelay&>(*this)) {}

bool xCBasicSequenceElement::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_sSequence, "") &&
           xLogicSignals::Serialize(serializer, m_oSequenceValid);
}

void xCBasicSequenceElement::BuildShortName(xCTString<char>& name) const { name = m_sSequence; }

void xCBasicSequenceElement::Trigger(xCGameObject const& sender) { xLogicSignals::Fire(m_oSequenceValid, sender); }

// Tests the registration first, so it may be called repeatedly: the destructor, loading, removal
// and the sequence's own unregistering call it without knowing the signal's state.
void xCBasicSequenceElement::OnGameUnregister()
{
    if (m_oSequenceValid.IsGameRegistered())
        m_oSequenceValid.OnGameUnregister();
}

void xCBasicSequenceElement::GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* source)
{
    m_oSequenceValid.GameCheck(kind, report, source);
}

// ---------------------------------------------------------------------------
// The sequence.

void xCBasicSequenceGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic sequence"_xs).Version(1, 0).Icon(c_sIcon);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    xMETA_METHOD(oClass, 0x028BA451u, Sc_AddElement1);
    xMETA_METHOD(oClass, 0x028BA452u, Sc_AddElement2);
    xMETA_METHOD(oClass, 0x028BA453u, Sc_AddElement3);
    xMETA_METHOD(oClass, 0x028BA454u, Sc_AddElement4);
    xMETA_METHOD(oClass, 0x028BA455u, Sc_StartSequence);
    xMETA_METHOD(oClass, 0x028BA456u, Sc_AbortSequence);
    xMETA_METHOD(oClass, 0x028BA457u, Sc_IsSequenceStarted);
}

xCBasicSequenceGo::xCBasicSequenceGo()
    : m_oSequenceStarted(*this), m_oAnySequenceValid(*this), m_oElement1Added(*this), m_oElement2Added(*this),
      m_oElement3Added(*this), m_oElement4Added(*this), m_oSequenceFailed(*this)
{
    // The countdown runs through xTSequenceStep, which GameStart joins.
    SetGameUpdatable(false);
}

// Elements are unregistered before they are destroyed, so no registered signal outlives its
// element.
xCBasicSequenceGo::~xCBasicSequenceGo()
{
    for (xCBasicSequenceElement* pElement : m_vElements)
        pElement->OnGameUnregister();
    xDestroyOwnedObjects(m_vElements);
}

bool xCBasicSequenceGo::Serialize(xISerializer& serializer)
{
    // Loading can replace the element list, so the signals of the present elements are
    // unregistered first; saving leaves them registered.
    if (!serializer.IsSaving())
        for (xCBasicSequenceElement* pElement : m_vElements)
            pElement->OnGameUnregister();
    bool const bRead =
        xCGameObject::Serialize(serializer) && xLogicSignals::Serialize(serializer, m_oSequenceStarted) &&
        xLogicSignals::Serialize(serializer, m_oAnySequenceValid) &&
        xLogicSignals::Serialize(serializer, m_oElement1Added) && xLogicSignals::Serialize(serializer, m_oElement2Added) &&
        xLogicSignals::Serialize(serializer, m_oElement3Added) && xLogicSignals::Serialize(serializer, m_oElement4Added) &&
        xLogicSignals::Serialize(serializer, m_oSequenceFailed) && serializer.Serialize(m_bStartOnFirstElement, "") &&
        serializer.Serialize(m_bCheckOnEachElement, "") && serializer.Serialize(m_bRestartDelayOnElement, "") &&
        serializer.Serialize(m_fElementDelay, "") && serializer.Serialize(m_uSequenceLength, "") &&
        xSerializeOwnedObjects(serializer, m_vElements, "", false);
    // Freshly loaded elements need this sequence as their relay owner. The loop also runs after a
    // failed read, covering whatever the list then holds; on saving it sets the same owner again.
    for (xCBasicSequenceElement* pElement : m_vElements)
        pElement->SetRelayOwner(this);
    return bRead;
}

void xCBasicSequenceGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
        for (xCBasicSequenceElement* pElement : m_vElements)
            pElement->OnGameRegister(*pScene);
    xLogicSignals::Register(*this, {&m_oAnySequenceValid, &m_oSequenceStarted, &m_oElement1Added, &m_oElement2Added,
                                    &m_oElement3Added, &m_oElement4Added, &m_oSequenceFailed});
}

void xCBasicSequenceGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    for (xCBasicSequenceElement* pElement : m_vElements)
        pElement->OnPostGameRegister();
    xLogicSignals::PostRegister({&m_oAnySequenceValid, &m_oSequenceStarted, &m_oElement1Added, &m_oElement2Added,
                                 &m_oElement3Added, &m_oElement4Added, &m_oSequenceFailed});
}

// Elements and signals leave before the base part, the reverse of OnGameRegister, where the base
// goes first.
void xCBasicSequenceGo::OnGameUnregister()
{
    for (xCBasicSequenceElement* pElement : m_vElements)
        pElement->OnGameUnregister();
    xLogicSignals::Unregister({&m_oAnySequenceValid, &m_oSequenceStarted, &m_oElement1Added, &m_oElement2Added,
                               &m_oElement3Added, &m_oElement4Added, &m_oSequenceFailed});
    xCGameObject::OnGameUnregister();
}

void xCBasicSequenceGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    for (xCBasicSequenceElement* pElement : m_vElements)
        pElement->GameCheck(kind, report, this);
    xLogicSignals::Check(*this, kind, report,
                         {&m_oAnySequenceValid, &m_oSequenceStarted, &m_oElement1Added, &m_oElement2Added,
                          &m_oElement3Added, &m_oElement4Added, &m_oSequenceFailed});
}

void xCBasicSequenceGo::GameStart()
{
    xCGameObject::GameStart();
    m_fRemainingTime = 0.0f;
    // m_bInStep keeps the result of Join, so a repeated start does not join twice and GameStop
    // leaves only a step that was joined.
    if (!m_bInStep && GetScene())
        m_bInStep = xTSequenceStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCBasicSequenceGo::GameStop()
{
    xCGameObject::GameStop();
    m_sCurrentSequence = xCTStr<char>();
    if (m_bInStep && GetScene())
        xTSequenceStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bInStep = false;
}

// Takes one character in a fixed order: start if allowed, announce, store, judge. The element
// signal fires before the test for a running sequence, so it goes out even for a character that is
// then dropped. A character outside '1' to '4' fires no element signal but is still stored while
// the sequence runs.
void xCBasicSequenceGo::AddElementToSequence(char element)
{
    if (m_bStartOnFirstElement && !IsSequenceStarted())
    {
        _Fire(m_oSequenceStarted);
        m_fRemainingTime = m_fElementDelay;
    }
    switch (element)
    {
    case '1': _Fire(m_oElement1Added); break;
    case '2': _Fire(m_oElement2Added); break;
    case '3': _Fire(m_oElement3Added); break;
    case '4': _Fire(m_oElement4Added); break;
    default: break;
    }
    // Still not started when m_bStartOnFirstElement is off, or when m_fElementDelay is not above
    // zero, because starting then leaves no time to run.
    if (!IsSequenceStarted())
    {
#ifdef X_ASSERTIONS
        xLog(xSLogLevel::Warn, "xBasicSequenceGo", "Adding element %c to a sequence not started. Ignoring.", element);
#endif
        return;
    }
    m_sCurrentSequence.AddChar(element);
    if (m_bRestartDelayOnElement)
        m_fRemainingTime = m_fElementDelay;
    // With m_uSequenceLength 4 and the single code "1234", entering 1, 2 and 3 only stores them. A
    // final 4 matches and ends the run; a final 3 gives "1233", matches nothing and fails at once.
    if (m_sCurrentSequence.GetLength() == m_uSequenceLength && !_CheckSequence())
    {
        _Fail();
        return;
    }
    // Lets a code below the full length match as soon as it is complete: "12" fires on its second
    // character, so a longer code beginning with "12" is not reached. A miss here is no failure;
    // the entry goes on.
    if (m_bCheckOnEachElement)
        _CheckSequence();
}

void xCBasicSequenceGo::StartSequence()
{
    _Fire(m_oSequenceStarted);
    m_fRemainingTime = m_fElementDelay;
}

void xCBasicSequenceGo::AbortSequence() { _Fail(); }

// Judges the code as it stands, without waiting for the full length or the time limit, so a partly
// entered code that matches nothing fails.
void xCBasicSequenceGo::CheckValidSequenceOrAbortNow()
{
    if (!_CheckSequence())
        AbortSequence();
}

void xCBasicSequenceGo::RemoveLastElementFromSequence()
{
    unsigned const uLength = m_sCurrentSequence.GetLength();
    if (uLength == 0)
        return;
    // The shortened text gets a string of its own first, so the assignment does not read from the
    // buffer it replaces. "132" has length 3, keeps 2 characters and becomes "13".
    xCTString<char> const sShorter(xCTStr<char>(m_sCurrentSequence.Sz(), uLength - 1));
    m_sCurrentSequence = sShorter;
    if (m_bRestartDelayOnElement)
        m_fRemainingTime = m_fElementDelay;
    if (m_bCheckOnEachElement)
        _CheckSequence();
}

// With a delay of 1.0 and updates of 0.4, the remaining time goes 0.6, 0.2, -0.2, so the third
// update passes the limit. Later updates stop at the first test, which keeps a time-out from being
// handled twice.
void xCBasicSequenceGo::GameUpdateSignal(xSTime const& time)
{
    if (!IsSequenceStarted())
        return;
    m_fRemainingTime -= time.m_fDelta;
    if (IsSequenceStarted() || m_bCheckOnEachElement)
        return;
    if (!_CheckSequence())
        _Fail();
}

// The sequence owns the new element; the caller gets a reference that holds only until the element
// is removed or destroyed.
xCBasicSequenceElement& xCBasicSequenceGo::Ui_AddEntry()
{
    xCBasicSequenceElement* const pElement = new xCBasicSequenceElement();
    m_vElements.AddCopy(pElement);
    _AdoptElement(*pElement);
    return *pElement;
}

void xCBasicSequenceGo::Ui_RemoveIndexedEntry(unsigned index)
{
    if (index >= m_vElements.GetCount())
        return;
    // The pointer is kept aside so that the element can leave the scene and the list before it is
    // destroyed.
    xCBasicSequenceElement* const pElement = m_vElements[index];
    pElement->OnGameUnregister();
    m_vElements.Remove(index);
    xDestroyOwnedObject(pElement);
}

bool xCBasicSequenceGo::Ui_CloneIndexedEntry(unsigned index)
{
    if (index >= m_vElements.GetCount())
        return false;
    xISerializable* pCopy = nullptr;
    if (!xISerializable::CloneObject(*m_vElements[index], pCopy) || !pCopy)
        return false;
    xCBasicSequenceElement* const pElement = static_cast<xCBasicSequenceElement*>(pCopy);
    // The copy goes directly behind its source: cloning index 1 puts it at index 2 and moves the
    // later elements up by one.
    m_vElements.InsertCopy(index + 1, pElement);
    _AdoptElement(*pElement);
    return true;
}

// The whole text must equal a code, and the first match in list order wins, so a later element
// with the same code does not fire. The general signal goes out before the element's own, and the
// code is emptied after both.
bool xCBasicSequenceGo::_CheckSequence()
{
    for (xCBasicSequenceElement* pElement : m_vElements)
    {
        if (!pElement->Matches(m_sCurrentSequence))
            continue;
        _Fire(m_oAnySequenceValid);
        pElement->Trigger(*this);
        m_sCurrentSequence = xCTStr<char>();
        m_fRemainingTime = 0.0f;
        return true;
    }
    return false;
}

// Does not ask whether a sequence is running, so aborting an idle one fires the failed signal too.
void xCBasicSequenceGo::_Fail()
{
    _Fire(m_oSequenceFailed);
    m_sCurrentSequence = xCTStr<char>();
    m_fRemainingTime = 0.0f;
}

void xCBasicSequenceGo::_Fire(xCGameCallSignal& signal) const { xLogicSignals::Fire(signal, *this); }

// The owner is set before registering because the signal's look-ups go through it.
// m_oSequenceStarted answers for the whole sequence, as its signals are registered together.
void xCBasicSequenceGo::_AdoptElement(xCBasicSequenceElement& element)
{
    element.SetRelayOwner(this);
    // Registered with the scene only while the sequence is.
    if (m_oSequenceStarted.IsGameRegistered() && m_oSequenceStarted.GetScene())
        element.OnGameRegister(*m_oSequenceStarted.GetScene());
}
