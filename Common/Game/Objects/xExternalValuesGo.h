// The external values object: a set of field values for one class of object,
// kept in a level apart from the object they are for, with the object they
// are applied to and the other external-values objects whose sets this one
// inherits.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xExternalValue.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

class xCExternalValuesGo : public xIImmaterialGo
{
    xMETA_CLASS(xCExternalValuesGo, xIImmaterialGo, 0x08658A8Du);

public:
    static void StaticConstructor(xCMetaClass& meta);

    using xTParentPtr = xCTGoPtrImpl<xCExternalValuesGo>;
    using xTParents = xCTVector<xTParentPtr>;

    xCExternalValuesGo();
    ~xCExternalValuesGo() override;

    // The game object, the set, the target and (from minor 1) the parents.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    // The pointers learn of the scene, then the parents' sets are linked.
    void OnPostGameRegister() override;
    void OnGameUnregister() override;

    xCTGoPtrImpl<xCGameObject> const& GetTargetPtr() const { return m_oTarget; }
    // A target found gives the set its class.
    void _Ui_SetTargetPtr(xCTGoPtrImpl<xCGameObject> const& target);
    // The target's class, else the null class.
    xCTString<char> GetTargetClassName() const;
    xCTString<char> GetTargetClassLabel() const;
    xTParents const& _Ui_GetParents() const { return m_voParents; }
    // Keeps the first of each target name, then links the parents' sets.
    void _Ui_SetParents(xTParents const& parents);
    void _Ui_AddParent();
    void _Ui_Apply() { Apply(); }
    // Writes each field the set or a linked parent holds, the set's own value
    // first, into a target of the set's class.
    void Apply() const;
    void _RefreshValueSetParents();
    static bool _xGoPtrEqualByTargetName(xTParentPtr const& a, xTParentPtr const& b);

    xCExternalValueSet m_oValueSet;

private:
    void _AdoptParents();
    // The values of the set and its parents, depth first, that the root's look-up picks.
    static void _ApplyWinners(xCExternalValueSet const& set, xCExternalValueSet& root, void* object);

    xCTGoPtrImpl<xCGameObject> m_oTarget;
    xTParents m_voParents;
};
