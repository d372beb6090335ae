// The hero's animatic types and the probabilities of their alternates: the
// holders that reweight the idle and walk groups with the attack and run
// states, and the placed object that carries a group's coefficients in a
// level (applied by script, restored after a reload).
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"

class xCGameStreamer;
class xCKmHeroAnimLogic;
class xIKmSceneHero;

// The hero's animatics groups, one per value; the label names the group.
struct xSKmHeroAnimatic
{
    enum EType : int
    {
        eIdle = 0,
        eWalk = 1,
        eTurnL = 2,
        eTurnR = 3,
        eBackWalk = 4,
        eIdleWithHandLight = 5,
        eWalkWithHandLight = 6,
        eTurnLWithHandLight = 7,
        eTurnRWithHandLight = 8,
        eBackWalkWithHandLight = 9,
        eMatchScratchSuccess = 10,
        eMatchScratchFail = 11,
        eMatchEnd = 12,
        eMatchBurnEnd = 13,
        eGameOver = 14,
        eLaunchingMatch = 15,
    };
    static constexpr unsigned c_uCount = 16;
    static constexpr xUInt32 c_u32EnumClassId = 0x079E8BECu;
    // The empty text for a value out of range.
    static xCTStr<char> GetLabel(unsigned index);
    // The value ids of the enumeration's meta class, by value.
    static xUInt32 GetValueId(unsigned index);
};

// The common part of the state holders: the group their sets are attached to.
class xIKmHeroWalkStateProbas
{
public:
    xCAnimaticsGroup* GetGroup() const { return m_pGroup; }

protected:
    void _Attach(xCAnimaticsGroup& group) { m_pGroup = &group; }
    void _Detach() { m_pGroup = nullptr; }

    xCAnimaticsGroup* m_pGroup = nullptr;
};

// The weight of alternate i in a set: 1 where the set has no value for it.
float _xKmFactor(xCAnimaticsGroupProbabilities const& set, unsigned i);

class xCKmHeroIdleStateProbas : public xIKmHeroWalkStateProbas
{
public:
    void Attach(xCAnimaticsGroup& group);
    void Detach();
    xCAnimaticsGroupProbabilities& Get(bool attack) { return attack ? m_oAttack : m_oNoAttack; }
    xCAnimaticsGroupProbabilities const& Get(bool attack) const { return attack ? m_oAttack : m_oNoAttack; }
    // Current weight i = coeffs[i] × the state's factor i, over the
    // coefficients the group has alternates for.
    void UpdateGroup(xCTBuffer<float const> const& coeffs, bool attack) const;

    xCAnimaticsGroupProbabilities m_oNoAttack;
    xCAnimaticsGroupProbabilities m_oAttack;
};

class xCKmHeroWalkStateProbas : public xIKmHeroWalkStateProbas
{
public:
    void Attach(xCAnimaticsGroup& group);
    void Detach();
    // Current weight i = coeffs[i] × attack factor i × run factor i.
    void UpdateGroup(xCTBuffer<float const> const& coeffs, bool run, bool attack) const;

    xCAnimaticsGroupProbabilities m_oNoAttack;
    xCAnimaticsGroupProbabilities m_oAttack;
    xCAnimaticsGroupProbabilities m_oNoRun;
    xCAnimaticsGroupProbabilities m_oRun;
};

// Coefficients of one hero animatics group placed in a level.
class xCKmHeroAnimProbaGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmHeroAnimProbaGo, xIImmaterialGo, xKmClassId("xCKmHeroAnimProbaGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt32 c_u32ProbasId = 36486;
    static constexpr xUInt32 c_u32ApplyId = 136830817;

    xCKmHeroAnimProbaGo() = default;
    ~xCKmHeroAnimProbaGo() override;

    // The game-object part, the coefficients, then the animatic (no name).
    bool Serialize(xISerializer& serializer) override;
    // "Hero probabilities for " and the animatic's label.
    void BuildShortName(xCTString<char>& name) const override;

    // With the scene's hero, attaches the set to its group and listens for
    // the scene's hero changes.
    void OnGameRegister() override;
    void OnGameUnregister() override;

    // The hero applies the coefficients and records this object for a reload.
    void Sc_Apply();

    void _HeroChanged(xIKmSceneHero* former, xIKmSceneHero* hero);
    void _AttachToHero();
    void _DetachFromHero();

    xSKmHeroAnimatic::EType GetAnimatic() const { return m_eAnimatic; }
    xCTBuffer<float const> GetCoefficients() const
    {
        return xCTBuffer<float const>(m_oProbas.m_vfValues.GetData(), m_oProbas.m_vfValues.GetCount());
    }
    xIKmSceneHero* GetHero() const { return m_pHero; }

    xCAnimaticsGroupProbabilities m_oProbas;
    xSKmHeroAnimatic::EType m_eAnimatic = xSKmHeroAnimatic::eIdle;

private:
    xIKmSceneHero* m_pHero = nullptr;
    bool m_bListening = false;
};

// What the hero keeps to apply a probability object again after a reload:
// per animatic type, the short name of the object's level and its name.
// Records the object under its type; false (and a logged warning, nothing
// recorded) when the object has no name or its level no short name.
bool xKmRecordAnimProbaForReload(xCKmHeroAnimProbaGo const& object, xCGameStreamer const& streamer,
                                 xCTString<char> (&levelIds)[xSKmHeroAnimatic::c_uCount],
                                 xCTString<char> (&objectNames)[xSKmHeroAnimatic::c_uCount]);
