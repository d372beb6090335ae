// The cinematic: a time line of owned blocs with its duration, its embedded
// player and the context its blocs run in. Copied only through CopyFrom.
#pragma once

#include "Common/Animation/Cinematics/xCinematicContext.h"
#include "Common/Animation/Cinematics/xCinematicPlayer.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameReport;
class xICineBloc;
class xIGameAtom;
class xIMetaClass;
class xIMetaMethod;

// The editor's cinematic window.
inline constexpr xCTStr<char> c_sCinematicWndId = "ED.CINEMATIC"_xs;

class xCCinematic : public xISerializable
{
    xMETA_CLASS(xCCinematic, xISerializable, 0x01391C54u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr float c_fDefaultDuration = 5.0f;

    xCCinematic();
    xCCinematic(xCCinematic const&) = delete;
    xCCinematic& operator=(xCCinematic const&) = delete;
    // Deletes the blocs.
    ~xCCinematic() override;

    // The blocs (sorted first when writing), the duration, the flag.
    bool Serialize(xISerializer& serializer) override;
    // Deep copies of other's blocs, its duration and flag; neither player nor context.
    bool CopyFrom(xCCinematic const& other);

    void LoadBlocsData();
    void UnloadBlocsData();
    void OnPostGameRegister();

    // The cinematic owns the bloc from then on.
    void AddBloc(xICineBloc& bloc);
    // Exits (when active) and unloads the bloc; the caller owns it again.
    void RemoveBloc(xICineBloc& bloc);
    // By line, then start time.
    void SortBlocsByLine();
    void MoveBlocUp(xICineBloc& bloc);
    void MoveBlocDown(xICineBloc& bloc);
    unsigned GetMaxBlocLine() const;
    // Blocs of exactly this class.
    unsigned CountBlocsOfType(unsigned int classId) const;
    xICineBloc* FindBlocByName(xCTStr<char> const& name) const;

    // Spans before zero or past the duration, then each bloc's own checks.
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* owner) const;

    // Every class derived from the bloc interface, for the editor's list.
    static void GetAllBlocClasses(xCTVector<xIMetaClass const*>& classes);

    xCTVector<xICineBloc*> const& GetBlocs() const { return m_vpBlocs; }
    float GetDuration() const { return m_fDuration; }
    void SetDuration(float duration) { m_fDuration = duration; }
    bool AreBlocsDataLoaded() const { return m_bBlocsDataLoaded; }
    xCCinematicPlayer& GetPlayer() { return m_oPlayer; }
    xCCinematicPlayer const& GetPlayer() const { return m_oPlayer; }
    xCCinematicContext& GetContext() { return m_oContext; }
    xCCinematicContext const& GetContext() const { return m_oContext; }
    bool IsPlaying() const { return m_oPlayer.IsPlaying(); }

    xCTVector<xICineBloc*> m_vpBlocs;
    // 0: the cinematic never ends by itself.
    float m_fDuration = c_fDefaultDuration;
    // Kept in the data and copies; nothing gives it an effect.
    bool m_bSavedFlag = false;
    xCCinematicPlayer m_oPlayer;
    xCCinematicContext m_oContext;

private:
    void _DeleteBlocs();

    bool m_bBlocsDataLoaded = false;
};

// The bloc's class and name, for the context stack of messages.
void _xCineBlocContextStackAppend(xCTString<char>& text, void const* bloc);
// A script method returning nothing and taking one float.
bool xFloatSetterMethodSelector(xIMetaMethod const& method);
// Sort order of blocs: line, then start time.
int _xCCinematicSortBlocsByLine(xICineBloc const*& a, xICineBloc const*& b);
