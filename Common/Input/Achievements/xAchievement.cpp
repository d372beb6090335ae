// Achievements: registration with the current manager, completion and the
// cached answers, and their stored form.
#include "Common/Input/Achievements/xAchievement.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Input/Achievements/xAchievementsManager.h"
#include "Common/Kernel/Diagnostics/xLog.h"

namespace
{
// Keeps two separate facts about an achievement: that the game has completed it, and what the
// manager answered. The manager's answer has three states; while it is unknown, queries ask the
// manager and cache a yes or a no, so later queries need no call. Completing sets the local fact
// first and then goes to the manager unless a yes is already cached. Without a manager pointer,
// normally set by registration, the answer stays as it is.
constexpr unsigned c_uAchievementVersion = 2;
} // namespace

xCAchievement::xCAchievement(xCTStr<char> const& name, unsigned, unsigned, xCTStr<char> const& platformId)
    : m_sName(name), m_sPlatformId(platformId)
{
}

// The copied manager pointer lets the copy ask and complete without being in the manager's list. A
// copy taken before registration has no manager and gets none from the original's later
// registration.
xCAchievement::xCAchievement(xCAchievement const& other)
    : xCTNodeListNode<xCAchievement, 0u>(other), m_pManager(other.m_pManager), m_sName(other.m_sName),
      m_oCompletion(other.m_oCompletion), m_bCompletedLocally(other.m_bCompletedLocally),
      m_sPlatformId(other.m_sPlatformId)
{
}

void xCAchievement::Register()
{
    xIAchievementsManager* const pManager = xIAchievementsManager::GetCurrent();
    if (!pManager)
    {
        xLogText(xSLogLevel::Error, "xAchievement", "Achievement: no current achievements manager to register with");
        return;
    }
    pManager->RegisterAchievement(*this);
}

void xCAchievement::Unregister()
{
    if (xIAchievementsManager* const pManager = xIAchievementsManager::GetCurrent())
        pManager->UnregisterAchievement(*this);
}

void xCAchievement::_ResolveCompletion() const
{
    // A cached no also ends the asking; only Clear, a load or a successful completion changes it
    // afterwards.
    if (m_oCompletion.GetValue() != xCTriBool::Default || !m_pManager)
        return;
    bool bCompleted = false;
    if (m_pManager->_IsAchievementCompleted(*this, bCompleted))
        m_oCompletion = xCTriBool(bCompleted);
}

bool xCAchievement::Complete()
{
    m_bCompletedLocally = true;
    if (m_oCompletion.GetValue() == xCTriBool::True)
        return true;
    // On failure the completion is left as it was, so the next call tries the manager again, while
    // the local flag stays set.
    if (!m_pManager || !m_pManager->_CompleteAchievement(*this))
        return false;
    m_oCompletion = xCTriBool::True;
    return true;
}

bool xCAchievement::TryComplete()
{
    _ResolveCompletion();
    return Complete();
}

xCTriBool xCAchievement::IsCompletedInMgr() const
{
    _ResolveCompletion();
    return m_oCompletion;
}

bool xCAchievement::IsCompletedInMgr(bool& completed) const
{
    _ResolveCompletion();
    if (m_oCompletion.GetValue() == xCTriBool::Default)
        return false;
    completed = m_oCompletion.GetValue() == xCTriBool::True;
    return true;
}

bool xCAchievement::IsCompletedLocally() const
{
    // The local flag is tested first, which spares the manager a query when it is set.
    return m_bCompletedLocally || IsCompletedInMgr().GetValue() == xCTriBool::True;
}

void xCAchievement::Clear()
{
    m_bCompletedLocally = false;
    // Back to unknown, so the next query asks the manager again; the manager link and both names
    // are kept.
    m_oCompletion = xCTriBool::Default;
}

bool xCAchievement::Serialize(xISerializer& serializer, char const*)
{
    // When loading, this is overwritten by the stored version, which decides below whether the
    // flag is read. The names are not stored and must come from construction.
    unsigned uVersion = c_uAchievementVersion;
    if (!serializer.Serialize(uVersion, ""))
        return false;
    unsigned uCompletion = unsigned(m_oCompletion.GetValue());
    if (!serializer.Serialize(uCompletion, ""))
        return false;
    if (!serializer.IsSaving())
    {
        // A damaged value means nothing is known.
        if (uCompletion > unsigned(xCTriBool::Default))
        {
            xLogText(xSLogLevel::Error, "xAchievement", "Achievement: stored completion out of range, read as unknown");
            uCompletion = unsigned(xCTriBool::Default);
        }
        // The cast relies on the range check above, which takes Default as the highest enumerator.
        m_oCompletion = xCTriBool(xCTriBool::EType(uCompletion));
    }
    // Version 1 data ends before this flag, so loading it leaves the flag at its present value.
    if (uVersion >= 2 && !serializer.Serialize(m_bCompletedLocally, ""))
        return false;
    return true;
}
