// Shader parameter blocs: registration, definitions and values.
#include "Common/Render/Shading/xShaderParamBloc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Module/xRenderModule.h"

// Implements a group of parameters as a definition and as values copied from it. A definition is
// configured with a name and uid and gets its register index on registration; _SetDef then copies
// uid, index and parameters into the values. Writers go through LockSet and UnlockSet, and the
// stamp left by UnlockSet tells when the values last changed hands.
xREGISTER_CLASS(xCShaderParamBlocDef);
xREGISTER_CLASS(xCShaderParamBlocValues);

void xCShaderParamBlocDef::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Shaders params bloc definition"_xs);
}

void xCShaderParamBlocDef::Configure(xCTStr<char> const& name, unsigned int uid)
{
    m_u32Uid = uid;
    m_sName = name;
}

bool xCShaderParamBlocDef::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_oParams, "");
}

void xCShaderParamBlocValues::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Shaders params bloc values"_xs);
}

void xCShaderParamBlocValues::_SetDef(xCShaderParamBlocDef const& definition)
{
    m_u32Uid = definition.GetUid();
    m_u32RegisterIndex = definition.GetRegisterIndex();
    // The set destroys its old parameters before cloning, so pointers taken from it earlier become
    // invalid.
    m_oParams.CloneAllParametersFrom(definition.GetParams());
}

xCShaderParamSet& xCShaderParamBlocValues::LockSet()
{
    m_bLocked = true;
    return m_oParams;
}

void xCShaderParamBlocValues::UnlockSet()
{
    m_bLocked = false;
    // Without a render module the stamp keeps its previous value.
    if (xIRenderModule const* const pModule = xIRenderModule::GetInstance())
        m_u32UnlockStamp = pModule->GetRenderCounter();
}

bool xCShaderParamBlocValues::Serialize(xISerializer& serializer)
{
    // Uid and register index are not stored; they come from _SetDef.
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_oParams, "");
}
